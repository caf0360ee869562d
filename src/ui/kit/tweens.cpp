#include "ui/kit/tweens.h"

#include <QPointer>

namespace sy::ui {

Tweens::Id Tweens::add(double duration, double from, double to, QEasingCurve curve,
                       std::function<void(double)> apply, std::function<void()> done, QObject* guard) {
    auto eased = [curve](double p) { return curve.valueForProgress(p); };
    if (!guard) return _timeline.tween(duration, from, to, eased, std::move(apply), std::move(done));
    // Once the guard is gone the tween goes on to its end silently.
    QPointer<QObject> g(guard);
    return _timeline.tween(
        duration, from, to, eased,
        [g, apply = std::move(apply)](double v) {
            if (g && apply) apply(v);
        },
        [g, done = std::move(done)] {
            if (g && done) done();
        });
}

} // namespace sy::ui
