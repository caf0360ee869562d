#include "ui/kit/screen_drag_scroll.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <limits>

namespace sy::ui {

ScreenDragScroll::ScreenDragScroll(QWidget* screen, double factor)
    : QObject(screen), _screen(screen), _factor(factor) {
    // Presses go to the deepest control; watching the application sees them there.
    qApp->installEventFilter(this);
}

ScreenDragScroll::~ScreenDragScroll() { qApp->removeEventFilter(this); }

void ScreenDragScroll::set_list(QScrollArea* list) {
    _list = list;
    if (auto* area = qobject_cast<DragScrollArea*>(list))
        area->set_drag_threshold(std::numeric_limits<double>::infinity());
}

bool ScreenDragScroll::cancels_tap() const {
    return _moved && _after_drag == AfterDrag::Cancel && _pressed && _dragged &&
           _dragged->viewport()->isAncestorOf(_pressed);
}

bool ScreenDragScroll::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = drag_event_type(event);
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != _screen && !_screen->isAncestorOf(w))) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    const double y = w->mapTo(_screen, me->position()).y();
    if (type == QEvent::MouseButtonPress) {
        if (me->button() != Qt::LeftButton) return false;
        // An unaccepted press bubbles up through the parents: the deepest one counts.
        if (_pressing && _pressed && w->isAncestorOf(_pressed)) return false;
        _pressing = true;
        _moved = false;
        _pressed = w;
        _press_y = _moved_from_y = y;
        _dragged = _list;
        _start_value = _list ? _list->verticalScrollBar()->value() : 0;
    } else if (type == QEvent::MouseMove) {
        if (!_pressing || !(me->buttons() & Qt::LeftButton)) return false;
        if (!_moved && std::abs(y - _moved_from_y) > THRESHOLD) {
            _moved = true;
            // The pressed row lets go: this touch is a scroll.
            if (cancels_tap()) let_go_of_buttons(_pressed, _dragged->viewport());
        }
        if (_list) {
            if (_dragged != _list) { // a rebuild drew a new list under the finger
                _dragged = _list;
                _press_y = y;
                _start_value = _list->verticalScrollBar()->value();
            }
            const int moved = static_cast<int>(std::trunc((y - _press_y) * _factor));
            _list->verticalScrollBar()->setValue(_start_value - moved);
        }
        // A cancelled control sees no more of the touch, so it cannot press itself again.
        return cancels_tap();
    } else if (me->button() == Qt::LeftButton && _pressing) {
        _pressing = false;
        const bool eat = cancels_tap();
        _pressed = nullptr;
        return eat;
    }
    return false;
}

} // namespace sy::ui
