#pragma once
#include <cstdint>
#include <string>

#include "platform/json.h"

namespace sy {

// The "离线奖励" mark is the idle rewards' own (training/idle_rewards.h).

// Lights "邮箱": some mail holds a rewards entry (even an empty one) and is not claimed.
bool has_unclaimed_mail_rewards(const json& player);

// The hub card's experience bar for an experience and the need of the hero's level.
struct ExperienceBar {
    double fill = 0.0; // share of the bar drawn, 0..1
    std::string text;  // "experience/needed", raw numbers even past the need
};
ExperienceBar experience_bar(std::int64_t experience, std::int64_t needed);

} // namespace sy
