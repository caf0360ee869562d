#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// ---- meditation: 1 斗气 per full hour between the start and the claim, no cap -----------

inline constexpr std::int64_t MEDITATION_SECONDS_PER_QI = 3600;

// Whole seconds since afk_start_time (both truncated); 0 while the clock reads earlier than
// the start, or when no meditation runs.
std::int64_t meditation_elapsed(const json& player, double now);
inline std::int64_t meditation_pay(std::int64_t elapsed) { return elapsed / MEDITATION_SECONDS_PER_QI; }
// "%d天 %02d:%02d:%02d" past a day, else "%02d:%02d:%02d".
std::string meditation_clock_text(std::int64_t elapsed);
void start_meditation(PlayerRecord& player, double now);
// Ends the meditation and pays nothing.
void end_meditation(PlayerRecord& player);
// Adds the pay to fight_qi and ends the meditation (a pay of 0 still ends it).
void claim_meditation(PlayerRecord& player, std::int64_t pay);

// ---- the monster picker ---------------------------------------------------------------

inline constexpr std::array<const char*, 5> MONSTER_GROUPS = {"人类", "野兽", "灵异", "boss", "其他"};

struct MonsterGroup {
    std::string name;
    std::vector<const json*> monsters; // into the table, in table order
};
// The groups that hold a monster, in the fixed order; "???" is left out, an entry whose
// type names no group goes under 其他. The pointers live as long as the table.
std::vector<MonsterGroup> group_monsters(const json& monsters);

// The table level as a whole number, 1 when absent.
std::int64_t monster_table_level(const json& monster);
// level_scaling present and enabled.
bool monster_level_scaled(const json& monster);

// ---- the test-level stepper -----------------------------------------------------------

struct LevelBounds {
    std::int64_t lowest = 0;
    std::int64_t highest = 100;
};
// From the tiers' level_range pairs (a tier without one counts as [0, 100]); none when the
// monster has no level_scaling or its tiers list is empty.
std::optional<LevelBounds> monster_level_bounds(const json& monster);

enum class LevelStep { Down, Up, Max, Min, Down10, Up10 };
// The level after one press; unchanged when the monster has no bounds. The starting level
// is not brought inside the bounds first.
std::int64_t step_test_level(const json& monster, std::int64_t level, LevelStep step);

// The switch "伤害测试怪物不攻击": monster_no_attack turned over; returns the new value.
bool toggle_monster_no_attack(PlayerRecord& player);

// ---- the practice page ------------------------------------------------------------------

// The practice page's own daily limit, on the count that the mini-games screen raises.
inline constexpr std::int64_t PRACTICE_DAILY_LIMIT = 10;
// Hands game_id to the mini-games screen in current_mini_game, unless the day's plays have
// reached the practice limit: then false, and nothing is written.
bool start_practice_game(PlayerRecord& player, const std::string& game_id);

// The keys the battle reads for a damage test.
void write_damage_test_handoff(PlayerRecord& player, const std::string& monster_name, std::int64_t level);

} // namespace sy
