#include "ui/kit/touch_scroll.h"

#include <QAbstractScrollArea>
#include <QScroller>
#include <QScrollerProperties>

#include <limits>

#include "ui/kit/drag_scroll_area.h"

namespace sy::ui {

void follow_finger(QAbstractScrollArea* area) {
    // The toolkit moves the list: the kit's own rule must never start a drag beside it.
    if (auto* kit = qobject_cast<DragScrollArea*>(area))
        kit->set_drag_threshold(std::numeric_limits<double>::infinity());
    QWidget* target = area->viewport();
    // A touch screen sends presses as the left button once no one takes the touch itself.
    QScroller::grabGesture(target, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(target);
    QScrollerProperties p = scroller->scrollerProperties();
    // Text that only scrolls up and down: no sideways pull and no bounce past the ends.
    p.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                      QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                      QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    // A press reaches the button under it at once; once the touch turns into a scroll the
    // toolkit lets go of the button with a release away from it, so it does not act.
    p.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    scroller->setScrollerProperties(p);
}

bool finger_scrolling(const QAbstractScrollArea* area) {
    // Asking for the scroller of an area that never had one would make one.
    if (!area || !QScroller::hasScroller(area->viewport())) return false;
    return QScroller::scroller(area->viewport())->state() != QScroller::Inactive;
}

} // namespace sy::ui
