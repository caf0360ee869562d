#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sy {

double SeededRandom::randf() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

std::int64_t SeededRandom::randi_range(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_);
}

double ScriptedRandom::randf() {
    ++draws_;
    if (values_.empty()) return fallback_.randf();
    const double v = values_.front();
    values_.pop_front();
    if (!(v > 0.0)) return 0.0; // NaN too
    return std::min(v, std::nextafter(1.0, 0.0));
}

std::int64_t ScriptedRandom::randi_range(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    ++draws_;
    if (values_.empty()) return fallback_.randi_range(lo, hi);
    const double v = std::trunc(values_.front());
    values_.pop_front();
    if (std::isnan(v) || v <= static_cast<double>(lo)) return lo;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<std::int64_t>(v);
}

} // namespace sy
