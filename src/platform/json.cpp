/*
 * Parses and prints JSON without throwing on malformed text, and pulls typed values out of records
 * that may be incomplete or of the wrong shape. The get_ functions look the key up through find,
 * and the scalar ones pass the value on to the matching to_ function. One default therefore covers
 * a record that is no object, a missing key and a wrong type alike. The list and object readers
 * return references, either into the record or to a shared empty value.
 */
#include "platform/json.h"

#include <cmath>
#include <limits>

namespace sy {

std::optional<json> parse_json(std::string_view text) {
    // The final false turns exceptions off, so a syntax error comes back as a discarded value.
    json v = json::parse(text.begin(), text.end(), nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    return v;
}

// Invalid UTF-8 becomes the replacement character; the library's default handler would throw.
std::string dump_json(const json& value) {
    // Objects keep their keys in a sorted map, so the output is sorted already.
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

std::int64_t saturate_to_int(double v) {
    if (std::isnan(v)) return 0;
    constexpr double hi = 9223372036854775807.0; // rounds up to 2^63
    // Equality counts, since 2^63 itself does not fit and casting it would be undefined.
    if (v >= hi) return std::numeric_limits<std::int64_t>::max();
    if (v <= -hi) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v); // drops the fraction
}

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    std::int64_t out;
    if (__builtin_add_overflow(a, b, &out)) {
        // Only operands of the same sign can overflow, so the sign of b tells which end was
        // passed: max + 1 gives max, min + -1 gives min.
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return out;
}

std::int64_t to_int(const json& v, std::int64_t def) {
    if (v.is_number_integer()) {
        // Unsigned numbers count as integers too; 2^63 stored that way gives the maximum here,
        // where a plain cast would turn it negative.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(u);
        }
        return v.get<std::int64_t>();
    }
    if (v.is_number_float()) return saturate_to_int(v.get<double>());
    // Strings and booleans are not converted: "5" and true both give def.
    return def;
}

double to_real(const json& v, double def) {
    if (v.is_number()) return v.get<double>();
    return def;
}

std::string to_text(const json& v, const std::string& def) {
    if (v.is_string()) return v.get<std::string>();
    return def;
}

bool to_bool(const json& v, bool def) {
    if (v.is_boolean()) return v.get<bool>();
    return def;
}

namespace {
// The pointer aims into rec, so it is good only while rec stays unchanged.
const json* find(const json& rec, std::string_view key) {
    if (!rec.is_object()) return nullptr;
    auto it = rec.find(key);
    if (it == rec.end()) return nullptr;
    return &*it;
}
} // namespace

const json& empty_object() {
    static const json v = json::object();
    return v;
}

const json& empty_array() {
    static const json v = json::array();
    return v;
}

bool has_key(const json& rec, std::string_view key) { return find(rec, key) != nullptr; }

std::int64_t get_int(const json& rec, std::string_view key, std::int64_t def) {
    const json* v = find(rec, key);
    return v ? to_int(*v, def) : def;
}

double get_real(const json& rec, std::string_view key, double def) {
    const json* v = find(rec, key);
    return v ? to_real(*v, def) : def;
}

std::string get_text(const json& rec, std::string_view key, const std::string& def) {
    const json* v = find(rec, key);
    return v ? to_text(*v, def) : def;
}

bool get_bool(const json& rec, std::string_view key, bool def) {
    const json* v = find(rec, key);
    return v ? to_bool(*v, def) : def;
}

const json& get_list(const json& rec, std::string_view key) {
    const json* v = find(rec, key);
    return (v && v->is_array()) ? *v : empty_array();
}

const json& get_object(const json& rec, std::string_view key) {
    const json* v = find(rec, key);
    return (v && v->is_object()) ? *v : empty_object();
}

} // namespace sy
