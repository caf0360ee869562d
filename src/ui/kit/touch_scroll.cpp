#include "ui/kit/touch_scroll.h"

#include <QAbstractScrollArea>
#include <QScroller>
#include <QScrollerProperties>

namespace sy::ui {

void follow_finger(QAbstractScrollArea* area) {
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
    scroller->setScrollerProperties(p);
}

} // namespace sy::ui
