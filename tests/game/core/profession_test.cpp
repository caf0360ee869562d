#include <gtest/gtest.h>

#include "support/test_game.h"

namespace sy {
namespace {

using test::Content;
using test::TestGame;

TEST(ProfessionFactory, LoadsOnceAndReloadsWithoutDoubling) {
    TestGame g(Content::Empty);
    g.write_content("data/classes/a.json", R"({"id": "jinyiwei", "name": "锦衣卫"})");
    g.write_content("data/classes/b.json", R"({"name": "无号"})");
    g.write_content("data/classes/c.json", R"({"id": )");
    g.write_content("data/classes/d.json", R"({})");
    ProfessionFactory& pf = g.game().profession_factory();
    pf.init_systems();
    pf.init_systems();
    EXPECT_EQ(g.log().count("成功加载 2 个职业"), 1);
    EXPECT_TRUE(g.log().contains("成功加载职业: 锦衣卫 (ID: jinyiwei)"));
    EXPECT_TRUE(g.log().contains("错误：解析JSON文件 "));
    EXPECT_FALSE(g.log().has_errors()); // the factory writes to the ordinary log
    pf.reload();
    EXPECT_EQ(pf.get_all_professions().size(), 2u);
    EXPECT_TRUE(g.log().contains("职业数据已重新加载"));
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
    EXPECT_FALSE(pf.create_profession("missing", "无号"));
    EXPECT_TRUE(g.log().contains("警告：找不到职业数据 (id=missing, name=无号)"));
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
    EXPECT_TRUE(none.consume_special_resource(0.0));
    EXPECT_FALSE(none.consume_special_resource(0.5));

    Profession p(json{{"id", "jinyiwei"}, {"special_resource", {{"max_base", 15}}}});
    EXPECT_DOUBLE_EQ(p.current_special_resource, 15.0);
    EXPECT_TRUE(p.consume_special_resource(6.0));
    EXPECT_FALSE(p.consume_special_resource(10.0));
    EXPECT_DOUBLE_EQ(p.current_special_resource, 9.0);
    EXPECT_DOUBLE_EQ(p.get_special_resource_ratio(), 0.6);
    p.restore_special_resource(100.0);
    EXPECT_DOUBLE_EQ(p.current_special_resource, 15.0);
}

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
