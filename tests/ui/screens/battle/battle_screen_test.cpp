// The battle screen played with taps, holds and keys on a seeded fight: the view drawn
// from the engine's snapshot, the buff lists that stay tappable while they refresh, the
// parry buttons above every popup, the dispatcher's popups and the popups over the fight.
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "game/core/scene_paths.h"
#include "paint_watch.h"
#include "platform/log.h"
#include "ui/game_window.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/particle_layer.h"
#include "ui/kit/rich_label.h"
#include "ui/screens/battle/battle_screen.h"
#include "ui/screens/battle/battle_widgets.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::BattleScreen;

QString u(const char* s) { return QString::fromUtf8(s); }
QString u(const std::string& s) { return QString::fromStdString(s); }

const char* kRelics = R"({"relics": [
  {"id": "moon_heart", "name": "月心", "rarity": 4, "profession": "通用",
   "description": "清辉一缕，照见刀光来处。装备后在战斗中凝神静气，受到的伤害略微降低。",
   "mechanic": {"button_name": "凝神", "cooldown": 30, "duration": 5, "damage": 1.5}},
  {"id": "sun_crown", "name": "日冕", "rarity": 5, "description": "烈日当空。"}]})";

json hero_gear() {
    return {
        {"equipped",
         {{"主武器", {"绣春刀"}}, {"副武器", {"袖箭", "无", "铁蒺藜"}}, {"护盾", {"无"}}, {"服饰", {"无"}}}},
        {"unequipped", json::object()}};
}

struct Fighting : ::testing::Test {
    UiHarness h;
    // A fresh hero meets a monster of exploration; extra keys go into the record first.
    void fight(const std::string& monster = "土匪", const json& extra = json::object()) {
        h.tg().write_content("data/relics/relic_effects.json", kRelics);
        h.open("exploration", [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            h.player().set("nickname", "沈青");
            h.player().set("profession", "锦衣卫");
            h.player().set("level", 5);
            h.player().set("equipment", hero_gear());
            for (const auto& [k, v] : extra.items())
                h.player().set(k, v);
        });
        // The hand-off keys, as a screen that starts a fight writes them.
        h.player().set("battle_source", "exploration");
        h.player().set("battle_monster", {{"name", monster}, {"level", 3}});
        h.gm().change_scene_to("battle");
        h.host().apply_pending_switch();
        ASSERT_NE(screen(), nullptr);
        h.frames(1);
    }
    // A foe that outlasts any blow of a test.
    void sturdy() { state()._monster_max_hp = state()._monster_hp = state()._target_monster_hp = 1e6; }
    // The monster stands stunned, so no blow of its own comes between.
    void hold_monster() { state()._monster_stunned_until = 1e6; }
    // 山贼's skill 1 asks for both parry buttons (no chance drawn).
    void offer_dual_parry() {
        hold_monster();
        state().parry._parry_last_trigger_time = -10.0;
        engine()._trigger_parry("skill1", 1.0, 1.0, 10, false);
        screen()->sync();
    }
    BattleScreen* screen() { return h.screen_as<BattleScreen>(); }
    BattleEngine& engine() { return screen()->engine(); }
    BattleState& state() { return engine().state(); }
    bool has(const char* text) { return h.has_text(u(text)); }
    // A change the rules make on their own, seen by the screen as after any step.
    void redraw() {
        engine()._setup_ui();
        screen()->sync();
    }
    QWidget* topmost_at(QPoint p) { return screen()->childAt(p); }
    // Through the platform's own path: the canvas's window gives a key to whatever holds the
    // keyboard focus, and a tap focuses the control it lands on.
    QWindow* window() { return h.host().canvas()->windowHandle(); }
    void key_down(Qt::Key k) { QTest::keyPress(window(), k); }
    void key_up(Qt::Key k) { QTest::keyRelease(window(), k); }
    void key(Qt::Key k) {
        key_down(k);
        key_up(k);
    }
    void real_tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(window(), Qt::LeftButton, {}, w->mapTo(h.host().canvas(), w->rect().center()));
    }
    void real_tap(const char* text) { real_tap(h.button(u(text))); }
    bool attacked_now() {
        return state().skills._skill_cooldowns["normal_attack"].last_used == state()._battle_timer;
    }
    int lines_with(const std::string& text) {
        int n = 0;
        for (const std::string& l : engine().log().lines())
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// The game's window keeps its picture of the canvas and draws again only what changed: the
// log's new lines fade in there, and once in they show as a fresh drawing of the whole
// canvas shows them.
TEST_F(Fighting, TheWindowShowsTheLogsLinesFadeIn) {
    fight();
    sturdy();
    hold_monster();
    ui::GameWindow window(h.host());
    window.resize(540, 960);
    window.show();
    paint_pass();
    QGraphicsProxyWidget* canvas = nullptr;
    for (QGraphicsItem* item : window.scene()->items())
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item)) canvas = proxy;
    ASSERT_NE(canvas, nullptr);
    const auto shown = [&] {
        paint_pass();
        return window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto shown_afresh = [&] {
        canvas->setCacheMode(QGraphicsItem::NoCache);
        canvas->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        return shown();
    };
    for (int i = 0; i < 6; ++i) {
        engine()._add_battle_message(strf("[color=gold]第%d击[/color]", i + 1));
        for (int f = 0; f < 3; ++f) {
            h.frames(1);
            shown();
        }
    }
    const QImage fading = shown();
    EXPECT_LE(most_difference(fading, shown_afresh()), 0) << "a line mid-fade";
    h.frames(30);
    const QImage in = shown();
    EXPECT_LE(most_difference(in, shown_afresh()), 0) << "every line in";
    EXPECT_GT(most_difference(in, fading), 60) << "the lines came in";
}

