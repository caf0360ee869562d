#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace sy::test {

// A random source that hands out queued numbers in order and records what was asked, so
// a test can pin every draw of a rule. Once a queue runs dry, whole numbers give the low
// end of their range and reals give 0.
class ScriptedRandom final : public Random {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<std::int64_t> ints, std::vector<double> reals = {}) {
        this->ints(std::move(ints));
        this->reals(std::move(reals));
    }

    ScriptedRandom& ints(std::vector<std::int64_t> v) {
        ints_.insert(ints_.end(), v.begin(), v.end());
        return *this;
    }
    ScriptedRandom& reals(std::vector<double> v) {
        reals_.insert(reals_.end(), v.begin(), v.end());
        return *this;
    }

    double randf() override {
        ++real_draws;
        if (reals_.empty()) return 0.0;
        const double v = reals_.front();
        reals_.pop_front();
        return v;
    }
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi) override {
        if (lo > hi) std::swap(lo, hi);
        int_ranges.emplace_back(lo, hi);
        if (ints_.empty()) return lo;
        const std::int64_t v = ints_.front();
        ints_.pop_front();
        // A scripted number the rule could never draw is a mistake in the test.
        if (v < lo || v > hi) ADD_FAILURE() << "scripted " << v << " outside [" << lo << ", " << hi << "]";
        return v;
    }
    void seed(std::uint64_t) override {}

    // Every whole-number range asked for, in order; and how many reals were drawn.
    std::vector<std::pair<std::int64_t, std::int64_t>> int_ranges;
    int real_draws = 0;

private:
    std::deque<std::int64_t> ints_;
    std::deque<double> reals_;
};

} // namespace sy::test
