#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/battle_buff_list.h"
#include "game/battle/battle_time.h"
#include "game/battle/gear_wear.h"
#include "game/battle/monster_ai.h"
#include "game/battle/outcome.h"
#include "game/battle/parry.h"
#include "game/battle/skills.h"
#include "game/battle/sub_weapons.h"
#include "game/core/monster.h"
#include "platform/json.h"

namespace sy {

// Constants of the fight.
inline constexpr int BASE_WIDTH = 540;
inline constexpr int BASE_HEIGHT = 960;
inline constexpr double TWEEN_SPEED = 3.0;
// The rules step on this fixed clock whatever the display rate, so a fight gives the same
// numbers at 30, 60 or 144 frames a second.
inline constexpr double RULE_STEP = 1.0 / 60.0;

// The battle popup flags. Nine of them stop the clock; ten are drawn by the dispatcher in
// a fixed order (battle_view.cpp).
struct PopupFlags {
    bool _show_escape_popup = false;
    bool _show_victory_popup = false;
    bool _show_defeat_popup = false;
    bool _show_pigeon_end_popup = false;
    bool _show_no_drop_popup = false;
    bool _show_whip_confirm_popup = false;
    bool _show_whip_end_confirm_popup = false;
    bool _show_floor_next_popup = false;
    bool _show_buff_detail_popup = false;
    // These four leave the clock running.
    bool _show_drop_reward_popup = false;
    bool _show_player_attr_popup = false;
    bool _show_monster_attr_popup = false;
    bool _show_relic_detail_popup_flag = false;

    bool stops_clock() const {
        return _show_escape_popup || _show_victory_popup || _show_defeat_popup || _show_pigeon_end_popup ||
               _show_no_drop_popup || _show_whip_confirm_popup || _show_whip_end_confirm_popup ||
               _show_floor_next_popup || _show_buff_detail_popup;
    }
    // Relic effects hide their controls and ignore input while any flag is up.
    bool any() const {
        return stops_clock() || _show_drop_reward_popup || _show_player_attr_popup ||
               _show_monster_attr_popup || _show_relic_detail_popup_flag;
    }
};

// The buff help now shown.
struct BuffDetail {
    std::string name;
    std::string desc;
    bool is_debuff = false;
};

// Everything a fight knows, read from the player record once at set-up; what outlives the
// fight is written back once by the outcome. Member names are the rules' own.
struct BattleState {
    // ---- control -------------------------------------------------------------------
    std::string _battle_source; // "exploration", "floor", "bounty" or "damage_test"
    double _battle_timer = 0.0;
    bool _battle_active = false;
    bool _monster_no_attack = false;
    std::optional<Monster> _monster;
    json _monster_data = json::object(); // the unscaled monster entry
    PopupFlags popups;
    bool _ui_created = false; // the battle view is built (the log shows lines)

    // Hand-off keys kept for the end of the fight.
    std::int64_t _battle_floor = 1;
    std::string _bounty_type;
    json _battle_monster = json::object(); // the exploration encounter record

    // ---- the hero ------------------------------------------------------------------
    double _player_hp = 0.0, _player_shield = 0.0, _player_barrier = 0.0;
    double _target_player_hp = 0.0, _target_player_shield = 0.0, _target_player_barrier = 0.0;
    double _player_max_hp = 0.0, _player_max_shield = 0.0, _player_max_barrier = 0.0;
    std::int64_t _player_attack = 0, _player_defense = 0;
    double _player_crit_rate = 0.0, _player_crit_damage = 0.0;
    double _player_damage_add = 0.0, _player_damage_reduction = 0.0;
    double _enemy_distance = 0.0;
    double _attack_range = 1.0;
    bool _enemy_attracted = false;
    bool _show_attract_button = false;

    // ---- the monster ---------------------------------------------------------------
    double _monster_hp = 0.0, _monster_shield = 0.0;
    double _target_monster_hp = 0.0, _target_monster_shield = 0.0;
    double _monster_max_hp = 0.0, _monster_max_shield = 0.0;
    std::int64_t _monster_attack = 0, _monster_defense = 0;
    double _monster_crit_rate = 0.0, _monster_crit_damage = 0.0;
    double _monster_hit = 70.0, _monster_evasion = 0.0;
    double _monster_damage_bonus = 0.0, _monster_damage_reduction = 0.0;
    bool _monster_angry = false;
    std::int64_t _monster_angry_attack_bonus = 0, _monster_angry_hp_bonus = 0;

