#include "ui/kit/scroll_memory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>

#include "ui/kit/drag_scroll_area.h"

namespace sy::ui {

void ScrollMemory::attach(DragScrollArea* area) {
    release();
    area_ = area;
    if (!area) return;
    // Lay the new list out now, so its range is known before the position is set.
    if (QLayout* l = area->content()->layout()) l->activate();
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(area, &relayout);
    area->verticalScrollBar()->setValue(offset_);
    follow_ = QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area,
                               [this](int v) { offset_ = v; });
}

void ScrollMemory::release() {
    QObject::disconnect(follow_);
    area_ = nullptr;
}

} // namespace sy::ui
