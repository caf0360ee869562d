#pragma once
// Waiting in real time on work that runs outside the game's clock: decoder threads, sound
// outputs, timers of the platform's own.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace sy::test {

// Runs the event loop until done holds or max_ms pass; whether it holds.
inline bool wait_until(const std::function<bool()>& done, int max_ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < max_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Runs the event loop for ms.
inline void run_events_for(int ms) {
    wait_until([] { return false; }, ms);
}

} // namespace sy::test
