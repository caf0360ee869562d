// The once-a-second refresh of the shops, the bag, the gear screens, the mailbox, the gift
// codes and the map: a second in which nothing they show has changed keeps every control
// and paints nothing, a countdown ticks in its own line, and a change shows within a second.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "game/gear/accessories.h"
#include "game/relics/relic_manager.h"
#include "paint_watch.h"
#include "support/record_poke.h"
#include "ui/screens/inventory.h"
#include "ui/screens/redeem_code.h"
#include "ui/screens/world_map_screen.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
QString u(const std::string& s) { return QString::fromStdString(s); }

// Collects the nested children too, hidden ones included. QPointers are kept so that a control
// deleted later can be noticed without touching freed memory.
std::vector<QPointer<QWidget>> controls_of(QWidget* screen) {
    std::vector<QPointer<QWidget>> out;
    for (QWidget* w : screen->findChildren<QWidget*>())
        out.emplace_back(w);
    return out;
}

// True while every control is the one made before and none was added.
::testing::AssertionResult same_controls(QWidget* screen, const std::vector<QPointer<QWidget>>& before) {
    // Deleted controls are looked for before the number is compared, because a rebuild can end
    // with the same number: 40 controls remade as 40 would pass a count alone. Once all the old
    // ones are known to be alive, a different number can only mean added ones.
    for (const QPointer<QWidget>& w : before)
        if (w.isNull()) return ::testing::AssertionFailure() << "a control was made anew";
    const auto now = screen->findChildren<QWidget*>();
    if (now.size() != static_cast<qsizetype>(before.size()))
        return ::testing::AssertionFailure() << "controls were added";
    return ::testing::AssertionSuccess();
}

// Runs one frame of zero seconds after the tap, so the screen can react while the clock-driven
// texts stay where they were.
bool tap(UiHarness& h, const char* text) {
    const bool ok = h.tap_button(u(text));
    h.frames(1, 0.0);
    return ok;
}

json mail(const char* title) {
    return {{"title", title}, {"rewards", {{"silver", 20}}}, {"is_claimed", false}};
}

// The own shop's slot 0 selling 熊皮 until the given time.
json selling_until(double unix_time) {
    // Builds a list of eight slots: slot 0 holds the sale and slots 1 to 7 are null. The sale
    // starts 600 seconds before it ends.
    json slots = json::array();
    slots.push_back({{"item_name", "熊皮"},
                     {"quantity", 3},
                     {"sell_time", static_cast<std::int64_t>(unix_time)},
                     {"start_time", unix_time - 600}});
    for (int i = 1; i < 8; ++i)
        slots.push_back(nullptr);
    return slots;
}

// One page and one change to it. The test runs record before the screen opens, then reach, then
// the quiet time, then change. record and reach may be left empty and are skipped, but change is
// called for every case and has to be set.
struct Case {
    const char* what;
    const char* screen;
    // The record of a new hero before the screen opens.
    std::function<void(UiHarness&)> record;
    // The taps to the page looked at.
    std::function<void(UiHarness&)> reach;
    // Empty: a quiet second paints nothing. Else the countdown's text one second on,
    // drawn in its own line without a control made anew.
    const char* ticks_to;
    // Changes what the page shows; the text that must be on screen within a second.
    std::function<QString(UiHarness&)> change;
};

