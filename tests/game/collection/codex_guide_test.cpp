/*
 * Checks the functions behind the codex pages, which take JSON entries and give back numbers,
 * rows, groups and texts without a running game. Level scaling comes first: it yields the
 * multiplier for the previewed stats, and its tiers also bound the level buttons. The other tests
 * show how entries are marked as obtained, sorted into groups and put into words.
 */
#include <gtest/gtest.h>

#include "game/collection/codex_guide.h"

namespace sy::codex {
namespace {

// The higher tier is listed first, so code that trusted the order of the list would begin at the
// wrong end.
json tiered() {
    return {{"enabled", true},
            {"start_multiplier", 1.0},
            {"tiers",
             {{{"level_range", {11, 30}}, {"scaling_factor", 0.2}, {"max_multiplier", 5.0}},
              {{"level_range", {1, 10}}, {"scaling_factor", 0.1}, {"max_multiplier", 3.0}}}}};
}

// A tier goes on from where the one below stopped: level 10 gives 1 + 9 × 0.1 = 1.9, level 11
// starts at the same 1.9, and level 20 gives 1.9 + 9 × 0.2 = 3.7. Level 30 would reach 5.7 and is
// held at 5.0. Levels outside the tiers, here 0 and 31, give 1.0.
TEST(CodexGuide, PreviewMultiplierRunsOnFromTierToTier) {
    const std::pair<std::int64_t, double> cases[] = {{1, 1.0},  {5, 1.4},  {10, 1.9}, {11, 1.9}, {12, 2.1},
                                                     {20, 3.7}, {30, 5.0}, {31, 1.0}, {0, 1.0}};
    for (const auto& [level, m] : cases)
        EXPECT_NEAR(_calculate_level_scaling(level, tiered()), m, 1e-9) << level;
    // Switched off, the scaling ignores its tiers; level 5 would otherwise give 1.4.
    EXPECT_EQ(_calculate_level_scaling(5, {{"enabled", false}, {"tiers", tiered()["tiers"]}}), 1.0);
}

TEST(CodexGuide, ScaledStatsAndAura) {
    const json entry = {{"name", "试"},    {"hp", 100},         {"attack", 10}, {"defense", 5},
                        {"crit_rate", 10}, {"crit_damage", 50}, {"hit", 70},    {"level_scaling", tiered()}};
    // Level 10 multiplies the stats by 1.9 and drops the fraction, so a defense of 5 × 1.9 = 9.5
    // shows as 9. A hit of 70 becomes 133, so it is not held at 100.
    const json shown = _get_scaled_monster_data(entry, 10);
    EXPECT_EQ(shown["hp"], 190);
    EXPECT_EQ(shown["attack"], 19);
    EXPECT_EQ(shown["defense"], 9);
    EXPECT_EQ(shown["crit_rate"], 19);
    EXPECT_EQ(shown["crit_damage"], 95);
    EXPECT_EQ(shown["hit"], 133);
    EXPECT_EQ(shown["level"], 10);
    EXPECT_EQ(aura(shown), 243);
    json plain = entry;
    plain.erase("level_scaling");
    EXPECT_EQ(aura(plain), 127);
}

TEST(CodexGuide, TestLevelButtonsKeepToTheTiers) {
    using B = LevelButton;
    // With tiers the level stays between their lowest and highest bounds, 1 and 30. A level that
    // starts outside is brought back too: 35 with Plus10 gives 30.
    struct Case {
        std::int64_t from;
        B button;
        std::int64_t to;
    } with_tiers[] = {{30, B::Plus, 30}, {35, B::Plus10, 30}, {1, B::Minus, 1},  {5, B::Minus10, 1},
                      {7, B::Max, 30},   {7, B::Min, 1},      {29, B::Plus, 30}, {25, B::Plus10, 30}};
    for (const auto& c : with_tiers)
        EXPECT_EQ(step_test_level(c.from, c.button, tiered()), c.to);
    // Without tiers just the lower bound of 1 remains: 3 − 10 gives 1, while 200 goes on to 201.
    // Max has no top to jump to, so the level stays at 9.
    const json no_tiers = {{"enabled", true}, {"tiers", json::array()}};
    Case without[] = {
        {1, B::Minus, 1}, {5, B::Plus10, 15}, {200, B::Plus, 201}, {3, B::Minus10, 1}, {9, B::Max, 9}};
    for (const auto& c : without)
        EXPECT_EQ(step_test_level(c.from, c.button, no_tiers), c.to);
}

TEST(CodexGuide, RowsStatusWordsAndCuts) {
    // The two lambdas answer whether a piece of a category has been obtained, one with no
    // throughout and one with yes.
    auto none = [](const std::string&, const std::string&) { return false; };
    auto all = [](const std::string&, const std::string&) { return true; };
    // A profession is judged by the hero's own and not by the lookup: 锦衣卫 is obtained although
    // none says no, and 武士 is not although all says yes.
    EXPECT_EQ(codex_row("职业", {{"name", "锦衣卫"}}, "锦衣卫", none).status, "已获得");
    EXPECT_EQ(codex_row("职业", {{"name", "???"}}, "锦衣卫", all).status, "隐藏职业");
    EXPECT_EQ(codex_row("职业", {{"name", "武士"}}, "锦衣卫", all).status, "未获得");
    // A title carries its own got flag, which counts here even though the lookup says no.
    EXPECT_EQ(codex_row("称号", {{"name", "初入江湖"}, {"got", true}}, "", none).status, "已获得");
    const auto weapon = codex_row("主武器", {{"name", "绣春刀"}, {"owner", "锦衣卫"}, {"atk", 12}}, "", all);
    EXPECT_EQ(weapon.first, "绣春刀 [已获得]");
    EXPECT_EQ(weapon.second, "专属：锦衣卫 | 攻击：12");
    // Thirty characters are shown whole. From the 31st on the text is cut to thirty and three dots
    // are added.
    const std::string thirty(30, 'a');
    EXPECT_EQ(codex_row("buff", {{"name", "x"}, {"desc", thirty}}, "", none).second, thirty);
    EXPECT_EQ(codex_row("buff", {{"name", "x"}, {"desc", thirty + "b"}}, "", none).second, thirty + "...");
}

TEST(CodexGuide, GroupsOfMonstersAndRelics) {
    const json monsters = {{{"name", "甲"}, {"type", "野兽"}},
                           {{"name", "乙"}, {"type", "妖"}},
                           {{"name", "???"}, {"type", "boss"}},
                           {{"name", "丙"}}};
    const auto groups = monster_groups(monsters);
    ASSERT_EQ(groups.size(), 2u); // 野兽 and 其他; empty 人类 is left out
    EXPECT_EQ(groups[0].name, "野兽");
    EXPECT_EQ(groups[1].name, "其他");
    EXPECT_EQ(groups[1].entries, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(special_monster(monsters), 2);
    // 其他 is present even for an empty list, so back() has something to return.
    EXPECT_EQ(monster_groups(json::array()).back().name, "其他");

    // The groups follow a fixed order and not that of the array: 天铭 comes before 凡铭. The entry
    // with the rarity name 别的 gets no group at all.
    const json relics = {{{"id", "a"}, {"rarity_name", "凡铭"}, {"rarity", 5}},
                         {{"id", "b"}, {"rarity_name", "天铭"}},
                         {{"id", "c"}, {"rarity_name", "别的"}}};
    const auto rg = relic_groups(relics);
    ASSERT_EQ(rg.size(), 2u);
    EXPECT_EQ(rg[0].name, "天铭");
    EXPECT_EQ(rg[1].entries, (std::vector<std::size_t>{0}));
}

TEST(CodexGuide, TextFormsOfThePopups) {
    // 字 takes 3 bytes in UTF-8, so the wrap has to count characters: 22 + 22 + 6 gives two breaks
    // and a last line of 18 bytes.
    std::string fifty;
    for (int i = 0; i < 50; ++i)
        fifty += "字";
    const std::string wrapped = _wrap_text_hard(fifty, 22);
    EXPECT_EQ(std::count(wrapped.begin(), wrapped.end(), '\n'), 2);
    EXPECT_EQ(wrapped.substr(wrapped.rfind('\n') + 1).size(), 6u * 3);

    // Without a unit the value is rounded to a whole number, 12.5 up to 13. A percentage keeps one
    // decimal, unless that decimal is zero.
    EXPECT_EQ(accessory_attribute_line({{"name", "攻击力"}, {"value", 12.5}, {"unit", ""}}), "- 攻击力 +13");
    EXPECT_EQ(accessory_attribute_line({{"name", "暴击率"}, {"value", 5.5}, {"unit", "%"}}),
              "- 暴击率 +5.5%");
    EXPECT_EQ(accessory_attribute_line({{"name", "暴击率"}, {"value", 5.0}, {"unit", "%"}}), "- 暴击率 +5%");
    // Defeats and escapes are added together, and the sum is not held at the goal: 20 + 15 shows
    // as 35/30.
    EXPECT_EQ(title_progress("大侠饶命", {{"total_defeats", 20}, {"total_escapes", 15}}),
              "当前进度：35/30 (战败:20 逃跑:15)");
    EXPECT_EQ(title_progress("深渊领主", {{"highest_abyss_floor", 42}}), "当前最高层级：42层 (目标：100层)");
    EXPECT_EQ(title_progress("初入江湖", json::object()), "");
    EXPECT_EQ(relic_mechanic_text({{"cooldown", 12}, {"damage", 1.5}}), "冷却时间: 12.0秒\n伤害倍率: 150%\n");

    for (const char* p : {"锦衣卫", "武士", "特辖军", "符咒术士"}) {
        const ProfessionDetail* d = profession_detail(p);
        // Stops the test here for a missing profession, as the pointer is followed below.
        ASSERT_NE(d, nullptr) << p;
        EXPECT_EQ(d->detail.front(), std::string("【") + p + "】");
        EXPECT_EQ(d->detail.back(), "");
    }
    EXPECT_EQ(profession_detail("???"), nullptr);
}

} // namespace
} // namespace sy::codex
