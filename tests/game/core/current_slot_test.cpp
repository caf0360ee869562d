#include <gtest/gtest.h>

#include "support/test_game.h"

namespace sy {
namespace {

using test::Content;
using test::TestGame;

// Every saver reads the slot the same way; only the auto-save takes a record without
// save_slot as "no slot yet".
TEST(CurrentSlot, OneReadingOfSaveSlot) {
    struct Case {
        json value; // discarded when absent
        bool present;
        std::int64_t slot;
        std::int64_t auto_save;
    } cases[] = {
        {nullptr, false, 1, 0}, {3, true, 3, 3},   {3.0, true, 3, 3},     {4.9, true, 4, 4},
        {0, true, 0, 0},        {"2", true, 0, 0}, {nullptr, true, 0, 0}, {7, true, 7, 7},
    };
    for (const Case& c : cases) {
        TestGame g(Content::Empty);
        if (c.present) g.player().set("save_slot", c.value);
        SCOPED_TRACE(c.present ? c.value.dump() : "absent");
        EXPECT_EQ(g.gm().current_slot(), c.slot);
        EXPECT_EQ(g.gm().auto_save_slot(), c.auto_save);
    }
}

// A record whose save_slot is not a number names no slot: a saver refuses it instead of
// writing this hero over whatever slot 1 holds.
TEST(CurrentSlot, AGarbledSlotNeverOverwritesSlotOne) {
    TestGame g;
    g.start();
    g.gm().new_game();
    g.player().set("save_slot", 1);
    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));
    const std::string before = g.read_user(SaveManager::slot_file(1));

    g.player().set("save_slot", "一");
    g.player().set("nickname", "别人");
    g.game().farming_system().save_farming_data();
    EXPECT_EQ(g.read_user(SaveManager::slot_file(1)), before);
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "无效的存档槽位: 0"));
}

} // namespace
} // namespace sy
