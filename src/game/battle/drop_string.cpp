/*
 * Decodes drop text to code points once per call and scans it by index, so the Chinese punctuation
 * can be compared as single characters. The small readers take a position, give back nothing when
 * the text there does not fit, and report through *end where reading stopped. The chance readers
 * are built from the percentage reader, and the two find functions try them just after a name or
 * its digits. No state is kept between calls, and a part that does not parse is passed over, not
 * reported.
 */
#include "game/battle/drop_string.h"

#include <cstdlib>
#include <limits>

#include "platform/text.h"

namespace sy {
namespace {

using Text = std::u32string;

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool is_open(char32_t c) { return c == U'（' || c == U'('; }
bool is_chance_end(char32_t c) { return c == U'概' || c == U'率' || c == U'）' || c == U')'; }
bool is_range_mark(char32_t c) { return c == U'到' || c == U'~' || c == U'-'; }
// An item name never reaches back over these.
bool is_name_char(char32_t c) { return !is_digit(c) && c != U'，' && c != U'）'; }

// The digit run at i (its end in *end); the value saturates instead of overflowing.
std::int64_t read_digits(const Text& t, std::size_t i, std::size_t* end) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    std::int64_t v = 0;
    for (; i < t.size() && is_digit(t[i]); ++i) {
        const std::int64_t d = t[i] - U'0';
        // The test runs before the multiplication so that nothing overflows. With v =
        // 922337203685477580, a next digit of 7 still fits and gives exactly MAX, while 8
        // saturates. Once v is MAX it stays there, but the loop goes on so that *end lands behind
        // the whole run.
        v = v > (MAX - d) / 10 ? MAX : v * 10 + d;
    }
    *end = i;
    return v;
}

// A percentage: a run of digits and points, then "%". Its number is the longest leading
// decimal of the run ("1.2.3" reads 1.2, "." reads 0).
std::optional<double> read_percent(const Text& t, std::size_t i, std::size_t* end) {
    const std::size_t start = i;
    while (i < t.size() && (is_digit(t[i]) || t[i] == U'.'))
        ++i;
    // A number without "%" is no percentage, and *end is left untouched on failure, so callers
    // test the result before they use the position.
    if (i == start || i >= t.size() || t[i] != U'%') return std::nullopt;
    std::string run;
    bool point = false;
    for (std::size_t k = start; k < i; ++k) {
        if (t[k] == U'.') {
            if (point) break;
            point = true;
        }
        // Only ASCII digits and one point get here, so narrowing to char loses nothing.
        run.push_back(static_cast<char>(t[k]));
    }
    *end = i + 1;
    return std::strtod(run.c_str(), nullptr);
}

// A single chance at i: bracket, percentage, one closing character. End in *end.
std::optional<double> read_single_chance(const Text& t, std::size_t i, std::size_t* end) {
    if (i >= t.size() || !is_open(t[i])) return std::nullopt;
    std::size_t p = 0;
    const auto pct = read_percent(t, i + 1, &p);
    // One closing character is enough: for "（50%概率）" the end lies just after 概. The item scan then
    // meets 率 as a run without a chance and steps over it.
    if (!pct || p >= t.size() || !is_chance_end(t[p])) return std::nullopt;
    *end = p + 1;
    return pct;
}

std::optional<std::pair<double, double>> read_range_chance(const Text& t, std::size_t i) {
    if (i >= t.size() || !is_open(t[i])) return std::nullopt;
    std::size_t p = 0;
    const auto lo = read_percent(t, i + 1, &p);
    // Both ends need their own "%": "10%-20%" is a range, but "10-20%" fails in read_percent at
    // the "-". The two values are not put in order here.
    if (!lo || p >= t.size() || !is_range_mark(t[p])) return std::nullopt;
    const auto hi = read_percent(t, p + 1, &p);
    if (!hi || p >= t.size() || !is_chance_end(t[p])) return std::nullopt;
    return std::make_pair(*lo, *hi);
}

} // namespace

