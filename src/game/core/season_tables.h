#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace sy::season {

// Fallback tables for a missing or empty seasons / weather-types file.
const json& builtin_seasons();
const json& builtin_weather_types();

// Fields of a season entry with their defaults. A duration of 0 or less (or not finite)
// counts as the default three days, so nothing divides by zero or turns every frame.
double season_duration(const json& entry);
std::string season_name(const json& entry);
std::string season_id(const json& entry);
// Fields of a weather type entry.
std::string weather_id(const json& entry);
std::string weather_name(const json& entry);

// i modulo n in 0 .. n-1 (0 for an empty table).
std::int64_t wrap_index(std::int64_t i, std::int64_t n);

// Weather ids of the uniform draw, in table order; the firefly night only in summer.
std::vector<std::string> uniform_weather_candidates(const json& weather_types, bool summer);

// The probability walk: the first id whose running sum reaches the roll, skipping the
// firefly night outside summer; nothing when the roll is above every eligible sum.
std::optional<std::string>
walk_weather_probabilities(const std::vector<std::pair<std::string, double>>& probabilities, double roll,
                           bool summer);

} // namespace sy::season
