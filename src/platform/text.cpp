/*
 * Decodes UTF-8 to code points and back, and builds the name check, log escaping, trimming and
 * wrapping on top. Cutting, trimming and wrapping go through to_u32, work on whole characters and
 * return through to_utf8, so broken bytes come back as U+FFFD. The name check and the log escaping
 * test the raw bytes first, because decoding would hide which of them were broken. The functions
 * share no state.
 */
#include "platform/text.h"

#include <cstdio>
#include <iterator>

#include <utf8.h>

namespace sy {

namespace {

bool is_code_point(char32_t cp) { return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

} // namespace

std::u32string to_u32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    const char* it = s.data();
    const char* const end = s.data() + s.size();
    // Each byte that starts no valid sequence reads as one U+FFFD.
    while (it != end) {
        const char* bad = utf8::find_invalid(it, end);
        // find_invalid has checked everything before bad, which the unchecked decoder relies on.
        utf8::unchecked::utf8to32(it, bad, std::back_inserter(out));
        if (bad == end) break;
        out.push_back(REPLACEMENT_CHARACTER);
        // Stepping one byte, not a whole sequence, keeps what follows: a cut E4 BD gives two
        // U+FFFD, and an "A" after it still reads as "A".
        it = bad + 1;
    }
    return out;
}

std::string to_utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t cp : text)
        utf8::unchecked::append(is_code_point(cp) ? cp : REPLACEMENT_CHARACTER, std::back_inserter(out));
    return out;
}

bool is_valid_utf8(std::string_view s) { return utf8::is_valid(s.data(), s.data() + s.size()); }

bool is_control_character(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool is_fit_for_a_name(std::string_view text) {
    if (!is_valid_utf8(text)) return false;
    for (char32_t c : to_u32(text)) {
        if (is_control_character(c) || c == REPLACEMENT_CHARACTER) return false;
    }
    return true;
}

std::string escape_for_log(std::string_view s, std::size_t max_bytes) {
    std::string out;
    auto escape = [&out](unsigned value) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", value & 0xFFu);
        out += hex;
    };
    // Every byte read writes at least one, so no more than the first max_bytes (and one
    // character beyond) is ever looked at, however long the text.
    const std::string_view head = s.substr(0, max_bytes + 4);
    const char* it = head.data();
    const char* const end = head.data() + head.size();
    while (it != end && out.size() < max_bytes) {
        const char* bad = utf8::find_invalid(it, end);
        // The limit is tested before a character, not inside it, so the last one may pass it: with
        // max_bytes 10 and 9 bytes written, U+2028 still adds three escapes of 4 bytes, giving 21.
        while (it != bad && out.size() < max_bytes) {
            const char* start = it;
            const char32_t cp = utf8::unchecked::next(it);
            if (is_control_character(cp)) {
                // Byte by byte, so a mark that would turn the rest of the line round shows as
                // its bytes instead.
                for (const char* b = start; b != it; ++b)
                    escape(static_cast<unsigned char>(*b));
            } else {
                out.append(start, it);
            }
        }
        if (it == bad && bad != end && out.size() < max_bytes) {
            escape(static_cast<unsigned char>(*it));
            ++it;
        }
    }
    const auto consumed = static_cast<std::size_t>(it - s.data());
    // Compares input read with input length, since escapes make out longer than the bytes they
    // show. The note itself comes on top of max_bytes.
    if (consumed < s.size()) out += "…(共" + std::to_string(s.size()) + "字节)";
    return out;
}

std::size_t code_point_count(std::string_view utf8) {
    std::size_t n = 0;
    for (char ch : utf8) {
        // Bytes of the form 10xxxxxx continue a character, so a three-byte character counts once,
        // by its lead byte.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    }
    return n;
}

std::string utf8_left(std::string_view utf8, std::size_t n) { return to_utf8(to_u32(utf8).substr(0, n)); }

namespace {
bool is_space(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x3000 ||
           c == 0xA0 || c == 0x2028 || c == 0x2029 || (c >= 0x2000 && c <= 0x200A) || c == 0xFEFF;
}
} // namespace

std::string trim(std::string_view utf8) {
    std::u32string s = to_u32(utf8);
    std::size_t b = 0, e = s.size();
    // Text of white space alone ends with b == e, which gives an empty result and keeps s[e - 1]
    // in range.
    while (b < e && is_space(s[b]))
        ++b;
    while (e > b && is_space(s[e - 1]))
        --e;
    return to_utf8(std::u32string_view(s).substr(b, e - b));
}

std::string wrap_hard(std::string_view utf8, std::size_t max_chars) {
    if (max_chars == 0) return std::string(utf8);
    std::u32string out;
    std::size_t count = 0;
    for (char32_t c : to_u32(utf8)) {
        if (c == U'\n') {
            out.push_back(c);
            count = 0;
            continue;
        }
        // The break waits for a further character, so a full last line gets no trailing newline:
        // "abcde" with max_chars 2 becomes "ab\ncd\ne", while "ab" stays as it is.
        if (count == max_chars) {
            out.push_back(U'\n');
            count = 0;
        }
        out.push_back(c);
        ++count;
    }
    return to_utf8(out);
}

} // namespace sy
