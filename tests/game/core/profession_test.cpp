/*
 * Loads small class files into a game with empty content and checks what the profession factory
 * holds, logs and hands out. The log text is part of the result, so rewording a message breaks
 * these tests. Files must be written before the first load. The last two tests build Profession
 * objects straight from json, without a game, and fix their defaults and resource arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_game.h"

namespace sy {
namespace {

using test::Content;
using test::TestGame;

// File a has an id and a name, b just a name, c is cut off and d is an empty object. The logged
// total of 2 shows that a and b are kept while c and d are passed over.
TEST(ProfessionFactory, LoadsOnceAndReloadsWithoutDoubling) {
    TestGame g(Content::Empty);
    g.write_content("data/classes/a.json", R"({"id": "jinyiwei", "name": "锦衣卫"})");
    g.write_content("data/classes/b.json", R"({"name": "无号"})");
    g.write_content("data/classes/c.json", R"({"id": )");
    g.write_content("data/classes/d.json", R"({})");
    ProfessionFactory& pf = g.game().profession_factory();
    pf.init_systems();
    // The repeated call must load nothing: the summary line is expected once.
    pf.init_systems();
    EXPECT_EQ(g.log().count("成功加载 2 个职业"), 1);
    EXPECT_TRUE(g.log().contains("成功加载职业: 锦衣卫 (ID: jinyiwei)"));
    EXPECT_TRUE(g.log().contains("错误：解析JSON文件 "));
    EXPECT_FALSE(g.log().has_errors()); // the factory writes to the ordinary log
    pf.reload();
    EXPECT_EQ(pf.get_all_professions().size(), 2u);
    EXPECT_TRUE(g.log().contains("职业数据已重新加载"));
    // The id list leaves out the record without an id but the name list has both, so the two can't
    // be matched by position.
    EXPECT_EQ(pf.get_profession_ids(), json::array({"jinyiwei"}));
    EXPECT_EQ(pf.get_profession_names().size(), 2u);
}

// A record without an id is reachable by name here, but DataManager keeps only records with one.
TEST(ProfessionFactory, RecordWithoutIdIsFoundByNameOnly) {
    TestGame g(Content::Empty);
    g.write_content("data/classes/b.json", R"({"name": "无号"})");
    g.game().data_manager().load_all_data();
    ProfessionFactory& pf = g.game().profession_factory();
    pf.init_systems();
    EXPECT_TRUE(g.game().data_manager().classes_data.empty());
    EXPECT_TRUE(pf.create_profession_by_name("无号"));
    // An unknown id fails the call although the name exists; the name isn't used as a fallback.
    EXPECT_FALSE(pf.create_profession("missing", "无号"));
    EXPECT_TRUE(g.log().contains("警告：找不到职业数据 (id=missing, name=无号)"));
}

// Start-up hands the factory the class files as the content tables read them; it must
// hold and report exactly what reading the folder itself gives.
TEST(ProfessionFactory, FolderReadAtStartUpServesAsItsOwnReadingDoes) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files; // empty: no folder
        json ids;
    } cases[] = {
        {"no folder", {}, json::array()},
        {"every kind of file",
         {{"data/classes/a.json", R"({"id": "jinyiwei", "name": "锦衣卫"})"},
          {"data/classes/b.json", R"({"name": "无号"})"},
          {"data/classes/c.json", R"({"id": )"},
          {"data/classes/d.json", R"({})"},
          {"data/classes/e.json", R"([{"id": "list"}])"},
          {"data/classes/notes.txt", R"({"id": "txt"})"},
          {"data/classes/old/f.json", R"({"id": "nested"})"}},
         json::array({"jinyiwei"})},
    };
    for (const Case& c : cases) {
        TestGame g(Content::Empty);
        for (const auto& [rel, text] : c.files)
            g.write_content(rel, text);
        DataManager& dm = g.game().data_manager();
        // The tables must be read before class_folder() is passed on; clearing the log then keeps
        // their messages out of the comparison.
        dm.load_all_data();
        g.log().clear();
        ProfessionFactory& pf = g.game().profession_factory();
        pf.init_systems(dm.class_folder());
        const json shared = pf.get_all_professions();
        EXPECT_EQ(pf.get_profession_ids(), c.ids) << c.name;
        std::vector<std::string> shared_lines = g.log().lines();
        g.log().clear();
        pf.reload();
        std::vector<std::string> own_lines = g.log().lines();
        ASSERT_FALSE(own_lines.empty()) << c.name;
        EXPECT_EQ(own_lines.back(), "职业数据已重新加载") << c.name;
        // reload() adds a closing line of its own; without it, both readings must log the same
        // lines in order.
        own_lines.pop_back();
        EXPECT_EQ(shared_lines, own_lines) << c.name;
        EXPECT_EQ(shared, pf.get_all_professions()) << c.name;
    }
}

TEST(ProfessionFactory, MissingFolderIsReported) {
    TestGame g(Content::Empty);
    ProfessionFactory& pf = g.game().profession_factory();
    pf.init_systems();
    EXPECT_TRUE(g.log().contains("警告：职业数据目录 "));
    EXPECT_TRUE(pf.get_all_professions().empty());
}

TEST(Profession, SpecialResource) {
    Profession none(json{{"id", "x"}});
    EXPECT_DOUBLE_EQ(none.max_special_resource, 0.0);
    EXPECT_DOUBLE_EQ(none.get_special_resource_ratio(), 0.0);
    // An empty pool can still pay 0, because an amount equal to what is left is allowed.
    EXPECT_TRUE(none.consume_special_resource(0.0));
    EXPECT_FALSE(none.consume_special_resource(0.5));

    Profession p(json{{"id", "jinyiwei"}, {"special_resource", {{"max_base", 15}}}});
    EXPECT_DOUBLE_EQ(p.current_special_resource, 15.0);
    // The pool starts full at 15. Spending 6 leaves 9, the request for 10 takes nothing, and 9 /
    // 15 gives 0.6.
    EXPECT_TRUE(p.consume_special_resource(6.0));
    EXPECT_FALSE(p.consume_special_resource(10.0));
    EXPECT_DOUBLE_EQ(p.current_special_resource, 9.0);
    EXPECT_DOUBLE_EQ(p.get_special_resource_ratio(), 0.6);
    p.restore_special_resource(100.0);
    EXPECT_DOUBLE_EQ(p.current_special_resource, 15.0);
}

// A given 0 must survive as a real channel value, while absent channels read as 1.
TEST(Profession, LookupsAndColour) {
    Profession p(json{{"color", {{"r", 0}}},
                      {"skills", {{"飞鱼突袭", {{"cooldown", 1.0}}}}},
                      {"base_attributes", {{"hit", 65}}}});
    const DisplayColor c = p.get_display_color();
    EXPECT_DOUBLE_EQ(c.r, 0.0);
    EXPECT_DOUBLE_EQ(c.g, 1.0);
    EXPECT_DOUBLE_EQ(c.b, 1.0);
    EXPECT_DOUBLE_EQ(c.a, 1.0);
    EXPECT_EQ(get_real(p.get_skill("飞鱼突袭"), "cooldown"), 1.0);
    EXPECT_TRUE(p.get_skill("没有").empty());
    EXPECT_TRUE(p.get_potential("没有").empty());
    ASSERT_TRUE(p.get_base_attribute("hit"));
    EXPECT_EQ(*p.get_base_attribute("hit"), 65);
    EXPECT_FALSE(p.get_base_attribute("speed"));

    const Profession blank;
    EXPECT_DOUBLE_EQ(blank.get_display_color().r, 1.0);
}

} // namespace
} // namespace sy
