// The widget kit: markup, tweens, timers, the drag-or-tap rule, the theme and popups.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "support/test_game.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/one_shot_timers.h"
#include "ui/kit/particle_layer.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/qt_font_probe.h"
#include "ui/kit/rich_label.h"
#include "ui/kit/theme.h"
#include "ui/kit/tweens.h"

namespace sy::ui {
namespace {

TEST(RichText, MarkupBecomesColouredText) {
    struct Case {
        const char* bbcode;
        const char* html;
        const char* plain;
    };
    const Case cases[] = {
        {"造成[color=gold]120[/color]伤害", "造成<span style=\"color:#ffd700\">120</span>伤害",
         "造成120伤害"},
        {"[color=#4488ff]蓝[/color]", "<span style=\"color:#4488ff\">蓝</span>", "蓝"},
        {"[color=#f00]红[/color]", "<span style=\"color:#ff0000\">红</span>", "红"},
        // The markup's names follow the X11 table: green is pure green, gray is light.
        {"[color=green]绿[/color][color=gray]灰[/color]",
         "<span style=\"color:#00ff00\">绿</span><span style=\"color:#bebebe\">灰</span>", "绿灰"},
        {"[color=#ff000080]半[/color]", "<span style=\"color:rgba(255,0,0,0.502)\">半</span>", "半"},
        // Unclosed tags close at the end; a stray closing tag is dropped.
        {"[color=red]未完", "<span style=\"color:#ff0000\">未完</span>", "未完"},
        {"多余[/color]", "多余", "多余"},
        {"[center]居中[/center]", "<div align=\"center\">居中</div>", "居中"},
        // Unknown tags, brackets and HTML show as written.
        {"[b]粗[/b] <i>&", "[b]粗[/b] &lt;i&gt;&amp;", "[b]粗[/b] <i>&"},
        {"一\n二", "一<br/>二", "一\n二"},
        {"[lb]color=red[rb]", "[color=red]", "[color=red]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bbcode);
        EXPECT_EQ(bbcode_to_html(QString::fromUtf8(c.bbcode)), QString::fromUtf8(c.html));
        EXPECT_EQ(bbcode_to_plain(QString::fromUtf8(c.bbcode)), QString::fromUtf8(c.plain));
    }
}

// A nickname that looks like markup shows as the player typed it.
TEST(RichText, EscapedPlayerTextStaysLiteral) {
    const QString nick = QString::fromUtf8("[color=red]侠[/color]");
    const QString line = QString::fromUtf8("[color=gold]") + escape_bbcode(nick) + "[/color]";
    EXPECT_EQ(bbcode_to_plain(line), nick);
    EXPECT_EQ(bbcode_to_html(line),
              QString::fromUtf8("<span style=\"color:#ffd700\">[color=red]侠[/color]</span>"));
}

TEST(Tweens, EaseFromStartToEndAndFinishOnce) {
    Tweens tweens;
    std::vector<double> seen;
    int done = 0;
    tweens.add(
        1.0, 0.0, 10.0, QEasingCurve::InOutCubic, [&](double v) { seen.push_back(v); }, [&] { ++done; });
    ASSERT_EQ(seen, std::vector<double>{0.0}); // the first value at once
    tweens.step(0.25);
    EXPECT_NEAR(seen.back(), 10.0 * 4 * 0.25 * 0.25 * 0.25, 1e-9); // cubic in-out, first half
    tweens.step(0.25);
    EXPECT_NEAR(seen.back(), 5.0, 1e-9);
    tweens.step(0.6);
    EXPECT_DOUBLE_EQ(seen.back(), 10.0);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(tweens.empty());
    tweens.step(1.0);
    EXPECT_EQ(done, 1);
}

TEST(Tweens, CancelledOrOrphanedTweensStopSilently) {
    Tweens tweens;
    int applied = 0, done = 0;
    const Tweens::Id a = tweens.add(
        1.0, 0, 1, QEasingCurve::Linear, [&](double) { ++applied; }, [&] { ++done; });
    auto* guard = new QObject;
    tweens.add(
        1.0, 0, 1, QEasingCurve::Linear, [&](double) { ++applied; }, [&] { ++done; }, guard);
    applied = 0;
    tweens.cancel(a);
    delete guard;
    tweens.step(2.0);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(tweens.empty());
}

TEST(OneShotTimers, FireOnceInOrderAndSkipDeadTargets) {
    OneShotTimers timers;
    std::vector<std::string> fired;
    timers.after(0.10, [&] { fired.push_back("a"); });
    auto* guard = new QObject;
    timers.after(
        0.05, [&] { fired.push_back("dead"); }, guard);
    const auto cancelled = timers.after(0.05, [&] { fired.push_back("cancelled"); });
    timers.after(0.05, [&] {
        fired.push_back("b");
        timers.after(0.0, [&] { fired.push_back("chained"); }); // waits for the next step
    });
    delete guard;
    timers.cancel(cancelled);
    timers.step(0.05);
    EXPECT_EQ(fired, (std::vector<std::string>{"b"}));
    timers.step(0.05);
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "a", "chained"}));
    EXPECT_TRUE(timers.empty());
}

