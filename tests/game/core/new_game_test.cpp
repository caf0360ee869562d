/*
 * Checks what GameManager::new_game puts into the hero's record, and two helpers beside it: the
 * uid generator and the count of play days. The record tests start a test game, call new_game and
 * read the record back, together with the log, the game state and the bounty system's faction
 * data. The chosen save slot is the value shown to outlive the call, so it has to be in the record
 * before new_game runs. Times come from the test clock, which makes exact comparison possible.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

TEST(NewGame, KeepsTheChosenSlotOrStartsInSlotOne) {
    struct Case {
        json before;
        std::int64_t slot;
    } cases[] = {{{{"save_slot", 3}}, 3}, {{{"save_slot", 4.0}}, 4}, {json::object(), 1}};
    for (const auto& c : cases) {
        TestGame g;
        g.start();
        // Replaces the whole record, so the empty case really has no slot and falls back to 1.
        g.gm().get_player_data() = c.before;
        g.gm().new_game();
        EXPECT_EQ(get_int(g.player(), "save_slot"), c.slot) << c.before.dump();
        // get_int alone does not prove the stored type; this line shows that the real 4.0 was
        // rewritten as an integer.
        EXPECT_TRUE(g.player()["save_slot"].is_number_integer());
    }
}

TEST(NewGame, BuildsTheStarterLoadoutMailAndAccessory) {
    TestGame g;
    g.start();
    g.gm().new_game();
    const json& p = g.player();

    // The first accessory place holds an id, not a name; it must match the id in the accessories
    // list checked below, or the worn item would point to nothing.
    const json equipped = {{"主武器", {"无"}},
                           {"副武器", {"无", "无", "无"}},
                           {"护盾", {"无"}},
                           {"服饰", {"无"}},
                           {"饰品", {"acc_10000", "无", "无"}}};
    EXPECT_EQ(p["equipment"]["equipped"], equipped);
    for (const char* slot : {"主武器", "副武器", "护盾", "服饰", "饰品"}) {
        EXPECT_EQ(p["equipment"]["unequipped"][slot], json::array()) << slot;
    }

    ASSERT_EQ(p["mailbox"].size(), 1u);
    const json& mail = p["mailbox"][0];
    EXPECT_EQ(mail["title"], "老头给你的");
    EXPECT_EQ(mail["content"], "这是老头给你的礼物，收下吧。");
    // These amounts wait in the mail: the hero starts with 100 silver and without fight_qi or
    // fame, as the next test shows.
    EXPECT_EQ(mail["rewards"], (json{{"silver", 500}, {"fight_qi", 65}, {"fame", 70}}));
    EXPECT_EQ(mail["is_read"], false);
    EXPECT_EQ(mail["is_claimed"], false);
    EXPECT_DOUBLE_EQ(mail["timestamp"].get<double>(), g.clock().unix_now());

    ASSERT_EQ(p["accessories"].size(), 1u);
    const json& acc = p["accessories"][0];
    EXPECT_EQ(acc["id"], "acc_10000");
    EXPECT_EQ(acc["type"], "hand_chain");
    EXPECT_EQ(acc["name"], "不知来历的手链");
    EXPECT_EQ(acc["level"], 1);
    ASSERT_EQ(acc["attributes"].size(), 3u);
    EXPECT_EQ(acc["attributes"][0]["id"], "crit_damage");
    EXPECT_EQ(acc["attributes"][1]["id"], "damage_add");
    EXPECT_EQ(acc["attributes"][2]["id"], "damage_reduce");
    for (const auto& a : acc["attributes"]) {
        EXPECT_DOUBLE_EQ(a["value"].get<double>(), 5.0);
        EXPECT_EQ(a["unit"], "%");
    }
    // The two lists use different keys for the same item: the purchase list holds its type, the
    // encyclopedia its display name.
    EXPECT_EQ(p["purchased_accessories"], json::array({"hand_chain"}));
    EXPECT_EQ(p["encyclopedia_got"], (json{{"配饰", {"不知来历的手链"}}}));
    EXPECT_TRUE(g.log().contains("初始化默认配饰: 不知来历的手链"));
    EXPECT_EQ(g.gm().get_game_state(), "playing");
}

TEST(NewGame, WritesTheStartingValuesAndLeavesLaterKeysOut) {
    TestGame g;
    g.start();
    g.gm().new_game();
    const json& p = g.player();
    const std::pair<const char*, json> values[] = {
        {"silver", 100},
        {"hp", 100},
        {"max_hp", 100},
        {"attack", 50},
        {"defense", 25},
        {"crit_rate", 5},
        {"crit_damage", 50},
        {"nickname", "打手"},
        {"profession", ""},
        {"level", 1},
        {"experience", 0},
        {"camp", "只求自由"},
        {"current_title", ""},
        {"play_time", 0},
        {"highest_abyss_floor", 0},
        {"total_defeats", 0},
        {"mini_games_last_reset", "2026-1-1"},
        {"soul_powder_last_reset", "2026-1-1"},
    };
    for (const auto& [key, value] : values)
        EXPECT_EQ(p[key], value) << key;
    EXPECT_EQ(p["abyss_progress"]["unlocked_floors"], json::array({1}));
    EXPECT_EQ(p["pending_idle_rewards"], json::object());
    // These keys must be missing, not zero, so the test asks contains; reading a missing key with
    // [] on a const json is undefined.
    for (const char* absent : {"settings_data", "relics", "fight_qi", "fame", "soul_copper"}) {
        EXPECT_FALSE(p.contains(absent)) << absent;
    }
    EXPECT_EQ(g.game().bounty_system().player_faction_data["current_faction"], "自由");
}

// The uid is random, so one draw proves little. If digits were drawn evenly, a group could start
// with zero once in ten draws, and 200 draws would almost surely show it.
TEST(NewGame, UidIsNineDigitsInThreeGroupsThatNeverStartWithZero) {
    TestGame g;
    for (int i = 0; i < 200; ++i) {
        const std::string uid = g.gm()._generate_uid();
        ASSERT_EQ(uid.size(), 9u);
        for (char c : uid)
            ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(c)));
        EXPECT_NE(uid[0], '0');
        EXPECT_NE(uid[3], '0');
        EXPECT_NE(uid[6], '0');
    }
}

// Days are full spans of 86400 s since the first launch, not calendar dates: 172799 s is still 1
// day and 172800 s is 2. A clock set back before the first launch gives 0, not a negative count.
TEST(NewGame, PlayDaysCountWholeDaysSinceTheFirstLaunch) {
    TestGame g;
    g.start();
    const double first = g.clock().unix_now();
    const struct {
        double offset;
        std::int64_t days;
    } cases[] = {{0, 0}, {86399, 0}, {86400, 1}, {2 * 86400 - 1, 1}, {2 * 86400, 2}, {-3600, 0}};
    for (const auto& c : cases) {
        // Each offset counts from the first launch, not from the previous case, so the rows do not
        // add up.
        g.clock().set(first + c.offset);
        EXPECT_EQ(g.gm().get_play_days(), c.days) << c.offset;
    }
    // Without a stored first date there is nothing to count from, and the answer is 0.
    g.gm().game_data.erase("first_date");
    EXPECT_EQ(g.gm().get_play_days(), 0);
}

} // namespace
} // namespace sy
