/*
 * Drives the mailbox screen with taps and drags on a harness, for a new hero whose record uses
 * slot 1. A test opens the mailbox directly or walks there from the hub, acts on rows and popup
 * buttons, and then compares the visible text with the live player record and, where saving
 * matters, with the slot's file. Rows are hit by fixed screen points, the first at (270, 160), so
 * a change to the list's layout moves what these taps hit. A scene change is first requested and
 * becomes the shown screen once the host applies the pending switch.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QScrollBar>

#include "game/core/hub_markers.h"
#include "game/core/save_text.h"
#include "game/core/scene_paths.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/mailbox.h"
#include "ui/screens/main_game.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;
using ui::MailboxScreen;

QString qs(const char* s) { return QString::fromUtf8(s); }

// A new hero in slot 1, with the record changed by setup, and the mailbox opened on it.
MailboxScreen* open_mailbox(UiHarness& h, const std::function<void(PlayerRecord&)>& setup = {}) {
    // The slot is chosen before new_game(), and setup runs last so that it edits the record
    // new_game() has left.
    h.open("save_select", [&] {
        h.player().set("save_slot", 1);
        h.gm().new_game();
        // The default setup is an empty std::function, which tests false; calling it would throw
        // std::bad_function_call.
        if (setup) setup(h.player());
    });
    h.gm().change_scene_to(MailboxScreen::NAME);
    // The switch must be applied before screen_as() looks at the shown screen.
    h.host().apply_pending_switch();
    return h.screen_as<MailboxScreen>();
}

json slot_record(UiHarness& h) {
    // Reads the slot's file rather than the live record, so a test can tell what was really
    // written. Text that does not parse gives a null json.
    auto parsed = parse_save_text(h.tg().read_user("saves/save_slot_1.dat"));
    return parsed ? (*parsed)["player_data"] : json();
}

json numbered_mails(int n) {
    json list = json::array();
    // Mail i pays i + 1 silver, so the amount gained tells which mail was claimed: mail 0 pays 1
    // and mail 19 pays 20.
    for (int i = 0; i < n; ++i)
        list.push_back(
            {{"title", "信 " + std::to_string(i)}, {"rewards", {{"silver", i + 1}}}, {"is_claimed", false}});
    return list;
}

TEST(MailboxScreen, TheStarterMailIsClaimedOnScreenAndSaved) {
    UiHarness h;
    MailboxScreen* box = open_mailbox(h);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(h.has_text(qs("【邮 箱】")));
    EXPECT_TRUE(h.has_text(qs("老头给你的")));
    EXPECT_TRUE(h.has_text(qs("待领取")));
    EXPECT_TRUE(has_unclaimed_mail_rewards(h.player()));
    h.snapshot("mailbox_list");

    h.tap_at({270, 160}); // the first row
    ASSERT_TRUE(box->detail_shown());
    EXPECT_TRUE(h.has_text(qs("这是老头给你的礼物，收下吧。")));
    EXPECT_TRUE(h.has_text(qs("奖励：")));
    for (const char* line : {"  银两：500", "  名望：70", "  斗气：65"})
        EXPECT_TRUE(h.has_text(qs(line))) << line;
    // An unclaimed mail shows the delete button but keeps it disabled, so its rewards cannot be
    // thrown away by a tap.
    EXPECT_FALSE(h.button(qs("删除邮件"))->isEnabled());
    h.snapshot("mailbox_detail");

    // Rows beneath the popup do not react while it is open.
    h.frames(120);
    EXPECT_TRUE(box->detail_shown());

    // The purse is read before the claim, so the checks below measure the gain of 500 and not a
    // fixed total.
    const std::int64_t silver = get_int(h.player(), "silver");
    ASSERT_TRUE(h.tap_button(qs("领取奖励")));
    EXPECT_FALSE(box->detail_shown());
    EXPECT_EQ(get_int(h.player(), "silver"), silver + 500);
    EXPECT_TRUE(h.has_text(qs("已领取")));
    EXPECT_FALSE(has_unclaimed_mail_rewards(h.player()));
    // No save is asked for here: the claim itself must have written both the claimed flag and the
    // silver to the slot.
    const json saved = slot_record(h);
    EXPECT_TRUE(get_bool(get_list(saved, "mailbox")[0], "is_claimed"));
    EXPECT_EQ(get_int(saved, "silver"), silver + 500);
    h.snapshot("mailbox_claimed");

    // The claimed mail's popup offers deletion only.
    h.tap_at({270, 160});
    ASSERT_TRUE(box->detail_shown());
    EXPECT_FALSE(h.button(qs("已领取"))->isEnabled());
    EXPECT_TRUE(h.button(qs("删除邮件"))->isEnabled());
    h.snapshot("mailbox_detail_claimed");
    ASSERT_TRUE(h.tap_button(qs("删除邮件")));
    EXPECT_TRUE(h.has_text(qs("暂无邮件")));
    EXPECT_TRUE(get_list(h.player(), "mailbox").empty());
    // Deleting waits for the next save.
    EXPECT_EQ(get_list(slot_record(h), "mailbox").size(), 1u);
    h.snapshot("mailbox_empty");

    ASSERT_TRUE(h.tap_button(qs("返回主界面")));
    EXPECT_EQ(h.gm().current_scene, scene_path_for("main_game"));
}

TEST(MailboxScreen, ADoubleTapOnTheClaimPaysOnce) {
    UiHarness h;
    MailboxScreen* box = open_mailbox(h);
    const std::int64_t silver = get_int(h.player(), "silver");
    h.tap_at({270, 160});
    ASSERT_TRUE(box->detail_shown());
    QAbstractButton* claim = h.button(qs("领取奖励"));
    // The point is worked out while the popup is open, because claiming closes it. The later taps
    // use the point and no longer touch the button pointer.
    const QPoint at = claim->mapTo(h.screen(), claim->rect().center());
    h.tap_at(at);
    h.tap_at(at); // lands on the list again: at most it opens the claimed mail
    h.tap_at(at);
    EXPECT_EQ(get_int(h.player(), "silver"), silver + 500);
    // The single mail left also shows that none of the extra taps deleted it.
    EXPECT_EQ(get_list(h.player(), "mailbox").size(), 1u);
}

TEST(MailboxScreen, CancelAndTheBackButtonLeaveEverythingAsItWas) {
    UiHarness h;
    MailboxScreen* box = open_mailbox(h);
    // A full copy of the record, so the comparison at the end fails on any key that opening or
    // leaving a mail would change, a read mark included.
    const json before = h.player();
    h.tap_at({270, 160});
    ASSERT_TRUE(box->detail_shown());
    // The back request is spent on the popup: it closes, and the mailbox stays the current screen.
    h.host().back_request();
    EXPECT_FALSE(box->detail_shown());
    EXPECT_EQ(h.screen_name(), MailboxScreen::NAME);
    h.tap_at({270, 160});
    ASSERT_TRUE(box->detail_shown());
    ASSERT_TRUE(h.tap_button(qs("取消")));
    EXPECT_FALSE(box->detail_shown());
    EXPECT_EQ(h.player(), before);
}

TEST(MailboxScreen, ADragScrollsTheListWithoutOpeningAMailAndThePlaceIsKept) {
    UiHarness h;
    MailboxScreen* box = open_mailbox(h, [](PlayerRecord& p) { p.set("mailbox", numbered_mails(20)); });
    ASSERT_NE(box->list(), nullptr);
    h.drag({270, 700}, {270, 400});
    EXPECT_FALSE(box->detail_shown());
    const int scrolled = box->scroll_position();
    EXPECT_GT(scrolled, 300); // the list moves further than the finger
    h.snapshot("mailbox_scrolled");

    // A rebuild for a changed mail keeps the place, and so does the popup's cancel.
    const QPointer<ui::DragScrollArea> list = box->list();
    // Only the last of the twenty mails changes, and 70 frames are enough for the screen to notice
    // it.
    h.player().edit("mailbox", [&](json& member) { member[19]["is_read"] = true; });
    h.frames(70);
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(box->scroll_position(), scrolled);
    h.tap_at({270, 500});
    ASSERT_TRUE(box->detail_shown());
    // The index is copied while the popup is open, since the claim closes it and the checks below
    // still need it.
    const std::size_t picked = *box->selected_mail();
    EXPECT_GT(picked, 3u); // a row further down the list
    ASSERT_TRUE(h.tap_button(qs("领取奖励")));
    EXPECT_EQ(box->scroll_position(), scrolled);
    EXPECT_TRUE(get_bool(get_list(h.player(), "mailbox")[picked], "is_claimed"));
    // The hero starts with 100 silver and mail k pays k + 1, so claiming mail 5, for example,
    // would leave 100 + 5 + 1 = 106.
    EXPECT_EQ(get_int(h.player(), "silver"), 100 + static_cast<std::int64_t>(picked) + 1);
}

TEST(MailboxScreen, PaysTheWeeklyFloorMailAndShowsOddMailsPlainly) {
    UiHarness h;
    // The first mail carries its amounts as reals, which must still be paid out as the whole
    // numbers checked below. The second has nothing but its content, so title, rewards and flags
    // are all absent.
    MailboxScreen* box = open_mailbox(h, [](PlayerRecord& p) {
        p.set("mailbox",
              json::array({
                  {{"title", "层级战斗奖励"},
                   {"content",
                    "您有未领取的层级战斗奖励已通过邮件发送给您。\n奖励内容：银两×150、名望×10、斗气×15"},
                   {"rewards", {{"silver", 150.0}, {"fame", 10.0}, {"fight_qi", 15.0}}},
                   {"is_read", false},
                   {"is_claimed", false},
                   {"send_time", 1767196800}},
                  {{"content", "<b>无礼</b>"}},
              }));
    });
    h.tap_at({270, 160});
    ASSERT_TRUE(box->detail_shown());
    h.snapshot("mailbox_detail_floors");
    ASSERT_TRUE(h.tap_button(qs("领取奖励")));
    EXPECT_EQ(get_int(h.player(), "fame"), 10);
    EXPECT_EQ(get_int(h.player(), "fight_qi"), 15);

    // No title, no rewards entry: "无标题", "  无奖励", the markup shown as typed.
    h.tap_at({270, 252});
    ASSERT_TRUE(box->detail_shown());
    EXPECT_TRUE(h.has_text(qs("无标题")));
    EXPECT_TRUE(h.has_text(qs("  无奖励")));
    EXPECT_TRUE(h.has_text(qs("<b>无礼</b>")));
    h.snapshot("mailbox_detail_empty_bundle");
    // A mail without rewards can be claimed too; the claim adds the flag that the mail did not
    // have.
    ASSERT_TRUE(h.tap_button(qs("领取奖励")));
    EXPECT_TRUE(get_bool(get_list(h.player(), "mailbox")[1], "is_claimed"));
}

TEST(MailboxScreen, TheHubOpensItAndItsMarkFollowsTheClaim) {
    UiHarness h;
    h.open("save_select", [&] {
        h.player().set("save_slot", 1);
        h.gm().new_game();
        // With the first title already held and the starter gear marked as shown, no popup is
        // expected over the hub to take the tap on the mail button.
        h.player().set("unlocked_titles", json::array({"初入江湖"}));
        h.player().set("starter_equipment_shown", true);
    });
    h.gm().change_scene_to(ui::MainGameScreen::NAME);
    h.host().apply_pending_switch();
    auto* mail = static_cast<ui::Button*>(h.button(qs("邮箱")));
    ASSERT_NE(mail, nullptr);
    // The colour is copied because this button belongs to the first hub screen. After the return,
    // the button is looked up again on the new one.
    const QColor lit = mail->style().normal.fill;
    h.tap(mail);
    h.host().apply_pending_switch();
    ASSERT_EQ(h.screen_name(), MailboxScreen::NAME);
    h.tap_at({270, 160});
    ASSERT_TRUE(h.tap_button(qs("领取奖励")));
    ASSERT_TRUE(h.tap_button(qs("返回主界面")));
    h.host().apply_pending_switch();
    ASSERT_EQ(h.screen_name(), ui::MainGameScreen::NAME);
    auto* after = static_cast<ui::Button*>(h.button(qs("邮箱")));
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->style().normal.fill, lit);
}

} // namespace
} // namespace sy
