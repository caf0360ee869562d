#pragma once
#include <QPointer>

#include <functional>

#include "platform/timeline.h"

class QObject;

namespace sy::ui {

// One-shot timers on the frame clock of the screen that owns them, so they die with it.
// A timer whose guard object is gone is dropped without running.
class OneShotTimers {
public:
    using Id = Timeline::Id;

    Id after(double seconds, std::function<void()> fn, QObject* guard = nullptr);
    void cancel(Id id) { timeline_.cancel(id); }
    void cancel_all() { timeline_.cancel_all(); }
    bool pending(Id id) const { return timeline_.pending(id); }
    bool empty() const { return timeline_.empty(); }
    // One frame when the soonest timer is due; no frames in between.
    FrameDemand frame_demand() const { return timeline_.frame_demand(); }

    void step(double dt) { timeline_.step(dt); }

private:
    Timeline timeline_;
};

} // namespace sy::ui
