#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sy {

using json = nlohmann::json;

// Parses without throwing; nullopt on any syntax error.
std::optional<json> parse_json(std::string_view text);

// Two-space indent, keys sorted, UTF-8 kept as it is.
std::string dump_json(const json& value);

// Typed reads of a record. None throws: a missing key or a wrong type gives the default.
// A real read as a whole number drops its fraction and saturates at the 64-bit range.
std::int64_t to_int(const json& v, std::int64_t def = 0);
double to_real(const json& v, double def = 0.0);
std::string to_text(const json& v, const std::string& def = "");
bool to_bool(const json& v, bool def = false);

std::int64_t get_int(const json& rec, std::string_view key, std::int64_t def = 0);
double get_real(const json& rec, std::string_view key, double def = 0.0);
std::string get_text(const json& rec, std::string_view key, const std::string& def = "");
bool get_bool(const json& rec, std::string_view key, bool def = false);
// The list or object under key, or a shared empty one. The reference is good only until
// the record changes.
const json& get_list(const json& rec, std::string_view key);
const json& get_object(const json& rec, std::string_view key);
bool has_key(const json& rec, std::string_view key);

// Saturating conversion of a real to a whole number (NaN gives 0).
std::int64_t saturate_to_int(double v);
// a + b without wrapping.
std::int64_t saturating_add(std::int64_t a, std::int64_t b);

const json& empty_object();
const json& empty_array();

} // namespace sy
