// The smithy and the pawnshop, played through taps.
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "game/gear/accessories.h"
#include "game/gear/gear_records.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/blacksmith.h"
#include "ui/screens/pawnshop.h"
#include "ui_harness.h"
#include "window_input.h"

namespace sy::test {
namespace {

using ui::BlacksmithScreen;
using ui::PawnshopScreen;

// Plays the smithy, the pawnshop and the accessory screen by tapping labels, then checks the
// player's record and the texts the page shows afterwards. The two shop fixtures start a new game
// and lay the test's own members over it, so silver, gear and levels are known before the page is
// built. Prices are checked by the silver left over, often with an amount that is exactly enough.
// Pages may rebuild their widgets after a purchase or a record change, so buttons are looked up
// again by name or label, and a QPointer is used where a test must know whether a widget survived.
QString u(const char* s) { return QString::fromUtf8(s); }
// Formats an attribute with the game's own function, so randomly rolled attributes can be searched
// for on screen.
QString q_line(const json& attribute) { return QString::fromStdString(accessory_attribute_line(attribute)); }

struct SmithyFixture : ::testing::Test {
    UiHarness h;
    void open(const json& extra = json::object()) {
        h.open("blacksmith", [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            h.player().set("profession", "锦衣卫");
            // Comes last so that the test's values win over those of the new game. Each member is
            // replaced whole: a given "equipment" leaves nothing of the old one.
            for (const auto& [k, v] : extra.items())
                h.player().set(k, v);
        });
    }
    BlacksmithScreen* smithy() { return h.screen_as<BlacksmithScreen>(); }
    bool tap(const char* text) { return h.tap_button(u(text)); }
    // The buy button of the offer row named name (its row's buttons follow the name).
    QAbstractButton* buy_button_of(const char* name) {
        const auto all = h.buttons();
        // i + 1 < size() keeps the button after the name in range, and on an empty list it avoids
        // the wrap-around that size() - 1 would bring.
        for (std::size_t i = 0; i + 1 < all.size(); ++i)
            if (all[i]->text() == u(name)) return all[i + 1];
        return nullptr;
    }
    std::int64_t silver() { return get_int(h.player(), "silver"); }
};

TEST_F(SmithyFixture, PagesLeadWhereTheirButtonsSay) {
    open();
    EXPECT_TRUE(h.has_text(u("【铁匠铺】")));
    // The main page does not show the silver; the repair page below does, with the 100 a new game
    // starts with.
    EXPECT_FALSE(h.has_text(u("银两: 100")));
    h.snapshot("smithy_main");
    ASSERT_TRUE(tap("购买"));
    EXPECT_TRUE(h.has_text(u("【装备购买】")));
    h.snapshot("smithy_buy_menu");
    ASSERT_TRUE(tap("返回铁匠铺"));
    ASSERT_TRUE(tap("修理"));
    EXPECT_TRUE(h.has_text(u("没有需要修理的装备")));
    EXPECT_TRUE(h.has_text(u("银两: 100")));
    ASSERT_TRUE(tap("返回铁匠铺"));
    ASSERT_TRUE(tap("升级"));
    // Setting a profession by hand puts no clothing on the player, so there is nothing to upgrade.
    EXPECT_TRUE(h.has_text(u("请先装备一件服饰")));
    ASSERT_TRUE(tap("返回"));
    EXPECT_EQ(smithy()->current_page(), "main");
    ASSERT_TRUE(tap("退出铁匠铺"));
    // The way out of the smithy gets a full second of frames, unlike the page changes inside it,
    // which are checked at once.
    h.frames(60);
    // current_scene is a path, so the test looks for the name inside it.
    EXPECT_NE(h.gm().current_scene.find("exploration"), std::string::npos);
}

TEST_F(SmithyFixture, RepairAndUpgradePagesShowTheWornGear) {
    // The shield is used up and the weapon is 50 short of its 650, so both have something to
    // repair. The clothing at level 3 is for the upgrade page.
    open({{"silver", 3000},
          {"equipment",
           {{"equipped", {{"护盾", {"铁盾"}}, {"服饰", {"飞鱼锦绣袍"}}, {"主武器", {"绣春刀"}}}},
            {"unequipped", json::object()}}},
          {"equipment_durability", {{"铁盾", 0}, {"绣春刀", 600}}},
          {"equipment_sturdy", {{"铁盾", 0}}},
          {"clothing_levels", {{"飞鱼锦绣袍", 3}}}});
    ASSERT_TRUE(tap("修理"));
    EXPECT_TRUE(h.has_text(u("铁盾 (护盾)")));
    EXPECT_TRUE(h.has_text(u("耐久: 0/100")));
    EXPECT_TRUE(h.has_text(u("坚固: 0")));
    EXPECT_TRUE(h.has_text(u("修理费: 39银两"))); // 600 of 650
    h.snapshot("smithy_repair");
    ASSERT_TRUE(tap("返回铁匠铺"));
    ASSERT_TRUE(tap("升级"));
    EXPECT_TRUE(h.has_text(u("飞鱼锦绣袍 (Lv.3)")));
    EXPECT_TRUE(h.has_text(u("升级消耗: 2000 银两")));
    h.snapshot("smithy_upgrade");
    // The same label as the menu entry tapped before, but on this page it pays for the upgrade:
    // 3000 - 2000 leaves 1000.
    ASSERT_TRUE(tap("升级"));
    EXPECT_EQ(silver(), 1000);
    EXPECT_EQ(h.player()["clothing_levels"]["飞鱼锦绣袍"], 4);
    // The page has moved on to the price for level 4, which the remaining 1000 does not cover.
    EXPECT_TRUE(h.has_text(u("银两不足")));
}

TEST_F(SmithyFixture, BuyingAShieldMarksItOwnedWithItsFigures) {
    // Exactly the price of 玄铁盾, so the test also covers the limit where silver equals the price.
    open({{"silver", 1600}});
    ASSERT_TRUE(tap("购买"));
    ASSERT_TRUE(tap("护盾"));
    EXPECT_TRUE(h.has_text(u("【护盾购买】")));
    EXPECT_TRUE(h.has_text(u("价格: 1600 银两")));
    h.snapshot("smithy_shields");
    QAbstractButton* buy = buy_button_of("玄铁盾");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->text(), u("购买"));
    h.tap(buy);
    EXPECT_EQ(silver(), 0);
    GearRecords gear(h.player());
    EXPECT_EQ(gear.owned("护盾"), std::vector<std::string>{"玄铁盾"});
    // Buying has to create the durability entry as well as the ownership.
    EXPECT_TRUE(gear.durability("玄铁盾").has_value());
    // Looked up by name again, since the purchase changes the page and the earlier pointer may no
    // longer be valid.
    EXPECT_EQ(buy_button_of("玄铁盾")->text(), u("已拥有"));
    EXPECT_EQ(buy_button_of("木盾")->text(), u("银两不足"));
    EXPECT_TRUE(h.has_text(u("银两: 0")));
    // An inactive button does nothing.
    h.tap(buy_button_of("木盾"));
    EXPECT_EQ(gear.owned("护盾").size(), 1u);
}

TEST_F(SmithyFixture, StarterGearShowsOwnedAndNoProfessionShowsNoRows) {
    // One piece is worn and the other lies unworn, and both must read 已拥有. The large sum keeps
    // 银两不足 off the other rows.
    open({{"silver", 100000},
          {"equipment",
           {{"equipped", {{"主武器", {"绣春刀"}}}}, {"unequipped", {{"服饰", {"飞鱼锦绣袍"}}}}}}});
    ASSERT_TRUE(tap("购买"));
    ASSERT_TRUE(tap("主武器"));
    EXPECT_TRUE(h.has_text(u("锦衣卫初始武器")));
    EXPECT_EQ(buy_button_of("绣春刀")->text(), u("已拥有"));
    EXPECT_EQ(buy_button_of("断月·云裳")->text(), u("购买"));
    h.snapshot("smithy_main_weapons");
    ASSERT_TRUE(tap("返回"));
    ASSERT_TRUE(tap("服饰"));
    EXPECT_EQ(buy_button_of("飞鱼锦绣袍")->text(), u("已拥有"));
    h.snapshot("smithy_clothing");

    // Changed while the clothing page is open; the weapon page reads it when it is opened next.
    h.player().set("profession", "");
    ASSERT_TRUE(tap("返回"));
    ASSERT_TRUE(tap("主武器"));
    EXPECT_TRUE(h.has_text(u("【主武器购买】")));
    EXPECT_EQ(h.buttons().size(), 1u); // "返回" alone
}

TEST_F(SmithyFixture, DraggingTheListBuysNothingAndItsOffsetSurvivesRebuilds) {
    open({{"silver", 1000}});
    ASSERT_TRUE(tap("购买"));
    ASSERT_TRUE(tap("副武器"));
    QAbstractButton* buy = buy_button_of("袖箭");
    ASSERT_NE(buy, nullptr);
    ASSERT_EQ(buy->text(), u("购买"));
    // A drag that starts and ends on a price button scrolls and buys nothing.
    const QPoint at = buy->mapTo(h.host().canvas(), buy->rect().center());
    // Up 40 and back again: the second drag is released where the button was first pressed, which
    // is the case closest to a tap.
    h.drag(at, at + QPoint(0, -40));
    h.drag(at + QPoint(0, -40), at);
    EXPECT_EQ(silver(), 1000);
    EXPECT_TRUE(GearRecords(h.player()).owned("副武器").empty());

    h.drag(QPoint(270, 700), QPoint(270, 500));
    // Kept to compare after the rebuild; it must not be 0, as a new list would start there anyway.
    const int offset = smithy()->list()->verticalScrollBar()->value();
    EXPECT_GT(offset, 0);
    h.snapshot("smithy_sub_weapons_scrolled");
    // A record change the page follows: the list is rebuilt under the offset.
    const QPointer<ui::DragScrollArea> scrolled = smithy()->list();
    h.player().set("fame", 3);
    h.frames(200);
    // A QPointer turns null when its object is destroyed. This proves that the list was really
    // replaced, without which the equal offset below would show nothing.
    EXPECT_TRUE(scrolled.isNull());
    ASSERT_NE(smithy()->list(), nullptr);
    EXPECT_EQ(smithy()->list()->verticalScrollBar()->value(), offset);
    // The last row can be reached and bought.
    QAbstractButton* last = buy_button_of("透骨钉");
    ASSERT_NE(last, nullptr);
    h.tap(last);
    // 透骨钉 costs 60, so 1000 - 60 remains.
    EXPECT_EQ(silver(), 940);
    EXPECT_EQ(GearRecords(h.player()).owned("副武器"), std::vector<std::string>{"透骨钉"});
}

// In the window a drag scrolls the offer list wherever on the screen it starts, not only on
// a button, so the last sub-weapons come into view from a row's text.
TEST_F(SmithyFixture, WindowDragFromTextGapOrButtonScrollsTheOffers) {
    open({{"silver", 1000}});
    WindowInput input(h);
    ASSERT_TRUE(tap("购买"));
    ASSERT_TRUE(tap("副武器"));
    QWidget* canvas = h.host().canvas();
    // Gives the canvas point where a drag starts. Except for the fixed title point, positions move
    // with the list, so it has to be called after the scroll bar is set back to 0.
    auto start_on = [&](const char* what) -> QPoint {
        ui::DragScrollArea* list = smithy()->list();
        const std::string w = what;
        if (w == "title") return QPoint(270, 70);
        if (w == "gap") // between the first two rows
            return list->content()->mapTo(canvas, QPoint(list->content()->width() / 2, 127));
        if (w == "button") {
            QAbstractButton* b = buy_button_of("袖箭");
            return b->mapTo(canvas, b->rect().center());
        }
        for (QLabel* l : list->content()->findChildren<QLabel*>())
            if (l->text().startsWith(u(what))) return l->mapTo(canvas, l->rect().center());
        // ASSERT macros need a function that returns void, so this lambda records the failure and
        // still returns a point.
        ADD_FAILURE() << what;
        return {};
    };
    for (const char* what : {"价格", "gap", "button", "title"}) {
        for (const bool after_tap : {false, true}) {
            SCOPED_TRACE(std::string(what) + (after_tap ? " after a tap" : ""));
            // Each round starts from the top, so the value read after the drag is the distance
            // scrolled.
            smithy()->list()->verticalScrollBar()->setValue(0);
            const QPoint from = start_on(what);
            // The last argument asks for a tap before the drag. It is held back for "button",
            // where that tap would buy the item and spoil the silver check below.
            input.drag(from, from + QPoint(0, -60), 8, after_tap && std::string(what) != "button");
            EXPECT_EQ(smithy()->list()->verticalScrollBar()->value(), 90); // 1.5 times the travel
        }
    }
    EXPECT_EQ(silver(), 1000);
    // A long drag from a row's text brings the last offer into view, and a tap buys it.
    smithy()->list()->verticalScrollBar()->setValue(0);
    // A travel of 600 asks for 900 at the same ratio, more than the list has, so the bar stops at
    // its maximum.
    input.drag(QPoint(150, 737), QPoint(150, 137));
    QAbstractButton* last = buy_button_of("透骨钉");
    ASSERT_NE(last, nullptr);
    ui::DragScrollArea* list = smithy()->list();
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    // The tap goes to a point in the window, so the button's centre has to lie inside the visible
    // part of the list first.
    ASSERT_TRUE(list->viewport()->rect().contains(last->mapTo(list->viewport(), last->rect().center())));
    h.snapshot("smithy_sub_weapons_end");
    input.tap(last->mapTo(canvas, last->rect().center()));
    EXPECT_EQ(silver(), 940);
}

TEST_F(SmithyFixture, NameOpensTheDetailPopupAndNothingRedrawsUnderIt) {
    open({{"silver", 400},
          {"equipment", {{"equipped", {{"护盾", {"铁盾"}}}}, {"unequipped", json::object()}}}});
    ASSERT_TRUE(tap("购买"));
    ASSERT_TRUE(tap("护盾"));
    ASSERT_TRUE(tap("铁盾")); // owned, still opens
    ASSERT_TRUE(smithy()->detail_shown());
    EXPECT_TRUE(h.has_text(u("类型：护盾")));
    h.snapshot("smithy_detail");
    // Changed under the popup to tempt the page into a redraw, which would destroy the close
    // button watched below.
    h.player().set("silver", 5000);
    const QPointer<QAbstractButton> close = h.button(u("×"));
    h.frames(130);
    EXPECT_TRUE(close); // not rebuilt while open
    // This 返回 closes the popup and not the page. The silver text then shows 5000 at once: the page
    // catches up when the popup goes.
    ASSERT_TRUE(tap("返回"));
    EXPECT_FALSE(smithy()->detail_shown());
    EXPECT_TRUE(h.has_text(u("银两: 5000")));
    ASSERT_TRUE(tap("木盾"));
    ASSERT_TRUE(tap("×"));
    // Both ways of closing the popup, 返回 and ×, leave the shield page in place.
    EXPECT_EQ(smithy()->current_page(), "shield");
}

// ---- the pawnshop ----------------------------------------------------------------------

struct PawnFixture : ::testing::Test {
    UiHarness h;
    // Works like the smithy's open(), but sets no profession.
    void open(const json& extra = json::object()) {
        h.open("pawnshop", [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            for (const auto& [k, v] : extra.items())
                h.player().set(k, v);
        });
    }
    PawnshopScreen* shop() { return h.screen_as<PawnshopScreen>(); }
    bool tap(const char* text) { return h.tap_button(u(text)); }
    // Keeps only the labels an offer row's action can have, in page order, so an index is a row
    // number. The main page's entries 购买, 升级 and 重铸 match too, so it is meant for the inner pages.
    std::vector<QString> action_texts() {
        std::vector<QString> out;
        for (QAbstractButton* b : h.buttons()) {
            const QString t = b->text();
            if (t == u("已购买") || t == u("银两不足") || t == u("购买") || t == u("升级") ||
                t == u("重铸") || t == u("已满级"))
                out.push_back(t);
        }
        return out;
    }
    std::int64_t silver() { return get_int(h.player(), "silver"); }
};

TEST_F(PawnFixture, ANewGameSeesTheBraceletBoughtAndTheRestOutOfReach) {
    open();
    EXPECT_TRUE(h.has_text(u("【典当行】")));
    h.snapshot("pawnshop_main");
    ASSERT_TRUE(tap("购买"));
    EXPECT_TRUE(h.has_text(u("【配饰购买】")));
    EXPECT_TRUE(h.has_text(u("价格: 0 银两")));
    // The bracelet costs 0 and is already owned; the other four cost more than the 100 silver of a
    // new game.
    EXPECT_EQ(action_texts(), (std::vector<QString>{u("已购买"), u("银两不足"), u("银两不足"), u("银两不足"),
                                                    u("银两不足")}));
    h.snapshot("pawnshop_buy");
    // The detail of a type shows its name and level 1 only.
    ASSERT_TRUE(tap("详情"));
    EXPECT_TRUE(h.has_text(u("配饰详情")));
    EXPECT_TRUE(h.has_text(u("等级: 1")));
    h.snapshot("pawnshop_type_detail");
    ASSERT_TRUE(tap("关闭"));
    ASSERT_TRUE(tap("返回"));
    ASSERT_TRUE(tap("退出典当行"));
    h.frames(60);
    EXPECT_NE(h.gm().current_scene.find("exploration"), std::string::npos);
}

TEST_F(PawnFixture, BuyingWithExactSilverFilesTheAccessoryUnworn) {
    // Equal to the price of 斗笠, so the purchase must succeed and leave 0.
    open({{"silver", 1000}});
    ASSERT_TRUE(tap("购买"));
    ASSERT_TRUE(tap("购买")); // 斗笠, the first on sale
    EXPECT_TRUE(h.has_text(u("是否购买【斗笠】？")));
    h.snapshot("pawnshop_buy_confirm");
    ASSERT_TRUE(tap("确认"));
    EXPECT_EQ(silver(), 0);
    EXPECT_TRUE(h.has_text(u("购买成功")));
    EXPECT_TRUE(h.has_text(u("获得配饰: 斗笠")));
    // A new accessory is added at the end of the list, behind the bracelet.
    const json& rec = h.player()["accessories"].back();
    EXPECT_EQ(rec["id"], "acc_10001");
    const std::size_t lines = rec["attributes"].size();
    // The number of attributes is rolled, so the test accepts one to three and then looks for each
    // line on the page.
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, 3u);
    for (const json& a : rec["attributes"])
        EXPECT_TRUE(h.has_text(q_line(a)));
    h.snapshot("pawnshop_bought");
    // Accessories are filed by id, not by name as shields and weapons are.
    EXPECT_EQ(GearRecords(h.player()).owned("饰品"), std::vector<std::string>{"acc_10001"});
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(shop()->current_page(), "accessory_buy");
    // Row 1 is 斗笠, after the bracelet in row 0.
    EXPECT_EQ(action_texts()[1], u("已购买"));
}

