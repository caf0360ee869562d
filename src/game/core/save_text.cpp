/*
 * Turns JSON records into save text and reads such text back; the two directions share no state.
 * Writing goes through TextWriter, which appends to one string and recurses from containers into
 * their children, putting whole-number keys in front of text keys on the way. Reading feeds the
 * JSON library's event parser into one of two handlers: SaveReader builds the full tree under a
 * nesting bound, InfoReader only picks out the save info. save_info_from_text tries the light
 * handler first and falls back to the full one when a wanted value turns out to be a container.
 */
#include "game/core/save_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/log.h"

namespace sy {

namespace {

// "12" and "-3" are keys of a map held by whole numbers; "012", "-0" and "1.5" are text.
bool whole_number_key(std::string_view key, std::int64_t& value) {
    // The longest 64-bit value, -9223372036854775808, has 20 characters, so a longer key cannot be
    // a number.
    if (key.empty() || key.size() > 20) return false;
    const std::size_t first = key[0] == '-' ? 1 : 0;
    // A lone "-" ends here, because first is then 1 and equals the size.
    if (first >= key.size() || key[first] < '0' || key[first] > '9') return false;
    // Only one spelling of each number passes, so two different keys never share a value in the
    // sort.
    if (key[first] == '0' && (key.size() > first + 1 || first == 1)) return false;
    const char* end = key.data() + key.size();
    const auto res = std::from_chars(key.data(), end, value);
    // from_chars fails on "9223372036854775808" as out of range and stops at the dot of "1.5";
    // both keys then count as text.
    return res.ec == std::errc() && res.ptr == end;
}

// One entry of an object about to be written. The key is a view and both pointers are borrowed, so
// the source record must stay alive and unchanged until the text is done. number has a meaning
// only when whole is true.
struct Member {
    std::string_view key;
    const json* value;
    bool whole;
    std::int64_t number;
    const SaveObject* object = nullptr; // written instead of value when set
};

// Gives the order "-1", "2", "10", "1.5", "a": by plain text "10" would come before "2". Text keys
// compare by their bytes as unsigned values.
bool member_less(const Member& a, const Member& b) {
    if (a.whole != b.whole) return a.whole;
    if (a.whole) return a.number < b.number;
    return a.key < b.key;
}

// Length of the well-formed UTF-8 sequence at s[i], or the length of its longest
// well-formed prefix as a negative number (at least -1) when it is broken.
int utf8_sequence(std::string_view s, std::size_t i) {
    // The first byte fixes the length and, for some values, a narrower range for the second byte.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len;
    unsigned char lo = 0x80, hi = 0xBF;
    // 0xC0 and 0xC1 are left out, since they could only spell an ASCII character in two bytes,
    // which UTF-8 forbids.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        // Below 0xA0 the code point would fit in two bytes, so the three-byte form would be
        // overlong.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F; // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        // Same rule for four bytes: a second byte under 0x90 would spell something that fits in
        // three.
        if (b0 == 0xF0) lo = 0x90;
        // From 0x90 on, the value would pass U+10FFFF, the last code point.
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k < len; ++k) {
        // Text that ends after E4 BD gives -2 here, so the caller replaces both bytes with one
        // mark.
        if (i + static_cast<std::size_t>(k) >= s.size()) return -k;
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // The byte that does not fit is not counted: E4 41 gives -1, and the "A" is then read as
        // ordinary text.
        if (b < lo || b > hi) return -k;
        // The narrowed range applies to the second byte only; later ones take the full
        // continuation range.
        lo = 0x80;
        hi = 0xBF;
    }
    return len;
}

// Appends one document to a string it does not own and never clears. depth is the level of the
// container being written: its children are indented by depth + 1 and its closing bracket by
// depth. A negative indent gives a single line with no padding.
class TextWriter {
public:
    TextWriter(std::string& out, int indent) : _out(out), _indent(indent) {}

