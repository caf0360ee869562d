/*
 * Checks when the timed auto-save fires and what it writes, by feeding frame times to a game and
 * recording the slot of each successful save. The write finishes outside the frame that starts it,
 * so tests call settle_saves() before they look at results. The cases cover the ten-second
 * interval, the states in which the timer must stand still, and failure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// A started game whose record names a slot, as after save selection.
struct AutoSave {
    // The listener below captures this, so an AutoSave must stay where it was built. The
    // connection is the last member and is therefore destroyed first, before the list it fills.
    TestGame g;
    std::vector<int> saved; // slot of every save, in order
    Connection conn;
    // Taken as json so that a test can pass a real, a text or a null; null removes the member.
    explicit AutoSave(json slot = 1) {
        g.start();
        g.gm().new_game();
        if (slot.is_null()) {
            g.player().erase("save_slot");
        } else {
            g.player().set("save_slot", slot);
        }
        // Connected after new_game(), so only later saves are recorded, and failed ones are left
        // out.
        conn = connect_scoped(g.game().save_manager().save_completed, [this](bool ok, int s) {
            if (ok) saved.push_back(s);
        });
    }
};

TEST(AutoSaveCadence, OneSaveEveryTenSecondsOfFrameTime) {
    AutoSave a;
    a.g.frames(1, 9.99);
    EXPECT_TRUE(a.saved.empty());
    EXPECT_FALSE(a.g.storage().exists("saves/save_slot_1.dat"));
    a.g.frames(1, 0.01);
    a.g.settle_saves();
    EXPECT_EQ(a.saved, std::vector<int>{1});
    EXPECT_TRUE(a.g.log().contains("自动存档完成"));
    EXPECT_EQ(a.g.gm().auto_save_timer(), 0.0);

    // At a steady frame rate the next one follows ten seconds later.
    a.g.frames(39, 0.25);
    a.g.settle_saves();
    EXPECT_EQ(a.saved.size(), 1u);
    a.g.frames(1, 0.25);
    a.g.settle_saves();
    EXPECT_EQ(a.saved.size(), 2u);
}

TEST(AutoSaveCadence, ALongFrameGivesOneSaveAndDropsTheRest) {
    AutoSave a;
    a.g.frames(1, 35.0);
    a.g.settle_saves();
    EXPECT_EQ(a.saved.size(), 1u);
    // If the 25 seconds left over from the long frame were carried on, this frame would save. The
    // timer restarts from 0 instead, so 9.5 is too little and the next 0.5 completes the interval.
    a.g.frames(1, 9.5);
    a.g.settle_saves();
    EXPECT_EQ(a.saved.size(), 1u);
    a.g.frames(1, 0.5);
    a.g.settle_saves();
    EXPECT_EQ(a.saved.size(), 2u);
}

TEST(AutoSaveCadence, StampsTheExitTimeIntoTheRecordAndTheFile) {
    AutoSave a(3.0); // a slot read back from a file as a real
    // The frame moves the clock on by its 10 seconds before the stamp is taken, hence
    // 1767200010.5.
    a.g.clock().set(1767200000.5);
    a.g.player().set("pending_idle_rewards", {{"silver", 120}});
    const std::size_t mails = a.g.player()["mailbox"].size();
    a.g.frames(1, 10.0);
    a.g.settle_saves();
    ASSERT_EQ(a.saved, std::vector<int>{3});
    EXPECT_DOUBLE_EQ(a.g.player()["last_exit_time"].get<double>(), 1767200010.5);
    const json file = *parse_save_text(a.g.read_user("saves/save_slot_3.dat"));
    EXPECT_EQ(file["player_data"]["last_exit_time"], a.g.player()["last_exit_time"]);
    // Idle rewards are mailed only by the exit save.
    EXPECT_EQ(a.g.player()["mailbox"].size(), mails);
    EXPECT_EQ(a.g.player()["pending_idle_rewards"], (json{{"silver", 120}}));
}

TEST(AutoSaveCadence, NeverRunsWithoutASlotOrDuringCreation) {
    // A slot must be a positive number: text is not converted, so "2" counts as no slot.
    struct Case {
        const char* name;
        json slot;
        const char* state;
    } cases[] = {
        {"no slot", nullptr, "playing"},
        {"slot 0", 0, "playing"},
        {"slot as text", "2", "playing"},
        {"character creation", 2, "character_creation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoSave a(c.slot);
        a.g.gm().set_game_state(c.state);
        // 300 seconds pass, yet the timer stays at 0, so none of this time counts towards the
        // first save after play begins.
        a.g.frames(10, 30.0);
        EXPECT_TRUE(a.saved.empty());
        EXPECT_EQ(a.g.gm().auto_save_timer(), 0.0);
        EXPECT_TRUE(a.g.storage().list("saves").empty());

        // Once the slot is in play the first save comes ten seconds later, not at once.
        a.g.player().set("save_slot", 2);
        a.g.gm().set_game_state("playing");
        a.g.frames(1, 9.5);
        EXPECT_TRUE(a.saved.empty());
        a.g.frames(1, 0.5);
        a.g.settle_saves();
        EXPECT_EQ(a.saved, std::vector<int>{2});
    }
}

TEST(AutoSaveCadence, AnEmptyRecordIsNeverSaved) {
    AutoSave a;
    // Replaces the whole record through the returned reference, which takes save_slot away too.
    a.g.gm().get_player_data() = json::object();
    a.g.frames(3, 10.0);
    EXPECT_TRUE(a.saved.empty());
}

TEST(AutoSaveCadence, RunsWhilePausedAndLogsTheTrueOutcome) {
    AutoSave a(7); // no such slot: the save manager refuses it
    a.g.game().paused = true;
    a.g.frames(1, 10.0);
    a.g.settle_saves();
    EXPECT_TRUE(a.g.log().contains(LogLevel::Error, "无效的存档槽位: 7"));
    EXPECT_TRUE(a.g.log().contains(LogLevel::Error, "自动存档失败: 槽位 7"));
    EXPECT_FALSE(a.g.log().contains("自动存档完成"));
    // A refused save also restarts the timer, so the next try comes a full interval later and not
    // in every frame.
    EXPECT_EQ(a.g.gm().auto_save_timer(), 0.0);

    a.g.player().set("save_slot", 4);
    a.g.frames(1, 10.0);
    a.g.settle_saves();
    EXPECT_EQ(a.saved, std::vector<int>{4});
}

TEST(QuitGame, EndsWithoutSaving) {
    AutoSave a;
    a.g.frames(1, 5.0);
    a.g.gm().quit_game();
    EXPECT_TRUE(a.g.gm().quit_requested());
    EXPECT_TRUE(a.saved.empty());
}

} // namespace
} // namespace sy
