#pragma once
#include <QPointer>

#include <functional>
#include <vector>

class QObject;

namespace sy::ui {

// One-shot timers on the frame clock of the screen that owns them, so they die with it.
// A timer whose guard object is gone is dropped without running.
class OneShotTimers {
public:
    using Id = int;

    Id after(double seconds, std::function<void()> fn, QObject* guard = nullptr);
    void cancel(Id id);
    void cancel_all() { items_.clear(); }
    bool pending(Id id) const;
    bool empty() const { return items_.empty(); }

    void step(double dt);

private:
    struct Item {
        Id id;
        double left;
        std::function<void()> fn;
        bool guarded;
        QPointer<QObject> guard;
    };
    std::vector<Item> items_;
    Id last_id_ = 0;
};

} // namespace sy::ui
