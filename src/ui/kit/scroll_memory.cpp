#include "ui/kit/scroll_memory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>

#include "ui/kit/drag_scroll_area.h"

namespace sy::ui {

void ScrollMemory::attach(DragScrollArea* area) {
    release();
    _area = area;
    if (!area) return;
    // Lay the new list out now, so its range is known before the position is set.
    if (QLayout* l = area->content()->layout()) l->activate();
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(area, &relayout);
    area->verticalScrollBar()->setValue(_offset);
    _follow = QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area,
                               [this](int v) { _offset = v; });
}

void ScrollMemory::release() {
    QObject::disconnect(_follow);
    _area = nullptr;
}

} // namespace sy::ui
