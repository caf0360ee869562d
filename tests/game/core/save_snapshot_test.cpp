// A save taken on the frame keeps copies of what it wrote and copies again only what
// changed: every file must still be the record as it stood, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/core/save_snapshot.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Two values may share their kept copy only when their saved text is the same; the
// library's own comparison would take several of these pairs as equal.
TEST(SaveSnapshot, SameValueOnlyWhenTheSavedTextIsTheSame) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        json a, b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"equal trees", json::parse(R"({"a":[1,{"b":"x"}],"c":null})"),
         json::parse(R"({"a":[1,{"b":"x"}],"c":null})"), true},
        {"a whole number and a real of it", 1, 1.0, false},
        {"a big whole number and the real it rounds to", std::int64_t{9007199254740993}, 9007199254740992.0,
         false},
        {"signed and unsigned", std::int64_t{5}, std::uint64_t{5}, false},
        {"a changed leaf deep down", json::parse(R"({"a":[1,{"b":"x"}]})"),
         json::parse(R"({"a":[1,{"b":"y"}]})"), false},
        {"a renamed key", json::parse(R"({"a":1,"b":2})"), json::parse(R"({"a":1,"c":2})"), false},
        {"one more member", json::parse(R"({"a":1})"), json::parse(R"({"a":1,"b":2})"), false},
        {"one more element", json::parse("[1,2]"), json::parse("[1,2,3]"), false},
        {"texts of one length", "冬季", "春季", false},
        {"long texts", std::string(100, 'x'), std::string(99, 'x') + "y", false},
        {"true and false", true, false, false},
        {"null and an empty object", nullptr, json::object(), false},
        {"an empty list and an empty object", json::array(), json::object(), false},
        {"a NaN is copied again", nan, nan, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveSnapshot::same_value(c.a, c.b), c.same) << c.what;
        EXPECT_EQ(SaveSnapshot::same_value(c.b, c.a), c.same) << c.what << " (turned round)";
    }
}

// The file text put together from the parts is the text of the whole document.
TEST(SaveSnapshot, TheDocumentIsWrittenAsOneObject) {
    const std::vector<json> records = {
        json::object(),
        json::parse(R"({"nickname":"燕十三","level":30,"inventory":[{"name":"木剑","quantity":2}],
                        "farming_data":{"plots":[],"seeds_inventory":{}}})"),
        // Keys that are whole numbers go first, by value, at the record's own level too.
        json::parse(R"({"10":1,"2":2,"-1":3,"02":4,"a":{"3":[],"b":{}}})"),
        // Lists and objects inside the record, empty and not, with lists and objects in them.
        json::parse(R"({"bag":[{"n":"剑","q":2},[1,[2]],"x",{}],"e":[],"o":{"12":[],"b":{"c":1},"a":null}})"),
    };
    for (const json& record : records) {
        SaveSnapshot snapshot;
        SavedDocument doc;
        const json abyss = {{"last_refresh_time", 1767196800}};
        doc.sections = {SaveSnapshot::fresh("version", "1.0.0"), SaveSnapshot::fresh("abyss_data", abyss),
                        SaveSnapshot::fresh("timestamp", 1767196800.5)};
        doc.player_data = snapshot.members(record);
        const json whole = {{"version", "1.0.0"},
                            {"abyss_data", abyss},
                            {"timestamp", 1767196800.5},
                            {"player_data", record}};
        EXPECT_EQ(doc.text(), to_save_text(whole)) << record.dump();
    }
}

// A hero with enough in the record that a change hides deep inside a member.
void rich_hero(TestGame& g) {
    g.start();
    g.player().set("save_slot", 1);
    g.gm().new_game();
    g.gm().set_game_state("playing");
    PlayerRecord& p = g.player();
    for (int i = 0; i < 40; ++i)
        p.edit("inventory", [&](json& member) {
            member.push_back({{"name", "材料·" + std::to_string(i)}, {"quantity", i + 1}});
        });
    p.set("mailbox",
          json::array({{{"title", "离线奖励"}, {"rewards", {{"silver", 10}}}, {"is_read", false}}}));
    p.set("silver", 100);
}

json file_record(TestGame& g) {
    const auto file = parse_save_text(g.read_user("saves/save_slot_1.dat"));
    return file ? get_object(*file, "player_data") : json();
}

// The members whose saved text differs between the two records (a short failure message
// rather than two whole records).
std::vector<std::string> differing_members(const json& a, const json& b) {
    std::vector<std::string> out;
    for (const json* one : {&a, &b}) {
        const json& other = one == &a ? b : a;
        for (const auto& [key, value] : one->items()) {
            const bool differs = !other.contains(key) || to_save_text(value) != to_save_text(other[key]);
            if (differs && std::find(out.begin(), out.end(), key) == out.end()) out.push_back(key);
        }
    }
    return out;
}

