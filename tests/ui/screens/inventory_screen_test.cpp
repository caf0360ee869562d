/*
 * Checks the bag screen against bags and item data set up before it opens. A small rig writes the
 * inventory, opens the screen and finds cells by the name of their stack; the tests then read the
 * visible texts, the record and the clock-driven countdown. Opening an item replaces the grid with
 * a popup, and using or closing it brings the grid back, so a test must open the item again after
 * each use. Zero-length frames let the screen redraw without moving the clock.
 */
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

#include <gtest/gtest.h>

#include "ui/screens/inventory.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;
using ui::InventoryScreen;

QString u(const char* s) { return QString::fromUtf8(s); }

json stack(const std::string& name, std::int64_t quantity) {
    return {{"name", name}, {"quantity", quantity}};
}

// The bag and the callback are captured by reference and the bag is moved into the record, so the
// harness has to run this function before the constructor returns. before_open comes after the bag
// is stored, which lets a test change the record, the item data or the clock before the screen
// first reads them.
struct Rig {
    explicit Rig(json bag, const std::function<void(UiHarness&)>& before_open = {}) {
        h.open("inventory", [this, &bag, &before_open] {
            h.gm().new_game();
            h.player().set("inventory", std::move(bag));
            if (before_open) before_open(h);
        });
    }
    InventoryScreen* screen() { return h.screen_as<InventoryScreen>(); }
    // The grid cell of a stack, found by its name.
    QAbstractButton* cell(const std::string& name) {
        // Cells carry the stack's name in their object name. With two stacks of one name the first
        // is returned, and a stack that is not drawn gives null.
        for (QAbstractButton* b : h.buttons()) {
            if (b->objectName() == QString::fromStdString("cell:" + name)) return b;
        }
        return nullptr;
    }
    void open_item(const std::string& name) {
        ASSERT_NE(cell(name), nullptr) << name;
        h.tap(cell(name));
        // The second argument is the time that passes in seconds; zero redraws the screen and
        // leaves the daily countdown where it is.
        h.frames(1, 0.0);
    }
    int filled_cells() {
        int n = 0;
        for (QAbstractButton* b : h.buttons())
            n += b->objectName().startsWith(u("cell:"));
        return n;
    }

    UiHarness h;
};

TEST(InventoryScreen, BalancesGridAndCapacity) {
    Rig r(json::array(), [](UiHarness& h) {
        h.player().set("silver", 1234);
        h.player().set("fame", 56);
        // The key is removed, not set to zero, to check that a missing balance is shown as 0.
        h.player().erase("soul_copper");
    });
    EXPECT_TRUE(r.h.has_text(u("【背 包】")));
    EXPECT_TRUE(r.h.has_text(u("银两：1234 两")));
    EXPECT_TRUE(r.h.has_text(u("斗气：0")));
    EXPECT_TRUE(r.h.has_text(u("名望：56")));
    EXPECT_TRUE(r.h.has_text(u("魂铜：0")));
    EXPECT_TRUE(r.h.has_text(u("背包容量：0/36 格")));
    EXPECT_EQ(r.filled_cells(), 0);

    json many = json::array();
    // Names run from 材料0 to 材料36 and quantities from 1 to 37. The last drawn cell is therefore
    // 材料35 with ×36, while the capacity line still counts all 37 stacks.
    for (int i = 0; i < 37; ++i)
        many.push_back(stack("材料" + std::to_string(i), i + 1));
    Rig full(many);
    EXPECT_TRUE(full.h.has_text(u("背包容量：37/36 格")));
    EXPECT_EQ(full.filled_cells(), 36) << "the 37th stack is not drawn";
    EXPECT_EQ(full.cell("材料36"), nullptr);
    EXPECT_TRUE(full.h.has_text(u("×36")));
}

TEST(InventoryScreen, CellsWrapNamesByCharacters) {
    Rig r({stack("鸠鸠的背带裤", 1), stack("一二三四五六七八", 2), stack("蛇毒腺", 3), "聚魂散"});
    EXPECT_TRUE(r.h.has_text(u("鸠鸠的\n背带裤")));
    EXPECT_TRUE(r.h.has_text(u("一二三四五六七\n八")));
    EXPECT_TRUE(r.h.has_text(u("蛇毒腺")));
    EXPECT_NE(r.cell("聚魂散"), nullptr) << "a bare name is a stack of one";
    // One ×1 comes from the stack with quantity 1, the other from the bare name, which has no
    // quantity of its own.
    EXPECT_EQ(r.h.texts().count(u("×1")), 2);
}

