/*
 * Checks the easing curves, the Timeline scheduler and the scripted random source that other tests
 * draw from. Each Timeline case builds its own scheduler, queues callbacks that bump a counter or
 * note a value, and moves time only through step(), so results depend on the step sizes and not on
 * a real clock. The callbacks capture locals by reference, which works because they run inside
 * calls made by the same test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/timeline.h"
#include "support/scripted_random.h"

namespace sy {
namespace {

using test::ScriptedRandom;

TEST(Easing, CurvesStartAtZeroEndAtOneAndBendTheirWay) {
    struct Case {
        Ease curve;
        double at_quarter; // eased value at progress 0.25
    };
    // A quarter of the way tells the in and out forms apart: InQuad gives 0.25² = 0.0625, OutQuad
    // gives 1 - 0.75² = 0.4375. At 0.5 the in-out curves would all agree with Linear.
    const Case cases[] = {
        {Ease::Linear, 0.25},       {Ease::InQuad, 0.0625},         {Ease::OutQuad, 0.4375},
        {Ease::InOutQuad, 0.125},   {Ease::InCubic, 0.015625},      {Ease::OutCubic, 0.578125},
        {Ease::InOutCubic, 0.0625}, {Ease::InOutSine, 0.146446609}, {Ease::OutBack, 0.8174096875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.curve));
        EXPECT_NEAR(ease(c.curve, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(ease(c.curve, 1.0), 1.0, 1e-12);
        EXPECT_NEAR(ease(c.curve, 0.25), c.at_quarter, 1e-6);
        EXPECT_NEAR(ease(c.curve, -3.0), 0.0, 1e-12) << "progress is held inside 0..1";
        EXPECT_NEAR(ease(c.curve, 7.0), 1.0, 1e-12);
    }
}

TEST(Timeline, TimerRunsOnceWhenItsTimeHasPassed) {
    Timeline tl;
    int runs = 0;
    tl.after(0.1, [&] { ++runs; });
    for (int i = 0; i < 5; ++i)
        tl.step(1.0 / 60.0);
    EXPECT_EQ(runs, 0) << "5 frames are 0.083 s";
    tl.step(1.0 / 60.0);
    EXPECT_EQ(runs, 1) << "the sixth frame reaches 0.1 s";
    tl.step(1.0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(tl.empty());
}

// What a callback starts waits for the next step, so a chain of waits never collapses
// into one long frame; in one step timers run before tweens.
TEST(Timeline, WorkStartedInAStepWaitsForTheNextAndTimersRunBeforeTweens) {
    Timeline tl;
    std::vector<std::string> order;
    tl.tween(1.0, 0.0, 1.0, Ease::Linear, [&](double v) {
        // The start value 0.0 is applied while the tween is being created, so without this test
        // the list would hold a "tween" entry before the first step.
        if (v > 0.0) order.push_back("tween");
    });
    tl.after(0.0, [&] {
        order.push_back("first");
        tl.after(0.0, [&] { order.push_back("second"); });
        // A tween of zero length still reports its start value, 5, at once, inside the timer's
        // callback. Its end value, 9, comes with the next step, after the older tween.
        tl.tween(0.0, 5.0, 9.0, Ease::Linear,
                 [&](double v) { order.push_back("new tween " + std::to_string(int(v))); });
    });
    tl.step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "new tween 5", "tween"}));
    order.clear();
    tl.step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "tween", "new tween 9"}));
}

TEST(Timeline, TweenEndsExactlyOnItsTargetAndRunsDoneOnce) {
    Timeline tl;
    double value = -1.0;
    int done = 0;
    const auto id = tl.tween(
        0.3, 10.0, 20.0, Ease::InOutCubic, [&](double v) { value = v; }, [&] { ++done; });
    EXPECT_DOUBLE_EQ(value, 10.0) << "the first value is applied at once";
    tl.step(0.15);
    EXPECT_NEAR(value, 15.0, 1e-9) << "half way along an in-out curve is half the distance";
    EXPECT_TRUE(tl.pending(id));
    // 0.15 + 0.2 = 0.35 s overshoots the 0.3 s length, so this also checks that the value stops at
    // the target.
    tl.step(0.2);
    EXPECT_DOUBLE_EQ(value, 20.0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tl.pending(id));
    tl.step(1.0);
    EXPECT_EQ(done, 1);
}

TEST(Timeline, CancelledWorkNeverRunsEvenFromInsideAStep) {
    Timeline tl;
    int runs = 0;
    Timeline::Id later = 0;
    // Reads the id through the reference when it runs, since the second timer does not exist yet.
    // Both are due in the same step, so the earlier one must run first.
    tl.after(0.0, [&] { tl.cancel(later); });
    later = tl.after(0.0, [&] { ++runs; });
    const auto tw = tl.tween(1.0, 0.0, 1.0, Ease::Linear, {}, [&] { ++runs; });
    tl.cancel(tw);
    tl.step(2.0);
    EXPECT_EQ(runs, 0);
    tl.after(1.0, [&] { ++runs; });
    tl.cancel_all();
    tl.step(2.0);
    EXPECT_EQ(runs, 0);
}

TEST(Timeline, BadTimesNeitherHangNorRunBackwards) {
    Timeline tl;
    int runs = 0;
    tl.after(std::nan(""), [&] { ++runs; });
    tl.step(std::nan(""));
    tl.step(-5.0);
    EXPECT_EQ(runs, 1) << "a timer without a valid wait is due at the next step";
    double v = 0.0;
    tl.tween(-1.0, 0.0, 3.0, Ease::Linear, [&](double x) { v = x; });
    tl.step(0.0);
    EXPECT_DOUBLE_EQ(v, 3.0);
}

TEST(ScriptedRandom, GivesItsValuesInOrderThenFallsBackToASeededSource) {
    // The last two values lie outside 1..150: -3.0 is raised to 1, and 2e30 is lowered to 150
    // after the reversed bounds are swapped.
    ScriptedRandom r = ScriptedRandom::then_seeded({0.25, 0.0, 1.0, 51.7, -3.0, 2e30});
    EXPECT_DOUBLE_EQ(r.randf(), 0.25);
    EXPECT_DOUBLE_EQ(r.randf(), 0.0);
    EXPECT_LT(r.randf(), 1.0) << "1.0 is held just inside [0, 1)";
    EXPECT_EQ(r.randi_range(1, 150), 51) << "a whole-number draw takes the whole part";
    EXPECT_EQ(r.randi_range(1, 150), 1) << "held inside the range";
    EXPECT_EQ(r.randi_range(150, 1), 150) << "reversed bounds swap";
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.draws(), 6u);

    ScriptedRandom a = ScriptedRandom::then_seeded(), b = ScriptedRandom::then_seeded();
    a.seed(7);
    b.seed(7);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(a.randf(), b.randf()) << "the fallback is deterministic";
    // Values pushed after the fallback has been used still come before it: 0.5 scaled to 0..2
    // gives 1.0.
    a.push({0.5, 0.75});
    EXPECT_DOUBLE_EQ(a.randf_range(0.0, 2.0), 1.0);
    EXPECT_DOUBLE_EQ(a.randf(), 0.75);
}

} // namespace
} // namespace sy
