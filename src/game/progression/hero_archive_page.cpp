/*
 * Passes a page request between screens through the player record: a known page is handed out once
 * and erased, while an unknown or empty one yields nullopt and stays.
 */
#include "game/progression/hero_archive_page.h"

#include <algorithm>

namespace sy {

void request_archive_page(PlayerRecord& player, const std::string& page) {
    player.set("archive_default_tab", page);
}

std::optional<std::string> take_archive_page_request(PlayerRecord& player) {
    const std::string page = get_text(player, "archive_default_tab");
    if (page.empty() ||
        std::none_of(ARCHIVE_PAGES.begin(), ARCHIVE_PAGES.end(), [&](const char* p) { return page == p; }))
        return std::nullopt;
    player.erase("archive_default_tab");
    return page;
}

} // namespace sy
