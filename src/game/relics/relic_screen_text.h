#pragma once
// Texts of the relic screen that follow rules of their own: the pages of the draw history,
// the exchange offer and the upgrade popup's preview of each tuning value.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

// ---- draw history ----------------------------------------------------------------------
inline constexpr int RECORDS_PER_PAGE = 8;
// max(1, ceil(n / 8)).
int records_page_count(std::size_t record_count);
// "%d. %s %s": position from 1, "【五星】" / "【四星】" / "" and the name ("未知" when missing).
std::string record_line(const json& record, std::size_t position);

// ---- exchange ----------------------------------------------------------------------------
inline constexpr std::int64_t EXCHANGE_PRICE = 10000;
// The four-star relics of the catalogue offered, in catalogue order: buttons 55 apart from
// y 170, none starting below y 800 (twelve at most).
std::vector<json> exchange_offer(const json& all_relics);

// ---- upgrade preview ---------------------------------------------------------------------
// The step from level to level + 1 ("回复生命: 80% → 82%" ...).
std::vector<std::string> upgrade_detail_lines(const json& mechanic, std::int64_t level,
                                              const std::string& relic_id);
// The same values at level alone ("回复生命: 88%" ...).
std::vector<std::string> current_detail_lines(const json& mechanic, std::int64_t level,
                                              const std::string& relic_id);

} // namespace sy
