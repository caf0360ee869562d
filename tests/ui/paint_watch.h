#pragma once
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace sy::test {

// Counts the paints of a screen and everything on it while it lives.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* screen) : _screen(screen) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (_screen && (w == _screen || _screen->isAncestorOf(w))) ++paints;
        }
        return false;
    }

private:
    QPointer<QWidget> _screen;
};

// Lets the platform paint what is due.
inline void paint_pass() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// What a window has on screen: its pixels as the platform holds them, not a fresh drawing.
inline QImage on_screen(QWidget& window) {
    paint_pass();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The largest difference of one colour channel between two pictures of the same size.
inline int most_difference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16})
                most = std::max(
                    most, std::abs(int(a.pixel(x, y) >> shift & 0xff) - int(b.pixel(x, y) >> shift & 0xff)));
    return most;
}

} // namespace sy::test
