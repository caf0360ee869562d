/*
 * Checks the experience needed per level and how add_experience spends it. The amount joins the
 * experience already held and pays for one level after another until it falls short or level 30 is
 * reached. At 30 the remainder goes to stored_experience and experience stays 0. The call returns
 * the levels reached, and a level-up also leads to the title rules, which need the title rows
 * installed first.
 */
#include <gtest/gtest.h>

#include "hero_fixture.h"

namespace sy {
namespace {

using test::TestGame;

TEST(Experience, TableRowsAndLevelsOutsideIt) {
    TestGame g;
    std::int64_t total = 0;
    for (std::int64_t level = 1; level <= 29; ++level)
        total += g.gm().get_exp_needed(level);
    // The full cost of going from level 1 to 30, used again below as a single amount.
    EXPECT_EQ(total, 178050);
    // Levels outside 1 to 29 get the need of level 29, so 30, 0 and -4 all give 24420.
    struct Case {
        std::int64_t level, need;
    } cases[] = {{1, 100},    {2, 150},    {10, 1300}, {20, 6550}, {21, 7700},
                 {29, 24420}, {30, 24420}, {0, 24420}, {-4, 24420}};
    for (const auto& c : cases)
        EXPECT_EQ(g.gm().get_exp_needed(c.level), c.need) << c.level;
}

// Levels gained in one call, the rest banked at the cap, and the title check that only a
// level-up runs.
TEST(Experience, AddExperienceAcrossLevelsAndAtTheCap) {
    std::vector<std::int64_t> two_to_thirty;
    for (std::int64_t l = 2; l <= 30; ++l)
        two_to_thirty.push_back(l);
    struct Case {
        json before;
        std::int64_t amount;
        // Every level passed, in order: 250 from level 1 pays 100 and then 150, which gives 2 and
        // 3.
        std::vector<std::int64_t> reached;
        // The bank is added to, not replaced: 24000 + 1000 - 24420 leaves 580, and with the 10
        // already stored that makes 590.
        std::int64_t level, experience, stored;
    } cases[] = {
        {{{"level", 1}, {"experience", 0}}, 250, {2, 3}, 3, 0, 0},
        {{{"level", 1}, {"experience", 0}}, 99, {}, 1, 99, 0},
        {{{"level", 1}}, 100, {2}, 2, 0, 0},
        {{{"level", 29}, {"experience", 24000.0}, {"stored_experience", 10}}, 1000, {30}, 30, 0, 590},
        {{{"level", 30}, {"experience", 0}, {"stored_experience", 7}}, 500, {}, 30, 0, 507},
        {{{"level", 28.0}, {"experience", 0}}, 21560 + 24420 + 3, {29, 30}, 30, 0, 3},
        {json::object(), 178050, two_to_thirty, 30, 0, 0}, // the whole table at once
    };
    for (const auto& c : cases) {
        TestGame g;
        test::install_title_rows(g);
        g.player() = c.before;
        // One title is held from the start, so a second entry can only come from the title rules.
        g.player().set("unlocked_titles", {"初入江湖"});
        const auto reached = g.gm().add_experience(c.amount);
        const std::string label = c.before.dump() + " +" + std::to_string(c.amount);
        EXPECT_EQ(reached, c.reached) << label;
        EXPECT_EQ(get_int(g.player(), "level"), c.level) << label;
        EXPECT_EQ(get_int(g.player(), "experience"), c.experience) << label;
        EXPECT_EQ(get_int(g.player(), "stored_experience"), c.stored) << label;
        // The title rules run after a level-up only; reaching 30 unlocks 盖世神功.
        const bool checked =
            has_key(g.player(), "unlocked_titles") && g.player()["unlocked_titles"].size() > 1;
        // Reaching level 3 unlocks nothing new, so the rules show only at 30. The hero who starts
        // at 30 gains no level and must keep a single title.
        EXPECT_EQ(checked, c.level == 30 && !reached.empty()) << label;
        EXPECT_EQ(g.log().count("恭喜！等级提升至"), static_cast<int>(reached.size())) << label;
    }
}

TEST(Experience, LevelUpLogLineAndTitleAtThirty) {
    TestGame g;
    test::install_title_rows(g);
    g.player() = json{{"level", 29}, {"experience", 24000}};
    g.gm().add_experience(1000);
    EXPECT_TRUE(g.log().contains("恭喜！等级提升至 30 级！"));
    // The record began without a title list, so this one call creates it with both entries.
    EXPECT_EQ(g.player()["unlocked_titles"], (json{"初入江湖", "盖世神功"}));
    EXPECT_EQ(g.player()["stored_experience"], 580);
}

} // namespace
} // namespace sy
