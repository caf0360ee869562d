// 烟花村's farm played through taps: the village entry, the farm with its tick, grid, tools
// and sub-pages, and 李大娘's shop with its keypads.
#include <QAbstractButton>
#include <QPointer>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/farming/farming.h"
#include "ui/screens/farming/farming_shop.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::FarmingScreen;
using ui::FarmingShopScreen;

QString u(const char* s) { return QString::fromUtf8(s); }
QString u(const std::string& s) { return QString::fromStdString(s); }
constexpr double HOUR = 3600.0;

// Fixture shared by the farm and shop tests. GoogleTest builds a new one for each test, so the
// harness, the save count and the started flag begin afresh, while within one test open() can be
// called again on the same running game.
struct FarmScreens : ::testing::Test {
    UiHarness h;
    // Successful saves since the hero was set up. Tests take a reading first and compare later
    // ones with it, since setup and opening a screen may save too.
    int saves = 0;
    bool started = false;

    // A fresh hero in 烟花村 with silver; the game starts once, later calls reopen.
    void open(const std::string& screen, const json& farm = json(), std::int64_t silver = 1000) {
        // Runs only on the first open(), so farm and silver have no effect on later calls: those
        // go on with the record as the test has left it.
        const auto hero = [&] {
            if (!started) {
                h.gm().new_game();
                h.player().set("save_slot", 1);
                h.player().set("current_zone", "烟花村");
                h.player().set("silver", silver);
                // Season and weather are pinned by direct assignment. The crop test counts on 春季
                // being in season, and the weather tests need a starting weather that differs from
                // the one they switch to.
                h.gm().seasons()._current_season_name = "春季";
                h.gm().seasons()._current_weather_id = "cloudy";
                if (!farm.is_null()) h.player().set("farming_data", farm);
                // ok is added as 0 or 1, so a failed save is not counted. Connecting once per test
                // matters: a second connection would count each save twice.
                h.game().save_manager().save_completed.connect([this](bool ok, int) { saves += ok; });
            }
        };
        if (!started) {
            h.open(screen, hero);
            started = true;
        } else {
            h.gm().change_scene_to(screen);
            h.host().apply_pending_switch();
        }
        // A fatal assertion in a helper returns from the helper only, so after a failure here the
        // calling test still runs on.
        ASSERT_EQ(h.screen_name(), screen);
    }
    FarmingSystem& farm() { return h.game().farming_system(); }
    // Looked up anew at each call, so tests need not hold a screen pointer across a scene switch.
    FarmingScreen* farming() { return h.screen_as<FarmingScreen>(); }
    FarmingShopScreen* shop() { return h.screen_as<FarmingShopScreen>(); }
    bool tap(const char* text) { return h.tap_button(u(text)); }
    bool has(const char* text) { return h.has_text(u(text)); }
    bool has(const std::string& text) { return h.has_text(u(text)); }
    // Compares the whole label, so 一键收获 is not counted as 收获.
    int count(const char* text) {
        int n = 0;
        for (QAbstractButton* b : h.buttons())
            n += b->text() == u(text);
        return n;
    }
    std::int64_t silver() { return get_int(h.player(), "silver"); }
    // Pending saves are settled before the count is read; otherwise a save still under way would
    // turn up in a later reading.
    int settled_saves() {
        h.settle_saves();
        return saves;
    }
    // Used after taps whose scene switch takes some frames to finish, such as those from the
    // village entry.
    void settle() { h.frames(60); }
    // Types an amount on the shop's keypad.
    void type(const std::string& keys) {
        // Each character is the label of one key. A digit is appended to the amount shown instead
        // of replacing it: the keypad opens at 1, so typing 2 gives 12.
        for (char k : keys)
            ASSERT_TRUE(h.tap_button(u(std::string(1, k)))) << k;
    }
};

