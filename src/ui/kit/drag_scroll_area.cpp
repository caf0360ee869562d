#include "ui/kit/drag_scroll_area.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace sy::ui {

DragScrollArea::DragScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // The style sheet goes on the bar alone: one on the area would reach the rows inside and
    // cut them off from the theme's font.
    setAutoFillBackground(false);
    verticalScrollBar()->setStyleSheet(
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,90); border-radius: 3px;"
        " min-height: 30px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }");
    auto* column = new QWidget;
    column->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWidget(column);
    // setWidget() turns background filling on; the column stays see-through so panels under
    // the list keep their own fill.
    column->setAutoFillBackground(false);
    // Presses go to the deepest control first; watching the application sees them there.
    qApp->installEventFilter(this);
}

DragScrollArea::~DragScrollArea() { qApp->removeEventFilter(this); }

namespace {
constexpr char AFTER_DRAG_PROPERTY[] = "sy_after_drag";
}

void DragScrollArea::set_after_drag(QWidget* control, AfterDrag rule) {
    control->setProperty(AFTER_DRAG_PROPERTY, int(rule));
}

AfterDrag DragScrollArea::rule_for(QWidget* pressed) const {
    for (QWidget* p = pressed; p && p != viewport(); p = p->parentWidget()) {
        const QVariant v = p->property(AFTER_DRAG_PROPERTY);
        if (v.isValid()) return AfterDrag(v.toInt());
    }
    return _after_drag;
}

bool DragScrollArea::owns(QObject* o) const {
    auto* w = qobject_cast<QWidget*>(o);
    return w && (w == viewport() || viewport()->isAncestorOf(w));
}

bool DragScrollArea::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = drag_event_type(event);
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!owns(watched)) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    auto* w = static_cast<QWidget*>(watched);
    const QPointF pos = w->mapTo(viewport(), me->position());

    if (type == QEvent::MouseButtonPress) {
        if (me->button() != Qt::LeftButton) return false;
        // An unaccepted press bubbles up through the parents: the deepest one counts.
        if (_pressing && me->timestamp() == _press_time && _pressed && w->isAncestorOf(_pressed))
            return false;
        _press_time = me->timestamp();
        _pressing = true;
        _dragging = false;
        _press_pos = pos;
        _start_v = verticalScrollBar()->value();
        _start_h = horizontalScrollBar()->value();
        _pressed = w;
        return false;
    }
    if (type == QEvent::MouseMove) {
        if (!_pressing || !(me->buttons() & Qt::LeftButton)) return false;
        const QPointF d = pos - _press_pos;
        // Sideways travel alone never makes a drag: a finger rarely lifts where it landed.
        if (!_dragging && std::abs(d.y()) > _threshold) {
            _dragging = true;
            _drag_rule = rule_for(_pressed);
            // Unless it takes taps after a drag, the control under the finger lets go.
            if (_drag_rule == AfterDrag::Cancel) let_go_of_buttons(_pressed, viewport());
        }
        if (!_dragging) return false;
        verticalScrollBar()->setValue(_start_v - int(std::lround(d.y() * _factor)));
        horizontalScrollBar()->setValue(_start_h - int(std::lround(d.x() * _factor)));
        return true;
    }
    // Release.
    if (me->button() != Qt::LeftButton || !_pressing) return false;
    _pressing = false;
    _pressed = nullptr;
    if (_dragging) {
        _dragging = false;
        // A control that keeps its tap gets the release, and acts if the finger is still on it.
        return _drag_rule == AfterDrag::Cancel;
    }
    return false;
}

QEvent::Type drag_event_type(const QEvent* event) {
    return event->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : event->type();
}

void let_go_of_buttons(QWidget* w, const QWidget* stop) {
    for (QWidget* p = w; p && p != stop; p = p->parentWidget())
        if (auto* b = qobject_cast<QAbstractButton*>(p)) b->setDown(false);
}

} // namespace sy::ui