TEST_F(PawnFixture, ConfirmationsCheckSilverAgain) {
    open({{"silver", 1000}});
    struct Case {
        const char* page;
        const char* action;
        const char* reason;
    } cases[] = {{"购买", "购买", "银两不足，无法购买"},
                 {"重铸", "重铸", "银两不足，无法重铸"},
                 {"升级", "升级", "银两不足，无法升级"}};
    for (const Case& c : cases) {
        // Refilled in each round, since the one before left 50. 1000 covers the hat, the reforging
        // at 1000 and the first upgrade at 100, so each confirmation can open.
        h.player().set("silver", 1000);
        ASSERT_TRUE(tap(c.page));
        ASSERT_TRUE(tap(c.action));
        h.player().set("silver", 50); // spent elsewhere while the confirmation stood
        // A copy, not a reference, so that it still holds the old list after the refusal.
        const json before = h.player()["accessories"];
        ASSERT_TRUE(tap("确认"));
        EXPECT_TRUE(h.has_text(u(c.reason))) << c.reason;
        EXPECT_EQ(silver(), 50);
        EXPECT_EQ(h.player()["accessories"], before);
        h.snapshot("pawnshop_short");
        // 确认 answers the question and 确定 closes the notice that follows. 返回 then leads to the main
        // page, where the next round begins.
        ASSERT_TRUE(tap("确定"));
        ASSERT_TRUE(tap("返回"));
    }
}