// A shake in the game's window moves its kept picture, not the controls: at every scale each
// step of it shows the fight moved by the shake, in whole pixels of the window, within the
// canvas's place, the bars left black and no control painted again; once it ends the window
// shows the fight where it stood. With a notice over the fight the screen moves within the
// canvas instead, under the notice, and the window shows what a fresh drawing does.
TEST_F(Fighting, AShakeInTheWindowMovesThePictureAndDrawsNoControlAgain) {
    fight();
    sturdy();
    hold_monster();
    ui::GameWindow window(h.host());
    window.show();
    QGraphicsProxyWidget* canvas = nullptr;
    for (QGraphicsItem* item : window.scene()->items())
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item)) canvas = proxy;
    ASSERT_NE(canvas, nullptr);
    const auto shake_for = [&](double seconds) {
        state()._screen_shake_intensity = 12;
        state()._screen_shake_end_time = state()._battle_timer + seconds;
    };
    const auto shake_step = [&] {
        engine()._process_screen_shake();
        screen()->sync();
    };
    for (const QSize size : {QSize(540, 960), QSize(540, 1044), QSize(1080, 1920), QSize(496, 882)}) {
        window.resize(size);
        screen()->sync();
        paint_pass();
        const QImage rest = on_screen(window);
        const QRect place(window.mapFromScene(QPointF(0, 0)),
                          window.mapFromScene(QPointF(540, 960)) - QPoint(1, 1));
        const double k = window.transform().m11();
        PaintWatch watch(screen());
        shake_for(1.0);
        int moved = 0;
        for (int step = 0; step < 6; ++step) {
            shake_step();
            const QPoint by(int(std::lround(screen()->shown().shake_x * k)),
                            int(std::lround(screen()->shown().shake_y * k)));
            moved += by.isNull() ? 0 : 1;
            QImage expected = rest;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x) {
                    const QPoint from = QPoint(x, y) - by;
                    expected.setPixel(x, y, place.contains(from) ? rest.pixel(from) : qRgb(0, 0, 0));
                }
            EXPECT_EQ(most_difference(on_screen(window), expected), 0)
                << size.width() << "x" << size.height() << ", step " << step;
        }
        EXPECT_GT(moved, 3);
        EXPECT_EQ(watch.paints, 0) << size.width() << "x" << size.height();
        shake_for(-1.0);
        shake_step();
        EXPECT_EQ(canvas->pos(), QPointF(0, 0));
        EXPECT_EQ(screen()->pos(), QPoint(0, 0));
        EXPECT_EQ(most_difference(on_screen(window), rest), 0) << size.width() << "x" << size.height();
    }
    window.resize(540, 960);
    paint_pass();
    // A fight that goes mid-shake leaves the picture where it belongs.
    {
        shake_for(1.0);
        for (int step = 0; step < 8 && canvas->pos().isNull(); ++step)
            shake_step();
        ASSERT_FALSE(canvas->pos().isNull());
        h.gm().change_scene_to("exploration");
        h.host().apply_pending_switch();
        EXPECT_EQ(h.screen_name(), "exploration");
        EXPECT_EQ(canvas->pos(), QPointF(0, 0));
        fight();
        sturdy();
        hold_monster();
        paint_pass();
    }
    h.host().notice_layer()->show_notice(u("存档失败"));
    paint_pass();
    shake_for(1.0);
    for (int step = 0; step < 4; ++step) {
        shake_step();
        EXPECT_EQ(canvas->pos(), QPointF(0, 0));
        EXPECT_EQ(screen()->pos(), QPoint(screen()->shown().shake_x, screen()->shown().shake_y));
        const QImage shown = on_screen(window);
        EXPECT_EQ(
            most_difference(shown, window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32)),
            0)
            << "under a notice, step " << step;
    }
}

