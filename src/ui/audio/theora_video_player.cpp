#include "ui/audio/theora_video_player.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <pthread.h>

#include "ui/audio/theora_stream.h"
#include "ui/audio/video_view.h"

namespace sy::ui {

TheoraVideoPlayer::TheoraVideoPlayer(QWidget* parent) : view_(new VideoView(parent)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
}

TheoraVideoPlayer::~TheoraVideoPlayer() { stop(); }

QWidget* TheoraVideoPlayer::view() { return view_; }

bool TheoraVideoPlayer::load(const QString& abs_path) {
    stop();
    path_.clear();
    frame_size_ = QSize();
    frame_rate_ = 0.0;
    if (!QFileInfo(abs_path).isFile()) return false;
    std::FILE* file = std::fopen(QFile::encodeName(abs_path).constData(), "rb");
    if (!file) return false;
    std::fclose(file);
    path_ = abs_path;
    return true;
}

void TheoraVideoPlayer::play(bool loop) {
    stop();
    if (path_.isEmpty()) return;
    handover_.ready.reset();
    handover_.state = Decoding::Running;
    handover_.frame_rate = 0.0;
    handover_.place = QRectF();
    shown_any_ = false;
    playing_ = true;
    worker_ = std::jthread(
        [this, path = path_, loop](const std::stop_token& stop) { decode(handover_, path, loop, stop); });
    timer_.start(POLL_MS);
}

void TheoraVideoPlayer::stop() {
    timer_.stop();
    if (worker_.joinable()) {
        worker_.request_stop(); // wakes it where it waits for the screen
        worker_.join();
    }
    handover_.ready.reset();
    playing_ = false;
}

bool TheoraVideoPlayer::is_playing() const { return playing_ && handover_.state != Decoding::Failed; }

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
            if (!handover.taken.wait(hold, stop, [&] { return !handover.ready; })) return;
            place = handover.place;
        }
        // Made here at the size it shows, the picture needs no scaling where it is drawn.
        QImage picture;
        const TheoraStream::Step step = stream.next(picture, place);
        switch (step) {
        case TheoraStream::Step::Frame:
            pictures_this_round = pictures_ever = true;
            [[fallthrough]];
        case TheoraStream::Step::Repeat: {
            const bool fitted =
                !picture.isNull() && !place.isNull() && picture.size() == place.toAlignedRect().size();
            std::scoped_lock hold(handover.lock);
            handover.ready = Decoded{std::move(picture), stream.picture_size(), fitted ? place : QRectF()};
            break;
        }
        case TheoraStream::Step::End:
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
        std::scoped_lock hold(handover_.lock);
        frame.swap(handover_.ready);
        rate = handover_.frame_rate;
        if (view_ && view_->isVisible())
            handover_.place = view_->place().value_or(QRectF());
        else
            handover_.place = QRectF();
    }
    if (rate > 0.0) frame_rate_ = rate;
    const Decoding state = handover_.state;
    if (state == Decoding::Failed || (!frame && state == Decoding::Ended)) {
        stop();
        return;
    }
    if (!frame) {
        timer_.start(POLL_MS); // due, but not decoded yet
        return;
    }
    handover_.taken.notify_one();
    if (!frame->picture.isNull()) {
        frame_size_ = frame->size;
        if (view_) view_->set_frame(frame->picture, frame->made_for);
    }
    // Each frame is due one interval after the last was; a late one starts the count anew.
    if (!shown_any_) {
        clock_.start();
        next_due_ms_ = 0.0;
        shown_any_ = true;
    }
    const double now = double(clock_.nsecsElapsed()) / 1e6;
    const double interval = 1000.0 / std::max(frame_rate_, TheoraStream::MIN_FRAME_RATE);
    next_due_ms_ += interval;
    if (next_due_ms_ < now) next_due_ms_ = now + interval;
    timer_.start(std::max(0, int(std::lround(next_due_ms_ - now))));
    if (on_frame_shown) on_frame_shown();
}

} // namespace sy::ui
