#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sy {

// UTF-8 helpers: lengths, cuts and wraps count code points, never bytes.
std::u32string to_u32(std::string_view utf8);
std::string to_utf8(std::u32string_view text);
std::size_t code_point_count(std::string_view utf8);
// The first n code points.
std::string utf8_left(std::string_view utf8, std::size_t n);
// Trims ASCII and Unicode white space at both ends.
std::string trim(std::string_view utf8);

} // namespace sy
