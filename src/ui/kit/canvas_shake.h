#pragma once
#include <QPoint>

class QWidget;

namespace sy::ui {

// Shows a screen that fills the canvas moved by `offset` (a screen shake; zero puts it back).
// In a window that keeps a picture of the canvas (see GameWindow), while nothing the canvas
// holds above the screen shows, the picture itself is moved: a frame of the shake draws no
// control again. Otherwise, and without such a window, the screen moves within the canvas.
// Each call leaves exactly one of the two moved.
void shake_screen(QWidget& screen, QPoint offset);

} // namespace sy::ui
