#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/test_game.h"

namespace sy {
namespace {

using test::Content;
using test::TestGame;

// With no content at all the loader still runs every step, builds the codex and finishes.
TEST(DataManager, EmptyContentFolderStillCompletesLoading) {
    TestGame g(Content::Empty);
    g.start();
    DataManager& dm = g.game().data_manager();
    EXPECT_TRUE(g.log().contains("DataManager: 所有数据加载完成"));
    EXPECT_TRUE(g.log().contains("图鉴数据初始化完成"));
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "无法打开职业数据目录: "));
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "文件不存在: "));
    EXPECT_TRUE(dm.is_data_loaded());
    EXPECT_TRUE(dm.classes_data.empty());
    EXPECT_TRUE(dm.monsters_data.empty());
    EXPECT_TRUE(dm.equipment_data.empty());
    EXPECT_TRUE(dm.farming_data.empty());
    EXPECT_EQ(get_list(dm.encyclopedia_data, "主武器").size(), 17u);
    EXPECT_EQ(dm.get_equipment_durability("主武器", "绣春刀"), 100);
}

// A later monster with the same id replaces the earlier one, but keeps the first one's
// place in the file order; rows without an id are left out.
TEST(DataManager, DuplicateMonsterIdsLaterWinsInFirstPlace) {
    TestGame g(Content::Empty);
    g.write_content("data/monsters.json", R"({"monsters": [
        {"id": "zeta", "name": "甲"},
        {"id": "alpha", "name": "乙"},
        {"name": "无名"},
        {"id": "zeta", "name": "丙"},
        "not a record"
    ]})");
    DataManager& dm = g.game().data_manager();
    dm.load_all_data();
    EXPECT_EQ(get_text(dm.get_monster_data("zeta"), "name"), "丙");
    EXPECT_EQ(dm.monsters_data.size(), 2u);
    EXPECT_EQ(dm.monster_ids_in_file_order(), (std::vector<std::string>{"zeta", "alpha"}));
    EXPECT_TRUE(g.log().contains("怪物数据加载完成，共 2 个怪物"));
    EXPECT_TRUE(dm.get_monster_data("nobody").empty());
    dm.init_systems(); // a second load starts the tables afresh
    EXPECT_EQ(dm.monster_ids_in_file_order(), (std::vector<std::string>{"zeta", "alpha"}));
}

TEST(DataManager, EquipmentDurabilityBySlotType) {
    TestGame g(Content::Empty);
    g.write_content(
        "data/items/zhuwuqi.json",
        R"({"main_weapons": [{"name": "绣春刀", "durability": 650}, {"name": "绣春刀", "durability": 1}]})");
    g.write_content("data/items/fuwuqi.json", R"({"sub_weapons": [{"name": "袖箭", "durability": 80.9}]})");
    g.write_content("data/items/hudun.json", R"({"shields": [{"name": "木盾", "durability": 0}]})");
    g.write_content("data/items/fushi.json", R"({"clothing": [{"name": "飞鱼锦绣袍"}]})");
    g.write_content("data/items/peishi.json",
                    R"({"accessories": [{"id": "hat", "name": "斗笠", "durability": 30}]})");
    DataManager& dm = g.game().data_manager();
    dm.load_all_data();

    struct Case {
        const char* type;
        const char* name;
        std::int64_t want;
    };
    const Case cases[] = {
        {"主武器", "绣春刀", 650},   // first record of the name wins
        {"副武器", "袖箭", 80},      // fraction dropped
        {"护盾", "木盾", 0},         // 0 is a value, not absent
        {"服饰", "飞鱼锦绣袍", 100}, // record without durability
        {"饰品", "斗笠", 30},        // accessories live in peishi
        {"饰品", "腰带", 100},       // no such record
        {"防具", "绣春刀", 100},     // no such slot type
        {"主武器", "木盾", 100},     // the right file only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dm.get_equipment_durability(c.type, c.name), c.want) << c.type << " " << c.name;
    }
}

// A broken equipment file is stored as an empty table; a missing one leaves its key out
// without an error line.
TEST(DataManager, BrokenEquipmentFileIsAnEmptyTable) {
    TestGame g(Content::Empty);
    g.write_content("data/items/hudun.json", "{\"shields\": [ {\"name\": \"木盾\", \"durability\": 50 ");
    DataManager& dm = g.game().data_manager();
    dm.load_all_data();
    ASSERT_TRUE(dm.equipment_data.contains("hudun"));
    EXPECT_TRUE(dm.equipment_data["hudun"].empty());
    EXPECT_FALSE(dm.equipment_data.contains("zhuwuqi"));
    EXPECT_EQ(dm.get_equipment_durability("护盾", "木盾"), 100);
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "JSON解析错误: "));
    EXPECT_FALSE(g.log().contains("zhuwuqi.json"));
    EXPECT_TRUE(g.log().contains("装备数据加载完成"));
}

