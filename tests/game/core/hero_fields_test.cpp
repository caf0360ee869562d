#include <gtest/gtest.h>

#include "../../../bench/late_game_hero.h"
#include "game/core/hero_fields.h"
#include "game/core/slot_roads.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Every member of a new hero's record has its type in the table, and has that type: a
// member missing here would be lost in silence when a file gives it of the wrong type.
TEST(HeroFields, EveryMemberOfANewHeroIsTyped) {
    TestGame g;
    g.start();
    g.player().set("save_slot", 1);
    g.gm().new_game();
    ASSERT_TRUE(g.player().is_object());
    for (const auto& [key, value] : g.player().view().items()) {
        SCOPED_TRACE(key);
        const HeroField* field = find_hero_field(key);
        ASSERT_NE(field, nullptr) << "a member of the new hero is missing from the table";
        EXPECT_TRUE(has_saved_kind(value, field->kind));
        EXPECT_STRNE(field->label, "");
    }
}

// No slot the game writes itself is told as partly damaged: a new hero, the late-game hero
// at every scale, each saved, loaded back through the save list's road and auto-saved.
TEST(HeroFields, SlotsTheGameWritesHaveNothingToSkip) {
    for (const int scale : {0, 1, 10, 100}) {
        SCOPED_TRACE(scale);
        TestGame g;
        g.start();
        if (scale > 0) {
            bench::fill_late_game_hero(g.game(), scale);
        } else {
            g.player().set("save_slot", 1);
            g.gm().new_game();
        }
        SaveManager& sm = g.game().save_manager();
        ASSERT_TRUE(sm.save_game(1, g.player()));
        EXPECT_EQ(sm.skipped_sections(1), std::vector<std::string>{});
        ASSERT_TRUE(continue_from_slot(g.game(), 1));
        EXPECT_EQ(SaveManager::damaged_copies(g.storage(), SaveManager::slot_file(1)),
                  std::vector<std::string>{});
        g.frames(1);
        g.gm()._update_auto_save(GameManager::AUTO_SAVE_INTERVAL);
        g.settle_saves();
        EXPECT_EQ(sm.skipped_sections(1), std::vector<std::string>{});
        for (const std::string& line : g.log().lines())
            EXPECT_EQ(line.find("存档字段类型错误"), std::string::npos) << line;
    }
}

} // namespace
} // namespace sy