// Each step changes the record (or the game around it) and saves; the file always holds
// the record as it is then, whatever the copies kept from the saves before.
TEST(SaveSnapshot, EverySaveWritesTheRecordAsItIsNow) {
    TestGame g;
    rich_hero(g);
    SaveManager& sm = g.game().save_manager();
    enum class By { AutoSave, SlotSave };
    struct Step {
        const char* what;
        std::function<void(PlayerRecord&)> change;
        By by;
    };
    const std::vector<Step> steps = {
        {"first save", [](PlayerRecord&) {}, By::AutoSave},
        {"a bag stack deep in a list",
         [](PlayerRecord& p) { p.edit("inventory", [&](json& member) { member[30]["quantity"] = 999; }); },
         By::AutoSave},
        {"a mail read",
         [](PlayerRecord& p) { p.edit("mailbox", [&](json& member) { member[0]["is_read"] = true; }); },
         By::SlotSave},
        {"a member added before every other", [](PlayerRecord& p) { p.set("aaa_note", "新"); }, By::AutoSave},
        {"a member added after every other", [](PlayerRecord& p) { p.set("zzz_note", 1); }, By::AutoSave},
        {"a member taken out", [](PlayerRecord& p) { p.erase("aaa_note"); }, By::AutoSave},
        {"several taken out and one put back",
         [](PlayerRecord& p) {
             p.erase("zzz_note");
             p.erase("mailbox");
             p.set("mailbox", json::array());
         },
         By::AutoSave},
        {"a big purse", [](PlayerRecord& p) { p.set("silver", std::int64_t{9007199254740993}); },
         By::AutoSave},
        {"the same purse as the real it rounds to",
         [](PlayerRecord& p) { p.set("silver", 9007199254740992.0); }, By::AutoSave},
        {"keys that are whole numbers",
         [](PlayerRecord& p) {
             p.set("12", 1);
             p.set("3", 2);
         },
         By::SlotSave},
        {"a stack added to the bag",
         [](PlayerRecord& p) {
             p.edit("inventory", [&](json& member) { member.push_back({{"name", "新"}, {"quantity", 1}}); });
         },
         By::AutoSave},
        {"a stack taken from the middle",
         [](PlayerRecord& p) { p.edit("inventory", [&](json& member) { member.erase(10); }); }, By::AutoSave},
        {"a stack that became a text",
         [](PlayerRecord& p) { p.edit("inventory", [&](json& member) { member[0] = "木剑"; }); },
         By::AutoSave},
        {"a member of an object in the record",
         [](PlayerRecord& p) {
             p.edit("equipment", [&](json& member) { member["worn"] = "斗笠"; });
             p.edit("skills", [&](json& member) { member["technique_1"] = 2; });
         },
         By::AutoSave},
        {"taken out of an object in the record",
         [](PlayerRecord& p) { p.edit("equipment", [&](json& member) { member.erase("worn"); }); },
         By::AutoSave},
        {"a list emptied", [](PlayerRecord& p) { p.set("mailbox", json::array()); }, By::AutoSave},
        {"a list that became an object", [](PlayerRecord& p) { p.set("inventory", json::object()); },
         By::AutoSave},
        {"an object that became a list",
         [](PlayerRecord& p) {
             p.set("inventory", json::array({1, "二", nullptr}));
         },
         By::AutoSave},
        {"nothing at all", [](PlayerRecord&) {}, By::AutoSave},
    };
    for (const Step& step : steps) {
        step.change(g.player());
        if (step.by == By::AutoSave) {
            g.frames(1, GameManager::AUTO_SAVE_INTERVAL);
            g.settle_saves();
        } else {
            ASSERT_TRUE(sm.save_game(1, g.player())) << step.what;
        }
        EXPECT_EQ(differing_members(file_record(g), g.player()), std::vector<std::string>{}) << step.what;
    }
}

// The sections beside the record are kept between saves too.
TEST(SaveSnapshot, TheGamesOwnSectionsFollowTheirChanges) {
    TestGame g;
    rich_hero(g);
    SaveManager& sm = g.game().save_manager();
    json& bounty = g.game().bounty_system().player_faction_data;
    json& game_data = g.gm().game_data;
    for (int turn = 1; turn <= 3; ++turn) {
        bounty["bounty_status"]["type_0"] = {{"status", "completed"}, {"level", turn}};
        game_data["turn"] = turn;
        ASSERT_TRUE(sm.save_game(1, g.player()));
        const auto file = parse_save_text(g.read_user("saves/save_slot_1.dat"));
        ASSERT_TRUE(file);
        EXPECT_EQ(to_save_text((*file)["bounty_data"]), to_save_text(bounty)) << turn;
        EXPECT_EQ(to_save_text((*file)["game_data"]), to_save_text(game_data)) << turn;
    }
}

// A hero loaded from the file (its copies taken with the load) and then changed saves the
// change, and nothing from the hero played before.
TEST(SaveSnapshot, ALoadedHeroSavesItsOwnRecord) {
    TestGame g;
    rich_hero(g);
    SaveManager& sm = g.game().save_manager();
    ASSERT_TRUE(sm.save_game(1, g.player()));
    g.player().set("silver", 5); // this hero's later state, in slot 2
    g.player().set("save_slot", 2);
    ASSERT_TRUE(sm.save_game(2, g.player()));

    ASSERT_FALSE(sm.load_game(1).empty());
    EXPECT_EQ(get_int(g.player(), "silver"), 100);
    g.player().edit("inventory", [&](json& member) { member[0]["quantity"] = 77; });
    g.frames(1, GameManager::AUTO_SAVE_INTERVAL);
    g.settle_saves();
    EXPECT_EQ(differing_members(file_record(g), g.player()), std::vector<std::string>{});
    EXPECT_EQ(get_int(file_record(g)["inventory"][0], "quantity"), 77);
}

} // namespace
} // namespace sy
