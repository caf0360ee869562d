#include "ui/snow_video_layer.h"

#include <QPainter>

#include <algorithm>

#include "ui/audio/media_backend.h"
#include "ui/audio/video_view.h"

namespace sy::ui {

SnowVideoLayer::SnowVideoLayer(QWidget* canvas, MediaBackend& media) : QWidget(canvas), media_(media) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, canvas->width(), canvas->height());
    hide();
}

SnowVideoLayer::~SnowVideoLayer() { release(); }

bool SnowVideoLayer::play_from_start(const std::string& abs_path) {
    release();
    player_ = media_.create_video(this);
    QWidget* view = player_->view();
    view->hide();
    view_ = qobject_cast<VideoView*>(view);
    if (!player_->load(QString::fromStdString(abs_path))) {
        release();
        hide();
        return false;
    }
    player_->play(true);
    since_frame_ = 0.0;
    // The frame that starts it may have followed a long sleep.
    since_play_ = -MAX_WAIT_STEP;
    show();
    return true;
}

void SnowVideoLayer::stop() {
    release();
    hide();
}

bool SnowVideoLayer::is_playing() const { return player_ && player_->is_playing(); }

void SnowVideoLayer::release() {
    if (!player_) return;
    QPointer<QWidget> view = player_->view();
    player_.reset();
    delete view.data();
    frame_ = QImage();
    frame_key_ = 0;
}

double SnowVideoLayer::frame_interval() const {
    const double rate = player_ ? player_->frame_rate() : 0.0;
    return 1.0 / (rate > 0.0 ? rate : FALLBACK_FRAME_RATE);
}

void SnowVideoLayer::step(double dt) {
    if (!player_) return;
    // Time the game spent asleep or suspended is no wait for a picture.
    since_play_ += std::min(dt, MAX_WAIT_STEP);
    // A file that is no video leaves some decoders playing nothing rather than stopped.
    if (!player_->is_playing() || (frame_key_ == 0 && since_play_ >= FIRST_FRAME_TIMEOUT)) {
        stop();
        if (on_failed) on_failed();
        return;
    }
    since_frame_ += dt;
    if (!view_ || view_->frame().isNull() || view_->frame().cacheKey() == frame_key_) return;
    frame_ = view_->frame();
    frame_key_ = frame_.cacheKey();
    since_frame_ = 0.0;
    update();
}

// The decoder keeps its own time; asking once a video frame after the last new one keeps
// in step with it, and a frame that is late is looked for again a little later.
FrameDemand SnowVideoLayer::frame_demand() const {
    if (!player_) return FrameDemand::idle();
    const double interval = frame_interval();
    if (since_frame_ < interval) return FrameDemand::after(interval - since_frame_);
    return FrameDemand::after(interval / 3.0);
}

void SnowVideoLayer::paintEvent(QPaintEvent*) {
    if (frame_.isNull()) return;
    QPainter p(this);
    p.setOpacity(OPACITY);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), frame_);
}

} // namespace sy::ui
