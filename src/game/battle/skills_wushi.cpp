#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

// The 武士's four actions. 居合·一闪 builds 气 (each point is 50 more crit damage) and, fully
// charged, marks the monster with 风雪印记 for 龙槌闪; 心之一方 spends all 气 on 无我.
namespace sy {

namespace {

constexpr double MARK_SECONDS = 10.0;
constexpr double BLEED_SECONDS = 3.0;
constexpr double BLEED_PERCENT = 2.0;
constexpr double CURSE_SECONDS = 5.0;

// What one cast of 心之一方 opens.
struct NoSelf {
    double duration = 20.0;
    double life_loss = 8.0; // percent of the maximum life per second
    double crit_bonus = 80.0;
};
} // namespace

bool BattleEngine::_execute_warrior_skill(const std::string& key) {
    if (key == "skill1") return _warrior_skill1();
    if (key == "skill2") return _warrior_skill2();
    if (key == "skill3") return _warrior_skill3();
    if (key == "normal_attack") return _warrior_normal_attack();
    return false;
}

// 居合·一闪: a tap, or a held draw that ignores defense and leaves 风雪印记.
bool BattleEngine::_warrior_skill1() {
    SkillState& k = s_.skills;
    const double t = s_._battle_timer;
    const bool full = battle_time::reached(k._skill1_charge_time, full_charge_time());
    DamageResult r;
    if (full) {
        r = _calculate_player_damage_ignore_defense(2.0);
        s_._wind_snow_mark_end_time = t + MARK_SECONDS;
        _add_battle_message("[color=blue]居合凌冽，无息一击！[/color][color=red]破防[/color]");
    } else {
        r = _calculate_player_damage_with_multiplier(2.0);
        _add_battle_message("[color=blue]居合·一闪！[/color]");
    }
    _apply_damage_to_monster(r.damage, r.is_crit);

    // After the blow: it was reckoned with the 气 held before it.
    double gain = 1.0;
    if (main_weapon_counts("野太刀") && rng().randf() < 0.2) {
        gain = 2.0;
        _add_battle_message("[color=green]野太刀专属特技生效！额外获得1.0点气[/color]");
    }
    gain_special_resource(gain);
    if (full) _add_battle_message("[color=purple]风雪印记已附加，持续10秒[/color]");
    _add_battle_message(
        strf("造成[color=gold]%lld[/color]伤害%s", ll(r.damage), crit_text(r.is_crit).c_str()));
    k._skill1_charge_time = 0.0;
    _check_monster_death_and_counter();
    return true;
}

// 龙槌闪: doubled under 风雪印记, which it leaves in place, and then the monster bleeds.
bool BattleEngine::_warrior_skill2() {
    const double t = s_._battle_timer;
    const bool marked = battle_time::before(t, s_._wind_snow_mark_end_time);
    const DamageResult r = _calculate_player_damage_with_multiplier(marked ? 4.0 : 2.0);
    _apply_damage_to_monster(r.damage, r.is_crit);
    if (marked) {
        s_._bleed_damage_percent = BLEED_PERCENT;
        s_._bleed_end_time = t + BLEED_SECONDS;
        _add_battle_message("[color=blue]龙槌——一闪！[/color][color=purple]风雪印记触发！[/color]");
        _add_battle_message(
            strf("造成[color=gold]%lld[/color]伤害，敌人[color=red]流血3秒[/color]", ll(r.damage)));
    } else {
        _add_battle_message(
            strf("[color=blue]龙槌——一闪！[/color]造成[color=gold]%lld[/color]伤害", ll(r.damage)));
    }
    _add_battle_message(
        strf("造成[color=gold]%lld[/color]伤害%s", ll(r.damage), crit_text(r.is_crit).c_str()));
    _check_monster_death_and_counter();
    return true;
}

// 心之一方: all 气 for 无我, a long window of crit damage and a 0.1 s normal attack paid in life.
bool BattleEngine::_warrior_skill3() {
    s_.skills._special_resource_current = 0.0; // before its own blow, which so has no 气 bonus
    NoSelf w;
    bool spared = false;
    if (BuffRecord* heart = s_._player_buffs.find("剑心"); heart && heart->stacks > 0) {
        spared = true;
        w.life_loss = 0.0;
        if (heart->stacks <= 1)
            s_._player_buffs.erase("剑心");
        else
            --heart->stacks;
        _add_battle_message("[color=cyan]剑心护体！本次技能三不流失生命值！[/color]");
    }
    if (main_weapon_counts("村正")) {
        w.duration = 25.0;
        if (!spared) w.life_loss = 4.0;
        // The line keeps its 4 % even when 剑心 spared the life.
        _add_battle_message(
            "[color=green]村正专属特技生效！无我状态持续时间+5秒，每秒流失4%最大生命值[/color]");
    } else if (main_weapon_counts("血樱·落花")) {
        w.duration = 30.0;
        if (!spared) w.life_loss = 2.0;
        w.crit_bonus = 120.0;
        _add_battle_message(
            "[color=green]血樱·落花专属特技生效！无我状态持续时间+10秒，每秒流失2%最大生命值，"
            "暴击伤害+120%[/color]");
    }

    const DamageResult r = _calculate_player_damage_with_multiplier(3.5);
    _apply_damage_to_monster(r.damage, r.is_crit);
    _add_battle_message(strf("[color=blue]无我无相，心之一方！[/color]造成[color=gold]%lld[/color]伤害%s",
                             ll(r.damage), crit_text(r.is_crit).c_str()));

    const double t = s_._battle_timer;
    s_._no_self_end_time = t + w.duration;
    s_._no_self_life_drain_percent = w.life_loss;
    s_._no_self_crit_bonus = w.crit_bonus;
    _add_battle_message(
        strf("[color=purple]%.0f秒内暴击伤害+%.0f%%，普攻冷却0.1秒[/color]", w.duration, w.crit_bonus));
    if (w.life_loss > 0.0)
        _add_battle_message(strf("[color=red]每秒流失%.0f%%最大生命值[/color]", w.life_loss));
    if (RelicEffect* relic = relic_effect()) relic->on_skill_use(*this, RELIC_SKILL3_ID, 3.5);
    _check_monster_death_and_counter();
    return true;
}

bool BattleEngine::_warrior_normal_attack() {
    const DamageResult r = _calculate_player_damage("normal_attack");
    _apply_damage_to_monster(r.damage, r.is_crit);
    _add_battle_message(
        strf("刀光一闪，造成[color=gold]%lld[/color]伤害%s", ll(r.damage), crit_text(r.is_crit).c_str()));
    // 妖异
    if (r.damage > 0 && main_weapon_counts("血樱·落花") && rng().randf() < 0.15) {
        s_._curse_end_time = s_._battle_timer + CURSE_SECONDS;
        _add_battle_message("[color=purple]血樱·落花妖异特技生效！诅咒敌人5秒，攻击力降低20%[/color]");
    }
    _check_monster_death_and_counter();
    return true;
}

} // namespace sy