TEST_F(FarmScreens, TheVillageEntryLeadsToTheFarmTheShopAndBack) {
    open("farming_entry");
    EXPECT_TRUE(has("[烟花村 - 种植]"));
    EXPECT_TRUE(has("选择你要前往的地方"));
    EXPECT_TRUE(has("种植作物，收获农产品"));
    EXPECT_TRUE(h.log().contains("音量: 100% (循环)")) << "the ambience is asked for at full volume";
    h.snapshot("farming_entry");

    // A weather change: one growth step, which saves once, and the ambience again.
    const int before = settled_saves();
    // The ambience was already logged when the screen opened, so the log is emptied to make sure
    // the line found below comes from the weather change.
    h.log().clear();
    h.gm().seasons().set_weather("rainy");
    EXPECT_EQ(settled_saves(), before + 1);
    EXPECT_TRUE(h.log().contains("播放天气音频: 雨天, 音量: 100% (循环)"));

    ASSERT_TRUE(tap("农田"));
    EXPECT_TRUE(h.log().contains("点击农田"));
    settle();
    EXPECT_EQ(h.screen_name(), "farming");
    ASSERT_TRUE(tap("返回"));
    h.frames(2);
    EXPECT_EQ(h.screen_name(), "farming_entry") << "the farm goes back without a fade";
    ASSERT_TRUE(tap("李大娘的店铺"));
    settle();
    EXPECT_EQ(h.screen_name(), "farming_shop");
    ASSERT_TRUE(tap("返回"));
    settle();
    ASSERT_TRUE(tap("返回"));
    settle();
    EXPECT_EQ(h.screen_name(), "exploration");
}

TEST_F(FarmScreens, TheFarmTicksOnceASecondButHoldsItsSubPages) {
    open("farming");
    EXPECT_TRUE(has("[烟花村 - 农田]"));
    EXPECT_TRUE(has("影心湖水: 5 次"));
    EXPECT_TRUE(has("农田: 3 块"));
    EXPECT_TRUE(has("100两"));
    // Three plots, the unlock cell and an empty space fill the first row: its tools row has
    // three buttons; the rows below have neither cells nor tools.
    EXPECT_EQ(count("种植"), 3);
    EXPECT_EQ(count("道具"), 3);
    EXPECT_EQ(count("解锁"), 1);
    h.snapshot("farming_main");

    // Baseline for the save counts below. Each frames(1, 1.0) is a single frame lasting one
    // second, which is one farm tick.
    const int before = settled_saves();
    h.frames(1, 1.0);
    EXPECT_EQ(settled_saves(), before + 1) << "one growth step, one save";
    // QPointer turns null when its object is destroyed, which tells a redrawn page (new buttons)
    // from one left standing. A plain pointer could not show the difference.
    QPointer<QAbstractButton> old = h.button(u("作物图鉴"));
    h.frames(1, 1.0);
    EXPECT_FALSE(old.isNull()) << "nothing changed: the main page stays as drawn";
    h.player().set("silver", 1500);
    h.frames(1, 1.0);
    EXPECT_TRUE(old.isNull()) << "the main page was drawn again";
    EXPECT_TRUE(has("银两: 1500"));

    ASSERT_TRUE(tap("作物图鉴"));
    EXPECT_TRUE(has("收集进度: 0/20"));
    h.snapshot("farming_collection");
    old = h.button(u("返回"));
    h.frames(1, 1.0);
    // Four one-second frames have run since the baseline: two with nothing changed, one after the
    // silver was set, and this one under the collection page. Each of them saved once, whether or
    // not the page was redrawn.
    EXPECT_EQ(settled_saves(), before + 4) << "the growth step goes on under the page";
    EXPECT_FALSE(old.isNull()) << "the page stays as drawn";
    ASSERT_TRUE(tap("返回"));
    ASSERT_TRUE(tap("成就"));
    EXPECT_TRUE(has("初次收获"));
    EXPECT_TRUE(has("0/1"));
    h.snapshot("farming_achievements");
    ASSERT_TRUE(tap("返回"));
    ASSERT_TRUE(tap("作物仓库"));
    EXPECT_TRUE(has("仓库空空如也"));
    ASSERT_TRUE(tap("返回"));

    // Unlocking: refused without silver, then the cell opens and the next one is offered.
    h.player().set("silver", 99);
    ASSERT_TRUE(tap("解锁"));
    // The fourth plot costs 100, so 99 is the highest amount that is still refused and 100 the
    // lowest that passes.
    EXPECT_EQ(farm().get_unlocked_plots_count(), 3);
    h.player().set("silver", 100);
    ASSERT_TRUE(tap("解锁"));
    EXPECT_EQ(farm().get_unlocked_plots_count(), 4);
    EXPECT_TRUE(has("300两"));
    // The opened plot gets its own tools button, and the unlock cell moves on to the fifth place
    // at the next price.
    EXPECT_EQ(count("道具"), 4);
}

