/*
 * Plays a video by decoding on a worker thread and showing the frames from a timer. The two sides
 * meet in _handover, which has room for one decoded frame: the worker waits until it is empty,
 * decodes and fills it, and tick() empties it, wakes the worker and sets the time of the next
 * tick. stop() joins the worker, so play() can reset the shared state before it starts a new one.
 */
#include "ui/audio/theora_video_player.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <pthread.h>

#include "ui/audio/theora_stream.h"
#include "ui/audio/video_view.h"

namespace sy::ui {

TheoraVideoPlayer::TheoraVideoPlayer(QWidget* parent) : _view(new VideoView(parent)) {
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { tick(); });
}

TheoraVideoPlayer::~TheoraVideoPlayer() { stop(); }

QWidget* TheoraVideoPlayer::view() { return _view; }

bool TheoraVideoPlayer::load(const QString& abs_path) {
    stop();
    _path.clear();
    _frame_size = QSize();
    _frame_rate = 0.0;
    if (!QFileInfo(abs_path).isFile()) return false;
    // Opened only to learn that it can be read; whether it holds a Theora video shows when the
    // worker opens it.
    std::FILE* file = std::fopen(QFile::encodeName(abs_path).constData(), "rb");
    if (!file) return false;
    std::fclose(file);
    _path = abs_path;
    return true;
}

void TheoraVideoPlayer::play(bool loop) {
    stop();
    if (_path.isEmpty()) return;
    _handover.ready.reset();
    _handover.state = Decoding::Running;
    _handover.frame_rate = 0.0;
    _handover.place = QRectF();
    _shown_any = false;
    _playing = true;
    _worker = std::jthread(
        [this, path = _path, loop](const std::stop_token& stop) { decode(_handover, path, loop, stop); });
    _timer.start(POLL_MS);
}

void TheoraVideoPlayer::stop() {
    _timer.stop();
    if (_worker.joinable()) {
        _worker.request_stop(); // wakes it where it waits for the screen
        _worker.join();
    }
    // With the worker joined, this needs no lock.
    _handover.ready.reset();
    _playing = false;
}

bool TheoraVideoPlayer::is_playing() const { return _playing && _handover.state != Decoding::Failed; }

void TheoraVideoPlayer::decode(Handover& handover, const QString& path, bool loop,
                               const std::stop_token& stop) {
#ifdef __linux__
    pthread_setname_np(pthread_self(), WORKER_NAME);
#endif
    TheoraStream stream(path, stop);
    const auto finish = [&](Decoding how) { handover.state = how; };
    if (!stream.open()) return finish(Decoding::Failed);
    {
        std::scoped_lock hold(handover.lock);
        handover.frame_rate = stream.frame_rate();
    }
    bool pictures_this_round = false;
    bool pictures_ever = false;
    for (;;) {
        QRectF place;
        {
            std::unique_lock hold(handover.lock);
            // False only when a stop was requested and the slot is still full.
            if (!handover.taken.wait(hold, stop, [&] { return !handover.ready; })) return;
            place = handover.place;
        }
        // Made here at the size it shows, the picture needs no scaling where it is drawn.
        QImage picture;
        // Runs without the lock, so tick() does not wait for a decode.
        const TheoraStream::Step step = stream.next(picture, place);
        switch (step) {
        case TheoraStream::Step::Frame:
            pictures_this_round = pictures_ever = true;
            [[fallthrough]];
        case TheoraStream::Step::Repeat: {
            // next() may fall back to the full size, so the size tells which picture came: a place
            // 100 wide at x 10.5 aligns to 10 up to 111 and needs a picture 101 wide. A Repeat
            // leaves picture null.
            const bool fitted =
                !picture.isNull() && !place.isNull() && picture.size() == place.toAlignedRect().size();
            std::scoped_lock hold(handover.lock);
            handover.ready = Decoded{std::move(picture), stream.picture_size(), fitted ? place : QRectF()};
            break;
        }
        case TheoraStream::Step::End:
            // A stop also comes back as End.
            if (stop.stop_requested()) return;
            // A round without a picture would loop on nothing for ever.
            if (!loop || !pictures_this_round)
                return finish(pictures_ever ? Decoding::Ended : Decoding::Failed);
            if (!stream.rewind()) return finish(Decoding::Failed);
            pictures_this_round = false;
            break;
        case TheoraStream::Step::Failed:
            return finish(Decoding::Failed);
        }
    }
}

void TheoraVideoPlayer::tick() {
    std::optional<Decoded> frame;
    double rate = 0.0;
    {
        std::scoped_lock hold(_handover.lock);
        frame.swap(_handover.ready);
        rate = _handover.frame_rate;
        if (_view && _view->isVisible())
            _handover.place = _view->place().value_or(QRectF());
        else
            _handover.place = QRectF();
    }
    if (rate > 0.0) _frame_rate = rate;
    const Decoding state = _handover.state;
    // The worker can finish between the swap and this read of state, so a frame in hand is still
    // shown and the end is taken at the next tick.
    if (state == Decoding::Failed || (!frame && state == Decoding::Ended)) {
        stop();
        return;
    }
    if (!frame) {
        _timer.start(POLL_MS); // due, but not decoded yet
        return;
    }
    _handover.taken.notify_one();
    // A null picture is a Repeat: the view keeps what it has, and only the time moves on.
    if (!frame->picture.isNull()) {
        _frame_size = frame->size;
        if (_view) _view->set_frame(frame->picture, frame->made_for);
    }
    // Each frame is due one interval after the last was; a late one starts the count anew.
    if (!_shown_any) {
        _clock.start();
        _next_due_ms = 0.0;
        _shown_any = true;
    }
    const double now = double(_clock.nsecsElapsed()) / 1e6;
    const double interval = 1000.0 / std::max(_frame_rate, TheoraStream::MIN_FRAME_RATE);
    // Counted from the last due time, so small timer delays do not add up. At 25 frames a second
    // the interval is 40 ms: a tick at 43 ms moves the due time from 40 to 80 and waits 37; one at
    // 95 ms finds 80 already past and takes 135.
    _next_due_ms += interval;
    if (_next_due_ms < now) _next_due_ms = now + interval;
    _timer.start(std::max(0, int(std::lround(_next_due_ms - now))));
    // Comes last, so that a callback that calls stop() also stops the timer just set.
    if (on_frame_shown) on_frame_shown();
}

} // namespace sy::ui