    // Chooses the form by the stored type. Containers and strings are taken by reference, so no
    // subtree is copied on the way down.
    void value(const json& v, int depth) {
        switch (v.type()) {
        case json::value_t::object:
            object(v.get_ref<const json::object_t&>(), depth);
            break;
        case json::value_t::array:
            array(v.get_ref<const json::array_t&>(), depth);
            break;
        case json::value_t::string:
            string(v.get_ref<const std::string&>());
            break;
        case json::value_t::boolean:
            _out += v.get<bool>() ? "true" : "false";
            break;
        case json::value_t::number_integer:
            integer(v.get<std::int64_t>());
            break;
        // Kept apart from the signed case because values above 9223372036854775807 do not fit in
        // int64_t.
        case json::value_t::number_unsigned:
            unsigned_integer(v.get<std::uint64_t>());
            break;
        case json::value_t::number_float:
            real(v.get<double>());
            break;
        // Besides null itself this takes the kinds that JSON text cannot express, such as binary
        // values.
        default:
            _out += "null";
            break;
        }
    }

    // An object given as members already in their written order.
    void members(const std::vector<Member>& ms, int depth) {
        // Without this early return the closing newline would split an empty object over two
        // lines.
        if (ms.empty()) {
            _out += "{}";
            return;
        }
        _out += '{';
        bool first = true;
        for (const Member& m : ms) {
            if (!first) _out += ',';
            first = false;
            newline(depth + 1);
            string(m.key);
            _out += _indent >= 0 ? ": " : ":";
            if (m.object)
                save_object(*m.object, depth + 1);
            else
                value(*m.value, depth + 1);
        }
        newline(depth);
        _out += '}';
    }

    // Sorts borrowed entries and hands them to members(), which comes back here for nested
    // objects, so the order in which the caller lists an object's members does not matter. Equal
    // keys are not merged, so each key should be given once.
    void save_object(const SaveObject& obj, int depth) {
        if (obj.array) {
            save_list(obj, depth);
            return;
        }
        std::vector<Member> ms;
        ms.reserve(obj.members.size());
        for (const SaveObject::Member& sm : obj.members) {
            Member m{sm.key, sm.value, false, 0, sm.object};
            // A member with neither pointer keeps its key and is written as null; members()
            // follows value without checking it.
            if (!m.object && !m.value) m.value = &null_value();
            // number may hold a partial result, 1 for "1.5", which is harmless because member_less
            // reads it only when whole is true.
            m.whole = whole_number_key(m.key, m.number);
            ms.push_back(m);
        }
        std::sort(ms.begin(), ms.end(), member_less);
        members(ms, depth);
    }

private:
    // Unlike an object, a list keeps the given order and ignores the members' keys.
    void save_list(const SaveObject& list, int depth) {
        if (list.members.empty()) {
            _out += "[]";
            return;
        }
        _out += '[';
        bool first = true;
        for (const SaveObject::Member& m : list.members) {
            if (!first) _out += ',';
            first = false;
            newline(depth + 1);
            if (m.object)
                save_object(*m.object, depth + 1);
            else
                value(m.value ? *m.value : null_value(), depth + 1);
        }
        newline(depth);
        _out += ']';
    }

    static const json& null_value() {
        // A static, so a Member can hold its address and list elements can refer to it without a
        // copy.
        static const json null;
        return null;
    }

    void object(const json::object_t& obj, int depth) {
        if (obj.empty()) {
            _out += "{}";
            return;
        }
        // The map keeps text keys in byte order, which is the written order unless some
        // key is a whole number.
        bool any_whole = false;
        for (const auto& [k, _] : obj) {
            std::int64_t n;
            // The look at the first character is a cheap filter that spares ordinary names the
            // full check. whole_number_key still decides: "3d" passes the filter and is text all
            // the same.
            if (!k.empty() && (k[0] == '-' || (k[0] >= '0' && k[0] <= '9')) && whole_number_key(k, n)) {
                any_whole = true;
                break;
            }
        }
        // The map yields "10", "2", "name"; sorting turns that into "2", "10", "name". One
        // whole-number key is enough to need this route, while other objects are streamed straight
        // from the map with no extra list.
        if (any_whole) {
            std::vector<Member> ms;
            ms.reserve(obj.size());
            for (const auto& [k, v] : obj) {
                Member m{k, &v, false, 0};
                m.whole = whole_number_key(k, m.number);
                ms.push_back(m);
            }
            std::sort(ms.begin(), ms.end(), member_less);
            members(ms, depth);
            return;
        }
        _out += '{';
        bool first = true;
        for (const auto& [k, v] : obj) {
            if (!first) _out += ',';
            first = false;
            newline(depth + 1);
            string(k);
            _out += _indent >= 0 ? ": " : ":";
            value(v, depth + 1);
        }
        newline(depth);
        _out += '}';
    }

