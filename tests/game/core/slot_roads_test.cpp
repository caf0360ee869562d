/*
 * Checks two ways into play from a save slot: continue_from_slot, which reads a slot file into the
 * running game and opens the hub, and begin_new_hero, which marks the slot and moves on to
 * character creation. The tests write slot files as text, make the call, then read back the player
 * record, the services and the scene. Games are started before the call, so the state that
 * start-up leaves is the baseline a failed load must preserve.
 */
#include <gtest/gtest.h>

#include "game/ambience/ambience.h"
#include "game/core/slot_roads.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// A slot file as the game writes it, around the given player record.
std::string save_text(const json& player_data, json extra = json::object()) {
    json file = {{"version", "1.0.0"}, {"timestamp", 1767100000.5}, {"player_data", player_data}};
    // Members of extra land at the top level beside player_data, as story_data does below. A key
    // that is already there is replaced, and the default empty object adds nothing.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        file[it.key()] = it.value();
    return dump_json(file);
}

// gtest builds a new fixture for each test, so g is a freshly started game every time. The table
// tests make a further TestGame per row, which keeps one row's record and log out of the next.
struct SlotRoads : ::testing::Test {
    TestGame g;
    void SetUp() override { g.start(); }
    void write_slot(int slot, const std::string& text) { g.write_user(SaveManager::slot_file(slot), text); }
};

// The record, its stamps and every per-slot service taken up from the slot, then the hub.
TEST_F(SlotRoads, ContinueLoadsEveryServiceAndOpensTheHub) {
    // Several values here must not survive the load: save_slot says 2 although the file goes into
    // slot 4, and the powder count of 3 belongs to an earlier day. There is no encyclopedia_got,
    // so the load has to supply one.
    const json rec = {{"nickname", "燕南天"},
                      {"level", 8},
                      {"save_slot", 2},
                      {"last_exit_time", 1767190000.75},
                      {"soul_powder_used_today", 3},
                      {"soul_powder_last_reset", "2025-12-30"},
                      {"settings_data", {{"rain_enabled", false}, {"main_page_bgm_volume", 0.25}}},
                      {"relics", {{"equipped", "r1"}}}};
    // The story inside the slot lists no finished chapter, while the slot's separate progress file
    // names chapter_01. Finding chapter_01 after the load therefore shows that the separate file
    // was read.
    const json story = {{"story_flags", json::object()},
                        {"completed_chapters", json::array()},
                        {"current_chapter", ""},
                        {"current_scene_index", 0}};
    write_slot(4, save_text(rec, {{"story_data", story}}));
    g.write_user(SaveManager::story_progress_file(4),
                 dump_json({{"completed_chapters", {"chapter_01"}}, {"story_flags", json::object()}}));

    ASSERT_TRUE(continue_from_slot(g.game(), 4));
    const json& p = g.player();
    EXPECT_EQ(get_text(p, "nickname"), "燕南天");
    EXPECT_EQ(get_int(p, "save_slot"), 4); // the slot loaded, whatever the file said
    // The fraction of last_exit_time is cut off, not rounded: 1767190000.75 becomes 1767190000.
    EXPECT_EQ(p["saved_exit_time"], json(1767190000));
    EXPECT_DOUBLE_EQ(get_real(p, "last_login_time"), g.clock().unix_now());
    EXPECT_EQ(p["encyclopedia_got"], json::object());
    // The daily counters, the settings, the story file, the relics and the abyss week.
    EXPECT_EQ(get_int(p, "soul_powder_used_today", -1), 0);
    EXPECT_FALSE(g.gm().ambience().state().rain_enabled);
    EXPECT_DOUBLE_EQ(g.gm().ambience().state().main_page_bgm_volume, 0.25);
    EXPECT_EQ(g.game().story_manager().get_completed_chapters(), json::array({"chapter_01"}));
    EXPECT_EQ(g.game().relic_manager().get_equipped_relic(), "r1");
    EXPECT_TRUE(g.game().abyss_system().is_bound());
    EXPECT_FALSE(g.gm().seasons().get_current_season_name().empty());

    EXPECT_EQ(g.gm().get_game_state(), "playing");
    EXPECT_EQ(g.gm().current_scene, "scenes/main_game");
    EXPECT_FALSE(g.log().contains("加载存档失败"));
}

// What a loaded record lacks or holds wrongly is repaired the same way every time.
TEST_F(SlotRoads, ContinueRepairsTheCodexAndStampsTheLogin) {
    // codex and saved_exit are the expected results. An object codex is kept whole and a string is
    // replaced by an empty object; a missing exit time gives 0, and 5.9 is cut to 5.
    struct Case {
        const char* name;
        json rec;
        json codex;
        json saved_exit;
    } cases[] = {
        {"no exit time, codex kept",
         {{"encyclopedia_got", {{"配饰", {"不知来历的手链"}}}}},
         {{"配饰", {"不知来历的手链"}}},
         0},
        {"codex of the wrong type", {{"encyclopedia_got", "坏"}, {"last_exit_time", 5.9}}, json::object(), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t;
        t.start();
        t.write_user(SaveManager::slot_file(1), save_text(c.rec));
        ASSERT_TRUE(continue_from_slot(t.game(), 1));
        EXPECT_EQ(t.player()["encyclopedia_got"], c.codex);
        EXPECT_EQ(t.player()["saved_exit_time"], c.saved_exit);
    }
}

// A file that holds nothing loadable changes nothing: no state, no scene, no slot.
TEST_F(SlotRoads, AFailedContinueLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        const char* text; // nullptr: no file at all
    } cases[] = {{"empty object", "{}"},
                 {"not JSON", "{\"player_data\": "},
                 {"array", "[1, 2]"},
                 {"missing", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t;
        t.start();
        // The null row must not reach write_user, since a std::string cannot be built from a null
        // pointer.
        if (c.text) t.write_user(SaveManager::slot_file(2), c.text);
        // These three are copies, so a change made by the load cannot alter what it is compared
        // with.
        const json before = t.player();
        const std::string state = t.gm().get_game_state();
        const std::string scene = t.gm().current_scene;
        EXPECT_FALSE(continue_from_slot(t.game(), 2));
        EXPECT_TRUE(t.log().contains(LogLevel::Error, "加载存档失败"));
        EXPECT_EQ(t.player(), before);
        EXPECT_EQ(t.gm().get_game_state(), state);
        EXPECT_FALSE(t.game().abyss_system().is_bound());
        EXPECT_EQ(t.gm().current_scene, scene);
    }
}

TEST_F(SlotRoads, ANewHeroOnlyNamesTheSlot) {
    const json before = g.player();
    begin_new_hero(g.game(), 3);
    EXPECT_EQ(g.player()["save_slot"], json(3));
    // Dropping save_slot and comparing the whole remainder catches a change to any other member.
    // It relies on a started game having no save_slot in its record yet.
    json rest = g.player();
    rest.erase("save_slot");
    EXPECT_EQ(rest, before); // the record is not replaced here
    EXPECT_EQ(g.gm().get_game_state(), "character_creation");
    EXPECT_EQ(g.gm().current_scene, "scenes/character_creation");
}

} // namespace
} // namespace sy
