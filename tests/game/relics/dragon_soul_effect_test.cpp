// The dragon soul in a headless fight: stacks from critical hits, the body, its end.
#include <gtest/gtest.h>

#include "game/relics/effects/dragon_soul_effect.h"
#include "game/relics/relic_fight.h"

namespace sy::test {
namespace {

void crits(RelicFight& f, int n) {
    for (int i = 0; i < n; ++i)
        f.engine->_apply_damage_to_monster(1, true);
}

TEST(DragonSoulEffect, TuningByLevel) {
    struct Case {
        std::int64_t level;
        std::int64_t stacks;
        double duration;
    };
    for (const Case c : {Case{1, 10, 10.0}, Case{2, 9, 11.0}, Case{3, 8, 12.0}, Case{5, 6, 14.0}}) {
        RelicFight f("dragon_soul", c.level, "武士");
        f.begin();
        auto& e = f.effect<DragonSoulEffect>();
        EXPECT_EQ(e.get_max_stacks(), c.stacks) << c.level;
        EXPECT_DOUBLE_EQ(e.get_dragon_body_duration(), c.duration) << c.level;
    }
}

// Level 3 for a 武士: 8 crits ready the body, which lasts 12 s, nullifies every blow, and
// ends in the defeat whatever the life then is.
TEST(DragonSoulEffect, BodyReadiesSavesNullifiesAndFells) {
    RelicFight f("dragon_soul", 3, "武士");
    f.begin();
    auto& e = f.effect<DragonSoulEffect>();
    BattleState& s = f.s();
    EXPECT_EQ(f.logged("龙魂为锦衣卫专属残响"), 1);
    f.engine->_apply_damage_to_monster(1, false);
    EXPECT_EQ(e.get_dragon_soul_stacks(), 0) << "only crits count";
    crits(f, 7);
    EXPECT_FALSE(e.is_dragon_body_ready());
    s._target_player_hp = 50.0;
    f.hit(60); // lethal before the count is full: it reaches the battle
    EXPECT_DOUBLE_EQ(s._target_player_hp, 0.0);
    s._target_player_hp = 50.0;
    s.popups._show_defeat_popup = false;
    s._battle_active = true;
    f.engine->_setup_ui();
    crits(f, 1);
    EXPECT_TRUE(e.is_dragon_body_ready());
    EXPECT_EQ(f.logged("龙魂已满！龙体待命！"), 1);
    EXPECT_EQ(s._player_buffs.find("龙魂")->stacks, 8);
    EXPECT_TRUE(e.get_ui_elements()["marker"]["visible"].get<bool>());

    f.hit(49); // not lethal: nothing happens
    EXPECT_FALSE(e.is_dragon_body_active());
    s._target_player_hp = 50.0;
    f.visuals();
    f.hit(500);
    ASSERT_TRUE(e.is_dragon_body_active());
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1.0);
    EXPECT_EQ(f.logged("龙体状态激活！持续12秒"), 1);
    EXPECT_EQ(f.logged("龙体持续时间+"), 0);
    EXPECT_EQ(s._player_buffs.find("龙魂"), nullptr);
    EXPECT_EQ(s._player_buffs.find("龙体")->stacks, 1);
    const auto v = f.visuals();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].kind, "dragon_gold");
    EXPECT_DOUBLE_EQ(get_real(v[0].data, "x"), 270.0) << "from the marker's centre";

    crits(f, 3);
    EXPECT_EQ(e.get_dragon_soul_stacks(), 8) << "no stacks after the body";
    s._target_player_barrier = 5.0;
    s._player_poison_damage_per_second = 6000;
    s._player_poison_end_time = 100.0;
    f.seconds(1.0);
    f.hit(100000);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1.0);
    EXPECT_DOUBLE_EQ(s._target_player_barrier, 5.0);
    s._target_player_hp = 900.0; // a heal does not save the hero
    const json ui = e.get_ui_elements();
    EXPECT_TRUE(ui["status"]["visible"].get<bool>());
    EXPECT_EQ(ui["status"]["text"], "龙体状态！剩余时间：11.0s");
    EXPECT_TRUE(ui["border"]["visible"].get<bool>());
    f.seconds(11.1);
    EXPECT_FALSE(e.is_dragon_body_active());
    EXPECT_DOUBLE_EQ(s._target_player_hp, 0.0);
    EXPECT_TRUE(s.popups._show_defeat_popup);
    EXPECT_EQ(f.logged("龙体消散..."), 1);
    EXPECT_EQ(s._player_buffs.find("龙魂")->stacks, 8);
}

// A 锦衣卫 adds a second per 诏狱令 held, which stay; the defeat handler sets the body off
// and later spends its one last save.
TEST(DragonSoulEffect, JinyiweiTokensAndTheDefeatHandler) {
    RelicFight f("dragon_soul", 1, "锦衣卫");
    f.begin();
    auto& e = f.effect<DragonSoulEffect>();
    BattleState& s = f.s();
    EXPECT_EQ(f.logged("专属残响"), 0);
    crits(f, 10);
    ASSERT_TRUE(e.is_dragon_body_ready());
    s.skills._special_resource_current = 7.6;
    s._target_player_hp = 0.0;
    f.engine->_on_player_defeated();
    ASSERT_TRUE(e.is_dragon_body_active());
    EXPECT_DOUBLE_EQ(e.get_dragon_body_duration(), 17.0);
    EXPECT_DOUBLE_EQ(s.skills._special_resource_current, 7.6);
    EXPECT_EQ(f.logged("龙体持续时间+7秒"), 1);
    EXPECT_FALSE(s.popups._show_defeat_popup);

    // A fall the blows could not cause (life set to 0 elsewhere) uses the last save once.
    f.engine->_on_player_defeated();
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1.0);
    EXPECT_EQ(f.logged("龙体护佑！生命值归零不死！"), 1);
    EXPECT_FALSE(s.popups._show_defeat_popup);
    f.engine->_on_player_defeated();
    EXPECT_TRUE(s.popups._show_defeat_popup);
}

// A rebuild builds no marker and no border, and logs the profession line again; the
// body still triggers and runs out on time.
TEST(DragonSoulEffect, RebuildDuringTheBodyThenUpdate) {
    RelicFight f("dragon_soul", 1, "特辖军");
    f.begin();
    auto& e = f.effect<DragonSoulEffect>();
    f.s()._target_player_barrier = f.s()._target_player_shield = 0.0;
    crits(f, 10);
    f.rebuild();
    EXPECT_EQ(f.logged("龙魂为锦衣卫专属残响"), 2);
    EXPECT_FALSE(e.get_ui_elements()["marker"]["visible"].get<bool>());
    f.s()._target_player_hp = 10.0;
    f.visuals();
    f.hit(10);
    ASSERT_TRUE(e.is_dragon_body_active());
    EXPECT_TRUE(f.visuals().empty()) << "no marker, no burst";
    f.seconds(2.0);
    f.rebuild();
    f.seconds(0.5);
    const json ui = e.get_ui_elements();
    EXPECT_FALSE(ui["border"]["visible"].get<bool>());
    EXPECT_TRUE(ui["status"]["visible"].get<bool>());
    f.s().popups._show_player_attr_popup = true;
    f.seconds(0.1);
    EXPECT_FALSE(e.get_ui_elements()["status"]["visible"].get<bool>()) << "hidden under a popup";
    f.s().popups._show_player_attr_popup = false;
    f.seconds(8.0);
    EXPECT_TRUE(f.s().popups._show_defeat_popup);
}

} // namespace
} // namespace sy::test