// Press at from, move in five steps to to, release: each event given to the widget under the
// press, as the platform does once a press has landed.
void press_move_release(QWidget& root, QPoint from, QPoint to) {
    QWidget* target = root.childAt(from);
    ASSERT_NE(target, nullptr);
    auto send = [&](QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(t, target->mapFrom(&root, QPointF(p)), root.mapToGlobal(QPointF(p)), b, bs,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// A press on a button inside the area is a tap while it stays within the threshold and a
// scroll once it moves further; the dragged-over button never fires.
class DragScrollFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root.resize(300, 300);
        area = new DragScrollArea(&root);
        area->setGeometry(0, 0, 300, 300);
        auto* column = static_cast<QVBoxLayout*>(area->content()->layout());
        for (int i = 0; i < 20; ++i) {
            auto* b = new Button(QString::number(i), area->content());
            b->setFixedHeight(60);
            QObject::connect(b, &QAbstractButton::clicked, [this, i] { clicks.push_back(i); });
            column->addWidget(b);
        }
        root.show();
        QApplication::processEvents();
    }
    void gesture(QPoint from, QPoint to) { press_move_release(root, from, to); }
    QWidget root;
    DragScrollArea* area = nullptr;
    std::vector<int> clicks;
};

TEST_F(DragScrollFixture, SmallMoveIsATap) {
    gesture({150, 30}, {154, 36});
    EXPECT_EQ(clicks, std::vector<int>{0});
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
}

TEST_F(DragScrollFixture, LongMoveScrollsAndTapsNothing) {
    gesture({150, 250}, {150, 100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(area->verticalScrollBar()->value(), 150);
    EXPECT_FALSE(area->is_dragging());
    // The next press is an ordinary tap again.
    gesture({150, 40}, {150, 40});
    EXPECT_EQ(clicks, std::vector<int>{3}); // content y 190 lies on the fourth button
}

TEST_F(DragScrollFixture, DragFactorMultipliesTheTravel) {
    area->set_drag_factor(1.5);
    gesture({150, 250}, {150, 150});
    EXPECT_EQ(area->verticalScrollBar()->value(), 150);
}

// Rows of a label and a button with gaps between them, as the game's lists are built: a
// drag scrolls wherever it starts, and only the vertical travel makes it a drag.
class DragScrollRows : public ::testing::Test {
protected:
    void SetUp() override { build(); }
    // A fresh list of ten rows.
    void build() {
        root = std::make_unique<QWidget>();
        buttons.clear();
        clicks.clear();
        root->resize(300, 300);
        area = new DragScrollArea(root.get());
        area->setGeometry(0, 0, 300, 300);
        auto* column = static_cast<QVBoxLayout*>(area->content()->layout());
        column->setSpacing(20);
        for (int i = 0; i < 10; ++i) {
            auto* row = new QWidget(area->content());
            row->setFixedHeight(60);
            new QLabel(QString("row %1").arg(i), row); // at 0..100 across
            auto* b = new Button(QString::number(i), row);
            b->setGeometry(150, 0, 150, 60);
            buttons.push_back(b);
            QObject::connect(b, &QAbstractButton::clicked, [this, i] { clicks.push_back(i); });
            column->addWidget(row);
        }
        root->show();
        QApplication::processEvents();
    }
    void gesture(QPoint from, QPoint to) { press_move_release(*root, from, to); }
    int offset() const { return area->verticalScrollBar()->value(); }
    std::unique_ptr<QWidget> root;
    DragScrollArea* area = nullptr;
    std::vector<Button*> buttons;
    std::vector<int> clicks;
};

TEST_F(DragScrollRows, ADragScrollsFromTextGapOrButton) {
    struct Case {
        const char* on;
        QPoint from;
    };
    const Case cases[] = {
        {"label", {30, 110}}, {"gap", {100, 150}}, {"row", {120, 110}}, {"button", {220, 110}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        area->verticalScrollBar()->setValue(0);
        gesture(c.from, c.from + QPoint(0, -80));
        EXPECT_EQ(offset(), 80);
    }
    EXPECT_TRUE(clicks.empty());
}

// Sideways travel never makes a drag: within 10 units of its starting height a press is a
// tap however far it goes across, and the button under it still takes it.
TEST_F(DragScrollRows, OnlyVerticalTravelMakesADrag) {
    gesture({160, 110}, {200, 116}); // 40 across, 6 down: on the second button throughout
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_EQ(offset(), 0);
    gesture({160, 110}, {160, 122}); // 12 down: a drag
    EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(DragScrollRows, AfterADragTheListOrTheControlDecidesTheTap) {
    struct Case {
        const char* rule;
        std::function<void()> set;
        std::vector<int> clicks; // of a drag from the second button and one from the third
    };
    const Case cases[] = {
        {"cancel by default", [] {}, {}},
        {"list taps", [this] { area->set_after_drag(AfterDrag::Tap); }, {1, 2}},
        {"one control taps", [this] { DragScrollArea::set_after_drag(buttons[2], AfterDrag::Tap); }, {2}},
        {"one control cancels",
         [this] {
             area->set_after_drag(AfterDrag::Tap);
             DragScrollArea::set_after_drag(buttons[1], AfterDrag::Cancel);
         },
         {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        build();
        c.set();
        // 20 units up: the content follows, so the finger lifts where it landed on the button.
        gesture({220, 110}, {220, 90});
        area->verticalScrollBar()->setValue(0);
        gesture({220, 190}, {220, 170});
        EXPECT_EQ(clicks, c.clicks);
        for (Button* b : buttons)
            EXPECT_FALSE(b->isDown());
    }
}

TEST(PopupLayer, TapsNeverReachWhatLiesBeneath) {
    QWidget screen;
    screen.resize(540, 960);
    auto* under = new Button("under", &screen);
    under->setGeometry(0, 0, 540, 960);
    int clicks = 0;
    QObject::connect(under, &QAbstractButton::clicked, [&] { ++clicks; });
    auto* popup = new PopupLayer(&screen, QSize(300, 200));
    screen.show();
    for (QPoint p : {QPoint(10, 10), QPoint(270, 480)}) { // on the dim layer, on the panel
        QWidget* target = screen.childAt(p);
        ASSERT_TRUE(target == popup || popup->isAncestorOf(target));
        QMouseEvent press(QEvent::MouseButtonPress, target->mapFrom(&screen, QPointF(p)),
                          screen.mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, target->mapFrom(&screen, QPointF(p)),
                            screen.mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    EXPECT_EQ(clicks, 0);
}

// The theme carries the interface font first and the emoji lookup behind it; without the
// font there is no theme and controls keep their own font.
TEST(Theme, FollowsTheFontService) {
    QtFontProbe probe;
    {
        test::TestGame g(test::Content::Empty);
        g.game().font_manager().set_probe(&probe);
        g.game().font_manager().init_systems();
        Theme theme;
        theme.build(g.game().font_manager());
        ASSERT_TRUE(theme.exists()); // the system's Noto Sans CJK SC
        ASSERT_TRUE(theme.font_with_emoji().has_value());
        const QStringList families = theme.font_with_emoji()->families();
        EXPECT_EQ(families.value(0), "Noto Sans CJK SC");
        EXPECT_EQ(families.value(1), "Noto Color Emoji");
        EXPECT_EQ(families.size(), 6);
        QLabel label;
        theme.apply_font_to_label(&label, 30);
        EXPECT_EQ(label.font().pixelSize(), 30);
        EXPECT_EQ(label.font().families().value(0), "Noto Sans CJK SC");
    }
    {
        test::TestGame g(test::Content::Empty); // no probe: no system font to fall back on
        g.game().font_manager().init_systems();
        Theme theme;
        theme.build(g.game().font_manager());
        EXPECT_FALSE(theme.exists());
        EXPECT_FALSE(theme.default_font().has_value());
        QLabel label;
        const QFont before = label.font();
        theme.apply_font_to_label(&label, 30);
        EXPECT_EQ(label.font(), before);
    }
}

// A burst may set its particles out on a ring around the origin rather than on it; at
// their birth nothing is painted inside the ring.
TEST(ParticleLayerBurst, ParticlesAppearOnTheirStartRing) {
    QWidget host;
    host.resize(540, 960);
    auto* layer = new ParticleLayer(&host);
    layer->setGeometry(0, 0, 540, 960);
    const QPointF centre(270, 480);
    ParticleLayer::Burst b;
    b.origin = centre;
    b.count = 40;
    b.color = QColor(80, 230, 255);
    b.size_from = b.size_to = 6.0;
    b.start_min = 70.0;
    b.start_max = 90.0;
    b.distance_min = 220.0;
    b.distance_max = 370.0;
    b.lifetime = 1.0;
    layer->burst(b);
    const QImage img = layer->grab().toImage();
    int inside = 0, ring = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(img.pixel(x, y)) < 40) continue;
            const double d = std::hypot(x - centre.x(), y - centre.y());
            if (d < 60.0) ++inside;
            if (d >= 60.0 && d <= 100.0) ++ring;
        }
    EXPECT_EQ(inside, 0);
    EXPECT_GT(ring, 0);
}

} // namespace
} // namespace sy::ui
