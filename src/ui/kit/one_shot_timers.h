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
    void cancel(Id id) { _timeline.cancel(id); }
    void cancel_all() { _timeline.cancel_all(); }
    bool pending(Id id) const { return _timeline.pending(id); }
    bool empty() const { return _timeline.empty(); }
    // One frame when the soonest timer is due; no frames in between.
    FrameDemand frame_demand() const { return _timeline.frame_demand(); }

    void step(double dt) { _timeline.step(dt); }

private:
    Timeline _timeline;
};

} // namespace sy::ui
