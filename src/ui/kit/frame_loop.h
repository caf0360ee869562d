#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace sy::ui {

class ScreenHost;

// Runs the host's frames, and only while something needs them (platform/frame_demand.h).
// Just before the event loop would sleep, the loop asks the host how soon the next frame
// is needed and arms its one timer for it: at the display rate while anything animates,
// at the due time of the soonest countdown otherwise, not at all while nothing is due (a
// tap or another event wakes the question again). Each frame is told the time since the
// frame before, however long the sleep between them was.
class FrameLoop final : public QObject {
    Q_OBJECT
public:
    static constexpr int FRAMES_PER_SECOND = 60;

    explicit FrameLoop(ScreenHost& host, QObject* parent = nullptr);
    ~FrameLoop() override;

    // The first frame follows at once and is told no time at all; the next counts from the
    // moment the first was painted. The event loop ends (exit status 0) as soon as the host
    // asks for it, after the frame or the event that asked.
    void start();
    // Asks the question again soon. Safe from any thread (a background save that ended).
    void wake();

    // For checks and benchmarks: frames run so far, and the wait armed now in seconds
    // (nothing while the loop sleeps until an event wakes it).
    std::uint64_t frames_run() const { return _frames_run; }
    std::optional<double> armed_wait() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedule();
    void run_frame();
    bool end_if_quitting();

    ScreenHost& _host;
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _last_frame_ns = 0;
    qint64 _armed_due_ns = 0;
    std::uint64_t _frames_run = 0;
    bool _started = false;
    bool _in_frame = false;
    bool _awaiting_first_paint = false;
};

} // namespace sy::ui
