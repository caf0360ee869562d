// The reveal after a draw, stepped frame by frame without a screen.
#include <gtest/gtest.h>

#include <cmath>

#include "game/relics/relic_reveal.h"

namespace sy {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// Steps until the phase changes; the total time spent.
double run_phase(RevealState& s, double dt, RevealLight light) {
    const int phase = s.phase;
    double spent = 0.0;
    while (s.phase == phase) {
        s = reveal_step(s, dt, light);
        spent += dt;
    }
    return spent;
}

TEST(RelicReveal, PhasesRunTheirLengthsAndTheTextKeepsItsLastOpacity) {
    RevealState s;
    EXPECT_NEAR(run_phase(s, FRAME, RevealLight::Gold), 0.8, FRAME + 1e-9);
    EXPECT_DOUBLE_EQ(s.text_alpha, 1.0);
    EXPECT_EQ(s.time, 0.0);

    run_phase(s, FRAME, RevealLight::Gold);
    EXPECT_EQ(s.phase, 2);
    const double last_text = s.text_alpha;
    EXPECT_NEAR(last_text, 0.36, 0.02);
    EXPECT_NEAR(s.light_alpha, 0.96, 0.03);

    // From here on the text is never touched, the result waits for 1.2 s into phase 3.
    run_phase(s, FRAME, RevealLight::Gold);
    EXPECT_EQ(s.phase, 3);
    EXPECT_DOUBLE_EQ(s.text_alpha, last_text);
    while (s.time + FRAME < 1.2) {
        s = reveal_step(s, FRAME, RevealLight::Gold);
        EXPECT_EQ(s.result_alpha, 0.0) << s.time;
    }
    while (s.time < 1.7)
        s = reveal_step(s, FRAME, RevealLight::Gold);
    EXPECT_DOUBLE_EQ(s.result_alpha, 1.0);
    run_phase(s, FRAME, RevealLight::Gold);
    EXPECT_EQ(s.phase, 4);
    EXPECT_DOUBLE_EQ(s.text_alpha, last_text);

    // Phase 4 waits for the player: the light dies down, the result stays.
    for (int i = 0; i < 600; ++i)
        s = reveal_step(s, FRAME, RevealLight::Gold);
    EXPECT_EQ(s.phase, 4);
    EXPECT_DOUBLE_EQ(s.light_alpha, 0.0);
    EXPECT_DOUBLE_EQ(s.result_alpha, 1.0);
}

TEST(RelicReveal, APhaseChangeDropsTheRestOfTheFrame) {
    RevealState s;
    s = reveal_step(s, 1.0, RevealLight::White); // far past phase 0's 0.8 s
    EXPECT_EQ(s.phase, 1);
    EXPECT_EQ(s.time, 0.0);
    EXPECT_DOUBLE_EQ(s.text_alpha, 1.0);
    s = reveal_step(s, 0.5, RevealLight::White);
    EXPECT_EQ(s.phase, 1);
    EXPECT_DOUBLE_EQ(s.time, 0.5);
    EXPECT_DOUBLE_EQ(s.text_alpha, 0.6);
    // A long stall in phase 3 ends it on the values of its last moment.
    s.phase = 3;
    s.time = 0.0;
    s = reveal_step(s, 3.0, RevealLight::White);
    EXPECT_EQ(s.phase, 4);
    EXPECT_DOUBLE_EQ(s.result_alpha, 1.0);
    // A bad frame time changes nothing.
    const RevealState before = s;
    s = reveal_step(s, std::nan(""), RevealLight::White);
    EXPECT_EQ(s.time, before.time);
}

TEST(RelicReveal, PhaseThreeLightFollowsTheBestRarity) {
    const json relic4 = {{"type", "relic"}, {"rarity", 4}};
    const json relic5 = {{"type", "relic"}, {"rarity", 5}};
    const json copper = {{"type", "currency"}, {"name", "魂铜"}, {"amount", 50}};
    const json none = {{"type", "none"}};
    const auto multi = [](std::initializer_list<json> rs) {
        return json{{"type", "multi"}, {"results", rs}};
    };
    const struct {
        json result;
        RevealLight light;
        std::int64_t best;
    } cases[] = {
        {multi({copper, relic5, relic4, relic4, relic4}), RevealLight::Gold, 5},
        {multi({relic4, copper, relic4}), RevealLight::Violet, 4},
        {multi({copper, copper, none}), RevealLight::White, 0},
        {relic4, RevealLight::Violet, 4},
        {relic5, RevealLight::Gold, 5},
        {copper, RevealLight::White, 0},
        {none, RevealLight::White, 0},
        {json::object(), RevealLight::White, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reveal_light_for(c.result), c.light) << c.result.dump();
        EXPECT_EQ(reveal_best_rarity(c.result), c.best) << c.result.dump();
    }

    // Mean opacity over the pulse: 0.9 for a relic's light, 0.7 for white.
    for (const auto& [light, mean] :
         {std::pair{RevealLight::Gold, 0.9}, std::pair{RevealLight::White, 0.7}}) {
        RevealState s;
        s.phase = 3;
        s = reveal_step(s, 0.05, light);
        EXPECT_DOUBLE_EQ(s.light_alpha, 0.5); // rising over its first 0.1 s
        double sum = 0;
        int n = 0;
        while (s.phase == 3) {
            s = reveal_step(s, FRAME, light);
            if (s.phase == 3 && s.time > 0.1 && s.time <= 0.1 + 2 * M_PI / 5) {
                sum += s.light_alpha;
                ++n;
            }
        }
        EXPECT_NEAR(sum / n, mean, 0.01);
    }

    RevealState gold;
    gold.phase = 3;
    gold = reveal_step(gold, 0.1 + M_PI / 10, RevealLight::Gold); // pulse at its height, 0.2
    EXPECT_NEAR(gold.light.g, 0.85, 1e-9);
    EXPECT_NEAR(gold.light.b, 0.16, 1e-9);
    RevealState violet;
    violet.phase = 3;
    violet = reveal_step(violet, 0.05, RevealLight::Violet);
    EXPECT_EQ(violet.light, (RevealColor{0.5, 0.15, 1.0}));
}

} // namespace
} // namespace sy
