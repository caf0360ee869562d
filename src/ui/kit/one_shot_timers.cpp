#include "ui/kit/one_shot_timers.h"

#include <algorithm>

namespace sy::ui {

OneShotTimers::Id OneShotTimers::after(double seconds, std::function<void()> fn, QObject* guard) {
    const Id id = ++last_id_;
    items_.push_back(Item{id, seconds, std::move(fn), guard != nullptr, guard});
    return id;
}

void OneShotTimers::cancel(Id id) {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [id](const Item& t) { return t.id == id; }),
                 items_.end());
}

bool OneShotTimers::pending(Id id) const {
    return std::any_of(items_.begin(), items_.end(), [id](const Item& t) { return t.id == id; });
}

void OneShotTimers::step(double dt) {
    // A timer started by a callback waits for the next step.
    std::vector<Id> ids;
    for (const Item& t : items_)
        ids.push_back(t.id);
    for (const Id id : ids) {
        auto it = std::find_if(items_.begin(), items_.end(), [id](const Item& t) { return t.id == id; });
        if (it == items_.end()) continue;
        it->left -= dt;
        if (it->left > 1e-9) continue;
        auto fn = std::move(it->fn);
        const bool alive = !it->guarded || it->guard;
        items_.erase(it);
        if (alive && fn) fn();
    }
}

} // namespace sy::ui