TEST(DataManager, CommonReaderReportsEachFailure) {
    TestGame g(Content::Empty);
    g.write_content("data/a.json", "{\n  \"x\": 1,\n  \"y\": \n}");
    g.write_content("data/b.json", "[1, 2]");
    g.write_content("data/c.json", R"({"ok": true})");
    DataManager& dm = g.game().data_manager();

    EXPECT_TRUE(dm.load_json_file("data/missing.json").empty());
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "文件不存在: "));
    EXPECT_TRUE(g.log().contains("missing.json"));

    EXPECT_TRUE(dm.load_json_file("data/a.json").empty());
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "(行 4)"));

    g.log().clear();
    EXPECT_TRUE(dm.load_json_file("data/b.json").empty());
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "JSON解析错误: "));

    EXPECT_EQ(dm.load_json_file("data/c.json"), json({{"ok", true}}));
}

// The monster file is read once: the factory builds its tables from the data service's
// reading, whatever the file on disk says afterwards, and reports a bad file in its own words.
TEST(DataManager, MonsterFactoryBuildsFromTheSharedReading) {
    TestGame g(Content::Empty);
    g.write_content("data/monsters.json", R"({"monsters": [{"id": "xi", "name": "希"}, {"name": "无号"}]})");
    DataManager& dm = g.game().data_manager();
    MonsterFactory& mf = g.game().monster_factory();
    dm.load_all_data();
    g.write_content("data/monsters.json", R"({"monsters": []})");
    mf.load_monsters(dm.monster_file());
    EXPECT_EQ(mf.get_all_monsters().size(), 2u);
    EXPECT_EQ(dm.get_all_monsters().size(), 1u); // the data service keeps rows with an id
    EXPECT_TRUE(g.log().contains("成功加载 2 个怪物"));

    g.write_content("data/monsters.json", R"({"monsters": [)");
    dm.load_all_data();
    mf.load_monsters(dm.monster_file());
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "JSON解析错误: "));
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "错误：解析怪物数据文件失败 - "));
    EXPECT_EQ(mf.get_all_monsters().size(), 2u) << "a bad file leaves the tables as they were";

    g.remove_content("data/monsters.json");
    dm.load_all_data();
    mf.load_monsters(dm.monster_file());
    EXPECT_TRUE(g.log().contains(LogLevel::Warning, "警告：无法打开怪物数据文件 "));
    EXPECT_TRUE(dm.get_all_monsters().empty());
}

// Start-up hands the factory tables the content thread built from the same reading; they are
// the tables the factory builds itself, and a load that read the file itself hands none.
TEST(DataManager, MonsterTablesBuiltAheadAreTheFactorysOwn) {
    TestGame g(Content::Empty);
    g.write_content("data/monsters.json", R"({"monsters": [{"id": "xi", "name": "希"}, 7, {"name": "无号"},
                                                         {"id": "xi", "name": "又希"}]})");
    DataManager& dm = g.game().data_manager();
    MonsterFactory& mf = g.game().monster_factory();
    dm.load_all_data();
    EXPECT_FALSE(dm.take_monster_tables());
    mf.load_monsters(dm.monster_file());
    const json built_here = {mf.monsters_data, mf.monsters_by_id, mf.monsters_by_name};

    dm.read_ahead();
    dm.load_all_data();
    std::optional<MonsterTables> ahead = dm.take_monster_tables();
    ASSERT_TRUE(ahead);
    EXPECT_FALSE(dm.take_monster_tables()) << "taken once";
    mf.load_monsters(dm.monster_file(), &*ahead);
    EXPECT_EQ(json({mf.monsters_data, mf.monsters_by_id, mf.monsters_by_name}), built_here);
    EXPECT_EQ(mf.get_all_monsters().size(), 3u);
    EXPECT_EQ(g.log().count("成功加载 3 个怪物"), 2);
}

