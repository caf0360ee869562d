// The settings menu, the damaged-slot popup of save selection, the save-failure notice
// and the hub's card with a long name, on the real screen host.
#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/notice_layer.h"
#include "ui/screens/main_game.h"
#include "ui/screens/save_select.h"
#include "ui/screens/settings.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::SettingsScreen;

// Checks the settings menu through a fixture, and damaged slots, the save-failure notice and a
// long name on the hub card through tests with their own harness. Each test prepares the player or
// the slot files in the closure given to open(), acts by tapping labels, and runs frames where the
// host needs time to change screens or remove a popup. Results are read from the screen, the log,
// the host and the saved slot.
QString u(const char* s) { return QString::fromUtf8(s); }

// GoogleTest builds a new fixture for each test, so no state passes between them. open() is not
// part of the set-up: a test calls it first, and screen() is of use only after that.
struct SettingsFixture : ::testing::Test {
    UiHarness h;
    void open() {
        h.open("settings", [&] {
            h.player().set("save_slot", 1);
            h.gm().new_game();
        });
    }
    // Asks the harness on each call, so it stays right after the menu has been left and opened
    // again.
    SettingsScreen* screen() { return h.screen_as<SettingsScreen>(); }
    // Only visible widgets count, so a popup that is hidden but not yet deleted does not.
    int popups() {
        int n = 0;
        for (QWidget* w : screen()->findChildren<QWidget*>(SettingsScreen::UNAVAILABLE_POPUP_NAME))
            if (w->isVisible()) ++n;
        return n;
    }
};

TEST_F(SettingsFixture, ShowsTheThirteenEntriesAndTheWayBack) {
    open();
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(h.has_text(u("【设置】")));
    // Thirteen entries and 返回主界面. The check asks only whether the button exists, which also holds
    // for entries below the fold; tapping those takes scrolling first.
    for (const char* label :
         {"教程", "删除存档", "主页面BGM", "层级战斗BGM", "音乐鉴赏", "天气音乐/白噪声", "点击音效管理",
          "振刀设置", "背景图设置", "隐私政策和用户协议", "联系开发者", "开发信息", "退出游戏", "返回主界面"})
        EXPECT_NE(h.button(u(label)), nullptr) << label;
    h.snapshot("settings_menu");
}

// The music entries show one popup; "确认" removes it and the list keeps its place.
TEST_F(SettingsFixture, UnavailableEntriesShowOnePopup) {
    open();
    ui::DragScrollArea* list = screen()->list();
    // Scrolled a little, with the entries still in view to tap.
    list->verticalScrollBar()->setValue(60);
    // Read back instead of assuming 60, because a scroll bar clamps what it is given to its range.
    // A list that fitted the view would give 0.
    const int scrolled = list->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0) << "the lower entries need a drag";
    for (const char* label : {"主页面BGM", "层级战斗BGM", "音乐鉴赏"}) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(h.tap_button(u(label)));
        // The second tap comes while the popup is up and must not stack another one.
        ASSERT_TRUE(h.tap_button(u(label)));
        EXPECT_EQ(popups(), 1);
        EXPECT_TRUE(h.has_text(u("当前功能暂时不可用！")));
        EXPECT_TRUE(h.log().contains(std::string("=== 设置选项被点击: ") + label + " ==="));
        EXPECT_EQ(h.screen_name(), "settings");
        if (std::string(label) == "音乐鉴赏") h.snapshot("settings_unavailable");
        // The mask takes the taps meant for what lies beneath.
        h.tap_at(QPoint(270, 890));
        EXPECT_EQ(h.screen_name(), "settings");
        ASSERT_TRUE(h.tap_button(u("确认")));
        h.frames(1);
        EXPECT_EQ(popups(), 0);
        EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
    }
}

TEST_F(SettingsFixture, EntriesOpenTheirScreensAndTheMenuComesBackAtTheTop) {
    open();
    // Any offset other than 0 will do: it makes the 0 after the return a real change.
    screen()->list()->verticalScrollBar()->setValue(40);
    ASSERT_TRUE(h.tap_button(u("删除存档")));
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "delete_save");
    ASSERT_TRUE(h.tap_button(u("返回设置")));
    h.frames(1);
    ASSERT_EQ(h.screen_name(), "settings");
    EXPECT_EQ(screen()->list()->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(h.tap_button(u("返回主界面")));
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "main_game");
}

