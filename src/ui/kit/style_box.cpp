#include "ui/kit/style_box.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sy::ui {

void paint_style_box(QPainter& painter, const QRectF& rect, const StyleBox& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, box.radius > 0);
    const double bw = box.border.alpha() > 0 ? std::max(0, box.border_width) : 0.0;
    const double radius = std::min<double>(box.radius, std::min(rect.width(), rect.height()) / 2.0);
    if (box.fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(rect, radius, radius);
        painter.fillPath(path, box.fill);
    }
    if (bw > 0) {
        const QRectF inner = rect.adjusted(bw / 2.0, bw / 2.0, -bw / 2.0, -bw / 2.0);
        QPen pen(box.border, bw);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double r = std::max(0.0, radius - bw / 2.0);
        painter.drawRoundedRect(inner, r, r);
    }
    painter.restore();
}

} // namespace sy::ui
