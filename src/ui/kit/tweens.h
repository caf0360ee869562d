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
    void cancel(Id id) { timeline_.cancel(id); }
    void cancel_all() { timeline_.cancel_all(); }
    bool running(Id id) const { return timeline_.pending(id); }
    bool empty() const { return timeline_.empty(); }
    // Every frame while any tween runs.
    FrameDemand frame_demand() const { return timeline_.frame_demand(); }

    void step(double dt) { timeline_.step(dt); }

private:
    Timeline timeline_;
};

} // namespace sy::ui
