/*
 * Draws a style box and lets one flag decide whether mouse events end here: an accepted event
 * stops, while QWidget's own handlers let it go on to the parent.
 */
#include "ui/kit/panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace sy::ui {

Panel::Panel(QWidget* parent, const StyleBox& box) : QWidget(parent), _box(box) {}

void Panel::set_style(const StyleBox& box) {
    _box = box;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint_style_box(p, QRectF(rect()), _box);
}

void Panel::mousePressEvent(QMouseEvent* event) {
    if (_stops_pointer)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    if (_stops_pointer)
        event->accept();
    else
        QWidget::mouseReleaseEvent(event);
}

// The second press of a quick pair arrives as a double click, so it follows the same rule.
void Panel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (_stops_pointer)
        event->accept();
    else
        QWidget::mouseDoubleClickEvent(event);
}

} // namespace sy::ui
