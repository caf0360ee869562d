#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sy {

// The drop text of a monster entry, read on code points by hand. Parts are separated by
// "，"; a currency part is a currency name with its amount straight after it and an
// optional chance, an item part a name, an optional count and a chance it must carry:
//   银两100，斗气20（50%概率），经验30(10%到20%)，金疮药2（30%）
// A chance is an opening bracket of either width, a percentage, "%" and one closing
// character of 概 率 ） ); a currency may take a range "a%到b%" ("~" and "-" also). Digit
// runs too long for a number read as the largest one instead of failing.

// The five currencies in the order they are rolled, with the record key each credits
// (empty for 经验, which goes through the hero's experience).
struct DropCurrency {
    const char* name;
    const char* key;
};
inline constexpr DropCurrency DROP_CURRENCIES[] = {
    {"银两", "silver"}, {"斗气", "fight_qi"}, {"名望", "fame"}, {"魂铜", "soul_copper"}, {"经验", ""}};

struct CurrencyDropTerms {
    std::int64_t amount = 0;
    // Percentages; lo == hi unless a range was written.
    double chance_lo = 100.0;
    double chance_hi = 100.0;
    bool ranged = false;
};

struct ItemDropTerms {
    std::string name;
    std::int64_t count = 1;
    double percent = 0.0;
};

// Whether the text means no drops at all ("" or "无").
bool is_no_drop_text(std::string_view text);
// The first amount written straight after the currency's name, with the chance of the first
// place that carries a range, else of the first place that carries a single chance.
std::optional<CurrencyDropTerms> find_currency_drop(std::string_view text, std::string_view currency);
// Every item part in the order written, currency parts left out.
std::vector<ItemDropTerms> find_item_drops(std::string_view text);

} // namespace sy
