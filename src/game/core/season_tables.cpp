#include "game/core/season_tables.h"

#include <cmath>

namespace sy::season {

namespace {
constexpr double kDefaultDuration = 259200.0;
constexpr const char* kFirefly = "firefly_night";
} // namespace

const json& builtin_seasons() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const json table = json::array({
        {{"id", "spring"}, {"name", "春季"}, {"duration_seconds", kDefaultDuration}},
        {{"id", "summer"}, {"name", "夏季"}, {"duration_seconds", kDefaultDuration}},
        {{"id", "autumn"}, {"name", "秋季"}, {"duration_seconds", kDefaultDuration}},
        {{"id", "winter"}, {"name", "冬季"}, {"duration_seconds", kDefaultDuration}},
    });
    return table;
}

const json& builtin_weather_types() {
    static const json table = json::array({
        {{"id", "sunny"}, {"name", "晴天"}},
        {{"id", "cloudy"}, {"name", "阴天"}},
        {{"id", "rainy"}, {"name", "雨天"}},
        {{"id", "snowy"}, {"name", "下雪"}},
        {{"id", "windy"}, {"name", "大风"}},
        {{"id", "firefly_night"}, {"name", "萤火虫之夜"}},
    });
    return table;
}

double season_duration(const json& entry) {
    const double d = get_real(entry, "duration_seconds", kDefaultDuration);
    return (std::isfinite(d) && d > 0.0) ? d : kDefaultDuration;
}

std::string season_name(const json& entry) { return get_text(entry, "name", "春季"); }
std::string season_id(const json& entry) { return get_text(entry, "id", ""); }
std::string weather_id(const json& entry) { return get_text(entry, "id", ""); }
std::string weather_name(const json& entry) { return get_text(entry, "name", "晴天"); }

std::int64_t wrap_index(std::int64_t i, std::int64_t n) {
    if (n <= 0) return 0;
    const std::int64_t r = i % n;
    // The remainder takes the sign of i: with i = -1 and n = 4, r is -1 and the result 3.
    return r < 0 ? r + n : r;
}

std::vector<std::string> uniform_weather_candidates(const json& weather_types, bool summer) {
    std::vector<std::string> out;
    if (!weather_types.is_array()) return out;
    for (const auto& entry : weather_types) {
        // Repeated ids stay in the list, and each copy raises that weather's share of an even
        // draw.
        const std::string id = get_text(entry, "id", "sunny");
        if (id == kFirefly && !summer) continue;
        out.push_back(id);
    }
    return out;
}

std::optional<std::string>
walk_weather_probabilities(const std::vector<std::pair<std::string, double>>& probabilities, double roll,
                           bool summer) {
    double sum = 0.0;
    for (const auto& [id, p] : probabilities) {
        // Skipped before its share is added, so the later sums shrink: with sunny 0.5,
        // firefly_night 0.2 and rainy 0.3, the sums outside summer are 0.5 and 0.8, and a roll of
        // 0.9 gives nothing.
        if (id == kFirefly && !summer) continue;
        sum += p;
        if (sum >= roll) return id;
    }
    return std::nullopt;
}

} // namespace sy::season
