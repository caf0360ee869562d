/*
 * Drives the equipment screen by tapping its buttons, then compares the texts shown, the screen's
 * own state and the player's record. Each test builds a Rig, which starts a new hero, lets the
 * test edit the gear in the record and opens the screen on it. From there the path runs from tab
 * to gear type to item list, as page levels 0, 1 and 2, and on to equipping, taking off or a
 * popup. Runs of 70 frames check that selections and popups outlive the screen's timed rebuild.
 */
#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include "game/gear/gear_records.h"
#include "support/record_poke.h"
#include "ui/kit/button.h"
#include "ui/screens/equipment.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;
using ui::EquipmentScreen;

QString u(const char* s) { return QString::fromUtf8(s); }
QString u(const std::string& s) { return QString::fromStdString(s); }

// A new hero on the loadout screen, with shipped content.
struct Rig {
    // The gear callback runs last in the setup, after new_game(), so its edits land on the fresh
    // record and are in place before the screen reads it. An empty callback leaves the new hero's
    // gear alone.
    explicit Rig(const std::function<void(PlayerRecord&)>& gear = {}) {
        h.open("equipment", [this, gear] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            if (gear) gear(h.player());
        });
    }
    EquipmentScreen* screen() { return h.screen_as<EquipmentScreen>(); }
    // The frame with a step of 0.0 lets the screen move on to the page the tap led to, so the next
    // lookup works on that page. The result tells whether the button was found and tapped.
    bool press(const QString& text) {
        const bool ok = h.tap_button(text);
        h.frames(1, 0.0);
        return ok;
    }
    // The tab, then the type: the item page of that list.
    void open_list(const char* tab, const char* type) {
        // A failed ASSERT_TRUE returns from this helper only; the calling test carries on and
        // reports further failures from the wrong page.
        ASSERT_TRUE(press(u(tab)));
        ASSERT_TRUE(press(u(type)));
    }
    void back_to_main() {
        // An item list is page level 2, so two presses lead back to the tabs. On level 0 nothing
        // is pressed.
        while (screen()->_page_level > 0)
            ASSERT_TRUE(press(u("返回上一页")));
    }
    // Both accessors hand back a reference into the gear data, not a copy, so call them again
    // after a tap instead of keeping the result.
    json& worn(const char* type) { return test::poke(h.player(), "equipment")["equipped"][type]; }
    json& owned(const char* type) { return test::poke(h.player(), "equipment")["unequipped"][type]; }
    // Searches the buttons first and the screen's labels after them, as a text can be drawn as
    // either. A text found in neither gives an invalid QColor, which equals no valid colour.
    QColor text_color(const QString& text) {
        for (QAbstractButton* b : h.buttons()) {
            if (b->text() == text) {
                if (auto* btn = dynamic_cast<ui::Button*>(b)) return btn->style().text;
            }
        }
        for (QLabel* l : screen()->findChildren<QLabel*>()) {
            // isVisibleTo() asks whether the label would show if the canvas did, so hidden labels
            // are skipped without needing a window on display.
            if (l->text() == text && l->isVisibleTo(h.host().canvas()))
                return l->palette().color(QPalette::WindowText);
        }
        return {};
    }

    UiHarness h;
};

TEST(EquipmentScreen, TabsPagesAndTheWayBack) {
    Rig r;
    EXPECT_TRUE(r.h.has_text(u("【装 备】")));
    r.h.snapshot("equipment_main");
    // The screen opens with 已装备 chosen, so its colour serves as the reference for a highlighted
    // tab and no RGB value has to be fixed here.
    const QColor highlighted = r.text_color(u("已装备"));
    EXPECT_NE(highlighted, r.text_color(u("未装备")));

    r.open_list("未装备", "主武器");
    EXPECT_TRUE(r.h.has_text(u("【未装备 - 主武器】")));
    EXPECT_TRUE(r.h.has_text(u("点击要装备的武器后点击装备按钮以完成对应操作")));
    EXPECT_TRUE(r.h.has_text(u("暂无可用装备")));
    ASSERT_TRUE(r.press(u("返回上一页")));
    EXPECT_TRUE(r.h.has_text(u("【未装备 - 装备分类】")));
    ASSERT_TRUE(r.press(u("返回上一页")));
    EXPECT_EQ(r.text_color(u("未装备")), highlighted) << "the last tab stays chosen";
    EXPECT_TRUE(r.h.log().contains("选择标签: unequipped"));
    EXPECT_TRUE(r.h.log().contains("选择装备类型: 主武器"));

    ASSERT_TRUE(r.press(u("遗刻残响")));
    EXPECT_EQ(r.h.gm().current_scene, "scenes/gacha_shop");
    EXPECT_TRUE(r.h.log().contains("点击遗刻残响按钮"));

    // The first screen has been left for the shop, so the way back to the hub needs a Rig of its
    // own.
    Rig back;
    ASSERT_TRUE(back.press(u("返回主界面")));
    EXPECT_EQ(back.h.screen_name(), "main_game");
}

