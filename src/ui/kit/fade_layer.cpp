/*
 * Paints black over the canvas at a settable alpha, and hides the widget at alpha 0 so that a
 * finished fade paints nothing.
 */
#include "ui/kit/fade_layer.h"

#include <QPainter>

#include <algorithm>

namespace sy::ui {

FadeLayer::FadeLayer(QWidget* canvas) : QWidget(canvas) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Taken once: a later resize of the canvas is not followed here.
    setGeometry(canvas->rect());
    hide();
}

void FadeLayer::set_alpha(double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == _alpha) return;
    _alpha = alpha;
    setVisible(_alpha > 0.0);
    raise();
    update();
}

void FadeLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor black(Qt::black);
    black.setAlphaF(float(_alpha));
    p.fillRect(rect(), black);
}

} // namespace sy::ui
