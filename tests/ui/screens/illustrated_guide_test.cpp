// The illustrated guide: every tab on a rich late-game record, the one-shot tab request,
// drags that open nothing, and each kind of detail popup.
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/illustrated_guide.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::IllustratedGuideScreen;

// Opening is a separate call and not part of the setup, so a test can pass extra changes to the
// record. They run last and can override what the fixture wrote, and all of it is in place before
// the guide reads the record.
struct GuideFixture : ::testing::Test {
    UiHarness h;
    void open(const std::function<void()>& extra = {}) {
        h.open("illustrated_guide", [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            h.player().set("profession", "锦衣卫");
            // The two counts add up to 35, which the title popup later shows against its goal of
            // 30.
            h.player().set("total_defeats", 20);
            h.player().set("total_escapes", 15);
            h.gm().set_encyclopedia_got("主武器", "绣春刀");
            // The value has a fraction on purpose: the accessory popup is expected to show it as a
            // whole number.
            h.player().set("accessories",
                           {{{"id", "acc_10001"},
                             {"name", "玉佩"},
                             {"level", 3},
                             {"attributes", {{{"name", "攻击力"}, {"value", 12.5}, {"unit", ""}}}}}});
            if (extra) extra();
        });
        ASSERT_NE(guide(), nullptr);
    }
    IllustratedGuideScreen* guide() { return h.screen_as<IllustratedGuideScreen>(); }
    bool tap(const char* t) { return h.tap_button(QString::fromUtf8(t)); }
    // Matching by prefix lets a test name a row without its status suffix, such as [已获得]. The
    // first match wins and null means that no such row is shown, which is also how the tests tell
    // a folded group from an open one.
    QAbstractButton* button_starting(const QString& prefix) {
        // List rows draw their two lines as labels inside the button.
        for (QAbstractButton* b : h.buttons()) {
            if (b->text().startsWith(prefix)) return b;
            for (QLabel* l : b->findChildren<QLabel*>())
                if (l->text().startsWith(prefix)) return b;
        }
        return nullptr;
    }
};

TEST_F(GuideFixture, EveryTabOpensAndShowsItsList) {
    open();
    EXPECT_TRUE(h.has_text(QString::fromUtf8("江湖图鉴")));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("锦衣卫 [已获得]")));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("??? [隐藏职业]")));
    h.snapshot("guide_professions");
    // The tabs are visited in one run on the same screen, so each must open from the one before
    // it. The order matters at the end: the last tab is the one that must show 暂无数据 after the
    // loop.
    for (const char* tab :
         {"主武器", "副武器", "配饰", "护盾", "服饰", "怪物", "buff", "称号", "残响", "？？？"}) {
        ASSERT_TRUE(tap(tab)) << tab;
        h.frames(2);
        EXPECT_EQ(guide()->current_tab(), tab);
        h.snapshot(std::string("guide_tab_") + tab);
    }
    EXPECT_TRUE(h.has_text(QString::fromUtf8("暂无数据")));
    ASSERT_TRUE(tap("主武器"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("绣春刀 [已获得]")));
    ASSERT_TRUE(tap("返回"));
    EXPECT_NE(h.gm().current_scene.find("main_game"), std::string::npos);
}

TEST_F(GuideFixture, TheRelicRequestOpensOnceOnItsTab) {
    open([&] { h.player().set("codex_tab", "残响"); });
    EXPECT_EQ(guide()->current_tab(), "残响");
    // Opening the guide uses up the request in the record, so a later visit is not sent to this
    // tab again.
    EXPECT_EQ(h.player()["codex_tab"], "");
}

