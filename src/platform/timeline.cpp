/*
 * Keeps two lists, timers and tweens, and moves both on by the time given to step. Ids come from
 * one counter for both lists, so a single id is enough to cancel or query either kind. Callbacks
 * may change the lists while a step walks them, so the step works from a list of ids taken
 * beforehand and holds no iterator across a callback. A step counter stamped on new items tells
 * those started during the step from the older ones.
 */
#include "platform/timeline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sy {

double ease(Ease curve, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOutQuad:
        // The two halves meet at t = 0.5, where both formulas give 0.5.
        return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2) / 2.0;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0 - std::pow(1.0 - t, 3);
    case Ease::InOutCubic:
        return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3) / 2.0;
    case Ease::InOutSine:
        return -(std::cos(std::numbers::pi * t) - 1.0) / 2.0;
    case Ease::OutBack: {
        constexpr double c1 = 1.70158;
        constexpr double c3 = c1 + 1.0;
        // Runs past the target and comes back: t = 0.5 gives about 1.088, t = 1 gives exactly 1.
        // Whoever applies the value must accept one beyond the end of the range.
        return 1.0 + c3 * std::pow(t - 1.0, 3) + c1 * std::pow(t - 1.0, 2);
    }
    }
    return t;
}

Timeline::Id Timeline::after(double seconds, std::function<void()> fn) {
    const Id id = ++_last_id;
    // A delay that is not finite counts as 0; such a timer, like one with a negative delay, runs
    // in the next step and not inside this call.
    _timers.push_back(Timer{id, _serial, std::isfinite(seconds) ? seconds : 0.0, std::move(fn)});
    return id;
}

Timeline::Id Timeline::tween(double duration, double from, double to, Ease curve,
                             std::function<void(double)> apply, std::function<void()> done) {
    return tween(
        duration, from, to, [curve](double p) { return ease(curve, p); }, std::move(apply), std::move(done));
}

Timeline::Id Timeline::tween(double duration, double from, double to, EaseFn curve,
                             std::function<void(double)> apply, std::function<void()> done) {
    const Id id = ++_last_id;
    // A zero, negative or non-finite duration becomes 0: from is applied now and to in the next
    // step.
    const double d = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
    _tweens.push_back(
        Tween{id, _serial, d, from, to, 0.0, std::move(curve), std::move(apply), std::move(done)});
    // A copy: apply may start another tween and grow the list.
    if (auto first = _tweens.back().apply) first(from);
    return id;
}

void Timeline::cancel(Id id) {
    std::erase_if(_timers, [id](const Timer& t) { return t.id == id; });
    std::erase_if(_tweens, [id](const Tween& t) { return t.id == id; });
}

void Timeline::cancel_all() {
    _timers.clear();
    _tweens.clear();
}

bool Timeline::pending(Id id) const {
    return std::any_of(_timers.begin(), _timers.end(), [id](const Timer& t) { return t.id == id; }) ||
           std::any_of(_tweens.begin(), _tweens.end(), [id](const Tween& t) { return t.id == id; });
}

void Timeline::step(double dt) {
    if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
    // Must come before the two walks. A timer made before the first step has born 0 and runs when
    // the serial is 1; one made by a callback in that step has born 1 and waits for serial 2.
    ++_serial;
    step_timers(dt);
    step_tweens(dt);
}

// Callbacks may start or cancel anything, so each item is looked up again by id, and the
// items born in this step are left alone.
void Timeline::step_timers(double dt) {
    std::vector<Id> ids;
    ids.reserve(_timers.size());
    for (const Timer& t : _timers)
        if (t.born < _serial) ids.push_back(t.id);
    for (const Id id : ids) {
        auto it = std::find_if(_timers.begin(), _timers.end(), [id](const Timer& t) { return t.id == id; });
        if (it == _timers.end()) continue;
        it->left -= dt;
        // The small tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1e-16,
        // which would otherwise cost another frame.
        if (it->left > 1e-9) continue;
        // Taken out and erased before the call, so fn may change the list freely and pending(id)
        // is already false inside it.
        auto fn = std::move(it->fn);
        _timers.erase(it);
        if (fn) fn();
    }
}

void Timeline::step_tweens(double dt) {
    std::vector<Id> ids;
    ids.reserve(_tweens.size());
    for (const Tween& t : _tweens)
        if (t.born < _serial) ids.push_back(t.id);
    for (const Id id : ids) {
        auto it = std::find_if(_tweens.begin(), _tweens.end(), [id](const Tween& t) { return t.id == id; });
        if (it == _tweens.end()) continue;
        it->elapsed += dt;
        const double p = it->duration > 0.0 ? std::min(1.0, it->elapsed / it->duration) : 1.0;
        // The last value is to itself, whatever the curve returns at 1. The curve is called while
        // it still points into the list, so a curve must not start or cancel tweens.
        const double value =
            p >= 1.0 ? it->to : it->from + (it->to - it->from) * (it->curve ? it->curve(p) : p);
        // A copy, because apply may cancel its own tween and would otherwise destroy the function
        // that is running.
        auto apply = it->apply;
        if (p >= 1.0) {
            auto done = std::move(it->done);
            // Erased before the last apply, so cancelling this id from there no longer holds back
            // done.
            _tweens.erase(it);
            if (apply) apply(value);
            if (done) done();
        } else if (apply) {
            apply(value);
        }
    }
}

FrameDemand Timeline::frame_demand() const {
    if (!_tweens.empty()) return FrameDemand::every_frame();
    FrameDemand d = FrameDemand::idle();
    for (const Timer& t : _timers)
        d |= FrameDemand::after(t.left);
    return d;
}

} // namespace sy
