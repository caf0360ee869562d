#include "ui/kit/screen_drag_scroll.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace sy::ui {

ScreenDragScroll::ScreenDragScroll(QWidget* screen, double factor)
    : QObject(screen), screen_(screen), factor_(factor) {
    // Presses go to the deepest control; watching the application sees them there.
    qApp->installEventFilter(this);
}

ScreenDragScroll::~ScreenDragScroll() { qApp->removeEventFilter(this); }

void ScreenDragScroll::set_list(QScrollArea* list) { list_ = list; }

bool ScreenDragScroll::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != screen_ && !screen_->isAncestorOf(w))) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    const double y = w->mapTo(screen_, me->position()).y();
    if (type == QEvent::MouseButtonPress) {
        if (me->button() != Qt::LeftButton) return false;
        pressing_ = true;
        press_y_ = y;
        dragged_ = list_;
        start_value_ = list_ ? list_->verticalScrollBar()->value() : 0;
    } else if (type == QEvent::MouseMove) {
        if (!pressing_ || !(me->buttons() & Qt::LeftButton) || !list_) return false;
        if (dragged_ != list_) { // a rebuild drew a new list under the finger
            dragged_ = list_;
            press_y_ = y;
            start_value_ = list_->verticalScrollBar()->value();
        }
        const int moved = static_cast<int>(std::trunc((y - press_y_) * factor_));
        list_->verticalScrollBar()->setValue(start_value_ - moved);
    } else if (me->button() == Qt::LeftButton) {
        pressing_ = false;
    }
    return false;
}

} // namespace sy::ui
