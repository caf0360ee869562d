#pragma once
#include <QMetaObject>
#include <QPointer>

#include "ui/kit/drag_scroll_area.h"

namespace sy::ui {

// Keeps a list's scroll offset across the rebuilds of its screen. A screen lets go of the
// old list when it starts building (the old list's bar must not report its removal) and
// attaches the new one, which is laid out at once and put back at the kept offset.
class ScrollMemory {
public:
    ~ScrollMemory() { release(); }
    void attach(DragScrollArea* area);
    void release();
    // Back to the top for the next list.
    void reset() { _offset = 0; }
    int offset() const { return _offset; }
    DragScrollArea* area() const { return _area; }

private:
    QPointer<DragScrollArea> _area;
    QMetaObject::Connection _follow;
    int _offset = 0;
};

} // namespace sy::ui
