#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class AudioManager;
class Log;

// The rules the floor screen ("abyss") and the cave hub draw from. They read and edit the
// record's "abyss_progress" in place, the same record the abyss service and the save see.

inline constexpr std::int64_t ABYSS_MAX_FLOOR = 200;
inline constexpr std::int64_t ABYSS_FLOORS_PER_PAGE = 10;
inline constexpr std::int64_t ABYSS_PAGE_COUNT = ABYSS_MAX_FLOOR / ABYSS_FLOORS_PER_PAGE;

// The two pages of the floor screen; a visit stays on the one it opened with.
enum class AbyssPageMode { Selection, Rewards };

struct AbyssVisit {
    AbyssPageMode mode = AbyssPageMode::Selection;
    std::int64_t level_page = 1;
    std::int64_t rewards_page = 1;
};

// Opening the floor screen: stores the default progress when the record has none, takes
// the cave's one-shot page request (and erases it) and the remembered page numbers.
AbyssVisit open_abyss_visit(PlayerRecord& player);

// The cave hub's "层级奖励": the next opening of the floor screen shows the rewards page.
void request_abyss_rewards_page(PlayerRecord& player);

// The floor-battle music as the slot's settings ask for it, when the screen opens; and its
// stop, when the screen is left for a fight or for the cave.
void start_floor_music(PlayerRecord& player, AudioManager& audio, Log& log);
void stop_floor_music(AudioManager& audio, Log& log);

// A tap of the page bar: the page moved by delta and held within 1..20, remembered under
// the page's own key.
std::int64_t step_abyss_page(PlayerRecord& player, AbyssPageMode mode, std::int64_t page, std::int64_t delta);

// The one floor that may be challenged: one past the number of floors won this week.
std::int64_t current_abyss_floor(const json& player);

// The floors of a page, none outside 1..200.
std::vector<std::int64_t> abyss_page_floors(std::int64_t page);

enum class FloorButtonState { Completed, Current, Locked };
struct FloorButton {
    std::int64_t floor = 0;
    std::string label; // "第%d层" with " [已通关]" or " [未解锁]"
    FloorButtonState state = FloorButtonState::Locked;
};
std::vector<FloorButton> level_page_buttons(const json& player, std::int64_t page);

enum class FloorRewardState { Claimable, Claimed, NotCleared };
struct FloorRewardRow {
    std::int64_t floor = 0;
    std::string title;  // "第%d层奖励"
    std::string reward; // "银两:%d" and, every fifth floor, " 名望:%d 斗气:%d"
    FloorRewardState state = FloorRewardState::NotCleared;
    std::string button; // "领取", "已领取" or "未通关"
};
std::vector<FloorRewardRow> rewards_page_rows(const json& player, std::int64_t page);

// "银两: %d  |  斗气: %d  |  名望: %d".
std::string abyss_purse_line(const json& player);
// The confirmation's "奖励: %d银两" and, every fifth floor, "、%d名望、%d斗气".
std::string floor_challenge_reward_line(std::int64_t floor);

// "开始挑战": marks the floor challenged and writes the floor fight's hand-off, every
// challenge starting at full life and shield.
void start_floor_challenge(PlayerRecord& player, std::int64_t floor);

// Pays a won floor's reward once; false (and nothing paid) for a floor not won this week
// or already paid.
bool claim_floor_reward(PlayerRecord& player, std::int64_t floor, Log& log);

} // namespace sy
