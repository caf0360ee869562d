#include "ui/kit/style_box.h"

#include <QCache>
#include <QHashFunctions>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sy::ui {

namespace {

void draw_box(QPainter& painter, const QRectF& rect, const StyleBox& box) {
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

struct BoxKey {
    int w = 0, h = 0;
    QRgb fill = 0, border = 0;
    int border_width = 0, radius = 0;
    bool operator==(const BoxKey&) const = default;
};

size_t qHash(const BoxKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.w, k.h, k.fill, k.border, k.border_width, k.radius);
}

// Boxes drawn once at their size and laid down as pictures after: an antialiased round
// rectangle costs far more than copying its pixels, and a tall one is spread over Qt's
// thread pool row by row. Cost in KiB.
QCache<BoxKey, QImage>& boxes() {
    static QCache<BoxKey, QImage> cache(16 * 1024);
    return cache;
}

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-9; }

} // namespace

void paint_style_box(QPainter& painter, const QRectF& rect, const StyleBox& box) {
    const bool framed = box.border.alpha() > 0 && box.border_width > 0;
    if (box.fill.alpha() == 0 && !framed) return;
    const QTransform device = painter.deviceTransform();
    // A plain rectangle is a fill already; anything but a whole-pixel move would
    // draw the picture differently from the box.
    const bool cached = (box.radius > 0 || framed) && device.type() <= QTransform::TxTranslate &&
                        painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                        whole(device.dx() + rect.x()) && whole(device.dy() + rect.y()) &&
                        whole(rect.width()) && whole(rect.height()) && rect.width() > 0 &&
                        rect.height() > 0 && rect.width() * rect.height() <= 1024.0 * 1024.0;
    if (!cached) {
        draw_box(painter, rect, box);
        return;
    }
    const BoxKey key{int(std::lround(rect.width())),  int(std::lround(rect.height())), box.fill.rgba(),
                     framed ? box.border.rgba() : 0u, framed ? box.border_width : 0,   box.radius};
    QImage* picture = boxes().object(key);
    if (!picture) {
        picture = new QImage(key.w, key.h, QImage::Format_ARGB32_Premultiplied);
        picture->fill(Qt::transparent);
        {
            QPainter p(picture);
            draw_box(p, QRectF(0, 0, key.w, key.h), box);
        }
        const qsizetype kib = std::max<qsizetype>(1, picture->sizeInBytes() / 1024);
        if (!boxes().insert(key, picture, kib)) {
            draw_box(painter, rect, box);
            return;
        }
    }
    painter.drawImage(rect.topLeft(), *picture);
}

} // namespace sy::ui
