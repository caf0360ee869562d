#pragma once
#include <cstdint>
#include <random>

namespace sy {

// The one source of chance. Tests seed it or script it (tests/support/scripted_random.h).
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
    explicit SeededRandom(std::uint64_t s = 0x5eed) : _engine(s) {}
    double randf() override;
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi) override;
    void seed(std::uint64_t s) override { _engine.seed(s); }

private:
    std::mt19937_64 _engine;
};

} // namespace sy
