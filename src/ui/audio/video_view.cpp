#include "ui/audio/video_view.h"

#include <QPainter>

namespace sy::ui {

VideoView::VideoView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void VideoView::set_frame(const QImage& frame) { set_frame(frame, QRectF()); }

void VideoView::set_frame(const QImage& frame, const QRectF& made_for) {
    frame_ = frame;
    made_for_ = made_for;
    update();
}

void VideoView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QTransform device = p.deviceTransform();
    if (device.type() <= QTransform::TxScale && device.m11() > 0.0 && device.m22() > 0.0)
        place_ = device.mapRect(QRectF(rect()));
    else
        place_.reset();
    if (frame_.isNull()) return;
    if (!made_for_.isNull() && place_ && *place_ == made_for_) {
        // Already at the device's pixels: copied, not filtered.
        p.setWorldTransform(device.inverted() * p.worldTransform());
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawImage(made_for_.toAlignedRect().topLeft(), frame_);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (made_for_.isNull()) {
        p.drawImage(rect(), frame_);
        return;
    }
    // Made for another place (the window was resized): its picture stretched anew.
    p.drawImage(QRectF(rect()), frame_, made_for_.translated(-made_for_.toAlignedRect().topLeft()));
}

} // namespace sy::ui
