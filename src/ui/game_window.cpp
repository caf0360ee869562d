#include "ui/game_window.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

#include "ui/kit/screen.h"
#include "ui/kit/screen_host.h"

namespace sy::ui {

namespace {

// The canvas keeps every press made on it, as a window of its own would. The scene sends the
// moves and the release only to an item that took the press, and a label or a gap lets it
// pass: without this a drag started on a list's text would never reach the list. A press
// soon after a tap comes as a double click and is kept alike.
class CanvasProxy final : public QGraphicsProxyWidget {
protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        QGraphicsProxyWidget::mousePressEvent(event);
        event->accept();
    }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override {
        QGraphicsProxyWidget::mouseDoubleClickEvent(event);
        event->accept();
    }

    // The window's kept picture asks for the part of the canvas that changed. Scaled, that part
    // is taken out to whole canvas units and whole pixels of the picture: a patch meets the
    // picture around it to the pixel, with no antialiased edge blended into old pixels nor a row
    // left unpainted. The part goes to the canvas as the region to render, with the painter's
    // clip off: Qt clips each control to what its parents show of that region, and a clip on
    // the painter would take the place of those clips, letting a list's rows be drawn wherever
    // the patch reaches past the list's box. The view and the kept picture take in only the
    // pixels they asked for, so nothing drawn around the patch shows.
    // Changes far apart (a bar at the top, a log line at the bottom) come as one exposed rect
    // around both, but as separate rects of the painter's clip: each is taken out alone, so the
    // controls between them are not drawn again.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        QWidget* canvas = widget();
        if (!canvas || !canvas->isVisible()) return;
        // The canvas's images are smoothed as they are scaled into the picture; the view
        // itself lays the picture down pixel for pixel without.
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QTransform device = painter->deviceTransform();
        const bool plain_scale =
            device.type() <= QTransform::TxScale && device.m11() > 0.0 && device.m22() > 0.0;
        const auto taken_out = [&](const QRectF& changed_rect) {
            if (!plain_scale) return (changed_rect & rect()).toAlignedRect();
            const QRectF changed = (changed_rect.adjusted(-1, -1, 1, 1) & rect()).toAlignedRect();
            const QRect pixels = device.mapRect(changed).toAlignedRect();
            return (device.inverted().mapRect(QRectF(pixels)) & rect()).toAlignedRect();
        };
        QRegion part;
        const QRegion clip = painter->hasClipping() ? painter->clipRegion() : QRegion();
        if (plain_scale && clip.rectCount() > 1) {
            for (const QRect& r : clip)
                part |= taken_out(QRectF(r) & option->exposedRect);
        } else {
            part = taken_out(option->exposedRect);
        }
        if (part.isEmpty()) return;
        painter->save();
        painter->setClipping(false);
        canvas->render(painter, part.boundingRect().topLeft(), part);
        painter->restore();
    }
};

} // namespace

GameWindow::GameWindow(ScreenHost& host) : _host(host) {
    setWindowTitle(QString::fromUtf8("霜雨江湖"));
    auto* scene = new QGraphicsScene(this);
    scene->setSceneRect(0, 0, Screen::WIDTH, Screen::HEIGHT);
    setScene(scene);
    _proxy = new CanvasProxy;
    _proxy->setWidget(host.canvas());
    scene->addItem(_proxy);
    _proxy->setPos(0, 0);
    // The canvas is kept as a picture at the window's pixels and only what changed on it is
    // drawn again (see CanvasProxy::paint): what moves over it (the weather's particles) is
    // laid over the picture instead of repainting every control beneath each frame.
    _proxy->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::black);
    // drawBackground fills the bars and the canvas covers the rest: no fill of the whole
    // view beneath them each frame.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // No smoothing of images here (the canvas asks for it as it paints into its kept picture,
    // see CanvasProxy::paint): with it, laying down the picture goes through Qt's general
    // blend, spread over its thread pool every frame, rather than a plain copy on this thread.
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(Screen::WIDTH / 4, Screen::HEIGHT / 4);

    // Start at the canvas size, smaller where the desktop is too short for it.
    QSize size(Screen::WIDTH, Screen::HEIGHT);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect avail = s->availableGeometry();
        if (avail.height() > 0 && avail.height() * 0.92 < Screen::HEIGHT) {
            const double k = avail.height() * 0.92 / Screen::HEIGHT;
            size = QSize(int(Screen::WIDTH * k), int(Screen::HEIGHT * k));
        }
    }
    resize(size);
    fit_canvas();
}

GameWindow::~GameWindow() {
    // The canvas belongs to the host: take it back from the scene before it is deleted.
    if (_proxy) _proxy->setWidget(nullptr);
}

void GameWindow::keep_canvas_picture(bool keep) {
    _proxy->setCacheMode(keep ? QGraphicsItem::DeviceCoordinateCache : QGraphicsItem::NoCache);
}

double GameWindow::canvas_scale() const { return transform().m11(); }

void GameWindow::fit_canvas() {
    const QSize vp = viewport()->size();
    const double k =
        std::max(0.01, std::min(double(vp.width()) / Screen::WIDTH, double(vp.height()) / Screen::HEIGHT));
    setTransform(QTransform::fromScale(k, k));
    centerOn(Screen::WIDTH / 2.0, Screen::HEIGHT / 2.0);
}

void GameWindow::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fit_canvas();
}

void GameWindow::drawBackground(QPainter* painter, const QRectF& rect) {
    // Only the bars and what a shaken picture leaves bare: the canvas covers the rest, and a
    // fill beneath it each frame of weather would cost as much as the frame's particles.
    const QRegion bars = QRegion(rect.toAlignedRect()) - _proxy->sceneBoundingRect().toAlignedRect();
    for (const QRect& r : bars)
        painter->fillRect(r, backgroundBrush());
}

void GameWindow::drawForeground(QPainter* painter, const QRectF& rect) {
    // A shaken picture (see shake_screen) reaches past the canvas's place: the bars cover it,
    // in whole pixels of the window.
    if (_proxy->pos().isNull()) return;
    const QTransform to_device = painter->worldTransform();
    const QRect canvas = to_device.mapRect(QRectF(0, 0, Screen::WIDTH, Screen::HEIGHT)).toRect();
    const QRegion over = QRegion(to_device.mapRect(rect).toAlignedRect()) - canvas;
    painter->save();
    painter->resetTransform();
    for (const QRect& r : over)
        painter->fillRect(r, backgroundBrush());
    painter->restore();
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        _host.back_request();
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void GameWindow::closeEvent(QCloseEvent* event) {
    if (_host.close_request())
        event->accept();
    else
        event->ignore();
}

} // namespace sy::ui
