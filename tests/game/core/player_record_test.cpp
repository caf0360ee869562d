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
#include "platform/log.h"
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

// The marks start afresh only where the auto-save takes the members.
void settle(PlayerRecord& r) {
    SaveSnapshot taker;
    (void)taker.members_settling(r);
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
             (void)get_text(r, "nickname");
             (void)r["no such member"]; // through the record itself, not only a const view
             (void)r["silver"];
         },
         {},
         {}},
        {"a member set", [](PlayerRecord& r) { r.set("silver", 5); }, {"silver"}, {}},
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
        settle(r);
        c.act(r);
        EXPECT_FALSE(r.all_marked()) << c.what;
        json keys = small_hero();
        keys["fame"] = 0;
        EXPECT_EQ(marked_members(r, keys), c.members) << c.what;
        EXPECT_EQ(r.marked_elements("inventory"), c.bag_elements) << c.what;
        EXPECT_FALSE(r.contains("no such member")) << c.what;
    }

    PlayerRecord r(small_hero());
    EXPECT_TRUE(r.all_marked()) << "a record never taken";
    settle(r);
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
        [](PlayerRecord& p, int i) { p.edit("settings_data", [i](json& s) { s["volume"] = i; }); },
        [](PlayerRecord& p, int i) { p.set("flag_" + std::to_string(i % 3), i); },
        [](PlayerRecord& p, int i) { p.erase("flag_" + std::to_string(i % 3)); },
        [](PlayerRecord& p, int i) {
            p.append("mailbox", {{"title", "信"}, {"n", i}});
        },
        [](PlayerRecord& p, int i) {
            if (!p["mailbox"].empty()) p.element("mailbox", 0, [i](json& m) { m["is_read"] = i % 2 == 0; });
        },
        [](PlayerRecord& p, int) { p.set("mailbox", json::array()); },
        [](PlayerRecord& p, int i) {
            json whole = p.view();
            whole["level"] = i;
            p = std::move(whole);
        },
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
            if (rng.randi_range(0, 1) == 0)
                marks.members_settling(r); // as the auto-save does; other saves keep the marks
        }
    }
}

TEST(PlayerRecord, TheTestSuiteHearsOfAChangeThatSkippedItsMark) {
    std::vector<std::string> heard;
    PlayerRecord::set_reporter([&](const std::string& m) { heard.push_back(m); });
    PlayerRecord r(small_hero());
    r.checkpoint();
    json* bag = nullptr;
    r.edit("inventory", [&](json& b) { bag = &b; }); // marked in this frame, smuggled out ...
    r.set("silver", 1);
    r.checkpoint();
    EXPECT_TRUE(heard.empty());
    bag->push_back({{"name", "铁剑"}, {"quantity", 1}}); // ... and written in the next
    r.checkpoint();
    PlayerRecord::set_reporter({}); // the next test game sets the suite's own again
    EXPECT_EQ(heard, std::vector<std::string>{"inventory"});
}

