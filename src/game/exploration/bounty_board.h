#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class BountySystem;
class GameManager;

// The rules of the bounty board ("bounty"): what each box shows, accepting, the fight's
// hand-off and the claim. The board reads the bounty state record as it stands and
// reckons its statuses itself, with a fixed limit of one finished type a day.

inline constexpr std::int64_t BOUNTY_DAILY_LIMIT = 1;
inline constexpr std::array<const char*, 2> BOUNTY_TYPES{"black_market", "official"};

enum class BountyBoxStatus { Available, InProgress, Claimable, Failed, NoReward, Claimed, LimitReached };

// The status of a type's box: its entry's status first, then the day's limit.
BountyBoxStatus bounty_box_status(const json& state, const std::string& bounty_type);
// "可接取", "进行中", "领取", "战败", "未触发", "已领取" or "达上限".
const char* bounty_status_text(BountyBoxStatus status);
// The action button's label: the status text, but "前往挑战" for a bounty in progress.
const char* bounty_button_label(BountyBoxStatus status);
bool bounty_button_enabled(BountyBoxStatus status);

struct BountyBox {
    std::string type;
    std::string title; // "黑市悬赏" or "官府悬赏"
    BountyBoxStatus status = BountyBoxStatus::Available;
    std::string status_line; // "状态: %s"
    std::string reward_line; // "奖励: %d银两、%d经验、%d名望"
    std::string chance_line; // "奖励概率: %d%%", or "" when the bounty always pays
    std::string target_line; // "目标: %s Lv.%d", or "" without a target
};
BountyBox bounty_box(const BountySystem& bounties, const std::string& bounty_type);

// "名望: %d  |  银两: %d".
std::string bounty_purse_line(const json& player);

// The hero's strength as the board rates it: the record's max_hp, attack and defense,
// which a new game writes and play never changes (so 237 in every game begun anew).
std::int64_t bounty_player_aura(const json& player);

// "确认": matches a target for the type by the hero's aura and records the acceptance.
void accept_bounty(BountySystem& bounties, const json& player, const std::string& bounty_type);

// The fight's hand-off for the type's entry; every bounty fight, a retry too, starts at
// full life and shield.
void write_bounty_handoff(PlayerRecord& player, const json& state, const std::string& bounty_type);

struct BountyReward {
    std::int64_t silver = 0;
    std::int64_t experience = 0;
    std::int64_t fame = 0;
};
// "领取": the service marks the bounty claimed and hands back what it pays; nothing reaches
// the record until the claim popup's "确定" credits it.
BountyReward claim_bounty(BountySystem& bounties, const std::string& bounty_type);
// "银两: %d | 经验: %d | 名望: %d".
std::string bounty_reward_line(const BountyReward& reward);
// "确定": silver and fame to the record, experience through the level rules.
void credit_bounty_reward(GameManager& gm, const BountyReward& reward);

} // namespace sy
