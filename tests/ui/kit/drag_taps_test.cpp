// Whether the control under the finger still acts after a touch that moved: each screen's
// own rule, played in the window.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <functional>

#include <gtest/gtest.h>

#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/farming/farming.h"
#include "ui/screens/illustrated_guide.h"
#include "ui/screens/mailbox.h"
#include "ui/screens/my_shop.h"
#include "ui/screens/relics/gacha_shop.h"
#include "ui_harness.h"
#include "window_input.h"

namespace sy::test {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The visible button whose text begins with prefix.
QAbstractButton* starting(UiHarness& h, const char* prefix) {
    // List rows draw their lines as labels inside the button.
    for (QAbstractButton* b : h.buttons()) {
        if (b->text().startsWith(u(prefix))) return b;
        for (QLabel* l : b->findChildren<QLabel*>())
            if (l->text().startsWith(u(prefix))) return b;
    }
    return nullptr;
}

void open_with_hero(UiHarness& h, const std::string& screen,
                    const std::function<void(PlayerRecord&)>& setup = {}) {
    h.open(screen, [&] {
        h.gm().new_game();
        h.player().set("save_slot", 1);
        h.player().set("profession", "锦衣卫");
        if (setup) setup(h.player());
    });
}

struct Case {
    const char* screen;
    // Opens the screen and gives the control the finger goes down on.
    std::function<QAbstractButton*(UiHarness&)> open;
    // The control did what a tap on it does.
    std::function<bool(UiHarness&)> acted;
    bool acts_after_drag;
};

const Case CASES[] = {
    {"settings menu entry",
     [](UiHarness& h) {
         open_with_hero(h, "settings");
         return h.button(u("教程"));
     },
     [](UiHarness& h) { return h.screen_name() == "tutorial"; }, true},
    {"effect switch",
     [](UiHarness& h) {
         open_with_hero(h, "background_settings");
         return h.buttons().size() > 1 ? starting(h, "启用") : nullptr;
     },
     [](UiHarness& h) { return starting(h, "禁用") != nullptr; }, true},
    {"tutorial topic",
     [](UiHarness& h) {
         open_with_hero(h, "tutorial");
         return h.button(u("战斗"));
     },
     [](UiHarness& h) { return h.screen_name() == "tutorial_detail"; }, true},
    {"farm button",
     [](UiHarness& h) {
         open_with_hero(h, "farming", [](PlayerRecord& p) { p.set("current_zone", "烟花村"); });
         return h.button(u("种植"));
     },
     [](UiHarness& h) { return h.screen_as<ui::FarmingScreen>()->drawn() == "plant_select"; }, true},
    {"guide group header",
     [](UiHarness& h) {
         open_with_hero(h, "illustrated_guide");
         h.tap_button(u("怪物"));
         return starting(h, "▶ ");
     },
     [](UiHarness& h) { return starting(h, "▼ ") != nullptr; }, true},
    {"guide codex row",
     [](UiHarness& h) {
         open_with_hero(h, "illustrated_guide");
         h.tap_button(u("主武器"));
         return starting(h, "绣春刀");
     },
     [](UiHarness& h) { return h.screen_as<ui::IllustratedGuideScreen>()->detail_shown(); }, false},
    {"mail row",
     [](UiHarness& h) {
         open_with_hero(h, "mailbox");
         return h.screen_as<ui::MailboxScreen>()->list()->content()->findChild<QAbstractButton*>();
     },
     [](UiHarness& h) { return h.screen_as<ui::MailboxScreen>()->detail_shown(); }, false},
    {"own shop pick",
     [](UiHarness& h) {
         open_with_hero(h, "my_shop", [](PlayerRecord& p) {
             p.set("shop_name", "老王杂货");
             p.set("has_opened_shop", true);
             p.set("inventory", {{{"name", "生肉"}, {"quantity", 2}}});
         });
         h.tap_button(u("上架"));
         return h.button(u("选择"));
     },
     [](UiHarness& h) { return h.screen_as<ui::MyShopScreen>()->quantity_shown(); }, false},
    {"smithy purchase",
     [](UiHarness& h) {
         open_with_hero(h, "blacksmith", [](PlayerRecord& p) { p.set("silver", 1000); });
         h.tap_button(u("购买"));
         h.tap_button(u("副武器"));
         return h.button(u("购买"));
     },
     [](UiHarness& h) { return get_int(h.player(), "silver") < 1000; }, false},
    {"owned relic row",
     [](UiHarness& h) {
         open_with_hero(h, "gacha_shop", [](PlayerRecord& p) {
             p.edit("relics", [&](json& member) {
                 member["owned"] = {{"phoenix", {{"level", 1}, {"count", 1}}}};
             });
         });
         h.tap_button(u("【我的残响】"));
         h.frames(1, 0.0);
         return h.screen_as<ui::GachaShopScreen>()->owned_list()->content()->findChild<QAbstractButton*>();
     },
     [](UiHarness& h) {
         h.frames(1, 0.0);
         return h.has_text(u("装备")) || h.has_text(u("卸下"));
     },
     false},
};

// A touch that goes 14 units up, past the 10-unit mark, and lifts: on a scrolling list the
// control follows the finger, so the finger is still on it when it lifts.
TEST(DragTaps, AControlActsAfterAMovedTouchWhereItsScreenSaysSo) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.screen);
        UiHarness h;
        QAbstractButton* control = c.open(h);
        ASSERT_NE(control, nullptr);
        WindowInput input(h);
        const QPoint at = control->mapTo(h.host().canvas(), control->rect().center());
        input.drag(at, at + QPoint(0, -14), 7);
        h.frames(2);
        EXPECT_EQ(c.acted(h), c.acts_after_drag);
    }
}

// The same controls all act on a touch that stays put: the drag rule is what differs.
TEST(DragTaps, EveryControlActsOnAStillTap) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.screen);
        UiHarness h;
        QAbstractButton* control = c.open(h);
        ASSERT_NE(control, nullptr);
        WindowInput input(h);
        input.tap(control->mapTo(h.host().canvas(), control->rect().center()));
        h.frames(2);
        EXPECT_TRUE(c.acted(h));
    }
}

} // namespace
} // namespace sy::test
