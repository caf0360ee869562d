// The gift-code screen and the console behind it, played through the real taps.
#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "ui/screens/redeem_code.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::RedeemCodeScreen;

// Each test starts on the code screen with a new game. The record is filled after new_game(), so
// the profession and slot set here are what the screen opens with.
struct RedeemFixture : ::testing::Test {
    UiHarness h;
    void SetUp() override {
        h.open("redeem_code", [&] {
            h.gm().new_game();
            h.player().set("profession", "锦衣卫");
            h.player().set("save_slot", 1);
        });
    }
    RedeemCodeScreen* screen() { return h.screen_as<RedeemCodeScreen>(); }
    // The button that opens the input is labelled with the placeholder while no code is typed and
    // with the code itself afterwards, so it has to be looked up by the present state. The text
    // reaches typed_code() only through 确认. ASSERT_ macros need a void function, and a failure
    // returns from this helper alone.
    void type_code(const char* code) {
        ASSERT_TRUE(h.tap_button(QString::fromUtf8(
            screen()->typed_code().empty() ? "请输入兑换码" : screen()->typed_code().c_str())));
        ASSERT_TRUE(screen()->input_open());
        screen()->input_field()->setText(QString::fromUtf8(code));
        ASSERT_TRUE(h.tap_button(QString::fromUtf8("确认")));
    }
    // Goes through both steps to the console: redeeming the code brings up a password prompt
    // instead of a pack, and the right password opens the pages. The field must exist and mask its
    // input before it is filled.
    void open_console() {
        type_code("PELMATIRSK5193");
        ASSERT_TRUE(h.tap_button(QString::fromUtf8("确认兑换")));
        ASSERT_NE(screen()->password_field(), nullptr);
        EXPECT_EQ(screen()->password_field()->echoMode(), QLineEdit::Password);
        screen()->password_field()->setText("9374061");
        ASSERT_TRUE(h.tap_button(QString::fromUtf8("确认")));
        ASSERT_TRUE(h.has_text(QString::fromUtf8("【控制台】")));
    }
    bool tap(const char* text) { return h.tap_button(QString::fromUtf8(text)); }
};

TEST_F(RedeemFixture, PackRedeemsOnceWithItsNoticeAndPictures) {
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【兑换码】")));
    h.snapshot("redeem_code_main");
    // The blanks around the code are dropped when the input is confirmed, as the next check shows.
    type_code("  48590727 ");
    EXPECT_EQ(screen()->typed_code(), "48590727");
    h.snapshot("redeem_code_typed");
    // The balance is read just before redeeming, so the test does not depend on what a new game
    // starts with.
    const std::int64_t silver = get_int(h.player(), "silver");
    ASSERT_TRUE(tap("确认兑换"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【温馨提示】")));
    EXPECT_EQ(get_int(h.player(), "silver"), silver + 2000);
    h.snapshot("redeem_code_notice");
    ASSERT_TRUE(tap("我知道了"));
    EXPECT_FALSE(h.has_text(QString::fromUtf8("【温馨提示】")));
    EXPECT_NE(screen()->result_text().find("1.0.1更新礼包"), std::string::npos);
    h.snapshot("redeem_code_result");
    // The result survives the once-a-second redraw; the same code a second time is refused.
    h.frames(90);
    // Typing works here whether or not the first redemption cleared the code, because type_code()
    // looks for the label that fits.
    type_code("48590727");
    ASSERT_TRUE(tap("确认兑换"));
    EXPECT_EQ(screen()->result_text(), "该兑换码已使用过");
    // Still a single 2000 above the start: the refused second attempt pays nothing.
    EXPECT_EQ(get_int(h.player(), "silver"), silver + 2000);
    ASSERT_TRUE(tap("清空"));
    EXPECT_TRUE(screen()->result_text().empty());
    ASSERT_TRUE(tap("返回主界面"));
    EXPECT_EQ(h.gm().current_scene.find("main_game") != std::string::npos, true);
}

TEST_F(RedeemFixture, WrongPasswordAndCancelLeaveNothingBehind) {
    type_code("pelmatirsk5193");
    ASSERT_TRUE(tap("确认兑换"));
    // The code is wiped as soon as the prompt opens, before a password is entered.
    EXPECT_TRUE(screen()->typed_code().empty());
    screen()->password_field()->setText("1111");
    h.snapshot("redeem_code_password");
    ASSERT_TRUE(tap("确认"));
    EXPECT_EQ(screen()->result_text(), "密码错误！");
    type_code("pelmatirsk5193");
    ASSERT_TRUE(tap("确认兑换"));
    // The prompt opens empty every time.
    EXPECT_TRUE(screen()->password_field()->text().isEmpty());
    ASSERT_TRUE(tap("取消"));
    // Cancelling writes no result of its own, so the message from the first attempt is still
    // there.
    EXPECT_EQ(screen()->result_text(), "密码错误！");
    // Neither the password tried nor the code may appear in the log after the two attempts. A line
    // that breaks this is printed with the failure.
    for (const auto& line : h.log().lines()) {
        EXPECT_EQ(line.find("1111"), std::string::npos) << line;
        EXPECT_EQ(line.find("pelmatirsk"), std::string::npos) << line;
    }
}

TEST_F(RedeemFixture, ConsoleGrantsThroughItsPages) {
    open_console();
    h.snapshot("redeem_code_console");
    ASSERT_TRUE(tap("货币"));
    h.snapshot("redeem_code_console_list");
    ASSERT_TRUE(tap("银两"));
    // The quantity starts at 1 and typed digits are appended to it, not put in its place: 1, then
    // 2, makes 12, then 0 makes 120. 退格 takes off the last digit, so 12 is what gets granted.
    EXPECT_EQ(screen()->console_quantity(), 1);
    ASSERT_TRUE(tap("2"));
    ASSERT_TRUE(tap("0"));
    EXPECT_EQ(screen()->console_quantity(), 120);
    ASSERT_TRUE(tap("退格"));
    h.snapshot("redeem_code_console_keypad");
    const std::int64_t before = get_int(h.player(), "silver");
    ASSERT_TRUE(tap("确认获取"));
    EXPECT_EQ(get_int(h.player(), "silver"), before + 12);
    EXPECT_EQ(screen()->console_result(), "获得 银两 x12");
    h.snapshot("redeem_code_console_result");
    ASSERT_TRUE(tap("确认"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【控制台】")));

    // A shield has no keypad step: the tap on its row grants it at once. The tap can follow
    // directly because 确认 on the previous result led back to the console's front page.
    ASSERT_TRUE(tap("护盾"));
    ASSERT_TRUE(tap("玄铁盾"));
    EXPECT_EQ(screen()->console_result(), "获得 shield: 玄铁盾");
    ASSERT_TRUE(tap("确认"));
    ASSERT_TRUE(tap("返回"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【兑换码】")));
}

TEST_F(RedeemFixture, DragAcrossARowGrantsNothing) {
    open_console();
    ASSERT_TRUE(tap("物品"));
    QAbstractButton* row = h.button(QString::fromUtf8("生肉"));
    ASSERT_NE(row, nullptr);
    // The drag takes canvas coordinates, so the row's centre is mapped from the row to the canvas.
    const QPoint start = row->mapTo(h.host().canvas(), row->rect().center());
    h.drag(start, start + QPoint(0, 40));
    // Passes when the inventory is absent as well as when it is empty; contains() is asked first,
    // so a missing member is never indexed.
    EXPECT_FALSE(h.player().contains("inventory") && !h.player()["inventory"].empty());
    EXPECT_TRUE(screen()->console_result().empty());
}

} // namespace
} // namespace sy::test
