/*
 * Holds the rules behind meditation, the monster picker, the damage-test level stepper and the
 * start of a practice game. State lives in the player record under plain keys, while the monster
 * functions only read the table they are given. Meditation runs from start_meditation through
 * meditation_elapsed to a claim or an end, and is_afk_active decides whether any time counts. The
 * stepper takes its limits from monster_level_bounds on each press.
 */
#include "game/training/still_water.h"

#include <algorithm>
#include <cmath>

#include "game/core/currency.h"
#include "platform/log.h"

namespace sy {

std::int64_t meditation_elapsed(const json& player, double now) {
    if (!get_bool(player, "is_afk_active")) return 0;
    // Both times are truncated before subtracting: a start of 100.9 and a now of 3700.1 give 3700
    // - 100 = 3600, a full hour, though 3599.2 seconds passed.
    const std::int64_t start = saturate_to_int(std::trunc(get_real(player, "afk_start_time")));
    const std::int64_t now_s = saturate_to_int(std::trunc(now));
    return now_s > start ? now_s - start : 0;
}

std::string meditation_clock_text(std::int64_t elapsed) {
    const long long e = std::max<long long>(0, elapsed);
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds, shown as "1天 02:03:04".
    const long long days = e / 86400, hours = e % 86400 / 3600, minutes = e % 3600 / 60, seconds = e % 60;
    if (days > 0) return strf("%lld天 %02lld:%02lld:%02lld", days, hours, minutes, seconds);
    return strf("%02lld:%02lld:%02lld", hours, minutes, seconds);
}

void start_meditation(PlayerRecord& player, double now) {
    player.set("is_afk_active", true);
    player.set("afk_start_time", now);
}

// afk_start_time stays in the record; with the flag off, meditation_elapsed ignores it.
void end_meditation(PlayerRecord& player) { player.set("is_afk_active", false); }

// The caller works out the pay beforehand, since the elapsed time reads 0 once the flag is off. A
// negative pay adds 0.
void claim_meditation(PlayerRecord& player, std::int64_t pay) {
    add_to_balance(player, currency::FIGHT_QI, std::max<std::int64_t>(0, pay));
    player.set("is_afk_active", false);
}

std::vector<MonsterGroup> group_monsters(const json& monsters) {
    std::array<std::vector<const json*>, MONSTER_GROUPS.size()> bins;
    if (monsters.is_array()) {
        for (const json& m : monsters) {
            if (!m.is_object() || get_text(m, "name") == "???") continue;
            const std::string type = get_text(m, "type");
            // Starts at the last group, which therefore keeps each monster whose type matches no
            // name.
            std::size_t g = MONSTER_GROUPS.size() - 1;
            for (std::size_t i = 0; i < MONSTER_GROUPS.size(); ++i)
                if (type == MONSTER_GROUPS[i]) g = i;
            // Stores the address of the table's own element, so changing or freeing the table
            // invalidates the groups.
            bins[g].push_back(&m);
        }
    }
    std::vector<MonsterGroup> out;
    for (std::size_t i = 0; i < MONSTER_GROUPS.size(); ++i)
        if (!bins[i].empty()) out.push_back({MONSTER_GROUPS[i], std::move(bins[i])});
    return out;
}

std::int64_t monster_table_level(const json& monster) {
    return saturate_to_int(std::trunc(get_real(monster, "level", 1.0)));
}

bool monster_level_scaled(const json& monster) {
    return get_bool(get_object(monster, "level_scaling"), "enabled");
}

std::optional<LevelBounds> monster_level_bounds(const json& monster) {
    // The enabled flag is not consulted here; tiers alone give bounds.
    if (!has_key(monster, "level_scaling")) return std::nullopt;
    const json& tiers = get_list(get_object(monster, "level_scaling"), "tiers");
    if (tiers.empty()) return std::nullopt;
    std::optional<LevelBounds> out;
    for (const json& tier : tiers) {
        std::int64_t lo = 0, hi = 100;
        const json& range = get_list(tier, "level_range");
        if (range.size() >= 2) {
            lo = saturate_to_int(std::trunc(to_real(range[0])));
            hi = saturate_to_int(std::trunc(to_real(range[1])));
        }
        // The first tier seeds the result, so the struct's 0 and 100 do not widen it: tiers [5,
        // 20] and [15, 40] give 5 to 40.
        if (!out) out = LevelBounds{lo, hi};
        out->lowest = std::min(out->lowest, lo);
        out->highest = std::max(out->highest, hi);
    }
    return out;
}

std::int64_t step_test_level(const json& monster, std::int64_t level, LevelStep step) {
    const std::optional<LevelBounds> b = monster_level_bounds(monster);
    if (!b) return level;
    switch (step) {
    case LevelStep::Down:
        return level > b->lowest ? level - 1 : level;
    case LevelStep::Up:
        return level < b->highest ? level + 1 : level;
    case LevelStep::Max:
        return b->highest;
    case LevelStep::Min:
        return b->lowest;
    case LevelStep::Down10:
        // The jumps stop at the bound: 12 with a lowest of 5 goes to 5, not 2. The single steps
        // keep the level when it is already at or past their bound.
        return std::max(level - 10, b->lowest);
    case LevelStep::Up10:
        return std::min(level + 10, b->highest);
    }
    return level;
}

void write_damage_test_handoff(PlayerRecord& player, const std::string& monster_name, std::int64_t level) {
    player.set("damage_test_mode", true);
    player.set("test_monster_name", monster_name);
    player.set("test_monster_level", level);
}

bool toggle_monster_no_attack(PlayerRecord& player) {
    const bool now = !get_bool(player, "monster_no_attack");
    player.set("monster_no_attack", now);
    return now;
}

bool start_practice_game(PlayerRecord& player, const std::string& game_id) {
    // Only reads the count: with 9 plays the game starts, with 10 it is refused.
    if (get_int(player, "mini_games_played_today") >= PRACTICE_DAILY_LIMIT) return false;
    player.set("current_mini_game", game_id);
    return true;
}

} // namespace sy
