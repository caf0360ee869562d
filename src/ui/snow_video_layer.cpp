#include "ui/snow_video_layer.h"

#include <QPainter>

#include <algorithm>

#include "ui/audio/media_backend.h"
#include "ui/audio/video_view.h"

namespace sy::ui {

SnowVideoLayer::SnowVideoLayer(QWidget* canvas, MediaBackend& media) : QWidget(canvas), _media(media) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, canvas->width(), canvas->height());
    hide();
}

SnowVideoLayer::~SnowVideoLayer() { release(); }

bool SnowVideoLayer::play_from_start(const std::string& abs_path) {
    release();
    _player = _media.create_video(this);
    QWidget* view = _player->view();
    view->hide();
    _view = qobject_cast<VideoView*>(view);
    if (!_player->load(QString::fromStdString(abs_path))) {
        release();
        hide();
        return false;
    }
    _player->play(true);
    _since_frame = 0.0;
    // The frame that starts it may have followed a long sleep.
    _since_play = -MAX_WAIT_STEP;
    show();
    return true;
}

void SnowVideoLayer::stop() {
    release();
    hide();
}

bool SnowVideoLayer::is_playing() const { return _player && _player->is_playing(); }

void SnowVideoLayer::release() {
    if (!_player) return;
    QPointer<QWidget> view = _player->view();
    _player.reset();
    delete view.data();
    _frame = QImage();
    _frame_key = 0;
}

double SnowVideoLayer::frame_interval() const {
    const double rate = _player ? _player->frame_rate() : 0.0;
    return 1.0 / (rate > 0.0 ? rate : FALLBACK_FRAME_RATE);
}

void SnowVideoLayer::step(double dt) {
    if (!_player) return;
    // Time the game spent asleep or suspended is no wait for a picture.
    _since_play += std::min(dt, MAX_WAIT_STEP);
    // A file that is no video leaves some decoders playing nothing rather than stopped.
    if (!_player->is_playing() || (_frame_key == 0 && _since_play >= FIRST_FRAME_TIMEOUT)) {
        stop();
        if (on_failed) on_failed();
        return;
    }
    _since_frame += dt;
    if (!_view || _view->frame().isNull() || _view->frame().cacheKey() == _frame_key) return;
    _frame = _view->frame();
    _frame_key = _frame.cacheKey();
    _since_frame = 0.0;
    update();
}

// The decoder keeps its own time; asking once a video frame after the last new one keeps
// in step with it, and a frame that is late is looked for again a little later.
FrameDemand SnowVideoLayer::frame_demand() const {
    if (!_player) return FrameDemand::idle();
    const double interval = frame_interval();
    if (_since_frame < interval) return FrameDemand::after(interval - _since_frame);
    return FrameDemand::after(interval / 3.0);
}

void SnowVideoLayer::paintEvent(QPaintEvent*) {
    if (_frame.isNull()) return;
    QPainter p(this);
    p.setOpacity(OPACITY);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), _frame);
}

} // namespace sy::ui
