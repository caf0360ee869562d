#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace sy {

// The one source of chance. Tests seed it or script it.
class Random {
public:
    virtual ~Random() = default;
    // Uniform real in [0, 1).
    virtual double randf() = 0;
    // Uniform whole number in [lo, hi], both ends included (lo > hi swaps them).
    virtual std::int64_t randi_range(std::int64_t lo, std::int64_t hi) = 0;
    virtual void seed(std::uint64_t s) = 0;

    // Uniform real in [lo, hi).
    double randf_range(double lo, double hi) { return lo + (hi - lo) * randf(); }
};

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t s = 0x5eed) : engine_(s) {}
    double randf() override;
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi) override;
    void seed(std::uint64_t s) override { engine_.seed(s); }

private:
    std::mt19937_64 engine_;
};

// Hands out the values it was given, in order, so a test can pick the exact draw a rule
// sees. randf takes a value as it is (held inside [0, 1)); randi_range takes its whole
// part, held inside [lo, hi]. Once the list is used up it draws from a seeded source.
class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(std::initializer_list<double> values = {}, std::uint64_t fallback_seed = 0x5eed)
        : values_(values), fallback_(fallback_seed) {}

    void push(double v) { values_.push_back(v); }
    void push(std::initializer_list<double> vs) { values_.insert(values_.end(), vs); }
    // Values not drawn yet, and draws made so far (scripted or not).
    std::size_t remaining() const { return values_.size(); }
    std::size_t draws() const { return draws_; }

    double randf() override;
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi) override;
    // Seeds the source used once the list is gone.
    void seed(std::uint64_t s) override { fallback_.seed(s); }

private:
    std::deque<double> values_;
    SeededRandom fallback_;
    std::size_t draws_ = 0;
};

} // namespace sy
