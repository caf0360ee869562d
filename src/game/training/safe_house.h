#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class GameManager;
class Log;
class SaveManager;
class SensitiveWordManager;

// The safe house's rules: a one-time reward for every level from 2 to 30, and renaming the
// hero for silver.
inline constexpr int TOTAL_REWARDS_PAGES = 6;
inline constexpr int REWARDS_PER_PAGE = 5;
inline constexpr std::int64_t FIRST_REWARD_LEVEL = 2;
inline constexpr std::int64_t RENAME_COST = 100;
inline constexpr std::size_t RENAME_MAX_LENGTH = 8; // code points

struct LevelReward {
    std::int64_t silver = 0;
    std::int64_t fight_qi = 0;
    std::int64_t fame = 0;
};
LevelReward level_reward(std::int64_t level);

// The levels listed on page 1..6: five from (page - 1) * 5 + 2, none past the level cap.
std::vector<std::int64_t> rewards_page_levels(int page);

enum class LevelRewardState { Claimed, Locked, Claimable };
bool is_level_reward_claimed(const json& player, std::int64_t level);
LevelRewardState level_reward_state(const json& player, std::int64_t level);
// The safe house opens on a list of claimed levels: made empty when the record has none.
void ensure_claimed_level_rewards(PlayerRecord& player);

struct LevelRewardClaim {
    bool claimed = false; // false: claimed before, or the hero is below the level
    bool saved = false;
    LevelReward reward;
};
// Records the level, pays its reward and saves the slot at once.
LevelRewardClaim claim_level_reward(GameManager& gm, SaveManager& saves, Log& log, std::int64_t level);

// What the rename field keeps of a typing: its first 8 code points.
std::string clip_nickname(std::string_view typed);
// The name a typing gives: without blanks and control characters at either end.
std::string trim_nickname(std::string_view typed);
bool can_afford_rename(const json& player);

enum class RenameResult { Empty, Refused, TooPoor, Renamed };
// Takes 100 silver and writes the trimmed name; refuses a name holding a listed word.
RenameResult rename_hero(GameManager& gm, const SensitiveWordManager& words, Log& log,
                         std::string_view typed);

} // namespace sy
