// Lists that scroll as the platform's lists do, through the window as a finger reaches it: a
// finger drags the content and flicks it, a button inside takes a tap at once, and a touch
// that became a scroll makes the button under it do nothing.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QScroller>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "ui/screens/accessory_screen.h"
#include "ui/screens/equipment.h"
#include "ui/screens/illustrated_guide.h"
#include "ui/screens/inventory.h"
#include "ui/screens/story_dialog.h"
#include "ui_harness.h"
#include "window_input.h"

namespace sy::test {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QPoint canvas_point(UiHarness& h, QWidget* w) { return w->mapTo(h.host().canvas(), w->rect().center()); }

// The scroll area that holds the control.
QAbstractScrollArea* area_of(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* a = qobject_cast<QAbstractScrollArea*>(p)) return a;
    return nullptr;
}

// A finger's pace: a move every frame; then the flick it leaves glides to a stop. Gives the
// offset the list had when the finger lifted.
int finger(WindowInput& input, QAbstractScrollArea* area, QPoint from, QPoint to) {
    input.press(from);
    for (int i = 1; i <= 20; ++i) {
        QTest::qWait(16);
        input.move(from + (to - from) * i / 20);
    }
    input.release(to);
    const int lifted_at = area->verticalScrollBar()->value();
    QScroller* scroller = QScroller::scroller(area->viewport());
    for (int i = 0; i < 100 && scroller->state() != QScroller::Inactive; ++i)
        QTest::qWait(50);
    return lifted_at;
}

struct Area {
    const char* name;
    const char* screen;
    std::function<void(UiHarness&)> set_up; // before the screen opens
    std::function<void(UiHarness&)> reach;  // on the screen, to the page with the list
    const char* start;                      // a control inside the list, where drags start
    bool is_button;                         // it is a button, and taps on it act
    std::function<bool(UiHarness&)> acted;  // what a tap on it did
    bool scrolls;                           // the list is longer than its area
};

void new_hero(UiHarness& h) {
    h.gm().new_game();
    h.player().set("save_slot", 1);
    h.player().set("profession", "锦衣卫");
}

void press(UiHarness& h, const char* text) {
    ASSERT_TRUE(h.tap_button(u(text))) << text;
    h.frames(1, 0.0);
}

// The shown button whose text (or the text of a label inside it) is the given one, else the
// shown label that begins with it.
QWidget* control(UiHarness& h, const QString& text) {
    for (QAbstractButton* b : h.buttons()) {
        if (b->text() == text) return b;
        for (QLabel* l : b->findChildren<QLabel*>())
            if (l->text() == text) return b;
    }
    for (QLabel* l : h.host().canvas()->findChildren<QLabel*>())
        if (l->isVisibleTo(h.host().canvas()) && l->text().startsWith(text)) return l;
    return nullptr;
}

// The shown button whose text, or the first line inside it, begins so.
QAbstractButton* starting(UiHarness& h, const QString& prefix) {
    for (QAbstractButton* b : h.buttons()) {
        if (b->text().startsWith(prefix)) return b;
        for (QLabel* l : b->findChildren<QLabel*>())
            if (l->text().startsWith(prefix)) return b;
    }
    return nullptr;
}

const char* const SUB_WEAPONS[] = {"柳叶飞刀袋", "铁蒺藜", "袖箭",   "飞蝗石",
                                   "追魂钉",     "连环扣", "三魂粉", "透骨钉"};

void many_sub_weapons(UiHarness& h) {
    new_hero(h);
    json owned = json::array();
    for (int round = 0; round < 2; ++round)
        for (const char* n : SUB_WEAPONS)
            owned.push_back(n);
    h.player().edit("equipment", [&](json& member) { member["unequipped"]["副武器"] = owned; });
}

