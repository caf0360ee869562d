#include "ui/kit/frame_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

#include "ui/kit/screen_host.h"

namespace sy::ui {

namespace {
constexpr qint64 NS_PER_MS = 1000000;
constexpr qint64 FRAME_NS = 1000000000 / FrameLoop::FRAMES_PER_SECOND;
// A wait longer than this wakes once on the way and asks again.
constexpr qint64 LONGEST_WAIT_MS = INT_MAX / 2;
} // namespace

FrameLoop::FrameLoop(ScreenHost& host, QObject* parent) : QObject(parent), _host(host) {
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, [this] { run_frame(); });
}

FrameLoop::~FrameLoop() = default;

void FrameLoop::start() {
    if (_started) return;
    _started = true;
    _clock.start();
    _last_frame_ns = 0;
    // Whatever an event handler changed, the question is asked before the next sleep.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { schedule(); });
    _armed_due_ns = 0;
    if (QWidget* canvas = _host.canvas()) canvas->installEventFilter(this);
    _timer.start(0);
}

void FrameLoop::wake() {
    QMetaObject::invokeMethod(
        this, [this] { schedule(); }, Qt::QueuedConnection);
}

std::optional<double> FrameLoop::armed_wait() const {
    if (!_timer.isActive()) return std::nullopt;
    return std::max<qint64>(0, _armed_due_ns - _clock.nsecsElapsed()) / 1e9;
}

void FrameLoop::schedule() {
    // The first frame always runs.
    if (!_started || _in_frame || _frames_run == 0) return;
    // A quit asked for by a tap ends the game before another frame could save or step.
    if (end_if_quitting()) return;
    const FrameDemand demand = _host.frame_demand();
    if (demand.is_idle()) {
        _timer.stop();
        return;
    }
    const qint64 now = _clock.nsecsElapsed();
    // Never faster than the display rate; a countdown is never woken for early, so its
    // frame is rounded up to the next millisecond.
    const qint64 paced = _last_frame_ns + FRAME_NS;
    qint64 wait_ms;
    if (demand.is_every_frame()) {
        wait_ms = std::max<qint64>(0, (paced - now + NS_PER_MS / 2) / NS_PER_MS);
    } else {
        const double wait_ns = std::min(demand.wait() * 1e9, double(LONGEST_WAIT_MS) * NS_PER_MS);
        const qint64 due = std::max(paced, now + static_cast<qint64>(std::ceil(wait_ns)));
        wait_ms = std::min(LONGEST_WAIT_MS, (due - now + NS_PER_MS - 1) / NS_PER_MS);
    }
    const qint64 due = now + wait_ms * NS_PER_MS;
    // An armed frame is never put off: a countdown of frame time answers the same wait
    // every time it is asked between frames, and events that keep coming (a video, a
    // moving pointer) would otherwise push its frame back for ever. A frame that comes
    // early because a demand went away only asks again.
    if (_timer.isActive() && due > _armed_due_ns - NS_PER_MS) return;
    _armed_due_ns = due;
    _timer.start(static_cast<int>(wait_ms));
}

void FrameLoop::run_frame() {
    if (end_if_quitting()) return;
    const qint64 now = _clock.nsecsElapsed();
    // The first frame carries nothing of the start-up before it.
    const double dt = _frames_run == 0 ? 0.0 : double(now - _last_frame_ns) / 1e9;
    _last_frame_ns = now;
    ++_frames_run;
    _in_frame = true;
    _host.frame(dt);
    _in_frame = false;
    if (_frames_run == 1) _awaiting_first_paint = true;
    if (end_if_quitting()) return;
    schedule();
}

bool FrameLoop::end_if_quitting() {
    if (!_host.should_quit()) return false;
    _timer.stop();
    // The rules have decided: exit() ends the event loop without asking the windows, one of
    // which refuses every close from the hub on, so a quit() would be cancelled.
    QCoreApplication::exit(0);
    return true;
}

bool FrameLoop::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && _awaiting_first_paint) {
        _awaiting_first_paint = false;
        // Once the first frame is on screen, its time counts from there: the paint itself
        // (fonts, the first layout) is no time the player has seen go by.
        QMetaObject::invokeMethod(
            this,
            [this, frames = _frames_run] {
                if (_frames_run == frames) _last_frame_ns = _clock.nsecsElapsed();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sy::ui
