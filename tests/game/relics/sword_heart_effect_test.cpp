// Sword heart in a headless fight: the mode, slides along the paths, the 武士's rewards.
#include <gtest/gtest.h>

#include <cmath>

#include "game/relics/effects/sword_heart_effect.h"
#include "game/relics/relic_fight.h"

namespace sy::test {
namespace {

struct SwordFight : RelicFight {
    explicit SwordFight(std::int64_t level = 1, const char* profession = "武士")
        : RelicFight("sword_heart", level, profession) {
        monsters.table["山贼"]["hp"] = 1000000;
    }
    SwordHeartEffect& fx() { return effect<SwordHeartEffect>(); }
    bool pointer(PointerEvent::Kind kind, double x, double y) { return engine->pointer({kind, x, y, true}); }
    // A press at (x, y), a move by (dx, dy), a release there; the 0.3 s gap follows.
    void slide(double dx, double dy, double x = 100.0, double y = 600.0) {
        pointer(PointerEvent::Kind::Press, x, y);
        pointer(PointerEvent::Kind::Motion, x + dx, y + dy);
        pointer(PointerEvent::Kind::Release, x + dx, y + dy);
        seconds(0.35);
    }
    // A full slide along the path shown.
    void slide_path() {
        const auto& p = fx().paths()[fx().current_path_index()];
        const double r = 0.70710678118654752440;
        if (p.direction == "up")
            slide(0, -300);
        else if (p.direction == "up_right")
            slide(300 * r, -300 * r);
        else if (p.direction == "down_right")
            slide(300 * r, 300 * r);
        else
            slide(300, 0);
    }
};

TEST(SwordHeartEffect, TuningByLevelAndItsOwnPaths) {
    for (const auto& [level, duration, cooldown] : {std::tuple{1, 15.0, 120.0}, {3, 17.0, 116.0}}) {
        SwordFight f(level);
        f.begin();
        EXPECT_DOUBLE_EQ(f.fx().duration(), duration);
        EXPECT_DOUBLE_EQ(f.fx().cooldown(), cooldown);
        EXPECT_EQ(f.fx().paths().size(), 4u);
    }
    SwordFight f;
    f.relics.catalogue["sword_heart"] = {
        {"id", "sword_heart"},
        {"mechanic", {{"sword_paths", {{{"damage", 6.0}}, {{"direction", "sideways"}}}}}}};
    f.begin();
    ASSERT_EQ(f.fx().paths().size(), 2u);
    EXPECT_DOUBLE_EQ(f.fx().paths()[0].damage, 6.0);
    EXPECT_EQ(f.fx().paths()[0].direction, "right");
    EXPECT_DOUBLE_EQ(f.fx().paths()[1].damage, 2.0);
    EXPECT_EQ(SwordHeartEffect::path_name(4), "剑斩");
}

// 231 px along the path (70 % of 330) completes it, 230 does not; only the part along the
// path counts, a slide may start anywhere, and one that falls back below 70 % fails.
TEST(SwordHeartEffect, SlideGeometry) {
    SwordFight f;
    f.begin();
    f.engine->relic_button(SwordHeartEffect::BUTTON_MAIN);
    ASSERT_TRUE(f.fx().is_mode_active());
    EXPECT_TRUE(f.s().skills._skill_buttons_hidden);
    f.slide(230, 0);
    EXPECT_EQ(f.fx().paths_completed(), 0);
    EXPECT_EQ(f.fx().get_ui_elements()["path_container"]["border"], "red");
    f.slide(230, 400, 10, 10); // across the path: only 230 along it
    EXPECT_EQ(f.fx().paths_completed(), 0);
    f.pointer(PointerEvent::Kind::Press, 50, 900);
    f.pointer(PointerEvent::Kind::Motion, 350, 900);
    EXPECT_NEAR(f.fx().slide_progress(), 300.0 / 330.0, 1e-9);
    f.pointer(PointerEvent::Kind::Motion, 250, 900);
    f.pointer(PointerEvent::Kind::Release, 250, 900);
    EXPECT_EQ(f.fx().paths_completed(), 0) << "the last progress decides";
    f.seconds(0.35);
    f.slide(231, 0, 300, 50);
    EXPECT_EQ(f.fx().paths_completed(), 1);
    EXPECT_EQ(f.logged("一斩之退邪！"), 1);
    EXPECT_EQ(f.fx().current_path_index(), 1u);
    EXPECT_DOUBLE_EQ(*f.fx().get_damage_bonus_modifier(), 3.0);
    // The up path: a slide to the right is all across it.
    f.slide(300, 0);
    EXPECT_EQ(f.fx().paths_completed(), 1);
}

// Every press and release is the mode's while it runs; motion passes on.
TEST(SwordHeartEffect, CapturesPressesOnlyInTheMode) {
    SwordFight f;
    f.begin();
    EXPECT_FALSE(f.pointer(PointerEvent::Kind::Press, 270, 800));
    f.engine->relic_button(SwordHeartEffect::BUTTON_MAIN);
    EXPECT_TRUE(f.pointer(PointerEvent::Kind::Press, 270, 800));
    EXPECT_FALSE(f.pointer(PointerEvent::Kind::Motion, 280, 800));
    EXPECT_TRUE(f.pointer(PointerEvent::Kind::Release, 280, 800));
    f.s().popups._show_player_attr_popup = true;
    EXPECT_FALSE(f.pointer(PointerEvent::Kind::Press, 270, 800));
}

// After the four paths a 武士's 气 is full and path 1 comes again; at the end of the mode
// the count goes past "/ 4" and 剑心 is gained. The cooldown counts from the start.
TEST(SwordHeartEffect, FullSetAndTheEndOfTheMode) {
    SwordFight f;
    f.begin();
    BattleState& s = f.s();
    s.skills._special_resource_current = 0.0;
    f.engine->relic_button(SwordHeartEffect::BUTTON_MAIN);
    EXPECT_EQ(f.logged("剑随我意——"), 1);
    for (int i = 0; i < 4; ++i)
        f.slide_path();
    EXPECT_EQ(f.fx().paths_completed(), 4);
    EXPECT_DOUBLE_EQ(s.skills._special_resource_current, s.skills._special_resource_max);
    EXPECT_EQ(f.logged("剑道完成！共完成4道剑斩！"), 1);
    EXPECT_EQ(f.fx().current_path_index(), 0u);
    f.slide_path();
    const json ui = f.fx().get_ui_elements();
    EXPECT_EQ(get_text(ui["status_label"], "text").rfind("剑道：5 / 4", 0), 0u);
    EXPECT_EQ(ui["path_container"]["name"], "「二斩之魂飞」");
    EXPECT_TRUE(ui["red_glow"]["visible"].get<bool>());
    f.seconds(15.0);
    EXPECT_FALSE(f.fx().is_mode_active());
    EXPECT_FALSE(s.skills._skill_buttons_hidden);
    EXPECT_EQ(s._player_buffs.find("剑心")->stacks, 1);
    EXPECT_EQ(f.logged("剑道结束！获得「剑心」×1！"), 1);
    f.engine->relic_button(SwordHeartEffect::BUTTON_MAIN);
    EXPECT_FALSE(f.fx().is_mode_active()) << "cooling";
    EXPECT_EQ(f.fx().get_ui_elements()["main_btn"]["cooldown_visible"], true);
}

// Another profession strikes the same but gets neither 气 nor 剑心.
TEST(SwordHeartEffect, OtherProfessionStrikesWithoutRewards) {
    SwordFight f(1, "锦衣卫");
    f.begin();
    EXPECT_EQ(f.logged("剑随我心为武士专属残响"), 1);
    BattleState& s = f.s();
    s.skills._special_resource_current = 0.0;
    f.engine->relic_button(SwordHeartEffect::BUTTON_MAIN);
    for (int i = 0; i < 4; ++i)
        f.slide_path();
    EXPECT_GT(1000000.0 - s._target_monster_hp, 0.0);
    EXPECT_DOUBLE_EQ(s.skills._special_resource_current, 0.0);
    f.seconds(16.0);
    EXPECT_EQ(s._player_buffs.find("剑心"), nullptr);
}

// A rebuild during the mode shows the path again without the red glow, and the next
// frames go on; a duration of 0 gives a glow ratio of 0, never NaN.
TEST(SwordHeartEffect, RebuildDuringTheModeThenUpdate) {
    SwordFight f;
    f.begin();
    f.engine->relic_button(SwordHeartEffect::BUTTON_MAIN);
    f.slide_path();
    f.rebuild();
    f.seconds(0.1);
    json ui = f.fx().get_ui_elements();
    EXPECT_FALSE(ui["red_glow"]["visible"].get<bool>());
    EXPECT_TRUE(ui["path_container"]["visible"].get<bool>());
    EXPECT_EQ(ui["path_container"]["name"], "「二斩之魂飞」");
    f.slide_path();
    EXPECT_EQ(f.fx().paths_completed(), 2);

    SwordFight z;
    z.relics.catalogue["sword_heart"] = {{"id", "sword_heart"}, {"mechanic", {{"duration", 0}}}};
    z.begin();
    z.engine->relic_button(SwordHeartEffect::BUTTON_MAIN);
    ui = z.fx().get_ui_elements();
    EXPECT_FALSE(std::isnan(ui["red_glow"]["alpha"].get<double>()));
    z.seconds(0.1);
    EXPECT_FALSE(z.fx().is_mode_active());
}

} // namespace
} // namespace sy::test
