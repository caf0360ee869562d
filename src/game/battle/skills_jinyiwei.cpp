#include <iterator>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

// The 锦衣卫's four actions. They spend and win back 诏狱令, hold the monster still (stun,
// kneeling, a suspended turn) and open the window in which every blow is true damage.
namespace sy {

namespace {

constexpr double STUN_SECONDS = 5.0;
constexpr double KNEEL_SECONDS = 1.5;
// The monster stays idle a little past the last of the three slashes (3.2 s).
constexpr double SLASHES_SUSPEND = 4.8 + 0.5;

struct Slash {
    double multiplier;
    double delay;
    const char* message;
};
constexpr Slash SLASHES[] = {
    {1.5, 0.0, "一斩，破空！"},
    {1.8, 1.6, "二斩，破势！"},
    {2.1, 3.2, "三斩，止息！"},
};
} // namespace

bool BattleEngine::_execute_jinyiwei_skill(const std::string& key) {
    if (key == "skill1") return _jinyiwei_skill1();
    if (key == "skill2") return _jinyiwei_skill2();
    if (key == "skill3") return _jinyiwei_skill3();
    if (key == "normal_attack") return _jinyiwei_normal_attack();
    return false;
}

// 飞鱼突袭: one thrust that may stun.
bool BattleEngine::_jinyiwei_skill1() {
    SkillState& k = s_.skills;
    const bool free = _is_relic_skill_free();
    if (!free && k._special_resource_current < 1.0) {
        _add_battle_message("[color=red]诏狱令不足！需要1点[/color]");
        return false;
    }
    if (!free) k._special_resource_current -= 1.0;

    const DamageResult r = _calculate_player_damage_with_multiplier(1.7);
    _apply_damage_to_monster(r.damage, r.is_crit);
    _apply_duanyue_poxie_crit_bonus(r.is_crit);
    _add_battle_message(strf("[color=blue]飞鱼突袭，一刺穿心[/color]，造成[color=gold]%lld[/color]伤害%s",
                             ll(r.damage), crit_text(r.is_crit).c_str()));

    // Rolled whatever became of the blow (a ghost took it, the monster was invincible).
    const json sheet = _svc.hero.calc_player_attributes(player_level());
    const auto it = sheet.find("眩晕概率");
    const double stun_chance = it == sheet.end() ? 5.5 : _parse_attr_value(*it);
    if (rng().randf() * 100.0 < stun_chance) {
        s_._monster_stunned_until = s_._battle_timer + STUN_SECONDS;
        _add_battle_message("[color=blue]好机会！他被眩晕了！[/color]");
    }
    _check_monster_death_and_counter();
    return true;
}

// 绣春连斩: three slashes reckoned now and landing over 3.2 s.
bool BattleEngine::_jinyiwei_skill2() {
    SkillState& k = s_.skills;
    const bool free = _is_relic_skill_free();
    if (!free && k._special_resource_current < 6.0) {
        _add_battle_message("[color=red]诏狱令不足！需要6点[/color]");
        return false;
    }
    const double t = s_._battle_timer;
    if (main_weapon_counts("断月·云裳") && battle_time::before(t, s_._monster_kneeling_until))
        _add_battle_message("[color=green]断月·云裳天子禁卫效果生效！对跪伏敌人技能二不消耗诏狱令！[/color]");
    else if (!free)
        k._special_resource_current -= 6.0;

    _add_battle_message("[color=blue]绣春刀舞，连环三斩！[/color]");
    // Each slash rolls its own crit now; only the first carries the thrown weapons' stacks.
    DamageResult results[std::size(SLASHES)];
    for (std::size_t i = 0; i < std::size(SLASHES); ++i) {
        results[i] = _calculate_player_damage_with_multiplier(SLASHES[i].multiplier);
        _apply_duanyue_poxie_crit_bonus(results[i].is_crit);
    }
    s_._monster_disabled_by_skill2_until = t + SLASHES_SUSPEND;
    for (std::size_t i = 0; i < std::size(SLASHES); ++i)
        k._skill2_pending_damages.push_back(
            {t + SLASHES[i].delay, results[i].damage, SLASHES[i].message, crit_text(results[i].is_crit)});
    _check_monster_death_and_counter();
    return true;
}

// 鸳鸯断魂: a heavy blow that opens true damage; the long press doubles it with the robe.
bool BattleEngine::_jinyiwei_skill3() {
    SkillState& k = s_.skills;
    const bool long_press = k._skill3_is_long_press;
    if (long_press && !jinyiwei_robe_unlocked()) {
        _add_battle_message("[color=red]长按技能三需要装备飞鱼锦绣袍且满级！[/color]");
        return false;
    }
    double need = long_press ? 30.0 : 15.0;
    const double multiplier = long_press ? 8.0 : 4.0;
    const double true_seconds = long_press ? 5.0 : 10.0;
    const double t = s_._battle_timer;

    if (main_weapon_counts("青鸾刀")) {
        if (rng().randf() < 0.1) {
            need = 0.0;
            _add_battle_message("[color=green]青鸾刀专属特技生效！技能三不消耗诏狱令！[/color]");
        }
    } else if (main_weapon_counts("断月·云裳")) {
        if (battle_time::before(t, s_._monster_kneeling_until)) {
            need = 0.0;
            _add_battle_message(
                "[color=green]断月·云裳天子禁卫效果生效！对跪伏敌人技能三不消耗诏狱令！[/color]");
        } else if (rng().randf() < 0.5) {
            need = 0.0;
            _add_battle_message("[color=green]断月·云裳专属特技生效！技能三不消耗诏狱令！[/color]");
        }
    }
    if (k._special_resource_current < need) {
        _add_battle_message(strf("[color=red]诏狱令不足！需要%.0f点[/color]", need));
        return false;
    }
    // A free window spends nothing but still asks for the tokens to be there.
    if (_is_relic_skill_free()) need = 0.0;
    k._special_resource_current -= need;

    // True damage only if a window was already open before this cast.
    const DamageResult r = _calculate_player_damage_with_multiplier(multiplier);
    _apply_damage_to_monster(r.damage, r.is_crit);
    _apply_duanyue_poxie_crit_bonus(r.is_crit);
    s_._true_damage_end_time = t + true_seconds;
    if (!long_press) k._no_regen_until = t + 10.0;

    if (long_press) {
        _add_battle_message("[color=blue]双刀出鞘，鸳鸯断魂！[/color]（长按）");
        _add_battle_message(strf(
            "造成[color=gold]%lld[/color]伤害，[color=red]5秒内所有攻击化为真实伤害[/color]", ll(r.damage)));
    } else {
        _add_battle_message(
            strf("[color=blue]双刀出鞘，鸳鸯断魂！[/color]造成[color=gold]%lld[/color]伤害", ll(r.damage)));
        _add_battle_message("[color=red]10秒内所有攻击化为真实伤害！[/color]");
        _add_battle_message("[color=purple]10秒内不会恢复任何诏狱令[/color]");
    }
    if (r.is_crit) _add_battle_message("[color=red]暴击！[/color]");
    k._skill3_is_long_press = false;
    if (RelicEffect* relic = relic_effect()) relic->on_skill_use(*this, RELIC_SKILL3_ID, multiplier);
    _check_monster_death_and_counter();
    return true;
}

bool BattleEngine::_jinyiwei_normal_attack() {
    const DamageResult r = _calculate_player_damage("normal_attack");
    _apply_damage_to_monster(r.damage, r.is_crit);
    gain_special_resource(0.5);
    _add_battle_message(
        strf("刀光一闪，造成[color=gold]%lld[/color]伤害%s", ll(r.damage), crit_text(r.is_crit).c_str()));
    // 龙威
    if (r.damage > 0 && main_weapon_counts("断月·云裳") && rng().randf() < 0.1) {
        s_._monster_kneeling_until = s_._battle_timer + KNEEL_SECONDS;
        _add_battle_message("[color=purple]断月·云裳龙威生效！敌人跪伏1.5秒[/color]");
    }
    _apply_duanyue_poxie_crit_bonus(r.is_crit);
    _check_monster_death_and_counter();
    return true;
}

} // namespace sy
