#include <gtest/gtest.h>

#include "support/test_game.h"

namespace sy {
namespace {

// Titles won in an earlier run show as obtained in the codex once the slot is loaded again.
TEST(TitleMarks, SlotLoadMarksTheCodexFromTheRecord) {
    std::string saved;
    {
        test::TestGame first;
        first.start();
        first.player().set("save_slot", 2);
        first.gm().new_game();
        first.player().set("unlocked_titles", {"初入江湖", "大侠饶命"});
        ASSERT_TRUE(first.game().save_manager().save_game(2, first.player()));
        saved = first.read_user("saves/save_slot_2.dat");
    }
    test::TestGame second;
    second.start();
    second.write_user("saves/save_slot_2.dat", saved);
    EXPECT_FALSE(second.gm().is_title_got("大侠饶命"));
    ASSERT_FALSE(second.game().save_manager().load_game(2).empty());
    EXPECT_TRUE(second.gm().is_title_got("大侠饶命"));
    EXPECT_FALSE(second.gm().is_title_got("盖世神功"));
}

} // namespace
} // namespace sy
