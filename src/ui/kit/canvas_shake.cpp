#include "ui/kit/canvas_shake.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

#include <cmath>

#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

// The offset in whole pixels of the window: moved by a part of a pixel, the kept picture would
// be laid at a place it was not drawn for, and what is drawn into it again would not meet
// the rest.
QPointF in_whole_pixels(const QGraphicsProxyWidget& proxy, QPoint offset) {
    const QList<QGraphicsView*> views = proxy.scene() ? proxy.scene()->views() : QList<QGraphicsView*>();
    if (views.size() != 1) return offset;
    const QTransform t = views.front()->transform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0.0 || t.m22() <= 0.0) return offset;
    return {std::round(offset.x() * t.m11()) / t.m11(), std::round(offset.y() * t.m22()) / t.m22()};
}

} // namespace

void shake_screen(QWidget& screen, QPoint offset) {
    QWidget* canvas = screen.parentWidget();
    QGraphicsProxyWidget* proxy = canvas && canvas->isWindow() ? canvas->graphicsProxyWidget() : nullptr;
    const bool kept = proxy && proxy->cacheMode() != QGraphicsItem::NoCache;
    const bool move_picture = kept && !offset.isNull() && !sibling_above_shows(screen);
    const QPoint screen_at = move_picture ? QPoint() : offset;
    const QPointF picture_at = move_picture ? in_whole_pixels(*proxy, offset) : QPointF();
    if (screen.pos() != screen_at) screen.move(screen_at);
    if (proxy && proxy->pos() != picture_at) proxy->setPos(picture_at);
}

} // namespace sy::ui
