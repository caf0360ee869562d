#pragma once
#include <QGraphicsView>

class QGraphicsProxyWidget;

namespace sy::ui {

class ScreenHost;

// The game's window: the 540 x 960 canvas scaled to the window with its aspect ratio
// kept (black bars fill the rest). Escape stands for the handset's back button; a close
// request goes to the host, which decides whether the window may close.
class GameWindow : public QGraphicsView {
    Q_OBJECT
public:
    explicit GameWindow(ScreenHost& host);
    ~GameWindow() override;

    // Canvas units per window pixel's inverse: the current scale of the canvas.
    double canvas_scale() const;
    // Whether the canvas is kept as a picture at the window's pixels, only what changed on it
    // drawn again (the default; see the constructor).
    void keep_canvas_picture(bool keep);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void fit_canvas();

    ScreenHost& _host;
    QGraphicsProxyWidget* _proxy = nullptr;
};

} // namespace sy::ui
