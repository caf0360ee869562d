#include "game/core/hub_markers.h"

#include <algorithm>
#include <cinttypes>
#include <limits>

#include "platform/log.h"

namespace sy {

namespace {

// a - b without wrapping (stamps come from a save a player can edit).
std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace

std::int64_t estimate_idle_silver(const json& player) {
    const std::int64_t saved_exit = get_int(player, "saved_exit_time");
    const std::int64_t last_login = get_int(player, "last_login_time");
    if (saved_exit == 0 || last_login == 0) return 0;
    const std::int64_t offline = saturating_sub(last_login, saved_exit);
    if (offline < IDLE_MIN_SECONDS) return 0;
    const std::int64_t minutes = std::min(offline / 60, IDLE_MAX_MINUTES);
    return minutes * IDLE_SILVER_PER_MINUTE;
}

bool has_pending_idle_rewards(const json& player) { return estimate_idle_silver(player) > 0; }

bool has_unclaimed_mail_rewards(const json& player) {
    for (const json& mail : get_list(player, "mailbox")) {
        if (!mail.is_object() || !mail.contains("rewards")) continue;
        if (!get_bool(mail, "is_claimed")) return true;
    }
    return false;
}

ExperienceBar experience_bar(std::int64_t experience, std::int64_t needed) {
    ExperienceBar bar;
    double ratio = needed > 0 ? static_cast<double>(experience) / static_cast<double>(needed) : 1.0;
    bar.fill = std::clamp(ratio, 0.0, 1.0);
    bar.text = strf("%" PRId64 "/%" PRId64, experience, needed);
    return bar;
}

} // namespace sy
