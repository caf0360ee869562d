/*
 * Works out the hub's mailbox mark and experience bar from the values passed in, keeping no state.
 */
#include "game/core/hub_markers.h"

#include <algorithm>
#include <cinttypes>

#include "platform/log.h"

namespace sy {

bool has_unclaimed_mail_rewards(const json& player) {
    for (const json& mail : get_list(player, "mailbox")) {
        if (!mail.is_object() || !mail.contains("rewards")) continue;
        if (!get_bool(mail, "is_claimed")) return true;
    }
    return false;
}

ExperienceBar experience_bar(std::int64_t experience, std::int64_t needed) {
    ExperienceBar bar;
    // A need of zero or less counts as full; 150 of 100 gives 1.5, drawn as 1.0.
    double ratio = needed > 0 ? static_cast<double>(experience) / static_cast<double>(needed) : 1.0;
    bar.fill = std::clamp(ratio, 0.0, 1.0);
    bar.text = strf("%" PRId64 "/%" PRId64, experience, needed);
    return bar;
}

} // namespace sy
