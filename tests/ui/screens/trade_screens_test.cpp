// The hero's own shop and the soul-copper merchant, played through taps.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/my_shop.h"
#include "ui/screens/supernatural_merchant.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::MyShopScreen;
using ui::SupernaturalMerchantScreen;

struct ShopFixture : ::testing::Test {
    UiHarness h;
    // Starts a new game on each call, then copies the entries of extra into the record one by one.
    // They come last and so override the defaults.
    void open_shop(const json& extra = json::object()) {
        h.open("my_shop", [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            for (const auto& [k, v] : extra.items())
                h.player().set(k, v);
        });
    }
    MyShopScreen* shop() { return h.screen_as<MyShopScreen>(); }
    bool tap(const char* text) { return h.tap_button(QString::fromUtf8(text)); }
    // Writes into the field directly and confirms. It does not check that the name was taken, so
    // it also serves for a name that is refused.
    void name_shop(const char* name) {
        ASSERT_TRUE(shop()->name_popup_shown());
        shop()->name_field()->setText(QString::fromUtf8(name));
        ASSERT_TRUE(tap("确认"));
    }
};

TEST_F(ShopFixture, FirstVisitNamesTheShopAndACancelAsksAgain) {
    open_shop();
    EXPECT_TRUE(h.has_text(QString::fromUtf8("请输入商铺名称")));
    h.snapshot("my_shop_name");
    ASSERT_TRUE(tap("取消"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【我的商铺】")));
    open_shop();
    ASSERT_TRUE(shop()->name_popup_shown());
    name_shop("傻逼");
    EXPECT_TRUE(h.has_text(QString::fromUtf8("当前内容不可输入！")));
    // A further 确认 leaves the refused text in the field, where the player can edit it rather than
    // type it anew.
    ASSERT_TRUE(tap("确认"));
    EXPECT_EQ(shop()->name_field()->text(), QString::fromUtf8("傻逼"));
    shop()->name_field()->setText(QString::fromUtf8("老王杂货"));
    ASSERT_TRUE(tap("确认"));
    EXPECT_EQ(h.player()["shop_name"], "老王杂货");
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【老王杂货】")));
}

TEST_F(ShopFixture, ListingSellsWhileClosedAndIsCollectedOnReopening) {
    // A shop name and has_opened_shop keep the naming popup away. The bag holds two kinds of
    // goods, which is why two 选择 buttons are expected below.
    open_shop({{"shop_name", "老王杂货"},
               {"has_opened_shop", true},
               {"inventory", {{{"name", "熊皮"}, {"quantity", 6}}, {{"name", "生肉"}, {"quantity", 2}}}}});
    EXPECT_TRUE(h.has_text(QString::fromUtf8("空槽位")));
    h.snapshot("my_shop_empty");
    ASSERT_TRUE(h.tap_button(QString::fromUtf8("上架")));
    ASSERT_TRUE(shop()->item_select_shown());
    h.snapshot("my_shop_item_select");
    // The rows of items the bag lacks have no button.
    int picks = 0;
    // Adds a bool to the count: 1 for a button labelled 选择, 0 for another.
    for (QAbstractButton* b : h.buttons())
        picks += b->text() == QString::fromUtf8("选择");
    EXPECT_EQ(picks, 2);
    // Just a non-null start value; the loop replaces it with the first 选择 button.
    QAbstractButton* pick = h.buttons().at(0);
    for (QAbstractButton* b : h.buttons())
        if (b->text() == QString::fromUtf8("选择")) {
            pick = b;
            break;
        }
    // A drag that starts on the button selects nothing.
    const QPoint at = pick->mapTo(h.host().canvas(), pick->rect().center());
    h.drag(at, at + QPoint(0, 30));
    EXPECT_TRUE(shop()->item_select_shown());
    // While the choice is up a drag anywhere, here on its title, scrolls it.
    QScrollBar* bar = shop()->item_list()->verticalScrollBar();
    // The drag below scrolls by 36, so the list must have more room than that, or the value would
    // be cut off at its end.
    ASSERT_GT(bar->maximum(), 40);
    // The finger moves 24 pixels up and the list follows at one and a half times that: 24 x 1.5 =
    // 36. The drag back returns it to 0.
    h.drag(QPoint(270, 150), QPoint(270, 126));
    EXPECT_EQ(bar->value(), 36);
    h.drag(QPoint(270, 126), QPoint(270, 150));
    EXPECT_EQ(bar->value(), 0);
    h.frames(2);
    h.tap(pick); // 生肉 comes first in the table
    ASSERT_TRUE(shop()->quantity_shown());
    // The bag holds two, so 最大 picks 2, and + must not go past the stock.
    ASSERT_TRUE(tap("最大"));
    EXPECT_EQ(shop()->picked_quantity(), 2);
    ASSERT_TRUE(tap("+"));
    EXPECT_EQ(shop()->picked_quantity(), 2);
    h.snapshot("my_shop_quantity");
    ASSERT_TRUE(tap("确认上架"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("生肉 x2 已上架！")));
    ASSERT_TRUE(tap("确定"));
    h.frames(65);
    h.snapshot("my_shop_counting");

    // Leave, let the clock run past any sale time, and come back.
    h.tg().clock().advance(31 * 60);
    // The sale is worked out from the clock: 31 x 60 = 1860 seconds have gone by. Leaving and
    // coming back builds the shop again, which then finds the goods sold.
    h.gm().change_scene_to("main_game");
    // These frames let the first switch happen before the next is requested; otherwise the shop
    // might not be left at all.
    h.frames(5);
    h.gm().change_scene_to("my_shop");
    h.frames(5);
    ASSERT_NE(shop(), nullptr);
    EXPECT_TRUE(h.has_text(QString::fromUtf8("已出售 +10银两")));
    h.snapshot("my_shop_sold");
    // On one line: 银两 is never split.
    for (QLabel* l : shop()->findChildren<QLabel*>()) {
        if (l->text() != QString::fromUtf8("已出售 +10银两")) continue;
        EXPECT_FALSE(l->wordWrap());
        // Checked together with the wrap flag: without wrapping, a text wider than its label would
        // be cut off instead of split.
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width());
    }
    // Read just before claiming, so the check measures the claim alone and does not depend on the
    // new game's starting silver.
    const std::int64_t silver = get_int(h.player(), "silver");
    ASSERT_TRUE(tap("领取"));
    EXPECT_EQ(get_int(h.player(), "silver"), silver + 10);
    EXPECT_TRUE(h.log().contains("领取店铺收益: 10 银两"));
    ASSERT_TRUE(tap("返回"));
    h.frames(60);
    EXPECT_NE(h.gm().current_scene.find("exploration"), std::string::npos);
}

// The soul copper runs 520, 550 after handing in one 精魂, then 50 after buying 聚魂散 for 500. The
// remaining 50 makes the page say 魂铜不足.
TEST(MerchantScreen, BuyHandInDetailAndPages) {
    UiHarness h;
    h.open("supernatural_merchant", [&] {
        h.gm().new_game();
        h.player().set("soul_copper", 520);
        h.player().set("inventory", {{{"name", "精魂"}, {"quantity", 1}}});
    });
    auto tap = [&](const char* t) { return h.tap_button(QString::fromUtf8(t)); };
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【灵异商人】")));
    h.snapshot("merchant_main");
    ASSERT_TRUE(tap("提交"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("(无库存)")));
    h.snapshot("merchant_hand_in");
    // The first 提交 opened the hand-in page; this one is the button on an item's row.
    ASSERT_TRUE(tap("提交"));
    EXPECT_EQ(get_int(h.player(), "soul_copper"), 550);
    ASSERT_TRUE(tap("兑换"));
    ASSERT_TRUE(tap("药物"));
    h.snapshot("merchant_medicine");
    ASSERT_TRUE(tap("聚魂散"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("使用限制：2次/24小时")));
    h.snapshot("merchant_detail");
    ASSERT_TRUE(tap("×"));
    ASSERT_TRUE(tap("购买"));
    h.snapshot("merchant_confirm");
    ASSERT_TRUE(tap("确认"));
    EXPECT_EQ(get_int(h.player(), "soul_copper"), 50);
    EXPECT_TRUE(h.has_text(QString::fromUtf8("魂铜不足")));
    // The bag held no 聚魂散, so the purchase is added as a new last entry.
    EXPECT_EQ(h.player()["inventory"].back()["name"], "聚魂散");
    ASSERT_TRUE(tap("返回"));
    EXPECT_EQ(h.screen_as<SupernaturalMerchantScreen>()->current_page(), "main");
}

TEST(MerchantScreen, AFullStackIsRefusedWithoutCharging) {
    UiHarness h;
    h.open("supernatural_merchant", [&] {
        h.gm().new_game();
        h.player().set("soul_copper", 900);
        // The stack is at its limit while 900 soul copper covers the price of 500, so the refusal
        // can come from the stack alone.
        h.player().set("inventory", {{{"name", "聚魂散"}, {"quantity", 9999}}});
    });
    auto tap = [&](const char* t) { return h.tap_button(QString::fromUtf8(t)); };
    ASSERT_TRUE(tap("兑换"));
    ASSERT_TRUE(tap("药物"));
    ASSERT_TRUE(tap("购买"));
    ASSERT_TRUE(tap("确认"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("聚魂散已达上限")));
    h.snapshot("merchant_full_stack");
    EXPECT_EQ(get_int(h.player(), "soul_copper"), 900);
}

} // namespace
} // namespace sy::test
