#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace sy::test {

// A random source that hands out the numbers a test gave it, in order, and records what was
// asked, so a test can pin every draw of a rule. A draw takes, first found:
//  - the typed queues: ints() for whole numbers (one the range cannot hold fails the test),
//    reals() for reals, each given as it is;
//  - the shared list (push) that either draw takes from: a real is held inside [0, 1), a
//    whole number takes its whole part, held inside the range;
//  - once both run dry, the low end of the range and 0 for a real, or draws of a seeded
//    source after seed() (then_seeded starts with one).
class ScriptedRandom final : public Random {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<std::int64_t> ints, std::vector<double> reals = {}) {
        this->ints(std::move(ints));
        this->reals(std::move(reals));
    }
    // The shared list, then a seeded source: for rules whose later draws need not be pinned.
    static ScriptedRandom then_seeded(std::initializer_list<double> values = {},
                                      std::uint64_t seed = 0x5eed) {
        ScriptedRandom r;
        r.push(values);
        r.seed(seed);
        return r;
    }

    ScriptedRandom& ints(std::vector<std::int64_t> v) {
        _ints.insert(_ints.end(), v.begin(), v.end());
        return *this;
    }
    ScriptedRandom& reals(std::vector<double> v) {
        _reals.insert(_reals.end(), v.begin(), v.end());
        return *this;
    }
    void push(double v) { _list.push_back(v); }
    void push(std::initializer_list<double> vs) { _list.insert(_list.end(), vs); }

    // Scripted numbers not drawn yet, and draws made so far (scripted or not).
    std::size_t remaining() const { return _ints.size() + _reals.size() + _list.size(); }
    std::size_t draws() const { return _draws; }

    double randf() override {
        ++_draws;
        ++real_draws;
        if (!_reals.empty()) return take(_reals);
        if (!_list.empty()) {
            const double v = take(_list);
            if (!(v > 0.0)) return 0.0; // NaN too
            return std::min(v, std::nextafter(1.0, 0.0));
        }
        return _fallback ? _fallback->randf() : 0.0;
    }
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi) override {
        if (lo > hi) std::swap(lo, hi);
        ++_draws;
        int_ranges.emplace_back(lo, hi);
        if (!_ints.empty()) {
            const std::int64_t v = take(_ints);
            // A scripted number the rule could never draw is a mistake in the test.
            if (v < lo || v > hi)
                ADD_FAILURE() << "scripted " << v << " outside [" << lo << ", " << hi << "]";
            return v;
        }
        if (!_list.empty()) {
            const double v = std::trunc(take(_list));
            if (std::isnan(v) || v <= static_cast<double>(lo)) return lo;
            if (v >= static_cast<double>(hi)) return hi;
            return static_cast<std::int64_t>(v);
        }
        return _fallback ? _fallback->randi_range(lo, hi) : lo;
    }
    // Seeds the source drawn from once every script is used up.
    void seed(std::uint64_t s) override { _fallback.emplace(s); }

    // Every whole-number range asked for, in order; and how many reals were drawn.
    std::vector<std::pair<std::int64_t, std::int64_t>> int_ranges;
    int real_draws = 0;

private:
    template <class T> static T take(std::deque<T>& q) {
        const T v = q.front();
        q.pop_front();
        return v;
    }

    std::deque<std::int64_t> _ints;
    std::deque<double> _reals;
    std::deque<double> _list;
    std::optional<SeededRandom> _fallback;
    std::size_t _draws = 0;
};

} // namespace sy::test
