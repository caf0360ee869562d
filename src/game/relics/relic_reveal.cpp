/*
 * Computes a draw's reveal frame by frame without keeping state of its own. reveal_step copies the
 * state it gets, advances the phase time, sets the layer opacities and moves to the next phase
 * when the time is up; the caller passes the returned state back in for the next frame. The light
 * it takes is meant to come from reveal_light_for, which rests on reveal_best_rarity, and colours
 * phase 3 only.
 */
#include "game/relics/relic_reveal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sy {

namespace {

constexpr double PHASE_LENGTHS[] = {0.8, 0.8, 0.8, 2.5};
constexpr double RESULT_FADE_START = 1.2;

RevealColor phase3_color(RevealLight light, double pulse) {
    switch (light) {
    case RevealLight::Gold:
        return {1.0, 0.75 + 0.5 * pulse, 0.1 + 0.3 * pulse};
    case RevealLight::Violet:
        return {0.5 + 0.3 * pulse, 0.15 + 0.2 * pulse, 1.0};
    case RevealLight::White:
        break;
    }
    return {};
}

} // namespace

double reveal_phase_length(int phase) {
    if (phase >= 0 && phase < RevealState::LAST_PHASE) return PHASE_LENGTHS[phase];
    return std::numeric_limits<double>::infinity();
}

RevealState reveal_step(const RevealState& state, double dt, RevealLight light) {
    RevealState s = state;
    // A negative, infinite or NaN dt adds no time, so one bad frame cannot spoil the state for
    // later ones.
    if (std::isfinite(dt) && dt > 0.0) s.time += dt;
    const double t = s.time;
    switch (s.phase) {
    case 0:
        s.text_alpha = std::min(1.0, 2.0 * t);
        s.result_alpha = 0.0;
        break;
    case 1:
        s.light = {};
        s.light_alpha = std::min(1.0, 1.2 * t);
        s.text_alpha = std::max(0.0, 1.0 - 0.8 * t);
        s.result_alpha = 0.0;
        break;
    case 2:
        s.light = {};
        s.light_alpha = std::max(0.0, 1.0 - 2.0 * t);
        s.result_alpha = 0.0;
        break;
    case 3: {
        // The pulse starts at 0 when the flash has risen and then swings between -0.2 and 0.2, so
        // gold's green part moves between 0.65 and 0.85.
        const double pulse = t < 0.1 ? 0.0 : 0.2 * std::sin(5.0 * (t - 0.1));
        s.light = phase3_color(light, pulse);
        if (t < 0.1)
            s.light_alpha = t / 0.1;
        else
            s.light_alpha = light == RevealLight::White ? 0.7 + 0.2 * pulse : 0.9 + 0.1 * pulse;
        s.result_alpha = t < RESULT_FADE_START ? 0.0 : std::min(1.0, 2.0 * (t - RESULT_FADE_START));
        break;
    }
    default:
        // Any phase outside 0 to 3, negative ones included, ends up here as the last phase, and
        // the early return keeps it from advancing.
        s.phase = RevealState::LAST_PHASE;
        s.light = {};
        s.light_alpha = std::max(0.0, 0.5 - 0.5 * t);
        s.result_alpha = 1.0;
        return s;
    }
    if (t >= reveal_phase_length(s.phase)) {
        ++s.phase;
        s.time = 0.0;
    }
    return s;
}

std::int64_t reveal_best_rarity(const json& result) {
    if (get_text(result, "type") != "multi") return get_int(result, "rarity", 0);
    std::int64_t best = 0;
    for (const json& r : get_list(result, "results"))
        if (get_text(r, "type") == "relic") best = std::max(best, get_int(r, "rarity", 0));
    return best;
}

RevealLight reveal_light_for(const json& result) {
    const std::string type = get_text(result, "type");
    const std::int64_t best = reveal_best_rarity(result);
    const bool relic = type == "relic" || (type == "multi" && best >= 4);
    if (!relic) return RevealLight::White;
    return best == 5 ? RevealLight::Gold : RevealLight::Violet;
}

} // namespace sy