// Every kind of gear goes on from the owned list and comes off from its worn slot.
TEST(EquipmentScreen, EachKindOfGearGoesOnAndComesOff) {
    // For accessories the record holds an id while the list shows a name, hence entry and shown.
    // Side weapons and accessories have three slots, and worn_after expects the unused ones to be
    // filled with 无.
    struct Case {
        const char* type;
        const char* entry;
        const char* shown; // the name the list shows
        json worn_after;
        json durability; // null: none set
    } cases[] = {
        {"主武器", "绣春刀", "绣春刀", {"绣春刀"}, 650},
        {"副武器", "袖箭", "袖箭", {"袖箭", "无", "无"}, 100},
        {"护盾", "木盾", "木盾", {"木盾"}, 50},
        {"服饰", "飞鱼锦绣袍", "飞鱼锦绣袍", {"飞鱼锦绣袍"}, 500},
        {"饰品", "acc_10000", "不知来历的手链", {"acc_10000", "无", "无"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Rig r([&c](PlayerRecord& p) {
            // Empties all three accessory slots in every case, so that the accessory one is sure
            // to land in slot 1.
            p.edit("equipment", [&](json& member) { member["equipped"]["饰品"] = {"无", "无", "无"}; });
            p.edit("equipment", [&](json& member) { member["unequipped"][c.type] = {c.entry}; });
        });
        r.open_list("未装备", c.type);
        ASSERT_TRUE(r.press(u(c.shown)));
        EXPECT_EQ(r.text_color(u(c.shown)), QColor(255, 160, 50)) << "the chosen row is orange";
        ASSERT_TRUE(r.press(u("【装备】")));
        EXPECT_EQ(r.worn(c.type), c.worn_after);
        EXPECT_EQ(r.owned(c.type), json::array());
        EXPECT_TRUE(r.screen()->_selected_item.empty());
        EXPECT_TRUE(r.h.has_text(u("暂无可用装备")));
        // value() returns a temporary, and binding it to a const reference keeps it alive to the
        // end of this pass.
        const json& d = r.h.player().view().value("equipment_durability", json::object());
        // A missing entry reads as json null, which matches the accessory's nullptr: equipping an
        // accessory must not create a durability entry.
        EXPECT_EQ(d.value(c.entry, json()), c.durability);

        r.back_to_main();
        r.open_list("已装备", c.type);
        // A worn row carries its slot number before the name, so the plain name used in the owned
        // list would not find it.
        const QString row = u(std::string("槽位 1：") + c.shown);
        ASSERT_TRUE(r.press(row));
        ASSERT_TRUE(r.press(u("【卸下】")));
        EXPECT_TRUE(r.h.has_text(u("槽位 1：暂无装备")));
        EXPECT_EQ(r.owned(c.type), json({c.entry}));
        EXPECT_FALSE(GearRecords(r.h.player()).is_worn(c.type, c.entry));
    }
}

TEST(EquipmentScreen, FullSlotsShowTheirPopupAlone) {
    Rig r([](PlayerRecord& p) {
        p.edit("equipment", [&](json& member) {
            // All three side weapon slots are taken, so the fourth weapon has nowhere to go.
            member["equipped"]["副武器"] = {"袖箭", "铁蒺藜", "飞蝗石"};
        });
        p.edit("equipment", [&](json& member) { member["unequipped"]["副武器"] = {"追魂钉"}; });
    });
    r.open_list("未装备", "副武器");
    ASSERT_TRUE(r.press(u("追魂钉")));
    ASSERT_TRUE(r.press(u("【装备】")));
    EXPECT_TRUE(r.h.has_text(u("提示")));
    EXPECT_TRUE(r.h.has_text(u("当前槽位已满！")));
    EXPECT_FALSE(r.h.has_text(u("追魂钉"))) << "the popup is drawn alone";
    r.h.frames(70);
    EXPECT_TRUE(r.h.has_text(u("当前槽位已满！"))) << "and survives the rebuild";
    ASSERT_TRUE(r.press(u("确定")));
    EXPECT_TRUE(r.h.has_text(u("追魂钉")));
    // Closing the popup also drops the selection. The refused weapon stays in the owned list and
    // gets no durability entry, so a refusal leaves no half-done change.
    EXPECT_TRUE(r.screen()->_selected_item.empty());
    EXPECT_EQ(r.owned("副武器"), json({"追魂钉"}));
    EXPECT_FALSE(r.h.player().view().value("equipment_durability", json::object()).contains("追魂钉"));
}

TEST(EquipmentScreen, WornPageShapesItsListAndTheOwnedPageKnowsWhatIsWorn) {
    Rig r([](PlayerRecord& p) {
        p.edit("equipment", [&](json& member) { member["equipped"]["副武器"] = {"袖箭"}; });
        p.edit("equipment", [&](json& member) { member["equipped"]["主武器"] = {"绣春刀"}; });
        // 绣春刀 is put in both lists on purpose: the owned page has to notice that this entry is
        // already worn.
        p.edit("equipment", [&](json& member) { member["unequipped"]["主武器"] = {"绣春刀", "打刀"}; });
    });
    r.open_list("已装备", "副武器");
    EXPECT_TRUE(r.h.has_text(u("槽位 1：袖箭")));
    EXPECT_TRUE(r.h.has_text(u("槽位 2：暂无装备")));
    EXPECT_TRUE(r.h.has_text(u("槽位 3：暂无装备")));
    EXPECT_TRUE(r.h.has_text(u("详情")));
    // The record was seeded with a single entry. Opening the page pads the stored list itself to
    // three slots, not just the rows on display.
    EXPECT_EQ(r.worn("副武器"), json({"袖箭", "无", "无"}));
    ASSERT_TRUE(r.press(u("槽位 1：袖箭")));
    r.h.frames(70);
    EXPECT_EQ(r.screen()->_selected_item, "袖箭") << "a selection survives the rebuild";
    ASSERT_TRUE(r.press(u("【卸下】")));
    // The press still succeeds because the button is there. The owned list checked next must hold
    // one 袖箭, not two.
    ASSERT_TRUE(r.press(u("【卸下】"))) << "with nothing chosen it does nothing";
    EXPECT_EQ(r.owned("副武器"), json({"袖箭"}));

    r.back_to_main();
    r.open_list("未装备", "主武器");
    ASSERT_TRUE(r.press(u("绣春刀")));
    EXPECT_TRUE(r.h.has_text(u("【已装备】")));
    // For a worn item the 【已装备】 text takes the button's place, and choosing 打刀 brings the button
    // back.
    EXPECT_EQ(r.h.button(u("【装备】")), nullptr);
    ASSERT_TRUE(r.press(u("打刀")));
    EXPECT_NE(r.h.button(u("【装备】")), nullptr);
    r.h.snapshot("equipment_owned_tab");
}

// The popup's lines come from the codex row first; durability and sturdiness always from
// the equipment record and the hero's own entries.
TEST(EquipmentScreen, DetailPopupLines) {
    Rig r([](PlayerRecord& p) {
        p.edit("equipment", [&](json& member) { member["equipped"]["主武器"] = {"绣春刀"}; });
        p.edit("equipment", [&](json& member) { member["equipped"]["服饰"] = {"飞鱼锦绣袍"}; });
        p.edit("equipment", [&](json& member) { member["equipped"]["副武器"] = {"袖箭", "无", "无"}; });
        // 0 is a broken weapon and 120 a worn-down robe. 袖箭 has no entry, so its popup is expected
        // to show the full 100/100.
        p.set("equipment_durability", {{"绣春刀", 0}, {"飞鱼锦绣袍", 120}});
        // This stored level 12 must not reach the popup, which is expected to read 等级：1.
        p.set("clothing_levels", {{"飞鱼锦绣袍", 12}});
        // The values cover the rounding: plain ones become whole numbers, 12.5 to +13 and 7.4999
        // to +7, while percentages keep a decimal if they have one, 7.5 to +7.5% and 4.0 to +4%.
        p.edit("accessories", [&](json& member) {
            member.push_back({{"id", "acc_10001"},
                              {"name", "玉坠"},
                              {"level", 3},
                              {"attributes",
                               {{{"name", "生命值"}, {"value", 12.5}, {"unit", ""}},
                                {{"name", "攻击力"}, {"value", 7.4999}, {"unit", ""}},
                                {{"name", "暴击率"}, {"value", 7.5}, {"unit", "%"}},
                                {{"name", "伤害加成"}, {"value", 4.0}, {"unit", "%"}}}}});
        });
        p.edit("equipment", [&](json& member) {
            member["equipped"]["饰品"] = {"acc_10000", "acc_10001", "无"};
        });
    });
    struct Case {
        const char* type;
        const char* row;
        std::vector<const char*> lines;
        std::vector<const char*> absent;
    } cases[] = {
        {"主武器",
         "槽位 1：绣春刀",
         {"绣春刀", "类型：主武器", "专属：锦衣卫", "等级：初始", "耐久：0/650", "坚固：1300/1300",
          "攻击力：12", "效果："},
         {}},
        {"服饰",
         "槽位 1：飞鱼锦绣袍",
         {"等级：1", "耐久：120/500", "属性加成：", "生命值+50", "伤害减免+5%"},
         {"等级：12"}},
        {"副武器", "槽位 1：袖箭", {"类型：副武器", "耐久：100/100"}, {"坚固：100/100"}},
        {"饰品",
         "槽位 1：不知来历的手链",
         {"类型：饰品", "等级：1", "配饰等级：1", "当前属性：", "- 暴击伤害 +5%", "- 伤害加成 +5%",
          "- 伤害减免 +5%", "介绍："},
         {}},
        {"饰品",
         "槽位 2：玉坠",
         {"配饰等级：3", "- 生命值 +13", "- 攻击力 +7", "- 暴击率 +7.5%", "- 伤害加成 +4%"},
         {"介绍："}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        r.back_to_main();
        r.open_list("已装备", c.type);
        const QAbstractButton* row = r.h.button(u(c.row));
        ASSERT_NE(row, nullptr);
        // The 详情 on the row's line.
        QAbstractButton* detail = nullptr;
        // Each worn row has its own 详情 with the same text, so the right one is picked by height:
        // its centre must lie within 10 pixels of the row's. geometry() is relative to the parent,
        // so this relies on both sharing one vertical origin.
        for (QAbstractButton* b : r.h.buttons()) {
            if (b->text() == u("详情") &&
                std::abs(b->geometry().center().y() - row->geometry().center().y()) < 10)
                detail = b;
        }
        ASSERT_NE(detail, nullptr);
        r.h.tap(detail);
        r.h.frames(1, 0.0);
        for (const char* line : c.lines)
            EXPECT_TRUE(r.h.has_text(u(line))) << line;
        for (const char* line : c.absent)
            EXPECT_FALSE(r.h.has_text(u(line))) << line;
        if (std::string(c.type) == "主武器") {
            EXPECT_EQ(r.text_color(u("耐久：0/650")), QColor(240, 86, 76)) << "broken reads red";
            r.h.snapshot("equipment_detail_popup");
        }
        r.h.frames(70);
        EXPECT_TRUE(r.screen()->_show_detail_popup) << "no rebuild closes it";
        ASSERT_TRUE(r.press(u("返回")));
        EXPECT_FALSE(r.screen()->_show_detail_popup);
    }
}

TEST(EquipmentScreen, EscapeWalksBackAndDoubleTapsDoNothingTwice) {
    Rig r([](PlayerRecord& p) {
        p.edit("equipment", [&](json& member) { member["equipped"]["主武器"] = {"绣春刀"}; });
        p.edit("equipment", [&](json& member) { member["unequipped"]["主武器"] = {"打刀"}; });
    });
    r.open_list("已装备", "主武器");
    r.h.snapshot("equipment_worn_tab");
    r.h.tap(r.h.button(u("详情")));
    r.h.frames(1, 0.0);
    ASSERT_TRUE(r.screen()->_show_detail_popup);
    // Each back request undoes one layer: first the popup, then page level 2 to 1, then 1 to 0.
    r.screen()->on_back_request();
    EXPECT_FALSE(r.screen()->_show_detail_popup);
    EXPECT_EQ(r.screen()->_page_level, 2);
    r.screen()->on_back_request();
    EXPECT_EQ(r.screen()->_page_level, 1);

    // A double tap on a tab opens its page once; the second tap finds a new page beneath
    // and must not press what lies there.
    r.screen()->on_back_request();
    ASSERT_EQ(r.screen()->_page_level, 0);
    r.h.double_tap(r.h.button(u("未装备")));
    r.h.frames(1, 0.0);
    EXPECT_EQ(r.screen()->_page_level, 1);

    ASSERT_TRUE(r.press(u("主武器")));
    ASSERT_TRUE(r.press(u("打刀")));
    // The one main weapon slot is taken, so the first tap raises the slot-full popup and the
    // second lands while it is up.
    r.h.double_tap(r.h.button(u("【装备】")));
    r.h.frames(1, 0.0);
    EXPECT_EQ(r.worn("主武器"), json({"绣春刀"})) << "the slot was full: the popup came up once";
    EXPECT_TRUE(r.screen()->_show_slot_full_popup);
    r.screen()->on_back_request();
    EXPECT_FALSE(r.screen()->_show_slot_full_popup);
    r.back_to_main();
    // With no popup and page level 0 there is no layer left to undo, so this request leaves the
    // screen for the hub.
    r.screen()->on_back_request();
    r.h.frames(1, 0.0);
    EXPECT_EQ(r.h.screen_name(), "main_game");
}

} // namespace
} // namespace sy