    // ---- timed states of the hero (end times on the battle clock; 0 = never set) ---
    bool _player_stunned = false;
    double _player_stun_end_time = 0.0;
    double _player_poison_end_time = 0.0;
    std::int64_t _player_poison_damage_per_second = 0;
    double _player_poison_arrow_end_time = 0.0;
    std::int64_t _player_poison_arrow_damage_per_second = 0;
    double _player_plague_end_time = 0.0;
    bool _player_plague_immune = false;
    bool _player_next_attack_miss = false;
    bool _player_invincible = false;
    double _player_invincible_end_time = 0.0;
    bool _home_buff_active = false;
    double _home_buff_end_time = 0.0;
    bool _player_pojun_buff = false;
    double _pigeon_reward_end_time = 0.0;
    double _true_damage_end_time = 0.0;
    double _no_self_end_time = 0.0;
    double _no_self_life_drain_percent = 0.0;
    double _no_self_crit_bonus = 0.0; // the crit-damage bonus that 无我 was opened with
    double _fear_realm_end_time = 0.0;
    std::int64_t _blood_rage_stacks = 0;
    std::vector<double> _blood_rage_end_times;
    std::int64_t _kill_intent_stacks = 0;
    std::int64_t _kill_intent_max_stacks = 20;
    double _low_hp_warning_cooldown = 0.0;
    double _screen_shake_end_time = 0.0;
    std::int64_t _screen_shake_intensity = 0;
    double _last_sword_haori_recovery_time = 0.0;
    double _sword_haori_recovery_end_time = 0.0;
    double _sword_haori_recovery_cooldown_end_time = 0.0;
    double _battle_recovery = 0.0; // the sheet's 战斗恢复: points healed per second
    double _battle_recovery_timer = 0.0;
    double _sub_weapon_crit_buff = 0.0;
    double _sub_weapon_crit_buff_end_time = 0.0;
    double _sub_weapon_bone_nail_crit_damage_buff = 0.0;
    double _sub_weapon_bone_nail_crit_damage_buff_end_time = 0.0;
    std::int64_t _sleeve_arrow_damage_stacks = 0;
    std::int64_t _chain_lock_skill_damage_stacks = 0;

    // ---- timed states of the monster -----------------------------------------------
    double _monster_invincible_until = 0.0;
    double _monster_hunger_until = 0.0;
    double _monster_kneeling_until = 0.0;
    double _monster_stunned_until = 0.0;
    double _monster_disabled_by_skill2_until = 0.0;
    double _monster_attack_debuff = 0.0; // a fraction
    double _monster_attack_debuff_end_time = 0.0;
    double _wind_snow_mark_end_time = 0.0;
    double _curse_end_time = 0.0;
    double _bleed_end_time = 0.0, _bleed_damage_percent = 0.0;                   // percent of max per second
    double _monster_whip_end_time = 0.0, _monster_whip_damage_percent = 0.0;     // percent per second
    double _monster_bleed_end_time = 0.0, _monster_bleed_damage_percent = 0.0;   // fraction per second
    double _monster_poison_end_time = 0.0, _monster_poison_damage_percent = 0.0; // fraction per second

    // ---- buff lists ----------------------------------------------------------------
    BuffList _player_buffs;
    BuffList _monster_buffs; // nothing adds to it yet; listed while its end lies ahead
    BuffDetail _current_buff_detail;

    // ---- groups owned by later rules -----------------------------------------------
    SkillState skills;
    MonsterAiState monster_ai;
    ParryState parry;
    SubWeaponState sub_weapons;
    WearState _durability_loss_counters;
    OutcomeState outcome;

    // In reach: attracted for good, or within the hero's range.
    bool in_reach() const { return _enemy_attracted || _enemy_distance <= _attack_range; }
    bool player_stunned_now() const {
        return _player_stunned && battle_time::before(_battle_timer, _player_stun_end_time);
    }
    const std::string& monster_name() const;
};

} // namespace sy
