/*
 * Drives the safe house screen through taps, typed text and frame steps, then checks the widgets
 * shown, the player record and the slot file on disk. Tests start from open_safe_house, which
 * builds a new game in slot 2 and switches from the save list to the screen. Two kinds of waiting
 * matter: taps act at once, while changes written straight into the player record show only after
 * enough frames for the periodic refresh. Snapshots are taken at the states worth seeing.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include "game/core/save_text.h"
#include "game/core/scene_paths.h"
#include "ui/kit/button.h"
#include "ui/kit/rich_label.h"
#include "ui/screens/safe_house.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;
using ui::SafeHouseScreen;

QString qs(const char* s) { return QString::fromUtf8(s); }

// Returns the screen after the scene switch, or whatever screen_as gives if another screen is up,
// which is why the first test asserts on it. The setup callback runs after new_game and the
// nickname, so its values replace the starting ones.
SafeHouseScreen* open_safe_house(UiHarness& h, const std::function<void(PlayerRecord&)>& setup = {}) {
    // The refusal test relies on this one-word list, which has to be in place before the game
    // opens.
    h.tg().write_content("resources/sensitive_words.json", R"({"words": ["坏蛋"]})");
    h.open("save_select", [&] {
        h.player().set("save_slot", 2);
        h.gm().new_game();
        h.player().set("nickname", "沈孤舟");
        if (setup) setup(h.player());
    });
    h.gm().change_scene_to(SafeHouseScreen::NAME);
    // The scene change is only pending until this call; without it the save list would still be
    // the current screen.
    h.host().apply_pending_switch();
    return h.screen_as<SafeHouseScreen>();
}

// Matches the whole label, so "领取" does not also count "已领取".
int count_buttons(UiHarness& h, const char* text) {
    int n = 0;
    for (QAbstractButton* b : h.buttons())
        n += b->text() == qs(text);
    return n;
}

// Reads the file rather than the live record, so it shows what was really saved. Text that does
// not parse gives a null json.
json slot_record(UiHarness& h) {
    auto parsed = parse_save_text(h.tg().read_user("saves/save_slot_2.dat"));
    return parsed ? (*parsed)["player_data"] : json();
}

// Types into the rename field as a player does, one edit at a time.
void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    // Walks UTF-16 units, so a character outside the basic plane would arrive as two edits; the
    // texts used here have none.
    for (QChar c : text)
        field->insert(QString(c));
}

TEST(SafeHouseScreen, LevelRewardsPageThroughAndClaimOnceWithTheSlotSaved) {
    UiHarness h;
    SafeHouseScreen* s = open_safe_house(h, [](PlayerRecord& p) { p.set("level", 1); });
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(h.has_text(qs("【安全屋】")));
    h.snapshot("safe_house_main");

    ASSERT_TRUE(h.tap_button(qs("等级奖励")));
    EXPECT_EQ(s->page_level(), 1);
    // A page lists five levels, starting at level 2, so page 1 covers levels 2 to 6 and a level 1
    // hero can claim none of them.
    EXPECT_EQ(count_buttons(h, "等级不足"), 5);
    EXPECT_EQ(h.button(qs("上一页")), nullptr);
    EXPECT_TRUE(h.has_text(qs("银两: 100  |  斗气: 0  |  名望: 0")));

    // Reaching level 2 shows on the next once-a-second refresh.
    h.player().set("level", 2);
    h.frames(65);
    EXPECT_EQ(count_buttons(h, "领取"), 1);
    QAbstractButton* claim = h.button(qs("领取"));
    // The position is kept instead of the button, since the claim may rebuild the list and leave
    // the old pointer dangling.
    const QPoint at = claim->mapTo(h.screen(), claim->rect().center());
    h.tap_at(at);
    h.tap_at(at); // the second tap meets "已领取"
    // The start of 100 silver plus one reward of 200; a second payout would give 500.
    EXPECT_EQ(get_int(h.player(), "silver"), 300);
    EXPECT_EQ(get_int(h.player(), "fight_qi"), 10);
    EXPECT_EQ(get_int(h.player(), "fame"), 10);
    EXPECT_EQ(count_buttons(h, "已领取"), 1);
    EXPECT_TRUE(h.has_text(qs("银两: 300  |  斗气: 10  |  名望: 10")));
    // The test asks for no save itself, so the claim has to reach the slot file on its own.
    EXPECT_EQ(slot_record(h)["claimed_level_rewards"], json::array({2}));
    h.snapshot("safe_house_rewards_1");

    for (int page = 2; page <= 6; ++page)
        ASSERT_TRUE(h.tap_button(qs("下一页"))) << page;
    EXPECT_EQ(s->rewards_page(), 6);
    EXPECT_TRUE(h.has_text(qs("等级 27")));
    EXPECT_TRUE(h.has_text(qs("等级 30")));
    EXPECT_TRUE(h.has_text(qs("3000银两、150斗气、150名望")));
    // Levels 2 to 30 make 29 rewards: five full pages reach level 26, leaving 27 to 30 here, all
    // above the hero's level 2.
    EXPECT_EQ(count_buttons(h, "等级不足"), 4);
    EXPECT_EQ(h.button(qs("下一页")), nullptr);
    h.snapshot("safe_house_rewards_6");

    // Every entry starts on page 1.
    ASSERT_TRUE(h.tap_button(qs("返回")));
    EXPECT_EQ(s->page_level(), 0);
    ASSERT_TRUE(h.tap_button(qs("等级奖励")));
    EXPECT_EQ(s->rewards_page(), 1);
    ASSERT_TRUE(h.tap_button(qs("返回")));
    // The first return leads from the rewards to the main page, this one out of the safe house.
    ASSERT_TRUE(h.tap_button(qs("返回")));
    EXPECT_EQ(h.gm().current_scene, scene_path_for("main_game"));
}

TEST(SafeHouseScreen, RenameCostsSilverTrimsAndRefusesListedWords) {
    UiHarness h;
    SafeHouseScreen* s = open_safe_house(h, [](PlayerRecord& p) { p.set("silver", 250); });
    const QPoint rename_at = [&] {
        QAbstractButton* b = h.button(qs("改名"));
        return b->mapTo(h.screen(), b->rect().center());
    }();
    h.tap_at(rename_at);
    ASSERT_TRUE(s->rename_confirm_shown());
    EXPECT_TRUE(h.has_text(qs("是否改名？将花费100银两")));
    EXPECT_TRUE(h.has_text(qs("当前银两: 250")));
    h.snapshot("safe_house_rename_confirm");
    ASSERT_TRUE(h.tap_button(qs("确认")));
    ASSERT_TRUE(s->rename_page_shown());
    QLineEdit* field = s->nickname_field();
    ASSERT_NE(field, nullptr);
    // The current name is only a placeholder, so the field's own text starts empty.
    EXPECT_EQ(field->placeholderText(), qs("沈孤舟"));
    EXPECT_TRUE(h.has_text(qs("请输入新的昵称（最多8个字符）")));

    // Blanks only: inert, and Enter does nothing.
    type(field, qs("   "));
    ASSERT_TRUE(h.tap_button(qs("确认改名")));
    // Emits the signal directly, with no key event.
    QMetaObject::invokeMethod(field, "returnPressed");
    EXPECT_TRUE(s->rename_page_shown());
    EXPECT_EQ(get_int(h.player(), "silver"), 250);
    h.snapshot("safe_house_rename_page");

    // A listed word: the notice, then the field still holds it and nothing was spent.
    field->clear();
    // The listed word sits inside a longer name, so the check has to match parts of a name, not
    // just the whole.
    type(field, qs("大坏蛋"));
    ASSERT_TRUE(h.tap_button(qs("确认改名")));
    ASSERT_TRUE(s->name_refused_shown());
    EXPECT_TRUE(h.has_text(qs("当前内容不可输入！")));
    h.snapshot("safe_house_name_refused");
    ASSERT_TRUE(h.tap_button(qs("确认")));
    ASSERT_TRUE(s->rename_page_shown());
    EXPECT_EQ(s->nickname_field()->text(), qs("大坏蛋"));
    EXPECT_EQ(get_int(h.player(), "silver"), 250);

    // Nine characters keep eight; the blanks around are dropped; Enter confirms.
    field = s->nickname_field();
    field->clear();
    type(field, qs(" 一二三四五六七八九"));
    // The leading blank counts towards the limit of eight while typing, so seven numerals fit;
    // trimming comes only at confirmation.
    EXPECT_EQ(field->text(), qs(" 一二三四五六七"));
    field->clear();
    type(field, qs("[color=red]孤"));
    EXPECT_EQ(field->text(), qs("[color=r"));
    field->clear();
    type(field, qs("[b]孤舟 "));
    QMetaObject::invokeMethod(field, "returnPressed");
    EXPECT_FALSE(s->rename_page_shown());
    EXPECT_EQ(get_text(h.player(), "nickname"), "[b]孤舟");
    // 250 less a single fee of 100: the blank and refused attempts cost nothing.
    EXPECT_EQ(get_int(h.player(), "silver"), 150);
    EXPECT_TRUE(h.log().contains("改名成功: [b]孤舟，花费100银两"));
    // Shown as typed in the main page's rich text; saved only by the next save.
    EXPECT_TRUE(h.has_text(qs("侠客 [b]孤舟，歇歇脚吧")));
    EXPECT_NE(get_text(slot_record(h), "nickname"), "[b]孤舟");
    // Markup in a name stays letters.
    h.player().set("nickname", "[color=red]红[/color]");
    h.frames(65);
    EXPECT_TRUE(h.has_text(qs("侠客 [color=red]红[/color]，歇歇脚吧")));
}

TEST(SafeHouseScreen, RenameNeedsAHundredSilver) {
    UiHarness h;
    // One short of the price, to pin the boundary.
    SafeHouseScreen* s = open_safe_house(h, [](PlayerRecord& p) { p.set("silver", 99); });
    ASSERT_TRUE(h.tap_button(qs("改名")));
    EXPECT_TRUE(h.has_text(qs("当前银两: 99")));
    h.snapshot("safe_house_rename_poor");
    ASSERT_TRUE(h.tap_button(qs("确认")));
    // Confirming without enough silver leaves the question open, so cancelling is still possible.
    EXPECT_TRUE(s->rename_confirm_shown());
    EXPECT_FALSE(s->rename_page_shown());
    ASSERT_TRUE(h.tap_button(qs("取消")));
    EXPECT_FALSE(s->rename_confirm_shown());
    EXPECT_EQ(get_int(h.player(), "silver"), 99);
}

TEST(SafeHouseScreen, ExperienceStorageOpensAtTheLevelCap) {
    {
        // The inner scope destroys this harness before the second one is built.
        UiHarness h;
        SafeHouseScreen* s = open_safe_house(h, [](PlayerRecord& p) { p.set("level", 29); });
        ASSERT_TRUE(h.tap_button(qs("经验值存储")));
        ASSERT_TRUE(s->storage_locked_shown());
        EXPECT_TRUE(h.has_text(qs("满级（30级）解锁！")));
        h.snapshot("safe_house_storage_locked");
        ASSERT_TRUE(h.tap_button(qs("确认")));
        EXPECT_FALSE(s->storage_locked_shown());
        EXPECT_TRUE(h.has_text(qs("【安全屋】")));
    }
    UiHarness h;
    SafeHouseScreen* s = open_safe_house(h, [](PlayerRecord& p) {
        p.set("level", 30);
        p.set("stored_experience", 12345);
    });
    ASSERT_TRUE(h.tap_button(qs("经验值存储")));
    ASSERT_TRUE(s->storage_page_shown());
    EXPECT_TRUE(h.has_text(qs("当前存储经验值: 12345")));
    h.snapshot("safe_house_storage");
    ASSERT_TRUE(h.tap_button(qs("兑换")));
    ASSERT_TRUE(s->exchange_shown());
    EXPECT_TRUE(h.has_text(qs("待开发！")));
    h.snapshot("safe_house_exchange");
    // Closing the notice goes back to the storage page, not the main page, and the stored amount
    // is untouched.
    ASSERT_TRUE(h.tap_button(qs("确认")));
    EXPECT_TRUE(s->storage_page_shown());
    EXPECT_EQ(get_int(h.player(), "stored_experience"), 12345);
    ASSERT_TRUE(h.tap_button(qs("返回")));
    EXPECT_TRUE(h.has_text(qs("【安全屋】")));
}

} // namespace
} // namespace sy
