#include "ui/kit/screen_drag_scroll.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <limits>

namespace sy::ui {

ScreenDragScroll::ScreenDragScroll(QWidget* screen, double factor)
    : QObject(screen), screen_(screen), factor_(factor) {
    // Presses go to the deepest control; watching the application sees them there.
    qApp->installEventFilter(this);
}

ScreenDragScroll::~ScreenDragScroll() { qApp->removeEventFilter(this); }

void ScreenDragScroll::set_list(QScrollArea* list) {
    list_ = list;
    if (auto* area = qobject_cast<DragScrollArea*>(list))
        area->set_drag_threshold(std::numeric_limits<double>::infinity());
}

bool ScreenDragScroll::cancels_tap() const {
    return moved_ && after_drag_ == AfterDrag::Cancel && pressed_ && dragged_ &&
           dragged_->viewport()->isAncestorOf(pressed_);
}

bool ScreenDragScroll::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = drag_event_type(event);
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != screen_ && !screen_->isAncestorOf(w))) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    const double y = w->mapTo(screen_, me->position()).y();
    if (type == QEvent::MouseButtonPress) {
        if (me->button() != Qt::LeftButton) return false;
        // An unaccepted press bubbles up through the parents: the deepest one counts.
        if (pressing_ && pressed_ && w->isAncestorOf(pressed_)) return false;
        pressing_ = true;
        moved_ = false;
        pressed_ = w;
        press_y_ = moved_from_y_ = y;
        dragged_ = list_;
        start_value_ = list_ ? list_->verticalScrollBar()->value() : 0;
    } else if (type == QEvent::MouseMove) {
        if (!pressing_ || !(me->buttons() & Qt::LeftButton)) return false;
        if (!moved_ && std::abs(y - moved_from_y_) > THRESHOLD) {
            moved_ = true;
            // The pressed row lets go: this touch is a scroll.
            if (cancels_tap()) let_go_of_buttons(pressed_, dragged_->viewport());
        }
        if (list_) {
            if (dragged_ != list_) { // a rebuild drew a new list under the finger
                dragged_ = list_;
                press_y_ = y;
                start_value_ = list_->verticalScrollBar()->value();
            }
            const int moved = static_cast<int>(std::trunc((y - press_y_) * factor_));
            list_->verticalScrollBar()->setValue(start_value_ - moved);
        }
        // A cancelled control sees no more of the touch, so it cannot press itself again.
        return cancels_tap();
    } else if (me->button() == Qt::LeftButton && pressing_) {
        pressing_ = false;
        const bool eat = cancels_tap();
        pressed_ = nullptr;
        return eat;
    }
    return false;
}

} // namespace sy::ui