TEST(InventoryScreen, ItemPopupLines) {
    Rig r({stack("生肉", 3), stack("灵气丹", 2), stack("无名之物", 1), stack("生肉", 9)}, [](UiHarness& h) {
        // The entry is written before the screen opens. It has no type on purpose, so the popup
        // has to fill that line with a default.
        h.tg().write_user("data/items/items.json",
                          R"({"items": [{"name": "灵气丹", "price": 30, "use_limit": 3,
                              "effect": "自家炼的丹", "description": "本地的说明"}]})");
    });
    r.open_item("生肉");
    EXPECT_TRUE(r.h.has_text(u("生肉")));
    EXPECT_TRUE(r.h.has_text(u("物品类型：材料")));
    EXPECT_TRUE(r.h.has_text(u("持有数量：3"))) << "the first stack's quantity";
    EXPECT_TRUE(r.h.has_text(u("最大堆叠：9999")));
    EXPECT_TRUE(r.h.has_text(u("价格：5 银两")));
    EXPECT_TRUE(r.h.has_text(u("物品效果：")));
    EXPECT_TRUE(r.h.has_text(u("物品描述：")));
    EXPECT_FALSE(r.h.has_text(u("背包容量：4/36 格"))) << "the popup stands alone";
    r.h.snapshot("inventory_item_popup");
    ASSERT_TRUE(r.h.tap_button(u("×")));
    r.h.frames(1, 0.0);

    r.open_item("灵气丹");
    EXPECT_TRUE(r.h.has_text(u("物品类型：药物"))) << "the user copy wins, and type defaults";
    EXPECT_TRUE(r.h.has_text(u("价格：30 魂铜")));
    EXPECT_TRUE(r.h.has_text(u("使用限制：3次/24小时")));
    EXPECT_TRUE(r.h.has_text(u("本地的说明")));
    // The first popup was closed with its × button; this one is closed by the back request, which
    // must lead to the same state.
    r.screen()->on_back_request();
    r.h.frames(1, 0.0);
    EXPECT_FALSE(r.screen()->_show_item_detail);

    // A stack whose name is in no item data still opens a popup, but with a single message in
    // place of the usual lines, so the quantity is not shown either.
    r.open_item("无名之物");
    EXPECT_TRUE(r.h.has_text(u("物品不存在")));
    EXPECT_FALSE(r.h.has_text(u("持有数量：1")));
}

// A long effect and description break into 16 px lines that each fit inside the popup,
// one every 22 pixels, and together still read the whole text.
TEST(InventoryScreen, LongItemTextsBreakIntoLinesThatFitThePopup) {
    const std::string effect = "饮下后周身经脉为之一畅，三十息内攻击与防御各提升一成，气血缓缓回复，"
                               "若与灵气丹同服则效果翻倍（Lv.3 以上方可承受）。";
    const std::string description = "传说是山中老药师以九种草药、三道泉水熬制七日而成，"
                                    "入口微苦，回味甘甜，江湖中人常随身携带以备不时之需。";
    Rig r(json::array({stack("回春散", 1)}), [&](UiHarness& h) {
        h.tg().write_user(
            "data/items/items.json",
            json({{"items", {{{"name", "回春散"}, {"effect", effect}, {"description", description}}}}})
                .dump());
    });
    r.open_item("回春散");
    r.h.snapshot("inventory_item_popup_long_text");

    for (const std::string* text : {&effect, &description}) {
        std::vector<QLabel*> lines;
        QString joined;
        // The lines have no names to look them up by, so a visible label counts as one when its
        // text occurs in the source text. Labels of a single character are left out, since they
        // could occur there by chance.
        for (QLabel* l : r.screen()->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(r.screen()) || l->text().isEmpty()) continue;
            if (QString::fromStdString(*text).contains(l->text()) && l->text().size() > 1) lines.push_back(l);
        }
        // The order in which Qt lists child widgets need not be their order on screen, and both
        // the spacing and the joined text depend on going from top to bottom.
        std::sort(lines.begin(), lines.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        ASSERT_GE(lines.size(), 2u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            QLabel* l = lines[i];
            joined += l->text();
            EXPECT_EQ(l->font().pixelSize(), 16);
            // The width is measured with the label's own font, so a line that would be cut off
            // fails even though its text is complete.
            EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width())
                << l->text().toStdString();
            EXPECT_FALSE(l->wordWrap());
            if (i > 0) {
                EXPECT_EQ(l->y() - lines[i - 1]->y(), 22);
            }
        }
        // Joining the lines must give back the exact source, which catches a character lost or
        // repeated at a break.
        EXPECT_EQ(joined, QString::fromStdString(*text));
        // The line's own box lies inside the popup's column.
        const QRect box(lines.front()->mapTo(r.screen(), QPoint(0, 0)), lines.front()->size());
        EXPECT_GE(box.left(), 30);
        EXPECT_LE(box.right(), InventoryScreen::WIDTH - 30);
    }
}

