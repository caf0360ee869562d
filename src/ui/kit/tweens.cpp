#include "ui/kit/tweens.h"

#include <algorithm>

namespace sy::ui {

Tweens::Id Tweens::add(double duration, double from, double to, QEasingCurve curve,
                       std::function<void(double)> apply, std::function<void()> done, QObject* guard) {
    const Id id = ++last_id_;
    items_.push_back(Item{id, std::max(0.0, duration), from, to, 0.0, curve, std::move(apply),
                          std::move(done), guard != nullptr, guard});
    if (items_.back().apply) items_.back().apply(from);
    return id;
}

void Tweens::cancel(Id id) {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [id](const Item& t) { return t.id == id; }),
                 items_.end());
}

void Tweens::cancel_all() { items_.clear(); }

bool Tweens::running(Id id) const {
    return std::any_of(items_.begin(), items_.end(), [id](const Item& t) { return t.id == id; });
}

void Tweens::step(double dt) {
    // Callbacks may add or cancel tweens: work on the ids present now.
    std::vector<Id> ids;
    ids.reserve(items_.size());
    for (const Item& t : items_)
        ids.push_back(t.id);
    for (const Id id : ids) {
        auto it = std::find_if(items_.begin(), items_.end(), [id](const Item& t) { return t.id == id; });
        if (it == items_.end()) continue;
        if (it->guarded && !it->guard) {
            items_.erase(it);
            continue;
        }
        it->elapsed += dt;
        const double p = it->duration > 0.0 ? std::min(1.0, it->elapsed / it->duration) : 1.0;
        const double value =
            p >= 1.0 ? it->to : it->from + (it->to - it->from) * it->curve.valueForProgress(p);
        auto apply = it->apply;
        if (p >= 1.0) {
            auto done = std::move(it->done);
            items_.erase(it);
            if (apply) apply(value);
            if (done) done();
        } else if (apply) {
            apply(value);
        }
    }
}

} // namespace sy::ui