TEST(DataManager, ProfessionFilesKeepOnlyRecordsWithAnId) {
    TestGame g(Content::Empty);
    g.write_content("data/classes/a.json", R"({"id": "jinyiwei", "name": "锦衣卫"})");
    g.write_content("data/classes/b.json", R"({"name": "无名职业"})");
    g.write_content("data/classes/c.txt", R"({"id": "txt"})");
    g.write_content("data/classes/d.json", R"({"id": "jinyiwei"})");
    g.write_content("data/classes/folder.json/inner.json", R"({"id": "inner"})");
    DataManager& dm = g.game().data_manager();
    dm.load_all_data();
    EXPECT_EQ(dm.classes_data.size(), 1u);
    EXPECT_FALSE(dm.get_class_data("jinyiwei").contains("name")); // d.json replaced a.json
    EXPECT_TRUE(g.log().contains("加载职业: 锦衣卫"));
    EXPECT_TRUE(g.log().contains("加载职业: jinyiwei"));
    EXPECT_TRUE(g.log().contains("职业数据加载完成，共 1 个职业"));
}

TEST(DataManager, CodexHasItsRowCountsAndOnlyTheFirstTitleIsGot) {
    TestGame g(Content::Empty);
    DataManager& dm = g.game().data_manager();
    dm.load_all_data();
    const std::map<std::string, std::size_t> counts = {
        {"职业", 5}, {"主武器", 17}, {"副武器", 8}, {"配饰", 6},  {"护盾", 5},
        {"服饰", 5}, {"怪物", 0},    {"buff", 22},  {"称号", 22}, {"农作物", 20},
    };
    EXPECT_EQ(dm.encyclopedia_data.size(), counts.size());
    for (const auto& [category, n] : counts) {
        EXPECT_EQ(get_list(dm.encyclopedia_data, category).size(), n) << category;
    }
    int got = 0;
    for (auto it = dm.encyclopedia_data.begin(); it != dm.encyclopedia_data.end(); ++it) {
        for (const auto& row : it.value()) {
            EXPECT_EQ(row.contains("got"), it.key() != "buff") << it.key();
            if (get_bool(row, "got")) {
                ++got;
                EXPECT_EQ(get_text(row, "name"), "初入江湖");
            }
        }
    }
    EXPECT_EQ(got, 1);
}

TEST(DataManager, CodexLookupIsWithinOneCategoryAndHandsOutTheRow) {
    TestGame g(Content::Empty);
    DataManager& dm = g.game().data_manager();
    dm.load_all_data();
    EXPECT_TRUE(dm.get_encyclopedia_item("饰品", "斗笠").empty());
    EXPECT_EQ(get_text(dm.get_encyclopedia_item("配饰", "斗笠"), "desc"), "遮风避雨，神秘无上");
    EXPECT_TRUE(dm.get_encyclopedia_item("称号", "???").empty());
    const json& placeholder = dm.get_encyclopedia_item("主武器", "???");
    EXPECT_EQ(get_int(placeholder, "atk", -1), 0);
    EXPECT_EQ(get_text(placeholder, "owner"), "未知");
    EXPECT_TRUE(dm.get_encyclopedia_item("怪物", "希").empty());
    EXPECT_TRUE(dm.get_encyclopedia_item("没有", "希").empty());
    // A buff name inside a weapon's special text is still found only among buffs.
    EXPECT_NE(get_text(dm.get_encyclopedia_item("主武器", "断月·云裳"), "special").find("【天子禁卫】"),
              std::string::npos);
    EXPECT_FALSE(dm.get_encyclopedia_item("buff", "天子禁卫").empty());

    // The row itself: the title rules mark it in place.
    const json& title = dm.get_encyclopedia_item("称号", "咸鱼翻身");
    EXPECT_EQ(&title, &dm.encyclopedia_data["称号"][1]);
    dm.encyclopedia_data["称号"][1]["got"] = true;
    EXPECT_TRUE(get_bool(dm.get_encyclopedia_item("称号", "咸鱼翻身"), "got"));
    dm.init_encyclopedia_data();
    EXPECT_FALSE(get_bool(dm.get_encyclopedia_item("称号", "咸鱼翻身"), "got"));
}

} // namespace
} // namespace sy

