// The baseline of the start-up figures: a bare Qt window of the canvas's size in a process
// of its own, linking only Qt Widgets. Once its first frame is presented it reports the time
// (presented_frame_report.h) and ends, as game_probe first-paint does.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>

#include "presented_frame_report.h"

namespace {

class QuitAtFirstPaint final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (_done) return;
        _done = true;
        // Posted from the paint, it runs once the frame has been flushed to the screen.
        QTimer::singleShot(0, [] {
            report_presented_frame();
            std::fflush(nullptr);
            _exit(0);
        });
    }

private:
    bool _done = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitAtFirstPaint w;
    w.resize(540, 960);
    w.show();
    return QApplication::exec();
}
