#include <algorithm>

#include "game/battle/battle_engine.h"
#include "platform/log.h"

// The 特辖军's four actions: a barrier, a tearing lash, a heal that opens 恐惧领域, and the
// normal attack that drinks life inside the field. 血怒 costs and gains nothing here.
namespace sy {

namespace {

constexpr double WHIP_PERCENT = 3.0; // of the monster's maximum life per second
} // namespace

bool BattleEngine::_execute_texas_army_skill(const std::string& key) {
    if (key == "skill1") return _texas_army_skill1();
    if (key == "skill2") return _texas_army_skill2();
    if (key == "skill3") return _texas_army_skill3();
    if (key == "normal_attack") return _texas_army_normal_attack();
    return false;
}

// 钢铁之躯: no blow, so no death check.
bool BattleEngine::_texas_army_skill1() {
    BattleState& s = s_;
    double gain = static_cast<double>(s._player_defense) * 10.0;
    if (main_weapon_counts("黑铁战斧")) {
        gain *= 1.2;
        _add_battle_message("[color=green]黑铁战斧专属特技生效，屏障值+20%[/color]");
    }
    s._target_player_barrier += gain;
    s._player_max_barrier = std::max(s._player_max_barrier, s._target_player_barrier);
    _add_battle_message("[color=blue]钢铁之躯，无人能伤我！[/color]");
    _add_battle_message(strf("获得[color=gold]%.0f[/color]屏障值！", gain));
    return true;
}

// 沙皇之鞭: a blow, then the monster is torn for a few seconds.
bool BattleEngine::_texas_army_skill2() {
    BattleState& s = s_;
    const DamageResult r = _calculate_player_damage_with_multiplier(2.0);
    _apply_damage_to_monster(r.damage, r.is_crit);
    double duration = 3.0;
    if (main_weapon_counts("惩戒之斧")) {
        duration = 6.0;
        _add_battle_message("[color=green]惩戒之斧专属特技生效！沙皇之鞭持续时间+3秒[/color]");
    }
    s._monster_whip_end_time = s._battle_timer + duration;
    s._monster_whip_damage_percent = WHIP_PERCENT;
    _add_battle_message(strf("[color=blue]皇家威严，策之以鞭！[/color]造成[color=gold]%lld[/color]伤害%s",
                             ll(r.damage), crit_text(r.is_crit).c_str()));
    _add_battle_message("[color=red]撕裂敌人！每秒损失3%最大生命值[/color]");
    _check_monster_death_and_counter();
    return true;
}

// 血色红场: half the life back at once, a blow, then 恐惧领域.
bool BattleEngine::_texas_army_skill3() {
    BattleState& s = s_;
    const double heal = s._player_max_hp * 0.5;
    s._target_player_hp = std::min(s._player_max_hp, s._target_player_hp + heal);
    double duration = 8.0;
    if (main_weapon_counts("裁决·轻语")) {
        duration = 15.0;
        _add_battle_message("[color=green]裁决·轻语专属特技生效，恐惧领域持续时间+7秒[/color]");
    } else if (main_weapon_counts("沙皇鞭刃")) {
        duration = 16.0;
        _add_battle_message("[color=green]沙皇鞭刃专属特技生效，恐惧领域持续时间+8秒[/color]");
    }
    // The field this cast opens does not count for its own blow.
    const DamageResult r = _calculate_player_damage_with_multiplier(3.0);
    _apply_damage_to_monster(r.damage, r.is_crit);
    _add_battle_message(strf("[color=blue]血色红场，恐惧领域展开！[/color]造成[color=gold]%lld[/color]伤害%s",
                             ll(r.damage), crit_text(r.is_crit).c_str()));
    // The whole half is announced, even when full life took part of it.
    _add_battle_message(strf("恢复[color=gold]%.0f[/color]点生命值！", heal));
    s._fear_realm_end_time = s._battle_timer + duration;
    _add_battle_message(strf("[color=red]恐惧领域！%.0f秒内怪物攻击力-20%%[/color]", duration));
    if (RelicEffect* relic = relic_effect()) relic->on_skill_use(*this, RELIC_SKILL3_ID, 3.0);
    _check_monster_death_and_counter();
    return true;
}

bool BattleEngine::_texas_army_normal_attack() {
    const DamageResult r = _calculate_player_damage("normal_attack");
    // Flagged as a normal attack: inside 恐惧领域 it drinks life.
    _apply_damage_to_monster(r.damage, r.is_crit, true);
    _add_battle_message(strf("[color=blue]重器出击[/color]造成[color=gold]%lld[/color]伤害%s", ll(r.damage),
                             crit_text(r.is_crit).c_str()));
    _check_monster_death_and_counter();
    return true;
}

} // namespace sy
