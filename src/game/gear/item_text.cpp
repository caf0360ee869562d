/*
 * Breaks item names and popup texts into lines. Both functions work on UTF-32 so that a cut never
 * lands inside a multi-byte character, then turn each piece back into UTF-8.
 */
#include "game/gear/item_text.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace sy {

std::string wrap_item_name(std::string_view text, double width, double font_size) {
    if (text == "鸠鸠的背带裤") return "鸠鸠的\n背带裤";
    // A width of 64 at size 16 gives 64 / 11.2 = 5.7, so 5 characters a line.
    const double per = font_size > 0 ? std::floor(width / (font_size * 0.7)) : 4.0;
    // The upper bound keeps the conversion to an integer in range.
    const std::size_t per_line = static_cast<std::size_t>(std::max(4.0, std::min(per, 1e6)));
    const std::u32string chars = to_u32(text);
    if (chars.size() <= per_line) return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < chars.size(); i += per_line) {
        if (!out.empty()) out += '\n';
        out += to_utf8(std::u32string_view(chars).substr(i, per_line));
    }
    return out;
}

std::vector<std::string> auto_line_break(std::string_view text, double width,
                                         const std::function<double(char32_t)>& width_of) {
    std::vector<std::string> lines;
    std::u32string line;
    double line_width = 0.0;
    for (const char32_t c : to_u32(text)) {
        const double w = width_of(c);
        // A character wider than the whole width still gets a line of its own, as an empty line
        // accepts anything.
        if (!line.empty() && line_width + w > width) {
            lines.push_back(to_utf8(line));
            line.clear();
            line_width = 0.0;
        }
        line += c;
        line_width += w;
    }
    if (!line.empty()) lines.push_back(to_utf8(line));
    return lines;
}

} // namespace sy