// A mark on one element of a list covers that element only: a change to another one, or to
// the list's length, is heard.
TEST(PlayerRecord, TheTestSuiteComparesAListElementByElement) {
    struct Case {
        const char* what;
        std::function<void(PlayerRecord&, json*)> act;
        bool heard;
    };
    const std::vector<Case> cases = {
        {"the marked element", [](PlayerRecord& r, json*) { Inventory(r).add("木剑", 1); }, false},
        {"an element added at the end", [](PlayerRecord& r, json*) { Inventory(r).add("铁剑", 1); }, false},
        {"another element beside the marked one",
         [](PlayerRecord& r, json* bag) {
             Inventory(r).add("木剑", 1);
             (*bag)[0]["quantity"] = 9;
         },
         true},
        {"an element dropped beside the marked one",
         [](PlayerRecord& r, json* bag) {
             Inventory(r).add("木剑", 1);
             bag->erase(2);
         },
         true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> heard;
        PlayerRecord::set_reporter([&](const std::string& m) { heard.push_back(m); });
        PlayerRecord r(small_hero());
        json* bag = nullptr;
        r.edit("inventory", [&](json& b) { bag = &b; });
        r.checkpoint();
        c.act(r, bag);
        r.checkpoint();
        PlayerRecord::set_reporter({});
        EXPECT_EQ(heard, c.heard ? std::vector<std::string>{"inventory"} : std::vector<std::string>{})
            << c.what;
    }
}

// What must not compile: a write through a read, a brace that would make a list of the hero,
// a settle or a reference outside the auto-save. Each has the form that does compile beside it.
template <class Record> constexpr bool misuse_is_refused() {
    static_assert(!requires(Record & r) { r["level"] = 1; });
    static_assert(!requires(Record & r) { r["settings_data"]["volume"] = 1; });
    static_assert(!requires(Record & r) { r["inventory"].push_back(1); });
    static_assert(requires(Record & r) { r.set("level", 1); });
    static_assert(!requires(const json& hero) { Record{hero}; });
    static_assert(requires(const json& hero) { Record(hero); });
    static_assert(!requires(Record & r, const json& hero) { r = {hero}; });
    static_assert(requires(Record & r, const json& hero) { r = hero; });
    static_assert(!requires(Record & r) { r.settle(); });
    static_assert(!requires(Record & r) { r.edit_all(); });
    static_assert(!requires(Record & r) { r.value("level", 1); });
    static_assert(!requires(Record & r) { r.at("level"); });
    static_assert(!requires(Record & r) { r.element("inventory", 0); });
    static_assert(!requires(Record & r) { r.edit("level", [](json& v) -> json& { return v; }); });
    static_assert(!requires(Record & r) { r.edit("level", [](json& v) { return &v; }); });
    static_assert(requires(Record & r) { r.edit("level", [](json& v) { return v.is_null(); }); });
    return true;
}
static_assert(misuse_is_refused<PlayerRecord>());

// What is refused at run time is logged and leaves the record as it was.
TEST(PlayerRecord, ARefusedChangeIsLoggedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<bool(PlayerRecord&)> act;
        json start = small_hero();
    };
    const std::vector<Case> cases = {
        {"an element past the end",
         [](PlayerRecord& r) { return r.element("inventory", 3, [](json& e) { e = 1; }); }},
        {"an element of a member that is no list",
         [](PlayerRecord& r) { return r.element("settings_data", 0, [](json& e) { e = 1; }); }},
        {"an element of a missing member",
         [](PlayerRecord& r) { return r.element("mailbox", 0, [](json& e) { e = 1; }); }},
        {"an append to a member that is no list",
         [](PlayerRecord& r) { return r.append("settings_data", 1); }},
        {"an append to a number", [](PlayerRecord& r) { return r.append("level", 1); }},
    };
    for (const Case& c : cases) {
        CaptureLog log;
        PlayerRecord r(c.start);
        r.set_log(&log);
        settle(r);
        EXPECT_FALSE(c.act(r)) << c.what;
        EXPECT_EQ(r.view(), c.start) << c.what;
        EXPECT_TRUE(marked_members(r, r.view()).empty()) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
    }
}

// append makes the list where the member is missing (or a null some read left behind).
TEST(PlayerRecord, AppendMakesTheListWhenThereIsNone) {
    for (const json& start : {json::object(), json{{"mailbox", nullptr}}}) {
        PlayerRecord r(start);
        EXPECT_TRUE(r.append("mailbox", {{"title", "信"}}));
        EXPECT_EQ(r["mailbox"], json::array({{{"title", "信"}}})) << start.dump();
    }
}

// Between two auto-saves the hero plays a little, through the record and through the
// services that keep their own state beside it: the second file holds all of it.
TEST(PlayerRecord, WhatChangesBetweenTwoAutoSavesReachesTheSecond) {
    TestGame g;
    g.player().set("save_slot", 1);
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
    g.player().set("save_slot", 1);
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