// ---- the view ----------------------------------------------------------------------------

TEST_F(Fighting, TheViewShowsBothSidesAndRunsTheClock) {
    fight();
    EXPECT_EQ(h.screen_name(), "battle");
    for (const char* text : {"沈青", "土匪", "荒野之地", "00:00", "飞鱼突袭", "绣春连斩", "鸳鸯断魂", "普攻",
                             "逃跑", "玩家Buff:", "怪物Buff:", "主武器: 绣春刀", "残响: 无"})
        EXPECT_TRUE(has(text)) << text;
    EXPECT_TRUE(h.has_text(u(screen()->shown().env_desc)));
    EXPECT_TRUE(h.has_text(u(screen()->shown().sub_weapons.toggle_text)));
    // The opening lines of set-up are in the log.
    const auto* log = screen()->findChild<ui::DragScrollArea*>();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->geometry().top(), screen()->shown().layout.log_top + 60);
    EXPECT_FALSE(screen()->shown().log_lines.empty());
    QStringList expected;
    for (const std::string& line : screen()->shown().log_lines)
        expected << ui::bbcode_to_plain(u(line));
    EXPECT_EQ(screen()->log_texts(), expected);
    hold_monster();
    h.frames(75 * 60 + 30);
    EXPECT_TRUE(has("01:15"));
    h.snapshot("battle_fighting");
}

TEST_F(Fighting, PanelsGrowWithAShieldAndTheLogFollows) {
    fight("土匪",
          {{"equipment",
            {{"equipped", {{"主武器", {"绣春刀"}}, {"护盾", {"木盾"}}, {"服饰", {"无"}}, {"副武器", {"无"}}}},
             {"unequipped", json::object()}}}});
    const BattleLayout& l = screen()->shown().layout;
    ASSERT_TRUE(screen()->shown().player_shield.present);
    EXPECT_EQ(l.panel_height, 102);
    EXPECT_EQ(l.log_top, 252);
    EXPECT_EQ(screen()->findChild<ui::DragScrollArea*>()->geometry().top(), 312);
    QStringList bars;
    for (const ui::BattleBar* b : screen()->findChildren<ui::BattleBar*>())
        bars << b->text();
    EXPECT_TRUE(bars.contains(u(screen()->shown().player_shield.text))) << bars.join(' ').toStdString();
    EXPECT_EQ(l.relic_slot_top, 655);
    EXPECT_EQ(l.relic_slot_bottom, 705);
    EXPECT_EQ(l.parry_top, 560);
}

// A stunned hero sees the stroke over every skill and the escape button; an enemy out of
// reach greys the row out and offers 吸引.
TEST_F(Fighting, SkillFacesFollowReachAndStun) {
    fight();
    state()._enemy_distance = 99.0;
    state()._enemy_attracted = false;
    state()._show_attract_button = true;
    redraw();
    for (const char* name : {"飞鱼突袭", "普攻"}) {
        QAbstractButton* b = h.button(u(name));
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isEnabled()) << name;
    }
    EXPECT_TRUE(has("吸引"));
    state()._enemy_distance = 0.0;
    state()._player_stunned = true;
    state()._player_stun_end_time = state()._battle_timer + 3.0;
    redraw();
    QAbstractButton* skill = h.button(u("飞鱼突袭"));
    ASSERT_NE(skill, nullptr); // refused only by the stun: the name alone, no negative time
    EXPECT_TRUE(skill->isEnabled());
    int strokes = 0;
    for (QWidget* w : screen()->findChildren<ui::StunStroke*>())
        strokes += w->isVisible() ? 1 : 0;
    // Four skills, the escape button and every "使用" of the sub-weapon rows.
    EXPECT_EQ(strokes, 5 + static_cast<int>(screen()->shown().sub_weapons.rows.size()));
    h.snapshot("battle_stunned_out_of_reach");
}

// ---- the buff lists ----------------------------------------------------------------------

