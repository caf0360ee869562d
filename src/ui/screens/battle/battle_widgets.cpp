#include "ui/screens/battle/battle_widgets.h"

#include <QPainter>

#include <algorithm>

#include "ui/kit/palette.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

BattleBar::BattleBar(QWidget* parent, const QColor& fill, const QColor& text_color)
    : QWidget(parent), fill_(fill), text_color_(text_color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    set_font_px(this, 11);
}

void BattleBar::set_values(double fill_share, const QString& text) {
    fill_share = std::clamp(fill_share, 0.0, 1.0);
    // A change below a pixel of fill is not worth a repaint.
    if (text == text_ && std::abs(fill_share - share_) * width() < 0.5) return;
    share_ = fill_share;
    text_ = text;
    update();
}

void BattleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette::BAR_TRACK);
    p.fillRect(QRectF(0, 0, width() * share_, height()), fill_);
    p.setPen(text_color_);
    p.drawText(rect(), Qt::AlignCenter, text_);
}

StunStroke::StunStroke(QWidget* parent, int width_px) : QWidget(parent), width_px_(width_px) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void StunStroke::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, width_px_, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(width() * 0.1, height() * 0.9), QPointF(width() * 0.9, height() * 0.1));
}

} // namespace sy::ui