std::vector<Area> areas() {
    const auto never = [](UiHarness&) { return false; };
    const auto level = std::make_shared<std::int64_t>(0);
    return {
        {"loadout list", "equipment", many_sub_weapons,
         [](UiHarness& h) {
             press(h, "未装备");
             press(h, "副武器");
         },
         "柳叶飞刀袋", true,
         [](UiHarness& h) { return h.screen_as<ui::EquipmentScreen>()->_selected_item == "柳叶飞刀袋"; },
         true},
        {"loadout detail popup", "equipment", many_sub_weapons,
         [](UiHarness& h) {
             press(h, "未装备");
             press(h, "副武器");
             press(h, "详情");
         },
         "返回", true, [](UiHarness& h) { return !h.screen_as<ui::EquipmentScreen>()->_show_detail_popup; },
         false},
        {"smithy detail popup", "blacksmith", new_hero,
         [](UiHarness& h) {
             press(h, "购买");
             press(h, "副武器");
             press(h, "柳叶飞刀袋");
         },
         "类型：副武器", false, never, false},
        {"accessory shop list", "pawnshop", new_hero, [](UiHarness& h) { press(h, "购买"); }, "详情", true,
         [](UiHarness& h) { return h.has_text(u("配饰详情")); }, true},
        {"accessory list", "accessory",
         [](UiHarness& h) {
             new_hero(h);
             json records = json::array();
             for (int i = 1; i <= 12; ++i)
                 records.push_back(
                     {{"id", "acc_" + std::to_string(10000 + i)}, {"name", "玉佩"}, {"level", i}});
             h.player().set("accessories", records);
         },
         [](UiHarness&) {}, "玉佩 (Lv.1)", true,
         [](UiHarness& h) { return h.screen_as<ui::AccessoryScreen>()->detail_shown(); }, true},
        {"bag item popup", "inventory",
         [](UiHarness& h) {
             h.gm().new_game();
             h.player().set("inventory", json::array({{{"name", "聚魂散"}, {"quantity", 3}}}));
             h.gm()._check_daily_reset();
         },
         [](UiHarness& h) {
             for (QAbstractButton* b : h.buttons())
                 if (b->objectName() == u("cell:聚魂散")) {
                     h.tap(b);
                     break;
                 }
             h.frames(1, 0.0);
         },
         "使用", true, [](UiHarness& h) { return !h.screen_as<ui::InventoryScreen>()->_show_item_detail; },
         false},
        {"still-water monster picker", "still_water_mind", new_hero,
         [](UiHarness& h) {
             press(h, "伤害测试");
             press(h, "选择怪物");
             // Each header rebuilds the list: open them from the last up.
             for (const char* group : {"▶ boss", "▶ 灵异", "▶ 野兽", "▶ 人类"}) {
                 h.tap(starting(h, u(group)));
                 h.frames(1, 0.0);
             }
         },
         "土匪 (等级1)", true, [](UiHarness& h) { return h.has_text(u("已选择: 土匪")); }, true},
        {"story recall reader", "story_page",
         [](UiHarness& h) {
             h.game().story_manager().load_save_data({{"completed_chapters", {"chapter_01"}}});
         },
         [](UiHarness& h) {
             press(h, "回想");
             press(h, "▶ 第一章 影心湖");
             press(h, "    第二幕 烟花村 [已通关]");
         },
         "不知过了多久", false, never, true},
        {"exploration gear popup", "exploration",
         [](UiHarness& h) {
             new_hero(h);
             h.player().set("current_zone", "玫瑰山");
             h.player().edit("equipment", [&](json& member) {
                 member["equipped"]["饰品"] = {"无", "acc_10001", "无"};
             });
             json attributes = json::array();
             for (int i = 0; i < 30; ++i)
                 attributes.push_back({{"name", "攻击力"}, {"value", 1.0 + i}});
             h.player().set(
                 "accessories",
                 json::array(
                     {{{"id", "acc_10001"}, {"name", "青玉佩"}, {"level", 2}, {"attributes", attributes}}}));
         },
         [](UiHarness& h) {
             press(h, "配饰: 1件 ▶");
             press(h, "2.青玉佩");
         },
         "青玉佩", false, never, true},
        {"story dialog history", "story_page", new_hero,
         [](UiHarness& h) {
             auto* dialog = new ui::StoryDialog(h.host().canvas(), h.game(), h.host());
             dialog->start_chapter("chapter_01");
             h.frames(600); // past the title cards
             for (int i = 0; i < 30; ++i) {
                 h.tap_at(QPoint(270, 700));
                 h.frames(30);
             }
             for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                 if (b->text() == u("对话历史") && b->isVisibleTo(h.host().canvas())) h.tap(b);
             h.frames(1, 0.0);
             ASSERT_TRUE(dialog->history_open());
         },
         "霜降前三日", false, never, true},
        {"main-page music", "bgm_settings", new_hero, [](UiHarness&) {}, "开启", true,
         [](UiHarness& h) { return h.has_text(u("关闭")); }, false},
        {"guide monster popup", "illustrated_guide", new_hero,
         [level](UiHarness& h) {
             press(h, "怪物");
             h.tap(starting(h, u("▶ 人类")));
             h.frames(1, 0.0);
             h.tap(starting(h, u("土匪")));
             h.frames(1, 0.0);
             *level = h.screen_as<ui::IllustratedGuideScreen>()->test_level();
         },
         "➕", true,
         [level](UiHarness& h) {
             return h.screen_as<ui::IllustratedGuideScreen>()->test_level() == *level + 1;
         },
         true},
    };
}

TEST(ToolkitScrolling, AFingerScrollsTheListAndButtonsInsideTakeTapsAtOnce) {
    for (const Area& c : areas()) {
        SCOPED_TRACE(c.name);
        UiHarness h;
        h.open(c.screen, [&] { c.set_up(h); });
        WindowInput input(h);
        c.reach(h);
        QApplication::processEvents(); // the new page laid out, as before any finger reaches it
        QWidget* w = control(h, u(c.start));
        ASSERT_NE(w, nullptr);
        QAbstractScrollArea* area = area_of(w);
        ASSERT_NE(area, nullptr);
        QScrollBar* bar = area->verticalScrollBar();
        EXPECT_EQ(bar->maximum() > 0, c.scrolls) << bar->maximum();
        EXPECT_FALSE(c.acted(h));

        // A drag that starts on the control scrolls the list and the control does nothing.
        const QPoint from = canvas_point(h, w);
        const int lifted_at = finger(input, area, from, from + QPoint(0, -150));
        if (c.scrolls) {
            EXPECT_GT(lifted_at, 0);
            // The flick the finger left carries the list on, short of its end.
            if (lifted_at < bar->maximum()) {
                EXPECT_GT(bar->value(), lifted_at);
            }
        }
        EXPECT_FALSE(c.acted(h));
        // Down the whole list's height brings its top back.
        const QRect box(area->mapTo(h.host().canvas(), QPoint(0, 0)), area->size());
        finger(input, area, QPoint(box.center().x(), box.top() + 10),
               QPoint(box.center().x(), box.bottom() - 10));
        EXPECT_EQ(bar->value(), 0);
        EXPECT_FALSE(c.acted(h));
        if (!c.is_button) continue;

        // A still tap: the button is down as soon as the finger is, and acts on the lift.
        auto* b = qobject_cast<QAbstractButton*>(control(h, u(c.start)));
        ASSERT_NE(b, nullptr);
        input.press(canvas_point(h, b));
        EXPECT_TRUE(b->isDown());
        input.release(canvas_point(h, b));
        h.frames(1, 0.0);
        EXPECT_TRUE(c.acted(h));
    }
}

} // namespace
} // namespace sy::test
