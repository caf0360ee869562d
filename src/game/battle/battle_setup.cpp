/*
 * Sets up a fight from the keys the previous screen left in the player record. _init_battle picks
 * and creates the monster by source, then clears the effects and fills the hero's stats, the
 * monster's stats and the distance in that order, and only then marks the battle active. The
 * hero's numbers come from the attribute sheet, whose entries may be text with units, and from the
 * life and shield carried over from the last fight of the same source. If no monster can be
 * created, the fight ends through the escape path.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_handoff.h"
#include "platform/log.h"

namespace sy {

namespace {

// The floor monsters when the abyss has none for a floor.
const json& floor_fallback_pool() {
    static const json pool = json::array({{{"name", "希"}, {"weight", 50}},
                                          {{"name", "凑企鹅"}, {"weight", 50}},
                                          {{"name", "反叛军"}, {"weight", 50}}});
    return pool;
}

// The default stands in for a missing key only; an entry that is present but unreadable gives 0.
double sheet_value(const json& sheet, const char* key, double def) {
    const auto it = sheet.find(key);
    return it == sheet.end() ? def : BattleEngine::_parse_attr_value(*it);
}

// A level of 0 or below becomes -1, which create_monster takes as a request for the unscaled
// entry.
std::int64_t level_or_unscaled(std::int64_t level) { return level > 0 ? level : -1; }
} // namespace

// Cuts the units and reads the leading number: "12.5%" gives 12.5 and "3 米" gives 3. Percent
// values stay in percent points and are not divided by 100. Other types and text without a number
// give 0.
double BattleEngine::_parse_attr_value(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return 0.0;
    std::string text = value.get<std::string>();
    for (const char* cut : {" 米", " 点", "%"}) {
        const std::string c(cut);
        // The search goes on from the same position, since the erased text has let the rest slide
        // down to it.
        for (std::size_t p = text.find(c); p != std::string::npos; p = text.find(c, p))
            text.erase(p, c.size());
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // An unmoved end pointer means no number was read; the second test catches text such as "inf"
    // or "nan", which strtod accepts.
    if (end == begin || !std::isfinite(v)) return 0.0;
    return v;
}

void BattleEngine::_init_battle() {
    s_._monster_no_attack = false;
    const BattleHandoff h = read_battle_handoff(player());
    s_._battle_floor = h.battle_floor;
    s_._bounty_type = h.bounty_type;
    s_._battle_monster = h.battle_monster;
    Log& console = _svc.log;

    // The training flag is tested first and so wins over whatever battle_source says. The source
    // kept in the state later picks the carry-over keys.
    if (h.damage_test_mode) {
        s_._battle_source = "damage_test";
        s_._monster_no_attack = h.monster_no_attack;
        s_._monster =
            _svc.monsters.create_monster(h.test_monster_name, level_or_unscaled(h.test_monster_level));
    } else if (h.battle_source == "bounty") {
        s_._battle_source = "bounty";
        s_._monster =
            _svc.monsters.create_monster(h.battle_monster_name, level_or_unscaled(h.battle_monster_level));
        if (s_._monster)
            console.info(strf("悬赏战斗：创建怪物 %s (等级 %lld)", s_._monster->name.c_str(),
                              ll(h.battle_monster_level)));
    } else if (h.battle_source == "floor") {
        s_._battle_source = "floor";
        const json record = _svc.abyss.get_monster_for_floor(h.battle_floor, _calculate_player_aura());
        if (!record.is_object() || record.empty()) {
            // The replacement gets the floor number as its level, so floor 12 brings a level 12
            // monster from the pool.
            const json pick = _weighted_random(floor_fallback_pool());
            s_._monster = _svc.monsters.create_monster(get_text(pick, "name", "希"), h.battle_floor);
            if (s_._monster)
                console.info(strf("层级战斗（备用）：创建怪物 %s (层级 %lld)", s_._monster->name.c_str(),
                                  ll(h.battle_floor)));
        } else {
            // A record without a level also falls back to the floor number.
            const std::int64_t level = get_int(record, "level", h.battle_floor);
            s_._monster = _svc.monsters.create_monster(get_text(record, "name", ""), level);
            if (s_._monster)
                console.info(strf("层级战斗：创建怪物 %s (等级 %lld)", s_._monster->name.c_str(), ll(level)));
        }
    } else {
        // Unknown sources land here too. An empty battle_monster creates nothing, which leads to
        // the failure branch below.
        s_._battle_source = "exploration";
        const json& m = h.battle_monster;
        if (!m.empty()) {
            const std::int64_t level = get_int(m, "level", 1);
            s_._monster = _svc.monsters.create_monster(get_text(m, "name", ""), level_or_unscaled(level));
            if (s_._monster) {
                const bool elite = get_bool(m, "is_elite", false);
                const double bonus = get_real(m, "elite_bonus", 1.0);
                // Must happen before _init_monster_stats, which copies life, attack, defense and
                // shield out of the monster. A bonus of 1 or less changes nothing, though the log
                // still marks the monster as elite.
                if (elite && bonus > 1.0) _apply_elite_bonus(bonus);
                console.info(strf("探索战斗：创建怪物 %s (等级 %lld)%s", s_._monster->name.c_str(), ll(level),
                                  elite ? " [精英]" : ""));
            }
        }
    }
    // The entry is looked up by the created monster's own name and stays unscaled;
    // _init_monster_stats reads hit, evasion and the damage modifiers from it.
    if (s_._monster) s_._monster_data = _svc.monsters.monster_entry(s_._monster->name);

    if (!s_._monster) {
        console.error("错误：无法创建怪物实例");
        // Set before the escape call, so that code run by it can already see that set-up failed.
        // The return leaves the stats unfilled and skips activation.
        s_.outcome._setup_failed = true;
        _on_escape_battle();
        return;
    }

    // The reset comes first so that it cannot wipe what the later steps fill in. The hero's stats
    // need _battle_source and the monster's need _monster and _monster_data, all set above; the
    // messages below need the distance and range.
    _reset_buff_states();
    _init_player_stats();
    _init_monster_stats();
    _init_special_resource();
    _init_distance();
    _init_sub_weapons();

    s_._battle_active = true;
    s_._battle_timer = 0.0;
    s_.monster_ai._pigeon_end_triggered = false;
    s_.popups._show_pigeon_end_popup = false;

    _add_battle_message("[color=gold]战斗开始！[/color]");
    _add_battle_message(
        strf("%s距离：[color=gold]%.1f米[/color]", s_._monster->name.c_str(), s_._enemy_distance));
    _add_battle_message(strf("攻击范围：[color=gold]%.1f米[/color]", s_._attack_range));
    // Strictly greater, so a monster exactly at the range counts as reachable, as it does for
    // _enemy_attracted.
    if (s_._enemy_distance > s_._attack_range)
        _add_battle_message("[color=red]坏事了，不在攻击范围内！[/color]");
}

void BattleEngine::_reset_buff_states() {
    // A fight is a fresh engine, so these restate their defaults; kept for the rules'
    // order of set-up.
    BattleState& s = s_;
    s._player_stunned = false;
    s._player_stun_end_time = 0.0;
    s._player_poison_end_time = 0.0;
    s._player_poison_damage_per_second = 0;
    s._player_poison_arrow_end_time = 0.0;
    s._player_poison_arrow_damage_per_second = 0;
    s._player_plague_end_time = 0.0;
    s._player_plague_immune = false;
    s._player_next_attack_miss = false;
    s._player_invincible = false;
    s._player_invincible_end_time = 0.0;
    s._home_buff_active = false;
    s._home_buff_end_time = 0.0;
    s._player_pojun_buff = false;
    s._pigeon_reward_end_time = 0.0;
    s._true_damage_end_time = 0.0;
    s._no_self_end_time = 0.0;
    s._no_self_life_drain_percent = 0.0;
    s._fear_realm_end_time = 0.0;
    s._blood_rage_stacks = 0;
    // Cleared together with the stack count, because _process_blood_rage derives the count from
    // this list.
    s._blood_rage_end_times.clear();
    s._kill_intent_stacks = 0;
    s._monster_angry = false;
    s._last_sword_haori_recovery_time = 0.0;
    s._sword_haori_recovery_end_time = 0.0;
    s._sword_haori_recovery_cooldown_end_time = 0.0;
    s._sub_weapon_crit_buff = s._sub_weapon_crit_buff_end_time = 0.0;
    s._sub_weapon_bone_nail_crit_damage_buff = s._sub_weapon_bone_nail_crit_damage_buff_end_time = 0.0;
    s._monster_invincible_until = s._monster_hunger_until = s._monster_kneeling_until = 0.0;
    s._monster_stunned_until = s._monster_disabled_by_skill2_until = 0.0;
    s._monster_attack_debuff = s._monster_attack_debuff_end_time = 0.0;
    s._wind_snow_mark_end_time = s._curse_end_time = 0.0;
    s._bleed_end_time = s._bleed_damage_percent = 0.0;
    s._monster_whip_end_time = s._monster_whip_damage_percent = 0.0;
    s._monster_bleed_end_time = s._monster_bleed_damage_percent = 0.0;
    s._monster_poison_end_time = s._monster_poison_damage_percent = 0.0;
    // The parry state is replaced as a whole, so a new field of ParryState is reset without a line
    // here.
    s.parry = ParryState{};
    s.skills._special_resource_regen_timer = 0.0;
    s.skills._xiuchun_regen_timer = 0.0;
    s.skills._no_regen_until = 0.0;
    s._player_buffs.clear();
    s._monster_buffs.clear();
    // The relic effect keeps state of its own, which the lines above do not reach.
    if (_current_relic_effect) _current_relic_effect->reset_state();
}

void BattleEngine::_init_player_stats() {
    const json sheet = _svc.hero.calc_player_attributes(player_level());
    s_._player_max_hp = sheet_value(sheet, "生命值", 100.0);
    // The cast drops the fraction: an attack of 120.9 becomes 120.
    s_._player_attack = static_cast<std::int64_t>(sheet_value(sheet, "攻击力", 10.0));
    s_._player_defense = static_cast<std::int64_t>(sheet_value(sheet, "防御力", 5.0));
    s_._player_crit_rate = sheet_value(sheet, "暴击率", 5.0);
    s_._player_crit_damage = sheet_value(sheet, "暴击伤害", 50.0);
    s_._player_damage_add = sheet_value(sheet, "伤害加成", 0.0);
    s_._player_damage_reduction = sheet_value(sheet, "伤害减免", 0.0);
    // A negative entry is raised to 0, so recovery cannot turn into damage.
    s_._battle_recovery = std::max(0.0, sheet_value(sheet, "战斗恢复", 0.0));

    // The value "无" in the slot means that no shield is worn; a worn one gives 100 points,
    // whichever it is.
    const double todays_shield_max = equipped_first("护盾") != "无" ? 100.0 : 0.0;
    s_._player_max_shield = todays_shield_max;

    // The barrier comes from today's sheet and is never carried over.
    if (profession() == "特辖军") {
        // Taken before a carried maximum can replace _player_max_hp below. Half is rounded down:
        // 1235 maximum life gives a barrier of 617.
        s_._player_max_barrier = std::trunc(s_._player_max_hp * 0.5);
        s_._player_barrier = s_._player_max_barrier;
    } else {
        s_._player_max_barrier = 0.0;
        s_._player_barrier = 0.0;
    }

    const std::string_view prefix = carry_over_prefix(s_._battle_source);
    if (prefix.empty()) {
        s_._player_hp = s_._player_max_hp;
        s_._player_shield = s_._player_max_shield;
    } else {
        const char* tag = prefix == "floor" ? "层级战斗" : prefix == "bounty" ? "悬赏战斗" : "探索战斗";
        const CarryOver c = read_carry_over(player(), prefix);
        // Without a saved life the other three carried values are ignored and the hero starts with
        // today's full numbers.
        if (c.hp < 0.0) {
            s_._player_hp = s_._player_max_hp;
            s_._player_shield = s_._player_max_shield;
            _svc.log.info(strf("%s：首次进入，初始化满血", tag));
        } else {
            s_._player_hp = c.hp;
            if (c.max_hp > 0.0) s_._player_max_hp = c.max_hp;
            // A carried shield is never below 0 (an absent key reads as -1).
            s_._player_shield = std::max(0.0, c.shield);
            // A carried maximum above 0 wins over today's. With 40 of 100 carried the fight starts
            // at 40 of 100; without a carried maximum, today's 100 or 0 applies.
            s_._player_max_shield = c.max_shield > 0.0 ? c.max_shield : todays_shield_max;
            _svc.log.info(strf("%s：使用保存状态 - HP: %.0f/%.0f, Shield: %.0f/%.0f", tag, s_._player_hp,
                               s_._player_max_hp, s_._player_shield, s_._player_max_shield));
        }
    }
    // Targets start equal to the shown values, otherwise the bars would glide as soon as the fight
    // begins.
    s_._target_player_hp = s_._player_hp;
    s_._target_player_shield = s_._player_shield;
    s_._target_player_barrier = s_._player_barrier;
}

// Scales life, attack, defense and shield, dropping fractions and holding the result within the
// integer range: with a bonus of 1.5 an attack of 25 becomes 37. Critical values stay as they are.
// Maximum and current life are then set from the scaled life, so the monster starts full.
void BattleEngine::_apply_elite_bonus(double bonus) {
    Monster& m = *s_._monster;
    auto scale = [bonus](std::int64_t v) {
        return saturate_to_int(std::trunc(static_cast<double>(v) * bonus));
    };
    m.hp = scale(m.hp);
    m.attack = scale(m.attack);
    m.defense = scale(m.defense);
    m.shield = scale(m.shield);
    m.max_hp = m.hp;
    m.current_hp = m.hp;
    _svc.log.info(strf("应用精英加成: %.0f%%", (bonus - 1.0) * 100.0));
}

// Maximum, shown and true values all start equal. The first group comes from the created monster,
// with its level and elite scaling; the second comes from the unscaled table entry, with defaults
// for missing keys.
void BattleEngine::_init_monster_stats() {
    const Monster& m = *s_._monster;
    s_._monster_max_hp = s_._monster_hp = s_._target_monster_hp = static_cast<double>(m.hp);
    s_._monster_max_shield = s_._monster_shield = s_._target_monster_shield = static_cast<double>(m.shield);
    s_._monster_attack = m.attack;
    s_._monster_defense = m.defense;
    s_._monster_crit_rate = m.crit_rate;
    s_._monster_crit_damage = m.crit_damage;
    const json& e = s_._monster_data;
    s_._monster_hit = get_real(e, "hit", 70.0);
    s_._monster_evasion = get_real(e, "evasion", 0.0);
    s_._monster_damage_bonus = get_real(e, "damage_bonus", 0.0);
    s_._monster_damage_reduction = get_real(e, "damage_reduction", 0.0);
    if (!(s_._monster_max_hp > 0.0)) _svc.log.warning(strf("怪物 %s 的生命值上限不大于0", m.name.c_str()));
}

void BattleEngine::_init_distance() {
    const json sheet = _svc.hero.calc_player_attributes(player_level());
    s_._attack_range = sheet_value(sheet, "攻击范围", 1.0);
    Random& r = _svc.rng;
    // The first roll spans 1 to 7, and half of the time a second roll puts the monster within
    // reach. With even rolls and a range of 3, it starts in reach with a chance of 0.5 + 0.5 *
    // 2/6, about two in three.
    s_._enemy_distance = r.randf_range(1.0, 7.0);
    if (r.randf() < 0.5) s_._enemy_distance = r.randf_range(1.0, s_._attack_range);
    s_._enemy_attracted = s_._enemy_distance <= s_._attack_range;
    // The button is the exact opposite of being in reach, so it shows just when the monster starts
    // too far away.
    s_._show_attract_button = !s_._enemy_attracted;
}

void BattleEngine::_init_relic_effect() {
    // An effect that already exists gets its display rebuilt and nothing else; calling
    // on_battle_start again would start it twice in one fight.
    if (_current_relic_effect) {
        _current_relic_effect->create_ui(*this);
        return;
    }
    const std::string id = _svc.relics.get_equipped_relic();
    // With no relic worn or no factory given the pointer stays null, which is why the frame steps
    // test it before each use.
    if (id.empty() || !_relic_factory) return;
    _current_relic_effect = _relic_factory(id, _svc.relics);
    // The factory may return null too, so the result is tested before the effect is told that the
    // battle starts.
    if (_current_relic_effect) _current_relic_effect->on_battle_start(*this);
}

} // namespace sy
