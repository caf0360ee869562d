#pragma once
#include <array>
#include <optional>
#include <string>

#include "game/core/player_record.h"

namespace sy {

// The hero archive's pages, in the order of its page picker.
inline constexpr std::array<const char*, 4> ARCHIVE_PAGES{"称号", "属性总览", "所属", "结伴"};

// Another screen asks the archive to open on a page (archive_default_tab).
void request_archive_page(PlayerRecord& player, const std::string& page);
// The page asked for, when it is one of ARCHIVE_PAGES: the request is then taken away.
std::optional<std::string> take_archive_page_request(PlayerRecord& player);

} // namespace sy
