#pragma once
// The reveal shown after a draw on the relic screen, as a pure step: the screen keeps a
// RevealState, feeds it each frame's time and paints the layers from what comes back.
//
//   phase 0 (0.8 s)  "残响共鸣..." fades in
//   phase 1 (0.8 s)  white light rises while the text fades to about 0.36
//   phase 2 (0.8 s)  the light fades out; the text keeps its last opacity from here on
//   phase 3 (2.5 s)  light in the colour of the best rarity; the result fades in from 1.2 s
//   phase 4          the light dies down; waits for the player's "确认"
//
// A phase ends in the first frame whose phase time reaches its length; the next phase
// starts at 0 and the rest of that frame's time is dropped.
#include <cstdint>

#include "platform/json.h"

namespace sy {

enum class RevealLight { White, Violet, Gold };

struct RevealColor {
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
    bool operator==(const RevealColor&) const = default;
};

struct RevealState {
    static constexpr int LAST_PHASE = 4;

    int phase = 0;
    double time = 0.0; // seconds in the current phase
    double light_alpha = 0.0;
    RevealColor light;
    double text_alpha = 0.0;
    double result_alpha = 0.0;
};

// Length of a timed phase (phase 4 has none: a very large number).
double reveal_phase_length(int phase);
// One frame of dt seconds.
RevealState reveal_step(const RevealState& state, double dt, RevealLight light);

// Best rarity of a shown result: a single result's rarity, or the highest rarity among a
// ten-draw's relic results (0 without one).
std::int64_t reveal_best_rarity(const json& result);
// The colour of phase 3: gold or violet for a relic (a ten-draw with a relic), else white.
RevealLight reveal_light_for(const json& result);

} // namespace sy
