#include "ui/audio/video_view.h"

#include <QPainter>

namespace sy::ui {

VideoView::VideoView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void VideoView::set_frame(const QImage& frame) {
    frame_ = frame;
    update();
}

void VideoView::paintEvent(QPaintEvent*) {
    if (frame_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), frame_);
}

} // namespace sy::ui