// A finger held on an entry while the list refreshes under it still opens that entry's
// help, and the help stops the clock until 关闭.
TEST_F(Fighting, ABuffEntryStaysTappableWhileItsListRefreshes) {
    fight();
    state()._player_poison_damage_per_second = 1;
    state()._player_poison_end_time = state()._battle_timer + 8.0;
    state()._player_plague_end_time = state()._battle_timer + 6.0;
    h.frames(1);
    std::vector<QAbstractButton*> entries = screen()->buff_entries(true);
    ASSERT_GE(entries.size(), 2u);
    ASSERT_TRUE(entries[0]->isVisible());
    EXPECT_TRUE(entries[0]->text().startsWith(u("蛇毒(")));
    QAbstractButton* entry = entries[0];
    const QPoint at = entry->geometry().center();
    h.press_at(at);
    const QString before = entry->text();
    h.frames(30); // the list refreshes every frame while the finger is down
    EXPECT_NE(entry->text(), before);
    EXPECT_EQ(screen()->buff_entries(true)[0], entry); // the same control, renamed in place
    h.release();
    EXPECT_TRUE(screen()->buff_help_shown());
    EXPECT_TRUE(has("【蛇毒】(负面)"));
    EXPECT_TRUE(has("每秒受到最大生命值2%的伤害"));
    h.snapshot("battle_buff_help");
    const double clock = state()._battle_timer;
    h.frames(60);
    EXPECT_DOUBLE_EQ(state()._battle_timer, clock);
    EXPECT_FALSE(screen()->frame_demand().is_every_frame()); // nothing moves: no frames at 60 Hz
    ASSERT_TRUE(h.tap_button(u("关闭")));
    EXPECT_FALSE(screen()->buff_help_shown());
    h.frames(60);
    EXPECT_GT(state()._battle_timer, clock);
}

// An entry is as wide as the text it shows now, and the next one follows it, as its
// countdown loses a digit.
TEST_F(Fighting, BuffEntriesFitTheirTextAsItChanges) {
    fight();
    sturdy();
    hold_monster();
    state()._player_poison_damage_per_second = 1;
    state()._player_poison_end_time = state()._battle_timer + 10.5;
    state()._player_plague_end_time = state()._battle_timer + 30.0;
    h.frames(1);
    std::vector<QAbstractButton*> entries = screen()->buff_entries(true);
    ASSERT_GE(entries.size(), 2u);
    QStringList seen;
    for (int i = 0; i < 90; ++i) {
        h.frames(1);
        const QAbstractButton* first = entries[0];
        if (seen.isEmpty() || seen.back() != first->text()) seen << first->text();
        ASSERT_EQ(first->width(), QFontMetrics(first->font()).horizontalAdvance(first->text()) + 14)
            << first->text().toStdString();
        ASSERT_EQ(entries[1]->x(), first->x() + first->width() + 4);
    }
    ASSERT_GE(seen.size(), 2) << "the countdown did not move";
    EXPECT_LT(seen.back().size(), seen.front().size()) << seen.join(" ").toStdString();
}

TEST_F(Fighting, AnEntryWithoutHelpSaysSo) {
    fight();
    state()._monster_attack_debuff_end_time = state()._battle_timer + 5.0;
    h.frames(1);
    QAbstractButton* entry = screen()->buff_entries(false).front();
    ASSERT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->text().startsWith(u("缴械(")));
    h.tap(entry);
    EXPECT_TRUE(has("【缴械】"));
    EXPECT_TRUE(has("暂无描述"));
}

// ---- the parry buttons -------------------------------------------------------------------

// An open window shows the button on the log's bottom, above a detail popup laid over the
// fight, so a cue under the popup can still be answered.
TEST_F(Fighting, TheParryButtonStandsAboveTheDetailPopup) {
    fight("山贼");
    h.tap_at(QPoint(100, 754)); // the main weapon's label
    EXPECT_TRUE(has("类型：主武器"));
    EXPECT_TRUE(has("攻击力：12"));
    EXPECT_TRUE(has("耐久：650/650"));
    EXPECT_TRUE(has("专属效果："));
    // A blow offers a parry: the cue plays, and 0.8 s later the buttons are up.
    offer_dual_parry();
    EXPECT_EQ(screen()->shown().parry.phase, ParryPhase::Cue);
    EXPECT_EQ(screen()->parry_button(ParryButton::Right), nullptr);
    EXPECT_TRUE(screen()->particles()->active()); // the cue's flash
    h.run_until([&] { return screen()->parry_button(ParryButton::Right) != nullptr; }, 1.5);
    QAbstractButton* right = screen()->parry_button(ParryButton::Right);
    ASSERT_NE(right, nullptr);
    QAbstractButton* left = screen()->parry_button(ParryButton::Left);
    ASSERT_NE(left, nullptr);
    h.frames(12); // their pop has settled
    EXPECT_EQ(right->geometry(), QRect(340, 560, 180, 180));
    EXPECT_EQ(left->geometry(), QRect(20, 560, 180, 180));
    EXPECT_EQ(topmost_at(QPoint(430, 650)), right);
    EXPECT_EQ(topmost_at(QPoint(110, 650)), left);
    h.snapshot("battle_parry_cue");
    // Answered through the detail popup's veil: one button alone wins nothing yet.
    h.tap_at(QPoint(430, 650));
    EXPECT_EQ(screen()->shown().parry.phase, ParryPhase::Open);
    h.tap_at(QPoint(110, 650));
    EXPECT_EQ(screen()->shown().parry.phase, ParryPhase::Idle);
    EXPECT_EQ(screen()->parry_button(ParryButton::Right), nullptr);
    EXPECT_EQ(lines_with("振刀成功") + lines_with("完美振刀"), 1);
    // Both fade out over a tenth of a second, taking no press meanwhile, then are gone.
    EXPECT_TRUE(right->isVisible());
    h.frames(3);
    h.snapshot("battle_parry_fading");
    EXPECT_NE(topmost_at(QPoint(430, 650)), right);
    h.tap_at(QPoint(430, 650));
    EXPECT_EQ(lines_with("振刀成功") + lines_with("完美振刀"), 1);
    h.run_until([&] { return !right->isVisible() && !left->isVisible(); }, 0.5);
    EXPECT_FALSE(right->isVisible());
    EXPECT_FALSE(left->isVisible());
}

