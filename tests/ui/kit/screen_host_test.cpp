// The screen host: switches at the end of the frame, unknown screens, the fade layer
// over every screen with input blocked, and the back button and close request.
#include <QAbstractButton>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <gtest/gtest.h>

#include "ui/kit/button.h"
#include "ui/kit/fade_layer.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

// A screen with one full-screen button that counts its taps and its frames.
class ProbeScreen final : public ui::Screen {
public:
    explicit ProbeScreen(const ui::ScreenContext& ctx) : Screen(ctx) {
        set_background_color(Qt::darkBlue);
        auto* b = new ui::Button("probe", this);
        b->setGeometry(0, 0, WIDTH, HEIGHT);
        connect(b, &QAbstractButton::clicked, this, [this] { ++taps; });
    }
    void frame_step(double) override { ++frames; }
    void on_back_request() override { ++backs; }
    void on_close_request() override { ++closes; }
    int taps = 0, frames = 0, backs = 0, closes = 0;
};

// A screen that refreshes itself each second, held while its popup would be up.
class RefreshingScreen final : public ui::Screen {
public:
    explicit RefreshingScreen(const ui::ScreenContext& ctx) : Screen(ctx) {}
    void frame_step(double dt) override { rebuilt += rebuild_each_second(dt, popup_up) ? 1 : 0; }
    void build() override { ++builds; }
    bool popup_up = false;
    int rebuilt = 0, builds = 0;
};

// A screen over one background picture from the content folder.
class PictureScreen final : public ui::Screen {
public:
    explicit PictureScreen(const ui::ScreenContext& ctx) : Screen(ctx) {
        loaded = set_background_image("assets/images/test_bg.png");
    }
    bool loaded = false;
};

std::string png_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A background is fitted to the width, centred over black and decoded at the size it is
// drawn; a file that is no picture, or breaks off, leaves black behind and is reported.
TEST(BackgroundPicture, FitsTheWidthAndTakesBadFilesAsBlack) {
    // Red over blue at the canvas's proportions, twice its resolution as a phone's are.
    QImage tall(1080, 1920, QImage::Format_RGB32);
    tall.fill(Qt::red);
    QPainter(&tall).fillRect(0, 960, 1080, 960, Qt::blue);
    // A wide one shows as a band across the middle.
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::green);
    const std::string cut = png_bytes(tall).substr(0, 2000);

    struct Case {
        const char* name;
        std::string bytes;
        bool loaded;
        QColor top, middle, bottom; // at y = 100, 470, 900
    };
    const std::vector<Case> cases{
        {"tall", png_bytes(tall), true, Qt::red, Qt::red, Qt::blue},
        {"wide", png_bytes(wide), true, Qt::black, Qt::green, Qt::black},
        {"cut short", cut, true, Qt::black, Qt::black, Qt::black},
        {"not a picture", "just some text", false, Qt::black, Qt::black, Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness h;
        h.tg().write_content("assets/images/test_bg.png", c.bytes);
        h.host().register_screen<PictureScreen>("picture");
        h.open("picture");
        auto* s = h.screen_as<PictureScreen>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->loaded, c.loaded);
        for (int paint = 0; paint < 2; ++paint) {
            const QImage shot = h.host().canvas()->grab().toImage();
            EXPECT_EQ(shot.pixelColor(270, 100).rgb(), c.top.rgb());
            EXPECT_EQ(shot.pixelColor(270, 470).rgb(), c.middle.rgb());
            EXPECT_EQ(shot.pixelColor(270, 900).rgb(), c.bottom.rgb());
        }
    }
}

// The refresh counts frame time, not frames, and a held second is skipped rather than
// made up for when the popup closes.
TEST(PeriodicRebuild, OncePerSecondOfFrameTimeUnlessHeld) {
    UiHarness h;
    h.host().register_screen<RefreshingScreen>("refreshing");
    h.open("refreshing");
    auto* s = h.screen_as<RefreshingScreen>();
    ASSERT_NE(s, nullptr);
    h.frames(59, 1.0 / 60.0);
    EXPECT_EQ(s->rebuilt, 0);
    h.frames(2, 1.0 / 60.0);
    EXPECT_EQ(s->rebuilt, 1);
    h.frames(3, 0.5);
    EXPECT_EQ(s->rebuilt, 2);
    EXPECT_EQ(s->builds, s->rebuilt);

    s->popup_up = true;
    h.frames(5, 1.0);
    EXPECT_EQ(s->rebuilt, 2);
    s->popup_up = false;
    h.frames(1, 0.5);
    EXPECT_EQ(s->rebuilt, 2) << "a fresh second starts after the held one";
    h.frames(1, 0.5);
    EXPECT_EQ(s->rebuilt, 3);
}

// Counts the times it is painted.
class PaintCounter final : public QWidget {
public:
    PaintCounter(QWidget* parent, int& paints) : QWidget(parent), _paints(paints) {}

protected:
    void paintEvent(QPaintEvent*) override { ++_paints; }

private:
    int& _paints;
};

// A screen that says what it shows: its refresh rebuilds only when that changes.
class StatefulScreen final : public ui::Screen {
public:
    explicit StatefulScreen(const ui::ScreenContext& ctx) : Screen(ctx) {
        set_background_color(Qt::darkBlue);
        rebuild();
    }
    void frame_step(double dt) override { refreshes += rebuild_each_second(dt) ? 1 : 0; }
    std::string shown_state() const override { return shown; }
    void build() override {
        ++builds;
        control = new PaintCounter(this, paints);
        control->setGeometry(20, 20, 200, 100);
    }
    std::string shown = "甲";
    int builds = 0, refreshes = 0, paints = 0;
    QPointer<QWidget> control;
};

