#pragma once

// Comparisons of battle-clock times. The clock is a sum of 1/60 s rule steps, which lands a
// hair off the exact time, often on the short side (60 steps after 0.1 s read
// 1.0999999999999999). A time that ends on an exact number of steps is reached in that step:
// every comparison of battle times allows for the sum's rounding with the one allowance here,
// which is far below a step, so nothing is ever reached a step early.
namespace sy::battle_time {

inline constexpr double SLACK = 1e-9;

// The clock `now` has reached the moment `at` (an end time, a due time).
constexpr bool reached(double now, double at) { return now + SLACK >= at; }
// `now` is still before `end`: a timed state is active while this holds.
constexpr bool before(double now, double end) { return !reached(now, end); }
// At least `period` has gone by since `since` (a cooldown, a gap, a hold).
constexpr bool elapsed(double now, double since, double period) { return reached(now - since, period); }
// A span of battle time that is at most `limit` long (a reaction inside a window).
constexpr bool at_most(double span, double limit) { return span <= limit + SLACK; }

} // namespace sy::battle_time