    void array(const json::array_t& arr, int depth) {
        if (arr.empty()) {
            _out += "[]";
            return;
        }
        _out += '[';
        bool first = true;
        for (const json& v : arr) {
            if (!first) _out += ',';
            first = false;
            newline(depth + 1);
            value(v, depth + 1);
        }
        newline(depth);
        _out += ']';
    }

    void newline(int depth) {
        // Must come before the multiplication, where a negative indent cast to size_t would become
        // a huge count.
        if (_indent < 0) return;
        _out += '\n';
        _out.append(static_cast<std::size_t>(depth) * static_cast<std::size_t>(_indent), ' ');
    }

    void integer(std::int64_t n) {
        // A 64-bit number takes at most 20 characters, signed or unsigned, so the buffer always
        // suffices and the error code needs no check. to_chars writes no terminator; res.ptr marks
        // the end.
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, n);
        _out.append(buf, res.ptr);
    }

    void unsigned_integer(std::uint64_t n) {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, n);
        _out.append(buf, res.ptr);
    }

    // The one place where a real that holds a whole number loses its fraction; any other
    // real (a Unix time with its fraction of a second) keeps the shortest exact form.
    void real(double d) {
        // JSON has no spelling for NaN or infinity, and null keeps the text parseable.
        if (!std::isfinite(d)) {
            _out += "null";
            return;
        }
        if (d == std::trunc(d)) {
            // The limit stays below 2^63, about 9.223e18, past which the cast would be undefined.
            // 5.0 comes out as 5 and -0.0 as 0.
            if (std::fabs(d) < 9.2e18) {
                integer(static_cast<std::int64_t>(d));
                return;
            }
            // The largest double has 309 digits before the point, so 400 characters hold any of
            // them with its sign. The fixed format writes 1e20 as 100000000000000000000 instead of
            // with an exponent.
            char buf[400];
            const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
            _out.append(buf, res.ptr);
            return;
        }
        // The shortest form that reads back as the same double needs no more than 24 characters.
        char buf[40];
        const auto res = std::to_chars(buf, buf + sizeof buf, d);
        _out.append(buf, res.ptr);
    }

    // Each pass takes a run of plain bytes, one multi-byte sequence or one character that needs an
    // escape, and moves i on by at least one byte.
    void string(std::string_view s) {
        static const char hex[] = "0123456789abcdef";
        _out += '"';
        std::size_t i = 0;
        while (i < s.size()) {
            // Plain ASCII goes over in one piece: most of a save is keys and numbers' text.
            std::size_t plain = i;
            while (plain < s.size() && is_plain(static_cast<unsigned char>(s[plain])))
                ++plain;
            if (plain > i) {
                _out.append(s.data() + i, plain - i);
                i = plain;
                continue;
            }
            const auto c = static_cast<unsigned char>(s[i]);
            if (c >= 0x80) {
                const int len = utf8_sequence(s, i);
                if (len > 0) {
                    _out.append(s.data() + i, static_cast<std::size_t>(len));
                    i += static_cast<std::size_t>(len);
                } else {
                    // These are the three bytes of U+FFFD. The parser refuses text with broken
                    // UTF-8, so a bad byte copied as it is would make the whole file unreadable on
                    // the next load.
                    _out += "\xEF\xBF\xBD";
                    i += static_cast<std::size_t>(-len);
                }
                continue;
            }
            switch (c) {
            case '"':
                _out += "\\\"";
                break;
            case '\\':
                _out += "\\\\";
                break;
            case '\b':
                _out += "\\b";
                break;
            case '\f':
                _out += "\\f";
                break;
            case '\n':
                _out += "\\n";
                break;
            case '\r':
                _out += "\\r";
                break;
            case '\t':
                _out += "\\t";
                break;
            default:
                // Control characters without a short escape: 0x1B gives the digits 001b. Two zeros
                // can be fixed because c is under 0x20.
                if (c < 0x20) {
                    _out += "\\u00";
                    _out += hex[c >> 4];
                    _out += hex[c & 0xF];
                } else {
                    _out += static_cast<char>(c);
                }
            }
            ++i;
        }
        _out += '"';
    }

    // 0x7F counts as plain, since JSON asks for escapes only below 0x20 and for the quote and
    // backslash.
    static bool is_plain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    std::string& _out;
    int _indent;
};

