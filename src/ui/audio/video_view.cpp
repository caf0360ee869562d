#include "ui/audio/video_view.h"

#include <QPainter>

namespace sy::ui {

VideoView::VideoView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void VideoView::set_frame(const QImage& frame) { set_frame(frame, QRectF()); }

void VideoView::set_frame(const QImage& frame, const QRectF& made_for) {
    _frame = frame;
    _made_for = made_for;
    // An opaque picture made for the view's own pixels covers all of it, so what lies beneath
    // need not be painted first each frame.
    const bool opaque = !_frame.isNull() && !_frame.hasAlphaChannel() && !_made_for.isNull() && _place &&
                        *_place == _made_for;
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque) setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    update();
}

void VideoView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QTransform device = p.deviceTransform();
    if (device.type() <= QTransform::TxScale && device.m11() > 0.0 && device.m22() > 0.0)
        _place = device.mapRect(QRectF(rect()));
    else
        _place.reset();
    if (_frame.isNull()) return;
    if (!_made_for.isNull() && _place && *_place == _made_for) {
        // Already at the device's pixels: copied, not filtered.
        p.setWorldTransform(device.inverted() * p.worldTransform());
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawImage(_made_for.toAlignedRect().topLeft(), _frame);
        return;
    }
    // The view moved since the frame was made: beneath its stretched edges, which may fall
    // between the device's pixels, goes the window's colour.
    if (testAttribute(Qt::WA_OpaquePaintEvent)) p.fillRect(rect(), palette().window());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_made_for.isNull()) {
        p.drawImage(rect(), _frame);
        return;
    }
    // Made for another place (the window was resized): its picture stretched anew.
    p.drawImage(QRectF(rect()), _frame, _made_for.translated(-_made_for.toAlignedRect().topLeft()));
}

} // namespace sy::ui