TEST_F(SettingsFixture, ExitSavesTheSlotAndEndsTheGame) {
    open();
    // Changed in memory only. Finding the name in the slot's save info at the end proves that the
    // exit wrote the slot.
    h.player().set("nickname", "燕南飞");
    // The last entries lie below the fold.
    QScrollBar* bar = screen()->list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(h.tap_button(u("退出游戏")));
    // Quitting is a request kept by the host, so the test can go on and read the save.
    EXPECT_TRUE(h.host().should_quit());
    EXPECT_TRUE(h.log().contains("存档成功，退出游戏"));
    EXPECT_EQ(h.game().save_manager().get_save_info(1)["nickname"], "燕南飞");
}

// A slot that will not load says so and offers the file its last save replaced.
TEST(SaveSelectDamaged, OffersTheBackupAndLoadsIt) {
    UiHarness h;
    h.open("save_select", [&] {
        h.player().set("save_slot", 2);
        h.gm().new_game();
        h.player().set("nickname", "萧十一郎");
        ASSERT_TRUE(h.game().save_manager().save_game(2, h.player()));
        // The second save replaces the file written by the first, which then becomes the backup.
        // Both hold the same nickname, so the name loaded at the end can be checked.
        ASSERT_TRUE(h.game().save_manager().save_game(2, h.player()));
        // Cut off in the middle of the JSON, so the slot exists but cannot be parsed.
        h.tg().write_user("saves/save_slot_2.dat", "{ \"player_data\": ");
    });
    EXPECT_TRUE(h.tap_button(u("存档 2 - 存档已损坏")));
    auto* select = h.screen_as<ui::SaveSelectScreen>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->damaged_popup_slot(), 2);
    EXPECT_TRUE(h.has_text(u("存档已损坏")));
    h.snapshot("save_select_damaged");
    // Two seconds at 60 frames each, time enough for a timed rebuild to show itself.
    h.frames(120);
    EXPECT_EQ(select->damaged_popup_slot(), 2) << "the list does not rebuild under the popup";
    ASSERT_TRUE(h.tap_button(u("读取备份")));
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "main_game");
    EXPECT_EQ(h.player()["nickname"], "萧十一郎");
}

TEST(SaveSelectDamaged, WithoutABackupItOnlySaysSo) {
    UiHarness h;
    // Valid JSON, but an array where a save is an object, so it counts as damaged too. No save
    // came before it, which leaves no backup to offer.
    h.open("save_select", [&] { h.tg().write_user("saves/save_slot_4.dat", "[]"); });
    ASSERT_TRUE(h.tap_button(u("存档 4 - 存档已损坏")));
    EXPECT_EQ(h.button(u("读取备份")), nullptr);
    ASSERT_TRUE(h.tap_button(u("确认")));
    h.frames(1);
    EXPECT_EQ(h.screen_as<ui::SaveSelectScreen>()->damaged_popup_slot(), 0);
    EXPECT_EQ(h.screen_name(), "save_select");
}

TEST(SaveNotice, AFailedSaveShowsAShortNoticeThatTakesNoTap) {
    UiHarness h;
    h.open("settings", [&] {
        h.player().set("save_slot", 1);
        h.gm().new_game();
    });
    // Reported directly, so the notice is tested without making a real save fail.
    h.gm().report_save_failure();
    h.frames(1);
    ui::NoticeLayer* notice = h.host().notice_layer();
    ASSERT_TRUE(notice->showing());
    EXPECT_EQ(notice->text(), u(GameManager::SAVE_FAILED_NOTICE));
    EXPECT_TRUE(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    h.snapshot("save_failed_notice");
    // Turns seconds into frames; the two extra cover the fraction lost in the cast and the last
    // step. A total of 2.5 seconds would give 150 + 2 = 152.
    h.frames(static_cast<int>((ui::NoticeLayer::SHOW_SECONDS + ui::NoticeLayer::FADE_SECONDS) * 60) + 2);
    EXPECT_FALSE(notice->showing());
}

TEST(HubCard, ATenCharacterNameFitsTheCard) {
    UiHarness h;
    h.open(ui::MainGameScreen::NAME, [&] {
        h.player().set("save_slot", 1);
        h.gm().new_game();
        h.player().set("nickname", "霜雨江湖一剑寒光照州");
        h.player().set("profession", "锦衣卫");
        h.game().story_manager().load_save_data({{"completed_chapters", json::array({"chapter_01"})}});
    });
    QLabel* name = nullptr;
    // Matched by its first four characters, so a name that was cut short is still found and then
    // fails the full comparison with a clear message.
    for (QLabel* l : h.screen()->findChildren<QLabel*>())
        if (l->text().startsWith(u("霜雨江湖"))) name = l;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), u("霜雨江湖一剑寒光照州")) << "ten characters fit by shrinking, not cutting";
    // Measured in the label's own font, after any shrinking, against the room inside its margins.
    EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(name->text()), name->contentsRect().width());
    h.snapshot("hub_long_name");
}

} // namespace
} // namespace sy::test