// The library's tree builder, with the parser's message kept and a bound on nesting.
class SaveReader : public nlohmann::detail::json_sax_dom_parser<json> {
    using Base = nlohmann::detail::json_sax_dom_parser<json>;

public:
    // false turns off the library's exceptions, so a failure shows in the return value and
    // is_errored().
    explicit SaveReader(json& root) : Base(root, false) {}

    // The depth is counted before the base opens anything, so no container past the bound enters
    // the tree. The base's methods are not virtual; these are called because sax_parse is a
    // template over the handler's own type.
    bool start_object(std::size_t n) { return deeper() && Base::start_object(n); }
    bool end_object() {
        --_depth;
        return Base::end_object();
    }
    bool start_array(std::size_t n) { return deeper() && Base::start_array(n); }
    bool end_array() {
        --_depth;
        return Base::end_array();
    }
    bool parse_error(std::size_t pos, const std::string& token, const nlohmann::detail::exception& ex) {
        // Keeps the first message if several arrive.
        if (message.empty()) message = ex.what();
        return Base::parse_error(pos, token, ex);
    }

    std::string message;

private:
    bool deeper() {
        // Level 256 still passes and level 257 is refused. Returning false stops the parser
        // without a parse_error event, which is why the message is set here.
        if (++_depth <= MAX_SAVE_DEPTH) return true;
        message = strf("嵌套超过 %d 层", MAX_SAVE_DEPTH);
        return false;
    }
    int _depth = 0;
};

// The save info of a slot file without building the whole tree: the selection screen asks
// for it once a second for every used slot. A value of an asked-for key that is itself a
// list or an object is rare, and sends the caller back to the full reader.
class InfoReader final : public nlohmann::json_sax<json> {
public:
    // The wanted key whose value comes next; Other stands for keys whose values are skipped.
    enum Field { Other, Version, Timestamp, PlayerData, Nickname, Level, Profession };

