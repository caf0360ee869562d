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
    : parent_(parent), area_(new DragScrollArea(parent)), sheet_(new QWidget),
      width_(rect.width() - SCROLL_BAR_ROOM) {
    area_->setGeometry(rect);
    sheet_->setAttribute(Qt::WA_TranslucentBackground);
}

QLabel* LineColumn::line(const QString& text, int px, const QColor& color, int gap_below) {
    QLabel* l = make_label(sheet_, text, px, color, Qt::AlignLeft | Qt::AlignTop, true);
    const int h = std::max(px + 6, l->heightForWidth(width_));
    l->setGeometry(0, y_, width_, h);
    y_ += h + gap_below;
    return l;
}

QLabel* LineColumn::row(const QString& text, int px, const QColor& color, int step) {
    QLabel* l = make_label(sheet_, text, px, color, Qt::AlignLeft | Qt::AlignVCenter);
    l->setGeometry(0, y_, width_, step);
    y_ += step;
    return l;
}

Button* LineColumn::button(const QString& text, int w, int h, const ButtonStyle& style) {
    auto* b = new Button(text, sheet_, style);
    b->setGeometry((width_ - w) / 2, y_, w, h);
    y_ += h;
    return b;
}

DragScrollArea* LineColumn::finish(ScrollMemory* memory) {
    sheet_->setFixedSize(width_, y_);
    area_->content()->layout()->addWidget(sheet_);
    static_cast<QBoxLayout*>(area_->content()->layout())->addStretch(1);
    show_new_children(sheet_);
    area_->show();
    if (memory) memory->attach(area_);
    return area_;
}

DragScrollArea* LineColumn::finish_in_popup(const QRect& frame, std::function<void()> on_close,
                                            ScrollMemory* memory) {
    const int spare = std::max(0, area_->height() - y_);
    QRect box = frame.adjusted(0, 0, 0, -spare);
    const int shift = (parent_->height() - box.height()) / 2 - box.y();
    box.translate(0, shift);
    area_->setGeometry(area_->geometry().adjusted(0, shift, 0, shift - spare));
    put_popup_frame(parent_, box, std::move(on_close));
    DragScrollArea* area = finish(memory);
    area->raise();
    return area;
}

} // namespace sy::ui
