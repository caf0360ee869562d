#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/frame_demand.h"

namespace sy {

// Easing curves of the tweens (progress 0..1 in, eased progress out).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    OutBack,
};
double ease(Ease curve, double progress);

// One-shot timers and eased tweens on the real-time frame clock of whoever owns the
// timeline, so they die with their owner and run the same in tests. A timer or tween
// started while a step runs (from a callback) waits for the next step; in a step the
// timers run before the tweens.
class Timeline {
public:
    using Id = std::int64_t;
    using EaseFn = std::function<double(double)>;

    // Runs fn once, seconds from now.
    Id after(double seconds, std::function<void()> fn);
    // Animates from -> to over duration seconds; apply gets each new value (the first at
    // once), done runs once after the last value.
    Id tween(double duration, double from, double to, Ease curve, std::function<void(double)> apply,
             std::function<void()> done = {});
    Id tween(double duration, double from, double to, EaseFn curve, std::function<void(double)> apply,
             std::function<void()> done = {});

    // Drops a timer or tween without running it (or its done step).
    void cancel(Id id);
    void cancel_all();
    bool pending(Id id) const;
    bool empty() const { return _timers.empty() && _tweens.empty(); }
    std::size_t size() const { return _timers.size() + _tweens.size(); }

    void step(double dt);
    // Every frame while a tween runs, else one frame when the soonest timer is due.
    FrameDemand frame_demand() const;

private:
    struct Timer {
        Id id;
        std::uint64_t born;
        double left;
        std::function<void()> fn;
    };
    struct Tween {
        Id id;
        std::uint64_t born;
        double duration, from, to, elapsed;
        EaseFn curve;
        std::function<void(double)> apply;
        std::function<void()> done;
    };
    void step_timers(double dt);
    void step_tweens(double dt);

    std::vector<Timer> _timers;
    std::vector<Tween> _tweens;
    Id _last_id = 0;
    std::uint64_t _serial = 0;
};

} // namespace sy
