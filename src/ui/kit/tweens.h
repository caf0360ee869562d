#pragma once
#include <QEasingCurve>

#include <functional>

#include "platform/timeline.h"

class QObject;

namespace sy::ui {

// Eased animations of one number, stepped by the frame clock of the screen that owns
// them (so they die with it and run the same in tests). A tween whose guard object is
// gone stops without calling anything.
class Tweens {
public:
    using Id = Timeline::Id;

    // Animates from -> to over duration seconds; apply gets each new value, done runs once
    // at the end. The first value is applied at once.
    Id add(double duration, double from, double to, QEasingCurve curve, std::function<void(double)> apply,
           std::function<void()> done = {}, QObject* guard = nullptr);
    // Stops a tween without running its done step.
    void cancel(Id id) { _timeline.cancel(id); }
    void cancel_all() { _timeline.cancel_all(); }
    bool running(Id id) const { return _timeline.pending(id); }
    bool empty() const { return _timeline.empty(); }
    // Every frame while any tween runs.
    FrameDemand frame_demand() const { return _timeline.frame_demand(); }

    void step(double dt) { _timeline.step(dt); }

private:
    Timeline _timeline;
};

} // namespace sy::ui