TEST_F(FarmScreens, AllPlotsOpenShowFiveFullRowsAndNoUnlockCell) {
    json rec = json::object();
    // Only the number of open plots is given; the list of plots is left out of the record, and the
    // grid must still show all 25.
    rec["unlocked_plots"] = 25;
    open("farming", rec);
    EXPECT_EQ(count("种植"), 25);
    EXPECT_EQ(count("道具"), 25);
    EXPECT_EQ(count("解锁"), 0);
    EXPECT_TRUE(has("农田: 25 块"));
}

// A crop bought, planted, watered, grown while the game was closed, harvested and sold.
TEST_F(FarmScreens, ACropFromSeedToSilver) {
    open("farming_shop");
    EXPECT_TRUE(has("[李大娘的店铺]"));
    h.snapshot("farming_shop_main");
    ASSERT_TRUE(tap("购买种子"));
    EXPECT_TRUE(has("春季 [当季]"));
    h.snapshot("farming_shop_seasons");
    ASSERT_TRUE(tap("春季 [当季]"));
    EXPECT_TRUE(has("[春季种子]"));
    EXPECT_TRUE(has("春茶"));
    h.snapshot("farming_shop_seeds");
    ASSERT_TRUE(tap("购买")); // 春茶, 20 silver
    EXPECT_EQ(shop()->drawn(), "buy_amount");
    // The maximum is what the silver can pay for: 1000 / 20 = 50.
    EXPECT_TRUE(has("单价: 20两  |  最多: 50个"));
    type("2");
    EXPECT_EQ(shop()->buy_amount(), 12);
    h.snapshot("farming_shop_seed_keypad");
    // Two deletions bring 12 down to 1 and then to 0, so the next 2 makes the amount 2 and not 12
    // or 122.
    ASSERT_TRUE(tap("←"));
    ASSERT_TRUE(tap("←"));
    type("2");
    EXPECT_TRUE(has("总计: 40两"));
    ASSERT_TRUE(tap("确认购买"));
    EXPECT_EQ(shop()->drawn(), "season_seeds");
    EXPECT_EQ(farm().get_seed_count("spring_tea"), 2);
    EXPECT_EQ(silver(), 960);
    EXPECT_TRUE(has("拥有: 2"));

    open("farming");
    // Several plots carry this label; the tap lands on the first, plot 0, as the crop_id check
    // below confirms. The next 种植 tap is on the seed page and does the planting.
    ASSERT_TRUE(tap("种植"));
    EXPECT_TRUE(has("[当季作物]"));
    EXPECT_TRUE(has("春茶 (拥有: 2)"));
    EXPECT_TRUE(has("生长: 2h0m0s"));
    h.snapshot("farming_plant_select");
    ASSERT_TRUE(tap("种植"));
    EXPECT_EQ(farming()->drawn(), "main");
    EXPECT_EQ(farm().get_plots().at(0).crop_id, "spring_tea");
    EXPECT_EQ(farm().get_seed_count("spring_tea"), 1);

    ASSERT_TRUE(tap("道具"));
    EXPECT_EQ(farming()->drawn(), "item_menu");
    EXPECT_TRUE(has("肥料(无库存)"));
    h.snapshot("farming_tools");
    ASSERT_TRUE(tap("浇水(普通浇水)"));
    EXPECT_TRUE(farm().is_plot_watered(0));
    h.frames(1, 1.0);
    h.snapshot("farming_growing");
    // The greyed watering of a watered plot closes the menu and changes nothing.
    ASSERT_TRUE(tap("道具"));
    ASSERT_TRUE(tap("浇水(普通浇水) - 已浇水"));
    EXPECT_EQ(farming()->drawn(), "main");
    EXPECT_EQ(farm().get_total_water_count(), 1);

    // The game is closed for three hours; the slot is loaded again and the farm opened.
    ASSERT_TRUE(tap("返回"));
    // Saves must be finished before slot 1 is loaded, or the load could bring back a farm without
    // the planted crop.
    h.settle_saves();
    // Three hours exceed the two hours of growing time shown on the seed page, so the crop is ripe
    // with no frames run for the time between.
    h.tg().clock().advance(3 * HOUR);
    ASSERT_FALSE(h.game().save_manager().load_game(1).empty());
    open("farming");
    EXPECT_TRUE(has("已成熟"));
    h.snapshot("farming_mature");
    ASSERT_TRUE(tap("收获"));
    EXPECT_EQ(farming()->drawn(), "harvest_result");
    EXPECT_TRUE(has("[收获成功]"));
    h.snapshot("farming_harvest_result");
    ASSERT_TRUE(tap("放入仓库"));
    const auto stock = farm().get_all_crop_inventory();
    // One entry means one crop of one quality; the units harvested are the entry's value, not the
    // size of the map.
    ASSERT_EQ(stock.size(), 1u);
    ASSERT_TRUE(tap("作物仓库"));
    h.snapshot("farming_inventory");
    const std::int64_t before = silver();
    ASSERT_TRUE(tap("出售"));
    EXPECT_TRUE(farm().get_all_crop_inventory().empty());
    // Asks only for more silver than before, so the test does not depend on the size or quality of
    // the harvest.
    EXPECT_GT(silver(), before);
    EXPECT_TRUE(has("仓库空空如也"));
}

