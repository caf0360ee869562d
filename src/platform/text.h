#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sy {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// UTF-8 helpers: lengths, cuts and wraps count code points, never bytes.
// Bytes that form no valid UTF-8 (overlong forms, surrogates, cut sequences) read as
// U+FFFD, one per byte; values that are no code point are written as U+FFFD.
std::u32string to_u32(std::string_view utf8);
std::string to_utf8(std::u32string_view text);
bool is_valid_utf8(std::string_view text);
// C0 and C1 controls, DEL, the line and paragraph separators and the marks that set or
// override the direction of text on screen: nothing a typed name should hold.
bool is_control_character(char32_t c);
// The one rule every typed name follows, whatever its field trims or cuts: valid UTF-8
// with no control character and no U+FFFD (which is what a broken byte becomes once the
// text has been cut or trimmed).
bool is_fit_for_a_name(std::string_view text);
// The text as one log line: every byte of a control character and every byte that is no
// valid UTF-8 as \xNN, cut after about max_bytes with the whole length said.
std::string escape_for_log(std::string_view text, std::size_t max_bytes);
std::size_t code_point_count(std::string_view utf8);
// The first n code points.
std::string utf8_left(std::string_view utf8, std::size_t n);
// A line break before each character that would be the (max_chars+1)-th of a line; a
// newline in the text starts a new line. 0 leaves the text as it is.
std::string wrap_hard(std::string_view utf8, std::size_t max_chars);
// Trims ASCII and Unicode white space at both ends.
std::string trim(std::string_view utf8);

} // namespace sy
