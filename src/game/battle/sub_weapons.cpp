/*
 * Carries out the hero's sub-weapon throws in a fight and describes their panel. A constant
 * catalogue gives damage, cooldown, stock and effect, while two maps keyed by name hold what is
 * left and when the last throw was. A throw goes from slot to name, through the stock and cooldown
 * checks, then through the checks on the fight itself, and changes life, stock and clock after
 * these. The panel reads the same maps and catalogue, so its counts and cooldowns agree with the
 * checks. _init_sub_weapons has to run before the first throw, since a name without a stock entry
 * counts as used up.
 */
#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "game/gear/gear_records.h"
#include "platform/log.h"

// Thrown sub-weapons: stock, cooldowns, their effects and the fold-out panel.
namespace sy {

using E = SubWeaponEffect;
// The last two columns are effect_value and effect_duration, and the unit of the value depends on
// the effect: 15.0 is crit points for CritBuff, 0.05 is a fraction of maximum life (5 %) for
// Poison, and 2.0 is seconds for Invincible, which leaves the duration column unread.
const std::array<SubWeaponData, 8> SUB_WEAPON_DATA = {{
    {"柳叶飞刀袋", 20, 5.0, 15, E::CritBuff, 15.0, 10.0},
    {"铁蒺藜", 15, 10.0, 5, E::Poison, 0.05, 5.0},
    {"袖箭", 25, 15.0, 2, E::DamageStacks, 25.0, 0.0},
    {"飞蝗石", 15, 15.0, 3, E::Heal, 0.3, 0.0},
    {"追魂钉", 18, 10.0, 2, E::Bleed, 0.09, 5.0},
    {"连环扣", 24, 20.0, 2, E::SkillDamageBuff, 30.0, 0.0},
    {"三魂粉", 0, 0.0, 1, E::Invincible, 2.0, 0.0},
    {"透骨钉", 30, 60.0, 2, E::CritDamageBuff, 100.0, 2.0},
}};

// The result points into the constant catalogue, so it stays valid for the whole run and must not
// be freed.
const SubWeaponData* find_sub_weapon(std::string_view name) {
    for (const SubWeaponData& d : SUB_WEAPON_DATA)
        if (d.name == name) return &d;
    return nullptr;
}

namespace {
// Sub-weapons start a fight ready, as the skills do: their last throw lies long before.
constexpr double NEVER_THROWN = -999.0;
constexpr std::size_t SLOTS = 3;

} // namespace

void BattleEngine::_init_sub_weapons() {
    BattleState& s = s_;
    SubWeaponState& w = s.sub_weapons;
    // Every battle starts with the whole catalogue at full stock, worn or not.
    w._sub_weapon_quantities.clear();
    w._sub_weapon_cooldowns.clear();
    for (const SubWeaponData& d : SUB_WEAPON_DATA) {
        w._sub_weapon_quantities[std::string(d.name)] = d.max_quantity;
        // At a battle clock of 0 this reads as 999 seconds since the last throw, well past the
        // longest cooldown of 60. A new row with a cooldown above 999 would start the fight
        // locked.
        w._sub_weapon_cooldowns[std::string(d.name)] = NEVER_THROWN;
    }
    s._sub_weapon_crit_buff = s._sub_weapon_crit_buff_end_time = 0.0;
    s._sub_weapon_bone_nail_crit_damage_buff = s._sub_weapon_bone_nail_crit_damage_buff_end_time = 0.0;
    s._sleeve_arrow_damage_stacks = s._chain_lock_skill_damage_stacks = 0;
    s._monster_poison_damage_percent = s._monster_poison_end_time = 0.0;
    s._monster_bleed_damage_percent = s._monster_bleed_end_time = 0.0;
}

// The resize can only shorten the list, so an index stays the slot number. A slot may hold 无,
// which callers must test for themselves.
std::vector<std::string> BattleEngine::equipped_sub_weapons() const {
    std::vector<std::string> worn = GearRecords(_svc.player()).worn(SUB_WEAPON);
    worn.resize(std::min(worn.size(), SLOTS));
    return worn;
}

void BattleEngine::toggle_sub_weapons() { _on_sub_weapon_toggle(); }

void BattleEngine::_on_sub_weapon_toggle() {
    s_.sub_weapons._sub_weapon_expanded = !s_.sub_weapons._sub_weapon_expanded;
}

// The slot is an index into the worn list, not into the panel's rows. With a worn list of A, 无, B
// the panel has two rows, and their slots are 0 and 2.
void BattleEngine::use_sub_weapon(std::size_t slot) {
    // The rows exist only while the panel is open.
    if (!s_.sub_weapons._sub_weapon_expanded) return;
    const std::vector<std::string> worn = equipped_sub_weapons();
    if (slot >= worn.size() || worn[slot] == "无") return;
    _on_sub_weapon_slot_pressed(worn[slot]);
    _setup_ui();
}

void BattleEngine::_on_sub_weapon_slot_pressed(const std::string& sub_weapon_name) {
    const SubWeaponState& w = s_.sub_weapons;
    const auto stock = w._sub_weapon_quantities.find(sub_weapon_name);
    if (stock == w._sub_weapon_quantities.end() || stock->second <= 0) {
        _add_battle_message(strf("[color=red]副武器 %s 已用尽![/color]", sub_weapon_name.c_str()));
        return;
    }
    if (const SubWeaponData* d = find_sub_weapon(sub_weapon_name)) {
        const auto last = w._sub_weapon_cooldowns.find(sub_weapon_name);
        const double since =
            s_._battle_timer - (last == w._sub_weapon_cooldowns.end() ? NEVER_THROWN : last->second);
        // A 袖箭 thrown at 40.0 and tried again at 47.5 gives 7.5 seconds since, short of its 15, so
        // the message shows 7.5s left.
        if (!battle_time::reached(since, d->cooldown)) {
            _add_battle_message(strf("[color=yellow]副武器 %s 冷却中 (%.1fs)[/color]",
                                     sub_weapon_name.c_str(), d->cooldown - since));
            return;
        }
    }
    _use_sub_weapon(sub_weapon_name);
}

// The refusals come before the first change, so a refused throw costs no stock, cooldown or
// durability.
void BattleEngine::_use_sub_weapon(const std::string& sub_weapon_name) {
    BattleState& s = s_;
    const SubWeaponData* d = find_sub_weapon(sub_weapon_name);
    if (!d) return;
    if (s._monster_hp <= 0.0) {
        _add_battle_message("[color=red]怪物已经死亡，无法使用副武器![/color]");
        return;
    }
    if (s.player_stunned_now()) {
        _add_battle_message("[color=red]玩家被眩晕，无法使用副武器![/color]");
        return;
    }
    if (!s.in_reach()) {
        _add_battle_message("[color=yellow]我们的暗器打不到...[/color]");
        return;
    }

    // Straight at the monster: past its invincibility and its ghosts, shield first.
    double to_life = static_cast<double>(d->attack);
    double to_shield = 0.0;
    // The shield takes what it can and the rest goes on to life: 20 damage against a shield of 12
    // leaves the shield at 0 and takes 8 life.
    if (s._target_monster_shield > 0.0) {
        if (to_life <= s._target_monster_shield) {
            to_shield = to_life;
            s._target_monster_shield -= to_life;
            to_life = 0.0;
        } else {
            to_shield = s._target_monster_shield;
            to_life -= s._target_monster_shield;
            s._target_monster_shield = 0.0;
        }
    }
    s._target_monster_hp -= to_life;
    // A killing throw zeroes both life values at once. The check above reads _monster_hp, so the
    // next throw is refused without waiting for that value to follow its target.
    if (s._target_monster_hp <= 0.0) s._target_monster_hp = s._monster_hp = 0.0;

    SubWeaponState& w = s.sub_weapons;
    w._sub_weapon_quantities[sub_weapon_name] -= 1;
    w._sub_weapon_cooldowns[sub_weapon_name] = s._battle_timer;
    // A worn-out sub-weapon is still thrown; it only wears.
    _consume_sub_weapon_durability(sub_weapon_name);
    if (to_shield > 0.0)
        _add_battle_message(
            strf("[color=cyan]使用 %s 对护盾造成 %.0f 伤害![/color]", sub_weapon_name.c_str(), to_shield));
    else
        _add_battle_message(
            strf("[color=cyan]使用 %s 造成 %.0f 伤害![/color]", sub_weapon_name.c_str(), to_life));

    const double t = s._battle_timer;
    // Timed effects overwrite value and end, so a repeat restarts them and does not add up: 柳叶飞刀袋
    // at 12 s gives +15 until 22 s, and another at 18 s moves the end to 28 s, still at +15. The
    // two stack counters do grow with repeats. The death check waits until the effect is in place.
    switch (d->effect) {
    case E::CritBuff:
        s._sub_weapon_crit_buff = d->effect_value;
        s._sub_weapon_crit_buff_end_time = t + d->effect_duration;
        _add_battle_message(
            strf("[color=green]暴击率+%.0f%%，持续%.0f秒![/color]", d->effect_value, d->effect_duration));
        break;
    case E::Poison:
        s._monster_poison_damage_percent = d->effect_value;
        s._monster_poison_end_time = t + d->effect_duration;
        _add_battle_message(strf("[color=green]敌人中毒，每秒受到%.0f%%最大生命值伤害，持续%.0f秒![/color]",
                                 d->effect_value * 100.0, d->effect_duration));
        break;
    case E::DamageStacks:
        ++s._sleeve_arrow_damage_stacks;
        _add_battle_message(
            strf("[color=green]袖箭伤叠加，当前层数: %lld[/color]", ll(s._sleeve_arrow_damage_stacks)));
        break;
    case E::Heal: {
        // With 1000 maximum life the heal is 300. At 850 life the cap lets 150 through, yet the
        // message still names 300.
        const double heal = d->effect_value * s._player_max_hp;
        s._target_player_hp = std::min(s._player_max_hp, s._target_player_hp + heal);
        _add_battle_message(strf("[color=green]恢复%.0f点生命值![/color]", heal));
        break;
    }
    case E::Bleed:
        s._monster_bleed_damage_percent = d->effect_value;
        s._monster_bleed_end_time = t + d->effect_duration;
        _add_battle_message(strf("[color=green]敌人流血，每秒受到%.0f%%最大生命值伤害，持续%.0f秒![/color]",
                                 d->effect_value * 100.0, d->effect_duration));
        break;
    case E::SkillDamageBuff:
        ++s._chain_lock_skill_damage_stacks;
        _add_battle_message(
            strf("[color=green]连环扣叠加，当前层数: %lld[/color]", ll(s._chain_lock_skill_damage_stacks)));
        break;
    case E::Invincible:
        // The throw sets the end, also over a longer invincibility already running.
        s._player_invincible = true;
        s._player_invincible_end_time = t + d->effect_value;
        _add_battle_message(strf("[color=gold]获得%.0f秒无敌状态![/color]", d->effect_value));
        break;
    case E::CritDamageBuff:
        s._sub_weapon_bone_nail_crit_damage_buff = d->effect_value;
        s._sub_weapon_bone_nail_crit_damage_buff_end_time = t + d->effect_duration;
        _add_battle_message(
            strf("[color=green]暴击伤害+%.0f%%，持续%.0f秒![/color]", d->effect_value, d->effect_duration));
        break;
    }
    _check_monster_death_and_counter();
}

SubWeaponPanelView BattleEngine::sub_weapon_panel() const {
    const BattleState& s = s_;
    const SubWeaponState& w = s.sub_weapons;
    SubWeaponPanelView v;
    v.expanded = w._sub_weapon_expanded;
    v.toggle_text = v.expanded ? "副武器 [展开]" : "副武器 [折叠]";
    if (!v.expanded) return v;
    const std::vector<std::string> worn = equipped_sub_weapons();
    const bool stunned = s.player_stunned_now();
    for (std::size_t i = 0; i < worn.size(); ++i) {
        if (worn[i] == "无") continue;
        SubWeaponRowView row;
        row.slot = i;
        row.name = worn[i];
        const SubWeaponData* d = find_sub_weapon(worn[i]);
        const auto stock = w._sub_weapon_quantities.find(worn[i]);
        const std::int64_t left = stock == w._sub_weapon_quantities.end() ? 0 : stock->second;
        row.label = strf("%s (%lld/%lld)", worn[i].c_str(), ll(left), ll(d ? d->max_quantity : 0));
        double remaining = 0.0;
        if (d) {
            const auto last = w._sub_weapon_cooldowns.find(worn[i]);
            // Goes far below zero for a sub-weapon not yet thrown: a cooldown of 5 at clock 0
            // gives -994, which counts as ready.
            remaining = d->cooldown - (s._battle_timer -
                                       (last == w._sub_weapon_cooldowns.end() ? NEVER_THROWN : last->second));
        }
        // The same allowance as the throw's own check, so a ready button is never refused.
        const bool cooling = remaining > battle_time::SLACK;
        if (cooling) row.cooldown_text = strf("%.1fs", remaining);
        // Stun does not disable the button, it only marks the row; the throw itself refuses a
        // stunned hero. A name outside the catalogue still gets a row, but a disabled one.
        row.enabled = d && left > 0 && !cooling;
        row.stun_stroke = stunned;
        v.rows.push_back(std::move(row));
    }
    return v;
}

} // namespace sy
