#pragma once
#include <cstdint>
#include <string>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class GameManager;

// The offline reward: silver and experience per whole minute of the offline span (the
// span between the last save before the slot was left and its load), at most 12 hours,
// nothing below a minute.
inline constexpr double SILVER_PER_MINUTE = 3.0;
inline constexpr double EXP_PER_MINUTE = 1.0;
inline constexpr std::int64_t MAX_IDLE_HOURS = 12;
inline constexpr std::int64_t IDLE_MIN_SECONDS = 60;

struct IdleReward {
    std::int64_t silver = 0;
    std::int64_t experience = 0;
    bool pays() const { return silver > 0 || experience > 0; }
};

// saved_exit_time to last_login_time in whole seconds; 0 when either is 0 or the span runs
// backwards (a clock set back).
std::int64_t offline_seconds(const json& player);
IdleReward idle_reward_for(std::int64_t offline_seconds);
IdleReward idle_reward(const json& player);

// The silver the offline-reward screen would pay now.
std::int64_t estimate_idle_silver(const json& player);
// Lights "离线奖励" on the hub.
bool has_pending_idle_rewards(const json& player);

// "离线时间: 02时:30分:40秒"; the hours grow past two digits and are not capped.
std::string offline_time_text(std::int64_t offline_seconds);

// Records what the screen would pay in pending_idle_rewards ({} when nothing), replacing
// what was there; save-and-quit mails a recorded reward.
void record_pending_idle_rewards(PlayerRecord& player, const IdleReward& reward, double now);
// The claim popup closed: the time of the claim, in last_idle_claim.
void note_idle_claim(PlayerRecord& player, double now);

// Pays the reward and closes the span. The span is closed and the pending record emptied
// before anything is paid, so a save made on the way (a level-up's title check) cannot
// keep a reward that save-and-quit would mail again. False, changing nothing, when the
// reward pays nothing.
bool claim_idle_rewards(GameManager& gm, const IdleReward& reward, double now);

} // namespace sy
