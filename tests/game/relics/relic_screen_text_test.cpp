// The relic screen's own text rules: history pages, the exchange offer and
// the upgrade preview.
#include <gtest/gtest.h>

#include "game/relics/relic_screen_text.h"

namespace sy {
namespace {

TEST(RelicScreenText, HistoryPagesAndLines) {
    // A page holds eight records, so 8 fit on one and 9 need two. An empty history still has one
    // page.
    for (const auto& [n, pages] : {std::pair{0, 1}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {1000, 125}})
        EXPECT_EQ(records_page_count(std::size_t(n)), pages) << n;
    EXPECT_EQ(record_line({{"name", "双龙戏珠"}, {"rarity", 5}}, 3), "3. 【五星】 双龙戏珠");
    EXPECT_EQ(record_line({{"name", "不死鸟"}, {"rarity", 4}}, 12), "12. 【四星】 不死鸟");
    // A rarity of 0 gets no star tag, which leaves two spaces after the number.
    EXPECT_EQ(record_line({{"name", "魂铜"}, {"rarity", 0}}, 1), "1.  魂铜");
    // A rarity of the wrong type counts as untagged, and a missing name becomes 未知.
    EXPECT_EQ(record_line({{"rarity", "x"}}, 9), "9.  未知");
}

// The offer skips other rarities, keeps the catalogue's order and stops at twelve, so r12 to r14
// are cut.
TEST(RelicScreenText, ExchangeOffersTheFirstTwelveFourStars) {
    json all = json::array();
    all.push_back({{"id", "five"}, {"rarity", 5}});
    for (int i = 0; i < 15; ++i)
        all.push_back({{"id", "r" + std::to_string(i)}, {"rarity", 4}});
    all.push_back({{"id", "unrated"}}); // a missing rarity counts as four
    const auto offer = exchange_offer(all);
    ASSERT_EQ(offer.size(), 12u);
    EXPECT_EQ(offer.front()["id"], "r0");
    EXPECT_EQ(offer.back()["id"], "r11");
    // Above, the unrated relic came after the cut; alone, it shows that it qualifies.
    EXPECT_EQ(exchange_offer(json::array({{{"id", "unrated"}}})).size(), 1u);
    EXPECT_TRUE(exchange_offer(json::object()).empty());
}

TEST(RelicScreenText, UpgradePreviewLines) {
    using Lines = std::vector<std::string>;
    const json twin = {{"button_name", "双龙"},
                       {"duration", 10},
                       {"cooldown", 120},
                       {"damage_reduction", 0.5},
                       {"heal_per_combo", 2}};
    // From level 1 to 2 the duration gains 1 s, the cooldown loses 2 s, and the fraction 0.5 is
    // shown as 50% and gains five points.
    EXPECT_EQ(upgrade_detail_lines(twin, 1, "twin_dragon"),
              (Lines{"持续时间: 10秒 → 11秒", "冷却时间: 120秒 → 118秒", "伤害减免: 50% → 55%",
                     "连击回复: 2 → 3 生命值"}));
    // Empty data still gives lines, because phoenix has built-in values. The current view shows
    // one value per line, without an arrow.
    EXPECT_EQ(current_detail_lines(json::object(), 5, "phoenix"),
              (Lines{"回复生命: 88%", "冷却时间: 160秒"}));
    // Each step moves a value by two points, bonuses upwards and penalties downwards.
    EXPECT_EQ(upgrade_detail_lines(json::object(), 4, "iron_wall_berserk"),
              (Lines{"铁壁防御加成: 36% → 38%", "铁壁攻击减少: 34% → 32%", "狂战攻击加成: 66% → 68%",
                     "狂战防御减少: 44% → 42%"}));
    // The stack line stays even when the step changes nothing: a base of 6 reads 5 at both level 2
    // and level 3.
    EXPECT_EQ(upgrade_detail_lines({{"max_stacks", 6}}, 2, "dragon_soul"),
              (Lines{"叠满层数: 5 → 5", "持续时间: 11秒 → 12秒"}));
    // The cooldowns of 10 and 8 seconds match what RemoveArmorEffect::cooldown() gives in a fight
    // at levels 1 and 2.
    EXPECT_EQ(upgrade_detail_lines(json::object(), 1, "remove_armor"),
              (Lines{"屏障点按伤害: ×1.0 → ×1.5", "屏障长按伤害: ×3.0 → ×4.0", "冷却时间: 10秒 → 8秒"}));
    EXPECT_EQ(upgrade_detail_lines({{"warrior_heal_percent", 60}}, 1, "cherry_blossom"),
              (Lines{"武士恢复: 60% → 62%"}));
    // Both fractions are printed as percentages: 1.0 becomes 100% and gains ten points, 0.2
    // becomes 20% and gains five.
    EXPECT_EQ(upgrade_detail_lines({{"skill_damage_bonus", 0.2}, {"damage_per_hit", 1.0}}, 1, "sword_heart"),
              (Lines{"伤害倍率: 100% → 110%", "技能伤害加成: 20% → 25%"}));
    // A relic with none of the keys the preview knows, or keys of the wrong type.
    EXPECT_EQ(upgrade_detail_lines({{"duration", "long"}}, 1, "mystery"),
              (Lines{"升级可提升残响效果强度", "每级提升约10%基础效果"}));
    EXPECT_EQ(current_detail_lines(json::object(), 5, "mystery"), (Lines{"残响效果已达到最大强度"}));
}

} // namespace
} // namespace sy