TEST(InventoryScreen, SoulPowderIsUsedTwiceADay) {
    Rig r(json::array({stack("聚魂散", 3)}), [](UiHarness& h) { h.gm()._check_daily_reset(); });
    // 2026-01-01 00:00 local: a whole day is left.
    r.open_item("聚魂散");
    // The countdown runs to the last second of the day, 86399 seconds after midnight, so at
    // midnight it shows 23:59:59 and not 24 hours. One second later it shows 58.
    EXPECT_TRUE(r.h.has_text(u("今日已使用: 0/2次")));
    EXPECT_TRUE(r.h.has_text(u("刷新时间: 今日剩余 23时59分59秒")));
    r.h.snapshot("inventory_soul_powder");
    r.h.frames(1, 1.0);
    EXPECT_TRUE(r.h.has_text(u("刷新时间: 今日剩余 23时59分58秒"))) << "the countdown follows the clock";

    // The double tap must spend one item only, taking the stack from 3 to 2; the popup has closed
    // by then, so it is opened again for the second use.
    r.h.double_tap(r.h.button(u("使用")));
    r.h.frames(1, 0.0);
    EXPECT_FALSE(r.screen()->_show_item_detail) << "a use closes the popup";
    EXPECT_EQ(r.h.player()["inventory"], json::array({stack("聚魂散", 2)})) << "one tap, one use";
    r.open_item("聚魂散");
    ASSERT_TRUE(r.h.tap_button(u("使用")));
    r.h.frames(1, 0.0);
    r.open_item("聚魂散");
    EXPECT_TRUE(r.h.has_text(u("今日已使用: 2/2次")));
    // At the limit the button changes its text and can still be tapped, but the tap must change
    // nothing: one item is left, the bonus stays at 2 and the popup stays open.
    ASSERT_TRUE(r.h.tap_button(u("今日已达上限")));
    r.h.frames(1, 0.0);
    EXPECT_EQ(r.h.player()["inventory"], json::array({stack("聚魂散", 1)}));
    EXPECT_EQ(get_int(r.h.player(), "soul_powder_bonus"), 2);
    EXPECT_TRUE(r.screen()->_show_item_detail);

    // The clock is set 86399 seconds into the day, where the countdown reaches zero but a use
    // still counts. The bag holds a bare name, so the single item is the whole stack, and using it
    // must remove the entry and not leave one with quantity 0.
    Rig last({"聚魂散"}, [](UiHarness& h) { h.tg().clock().set(1767196800.0 + 86399.0); });
    last.open_item("聚魂散");
    EXPECT_TRUE(last.h.has_text(u("持有数量：1")));
    EXPECT_TRUE(last.h.has_text(u("刷新时间: 今日剩余 0时0分0秒")));
    ASSERT_TRUE(last.h.tap_button(u("使用")));
    last.h.frames(1, 0.0);
    EXPECT_EQ(last.h.player()["inventory"], json::array());
    EXPECT_TRUE(last.h.has_text(u("背包容量：0/36 格")));
    // With no popup open, the same back request leaves the bag for main_game.
    last.screen()->on_back_request();
    last.h.frames(1, 0.0);
    EXPECT_EQ(last.h.screen_name(), "main_game");
}

TEST(InventoryScreen, GridPicture) {
    // A mix for the picture: quantities from 1 to 9999 and one name long enough to wrap.
    Rig r({stack("生肉", 12), stack("蛇皮", 3), stack("聚魂散", 2), stack("熊胆", 9999),
           stack("鸠鸠的背带裤", 1)});
    r.h.snapshot("inventory_bag");
}

} // namespace
} // namespace sy
