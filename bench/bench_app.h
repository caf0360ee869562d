#pragma once
#include <QApplication>

// The one application of a benchmark that draws: on the offscreen platform unless another
// is set, made on first use.
inline QApplication& bench_app() {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "shuangyu_bench";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
}
