// The window: the canvas scaled with its aspect kept, Escape as the back button.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <functional>

#include <gtest/gtest.h>

#include "paint_watch.h"
#include "ui/game_window.h"
#include "ui/kit/popup_layer.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

// What the window shows now equals what it shows once a resize has drawn it all afresh.
bool shows_as_drawn_afresh(ui::GameWindow& window, QSize size) {
    paint_pass();
    const QImage redrawn = window.viewport()->grab().toImage();
    window.resize(size + QSize(1, 1));
    paint_pass();
    window.resize(size);
    paint_pass();
    return redrawn == window.viewport()->grab().toImage();
}

TEST(GameWindow, CanvasKeepsItsAspectAtAnySize) {
    UiHarness h;
    h.start();
    ui::GameWindow window(h.host());
    window.show();
    struct Case {
        QSize window;
        double scale;
    };
    const Case cases[] = {
        {{540, 960}, 1.0}, {{1080, 960}, 1.0}, {{1080, 1920}, 2.0}, {{270, 1000}, 0.5}, {{800, 480}, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        window.resize(c.window);
        QApplication::processEvents();
        EXPECT_NEAR(window.canvas_scale(), c.scale, 1e-9);
        // The canvas is centred: its middle is the window's middle.
        const QPointF mid = window.mapFromScene(QPointF(270, 480));
        EXPECT_NEAR(mid.x(), c.window.width() / 2.0, 1.0);
        EXPECT_NEAR(mid.y(), c.window.height() / 2.0, 1.0);
    }
}

TEST(GameWindow, EscapeIsTheBackButtonAndCloseAsksTheHost) {
    UiHarness h;
    h.start();
    ui::GameWindow window(h.host());
    window.show();
    h.host().set_quit_on_close_request(false);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &esc);
    EXPECT_FALSE(h.host().should_quit());
    QCloseEvent refused;
    QApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());

    h.host().set_quit_on_close_request(true);
    QApplication::sendEvent(&window, &esc);
    EXPECT_TRUE(h.host().should_quit());
    QCloseEvent accepted;
    QApplication::sendEvent(&window, &accepted);
    EXPECT_TRUE(accepted.isAccepted());
}

// A control drawn again meets the picture around it to the pixel, at the canvas's own size
// and scaled, where the window keeps a picture of the canvas and draws again only what
// changed: after each change the window shows what a fresh paint of it shows. A moved screen
// (as a shake moves it) and a popup gone leave nothing of where they were.
TEST(GameWindow, AControlDrawnAgainMeetsThePictureAroundIt) {
    for (const QSize size : {QSize(540, 960), QSize(496, 882), QSize(1080, 1920)}) {
        SCOPED_TRACE(size.width());
        UiHarness h;
        h.open("character_creation");
        ui::GameWindow window(h.host());
        window.resize(size);
        window.show();
        paint_pass();
        auto* field = h.screen()->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        auto* label = h.screen()->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        QPointer<ui::PopupLayer> popup;
        struct Change {
            const char* what;
            std::function<void()> make;
        };
        const Change changes[] = {
            {"a line edit's text", [&] { field->setText("shen"); }},
            {"a longer text", [&] { field->setText("shenqing"); }},
            {"a label's text", [&] { label->setText(label->text() + "!"); }},
            {"the screen moved", [&] { h.screen()->move(3, 1); }},
            {"moved again", [&] { h.screen()->move(-2, 2); }},
            {"moved back", [&] { h.screen()->move(0, 0); }},
            {"a popup opened",
             [&] {
                 popup = new ui::PopupLayer(h.screen(), QSize(301, 203));
                 popup->show();
             }},
            {"the popup closed", [&] { delete popup.data(); }},
        };
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            c.make();
            EXPECT_TRUE(shows_as_drawn_afresh(window, size));
        }
    }
}

// Changes far apart in one frame (a bar at the top, a log line at the bottom) are drawn again
// each on its own: a control between them is not painted, and the window shows what a fresh
// paint of it shows, at the canvas's own size and scaled.
TEST(GameWindow, ChangesFarApartDrawNothingBetweenThem) {
    for (const QSize size : {QSize(540, 960), QSize(496, 882), QSize(1080, 1920)}) {
        SCOPED_TRACE(size.width());
        UiHarness h;
        h.open("character_creation");
        const auto label_at = [&](int y) {
            auto* l = new QLabel(QString::fromUtf8("生命 220/220"), h.screen());
            l->setGeometry(30, y, 300, 30);
            l->show();
            return l;
        };
        QLabel* top = label_at(12);
        QLabel* middle = label_at(465);
        QLabel* bottom = label_at(915);
        ui::GameWindow window(h.host());
        window.resize(size);
        window.show();
        paint_pass();
        PaintWatch between(middle);
        for (int i = 0; i < 3; ++i) {
            top->setText(QString::fromUtf8("生命 %1/220").arg(200 - i * 17));
            bottom->setText(QString::fromUtf8("第%1击").arg(i + 1));
            EXPECT_TRUE(shows_as_drawn_afresh(window, size)) << "change " << i;
        }
        // The resizes draw everything again: only those paints reach the control between.
        EXPECT_EQ(between.paints, 6);
    }
}

} // namespace
} // namespace sy::test
