#pragma once
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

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

} // namespace sy::test
