#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace sy {

// How soon one part of the game needs its next frame. The game does not run frames at a
// fixed rate: before the frame loop goes to sleep (after each frame and after each burst of
// input) it asks every part for its demand and wakes at the soonest one. A part that says
// nothing is never woken for.
//
//   FrameDemand::idle()          nothing of mine moves; wake me for nothing
//   FrameDemand::every_frame()   I animate: frames at the display rate (a fade, a tween, a
//                                typewriter, a running battle, falling snow)
//   FrameDemand::after(s)        one frame once s seconds have passed (a countdown, the
//                                auto-save, a wall-clock rule, a once-a-second refresh)
//
// Demands combine with `|` (the sooner wins). A demand is a question asked anew before
// every sleep, never a registration: there is nothing to cancel, and a part that stops
// moving simply answers idle() the next time. Whatever a frame needs to do is still done
// in frame steps with the frame's own delta (the time since the previous frame, however
// long the sleep was), so a rule that counts frame time keeps its timing exactly.
//
// Where parts answer: GameManager::frame_demand() (fades, routing timers, the season
// banner, the auto-save and the season and weather clocks); on the UI side, each screen's
// frame_step_demand() beside its own tweens and one-shot timers, and anything else on the
// canvas through ScreenHost::add_frame_source().
class FrameDemand {
public:
    static constexpr FrameDemand idle() { return FrameDemand(std::numeric_limits<double>::infinity()); }
    static constexpr FrameDemand every_frame() { return FrameDemand(0.0); }
    // A wait of zero or less is the next frame; a wait that is not a number is no wait.
    static FrameDemand after(double seconds) {
        if (std::isnan(seconds)) return idle();
        return FrameDemand(std::max(0.0, seconds));
    }

    bool is_idle() const { return std::isinf(_wait); }
    bool is_every_frame() const { return _wait <= 0.0; }
    // Seconds until the next frame is needed: 0 for the next frame, infinity for never.
    double wait() const { return _wait; }

    constexpr FrameDemand operator|(FrameDemand other) const {
        return FrameDemand(std::min(_wait, other._wait));
    }
    FrameDemand& operator|=(FrameDemand other) { return *this = *this | other; }
    bool operator==(const FrameDemand&) const = default;

private:
    constexpr explicit FrameDemand(double wait) : _wait(wait) {}
    double _wait;
};

} // namespace sy