TEST_F(GuideFixture, MonsterGroupsAndThePreviewStepper) {
    open();
    ASSERT_TRUE(tap("怪物"));
    // The arrow in front of a group tells its state: ▶ is folded and ▼ is open. The monster's row
    // is looked up only after the group has been opened, and the header is found again by its new
    // arrow instead of through the old pointer.
    QAbstractButton* header = button_starting(QString::fromUtf8("▶ 人类"));
    ASSERT_NE(header, nullptr);
    h.tap(header);
    ASSERT_NE(button_starting(QString::fromUtf8("▼ 人类")), nullptr);
    QAbstractButton* row = button_starting(QString::fromUtf8("土匪"));
    ASSERT_NE(row, nullptr);
    h.tap(row);
    ASSERT_TRUE(guide()->detail_shown());
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【怪物详情】土匪")));
    h.snapshot("guide_monster_popup");
    // "➖" and "➕" show their sign in the button's light text colour, not as the emoji
    // font's grey blob: bright at the centre and along the bars, dark in the corners.
    for (const char* sign : {"➖", "➕"}) {
        QAbstractButton* b = h.button(QString::fromUtf8(sign));
        ASSERT_NE(b, nullptr) << sign;
        const QImage face = b->grab().toImage();
        const QPoint c(face.width() / 2, face.height() / 2);
        // Pixels are sampled relative to the centre of the grabbed button. A point 6 to the right
        // lies on the horizontal bar of both signs, a point 6 above lies on a bar only for "➕",
        // and the point 14 left and 12 up must stay dark, which rules out a filled shape.
        const auto bright = [&](QPoint at) { return face.pixelColor(at).lightness() > 200; };
        EXPECT_TRUE(bright(c)) << sign;
        EXPECT_TRUE(bright(c + QPoint(6, 0))) << sign;
        EXPECT_EQ(bright(c + QPoint(0, -6)), std::string(sign) == "➕") << sign;
        EXPECT_FALSE(bright(c + QPoint(-14, -12))) << sign;
    }
    // The starting level is read, not assumed, so the steps are checked as differences: one up,
    // one down again, then ten up.
    const std::int64_t start = guide()->test_level();
    ASSERT_TRUE(tap("➕"));
    EXPECT_EQ(guide()->test_level(), start + 1);
    ASSERT_TRUE(tap("➖"));
    EXPECT_EQ(guide()->test_level(), start);
    ASSERT_TRUE(tap("+10"));
    EXPECT_EQ(guide()->test_level(), start + 10);
    ASSERT_TRUE(tap("最小"));
    ASSERT_TRUE(tap("×"));
    EXPECT_FALSE(guide()->detail_shown());
    // The group stays open across the popup.
    EXPECT_NE(button_starting(QString::fromUtf8("▼ 人类")), nullptr);
}

TEST_F(GuideFixture, DetailPopupsOfEachKind) {
    open();
    h.tap(button_starting(QString::fromUtf8("锦衣卫")));
    ASSERT_TRUE(tap("显示详情"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("★诏狱·令系统：")));
    h.snapshot("guide_profession_detail");
    ASSERT_TRUE(tap("返回图鉴"));

    ASSERT_TRUE(tap("配饰"));
    QAbstractButton* acc = button_starting(QString::fromUtf8("玉佩"));
    if (acc) {
        h.tap(acc);
        // The stored 12.5 is shown rounded up to 13.
        EXPECT_TRUE(h.has_text(QString::fromUtf8("- 攻击力 +13")));
        h.snapshot("guide_accessory_popup");
        ASSERT_TRUE(tap("×"));
    }
    ASSERT_TRUE(tap("称号"));
    QAbstractButton* title = button_starting(QString::fromUtf8("大侠饶命"));
    ASSERT_NE(title, nullptr);
    h.tap(title);
    // The progress is 20 defeats plus 15 escapes. It is shown as 35/30, so the count is not cut
    // off at the goal.
    EXPECT_TRUE(h.has_text(QString::fromUtf8("当前进度：35/30 (战败:20 逃跑:15)")));
    h.snapshot("guide_title_popup");
    ASSERT_TRUE(tap("×"));
    ASSERT_TRUE(tap("主武器"));
    h.tap(button_starting(QString::fromUtf8("绣春刀")));
    h.snapshot("guide_weapon_popup");
    EXPECT_TRUE(guide()->detail_shown());
}

TEST_F(GuideFixture, ADragEndingOnARowOpensNothingAndTheOffsetComesBack) {
    open();
    ASSERT_TRUE(tap("主武器"));
    h.frames(2);
    QAbstractButton* row = button_starting(QString::fromUtf8("绣春刀"));
    ASSERT_NE(row, nullptr);
    // The drag works in canvas coordinates, so the row's centre is mapped to the canvas first.
    const QPoint at = row->mapTo(h.host().canvas(), row->rect().center());
    // The drag starts 200 pixels below the row and is released on it. A release over a row would
    // open its popup if it were taken for a tap, so the list has to recognise the movement as
    // scrolling.
    h.drag(at + QPoint(0, 200), at, 10);
    EXPECT_FALSE(guide()->detail_shown());
    // Whatever offset the drag left is the reference. Going to another tab and back must restore
    // it, so the guide has to remember the position of a tab's list while another one is shown.
    const int offset = guide()->list()->verticalScrollBar()->value();
    ASSERT_TRUE(tap("护盾"));
    h.frames(2);
    ASSERT_TRUE(tap("主武器"));
    h.frames(2);
    EXPECT_EQ(guide()->list()->verticalScrollBar()->value(), offset);
}

} // namespace
} // namespace sy::test