TEST_F(PawnFixture, UpgradeAndReforgeChangeTheRecordOnThePage) {
    // Covers one upgrade at 100 and one reforging at 1000, with nothing left over.
    open({{"silver", 1100}});
    ASSERT_TRUE(tap("升级"));
    EXPECT_TRUE(h.has_text(u("不知来历的手链 (Lv.1)")));
    EXPECT_TRUE(h.has_text(u("消耗: 100")));
    h.snapshot("pawnshop_upgrade");
    ASSERT_TRUE(tap("升级"));
    EXPECT_TRUE(h.has_text(u("消耗: 100 银两")));
    h.snapshot("pawnshop_upgrade_confirm");
    ASSERT_TRUE(tap("确认"));
    EXPECT_EQ(silver(), 1000);
    // A reference that is read again after the reforging, so it relies on both actions editing
    // this entry in place.
    const json& rec = h.player()["accessories"][0];
    EXPECT_EQ(rec["level"], 2);
    EXPECT_EQ(rec["upgrade_history"].size(), 1u);
    EXPECT_FALSE(shop()->any_popup());
    EXPECT_TRUE(h.has_text(u("不知来历的手链 (Lv.2)")));
    EXPECT_TRUE(h.has_text(u("消耗: 500")));

    ASSERT_TRUE(tap("返回"));
    ASSERT_TRUE(tap("重铸"));
    EXPECT_TRUE(h.has_text(u("重铸消耗: 1000 银两")));
    h.snapshot("pawnshop_reforge");
    ASSERT_TRUE(tap("重铸"));
    EXPECT_TRUE(h.has_text(u("重铸将随机改变配饰属性")));
    h.snapshot("pawnshop_reforge_confirm");
    ASSERT_TRUE(tap("确认"));
    EXPECT_EQ(silver(), 0);
    // Reforging undoes the upgrade: level 1 and an empty history. The new attributes are random,
    // so only their number is checked.
    EXPECT_EQ(rec["level"], 1);
    EXPECT_TRUE(rec["upgrade_history"].empty());
    EXPECT_EQ(rec["attributes"].size(), 3u);
    EXPECT_TRUE(h.has_text(u("不知来历的手链 (Lv.1)")));
    // One accessory gives one row, and with 0 silver its action reads 银两不足.
    EXPECT_EQ(action_texts(), std::vector<QString>{u("银两不足")});
    ASSERT_TRUE(tap("详情"));
    h.snapshot("pawnshop_record_detail");
}