// J answers the right button and F the left one.
TEST_F(Fighting, TheParryKeysAnswerACue) {
    fight("山贼");
    offer_dual_parry();
    h.run_until([&] { return screen()->parry_button(ParryButton::Left) != nullptr; }, 1.5);
    ASSERT_NE(screen()->parry_button(ParryButton::Left), nullptr);
    for (int k : {Qt::Key_J, Qt::Key_F}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(screen(), &press);
    }
    EXPECT_EQ(screen()->shown().parry.phase, ParryPhase::Idle);
    EXPECT_EQ(lines_with("振刀成功") + lines_with("完美振刀"), 1);
}

// The shipped cues sound on one player: the hint with the cue, the clang with a won
// parry, the thud with a lost one, each cutting the last.
TEST_F(Fighting, TheParryCuesSound) {
    fight("山贼");
    auto cue = [&]() -> QString {
        const ui::NullMusicPlayer* m = h.media().last_music();
        return m && m->is_playing() ? m->path().section('/', -1) : QString();
    };
    const std::size_t players_before = h.media().musics_made();
    offer_dual_parry();
    EXPECT_EQ(cue(), "parry_hint.mp3");
    ASSERT_TRUE(h.run_until([&] { return screen()->parry_button(ParryButton::Left) != nullptr; }, 1.5));
    h.tap_at(QPoint(430, 650));
    h.tap_at(QPoint(110, 650));
    EXPECT_EQ(cue(), "parry_success.mp3");

    state().parry._parry_last_trigger_time = -10.0;
    engine()._trigger_parry("skill1", 1.0, 1.0, 10, false);
    screen()->sync();
    EXPECT_EQ(cue(), "parry_hint.mp3");
    ASSERT_TRUE(h.run_until([&] { return screen()->shown().parry.phase == ParryPhase::Idle; }, 3.0));
    EXPECT_EQ(cue(), "parry_fail.mp3");
    EXPECT_EQ(h.media().musics_made(), players_before + 1);
}

// Without its file a cue is silent and says nothing; the parry goes on.
TEST_F(Fighting, AMissingParryCueIsQuiet) {
    h.tg().remove_content("assets/audio/bgm/parry_hint.mp3");
    fight("山贼");
    h.tg().log().clear();
    const std::size_t players_before = h.media().musics_made();
    offer_dual_parry();
    EXPECT_EQ(h.media().musics_made(), players_before);
    EXPECT_EQ(screen()->shown().parry.phase, ParryPhase::Cue);
    ASSERT_TRUE(h.run_until([&] { return screen()->parry_button(ParryButton::Left) != nullptr; }, 1.5));
    h.tap_at(QPoint(430, 650));
    h.tap_at(QPoint(110, 650));
    EXPECT_EQ(lines_with("振刀成功") + lines_with("完美振刀"), 1);
    ASSERT_NE(h.media().last_music(), nullptr);
    EXPECT_TRUE(h.media().last_music()->path().endsWith("parry_success.mp3"));
    for (const CaptureLog::Entry& e : h.tg().log().entries())
        EXPECT_EQ(e.line.find("parry"), std::string::npos) << e.line;
}

// ---- the dispatcher's popups -------------------------------------------------------------

TEST_F(Fighting, EscapeIsAskedAndDeclinedIntoAFreshLog) {
    fight();
    const int builds = screen()->view_builds();
    ASSERT_TRUE(h.tap_button(u("逃跑")));
    EXPECT_EQ(screen()->shown().popup, BattlePopup::Escape);
    EXPECT_FALSE(has("飞鱼突袭")); // the popup stands alone
    ASSERT_NE(h.button(u("确认逃跑")), nullptr);
    ASSERT_NE(h.button(u("继续战斗")), nullptr);
    h.snapshot("battle_escape_popup");
    EXPECT_FALSE(screen()->frame_demand().is_every_frame());
    ASSERT_TRUE(h.tap_button(u("继续战斗")));
    EXPECT_EQ(screen()->shown().popup, BattlePopup::None);
    EXPECT_EQ(screen()->view_builds(), builds + 1);
    EXPECT_TRUE(has("飞鱼突袭"));
    EXPECT_TRUE(screen()->shown().log_lines.empty());
    EXPECT_TRUE(screen()->log_texts().isEmpty());
    EXPECT_TRUE(screen()->frame_demand().is_every_frame());
}