TEST_F(FarmScreens, HarvestPopupSellsTheLotAndHarvestAllShowsNoPopup) {
    json rec = json::object();
    json plots = json::array();
    for (int i = 0; i < 25; ++i)
        plots.push_back({{"index", i}, {"status", "empty"}});
    // The first three of the 25 empty plots are replaced by radishes planted 20000 seconds before
    // 1767196800. They need 7200 seconds to grow, so at that time they are long ripe.
    for (int i = 0; i < 3; ++i)
        plots[i] = {{"index", i},
                    {"status", "growing"},
                    {"crop_id", "radish"},
                    {"crop_season", "winter"},
                    {"plant_time", 1767196800.0 - 20000},
                    {"grow_time", 7200}};
    rec["plots"] = plots;
    open("farming", rec);
    EXPECT_EQ(count("收获"), 3);
    ASSERT_TRUE(tap("收获"));
    ASSERT_EQ(farming()->drawn(), "harvest_result");
    const std::int64_t before = silver();
    // auto makes a copy, which is needed twice after the sale has emptied the stock: for the price
    // check and for the unit count at the end.
    const auto lot = farm().get_all_crop_inventory();
    ASSERT_EQ(lot.size(), 1u);
    ASSERT_TRUE(tap("出售"));
    EXPECT_TRUE(farm().get_all_crop_inventory().empty()) << "the lot leaves the stock";
    EXPECT_EQ(silver(), before + 9 * lot.begin()->second) << "out of season: normal radish at 9";
    ASSERT_TRUE(tap("一键收获"));
    EXPECT_EQ(farming()->drawn(), "main");
    EXPECT_EQ(count("收获"), 0);
    std::int64_t units = 0;
    for (const auto& [k, n] : farm().get_all_crop_inventory())
        units += n;
    // The daily count is in units and still includes the lot already sold. Taking that lot off
    // leaves what 一键收获 brought in from the other two plots, which is what the stock now holds.
    EXPECT_EQ(units, farm().get_daily_harvest_count() - lot.begin()->second);
}

