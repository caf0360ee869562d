#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sy {

// Text fitting for the bag, counted in characters (code points), never bytes.

// An item name for a grid cell: pieces of width / (size × 0.7) characters (at least 4)
// joined by line breaks; a name that fits stays whole. 鸠鸠的背带裤 splits in its middle.
std::string wrap_item_name(std::string_view text, double width, double font_size);

// A popup text in lines no wider than width: each character joins the line while the line
// with it fits, by the width width_of gives that character; else it starts the next line.
// A line break in the text counts as one more character. Empty lines are never made.
std::vector<std::string> auto_line_break(std::string_view text, double width,
                                         const std::function<double(char32_t)>& width_of);

} // namespace sy
