// The hero record notes what each change may touch, and the auto-save trusts every member it
// was not told about: each save must still write the record as it stands.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/currency.h"
#include "game/core/player_record.h"
#include "game/core/save_snapshot.h"
#include "game/core/slot_roads.h"
#include "game/gear/inventory.h"
#include "platform/random.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

json small_hero() {
    return json::parse(R"({"level":3,"silver":100,"nickname":"柳萤",
        "inventory":[{"name":"生肉","quantity":2},{"name":"木剑","quantity":1},{"name":"草药","quantity":5}],
        "settings_data":{"click_sound_enabled":true}})");
}

std::set<std::string> marked_members(const PlayerRecord& r, const json& keys) {
    std::set<std::string> out;
    for (const auto& [k, v] : keys.items())
        if (r.marked(k)) out.insert(k);
    return out;
}

TEST(PlayerRecord, ReadsMarkNothingAndEachChangeMarksWhatItTouches) {
    struct Case {
        const char* what;
        std::function<void(PlayerRecord&)> act;
        std::set<std::string> members;
        std::set<std::size_t> bag_elements;
    };
    const std::vector<Case> cases = {
        {"reads through the const view",
         [](PlayerRecord& r) {
             const PlayerRecord& c = r;
             (void)c["silver"];
             (void)c["no such member"];
             (void)r.contains("inventory");
             (void)get_int(r, "level");
             (void)r.value("nickname", "");
         },
         {},
         {}},
        {"a member through []", [](PlayerRecord& r) { r["silver"] = 5; }, {"silver"}, {}},
        {"a balance", [](PlayerRecord& r) { add_to_balance(r, currency::SILVER, 7); }, {"silver"}, {}},
        {"an erase", [](PlayerRecord& r) { r.erase("nickname"); }, {"nickname"}, {}},
        {"an update",
         [](PlayerRecord& r) {
             r.update({{"level", 4}, {"fame", 1}});
         },
         {"level", "fame"},
         {}},
        {"one stack of the bag", [](PlayerRecord& r) { Inventory(r).add("木剑", 1); }, {}, {1}},
        {"a new stack at the bag's end", [](PlayerRecord& r) { Inventory(r).add("铁剑", 1); }, {}, {3}},
        {"one taken from a stack", [](PlayerRecord& r) { Inventory(r).take_one("草药"); }, {}, {2}},
        {"the last of a stack taken",
         [](PlayerRecord& r) { Inventory(r).take_one("木剑"); },
         {"inventory"},
         {}},
    };
    for (const Case& c : cases) {
        PlayerRecord r(small_hero());
        r.settle();
        c.act(r);
        EXPECT_FALSE(r.all_marked()) << c.what;
        json keys = small_hero();
        keys["fame"] = 0;
        EXPECT_EQ(marked_members(r, keys), c.members) << c.what;
        EXPECT_EQ(r.marked_elements("inventory"), c.bag_elements) << c.what;
    }

    PlayerRecord r(small_hero());
    EXPECT_TRUE(r.all_marked()) << "a record never taken";
    r.settle();
    r.edit_all()["level"] = 9;
    EXPECT_TRUE(r.all_marked()) << "the whole record handed out";
    r.settle();
    r = json{{"level", 1}};
    EXPECT_TRUE(r.all_marked()) << "the record replaced";
}

