// The relic views on the battle screen: each effect's controls drawn from the engine's
// view model over a real fight, its buttons and the screen's pointer events reaching the
// rules, and a rebuild of the view in the middle of a mode.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "game/relics/effects/iron_wall_berserk_effect.h"
#include "game/relics/effects/remove_armor_effect.h"
#include "game/relics/effects/sword_heart_effect.h"
#include "game/relics/effects/twin_dragon_effect.h"
#include "game/relics/relic_manager.h"
#include "ui/kit/button.h"
#include "ui/screens/battle/battle_screen.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::BattleScreen;

QString u(const char* s) { return QString::fromUtf8(s); }

struct RelicFighting : ::testing::Test {
    UiHarness h;
    // A hero of the profession with the relic equipped meets a held monster of exploration.
    void fight(const char* relic, const char* profession, const char* monster = "土匪") {
        h.open("exploration", [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            h.player().set("nickname", "沈青");
            h.player().set("profession", profession);
            h.player().set("level", 10);
            RelicManager& rm = h.game().relic_manager();
            rm.own_relic(relic);
            ASSERT_TRUE(rm.equip_relic(relic));
        });
        h.player().set("battle_source", "exploration");
        h.player().set("battle_monster", {{"name", monster}, {"level", 3}});
        h.gm().change_scene_to("battle");
        h.host().apply_pending_switch();
        ASSERT_NE(screen(), nullptr);
        BattleState& s = state();
        s._monster_max_hp = s._monster_hp = s._target_monster_hp = 1e6;
        s._monster_stunned_until = 1e6;
        s._monster_no_attack = true;
        s._enemy_attracted = true; // in reach for every blow
        h.frames(2);
    }
    BattleScreen* screen() { return h.screen_as<BattleScreen>(); }
    BattleEngine& engine() { return screen()->engine(); }
    BattleState& state() { return engine().state(); }
    template <class E> E& effect() { return *dynamic_cast<E*>(engine().relic_effect()); }
    ui::Button* relic_button(const char* text) {
        for (ui::Button* b : screen()->findChildren<ui::Button*>())
            if (b->isVisible() && b->text() == u(text)) return b;
        return nullptr;
    }
    void tap(const char* text) {
        ui::Button* b = relic_button(text);
        ASSERT_NE(b, nullptr) << text;
        h.tap(b);
        h.frames(2);
    }
    // A press or release from the platform at a canvas point, to the topmost control there.
    void mouse(QEvent::Type type, QPoint at) {
        QWidget* canvas = h.host().canvas();
        QWidget* target = canvas->childAt(at);
        if (!target) target = canvas;
        QMouseEvent e(type, target->mapFrom(canvas, QPointF(at)), canvas->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    // Through the platform's own path: the canvas's window sends each event to the control
    // under the point (the one that took the press, while a button is held) or to the focus.
    QWindow* window() { return h.host().canvas()->windowHandle(); }
    void slide(QPoint from, QPoint to, int steps = 10) {
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window(), from + (to - from) * i / steps);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
    }
    double monster_lost() { return 1e6 - state()._target_monster_hp; }
    json relic_view() { return screen()->shown().relic_view; }
};

TEST_F(RelicFighting, PhoenixFlashesOverTheFight) {
    fight("phoenix", "锦衣卫");
    state()._target_player_hp = 10.0;
    engine()._apply_damage_to_player(100000);
    h.frames(6);
    EXPECT_TRUE(get_bool(relic_view()["flash"], "visible"));
    h.snapshot("relic_phoenix_rebirth");
    h.frames(60);
    EXPECT_FALSE(get_bool(relic_view()["flash"], "visible"));
}

TEST_F(RelicFighting, CherryBlossomPinkFlash) {
    fight("cherry_blossom", "武士");
    engine().relic_effect()->on_skill_use(engine(), "skill_3", 3.5);
    state()._target_player_hp = 10.0;
    engine()._apply_damage_to_player(100000);
    h.frames(8);
    h.snapshot("relic_cherry_blossom_save");
    EXPECT_GT(state()._target_player_hp, 10.0);
}

// Dragon soul: the marker while the body waits, the status line and gold frame while it runs.
TEST_F(RelicFighting, DragonSoulMarkerAndBody) {
    fight("dragon_soul", "锦衣卫");
    for (int i = 0; i < 10; ++i)
        engine()._apply_damage_to_monster(1, true);
    h.frames(2);
    EXPECT_TRUE(get_bool(relic_view()["marker"], "visible"));
    h.snapshot("relic_dragon_soul_ready");
    state()._target_player_hp = 5.0;
    state()._target_player_barrier = state()._target_player_shield = 0.0;
    engine()._apply_damage_to_player(100000);
    h.frames(20);
    EXPECT_TRUE(get_bool(relic_view()["status"], "visible"));
    h.snapshot("relic_dragon_soul_body");
}

// Iron wall and berserk: the stance button cycles through its faces by real taps.
TEST_F(RelicFighting, IronWallBerserkStances) {
    fight("iron_wall_berserk", "特辖军");
    tap("姿态切换");
    EXPECT_EQ(effect<IronWallBerserkEffect>().stance(), IronWallBerserkEffect::Stance::IRON_WALL);
    h.frames(60);
    EXPECT_EQ(relic_button("守·铁壁"), nullptr) << "cooling: the name and countdown are drawn";
    h.snapshot("relic_iron_wall_cooling");
    h.frames(130);
    tap("守·铁壁");
    h.frames(190);
    EXPECT_NE(relic_button("攻·狂战"), nullptr);
    EXPECT_NE(relic_button("退出姿态"), nullptr);
    h.snapshot("relic_iron_wall_berserk");
}

// Remove armor: a real press held on the square drains and lets go on release, even one
// that lands off the square; the skill row is gone while the mode runs.
TEST_F(RelicFighting, RemoveArmorHoldThroughThePointer) {
    fight("remove_armor", "特辖军");
    state()._player_max_barrier = state()._target_player_barrier = 100.0;
    h.frames(2);
    tap("卸甲");
    auto& fx = effect<RemoveArmorEffect>();
    ASSERT_TRUE(fx.is_mode_active());
    EXPECT_TRUE(screen()->shown().skills_hidden);
    const QPoint square(static_cast<int>(RemoveArmorEffect::square_centre_x()),
                        static_cast<int>(RemoveArmorEffect::square_centre_y(engine().layout())));
    mouse(QEvent::MouseButtonPress, square);
    EXPECT_TRUE(fx.is_holding());
    h.frames(33);
    h.snapshot("relic_remove_armor_hold");
    mouse(QEvent::MouseButtonRelease, square + QPoint(200, -300));
    EXPECT_FALSE(fx.is_holding());
    EXPECT_GT(monster_lost(), 0.0);
    h.frames(10);
    h.snapshot("relic_remove_armor_release");
    tap("退出");
    EXPECT_FALSE(fx.is_mode_active());
    EXPECT_FALSE(screen()->shown().skills_hidden);
}

// Sword heart: a drag along the path shown strikes, and the next path shows after.
TEST_F(RelicFighting, SwordHeartSlideByDrag) {
    fight("sword_heart", "武士");
    tap("剑道");
    auto& fx = effect<SwordHeartEffect>();
    ASSERT_TRUE(fx.is_mode_active());
    h.snapshot("relic_sword_heart_path");
    h.drag(QPoint(100, 500), QPoint(360, 500));
    EXPECT_EQ(fx.paths_completed(), 1);
    h.frames(6);
    h.snapshot("relic_sword_heart_struck");
    h.frames(20);
    EXPECT_EQ(get_text(relic_view()["path_container"], "name"), "「二斩之魂飞」");
    h.drag(QPoint(270, 700), QPoint(270, 400));
    EXPECT_EQ(fx.paths_completed(), 2);
}

// Twin dragon: two slash buttons and a status line in the skill row's place; a popup that
// rebuilds the view in the middle of the mode, and the countdown on the main button after.
TEST_F(RelicFighting, TwinDragonSlashesAndARebuild) {
    fight("twin_dragon", "锦衣卫");
    h.snapshot("relic_twin_dragon_ready");
    tap("龙吟");
    auto& fx = effect<TwinDragonEffect>();
    ASSERT_TRUE(fx.is_mode_active());
    tap("快斩");
    tap("重斩");
    EXPECT_EQ(fx.combo_count(), 2);
    h.snapshot("relic_twin_dragon_mode");

    const int builds = screen()->view_builds();
    engine().escape_pressed();
    h.frames(2);
    EXPECT_EQ(relic_button("快斩"), nullptr) << "no relic control over a popup";
    engine().popup_button(PopupButton::CancelEscape);
    h.frames(40);
    EXPECT_GT(screen()->view_builds(), builds);
    tap("快斩");
    EXPECT_EQ(fx.combo_count(), 3);
    h.frames(600);
    EXPECT_FALSE(fx.is_mode_active());
    h.snapshot("relic_twin_dragon_cooling");
}

// A slide that starts and runs over the battle log is the mode's, not the log's scroll: the
// first path's bar lies right over the log.
TEST_F(RelicFighting, SwordHeartSlideOverTheLog) {
    fight("sword_heart", "武士");
    tap("剑道");
    auto& fx = effect<SwordHeartEffect>();
    ASSERT_TRUE(fx.is_mode_active());
    const QPoint bar(270, 400);
    auto over_a_list = [&](QPoint p) {
        for (QWidget* w = h.host().canvas()->childAt(p); w; w = w->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(w)) return true;
        return false;
    };
    ASSERT_TRUE(over_a_list(bar)) << "the bar should lie over the log";
    slide(bar - QPoint(170, 0), bar + QPoint(150, 0));
    EXPECT_EQ(fx.paths_completed(), 1);
}

// While the mode takes every press, the parry keys stand for presses it takes too: a parry
// offered during the mode cannot be answered and fails when its window ends.
TEST_F(RelicFighting, SwordHeartTakesTheParryKeysAsItTakesPresses) {
    fight("sword_heart", "武士", "山贼");
    tap("剑道");
    ASSERT_TRUE(effect<SwordHeartEffect>().is_mode_active());
    state().parry._parry_last_trigger_time = -10.0;
    engine()._trigger_parry("skill1", 1.0, 1.0, 10, false);
    screen()->sync();
    ASSERT_TRUE(h.run_until([&] { return screen()->parry_button(ParryButton::Left) != nullptr; }, 1.5));
    for (Qt::Key k : {Qt::Key_J, Qt::Key_F, Qt::Key_Right, Qt::Key_Left})
        QTest::keyClick(window(), k);
    EXPECT_TRUE(state().parry._parry_active) << "answered during the mode";
    h.run_until([&] { return !state().parry._parry_active; }, 2.0);
    EXPECT_FALSE(state().parry._parry_active);
    EXPECT_EQ(h.log().count("振刀成功") + h.log().count("完美振刀"), 0);
}

} // namespace
} // namespace sy::test