TEST_F(PawnFixture, LevelTwentyIsFullAndCostsNothing) {
    // With no silver as well, the row must still read 已满级: the full level is decided before the
    // price.
    open({{"silver", 0}});
    // Edited before the upgrade page is opened, which builds its row from this record.
    h.player().edit("accessories", [&](json& member) { member[0]["level"] = 20; });
    ASSERT_TRUE(tap("升级"));
    EXPECT_TRUE(h.has_text(u("消耗: 0")));
    EXPECT_EQ(action_texts(), std::vector<QString>{u("已满级")});
}

// ---- the accessory management screen ----------------------------------------------------

TEST(AccessoryScreen, FallbackBraceletLevelUpsAndReset) {
    UiHarness h;
    h.open("accessory", [&] {
        h.gm().new_game();
        // Both the list and the worn slot are removed, so the bracelet found afterwards was made
        // and put on by opening the screen.
        h.player().erase("accessories");
        h.player().edit("equipment", [&](json& member) { member["equipped"].erase("饰品"); });
    });
    EXPECT_TRUE(h.has_text(u("【配饰管理】")));
    EXPECT_EQ(GearRecords(h.player()).worn("饰品")[0], "acc_10001");
    h.snapshot("accessory_list");
    ASSERT_TRUE(h.tap_button(u("不知来历的手链 (Lv.1)")));
    EXPECT_TRUE(h.has_text(u("等级: 1 / 20")));
    EXPECT_TRUE(h.has_text(u("攻击力: 10.0")));
    h.snapshot("accessory_detail");
    // Attack grows by 10 with each level: three upgrades take the bracelet from level 1 to 4 and
    // from 10.0 to 40.0.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(h.tap_button(u("升级")));
        if (i == 0) h.snapshot("accessory_upgrade_confirm");
        ASSERT_TRUE(h.tap_button(u("确认")));
    }
    EXPECT_TRUE(h.has_text(u("攻击力: 40.0")));
    EXPECT_TRUE(h.log().contains("确认升级配饰: acc_10001"));
    h.frames(130); // the page stays through the timed redraws
    EXPECT_TRUE(h.has_text(u("等级: 4 / 20")));
    ASSERT_TRUE(h.tap_button(u("重铸")));
    h.snapshot("accessory_reforge_confirm");
    ASSERT_TRUE(h.tap_button(u("确认")));
    EXPECT_TRUE(h.has_text(u("等级: 1 / 20")));
    EXPECT_TRUE(h.has_text(u("攻击力: 10.0")));
    EXPECT_EQ(get_int(h.player(), "silver"), 100); // nothing is charged here

    // Set on the record while the detail is open. Here the button still opens its confirmation at
    // level 20, and confirming leaves the level at the limit.
    h.player().edit("accessories", [&](json& member) { member[0]["level"] = 20; });
    ASSERT_TRUE(h.tap_button(u("升级")));
    ASSERT_TRUE(h.tap_button(u("确认")));
    EXPECT_TRUE(h.has_text(u("等级: 20 / 20")));
    // The first 返回 goes from the detail to the list, the second leaves the screen.
    ASSERT_TRUE(h.tap_button(u("返回")));
    ASSERT_TRUE(h.tap_button(u("返回")));
    h.frames(5);
    EXPECT_EQ(h.screen_name(), "main_game");
}

TEST(AccessoryScreen, AnEmptyListGetsNoFallback) {
    UiHarness h;
    h.open("accessory", [&] {
        h.gm().new_game();
        // An empty list is not the same as a missing one: the member exists, so no bracelet is
        // handed out.
        h.player().set("accessories", json::array());
    });
    EXPECT_TRUE(h.has_text(u("暂无配饰")));
    EXPECT_TRUE(h.player()["accessories"].empty());
}

} // namespace
} // namespace sy::test