namespace sy {
namespace {

// Start-up reads the tables ahead on a thread; what the load then holds and logs is what
// reading them in turn gives, for shipped content, none at all and broken files alike.
TEST(DataManager, ReadAheadLoadsAndReportsAsReadingInTurnDoes) {
    struct Case {
        const char* name;
        Content content;
        std::vector<std::pair<const char*, const char*>> files;
    } cases[] = {
        {"shipped", Content::Shipped, {}},
        {"nothing", Content::Empty, {}},
        {"broken and odd files",
         Content::Empty,
         {{"data/classes/a.json", R"({"id": "jinyiwei", "name": "锦衣卫"})"},
          {"data/classes/b.json", R"({"id": )"},
          {"data/monsters.json", R"({"monsters": [{"id": "m", "name": "甲"}]})"},
          {"data/items/items.json", "[1, 2]"},
          {"data/bounties/bounty_config.json", R"({"refresh_time_hours": )"},
          {"data/items/hudun.json", R"({"shields": []})"}}},
    };
    for (const Case& c : cases) {
        TestGame g(c.content);
        for (const auto& [rel, text] : c.files)
            g.write_content(rel, text);
        DataManager& dm = g.game().data_manager();
        g.log().clear();
        dm.load_all_data();
        const std::vector<std::string> in_turn = g.log().lines();
        const json tables = {dm.classes_data, dm.monsters_data,     dm.items_data,  dm.equipment_data,
                             dm.weather_data, dm.abyss_data,        dm.bounty_data, dm.encounter_data,
                             dm.map_data,     dm.martial_arts_data, dm.stroll_data, dm.collectibles_data,
                             dm.farming_data};
        const std::vector<std::string> order = dm.monster_ids_in_file_order();
        const json codex = dm.encyclopedia_data;
        g.log().clear();
        dm.read_ahead();
        dm.load_all_data();
        EXPECT_EQ(g.log().lines(), in_turn) << c.name;
        EXPECT_EQ(json({dm.classes_data, dm.monsters_data, dm.items_data, dm.equipment_data, dm.weather_data,
                        dm.abyss_data, dm.bounty_data, dm.encounter_data, dm.map_data, dm.martial_arts_data,
                        dm.stroll_data, dm.collectibles_data, dm.farming_data}),
                  tables)
            << c.name;
        EXPECT_EQ(dm.monster_ids_in_file_order(), order) << c.name;
        EXPECT_EQ(dm.encyclopedia_data, codex) << c.name;
        // A load after it reads the files as they are now.
        g.write_content("data/monsters.json", R"({"monsters": [{"id": "new", "name": "乙"}]})");
        DataManager& again = g.game().data_manager();
        again.load_all_data();
        EXPECT_EQ(again.monster_ids_in_file_order(), std::vector<std::string>{"new"}) << c.name;
    }
}

} // namespace
} // namespace sy

namespace sy {
namespace {

// The tables read in file order take their order from the load's own reading of the
// file; a broken one is reported as any other and leaves the sorted order.
TEST(DataManager, FileOrderComesFromTheLoadsOwnReading) {
    struct Case {
        const char* rel;
        const char* text;
        std::vector<std::string> keys; // of the top-level object, as the order gives them
    } cases[] = {
        {DataManager::SEASONS_FILE, R"({"zeta": 1, "alpha": 2, "mid": 3})", {"zeta", "alpha", "mid"}},
        {DataManager::COLLECTIBLES_FILE, R"({"zeta": 1, "alpha": 2})", {"zeta", "alpha"}},
        {"data/farming/crops.json", R"({"winter": {}, "autumn": {}})", {"winter", "autumn"}},
        {DataManager::SEASONS_FILE, "{\n\"zeta\": 1,\n\"alpha\": ", {}},
    };
    for (const Case& c : cases) {
        TestGame g(Content::Empty);
        g.write_content(c.rel, c.text);
        DataManager& dm = g.game().data_manager();
        EXPECT_EQ(dm.key_order(c.rel), nullptr) << c.rel;
        dm.load_all_data();
        const FileKeyOrder* order = dm.key_order(c.rel);
        ASSERT_NE(order, nullptr) << c.rel;
        json table = dm.load_json_file(c.rel);
        if (c.keys.empty()) {
            EXPECT_TRUE(g.log().contains(LogLevel::Error, "JSON解析错误: ")) << c.rel;
            EXPECT_TRUE(g.log().contains("(行 3)")) << c.rel;
            EXPECT_EQ(order->keys(json{{"b", 1}, {"a", 2}}, {}), (std::vector<std::string>{"a", "b"}))
                << c.rel;
            continue;
        }
        EXPECT_EQ(order->keys(table, {}), c.keys) << c.rel;
    }
}

} // namespace
} // namespace sy
