#pragma once
#include <string>
#include <string_view>

namespace sy {

// Text fitting for the bag, counted in characters (code points), never bytes.

// An item name for a grid cell: pieces of width / (size × 0.7) characters (at least 4)
// joined by line breaks; a name that fits stays whole. 鸠鸠的背带裤 splits in its middle.
std::string wrap_item_name(std::string_view text, double width, double font_size);

} // namespace sy
