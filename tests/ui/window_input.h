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
    explicit WindowInput(UiHarness& h) : window_(h.host()) {
        window_.resize(540, 960);
        window_.show();
        QApplication::processEvents();
    }
    ui::GameWindow& window() { return window_; }

    void press(QPoint canvas) { QTest::mousePress(window_.viewport(), Qt::LeftButton, {}, at(canvas)); }
    void move(QPoint canvas) { QTest::mouseMove(window_.viewport(), at(canvas)); }
    void release(QPoint canvas) { QTest::mouseRelease(window_.viewport(), Qt::LeftButton, {}, at(canvas)); }
    void tap(QPoint canvas) {
        press(canvas);
        release(canvas);
    }
    // A press soon after a tap at the same point: the platform reports it as a double click.
    void press_again(QPoint canvas) {
        QTest::mouseDClick(window_.viewport(), Qt::LeftButton, {}, at(canvas));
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
    QPoint at(QPoint canvas) const { return window_.mapFromScene(QPointF(canvas)); }

    ui::GameWindow window_;
};

} // namespace sy::test
