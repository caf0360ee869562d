// The frame loop sleeps while nothing needs frames, wakes for a tap that starts something,
// and the screens ask for what their rules need, no more.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>

#include "ui/kit/button.h"
#include "ui/kit/frame_loop.h"
#include "ui/screens/health_advice.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

// Runs the real event loop for a while, as the game's main loop does.
void run_events(int msec) {
    QEventLoop loop;
    QTimer::singleShot(msec, &loop, &QEventLoop::quit);
    loop.exec();
}

// A still screen whose one button starts a short animation.
class StillScreen final : public ui::Screen {
public:
    explicit StillScreen(const ui::ScreenContext& ctx) : Screen(ctx) {
        set_background_color(Qt::darkGreen);
        auto* b = new ui::Button("glow", this);
        b->setGeometry(170, 430, 200, 100);
        connect(b, &QAbstractButton::clicked, this, [this] {
            tweens().add(0.2, 0.0, 1.0, QEasingCurve::Linear, [this](double v) { glow = v; });
        });
    }
    void arm(double seconds) {
        timers().after(seconds, [this] { fired = true; });
    }
    double glow = 0.0;
    bool fired = false;
};

TEST(FrameLoop, AStaticScreenSchedulesNoFrame) {
    UiHarness h;
    h.open("terms_agreement");
    h.frames(2);
    EXPECT_TRUE(h.host().frame_demand().is_idle());

    ui::FrameLoop loop(h.host());
    loop.start();
    run_events(150);
    EXPECT_EQ(loop.frames_run(), 1u) << "only the first frame";
    EXPECT_FALSE(loop.armed_wait().has_value()) << "asleep until an event wakes it";
}

TEST(FrameLoop, ATapThatStartsAnAnimationWakesItUntilTheAnimationEnds) {
    UiHarness h;
    h.host().register_screen<StillScreen>("still");
    h.open("still");
    ui::FrameLoop loop(h.host());
    loop.start();
    run_events(50);
    ASSERT_EQ(loop.frames_run(), 1u);

    ASSERT_TRUE(h.tap_button("glow"));
    run_events(400);
    auto* still = h.screen_as<StillScreen>();
    EXPECT_DOUBLE_EQ(still->glow, 1.0);
    EXPECT_GE(loop.frames_run(), 6u) << "frames at the display rate while it animated";
    const auto after_glow = loop.frames_run();
    run_events(100);
    EXPECT_EQ(loop.frames_run(), after_glow) << "and none once it ended";
    EXPECT_FALSE(loop.armed_wait().has_value());
}

TEST(FrameLoop, ACountdownIsWokenForAtItsTimeOnly) {
    UiHarness h;
    h.host().register_screen<StillScreen>("still");
    h.open("still");
    ui::FrameLoop loop(h.host());
    loop.start();
    run_events(20);
    auto* still = h.screen_as<StillScreen>();
    still->arm(0.25);
    run_events(20);
    ASSERT_TRUE(loop.armed_wait().has_value());
    EXPECT_GT(*loop.armed_wait(), 0.15);
    EXPECT_LE(*loop.armed_wait(), 0.25);
    run_events(400);
    EXPECT_TRUE(still->fired);
    EXPECT_EQ(loop.frames_run(), 2u) << "the first frame and the one the timer was due in";
}

// Events that keep coming (a playing video, a moving pointer) ask the question again and
// again; a countdown that counts frame time is still woken for at its time, not put off.
TEST(FrameLoop, ACountdownKeepsItsTimeWhileEventsKeepComing) {
    UiHarness h;
    h.host().register_screen<StillScreen>("still");
    h.open("still");
    ui::FrameLoop loop(h.host());
    loop.start();
    run_events(20);
    QTimer busy;
    busy.start(5);
    h.screen_as<StillScreen>()->arm(0.1);
    run_events(300);
    EXPECT_TRUE(h.screen_as<StillScreen>()->fired);
}

// Start-up spent before the loop's first frame (the window shown, the first screen made) is
// no time the player saw: the notice's fade starts from its first frame, not part-way in.
TEST(FrameLoop, TheFirstFrameCarriesNoTimeFromBeforeIt) {
    UiHarness h;
    h.open("health_advice");
    ui::FrameLoop loop(h.host());
    loop.start();
    QThread::msleep(400);
    run_events(1);
    ASSERT_GE(loop.frames_run(), 1u);
    auto* advice = h.screen_as<ui::HealthAdviceScreen>();
    ASSERT_NE(advice, nullptr);
    // 400 ms carried would be an opacity of 0.32; a frame or two of display time is far less.
    EXPECT_LT(advice->alpha(), 0.1);
}

// What each screen asks for, by its own rules.
TEST(FrameDemandOfScreens, EachAsksForWhatItsRulesNeed) {
    struct Case {
        const char* name;
        const char* screen;
        double played; // seconds of frames after opening
        bool every_frame;
        double wait; // when not every frame
    } cases[] = {
        {"the advice fading in", "health_advice", 0.5, true, 0.0},
        {"the advice standing", "health_advice", 2.0, false, 2.5},
        {"save selection refreshing once a second", "save_select", 0.5, false, 0.5},
        {"a plain page", "terms_agreement", 3.0, false, INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness h;
        h.open(c.screen);
        h.frames(1, 0.0);
        h.frames(static_cast<int>(c.played / 0.5), 0.5);
        const FrameDemand d = h.host().frame_demand();
        EXPECT_EQ(d.is_every_frame(), c.every_frame);
        if (std::isinf(c.wait)) {
            EXPECT_TRUE(d.is_idle());
        } else if (!c.every_frame) {
            EXPECT_NEAR(d.wait(), c.wait, 1e-6);
        }
    }
}

} // namespace
} // namespace sy::test
