/*
 * Stacks labels and buttons on a sheet at the running offset y_, then puts the sheet into a scroll
 * area. Add everything before finish(), since that fixes the sheet's height at y_.
 */
#include "ui/kit/line_column.h"

#include <QBoxLayout>
#include <QLabel>

#include <algorithm>

#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/scroll_memory.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {
constexpr int SCROLL_BAR_ROOM = 12;
}

LineColumn::LineColumn(QWidget* parent, const QRect& rect)
    : _parent(parent), _area(new DragScrollArea(parent)), _sheet(new QWidget),
      _width(rect.width() - SCROLL_BAR_ROOM) {
    _area->setGeometry(rect);
    _sheet->setAttribute(Qt::WA_TranslucentBackground);
}

QLabel* LineColumn::line(const QString& text, int px, const QColor& color, int gap_below) {
    QLabel* l = make_label(_sheet, text, px, color, Qt::AlignLeft | Qt::AlignTop, true);
    // A line is at least px + 6 high: at px 20 a wrapped height of 24 becomes 26, while 52 stays
    // 52.
    const int h = std::max(px + 6, l->heightForWidth(_width));
    l->setGeometry(0, y_, _width, h);
    y_ += h + gap_below;
    return l;
}

QLabel* LineColumn::row(const QString& text, int px, const QColor& color, int step) {
    QLabel* l = make_label(_sheet, text, px, color, Qt::AlignLeft | Qt::AlignVCenter);
    l->setGeometry(0, y_, _width, step);
    y_ += step;
    return l;
}

Button* LineColumn::button(const QString& text, int w, int h, const ButtonStyle& style) {
    auto* b = new Button(text, _sheet, style);
    b->setGeometry((_width - w) / 2, y_, w, h);
    y_ += h;
    return b;
}

DragScrollArea* LineColumn::finish(ScrollMemory* memory) {
    _sheet->setFixedSize(_width, y_);
    _area->content()->layout()->addWidget(_sheet);
    static_cast<QBoxLayout*>(_area->content()->layout())->addStretch(1);
    show_new_children(_sheet);
    _area->show();
    if (memory) memory->attach(_area);
    return _area;
}

DragScrollArea* LineColumn::finish_in_popup(const QRect& frame, std::function<void()> on_close,
                                            ScrollMemory* memory) {
    // With an area 500 high and 300 of content, spare is 200 and a frame of 600 at y 100 shrinks
    // to 400. On a parent 1280 high the shift is 440 - 100 = 340; the area moves down by it and
    // ends up 300 high.
    const int spare = std::max(0, _area->height() - y_);
    QRect box = frame.adjusted(0, 0, 0, -spare);
    const int shift = (_parent->height() - box.height()) / 2 - box.y();
    box.translate(0, shift);
    _area->setGeometry(_area->geometry().adjusted(0, shift, 0, shift - spare));
    put_popup_frame(_parent, box, std::move(on_close));
    DragScrollArea* area = finish(memory);
    // The frame is put on the parent after the area was made, so the area must be raised above it.
    area->raise();
    return area;
}

} // namespace sy::ui
