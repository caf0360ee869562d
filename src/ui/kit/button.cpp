/*
 * Builds the looks of a push button and draws it. A ButtonStyle factory fills one box for each
 * state plus the text colours and font size, and set_style stores the result in the button. Each
 * paint then asks current_box which box fits the widget's state at that moment, so no state is
 * kept beside Qt's own. Hover changes and presses reach the button through event, which also drops
 * a stray double click.
 */
#include "ui/kit/button.h"

#include <QEvent>
#include <QPainter>

#include "ui/kit/palette.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {
// `factor` is a percentage of brightness and must be above zero, since it is a divisor below 100.
// darker() divides by its argument, so the factor is turned over: 80 becomes 10000 / 80 = 125, and
// brightness / 1.25 is 80% of it.
QColor shade(const QColor& c, int factor) {
    return factor >= 100 ? c.lighter(factor) : c.darker(10000 / factor);
}
} // namespace

ButtonStyle ButtonStyle::standard(int font_px) {
    ButtonStyle s;
    s.normal = StyleBox::framed(QColor(38, 36, 44), QColor(150, 125, 80), 2, 8);
    s.hover = StyleBox::framed(QColor(58, 54, 64), QColor(200, 170, 105), 2, 8);
    s.pressed = StyleBox::framed(QColor(26, 24, 30), QColor(200, 170, 105), 2, 8);
    s.disabled = StyleBox::framed(QColor(40, 40, 40), QColor(80, 80, 80), 2, 8);
    s.font_px = font_px;
    return s;
}

ButtonStyle ButtonStyle::tinted(const QColor& fill, int font_px, const QColor& text) {
    ButtonStyle s;
    const QColor border = shade(fill, 140);
    s.normal = StyleBox::framed(fill, border, 2, 8);
    s.hover = StyleBox::framed(shade(fill, 125), shade(fill, 170), 2, 8);
    s.pressed = StyleBox::framed(shade(fill, 80), border, 2, 8);
    s.disabled = StyleBox::framed(QColor(60, 60, 60), QColor(90, 90, 90), 2, 8);
    s.text = text;
    s.font_px = font_px;
    return s;
}

ButtonStyle ButtonStyle::outlined(const QColor& fill, int font_px, const QColor& text) {
    ButtonStyle s;
    s.normal = StyleBox::framed(fill, palette::FRAME_WHITE, 2, 10);
    s.hover = StyleBox::framed(shade(fill, 130), palette::FRAME_WHITE, 2, 10);
    s.pressed = StyleBox::framed(shade(fill, 80), palette::FRAME_WHITE, 2, 10);
    s.disabled = StyleBox::framed(shade(fill, 85), QColor(170, 170, 170), 2, 10);
    s.text = text;
    s.text_disabled = QColor(200, 200, 200);
    s.font_px = font_px;
    return s;
}

ButtonStyle ButtonStyle::upgrade(int font_px) { return tinted(palette::UPGRADE_GREEN, font_px); }

ButtonStyle ButtonStyle::greyed(int font_px) {
    ButtonStyle s;
    const StyleBox grey = StyleBox::framed(QColor(70, 70, 70), QColor(95, 95, 95), 2, 8);
    s.normal = s.hover = s.pressed = s.disabled = grey;
    s.text = s.text_disabled = QColor(165, 165, 165);
    s.font_px = font_px;
    return s;
}

Button::Button(const QString& text, QWidget* parent, const ButtonStyle& style) : QAbstractButton(parent) {
    setText(text);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    set_style(style);
}

void Button::set_style(const ButtonStyle& style) {
    _style = style;
    set_font_px(this, style.font_px);
    update();
}

// Measures without word wrap, so only the text's own line breaks make new lines. The height has a
// floor: text 20 high gives 36 and is raised to 44, text 40 high gives 56.
QSize Button::sizeHint() const {
    const QFontMetrics fm(font());
    const QRect r = fm.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, text());
    return {r.width() + 32, std::max(r.height() + 16, 44)};
}

bool Button::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        update();
        break;
    case QEvent::MouseButtonPress:
        _seen_press = true;
        break;
    case QEvent::MouseButtonDblClick:
        // The second tap of a double tap whose first one was on another button (which
        // then replaced the page) is not a press of this one.
        if (!_seen_press) return true;
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

// The order matters: a pressed button is usually under the pointer too, so hover is asked last.
const StyleBox& Button::current_box() const {
    if (!isEnabled()) return _style.disabled;
    if (isDown()) return _style.pressed;
    if (underMouse()) return _style.hover;
    return _style.normal;
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint_style_box(p, QRectF(rect()), current_box());
    p.setPen(isEnabled() ? _style.text : _style.text_disabled);
    p.setFont(font());
    p.drawText(rect().adjusted(6, 2, -6, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
}

} // namespace sy::ui
