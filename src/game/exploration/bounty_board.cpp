/*
 * Turns the bounty state record into what the board shows and carries a bounty through the board's
 * steps. Accepting records a matched target through BountySystem, the hand-off copies that target
 * into the hero's record for the fight, claiming marks the entry and returns the amounts, and
 * crediting pays them. Label, text and button state all follow from one BountyBoxStatus. Claiming
 * pays nothing itself, so the caller has to hold on to the returned reward until it is credited.
 */
#include "game/exploration/bounty_board.h"

#include <cmath>

#include "game/battle/battle_handoff.h"
#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "game/exploration/bounty_system.h"
#include "platform/log.h"

namespace sy {

namespace {

const json& entry_of(const json& state, const std::string& bounty_type) {
    return get_object(get_object(state, "bounty_status"), bounty_type);
}

bool has_entry(const json& state, const std::string& bounty_type) {
    return has_key(get_object(state, "bounty_status"), bounty_type);
}

} // namespace

// The entry is asked before the daily limit because a won bounty is itself on today's list. With
// only "official" won, its box is Claimable (or NoReward after a missed roll) while
// "black_market", which has no entry, shows LimitReached.
BountyBoxStatus bounty_box_status(const json& state, const std::string& bounty_type) {
    if (has_entry(state, bounty_type)) {
        const json& entry = entry_of(state, bounty_type);
        const std::string status = get_text(entry, "status");
        if (status == "accepted") return BountyBoxStatus::InProgress;
        if (status == "defeated")
            return get_bool(entry, "no_reward", false) ? BountyBoxStatus::NoReward
                                                       : BountyBoxStatus::Claimable;
        if (status == "failed") return BountyBoxStatus::Failed;
        if (status == "claimed") return BountyBoxStatus::Claimed;
    }
    // Reached without an entry, or with a status none of the branches knows.
    const auto finished = static_cast<std::int64_t>(get_list(state, "today_completed_types").size());
    return finished >= BOUNTY_DAILY_LIMIT ? BountyBoxStatus::LimitReached : BountyBoxStatus::Available;
}

const char* bounty_status_text(BountyBoxStatus status) {
    switch (status) {
    case BountyBoxStatus::Available:
        return "可接取";
    case BountyBoxStatus::InProgress:
        return "进行中";
    case BountyBoxStatus::Claimable:
        return "领取";
    case BountyBoxStatus::Failed:
        return "战败";
    case BountyBoxStatus::NoReward:
        return "未触发";
    case BountyBoxStatus::Claimed:
        return "已领取";
    case BountyBoxStatus::LimitReached:
        return "达上限";
    }
    // Only a value outside the enum gets here.
    return "";
}

const char* bounty_button_label(BountyBoxStatus status) {
    return status == BountyBoxStatus::InProgress ? "前往挑战" : bounty_status_text(status);
}

bool bounty_button_enabled(BountyBoxStatus status) {
    return status == BountyBoxStatus::Available || status == BountyBoxStatus::InProgress ||
           status == BountyBoxStatus::Claimable;
}

BountyBox bounty_box(const BountySystem& bounties, const std::string& bounty_type) {
    const json& state = bounties.player_faction_data;
    BountyBox box;
    box.type = bounty_type;
    box.title = bounty_type == "official" ? "官府悬赏" : "黑市悬赏";
    box.status = bounty_box_status(state, bounty_type);
    box.status_line = strf("状态: %s", bounty_status_text(box.status));
    // The row depends on the hero's faction, so the same type can quote different amounts and
    // chances.
    const json row = bounties.get_bounty_rewards(bounty_type);
    box.reward_line = strf("奖励: %lld银两、%lld经验、%lld名望", ll(get_int(row, "silver_reward")),
                           ll(get_int(row, "experience_reward")), ll(get_int(row, "fame_reward")));
    const double chance = get_real(row, "reward_chance", 1.0);
    // A hair above the product keeps 0.29 at 29 rather than 28.999….
    if (chance < 1.0)
        box.chance_line = strf("奖励概率: %lld%%", ll(saturate_to_int(std::trunc(chance * 100.0 + 1e-9))));
    // Until a target has been recorded, target_line keeps its empty default.
    if (has_entry(state, bounty_type)) {
        const json& entry = entry_of(state, bounty_type);
        if (has_key(entry, "monster_name"))
            box.target_line = strf("目标: %s Lv.%lld", get_text(entry, "monster_name").c_str(),
                                   ll(get_int(entry, "monster_level", 1)));
    }
    return box;
}

std::string bounty_purse_line(const json& player) {
    return strf("名望: %lld  |  银两: %lld", ll(currency_balance(player, currency::FAME)),
                ll(currency_balance(player, currency::SILVER)));
}

// Unlike aura_rating this has no crit, bonus or reduction terms. A record without the three fields
// gives 100 + 2 * 10 + 1.5 * 5 = 127.5, cut to 127.
std::int64_t bounty_player_aura(const json& player) {
    return saturate_to_int(get_real(player, "max_hp", 100.0) + 2.0 * get_real(player, "attack", 10.0) +
                           1.5 * get_real(player, "defense", 5.0));
}

// The acceptance replaces any entry the type already has.
void accept_bounty(BountySystem& bounties, const json& player, const std::string& bounty_type) {
    const json target = bounties.match_monster(bounty_player_aura(player), bounty_type == "official");
    bounties.set_bounty_accepted(bounty_type, get_text(target, "name"), get_int(target, "level", 1));
}

// The bounty must be accepted first: without an entry the fight would get the name "未知" at level
// 1. A player record that is no object is left untouched.
void write_bounty_handoff(PlayerRecord& player, const json& state, const std::string& bounty_type) {
    if (!player.is_object()) return;
    const json& entry = entry_of(state, bounty_type);
    player.set("battle_source", "bounty");
    player.set("battle_monster_name", get_text(entry, "monster_name", "未知"));
    player.set("battle_monster_level", get_int(entry, "monster_level", 1));
    player.set("bounty_type", bounty_type);
    // A default CarryOver is written so that nothing left from an earlier bounty fight is taken
    // into this one.
    write_carry_over(player, carry_over_prefix("bounty"), CarryOver{});
}

BountyReward claim_bounty(BountySystem& bounties, const std::string& bounty_type) {
    const json r = bounties.claim_reward(bounty_type);
    return {get_int(r, "silver_reward"), get_int(r, "experience_reward"), get_int(r, "fame_reward")};
}

std::string bounty_reward_line(const BountyReward& reward) {
    return strf("银两: %lld | 经验: %lld | 名望: %lld", ll(reward.silver), ll(reward.experience),
                ll(reward.fame));
}

// Experience goes through the GameManager rather than straight into a balance, and amounts of zero
// or less are skipped. The player record is asked for again afterwards instead of being held
// across that call.
void credit_bounty_reward(GameManager& gm, const BountyReward& reward) {
    add_to_balance(gm.get_player_data(), currency::SILVER, reward.silver);
    if (reward.experience > 0) gm.add_experience(reward.experience);
    add_to_balance(gm.get_player_data(), currency::FAME, reward.fame);
}

} // namespace sy