TEST(QuietRefresh, AQuietSecondTouchesNothingAndAChangeShows) {
    const Case cases[] = {
        {"accessories: a level raised elsewhere",
         "accessory",
         {},
         {},
         nullptr,
         [](UiHarness& h) {
             json& acc = test::poke(h.player(), "accessories")[0];
             acc["level"] = 5;
             // The text is built from the changed entry, so the case does not depend on which
             // accessory a new hero owns, only on there being one.
             return u(accessory_display_name(acc) + " (Lv.5)");
         }},
        {"smithy shields: the silver", "blacksmith",
         [](UiHarness& h) { h.player().set("profession", "锦衣卫"); },
         [](UiHarness& h) {
             ASSERT_TRUE(tap(h, "购买"));
             ASSERT_TRUE(tap(h, "护盾"));
         },
         nullptr,
         [](UiHarness& h) {
             h.player().set("silver", 5000);
             return u("银两: 5000");
         }},
        {"owned sub weapons: one more owned", "equipment",
         [](UiHarness& h) {
             // Empties the list first, so that the weapon added later is the only one on the page
             // and cannot have been on show before.
             h.player().edit("equipment",
                             [&](json& member) { member["unequipped"]["副武器"] = json::array(); });
         },
         [](UiHarness& h) {
             ASSERT_TRUE(tap(h, "未装备"));
             ASSERT_TRUE(tap(h, "副武器"));
         },
         nullptr,
         [](UiHarness& h) {
             h.player().edit("equipment",
                             [&](json& member) { member["unequipped"]["副武器"].push_back("袖箭"); });
             return u("袖箭");
         }},
        {"bag: the silver",
         "inventory",
         {},
         {},
         nullptr,
         [](UiHarness& h) {
             h.player().set("silver", 777);
             return u("银两：777 两");
         }},
        {"bag: a stack's count",
         "inventory",
         [](UiHarness& h) {
             h.player().set("inventory", {{{"name", "熊皮"}, {"quantity", 3}}});
         },
         {},
         nullptr,
         [](UiHarness& h) {
             h.player().edit("inventory", [&](json& member) { member[0]["quantity"] = 41; });
             return u("×41");
         }},
        {"bag: the fame",
         "inventory",
         {},
         {},
         nullptr,
         [](UiHarness& h) {
             h.player().set("fame", 321);
             return u("名望：321");
         }},
        {"bag: a stack past the grid still counts in the capacity line",
         "inventory",
         [](UiHarness& h) {
             json bag = json::array();
             // The 36 stacks have different names and fill the grid. The one added later has no
             // cell of its own, so only the capacity line can tell of it, with 37/36.
             for (int i = 0; i < 36; ++i)
                 bag.push_back({{"name", "熊皮" + std::to_string(i)}, {"quantity", 1}});
             h.player().set("inventory", bag);
         },
         {},
         nullptr,
         [](UiHarness& h) {
             h.player().edit("inventory", [&](json& member) {
                 member.push_back({{"name", "狼牙"}, {"quantity", 1}});
             });
             return u("背包容量：37/36 格");
         }},
        {"bag, an item's popup: its count", "inventory",
         [](UiHarness& h) {
             h.player().set("inventory", {{{"name", "熊皮"}, {"quantity", 3}}});
         },
         [](UiHarness& h) {
             // The cell is found by its object name, "cell:" followed by the item's name.
             for (QAbstractButton* b : h.buttons())
                 if (b->objectName() == u("cell:熊皮")) h.tap(b);
             h.frames(1, 0.0);
             // Without this check a missed tap would leave the plain bag open, and the quiet part
             // would pass without ever watching the popup.
             ASSERT_TRUE(h.screen_as<ui::InventoryScreen>()->_show_item_detail);
         },
         nullptr,
         [](UiHarness& h) {
             h.player().edit("inventory", [&](json& member) { member[0]["quantity"] = 9; });
             return u("持有数量：9");
         }},
        {"bag, 聚魂散 popup: the countdown, then a use spent", "inventory",
         [](UiHarness& h) {
             h.player().set("inventory", {{{"name", "聚魂散"}, {"quantity", 3}}});
             // The countdown expected below is exact to the second, so the daily reset is run at a
             // fixed point, before the screen opens.
             h.gm()._check_daily_reset();
         },
         [](UiHarness& h) {
             for (QAbstractButton* b : h.buttons())
                 if (b->objectName() == u("cell:聚魂散")) h.tap(b);
             h.frames(1, 0.0);
             ASSERT_TRUE(h.screen_as<ui::InventoryScreen>()->_show_item_detail);
         },
         "刷新时间: 今日剩余 23时59分57秒",
         [](UiHarness& h) {
             h.player().set("soul_powder_used_today", 1);
             return u("今日已使用: 1/2次");
         }},
        {"draw shop: the silver",
         "gacha_shop",
         {},
         {},
         nullptr,
         [](UiHarness& h) {
             h.player().set("silver", 9876);
             return u("银两: 9876");
         }},
        {"draw shop, draw page: the pity",
         "gacha_shop",
         {},
         [](UiHarness& h) { ASSERT_TRUE(tap(h, "【抽卡】")); },
         nullptr,
         [](UiHarness& h) {
             const RelicManager& relics = h.game().relic_manager();
             // The remaining draws are read before and after the edit. If they were equal, the
             // expected text would already be on screen and the case would prove nothing.
             const std::int64_t before = relics.get_pity_remaining();
             h.player().edit("relics",
                             [&](json& member) { member["pity_counter"] = relics.get_pity_counter() + 7; });
             EXPECT_NE(relics.get_pity_remaining(), before);
             return u(strf("距离天铭保底: %lld 抽", static_cast<long long>(relics.get_pity_remaining())));
         }},
        {"draw shop, owned relics: a level raised elsewhere", "gacha_shop",
         [](UiHarness& h) {
             RelicManager& relics = h.game().relic_manager();
             // Gives the hero the first relic of the full list, so that the owned page has a row.
             // The change below raises the level of that same relic.
             relics.own_relic(get_text(relics.get_all_relics().at(0), "id"));
         },
         [](UiHarness& h) { ASSERT_TRUE(tap(h, "【我的残响】")); }, nullptr,
         [](UiHarness& h) {
             const json& first = h.game().relic_manager().get_all_relics().at(0);
             h.player().edit("relics",
                             [&](json& member) { member["owned"][get_text(first, "id")]["level"] = 4; });
             return u(get_text(first, "name") + " Lv.4");
         }},
        {"draw shop, draw history: a record arrives",
         "gacha_shop",
         {},
         [](UiHarness& h) {
             ASSERT_TRUE(tap(h, "【抽卡】"));
             ASSERT_TRUE(tap(h, "抽卡记录"));
         },
         nullptr,
         [](UiHarness& h) {
             // Only the history changes: the purse and the odds stay as they are.
             h.player().set("gacha_records", {{{"name", "旧日残响"}, {"rarity", 4}, {"type", "relic"}}});
             return u("第 1 / 1 页");
         }},
        {"archive: the nickname",
         "hero_archive",
         {},
         {},
         nullptr,
         [](UiHarness& h) {
             h.player().set("nickname", "沈青");
             return u("沈青");
         }},
        {"archive: a day on the road",
         "hero_archive",
         {},
         {},
         nullptr,
         [](UiHarness& h) {
             // A day is 86400 seconds. Only the clock moves here; the frame that the test runs
             // afterwards has to bring the new count to the screen.
             h.tg().clock().advance(86400.0);
             // EXPECT and not ASSERT, because a fatal assertion returns without a value and does
             // not compile in a lambda that returns a QString.
             EXPECT_EQ(h.gm().get_play_days(), 1);
             return u(strf("已步入江湖：%lld 天", static_cast<long long>(h.gm().get_play_days())));
         }},
        {"archive, titles: one more unlocked",
         "hero_archive",
         {},
         [](UiHarness& h) { ASSERT_TRUE(tap(h, "称号")); },
         nullptr,
         [](UiHarness& h) {
             h.player().edit("unlocked_titles", [&](json& member) { member.push_back("江湖新秀"); });
             return u("江湖新秀");
         }},
        {"archive, attributes: the level",
         "hero_archive",
         {},
         [](UiHarness& h) { ASSERT_TRUE(tap(h, "属性总览")); },
         nullptr,
         [](UiHarness& h) {
             h.player().set("level", 12);
             return u("当前等级：Lv.12");
         }},
        {"archive, attributes: the worn accessory renamed",
         "hero_archive",
         {},
         [](UiHarness& h) { ASSERT_TRUE(tap(h, "属性总览")); },
         nullptr,
         [](UiHarness& h) {
             // The worn list holds ids and not names, so the matching entry has to be searched for
             // in the accessories. Only that entry is renamed; the worn list itself does not
             // change, and the page must notice all the same.
             const json& worn_list = h.player()["equipment"]["equipped"]["饰品"];
             const std::string worn = worn_list.empty() ? "" : to_text(worn_list[0], "");
             EXPECT_FALSE(worn.empty());
             for (json& acc : test::poke(h.player(), "accessories"))
                 if (get_text(acc, "id") == worn) acc["name"] = "青玉佩";
             return u("饰品：青玉佩");
         }},
        {"mailbox: a mail arrives",
         "mailbox",
         {},
         {},
         nullptr,
         [](UiHarness& h) {
             h.player().edit("mailbox", [&](json& member) { member.push_back(mail("掌柜来信")); });
             return u("掌柜来信");
         }},
        {"own shop: the silver",
         "my_shop",
         [](UiHarness& h) {
             // Name and flag are set before the screen opens, so that it shows a shop already in
             // business.
             h.player().set("shop_name", "老王杂货");
             h.player().set("has_opened_shop", true);
         },
         {},
         nullptr,
         [](UiHarness& h) {
             h.player().set("silver", 888);
             return u("银两: 888");
         }},
        {"own shop selling: the countdown, then the sale",
         "my_shop",
         [](UiHarness& h) {
             h.player().set("shop_name", "老王杂货");
             h.player().set("has_opened_shop", true);
             // The sale ends 600 seconds after the harness clock's present time. Two frames of one
             // second each run before the countdown is read, so 598 seconds are left, which is the
             // 00:09:58 expected below.
             h.player().set("shop_slots", selling_until(h.tg().clock().unix_now() + 600));
         },
         {},
         "00:09:58",
         [](UiHarness& h) {
             // 600 seconds is more than the 598 still left, so the sale is over by the time the
             // next frame refreshes the page.
             h.tg().clock().advance(600);
             return u("已出售 +18银两");
         }},
        {"pawnshop upgrades: the silver",
         "pawnshop",
         {},
         [](UiHarness& h) { ASSERT_TRUE(tap(h, "升级")); },
         nullptr,
         [](UiHarness& h) {
             h.player().set("silver", 4321);
             return u("银两: 4321");
         }},
        {"soul merchant: the soul copper",
         "supernatural_merchant",
         {},
         {},
         nullptr,
         [](UiHarness& h) {
             h.player().set("soul_copper", 42);
             return u("魂铜: 42");
         }},
        {"gift codes: a code typed",
         "redeem_code",
         {},
         {},
         nullptr,
         [](UiHarness& h) {
             auto* r = h.screen_as<ui::RedeemCodeScreen>();
             // The popup is opened first and the code is then handed to the screen directly,
             // without key events.
             r->open_input_popup();
             r->confirm_input(u("SPRING"));
             return u("SPRING");
         }},
        {"map: a zoom",
         "map",
         {},
         {},
         nullptr,
         [](UiHarness& h) {
             EXPECT_TRUE(h.tap_button(u("+")));
             // The expected text is read from the view after the tap, so the case does not fix the
             // size of a zoom step.
             return u(strf("%.1fx", h.screen_as<ui::WorldMapScreen>()->view().scale()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness for each case, so that no record, clock or open popup carries over to the
        // next.
        UiHarness h;
        h.open(c.screen, [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            // Runs after new_game(), so the case's keys are laid over the fresh record.
            if (c.record) c.record(h);
        });
        ASSERT_EQ(h.screen_name(), c.screen);
        if (c.reach) c.reach(h);
        // A failed ASSERT inside reach leaves only that lambda. Without this check the loop would
        // go on and watch the wrong page.
        if (::testing::Test::HasFatalFailure()) return;
        h.frames(1, 1.0); // whatever opening gave is shown by now
        // Lets the painting still due from opening happen before the watch is set up, otherwise it
        // would be counted against the quiet time.
        paint_pass();
        ui::Screen* s = h.screen();
        const auto before = controls_of(s);
        PaintWatch watch(s);

        if (c.ticks_to) {
            // Exactly one second, because the expected countdown is exact. Paints are not counted
            // in this branch, since the countdown's own line has to be redrawn.
            h.frames(1, 1.0);
            paint_pass();
            EXPECT_TRUE(same_controls(s, before));
            EXPECT_TRUE(h.has_text(u(c.ticks_to)));
        } else {
            // Three steps of one second each, so several refreshes get their chance to remake or
            // repaint something.
            h.frames(3, 1.0);
            paint_pass();
            EXPECT_TRUE(same_controls(s, before));
            EXPECT_EQ(watch.paints, 0);
        }

        // Changes the record, the clock or the screen and returns the text to look for. One
        // further second must be enough to show it.
        const QString shown = c.change(h);
        h.frames(1, 1.0);
        EXPECT_TRUE(h.has_text(shown)) << shown.toStdString();
        // The suffix keeps a countdown case apart from the others on its screen:
        // quiet_refresh_inventory and quiet_refresh_inventory_ticking.
        h.snapshot(std::string("quiet_refresh_") + c.screen + (c.ticks_to ? "_ticking" : ""));
    }
}

} // namespace
} // namespace sy::test