// Each popup carries its buttons, left to right.
TEST_F(Fighting, EachPopupHasItsButtons) {
    fight();
    struct Case {
        bool PopupFlags::*flag;
        BattlePopup popup;
        const char* title;
        std::vector<const char*> buttons;
    };
    const std::vector<Case> cases = {
        {&PopupFlags::_show_victory_popup, BattlePopup::Victory, "【战斗胜利】", {"确认"}},
        {&PopupFlags::_show_defeat_popup, BattlePopup::Defeat, "【战斗失败】", {"确认"}},
        {&PopupFlags::_show_no_drop_popup, BattlePopup::NoDrop, "【战斗结束】", {"确定", "鞭尸"}},
        {&PopupFlags::_show_drop_reward_popup, BattlePopup::DropReward, "【获得奖励】", {"确定", "鞭尸"}},
        {&PopupFlags::_show_whip_confirm_popup, BattlePopup::WhipConfirm, "【鞭尸确认】", {"取消", "确定"}},
        {&PopupFlags::_show_whip_end_confirm_popup, BattlePopup::WhipEndConfirm, "【鞭尸结束】", {"确定"}},
        {&PopupFlags::_show_floor_next_popup, BattlePopup::FloorNext, "【通关第1层！】", {"确定", "退出"}},
        {&PopupFlags::_show_escape_popup, BattlePopup::Escape, "【确认逃跑】", {"确认逃跑", "继续战斗"}},
    };
    for (const Case& c : cases) {
        state().popups = PopupFlags{};
        state().popups.*(c.flag) = true;
        redraw();
        EXPECT_EQ(screen()->shown().popup, c.popup);
        EXPECT_TRUE(has(c.title)) << c.title;
        std::vector<QString> texts;
        for (QAbstractButton* b : h.buttons())
            texts.push_back(b->text());
        ASSERT_EQ(texts.size(), c.buttons.size()) << static_cast<int>(c.popup);
        for (std::size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_EQ(texts[i], u(c.buttons[i]));
    }
    state().popups = PopupFlags{};
    state().popups._show_no_drop_popup = true;
    redraw();
    h.snapshot("battle_no_drop");
    state().popups = PopupFlags{};
    state().popups._show_defeat_popup = true;
    redraw();
    h.snapshot("battle_defeat");
}

// In whip mode the escape button ends the whipping.
TEST_F(Fighting, WhipModeRelabelsTheEscapeButton) {
    fight();
    state()._battle_active = false;
    state().popups._show_no_drop_popup = true;
    redraw();
    ASSERT_TRUE(h.tap_button(u("鞭尸")));
    ASSERT_TRUE(has("【鞭尸确认】"));
    ASSERT_TRUE(h.tap_button(u("确定")));
    EXPECT_EQ(screen()->shown().popup, BattlePopup::None);
    EXPECT_TRUE(has("结束鞭尸"));
    EXPECT_FALSE(has("逃跑"));
    h.frames(30);
    h.snapshot("battle_whip_mode");
    ASSERT_TRUE(h.tap_button(u("结束鞭尸")));
    EXPECT_TRUE(has("【鞭尸结束】"));
}

TEST_F(Fighting, ConfirmingTheDropsLeadsToTheVictory) {
    fight();
    state()._battle_active = false;
    state().popups._show_no_drop_popup = true;
    redraw();
    ASSERT_TRUE(h.tap_button(u("确定")));
    EXPECT_EQ(screen()->shown().popup, BattlePopup::Victory);
    ASSERT_NE(h.button(u("确认")), nullptr);
    h.snapshot("battle_victory");
}

// The fight's way out: the screen fades to where the fight came from; a source without a
// screen yet goes back to the hub.
TEST_F(Fighting, LeavingFadesToTheSource) {
    fight();
    state()._battle_active = false;
    state().popups._show_victory_popup = true;
    redraw();
    ASSERT_TRUE(h.tap_button(u("确认")));
    EXPECT_TRUE(h.gm().fade_blocks_input());
    h.tap_at(QPoint(75, 830)); // a tap during the fade does nothing
    h.frames(90);
    EXPECT_EQ(h.screen_name(), "exploration");
}

TEST_F(Fighting, ALeaveToAScreenNotYetBuiltGoesHome) {
    fight();
    engine().emit(SceneChangeEvent{"no_such_screen", true});
    screen()->sync();
    h.frames(90);
    EXPECT_EQ(h.screen_name(), "main_game");
    EXPECT_TRUE(h.log().contains("no_such_screen"));
}

// ---- the popups over the running fight ---------------------------------------------------

TEST_F(Fighting, AttributePopupsLieOverTheRunningFight) {
    fight();
    const BattleLayout& l = screen()->shown().layout;
    (void)l;
    h.tap_at(QPoint(140, 191)); // the hero's life bar
    ASSERT_TRUE(screen()->player_popup_shown());
    EXPECT_TRUE(has("玩家属性"));
    EXPECT_TRUE(state().popups._show_player_attr_popup);
    EXPECT_TRUE(h.has_text(u(strf("生命值：%.0f/%.0f", state()._player_hp, state()._player_max_hp))));
    const double clock = state()._battle_timer;
    h.frames(30);
    EXPECT_GT(state()._battle_timer, clock); // the fight goes on beneath
    h.snapshot("battle_player_attributes");

    // The equipment details take the same place: the attribute popup goes.
    h.tap_at(QPoint(100, 754));
    EXPECT_FALSE(has("玩家属性"));
    EXPECT_FALSE(state().popups._show_player_attr_popup);
    EXPECT_TRUE(has("类型：主武器"));
    h.snapshot("battle_equipment_detail");
    ASSERT_TRUE(h.tap_button(u("×")));
    EXPECT_FALSE(screen()->player_popup_shown());

    h.tap_at(QPoint(400, 191)); // the monster's life bar
    ASSERT_TRUE(screen()->monster_popup_shown());
    for (const char* text : {"怪物属性", "【技能】", "【机制】", "无特殊机制"})
        EXPECT_TRUE(has(text)) << text;
    EXPECT_TRUE(state().popups._show_monster_attr_popup);
    h.snapshot("battle_monster_attributes");
    // A tear-down for a popup closes it with the view.
    ASSERT_TRUE(h.tap_button(u("逃跑")));
    ASSERT_TRUE(h.tap_button(u("继续战斗")));
    EXPECT_FALSE(screen()->monster_popup_shown());
    EXPECT_FALSE(state().popups._show_monster_attr_popup);
}

TEST_F(Fighting, TheRelicDetailShowsTheStoredMechanic) {
    fight("土匪", {{"relics", {{"equipped", "moon_heart"}, {"owned", {{"moon_heart", {{"level", 3}}}}}}}});
    h.frames(1);
    ASSERT_TRUE(has("残响: 月心"));
    h.tap_at(QPoint(270, 939));
    ASSERT_TRUE(screen()->relic_popup_shown());
    EXPECT_TRUE(state().popups._show_relic_detail_popup_flag);
    for (const char* text : {"月心", "【四星】", "专属职业: 通用", "【效果描述】", "【机制详情】"})
        EXPECT_TRUE(has(text)) << text;
    EXPECT_TRUE(h.has_text(u("技能按钮: 凝神\n冷却时间: 30.0秒\n持续时间: 5.0秒\n伤害倍率: 150%")));
    h.snapshot("battle_relic_detail");
    ASSERT_TRUE(h.tap_button(u("×")));
    EXPECT_FALSE(state().popups._show_relic_detail_popup_flag);
}

// ---- effects and keys --------------------------------------------------------------------

TEST_F(Fighting, ACueFlashesAndASuccessBursts) {
    fight();
    engine()._show_parry_flash_effect();
    screen()->sync();
    ASSERT_TRUE(screen()->particles()->active());
    EXPECT_EQ(screen()->particles()->particle_count(), 20u);
    h.frames(3);
    h.snapshot("battle_parry_burst");
    h.frames(30);
    EXPECT_FALSE(screen()->particles()->active());
    // A tear-down stops what still flies.
    engine()._create_screen_flash_effect();
    screen()->sync();
    ASSERT_TRUE(screen()->particles()->active());
    ASSERT_TRUE(h.tap_button(u("逃跑")));
    EXPECT_FALSE(screen()->particles()->active());
}

TEST_F(Fighting, TheBackButtonAsksToFleeAndThenDeclines) {
    fight();
    h.host().back_request();
    EXPECT_EQ(screen()->shown().popup, BattlePopup::Escape);
    h.host().back_request();
    EXPECT_EQ(screen()->shown().popup, BattlePopup::None);
}

// ---- skills, by tap, hold and key -----------------------------------------------------

// 居合·一闪 held past its charge time is the full charge; a short press is the plain cut.
TEST_F(Fighting, ASkillHeldIsACharge) {
    fight("土匪", {{"profession", "武士"}});
    state()._enemy_attracted = true;
    sturdy();
    hold_monster();
    h.frames(1);
    QAbstractButton* skill = h.button(u("居合·一闪"));
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(skill->isEnabled());
    const QPoint at = skill->geometry().center();
    h.press_at(at);
    h.frames(60 * 3 + 10); // a hold of more than three seconds on the battle clock
    h.release();
    EXPECT_EQ(lines_with("居合凌冽，无息一击！"), 1);
    // Ready again: a short press cuts at once.
    state().skills._skill_cooldowns["skill1"].last_used = -999.0;
    h.frames(1);
    h.press_at(at);
    h.frames(6);
    h.release();
    EXPECT_EQ(lines_with("居合·一闪！"), 1);
    h.snapshot("battle_after_a_charge");
}

// A desktop player fights with keys: 1 to 3 the skills (held for a charge), 4 or Space the
// normal attack, J and F the parry buttons.
TEST_F(Fighting, KeysStandForTheButtons) {
    fight();
    state()._enemy_attracted = true;
    sturdy();
    hold_monster();
    h.frames(1);
    const double life = state()._target_monster_hp;
    auto key = [this](int k, QEvent::Type t) {
        QKeyEvent e(t, k, Qt::NoModifier);
        QApplication::sendEvent(screen(), &e);
    };
    key(Qt::Key_Space, QEvent::KeyPress);
    key(Qt::Key_Space, QEvent::KeyRelease);
    EXPECT_LT(state()._target_monster_hp, life); // the normal attack landed
    const std::uint64_t lines = screen()->shown().log_serial;
    key(Qt::Key_1, QEvent::KeyPress);
    key(Qt::Key_1, QEvent::KeyRelease);
    h.frames(1);
    EXPECT_GT(screen()->shown().log_serial, lines); // 飞鱼突袭 told its blow
    // J with no window open presses nothing.
    key(Qt::Key_J, QEvent::KeyPress);
    EXPECT_EQ(screen()->shown().popup, BattlePopup::None);
}

// After a popup's button is tapped and gone, the keys still answer as their controls would:
// the normal attack lands and a parry cue is answered by J and F.
TEST_F(Fighting, KeysAnswerAfterEachPopup) {
    struct Case {
        const char* popup;
        std::function<void()> open;
        const char* close;
    };
    const Case cases[] = {
        {"the escape popup", [this] { real_tap("逃跑"); }, "继续战斗"},
        {"the whip-mode confirm",
         [this] {
             state()._battle_active = false;
             state().popups._show_no_drop_popup = true;
             redraw();
             real_tap("鞭尸");
         },
         "确定"},
        {"the buff help",
         [this] {
             state()._sub_weapon_crit_buff = 15.0;
             state()._sub_weapon_crit_buff_end_time = 1e6;
             h.frames(1);
             real_tap(screen()->buff_entries(true).front());
         },
         "关闭"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        fight("山贼");
        state()._enemy_attracted = true;
        sturdy();
        hold_monster();
        h.frames(1);
        c.open();
        ASSERT_NE(h.button(u(c.close)), nullptr);
        real_tap(c.close);
        h.frames(2);
        ASSERT_EQ(screen()->shown().popup, BattlePopup::None);
        key(Qt::Key_4);
        EXPECT_TRUE(attacked_now()) << "the normal attack by key";
        offer_dual_parry();
        ASSERT_TRUE(h.run_until([&] { return screen()->parry_button(ParryButton::Left) != nullptr; }, 1.5));
        key(Qt::Key_J);
        key(Qt::Key_F);
        EXPECT_EQ(lines_with("振刀成功") + lines_with("完美振刀"), 1) << "the parry by key";
    }
}

// A key held for the 武士 charge stays held through a parry cue answered by other keys,
// the cue's redraws, and the release and press pairs of the key repeating, which the
// platform does not always mark as repeats.
TEST_F(Fighting, AKeyHeldThroughAParryCueIsAFullCharge) {
    fight("山贼", {{"profession", "武士"}});
    state()._enemy_attracted = true;
    sturdy();
    h.frames(1);
    key_down(Qt::Key_1);
    for (int i = 0; i < 8; ++i) {
        h.frames(4);
        key_up(Qt::Key_1); // a repeat, unmarked
        key_down(Qt::Key_1);
    }
    offer_dual_parry();
    ASSERT_TRUE(h.run_until([&] { return screen()->parry_button(ParryButton::Left) != nullptr; }, 1.5));
    key(Qt::Key_J);
    key(Qt::Key_F);
    redraw();
    ASSERT_EQ(lines_with("振刀成功") + lines_with("完美振刀"), 1);
    EXPECT_EQ(lines_with("居合"), 0) << "fired during the hold";
    h.frames(60 * 3);
    key_up(Qt::Key_1);
    h.frames(1);
    EXPECT_EQ(lines_with("居合凌冽，无息一击！"), 1);
    EXPECT_EQ(lines_with("居合·一闪！"), 0);
}

} // namespace
} // namespace sy::test
