/*
 * Shows one message on a clock of its own: show_notice() sets _age to 0, step() adds frame time to
 * it, and both the frame demand and the opacity are read from it.
 */
#include "ui/kit/notice_layer.h"

#include <QPainter>

#include "ui/kit/style_box.h"

namespace sy::ui {

namespace {
constexpr int MARGIN = 30;
constexpr int TOP = 96;
constexpr int HEIGHT = 64;
constexpr int TEXT_PX = 19;
} // namespace

NoticeLayer::NoticeLayer(QWidget* canvas) : QWidget(canvas) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(MARGIN, TOP, canvas->width() - 2 * MARGIN, HEIGHT);
    hide();
}

void NoticeLayer::show_notice(const QString& text) {
    _text = text;
    _age = 0.0;
    show();
    raise();
    update();
}

FrameDemand NoticeLayer::frame_demand() const {
    if (!isVisible()) return FrameDemand::idle();
    if (_age < SHOW_SECONDS) return FrameDemand::after(SHOW_SECONDS - _age);
    return FrameDemand::every_frame();
}

void NoticeLayer::step(double dt) {
    if (!isVisible()) return;
    // A negative dt counts as 0, so the age never runs backwards.
    _age += dt > 0.0 ? dt : 0.0;
    if (_age >= SHOW_SECONDS + FADE_SECONDS) {
        hide();
        return;
    }
    // While the notice stands at full opacity its picture does not change, so it is not repainted.
    if (_age > SHOW_SECONDS) update();
}

void NoticeLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Halfway through the fade, at age 3.25, the opacity is 0.5.
    if (_age > SHOW_SECONDS) p.setOpacity(1.0 - (_age - SHOW_SECONDS) / FADE_SECONDS);
    paint_style_box(p, rect(), StyleBox::framed(QColor(40, 14, 14, 235), QColor(220, 90, 80), 2, 10));
    QFont f = font();
    f.setPixelSize(TEXT_PX);
    p.setFont(f);
    p.setPen(QColor(255, 225, 215));
    p.drawText(rect().adjusted(14, 0, -14, 0), Qt::AlignCenter | Qt::TextWordWrap, _text);
}

} // namespace sy::ui