bool is_no_drop_text(std::string_view text) { return text.empty() || text == "无"; }

std::optional<CurrencyDropTerms> find_currency_drop(std::string_view text, std::string_view currency) {
    const Text t = to_u32(text);
    const Text name = to_u32(currency);
    // An empty name would match at every position and take the first digit run in the text as its
    // amount.
    if (name.empty()) return std::nullopt;
    std::optional<CurrencyDropTerms> found;
    std::optional<double> single;
    std::optional<std::pair<double, double>> range;
    for (std::size_t at = t.find(name); at != Text::npos; at = t.find(name, at + 1)) {
        const std::size_t digits = at + name.size();
        // A mention of the name without digits right behind it is no currency part; the search
        // moves on by one code point.
        if (digits >= t.size() || !is_digit(t[digits])) continue;
        std::size_t after = 0;
        const std::int64_t amount = read_digits(t, digits, &after);
        if (!found) {
            found = CurrencyDropTerms{};
            found->amount = amount;
        }
        // Amount and chance may come from different places. "经验30，经验50（10%到20%）" gives the amount
        // 30 from the first and the range 10 to 20 from the second.
        if (!range) range = read_range_chance(t, after);
        std::size_t unused = 0;
        if (!single) single = read_single_chance(t, after, &unused);
    }
    if (!found) return std::nullopt;
    // A range wins even when a single chance was written earlier. With neither, the default of 100
    // percent stands.
    if (range) {
        found->chance_lo = range->first;
        found->chance_hi = range->second;
        found->ranged = true;
    } else if (single) {
        found->chance_lo = found->chance_hi = *single;
    }
    return found;
}

std::vector<ItemDropTerms> find_item_drops(std::string_view text) {
    const Text t = to_u32(text);
    std::vector<ItemDropTerms> out;
    std::size_t i = 0;
    while (i < t.size()) {
        if (!is_name_char(t[i])) {
            ++i;
            continue;
        }
        std::size_t run_end = i;
        // An opening bracket counts as a name character, so in "金疮药（30%）" the run is "金疮药（" and
        // stops at the 3.
        while (run_end < t.size() && is_name_char(t[run_end]))
            ++run_end;
        // The longest name that works: the whole run with its count, else the longest
        // shorter name that stops right at an opening bracket.
        std::optional<ItemDropTerms> part;
        std::size_t part_end = 0;
        std::size_t name_end = run_end;
        {
            std::size_t after = 0;
            std::int64_t count = 1;
            // For "金疮药2（30%）" the run ends at the 2, which becomes the count, and the chance is
            // read behind it.
            if (run_end < t.size() && is_digit(t[run_end]))
                count = read_digits(t, run_end, &after);
            else
                after = run_end;
            if (const auto pct = read_single_chance(t, after, &part_end))
                part = ItemDropTerms{"", count, *pct};
        }
        // Walks back from the end of the run, keeping at least one character for the name. In
        // "金疮药（30%）" the first try took 30 as a count and found no bracket after it; here the
        // bracket is found, giving the name "金疮药", count 1 and 30 percent.
        for (std::size_t k = run_end; !part && k-- > i + 1;) {
            if (const auto pct = read_single_chance(t, k, &part_end)) {
                part = ItemDropTerms{"", 1, *pct};
                name_end = k;
            }
        }
        if (!part) {
            // No later start inside this run can do better: each sees the same brackets.
            i = run_end;
            continue;
        }
        part->name = trim(to_utf8(std::u32string_view(t).substr(i, name_end - i)));
        bool is_currency = false;
        for (const DropCurrency& c : DROP_CURRENCIES)
            is_currency = is_currency || part->name == c.name;
        // A currency with a chance parses like an item, so it is filtered by name, but the scan
        // still moves past it.
        if (!part->name.empty() && !is_currency) out.push_back(std::move(*part));
        i = part_end;
    }
    return out;
}

} // namespace sy
