#pragma once
#include <QColor>
#include <QRectF>

class QPainter;

namespace sy::ui {

// A box as the screens draw panels and buttons: fill, border and corner radius in one
// value. The border lies inside the rectangle.
struct StyleBox {
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    int border_width = 0;
    int radius = 0;

    // A plain fill, optionally with rounded corners.
    static StyleBox flat(const QColor& fill, int radius = 0) {
        return StyleBox{fill, Qt::transparent, 0, radius};
    }
    // A filled box with a border.
    static StyleBox framed(const QColor& fill, const QColor& border, int border_width = 2, int radius = 8) {
        return StyleBox{fill, border, border_width, radius};
    }
};

void paint_style_box(QPainter& painter, const QRectF& rect, const StyleBox& box);

} // namespace sy::ui