// The text of a save taken from the marks must be the text of one that compares every member,
// through any mix of changes and saves.
TEST(PlayerRecord, EverySaveFromTheMarksWritesTheWholeRecordAsItStands) {
    SeededRandom rng(7);
    PlayerRecord r(small_hero());
    SaveSnapshot marks;
    const std::vector<std::function<void(PlayerRecord&, int)>> changes = {
        [](PlayerRecord& p, int i) { add_to_balance(p, currency::SILVER, i); },
        [](PlayerRecord& p, int i) {
            Inventory(p).add(i % 2 ? "生肉" : "新物" + std::to_string(i % 5), 1 + i % 3);
        },
        [](PlayerRecord& p, int i) {
            Inventory(p).take_one(i % 2 ? "生肉" : "新物" + std::to_string(i % 5));
        },
        [](PlayerRecord& p, int i) { Inventory(p).take("草药", 1 + i % 4); },
        [](PlayerRecord& p, int i) { p["settings_data"]["volume"] = i; },
        [](PlayerRecord& p, int i) { p["flag_" + std::to_string(i % 3)] = i; },
        [](PlayerRecord& p, int i) { p.erase("flag_" + std::to_string(i % 3)); },
        [](PlayerRecord& p, int i) {
            p.append("mailbox", {{"title", "信"}, {"n", i}});
        },
        [](PlayerRecord& p, int i) {
            if (!p["mailbox"].empty()) p.element("mailbox", 0)["is_read"] = i % 2 == 0;
        },
        [](PlayerRecord& p, int) { p["mailbox"] = json::array(); },
        [](PlayerRecord& p, int i) { p.edit_all()["level"] = i; },
        [](PlayerRecord& p, int i) {
            if (i % 7 == 0) p = small_hero();
        },
    };
    for (int step = 0; step < 400; ++step) {
        const int pick = static_cast<int>(rng.randi_range(0, static_cast<std::int64_t>(changes.size()) - 1));
        changes[static_cast<std::size_t>(pick)](r, step);
        if (rng.randi_range(0, 2) == 0) {
            SavedDocument from_marks;
            from_marks.player_data = marks.members(r);
            SaveSnapshot fresh;
            SavedDocument whole;
            whole.player_data = fresh.members(r.view());
            ASSERT_EQ(from_marks.text(), whole.text()) << "after step " << step << " (change " << pick << ")";
            if (rng.randi_range(0, 1) == 0) r.settle(); // as the auto-save does; other saves keep the marks
        }
    }
}

TEST(PlayerRecord, TheTestSuiteHearsOfAChangeThatSkippedItsMark) {
    std::vector<std::string> heard;
    PlayerRecord::set_reporter([&](const std::string& m) { heard.push_back(m); });
    PlayerRecord r(small_hero());
    r.checkpoint();
    json& bag = r["inventory"]; // marked in this frame ...
    r["silver"] = 1;
    r.checkpoint();
    EXPECT_TRUE(heard.empty());
    bag.push_back({{"name", "铁剑"}, {"quantity", 1}}); // ... kept, and written in the next
    r.checkpoint();
    PlayerRecord::set_reporter({}); // the next test game sets the suite's own again
    EXPECT_EQ(heard, std::vector<std::string>{"inventory"});
}

// Between two auto-saves the hero plays a little, through the record and through the
// services that keep their own state beside it: the second file holds all of it.
TEST(PlayerRecord, WhatChangesBetweenTwoAutoSavesReachesTheSecond) {
    TestGame g;
    g.player()["save_slot"] = 1;
    g.gm().new_game();
    g.game().abyss_system().reload_from_save();
    Inventory(g.player()).add("生肉", 2);
    g.frames(1, GameManager::AUTO_SAVE_INTERVAL);
    g.settle_saves();

    Inventory(g.player()).add("生肉", 3); // one stack changes
    Inventory(g.player()).add("木剑", 1); // one is added at the end
    add_to_balance(g.player(), currency::SILVER, 250);
    const std::int64_t silver = get_int(g.player(), "silver");
    g.game().story_manager().set_story_flag("met_the_ferryman", true);
    g.game().abyss_system().challenge_floor(1);
    g.game().farming_system().add_seed("crop_0", 4);
    g.frames(1, GameManager::AUTO_SAVE_INTERVAL);
    g.settle_saves();

    const json file = json::parse(g.read_user("saves/save_slot_1.dat"));
    const json& p = file["player_data"];
    EXPECT_EQ(InventoryView(p).count("生肉"), 5);
    EXPECT_EQ(InventoryView(p).count("木剑"), 1);
    EXPECT_EQ(get_int(p, "silver"), silver);
    EXPECT_EQ(file["story_data"]["story_flags"]["met_the_ferryman"], true);
    EXPECT_TRUE(file["abyss_data"]["player_progress"]["challenged_today"].contains("1"));
    EXPECT_EQ(file["abyss_data"]["player_progress"], p["abyss_progress"]);
    EXPECT_EQ(file["farming_data"], g.game().farming_system().get_save_data());
}

// A loaded hero's copies are taken once the load road has run, so the first auto-save after
// it looks only at what play changed.
TEST(PlayerRecord, ContinuingASlotLeavesNothingMarked) {
    TestGame g;
    g.player()["save_slot"] = 1;
    g.gm().new_game();
    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));
    ASSERT_TRUE(continue_from_slot(g.game(), 1));
    const PlayerRecord& rec = g.player();
    EXPECT_FALSE(rec.all_marked());
    for (const auto& [key, value] : rec.view().items()) {
        EXPECT_FALSE(rec.marked(key)) << key;
        EXPECT_TRUE(rec.marked_elements(key).empty()) << key;
    }
}

} // namespace
} // namespace sy
