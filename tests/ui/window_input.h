#pragma once
#include <QApplication>
#include <QPoint>
#include <QtTest/QTest>

#include "ui/game_window.h"
#include "ui_harness.h"

namespace sy::test {

// Presses given to the game's window as the platform gives them: to the view, which hands
// them through its scene to the canvas and so to whatever lies under the point.
class WindowInput {
public:
    explicit WindowInput(UiHarness& h) : _window(h.host()) {
        _window.resize(540, 960);
        _window.show();
        QApplication::processEvents();
    }
    ui::GameWindow& window() { return _window; }

    void press(QPoint canvas) { QTest::mousePress(_window.viewport(), Qt::LeftButton, {}, at(canvas)); }
    void move(QPoint canvas) { QTest::mouseMove(_window.viewport(), at(canvas)); }
    void release(QPoint canvas) { QTest::mouseRelease(_window.viewport(), Qt::LeftButton, {}, at(canvas)); }
    void tap(QPoint canvas) {
        press(canvas);
        release(canvas);
    }
    // A press soon after a tap at the same point: the platform reports it as a double click.
    void press_again(QPoint canvas) {
        QTest::mouseDClick(_window.viewport(), Qt::LeftButton, {}, at(canvas));
    }
    // Press at from, move in steps to to, release there; after_tap makes the press follow
    // a tap there closely.
    void drag(QPoint from, QPoint to, int steps = 8, bool after_tap = false) {
        if (after_tap) {
            tap(from);
            press_again(from);
        } else {
            press(from);
        }
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * i / steps);
        release(to);
    }

private:
    QPoint at(QPoint canvas) const { return _window.mapFromScene(QPointF(canvas)); }

    ui::GameWindow _window;
};

} // namespace sy::test