TEST_F(FarmScreens, FertilizerAndShovelFromTheToolsMenu) {
    json rec = json::object();
    rec["fertilizers_inventory"] = {{"plant_ash", 2}};
    open("farming", rec);
    ASSERT_TRUE(tap("种植")); // no seeds: the page says where to get some
    EXPECT_TRUE(has("没有种子，请前往李大娘的店铺购买"));
    h.snapshot("farming_no_seeds");
    ASSERT_TRUE(tap("取消"));
    // -1 means that no plot is selected; cancelling must clear the choice made by the 种植 tap.
    EXPECT_EQ(farming()->selected_plot(), -1);
    // Plants directly on plot 1, which works although the page has just reported no seeds, so the
    // test needs no purchase. The one-second tick after it lets the main page show the crop.
    ASSERT_TRUE(farm().plant_crop(1, "spring_tea"));
    h.frames(1, 1.0);
    // The tools of plot 1.
    std::vector<QAbstractButton*> tools;
    for (QAbstractButton* b : h.buttons())
        if (b->text() == u("道具")) tools.push_back(b);
    ASSERT_EQ(tools.size(), 3u);
    // The buttons come in plot order, so index 1 belongs to plot 1. A plain tap("道具") would open
    // the tools of plot 0.
    h.tap(tools[1]);
    ASSERT_TRUE(tap("施肥(提升品质)"));
    EXPECT_EQ(farming()->drawn(), "fertilizer_select");
    EXPECT_TRUE(has("草木灰 (品质+5%) x2"));
    h.snapshot("farming_fertilizer_select");
    ASSERT_TRUE(tap("草木灰 (品质+5%) x2"));
    EXPECT_EQ(farm().get_plot_fertilizer(1), "plant_ash");
    EXPECT_TRUE(has("✦草木灰"));
    h.frames(1, 1.0);
    // The page has been drawn anew since the first search, so the old button pointers must not be
    // used again.
    tools.clear();
    for (QAbstractButton* b : h.buttons())
        if (b->text() == u("道具")) tools.push_back(b);
    h.tap(tools[1]);
    EXPECT_TRUE(has("已施肥: 草木灰"));
    ASSERT_TRUE(tap("铲子(铲除作物)"));
    EXPECT_EQ(farm().get_plots().at(1).status, PlotStatus::Empty);
}

TEST_F(FarmScreens, ShopKeypadsCapsAndAWeatherChangeKeepsTheAmount) {
    open("farming_shop", json(), 50);
    ASSERT_TRUE(tap("购买种子"));
    ASSERT_TRUE(tap("夏季"));
    ASSERT_TRUE(tap("购买")); // 荷花 at 30
    EXPECT_TRUE(has("单价: 30两  |  最多: 1个"));
    type("5");
    // 50 silver pays for one at 30, so the typed 15 is cut to 1.
    EXPECT_EQ(shop()->buy_amount(), 1);
    h.gm().seasons().set_weather("windy");
    EXPECT_EQ(shop()->drawn(), "buy_amount");
    EXPECT_TRUE(has("数量: 1"));
    // Silver drops while the keypad is open with an amount of 1. Confirming must check the silver
    // again, refuse, and leave the keypad up.
    h.player().set("silver", 20);
    ASSERT_TRUE(tap("确认购买"));
    EXPECT_TRUE(h.log().contains("银两不足"));
    EXPECT_EQ(shop()->drawn(), "buy_amount");
    type("7");
    // With 20 silver not even one is affordable, so the limit is now 0 and the typed 17 becomes 0.
    EXPECT_EQ(shop()->buy_amount(), 0);
    ASSERT_TRUE(tap("确认购买")); // nothing at 0
    EXPECT_EQ(shop()->drawn(), "buy_amount");
    ASSERT_TRUE(tap("取消"));
    EXPECT_EQ(shop()->drawn(), "season_seeds");
    ASSERT_TRUE(tap("返回选择季节"));
    ASSERT_TRUE(tap("返回"));

    ASSERT_TRUE(tap("购买肥料"));
    EXPECT_TRUE(has("肥料可提升作物品质概率"));
    EXPECT_TRUE(has("拥有:0"));
    h.snapshot("farming_shop_fertilizers");
    // Set after the fertilizer list was drawn; the keypad takes its limit from the current silver,
    // 500 / 50 = 10.
    h.player().set("silver", 500);
    ASSERT_TRUE(tap("购买"));
    EXPECT_TRUE(has("品质提升: +5%"));
    EXPECT_TRUE(has("单价: 50两  |  最多: 10个"));
    type("3");
    h.snapshot("farming_shop_fertilizer_keypad");
    ASSERT_TRUE(tap("确认购买"));
    EXPECT_EQ(farm().get_fertilizer_count("plant_ash"), 10) << "13 is held at the cap";
    EXPECT_EQ(silver(), 0);
}

