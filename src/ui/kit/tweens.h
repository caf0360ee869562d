#pragma once
#include <QEasingCurve>
#include <QPointer>

#include <functional>
#include <vector>

class QObject;

namespace sy::ui {

// Eased animations of one number, stepped by the frame clock of the screen that owns
// them (so they die with it and run the same in tests). A tween whose guard object is
// gone stops without calling anything.
class Tweens {
public:
    using Id = int;

    // Animates from -> to over duration seconds; apply gets each new value, done runs once
    // at the end. The first value is applied at once.
    Id add(double duration, double from, double to, QEasingCurve curve, std::function<void(double)> apply,
           std::function<void()> done = {}, QObject* guard = nullptr);
    // Stops a tween without running its done step.
    void cancel(Id id);
    void cancel_all();
    bool running(Id id) const;
    bool empty() const { return items_.empty(); }

    void step(double dt);

private:
    struct Item {
        Id id;
        double duration, from, to, elapsed;
        QEasingCurve curve;
        std::function<void(double)> apply;
        std::function<void()> done;
        bool guarded;
        QPointer<QObject> guard;
    };
    std::vector<Item> items_;
    Id last_id_ = 0;
};

} // namespace sy::ui