// Lets the platform paint what is due.
void paint_pass() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// An unchanged second leaves every control in place and paints nothing; a change is
// rebuilt within the second, as before.
TEST(PeriodicRebuild, AnUnchangedRefreshTouchesNothing) {
    UiHarness h;
    h.host().register_screen<StatefulScreen>("stateful");
    h.open("stateful");
    auto* s = h.screen_as<StatefulScreen>();
    ASSERT_NE(s, nullptr);
    h.frames(1);
    paint_pass();
    const QPointer<QWidget> first = s->control;
    const int paints = s->paints;
    ASSERT_GT(paints, 0);

    h.frames(3, 1.0);
    paint_pass();
    EXPECT_EQ(s->refreshes, 3) << "the refresh still runs each second";
    EXPECT_EQ(s->builds, 1);
    EXPECT_EQ(s->control, first);
    EXPECT_EQ(s->paints, paints);

    s->shown = "乙";
    h.frames(1, 1.0);
    EXPECT_EQ(s->builds, 2);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(s->control, nullptr);
    EXPECT_TRUE(s->control->isVisible());
}

struct HostFixture : ::testing::Test {
    UiHarness h;
    void SetUp() override {
        h.host().register_screen<ProbeScreen>("probe_a");
        h.host().register_screen<ProbeScreen>("probe_b");
        h.open("probe_a");
    }
    ProbeScreen* probe() { return h.screen_as<ProbeScreen>(); }
    ui::FadeLayer* fade() { return h.host().canvas()->findChild<ui::FadeLayer*>(); }
};

TEST_F(HostFixture, SwitchHappensAtTheEndOfTheFrameWithAFreshScreen) {
    ProbeScreen* first = probe();
    ASSERT_NE(first, nullptr);
    h.gm().change_scene("scenes/probe_b");
    EXPECT_EQ(h.screen(), first); // asked for, not yet done
    EXPECT_EQ(h.host().shown_scene_path(), "scenes/probe_a");
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "probe_b");
    EXPECT_EQ(h.gm().current_scene, "scenes/probe_b");
    h.gm().change_scene("scenes/probe_a");
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "probe_a");
    EXPECT_EQ(probe()->taps, 0); // a new instance, nothing of the old one survives
    EXPECT_EQ(h.host().canvas()->findChildren<ProbeScreen*>().size(), 1);
}

TEST_F(HostFixture, UnknownScreenKeepsTheOldOneShown) {
    ProbeScreen* before = probe();
    h.gm().change_scene("scenes/no_such_screen");
    h.frames(1);
    EXPECT_EQ(h.screen(), before);
    EXPECT_EQ(h.gm().current_scene, "scenes/no_such_screen");
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "scenes/no_such_screen"));
}

// The faded change: the black layer lies above the screen, no tap gets through until the
// fade has completed, then taps reach the new screen.
TEST_F(HostFixture, FadeCoversEveryScreenAndBlocksInput) {
    h.gm().change_scene_with_fade("scenes/probe_b");
    ProbeScreen* old_screen = probe();
    h.tap_at({270, 480});
    EXPECT_EQ(old_screen->taps, 0);

    h.frames(18); // 0.3 s: black
    ASSERT_NE(fade(), nullptr);
    EXPECT_TRUE(fade()->isVisible());
    EXPECT_NEAR(fade()->alpha(), 1.0, 1e-6);
    EXPECT_EQ(h.screen_name(), "probe_a");
    h.frames(7); // the 0.1 s hold and the switch
    EXPECT_EQ(h.screen_name(), "probe_b");
    h.tap_at({270, 480});
    EXPECT_EQ(probe()->taps, 0);
    h.snapshot("host_fade_mid");

    int completed = 0;
    h.gm().fade_completed.connect([&] { ++completed; });
    ASSERT_TRUE(h.run_until([&] { return completed > 0; }, 1.0));
    EXPECT_FALSE(fade()->isVisible());
    h.tap_at({270, 480});
    EXPECT_EQ(probe()->taps, 1);
}

TEST_F(HostFixture, ShownScreenStepsEachFrameUnlessPaused) {
    h.frames(3);
    EXPECT_EQ(probe()->frames, 3);
    h.game().paused = true;
    h.frames(3);
    EXPECT_EQ(probe()->frames, 3);
}

TEST_F(HostFixture, BackAndCloseQuitUntilTheQuitIsSwitchedOff) {
    h.host().back_request();
    EXPECT_EQ(probe()->backs, 1);
    EXPECT_TRUE(h.host().should_quit());

    UiHarness other;
    other.host().register_screen<ProbeScreen>("probe_a");
    other.open("probe_a");
    other.host().set_quit_on_close_request(false);
    other.host().back_request();
    EXPECT_FALSE(other.host().close_request());
    auto* p = other.screen_as<ProbeScreen>();
    EXPECT_EQ(p->backs, 1);
    EXPECT_EQ(p->closes, 1);
    EXPECT_FALSE(other.host().should_quit());
    other.gm().quit_game();
    EXPECT_TRUE(other.host().should_quit());
}

} // namespace
} // namespace sy::test
