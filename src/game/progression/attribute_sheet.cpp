/*
 * Works out the hero's final numbers from level, profession and three bonus tables, and formats
 * them for the rest of the game. The overload that takes equipment data builds the technique,
 * potential and gear tables and hands them to the other overload, which starts from base_values
 * and adds percentages, gear, fixed amounts and growth per level. attribute_sheet_to_json turns
 * that result into the record, while base_attribute_strings shows the base values alone. Level
 * terms use the level minus one, so a level 1 hero has no growth yet.
 */
#include "game/progression/attribute_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "platform/log.h"

namespace sy {

namespace {

// Hit and evasion are the two stats that depend on profession. The per-level parts are added only
// in the full sheet: 锦衣卫 at level 11 has hit 65 + 10 x 2.0 = 85 and evasion 15 + 10 x 2.2 = 37
// before bonuses.
struct ProfessionRow {
    double base_hit;
    double base_evasion;
    double hit_per_level;
    double evasion_per_level;
};

constexpr ProfessionRow JINYIWEI_ROW{65, 15, 2.0, 2.2};
constexpr ProfessionRow DEFAULT_ROW{65, 15, 0.5, 0.5};

// A record without a profession counts as 锦衣卫; any other unknown value (the empty
// profession before creation included) takes the default row.
ProfessionRow profession_row(const json& player) {
    if (!has_key(player, "profession")) return JINYIWEI_ROW;
    const std::string p = get_text(player, "profession");
    if (p == "锦衣卫") return JINYIWEI_ROW;
    if (p == "武士") return {70, 8, 1.6, 1.2};
    if (p == "特辖军") return {60, 3, 1.4, 0.8};
    if (p == "符咒术士") return {80, 5, 1.0, 0.6};
    return DEFAULT_ROW;
}

std::int64_t whole(double v) { return saturate_to_int(v); }

// The parts arrive already whole, so fractions from separate sources are not pooled into an extra
// point. The saturating add keeps very large amounts from overflowing the integer.
std::int64_t sum_whole(std::initializer_list<std::int64_t> parts) {
    std::int64_t s = 0;
    for (std::int64_t p : parts)
        s = saturating_add(s, p);
    return s;
}

// The level-only values, shared by the sheet and the base strings.
struct BaseValues {
    std::int64_t life, attack;
    double defense, damage_reduce, damage_add, crit_rate, crit_damage, speed, stun_chance, hit, evasion;
};

// L is the level minus one. At level 11, L is 10, which gives life 200, attack 30, defense 7.0 and
// speed 120.0; hit and evasion come from the row and do not move with L here.
BaseValues base_values(double L, const ProfessionRow& row) {
    BaseValues b{};
    b.life = whole(100.0 + 10.0 * L);
    b.attack = whole(10.0 + 2.0 * L);
    b.defense = snap_to(2.0 + 0.5 * L, 0.1);
    b.damage_reduce = snap_to(5.0 + 0.5 * L, 0.1);
    b.damage_add = snap_to(10.0 + 0.5 * L, 0.1);
    b.crit_rate = snap_to(10.0 + 0.2 * L, 0.1);
    b.crit_damage = snap_to(20.0 + 0.2 * L, 0.1);
    b.speed = snap_to(100.0 + 2.0 * L, 0.1);
    // Snapped to 0.01 where its neighbours use 0.1, matching the two decimals it is displayed
    // with.
    b.stun_chance = snap_to(5.0 + 0.5 * L, 0.01);
    b.hit = row.base_hit;
    b.evasion = row.base_evasion;
    return b;
}

} // namespace

double snap_to(double value, double step) { return step * std::floor(value / step + 0.5); }

AttributeSheet compute_attribute_sheet(std::int64_t level, const json& player, const json& equipment_data) {
    return compute_attribute_sheet(level, player, body_technique_bonuses(player),
                                   profession_potential_bonuses(player),
                                   equipment_bonuses(player, equipment_data));
}

AttributeSheet compute_attribute_sheet(std::int64_t level, const json& player, const BonusTable& t,
                                       const BonusTable& p, const BonusTable& g) {
    const ProfessionRow row = profession_row(player);
    const double L = static_cast<double>(level) - 1.0;
    const BaseValues b = base_values(L, row);

    // Percent sums: technique + potential; the gear takes no part.
    auto P = [&](Bonus k) { return t[k] + p[k]; };

    AttributeSheet s;
    s.level = level;
    // Level counts twice: 10 a level inside the base, which the percentage scales, and 20 a level
    // added flat after it. At level 11 with 铁布衫 at level 2 and nothing else: 200 + 200 + 60 = 460.
    s.life =
        sum_whole({whole(static_cast<double>(b.life) * (1.0 + P(Bonus::life) / 100.0)), whole(g[Bonus::life]),
                   whole(20.0 * L), whole(t[Bonus::life_fixed]), whole(p[Bonus::life_fixed])});
    s.attack = sum_whole({whole(static_cast<double>(b.attack) * (1.0 + P(Bonus::attack) / 100.0)),
                          whole(g[Bonus::attack]), whole(3.0 * L), whole(t[Bonus::attack_fixed]),
                          whole(p[Bonus::attack_fixed])});
    // Only the scaled base is snapped to 0.1; gear, level growth and fixed amounts are added as
    // they are.
    s.defense = snap_to(b.defense * (1.0 + P(Bonus::defense) / 100.0), 0.1) + g[Bonus::defense] + 0.5 * L +
                t[Bonus::defense_fixed] + p[Bonus::defense_fixed];
    // This stat is itself a percentage, so bonuses are added as points instead of scaling the
    // base. Level 11 with 轻云步 at level 2: 10.0 + 12 + 10 = 32.0. The crit, evasion, hit, stun and
    // damage_add lines work the same way, while speed is scaled.
    s.damage_reduce =
        snap_to(b.damage_reduce + P(Bonus::damage_reduce), 0.1) + g[Bonus::damage_reduce] + 1.0 * L;
    s.damage_add = snap_to(b.damage_add + P(Bonus::damage_add), 0.1) + g[Bonus::damage_add] + 1.0 * L;
    s.crit_rate = snap_to(b.crit_rate + P(Bonus::crit_rate), 0.1) + g[Bonus::crit_rate] + 0.3 * L;
    s.crit_damage = snap_to(b.crit_damage + P(Bonus::crit_damage), 0.1) + g[Bonus::crit_damage] + 0.3 * L;
    s.speed = snap_to(b.speed * (1.0 + P(Bonus::speed) / 100.0), 0.1) + g[Bonus::speed] + 3.0 * L;
    s.evasion = snap_to(b.evasion + P(Bonus::evasion), 0.01) + g[Bonus::evasion] + L * row.evasion_per_level;
    s.hit = snap_to(b.hit + P(Bonus::hit), 0.1) + g[Bonus::hit] + L * row.hit_per_level;
    s.stun_chance = snap_to(b.stun_chance + P(Bonus::stun_chance), 0.01) + g[Bonus::stun_chance] + 0.5 * L;
    // There is no base value to scale, so a percent bonus counts as plain points next to the one
    // point per level.
    s.battle_recovery = snap_to(1.0 * L + P(Bonus::battle_recovery), 0.1) + g[Bonus::battle_recovery] +
                        t[Bonus::battle_recovery_fixed] + p[Bonus::battle_recovery_fixed];
    // Starts from a range of 1.0, so a percentage is a share of that 1.0. 疾风步 at level 3 adds 0.6
    // and gives 1.6. Gear has no range key.
    s.attack_range = snap_to(1.0 + P(Bonus::attack_range) / 100.0 + t[Bonus::attack_range_fixed] +
                                 p[Bonus::attack_range_fixed],
                             0.1);
    // Potentials have no key for this reduction, so technique and gear are the two sources.
    s.normal_attack_cd_reduce =
        t[Bonus::normal_attack_cooldown_reduce] + g[Bonus::normal_attack_cooldown_reduce];
    // Attack speed shortens the interval by division, and the reduction in seconds comes off
    // afterwards: 25% gives 1 / 1.25 = 0.8, and a 0.2 second reduction leaves 0.6.
    double interval = snap_to(1.0 / (1.0 + P(Bonus::attack_speed) / 100.0), 0.001);
    interval = snap_to(interval - s.normal_attack_cd_reduce, 0.001);
    // The floor keeps the interval positive when the reductions add up to as much as the interval
    // or more.
    s.attack_speed = std::max(interval, 0.1);

    const double life = static_cast<double>(s.life);
    const double atk = static_cast<double>(s.attack);
    // Uses the finished stats, so it has to come after them. A level 1 hero without bonuses has
    // 100 + 20 + 3 + 0.1 + 2 + 0.2 = 125.3 before it is made whole.
    s.aura = whole(life + 2.0 * atk + 1.5 * s.defense +
                   (s.crit_rate / 100.0) * atk * (s.crit_damage / 100.0) * 0.5 +
                   (s.damage_add / 100.0) * atk * 2.0 + (s.damage_reduce / 100.0) * s.defense * 2.0);
    s.zhao_ling_limit_bonus = p[Bonus::zhao_ling_limit];
    return s;
}

// Display strings and raw numbers share one object. Speed, evasion, hit, stun chance, attack
// speed, battle recovery and range are present only as text, so changing their format changes the
// sole form in which readers of this record get them.
json attribute_sheet_to_json(const AttributeSheet& s) {
    json out = json::object();
    out["等级"] = s.level;
    out["生命值"] = strf("%lld 点", ll(s.life));
    out["攻击力"] = strf("%lld 点", ll(s.attack));
    out["防御力"] = strf("%.1f 点", s.defense);
    out["伤害减免"] = strf("%.1f %%", s.damage_reduce);
    out["伤害加成"] = strf("%.1f %%", s.damage_add);
    out["暴击率"] = strf("%.1f %%", s.crit_rate);
    out["暴击伤害"] = strf("%.1f %%", s.crit_damage);
    out["速度"] = strf("%.1f", s.speed);
    out["闪避"] = evasion_text(s);
    out["命中"] = strf("%.1f %%", s.hit);
    out["眩晕概率"] = strf("%.2f %%", s.stun_chance);
    out["攻击速度"] = strf("%.3f", s.attack_speed);
    out["战斗恢复"] = strf("%.1f 点", s.battle_recovery);
    out["攻击范围"] = strf("%.1f", s.attack_range);
    out["普攻冷却减少"] = strf("%.1f 秒", s.normal_attack_cd_reduce);
    out["气场"] = strf("%lld", ll(s.aura));
    out["气场值"] = s.aura;
    out["final_life"] = s.life;
    out["final_attack"] = s.attack;
    out["final_defense"] = s.defense;
    out["final_crit_rate"] = s.crit_rate;
    out["final_crit_damage"] = s.crit_damage;
    out["final_damage_reduce"] = s.damage_reduce;
    out["final_damage_add"] = s.damage_add;
    out["final_normal_attack_cd_reduce"] = s.normal_attack_cd_reduce;
    out["zhao_ling_limit_bonus"] = s.zhao_ling_limit_bonus;
    return out;
}

std::string evasion_text(const AttributeSheet& s) { return strf("%.2f %%", s.evasion); }

// These figures lie below the full sheet even for a hero without bonuses, because the flat growth
// per level is left out: life at level 11 is 200 here and 400 there.
json base_attribute_strings(std::int64_t level, const json& player) {
    const double L = static_cast<double>(level) - 1.0;
    const BaseValues b = base_values(L, profession_row(player));
    json out = json::object();
    out["生命值"] = strf("%lld 点", ll(b.life));
    out["攻击力"] = strf("%lld 点", ll(b.attack));
    out["防御力"] = strf("%.1f 点", b.defense);
    out["伤害减免"] = strf("%.1f %%", b.damage_reduce);
    out["伤害加成"] = strf("%.1f %%", b.damage_add);
    out["暴击率"] = strf("%.1f %%", b.crit_rate);
    out["暴击伤害"] = strf("%.1f %%", b.crit_damage);
    out["速度"] = strf("%.1f", b.speed);
    out["闪避"] = strf("%.2f %%", b.evasion);
    out["命中"] = strf("%.1f %%", b.hit);
    out["眩晕概率"] = strf("%.2f %%", b.stun_chance);
    out["攻击速度"] = strf("%.3f", 1.0);
    // Base recovery is the level minus one, so level 1 shows 0.0.
    out["战斗恢复"] = strf("%.1f 点", snap_to(L, 0.1));
    return out;
}

// The level is the caller's and is not read from the record here, so another level's numbers can
// be asked for without changing the hero.
json GameManager::calc_player_attributes(std::int64_t level) const {
    return attribute_sheet_to_json(compute_attribute_sheet(level, player_data, _data.equipment_data));
}

json GameManager::calc_base_attributes(std::int64_t level) const {
    return base_attribute_strings(level, player_data);
}

} // namespace sy
