/*
 * Decides which monster an exploration meets and at what level, and raises the elite chance after
 * misses. Both matchers pick an entry from the current zone's pool, then find a level by drawing
 * from weights or by searching for the aura nearest a target based on the hero's. The miss count
 * is kept in the player record, but the chance derived from it is only a field, so it must be
 * loaded or recalculated before the trigger check. The matchers return their record without
 * storing it; the hand-off sends _found_monster, which the caller has to set in between.
 */
#include "game/exploration/exploration_encounters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/exploration/aura.h"
#include "platform/log.h"
#include "platform/random.h"

namespace sy {

namespace {

// The highest level the aura search tries. A monster whose base level is above it keeps that base
// level.
constexpr std::int64_t SEARCH_TOP_LEVEL = 200;

bool scales(const json& monster) { return get_bool(get_object(monster, "level_scaling"), "enabled", false); }

std::int64_t whole(double v) { return saturate_to_int(v); }

// weight x the number of levels in [first, last], without wrapping.
std::int64_t span_of(std::int64_t weight, std::int64_t first, std::int64_t last) {
    // The product is formed in double because weight times level count could overflow 64 bits,
    // which is undefined for signed integers; the result is then clamped. Levels 5 to 10 at weight
    // 3 give 3 * 6 = 18.
    return saturate_to_int(static_cast<double>(weight) *
                           (static_cast<double>(last) - static_cast<double>(first) + 1.0));
}

// A uniform whole offset in [-v, v], or 0 without drawing when v is not above 0.
std::int64_t level_offset(Random& rng, std::int64_t variance) {
    return variance > 0 ? rng.randi_range(-variance, variance) : 0;
}

} // namespace

std::int64_t monster_minimum_level(const json& monster) {
    return scales(monster) ? get_int(get_object(monster, "level_scaling"), "base_level", 1) : 1;
}

// The four collaborators are held by reference, so they must outlive this object.
ExplorationEncounters::ExplorationEncounters(GameManager& game_manager, DataManager& data, Random& rng,
                                             Log& log)
    : _game_manager(game_manager), _data(data), _rng(rng), _log(log) {}

const json& ExplorationEncounters::rules() const { return get_object(_data.encounter_data, "rules"); }

// Built anew from the rules for the current difficulty, so a change of _current_difficulty takes
// effect at the next call.
DifficultySettings ExplorationEncounters::difficulty_settings() const {
    return read_difficulty_settings(rules(), _current_difficulty, _log);
}

EliteSettings ExplorationEncounters::elite_settings() const { return read_elite_settings(rules(), _log); }

// ---- auras and levels -------------------------------------------------------------------------

double ExplorationEncounters::_calculate_level_scaling(std::int64_t level, const json& scaling_data) {
    const std::int64_t base = get_int(scaling_data, "base_level", 1);
    const double start = get_real(scaling_data, "start_multiplier", 1.0);
    // Below the base level the growth term would be negative, so the start multiplier is used
    // unchanged.
    if (level < base) return start;
    const json& tiers = get_list(scaling_data, "tiers");
    for (const json& tier : tiers) {
        const json& range = get_list(tier, "level_range");
        if (range.size() != 2) continue;
        if (to_int(range[0]) <= level && level <= to_int(range[1])) {
            // Growth counts from the base level, not from the start of the tier. With start 1.0,
            // base 1 and factor 0.1, level 11 gives 1.0 + 10 * 0.1 = 2.0, or the tier's cap if
            // that is lower. A tier without max_multiplier is capped at 1.0.
            const double stepped =
                start + static_cast<double>(level - base) * get_real(tier, "scaling_factor", 0.0);
            return std::min(stepped, get_real(tier, "max_multiplier", 1.0));
        }
    }
    // Reached when no tier holds the level: without tiers nothing scales, otherwise the last
    // tier's cap applies, both above the final range and in a gap between ranges.
    if (tiers.empty()) return 1.0;
    return get_real(tiers.back(), "max_multiplier", 1.0);
}

std::int64_t ExplorationEncounters::_calculate_monster_aura(const json& monster, std::int64_t level) {
    double life = static_cast<double>(get_int(monster, "hp"));
    double attack = static_cast<double>(get_int(monster, "attack"));
    double defense = static_cast<double>(get_int(monster, "defense"));
    // Only hp, attack and defense grow with the level, and each is made whole before it is rated;
    // the crit and damage rates go in as the data has them. A monster without scaling has the same
    // aura at all levels.
    if (scales(monster)) {
        const double m = _calculate_level_scaling(level, get_object(monster, "level_scaling"));
        life = static_cast<double>(whole(get_real(monster, "hp") * m));
        attack = static_cast<double>(whole(get_real(monster, "attack") * m));
        defense = static_cast<double>(whole(get_real(monster, "defense") * m));
    }
    return aura_rating({life, attack, defense, get_real(monster, "crit_rate"),
                        get_real(monster, "crit_damage"), get_real(monster, "damage_bonus"),
                        get_real(monster, "damage_reduction")});
}

// Rates the monster at each level from its base up to the search top and keeps the closest one.
// The whole range is walked because a tier's cap can make the aura level off or fall, so a
// bisection could miss the best level.
std::int64_t ExplorationEncounters::_find_best_level_by_aura(const json& monster, std::int64_t target_aura) {
    // Without scaling the aura does not depend on the level, so there is nothing to search and the
    // monster's own level is taken.
    if (!scales(monster)) return get_int(monster, "level", 1);
    const std::int64_t base = monster_minimum_level(monster);
    if (base > SEARCH_TOP_LEVEL) return base;
    std::int64_t best = std::max<std::int64_t>(base, 1);
    std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
    // Levels below 1 are never searched, so a broken base level cannot stall the search.
    for (std::int64_t level = std::max<std::int64_t>(base, 1); level <= SEARCH_TOP_LEVEL; ++level) {
        const double d = std::fabs(static_cast<double>(target_aura) -
                                   static_cast<double>(_calculate_monster_aura(monster, level)));
        const std::int64_t distance = whole(d);
        // The strict comparison keeps the lowest of equally close levels. Where a capped tier
        // gives a run of levels the same aura, the first of them wins.
        if (distance < best_distance) {
            best_distance = distance;
            best = level;
        }
    }
    return best;
}

std::int64_t ExplorationEncounters::_calculate_player_aura() const {
    const json& rec = _game_manager.get_player_data();
    return aura_of_sheet(_game_manager.calc_player_attributes(get_int(rec, "level", 1)));
}

std::int64_t ExplorationEncounters::aura_of_sheet(const json& sheet) {
    const double life = static_cast<double>(get_int(sheet, "final_life", 100));
    const double attack = static_cast<double>(get_int(sheet, "final_attack", 10));
    return aura_rating({life, attack, get_real(sheet, "final_defense", 5.0),
                        get_real(sheet, "final_crit_rate", 10.0), get_real(sheet, "final_crit_damage", 20.0),
                        get_real(sheet, "final_damage_add", 10.0),
                        get_real(sheet, "final_damage_reduce", 5.0)});
}

// Draws a level in proportion to the weights, where a weight counts for each level of its row, so
// a wide row is likelier than a narrow one of equal weight. Rows are cut to the allowed range
// first. A level that no kept row covers cannot come up, unless no row is kept at all and the draw
// is uniform.
std::int64_t
ExplorationEncounters::_get_weighted_random_level(std::int64_t min_level, std::int64_t max_level,
                                                  const std::vector<LevelWeightRow>& level_weights) {
    // A top below the bottom leaves nothing to draw; the bottom then stands alone.
    if (max_level < min_level) max_level = min_level;
    struct Kept {
        std::int64_t first, last, weight;
    };
    std::vector<Kept> kept;
    std::int64_t total = 0;
    for (const LevelWeightRow& row : level_weights) {
        const std::int64_t first = std::max(min_level, row.first);
        const std::int64_t last = std::min(max_level, row.last);
        if (first > last || row.weight <= 0) continue;
        kept.push_back({first, last, row.weight});
        total = saturating_add(total, span_of(row.weight, first, last));
    }
    if (kept.empty() || total <= 0) return _rng.randi_range(min_level, max_level);
    const std::int64_t draw = _rng.randi_range(1, total);
    std::int64_t covered = 0;
    for (const Kept& k : kept) {
        const std::int64_t span = span_of(k.weight, k.first, k.last);
        // Maps the draw back to a level, with k.weight consecutive draws per level. With kept rows
        // 5-10 at weight 3 and 11-20 at weight 1 the total is 28: draw 7 gives 5 + 6 / 3 = 7, and
        // draw 20 gives 11 + (20 - 18 - 1) / 1 = 12.
        if (draw <= saturating_add(covered, span)) return k.first + (draw - covered - 1) / k.weight;
        covered = saturating_add(covered, span);
    }
    // The loop adds up the same spans as the total, in the same order, so a draw within the total
    // is met before this point.
    return kept.back().last;
}

// ---- the pools --------------------------------------------------------------------------------

const json* ExplorationEncounters::zone_pool(bool log_missing) const {
    const std::optional<std::string> id = zone_pool_id(_current_zone);
    if (!id) {
        if (log_missing) _log.info(strf("区域 %s 不在投放池中", _current_zone.c_str()));
        return nullptr;
    }
    const json& pools = get_object(get_object(_data.encounter_data, "zone_pools"), "zone_pools");
    const json& pool = get_object(pools, *id);
    if (pool.empty()) {
        if (log_missing) _log.info(strf("区域 %s (ID: %s) 不在投放池中", _current_zone.c_str(), id->c_str()));
        return nullptr;
    }
    return &pool;
}

// Draws 1..sum and takes the first entry whose running sum reaches it, so an entry of
// weight 0 (or less) is never taken, even first in the list.
const json* ExplorationEncounters::draw_pool_entry(const json& entries) {
    std::int64_t sum = 0;
    for (const json& e : entries)
        sum = saturating_add(sum, std::max<std::int64_t>(0, get_int(e, "probability")));
    // With nothing to pick from, null comes back before a random number is used.
    if (sum <= 0) return nullptr;
    const std::int64_t draw = _rng.randi_range(1, sum);
    std::int64_t running = 0;
    for (const json& e : entries) {
        const std::int64_t w = std::max<std::int64_t>(0, get_int(e, "probability"));
        if (w == 0) continue;
        running = saturating_add(running, w);
        if (running >= draw) return &e;
    }
    return nullptr;
}

// Packs a monster into the record the screen and battle receive. The combat numbers are copied
// from the monster's data without level scaling; of the fields here, only the aura is worked out
// for the chosen level.
json ExplorationEncounters::encounter_record(const std::string& id, const json& monster, std::int64_t level,
                                             bool is_elite, double exp_bonus) const {
    return {{"id", id},
            {"name", get_text(monster, "name", "未知")},
            {"level", level},
            {"hp", get_int(monster, "hp", 100)},
            {"attack", get_int(monster, "attack", 10)},
            {"defense", get_int(monster, "defense", 5)},
            {"shield", get_int(monster, "shield", 0)},
            {"crit_rate", get_real(monster, "crit_rate")},
            {"crit_damage", get_real(monster, "crit_damage")},
            {"damage_reduction", get_real(monster, "damage_reduction")},
            {"damage_bonus", get_real(monster, "damage_bonus")},
            {"category", get_text(monster, "category", "其他")},
            {"introduction", get_text(monster, "introduction")},
            {"is_elite", is_elite},
            {"elite_bonus", 1.0},
            {"exp_bonus", exp_bonus},
            {"aura", _calculate_monster_aura(monster, level)}};
}

json ExplorationEncounters::_match_monster_for_exploration() {
    const json* pool = zone_pool(true);
    if (!pool) return json::object();
    // A value of 30 makes draws 1 to 30 end without a monster, which is 30 percent; 0 never does
    // and 100 always does.
    if (_rng.randi_range(1, 100) <= get_int(*pool, "no_encounter_probability", 0)) {
        _log.info("探索结果：没有遇到怪物");
        return json::object();
    }
    const json* entry = draw_pool_entry(get_list(*pool, "monsters"));
    if (!entry) return json::object();
    const std::string id = get_text(*entry, "monster_id");
    // A pool can hold an entry with this id to give "nothing found" its own weight, so it is
    // handled before the data lookup and its missing-monster message.
    if (id == "empty") {
        _log.info("探索结果：什么也没发现");
        return json::object();
    }
    const json monster = _data.get_monster_data(id);
    if (monster.empty()) {
        _log.info(strf("怪物 %s 不在数据中", id.c_str()));
        return json::object();
    }

    const DifficultySettings s = difficulty_settings();
    const bool boss = get_text(monster, "type") == "boss";
    const std::int64_t min_level = monster_minimum_level(monster);
    std::int64_t level = 0;
    // This branch ignores the hero's aura: the level comes from the weights alone, between the
    // monster's minimum and the difficulty's top level.
    if (s.variance_type == "weighted_level") {
        level = _get_weighted_random_level(min_level, s.max_level, s.level_weights);
    } else {
        const double hero = static_cast<double>(_calculate_player_aura());
        const double m = _rng.randf_range(s.aura_multiplier_low, s.aura_multiplier_high);
        if (s.variance_type == "aura") {
            const double variance = boss ? s.boss_aura_variance : s.aura_variance;
            // A variance of 0 skips the second random draw. With hero aura 1000, m 1.5 and u 1.1
            // the search aims at 1650.
            const double u = variance == 0.0 ? 1.0 : _rng.randf_range(1.0 - variance, 1.0 + variance);
            level = _find_best_level_by_aura(monster, whole(hero * m * u));
        } else {
            level = _find_best_level_by_aura(monster, whole(hero * m));
            // Here the spread is applied to the level found, not to the target aura. A boss uses
            // its own variance if the difficulty sets one, and a set value of 0 counts.
            const std::int64_t variance =
                boss ? s.boss_level_variance.value_or(s.level_variance) : s.level_variance;
            level = saturating_add(level, level_offset(_rng, variance));
        }
    }
    // The offset can push the level under the monster's base: base 10, found 11 and offset -3 give
    // 8, which is raised to 10 again.
    level = std::max(level, min_level);
    return encounter_record(id, monster, level, false, s.reward_bonus);
}

// Works like the normal match but draws from elite_pool, makes no roll for an empty result and
// logs nothing when it finds none. The level always comes from the aura search with the elite
// multiplier, whatever the difficulty's variance type is.
json ExplorationEncounters::_generate_elite_monster() {
    const json* pool = zone_pool(false);
    if (!pool) return json::object();
    const json* entry = draw_pool_entry(get_list(*pool, "elite_pool"));
    if (!entry) return json::object();
    const std::string id = get_text(*entry, "monster_id");
    const json monster = _data.get_monster_data(id);
    if (monster.empty()) return json::object();

    const DifficultySettings s = difficulty_settings();
    const EliteSettings e = elite_settings();
    // The two reward factors multiply, so the defaults give 1.0 * 3.0 = 3.0. The one id named here
    // gets only the difficulty's factor.
    const double exp_bonus = id == "pigeon" ? s.reward_bonus : s.reward_bonus * e.reward_bonus;
    const bool boss = get_text(monster, "type") == "boss";
    const std::int64_t variance = boss ? s.boss_level_variance.value_or(e.level_variance) : e.level_variance;

    const double hero = static_cast<double>(_calculate_player_aura());
    const double m = _rng.randf_range(e.aura_multiplier_low, e.aura_multiplier_high);
    std::int64_t level =
        saturating_add(_find_best_level_by_aura(monster, whole(hero * m)), level_offset(_rng, variance));
    level = std::max(level, monster_minimum_level(monster));
    return encounter_record(id, monster, level, true, exp_bonus);
}

// ---- the elite pity ---------------------------------------------------------------------------

void ExplorationEncounters::_load_elite_progress() {
    // A negative saved count is raised to 0, since it would otherwise lower the chance and put off
    // the guarantee.
    _elite_consecutive_misses = std::max<std::int64_t>(
        0, get_int(get_object(_game_manager.get_player_data(), "elite_progress"), "consecutive_misses", 0));
    _calculate_elite_probability();
}

void ExplorationEncounters::_save_elite_progress() {
    _game_manager.get_player_data().set("elite_progress",
                                        {{"consecutive_misses", _elite_consecutive_misses}});
}

// With the defaults, 4 misses give 0.05 + 4 * 0.02 = 0.13. The cap covers the difficulty bonus
// too: 13 misses come to 0.31 and are held at 0.3.
double ExplorationEncounters::_calculate_elite_probability() {
    const EliteSettings e = elite_settings();
    const double chance = e.base_probability +
                          static_cast<double>(_elite_consecutive_misses) * e.increment_per_miss +
                          e.bonus_for(_current_difficulty);
    _elite_current_probability = std::min(chance, e.max_accumulated);
    return _elite_current_probability;
}

// Only answers and leaves the count alone; the caller reports the outcome through
// _on_elite_encountered or _on_elite_missed. With guaranteed_after 15, the check that follows 15
// misses in a row is certain. The chance used is the stored one, so after a change of difficulty
// it must be recalculated first.
bool ExplorationEncounters::_check_elite_trigger() {
    if (_elite_consecutive_misses >= elite_settings().guaranteed_after) return true;
    return _rng.randf() < _elite_current_probability;
}

void ExplorationEncounters::_on_elite_encountered() {
    _elite_consecutive_misses = 0;
    _save_elite_progress();
    _calculate_elite_probability();
}

// The count changes first, because both the saved value and the new chance are taken from it.
void ExplorationEncounters::_on_elite_missed() {
    _elite_consecutive_misses = saturating_add(_elite_consecutive_misses, 1);
    _save_elite_progress();
    _calculate_elite_probability();
}

// ---- the hand-off -----------------------------------------------------------------------------

void ExplorationEncounters::_start_battle_with_monster() {
    // All keys are written before the scene change, so the battle scene can find them in the
    // record from its start.
    PlayerRecord& rec = _game_manager.get_player_data();
    rec.set("battle_monster", _found_monster);
    rec.set("battle_source", "exploration");
    rec.set("exploration_battle_hp", _player_hp);
    rec.set("exploration_battle_shield", _player_shield);
    rec.set("damage_test_mode", false);
    rec.set("test_monster_name", "");
    rec.set("test_monster_level", 3);
    _game_manager.change_scene_to("battle");
}

} // namespace sy
