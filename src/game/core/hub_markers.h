#pragma once
#include <cstdint>
#include <string>

#include "platform/json.h"

namespace sy {

// The offline-reward estimate: the reckoning of the offline-reward screen, made from the
// stamps that a slot load writes.
inline constexpr std::int64_t IDLE_MIN_SECONDS = 60;
inline constexpr std::int64_t IDLE_MAX_MINUTES = 720;
inline constexpr std::int64_t IDLE_SILVER_PER_MINUTE = 3;

std::int64_t estimate_idle_silver(const json& player);
// Lights "离线奖励" on the hub.
bool has_pending_idle_rewards(const json& player);
// Lights "邮箱": some mail holds a rewards entry (even an empty one) and is not claimed.
bool has_unclaimed_mail_rewards(const json& player);

// The hub card's experience bar for an experience and the need of the hero's level.
struct ExperienceBar {
    double fill = 0.0; // share of the bar drawn, 0..1
    std::string text;  // "experience/needed", raw numbers even past the need
};
ExperienceBar experience_bar(std::int64_t experience, std::int64_t needed);

} // namespace sy