    bool null() override { return scalar(json()); }
    bool boolean(bool v) override { return scalar(v); }
    bool number_integer(number_integer_t v) override { return scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(v); }
    bool string(string_t& v) override { return scalar(v); }
    // JSON text yields no binary values, but the interface requires the method.
    bool binary(binary_t&) override { return scalar(json()); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        // _depth counts open containers, so 1 means a key of the top-level object. At 2 the
        // _in_player test is needed too, because another top-level object may have its own
        // "level".
        if (_depth == 1) {
            _top = k == "version"       ? Version
                   : k == "timestamp"   ? Timestamp
                   : k == "player_data" ? PlayerData
                                        : Other;
        } else if (_depth == 2 && _in_player) {
            _player = k == "nickname"     ? Nickname
                      : k == "level"      ? Level
                      : k == "profession" ? Profession
                                          : Other;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool not_object = false; // the top level is something else
    bool needs_tree = false; // an asked-for value is a container
    json version, timestamp, nickname, level, profession;

private:
    // Stores a simple value under the field chosen by the last key. A repeated key overwrites the
    // earlier value, as it does in the tree. Only one of the tests on a field can hold, so v is
    // moved from at most once.
    template <class T> bool scalar(T&& v) {
        if (_depth == 1) {
            if (_top == Version) version = std::forward<T>(v);
            if (_top == Timestamp) timestamp = std::forward<T>(v);
            // A simple value for a repeated player_data replaces the earlier object, so what was
            // gathered from that one must go.
            if (_top == PlayerData) clear_player();
        } else if (_depth == 2 && _in_player) {
            if (_player == Nickname) nickname = std::forward<T>(v);
            if (_player == Level) level = std::forward<T>(v);
            if (_player == Profession) profession = std::forward<T>(v);
        } else if (_depth == 0) {
            // The whole document is one simple value, and returning false ends the parse early.
            not_object = true;
            return false;
        }
        return true;
    }
    bool open(bool object) {
        // The same bound as in SaveReader, so both readers refuse the same depth.
        if (++_depth > MAX_SAVE_DEPTH) return false;
        if (_depth == 1 && !object) {
            not_object = true;
            return false;
        }
        if (_depth == 2) {
            if (_top == PlayerData) {
                // A second player_data starts from nothing, or fields of the first would mix with
                // its own.
                clear_player();
                // A list has no keys, so only an object is entered.
                _in_player = object;
                _player = Other;
            } else if (_top == Version || _top == Timestamp) {
                needs_tree = true;
            }
        } else if (_depth == 3 && _in_player && _player != Other) {
            // A case such as "level": [1]. Containers under other player keys are passed over,
            // since key() ignores depths beyond 2.
            needs_tree = true;
        }
        return true;
    }
    bool close() {
        // Tested before the decrement: at depth 2 the container that ends is a direct value of the
        // top-level object.
        if (_depth == 2) _in_player = false;
        --_depth;
        return true;
    }
    void clear_player() {
        nickname = level = profession = json();
        _in_player = false;
    }

    int _depth = 0;
    Field _top = Other, _player = Other;
    bool _in_player = false;
};

} // namespace

std::string to_save_text(const json& value, int indent) {
    std::string out;
    TextWriter(out, indent).value(value, 0);
    return out;
}

std::string to_save_text(const SaveObject& object, int indent) {
    std::string out;
    // Saves repeated regrowth while the text builds up; a longer text still grows the string.
    out.reserve(64 * 1024);
    TextWriter(out, indent).save_object(object, 0);
    return out;
}

std::optional<json> parse_save_text(std::string_view text, std::string* message) {
    json root;
    SaveReader reader(root);
    // The last argument makes the parser strict: anything but white space after the document is an
    // error.
    const bool ok = json::sax_parse(text.begin(), text.end(), &reader, json::input_format_t::json, true);
    // Too deep a nesting makes ok false without marking the reader as errored, and leaves its own
    // message.
    if (!ok || reader.is_errored()) {
        if (message) *message = reader.message.empty() ? std::string("无法解析") : reader.message;
        return std::nullopt;
    }
    return root;
}

// Gives either an empty object or one with all six keys filled.
json save_info_from_text(std::string_view text, std::int64_t slot) {
    InfoReader reader;
    const bool ok = json::sax_parse(text.begin(), text.end(), &reader, json::input_format_t::json, true);
    // A failed parse with needs_tree set goes on: the full reader below meets the same failure and
    // gives the empty object.
    if (reader.not_object || (!ok && !reader.needs_tree)) return json::object();
    json version = std::move(reader.version), timestamp = std::move(reader.timestamp);
    json nickname = std::move(reader.nickname), level = std::move(reader.level);
    json profession = std::move(reader.profession);
    if (reader.needs_tree || !ok) {
        const auto file = parse_save_text(text);
        if (!file || !file->is_object()) return json::object();
        const json& p = get_object(*file, "player_data");
        // The key is checked first because the const operator[] requires it to exist. A missing
        // one becomes null, just as InfoReader leaves a field it never met.
        auto at = [](const json& rec, const char* key) { return rec.contains(key) ? rec[key] : json(); };
        version = at(*file, "version");
        timestamp = at(*file, "timestamp");
        nickname = at(p, "nickname");
        level = at(p, "level");
        profession = at(p, "profession");
    }
    // A key that holds null reads as absent here, as it did in the tree.
    auto or_default = [](json& v, json def) { return v.is_null() ? def : std::move(v); };
    // For slot 2, a text with a null timestamp and a player level of 7 gives slot 2, timestamp 0
    // and level 7, with the default texts for the rest.
    return {{"slot", slot},
            {"version", or_default(version, "未知")},
            {"timestamp", or_default(timestamp, 0)},
            {"nickname", or_default(nickname, "未知")},
            {"level", or_default(level, 1)},
            {"profession", or_default(profession, "无")}};
}

} // namespace sy
