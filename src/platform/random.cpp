/*
 * Draws uniform numbers from one seeded engine, so every call affects what later ones return.
 */
#include "platform/random.h"

#include <utility>

namespace sy {

double SeededRandom::randf() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }

std::int64_t SeededRandom::randi_range(std::int64_t lo, std::int64_t hi) {
    // The distribution requires lo <= hi.
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(_engine);
}

} // namespace sy
