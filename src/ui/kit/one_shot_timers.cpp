/*
 * Passes timers to the timeline, wrapping a guarded one so that its guard is checked when it falls
 * due.
 */
#include "ui/kit/one_shot_timers.h"

namespace sy::ui {

OneShotTimers::Id OneShotTimers::after(double seconds, std::function<void()> fn, QObject* guard) {
    if (!guard) return _timeline.after(seconds, std::move(fn));
    return _timeline.after(seconds, [g = QPointer<QObject>(guard), fn = std::move(fn)] {
        if (g && fn) fn();
    });
}

} // namespace sy::ui
