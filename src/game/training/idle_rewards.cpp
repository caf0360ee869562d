/*
 * Turns two time stamps in the player record into an offline span, the span into silver and
 * experience, and then records or pays that reward. The calculating functions only read the
 * record; recording, claiming and noting a claim write to it. A claim sets both stamps to one
 * moment, so the span and the estimate built on it fall to zero until the stamps move apart again.
 */
#include "game/training/idle_rewards.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "platform/log.h"

namespace sy {

std::int64_t offline_seconds(const json& player) {
    const std::int64_t start = get_int(player, "saved_exit_time");
    const std::int64_t end = get_int(player, "last_login_time");
    if (start == 0 || end == 0) return 0;
    // Extreme stamps of opposite sign can differ by more than 64 bits hold; comparing the two then
    // tells a huge span from a backward one.
    std::int64_t span = 0;
    // Stamps come from a save a player can edit.
    if (__builtin_sub_overflow(end, start, &span))
        return end > start ? std::numeric_limits<std::int64_t>::max() : 0;
    return std::max<std::int64_t>(span, 0);
}

IdleReward idle_reward_for(std::int64_t offline) {
    IdleReward r;
    if (offline < IDLE_MIN_SECONDS) return r;
    // Whole minutes, capped at 720: 5430 seconds count as 90 minutes and give 270 silver and 90
    // experience.
    const std::int64_t counted = std::min(offline / 60, MAX_IDLE_HOURS * 60);
    r.silver = static_cast<std::int64_t>(std::floor(static_cast<double>(counted) * SILVER_PER_MINUTE));
    r.experience = static_cast<std::int64_t>(std::floor(static_cast<double>(counted) * EXP_PER_MINUTE));
    return r;
}

IdleReward idle_reward(const json& player) { return idle_reward_for(offline_seconds(player)); }

std::int64_t estimate_idle_silver(const json& player) { return idle_reward(player).silver; }

bool has_pending_idle_rewards(const json& player) { return estimate_idle_silver(player) > 0; }

std::string offline_time_text(std::int64_t offline) {
    const auto ll = [](std::int64_t v) { return static_cast<long long>(v); };
    return strf("离线时间: %02lld时:%02lld分:%02lld秒", ll(offline / 3600), ll(offline % 3600 / 60),
                ll(offline % 60));
}

void record_pending_idle_rewards(PlayerRecord& player, const IdleReward& reward, double now) {
    if (!player.is_object()) return;
    if (reward.pays()) {
        player.set("pending_idle_rewards",
                   {{"silver", reward.silver}, {"experience", reward.experience}, {"timestamp", now}});
    } else {
        player.set("pending_idle_rewards", json::object());
    }
}

bool claim_idle_rewards(GameManager& gm, const IdleReward& reward, double now) {
    // The amounts are taken as passed in, so the caller must work them out before this call resets
    // the stamps.
    if (!reward.pays() || !gm.get_player_data().is_object()) return false;
    PlayerRecord& rec = gm.get_player_data();
    const std::int64_t stamp = saturate_to_int(now);
    rec.set("last_exit_time", stamp);
    rec.set("saved_exit_time", stamp);
    rec.set("last_login_time", stamp);
    rec.set("pending_idle_rewards", json::object());

    if (reward.silver > 0) {
        gm.add_currency(currency::SILVER, reward.silver);
        // Fetched again so that the total is read and written on the record as it stands after the
        // payment.
        PlayerRecord& again = gm.get_player_data();
        again.set("total_silver_earned",
                  saturating_add(get_int(again, "total_silver_earned"), reward.silver));
    }
    if (reward.experience > 0) gm.add_experience(reward.experience);
    return true;
}

void note_idle_claim(PlayerRecord& player, double now) { player.set("last_idle_claim", now); }

} // namespace sy