TEST_F(FarmScreens, SaleListAndLakeWater) {
    json rec = json::object();
    // Stock keys join the crop id and the quality, here spring_tea and good.
    rec["crops_inventory"] = {{"spring_tea_good", 3}};
    rec["lake_water_bought_today"] = 24;
    // The date goes with the day's count: 24 of 25 purchases stay used up, which leaves the single
    // one expected below.
    rec["last_water_reset_date"] = "2026-01-01";
    open("farming_shop", rec);
    ASSERT_TRUE(tap("出售农产品"));
    EXPECT_TRUE(has("春茶 (优质)"));
    EXPECT_TRUE(has("18两/个")) << "the list: normal 12 × 1.5";
    h.snapshot("farming_shop_sale_list");
    ASSERT_TRUE(tap("出售"));
    EXPECT_TRUE(has("出售: 春茶 (good)"));
    EXPECT_TRUE(has("单价: 18两  |  拥有: 3个"));
    type("9");
    // The typed 9 makes 19, which is cut to the 3 in stock.
    EXPECT_EQ(shop()->sell_amount(), 3);
    h.snapshot("farming_shop_sale_keypad");
    ASSERT_TRUE(tap("确认出售"));
    EXPECT_EQ(silver(), 1000 + 3 * 18);
    EXPECT_TRUE(has("暂无可出售的农产品"));
    ASSERT_TRUE(tap("返回"));

    ASSERT_TRUE(tap("购买影心湖水"));
    EXPECT_TRUE(has("今日还可购买: 1次"));
    // The full 24 hours appear only when the game clock stands exactly at midnight, so frame time
    // spent earlier in this test would upset both countdown checks.
    EXPECT_TRUE(has("刷新时间（每日0点）: 24时:00分:00秒"));
    EXPECT_TRUE(has("5. 每日购买上限25次"));
    h.snapshot("farming_shop_lake_water");
    h.frames(1, 1.0); // the countdown follows the wall clock
    EXPECT_TRUE(has("刷新时间（每日0点）: 23时:59分:59秒"));
    ASSERT_TRUE(tap("购买1次"));
    EXPECT_TRUE(has("今日还可购买: 0次"));
    // With the daily limit reached the button is gone altogether, not merely greyed.
    EXPECT_FALSE(h.button(u("购买1次")));
    EXPECT_TRUE(has("影心湖水: 6次"));
}

// Every drag scrolls the list from anywhere on the screen, and a press that ends on a
// button still taps it.
TEST_F(FarmScreens, DragsScrollFromAnywhereAndTapsSurviveThem) {
    json rec = json::object();
    rec["unlocked_plots"] = 25;
    open("farming", rec);
    QScrollBar* bar = farming()->list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    h.drag(QPoint(270, 120), QPoint(270, 40)); // on the information panel
    // The pointer moves up 80 pixels and the list moves 120, so this drag scrolls one and a half
    // times the distance.
    EXPECT_EQ(bar->value(), 120);
    h.frames(1, 1.0);
    EXPECT_EQ(farming()->list()->verticalScrollBar()->value(), 120) << "the grid keeps its place";

    QAbstractButton* plant = h.button(u("种植"));
    // The drag is given in canvas coordinates, so the centre of the button is mapped there first.
    const QPoint at = plant->mapTo(h.host().canvas(), plant->rect().center());
    // Moving only 4 pixels still counts as a tap, so the seed page opens.
    h.drag(at, at + QPoint(0, 4), 2);
    EXPECT_EQ(farming()->drawn(), "plant_select");
}

} // namespace
} // namespace sy::test
