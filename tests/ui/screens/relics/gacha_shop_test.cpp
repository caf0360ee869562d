// The relic screen played through taps: draws and their reveal, the history, the exchange,
// the owned list, equipping and upgrading.
#include <QAbstractButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "game/relics/relic_manager.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/relics/gacha_shop.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;
using ui::GachaShopScreen;

QString u(const char* s) { return QString::fromUtf8(s); }

// Opens the relic screen on a prepared hero. A relic file passed in is written before the screen
// opens, so that it is there when the relic data is wanted. The setup runs after new_game(), which
// would otherwise replace the record it has filled.
struct Rig {
    explicit Rig(const std::function<void(PlayerRecord&)>& setup = {}, const std::string& relic_file = "") {
        if (!relic_file.empty()) h.tg().write_content(RelicManager::RELIC_DATA_PATH, relic_file);
        h.open("gacha_shop", [this, setup] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            if (setup) setup(h.player());
        });
    }
    GachaShopScreen* shop() { return h.screen_as<GachaShopScreen>(); }
    RelicManager& relics() { return h.game().relic_manager(); }
    // Taps and then runs one frame of zero length: the page can react, but no time passes, so
    // neither the reveal nor the once-a-second redraw moves on. The result tells only whether the
    // tap found its button, not whether the action went through.
    bool press(const char* text) {
        const bool ok = h.tap_button(u(text));
        h.frames(1, 0.0);
        return ok;
    }
    // Gives the point for taps that need raw coordinates, such as a double tap. Without such a
    // button it is (-1, -1), which lies outside the page.
    QPoint centre_of(const char* text) {
        QAbstractButton* b = h.button(u(text));
        return b ? b->mapTo(h.screen(), b->rect().center()) : QPoint(-1, -1);
    }
    std::int64_t silver() { return relics().get_silver(); }
    UiHarness h;
};

// Gives the hero the listed relics, one copy each, at the given levels. The whole relics member is
// first reset to its defaults, so changes to other fields, such as pity_counter, must come after
// this call or they are lost.
void own(PlayerRecord& player, const std::map<std::string, int>& levels) {
    json owned = json::object();
    for (const auto& [id, level] : levels)
        owned[id] = {{"level", level}, {"count", 1}};
    player.set("relics", RelicManager::default_relic_state());
    player.edit("relics", [&](json& member) { member["owned"] = owned; });
}

TEST(GachaShopScreen, HubLeadsToEveryPageAndOut) {
    Rig r([](PlayerRecord& p) { p.set("silver", 1234); });
    EXPECT_TRUE(r.h.has_text(u("【遗刻残响】")));
    EXPECT_TRUE(r.h.has_text(u("银两: 1234")));
    EXPECT_TRUE(r.h.has_text(u("裂隙粒子: 0")));
    EXPECT_TRUE(r.h.has_text(u("魂铜: 0")));
    r.h.snapshot("gacha_shop_hub");
    // The back request is called on the screen directly, and each page returns to the hub, so the
    // next page's button is there for the following pass.
    for (const char* page : {"【抽卡】", "【我的残响】", "【兑换商店】"}) {
        ASSERT_TRUE(r.press(page)) << page;
        EXPECT_NE(r.shop()->current_page(), "main");
        // The handset's back button goes back one step, like "返回".
        r.shop()->on_back_request();
        EXPECT_EQ(r.shop()->current_page(), "main");
    }
    ASSERT_TRUE(r.press("【残响图鉴】"));
    EXPECT_EQ(r.h.gm().current_scene, "scenes/illustrated_guide");

    // A second rig is needed because the first has already left the relic screen by way of the
    // guide.
    Rig again;
    ASSERT_TRUE(again.press("返回主界面"));
    EXPECT_EQ(again.h.gm().current_scene, "scenes/main_game");
}

TEST(GachaShopScreen, BannersPityAndRates) {
    Rig r([](PlayerRecord& p) {
        p.set("silver", 10000);
        // The default state is stored first because the two edits below change single fields
        // inside it.
        p.set("relics", RelicManager::default_relic_state());
        p.edit("relics", [&](json& member) { member["pity_counter"] = 30; });
        p.edit("relics", [&](json& member) { member["guaranteed_up_next"] = true; });
    });
    ASSERT_TRUE(r.press("【抽卡】"));
    EXPECT_TRUE(r.h.has_text(u("当前: 常驻池")));
    // A five-star is certain on the 80th draw without one, so a counter at 30 leaves 80 - 30 = 50.
    EXPECT_TRUE(r.h.has_text(u("距离天铭保底: 50 抽")));
    // The guarantee shows only on a featured banner.
    EXPECT_FALSE(r.h.has_text(u("【大保底】下次天铭必出UP！")));
    r.h.snapshot("gacha_shop_draw_page");
    ASSERT_TRUE(r.press("锦衣夜行"));
    // A tap on a banner selects it in the manager at once, with no confirm step; the page then
    // shows its featured relic.
    EXPECT_EQ(r.relics().get_current_banner_id(), "up_twin_dragon");
    EXPECT_TRUE(r.h.has_text(u("UP残响: 双龙戏珠")));
    EXPECT_TRUE(r.h.has_text(u("【大保底】下次天铭必出UP！")));
    r.h.snapshot("gacha_shop_draw_page_up");

    ASSERT_TRUE(r.press("卡池信息"));
    // The four rates cover all outcomes: 2 + 10 + 23 + 65 = 100. After them come the relics, the
    // featured one marked [UP] and others joined into one line.
    for (const char* line : {"五星残响: 2%", "四星残响: 10%", "裂隙粒子: 23%", "魂铜: 65%", "· 双龙戏珠 [UP]",
                             "· 龙魂", "不死鸟、落樱"})
        EXPECT_TRUE(r.h.has_text(u(line))) << line;
    r.h.snapshot("gacha_shop_banner_info");
    // 返回 closes the banner information only; the draw page is still underneath, as its single-draw
    // button shows.
    ASSERT_TRUE(r.press("返回"));
    EXPECT_TRUE(r.h.has_text(u("单抽 (500银两)")));
}

TEST(GachaShopScreen, ShortOfSilverDrawsNothing) {
    // One short of the price of 4500, so the refusal is tested right at the limit. The draw has to
    // stop before anything changes: no silver taken, no reveal started, no draw counted.
    Rig r([](PlayerRecord& p) { p.set("silver", 4499); });
    ASSERT_TRUE(r.press("【抽卡】"));
    ASSERT_TRUE(r.press("十连 (4500银两)"));
    EXPECT_TRUE(r.h.log().contains("银两不足"));
    EXPECT_EQ(r.silver(), 4499);
    EXPECT_FALSE(r.shop()->animation_shown());
    EXPECT_EQ(r.relics().get_gacha_count(), 0);
}

TEST(GachaShopScreen, SingleDrawRevealsAndConfirms) {
    Rig r([](PlayerRecord& p) {
        p.set("silver", 500);
        // All five relics are owned already, so whichever of them the draw gives is a duplicate
        // and turns into 2000 particles. own() comes before the pity edit because it resets the
        // whole relics member.
        own(p, {{"dragon_soul", 1},
                {"iron_wall_berserk", 1},
                {"remove_armor", 1},
                {"sword_heart", 1},
                {"twin_dragon", 1}});
        p.edit("relics",
               [&](json& member) { member["pity_counter"] = 79; }); // this draw is the five-star pity
    });
    ASSERT_TRUE(r.press("【抽卡】"));
    // Two quick taps: one draw, the second tap lands on the reveal.
    r.h.double_tap_at(r.centre_of("单抽 (500银两)"));
    // The draw page slept a while before the tap: that time is not the reveal's.
    r.h.frames(1, 0.9);
    EXPECT_EQ(r.shop()->reveal().phase, 0);
    EXPECT_EQ(r.shop()->reveal().time, 0.0);
    // One draw counted and 500 - 500 = 0 silver left: the second tap of the pair did not start
    // another draw.
    EXPECT_EQ(r.relics().get_gacha_count(), 1);
    EXPECT_EQ(r.silver(), 0);
    ASSERT_TRUE(r.shop()->animation_shown());
    EXPECT_EQ(get_int(r.shop()->result_data(), "rarity"), 5);

    // Taps about the reveal do nothing; the back button neither.
    r.h.frames(30);
    r.h.snapshot("gacha_shop_reveal_text");
    r.h.tap_at(QPoint(40, 40));
    r.shop()->on_back_request();
    EXPECT_TRUE(r.shop()->animation_shown());
    // The frames add up from the start of the reveal: 30 before the stray tap, 180 here and 120
    // more below. After 210 the reveal stands in phase 3 and after 330 in phase 4, where the
    // result can be confirmed. A change to the length of a phase shifts these numbers.
    r.h.frames(60 * 3);
    EXPECT_EQ(r.shop()->reveal().phase, 3);
    r.h.snapshot("gacha_shop_reveal_light");
    r.h.frames(60 * 2);
    EXPECT_EQ(r.shop()->reveal().phase, 4);
    r.h.snapshot("gacha_shop_reveal_result");
    // The first 确认 ends the reveal and opens the result popup; the second one, further down,
    // closes the popup and shows the draw page again.
    ASSERT_TRUE(r.press("确认"));
    ASSERT_TRUE(r.shop()->result_shown());
    EXPECT_TRUE(r.h.has_text(u("获得残响！")));
    EXPECT_TRUE(r.h.has_text(u("【五星】")));
    // The conversion note is searched for as a part of each text on the screen, since the label
    // may hold more than the note.
    bool converted = false;
    for (const QString& t : r.h.texts())
        converted |= t.contains(u(" 转化：2000裂隙粒子"));
    EXPECT_TRUE(converted);
    r.h.snapshot("gacha_shop_result_single");
    // The result popup is not redrawn once a second.
    r.h.frames(3, 1.0);
    EXPECT_TRUE(r.shop()->result_shown());
    ASSERT_TRUE(r.press("确认"));
    EXPECT_FALSE(r.shop()->result_shown());
    EXPECT_TRUE(r.h.has_text(u("裂隙粒子: 2000")));
    // The five-star put the counter back to 0, so the full 80 draws lie ahead again.
    EXPECT_TRUE(r.h.has_text(u("距离天铭保底: 80 抽")));
}

TEST(GachaShopScreen, TenDrawChargesOnceAndATapOnTheHiddenConfirmEndsTheReveal) {
    Rig r([](PlayerRecord& p) {
        p.set("silver", 4500);
        p.set("relics", RelicManager::default_relic_state());
        // With 75 draws behind it, the batch reaches the 80th at its fifth draw (75 + 5), so it
        // holds a five-star whatever the other results are. That makes the gold light checked
        // below certain.
        p.edit("relics", [&](json& member) { member["pity_counter"] = 75; });
    });
    ASSERT_TRUE(r.press("【抽卡】"));
    r.h.double_tap_at(r.centre_of("十连 (4500银两)"));
    r.h.frames(1, 0.0);
    EXPECT_EQ(r.silver(), 0);
    EXPECT_EQ(r.relics().get_gacha_count(), 10);
    // A batch is charged once, but counted and recorded as ten single draws.
    EXPECT_EQ(r.relics().get_gacha_records().size(), 10u);
    ASSERT_TRUE(r.shop()->animation_shown());
    EXPECT_EQ(get_list(r.shop()->result_data(), "results").size(), 10u);
    EXPECT_EQ(reveal_light_for(r.shop()->result_data()), RevealLight::Gold); // the pity's five-star

    // Ten frames leave the reveal in phase 0, well before its end. The tap below lands at y = 166
    // + 620 + 12 + 32 = 830, and the invisible button takes it: the reveal is cut short and the
    // result popup opens.
    r.h.frames(10);
    EXPECT_EQ(r.shop()->reveal().phase, 0);
    // The result display and its "确认" stand there, still transparent.
    r.h.tap_at(QPoint(270, 166 + 10 * 62 + 12 + 32));
    r.h.frames(1, 0.0);
    EXPECT_FALSE(r.shop()->animation_shown());
    ASSERT_TRUE(r.shop()->result_shown());
    EXPECT_TRUE(r.h.has_text(u("十连抽卡结果")));
    r.h.snapshot("gacha_shop_result_multi");
    ASSERT_TRUE(r.press("确认"));
    EXPECT_TRUE(r.h.has_text(u("银两: 0")));

    ASSERT_TRUE(r.press("抽卡记录"));
    EXPECT_TRUE(r.h.has_text(u("第 1 / 2 页")));
    // Paging buttons exist only where there is a page to go to: none back from the first page,
    // none forward from the last.
    EXPECT_FALSE(r.h.button(u("上一页")));
    r.h.snapshot("gacha_shop_records");
    ASSERT_TRUE(r.press("下一页"));
    EXPECT_TRUE(r.h.has_text(u("第 2 / 2 页")));
    EXPECT_FALSE(r.h.button(u("下一页")));
    ASSERT_TRUE(r.press("删除记录"));
    EXPECT_TRUE(r.h.has_text(u("【确认删除】")));
    r.h.snapshot("gacha_shop_records_delete");
    ASSERT_TRUE(r.press("取消"));
    // The page index counts from 0, so 1 is the second page: cancelling the deletion leaves the
    // list where it was.
    EXPECT_EQ(r.shop()->records_page(), 1);
    ASSERT_TRUE(r.press("删除记录"));
    ASSERT_TRUE(r.press("确认删除"));
    EXPECT_TRUE(r.h.has_text(u("暂无抽卡记录")));
    // With no records left the delete button stays, but the page counter goes.
    EXPECT_TRUE(r.h.button(u("删除记录")));
    EXPECT_FALSE(r.h.has_text(u("第 1 / 1 页")));
    // Deleting the records clears only the history; the total number of draws is kept apart from
    // it and stays at 10.
    EXPECT_EQ(r.relics().get_gacha_count(), 10);
}

TEST(GachaShopScreen, ExchangeTakesTenThousandParticles) {
    Rig r([](PlayerRecord& p) {
        p.set("rift_particles", 10000);
        // 落樱 is owned from the start at level 2, so buying it later is a duplicate, while 不死鸟 is
        // new and enters at level 1.
        own(p, {{"cherry_blossom", 2}});
    });
    ASSERT_TRUE(r.press("【兑换商店】"));
    EXPECT_TRUE(r.h.has_text(u("裂隙粒子: 10000")));
    EXPECT_TRUE(r.h.has_text(u("每个残响需要 10000 裂隙粒子")));
    r.h.snapshot("gacha_shop_exchange");
    ASSERT_TRUE(r.press("不死鸟 [通用]"));
    r.h.snapshot("gacha_shop_exchange_confirm");
    ASSERT_TRUE(r.press("确认兑换"));
    EXPECT_EQ(r.relics().get_relic_level("phoenix"), 1);
    EXPECT_EQ(r.relics().get_rift_particles(), 0);
    EXPECT_TRUE(r.h.log().contains("兑换成功: 不死鸟"));

    // Short by one: the confirm says so and its button is dead.
    r.h.player().set("rift_particles", 9999);
    ASSERT_TRUE(r.press("落樱 [武士]"));
    EXPECT_TRUE(r.h.has_text(u("裂隙粒子不足！")));
    EXPECT_FALSE(r.h.button(u("确认兑换"))->isEnabled());
    r.h.snapshot("gacha_shop_exchange_short");
    // The tap still finds the disabled button, so press() gives true; the unchanged balance is
    // what shows that nothing was bought.
    ASSERT_TRUE(r.press("确认兑换"));
    EXPECT_EQ(r.relics().get_rift_particles(), 9999);
    // Enough again within a second: the confirm follows the balance.
    r.h.player().set("rift_particles", 10000);
    // Two frames of 0.6 make 1.2 seconds, enough to pass the once-a-second redraw that enables the
    // button again.
    r.h.frames(2, 0.6);
    ASSERT_TRUE(r.press("确认兑换"));
    // The duplicate costs the full price and gives back a fixed part: 10000 - 10000 + 100 = 100.
    // The level stays at 2.
    EXPECT_EQ(r.relics().get_rift_particles(), 100);
    EXPECT_EQ(r.relics().get_relic_level("cherry_blossom"), 2);
    EXPECT_TRUE(r.h.log().contains("重复获得残响 落樱，转换为 100 裂隙粒子"));
}

TEST(GachaShopScreen, OwnedListEquipAndUpgrade) {
    Rig r([](PlayerRecord& p) {
        p.set("profession", "武士");
        p.set("rift_particles", 800);
        own(p, {{"phoenix", 4}, {"twin_dragon", 1}, {"dragon_soul", 3}});
    });
    ASSERT_TRUE(r.press("【我的残响】"));
    EXPECT_FALSE(r.h.has_text(u("当前装备: 双龙戏珠")));
    QStringList rows;
    for (QAbstractButton* b : r.h.buttons())
        if (b->text().contains(u(" Lv."))) rows << b->text();
    // The order of the rows counts too. own() stores the ids alphabetically, dragon_soul, phoenix,
    // twin_dragon, so the page is sorting them itself.
    EXPECT_EQ(rows, (QStringList{u("双龙戏珠 Lv.1"), u("龙魂 Lv.3"), u("不死鸟 Lv.4")}));
    r.h.snapshot("gacha_shop_owned");

    ASSERT_TRUE(r.press("双龙戏珠 Lv.1"));
    EXPECT_TRUE(r.h.has_text(u("【双龙戏珠】")));
    // A relic tied to another profession is marked as less effective but can still be equipped;
    // the hero here is a 武士.
    EXPECT_TRUE(r.h.has_text(u("[锦衣卫专属 - 可装备但效果欠佳]")));
    r.h.snapshot("gacha_shop_detail");
    ASSERT_TRUE(r.press("装备"));
    EXPECT_EQ(r.relics().get_equipped_relic(), "twin_dragon");
    EXPECT_TRUE(r.h.has_text(u("当前装备: 双龙戏珠")));
    // Equipping returns to the list, where the row's label now carries the mark. Rows are found by
    // their whole label, so later taps on this relic have to include it.
    EXPECT_TRUE(r.h.button(u("双龙戏珠 Lv.1 [已装备]")));
    r.h.snapshot("gacha_shop_owned_equipped");

    ASSERT_TRUE(r.press("不死鸟 Lv.4"));
    EXPECT_TRUE(r.h.has_text(u("[通用残响]")));
    ASSERT_TRUE(r.press("升级"));
    EXPECT_TRUE(r.h.has_text(u("当前等级: Lv.4 → Lv.5")));
    EXPECT_TRUE(r.h.has_text(u("消耗: 800 裂隙粒子 (当前: 800)")));
    EXPECT_TRUE(r.h.has_text(u("回复生命: 86% → 88%")));
    r.h.snapshot("gacha_shop_upgrade");
    ASSERT_TRUE(r.press("确认升级"));
    EXPECT_TRUE(r.h.has_text(u("等级: 5")));
    // The step to level 5 costs exactly the 800 particles the hero has, which leaves none for the
    // last upgrade of this test.
    EXPECT_EQ(r.relics().get_rift_particles(), 0);
    ASSERT_TRUE(r.press("升级"));
    EXPECT_TRUE(r.h.has_text(u("已达到最高等级！")));
    EXPECT_TRUE(r.h.has_text(u("冷却时间: 160秒")));
    // At the top level the upgrade page still opens, but it has no confirm button, so 取消 is the
    // way back to the detail page.
    EXPECT_FALSE(r.h.button(u("确认升级")));
    r.h.snapshot("gacha_shop_upgrade_top");
    ASSERT_TRUE(r.press("取消"));
    ASSERT_TRUE(r.press("返回"));

    // Equipped relic: "卸下" takes it off and the marks go.
    ASSERT_TRUE(r.press("双龙戏珠 Lv.1 [已装备]"));
    ASSERT_TRUE(r.press("卸下"));
    EXPECT_EQ(r.relics().get_equipped_relic(), "");
    EXPECT_FALSE(r.h.has_text(u("当前装备: 双龙戏珠")));
    EXPECT_TRUE(r.h.button(u("双龙戏珠 Lv.1")));

    // Short of particles: the price is red and the level stays.
    ASSERT_TRUE(r.press("龙魂 Lv.3"));
    ASSERT_TRUE(r.press("升级"));
    EXPECT_TRUE(r.h.has_text(u("叠满层数: 8 → 7")));
    // The balance is 0 after the earlier upgrade. The button can be tapped, but the level stays at
    // 3 both in the manager and on the page.
    ASSERT_TRUE(r.press("确认升级"));
    EXPECT_EQ(r.relics().get_relic_level("dragon_soul"), 3);
    EXPECT_TRUE(r.h.has_text(u("等级: 3")));
}

TEST(GachaShopScreen, OwnedListKeepsItsPlaceAndADragOpensNothing) {
    // Twelve relics: more than the list shows at once.
    json catalogue = {{"relics", json::array()}};
    // The same ids go into the catalogue and into the owned levels, so each owned relic has a name
    // and rarity to show. Names run from 残响10 to 残响21; relic_10 is 残响20.
    std::map<std::string, int> levels;
    for (int i = 0; i < 12; ++i) {
        const std::string id = "relic_" + std::to_string(i);
        catalogue["relics"].push_back({{"id", id}, {"name", "残响" + std::to_string(10 + i)}, {"rarity", 4}});
        levels[id] = 1;
    }
    Rig r([&](PlayerRecord& p) { own(p, levels); }, catalogue.dump());
    ASSERT_TRUE(r.press("【我的残响】"));
    ui::DragScrollArea* list = r.shop()->owned_list();
    ASSERT_TRUE(list);
    r.h.snapshot("gacha_shop_owned_long");
    const int max = list->verticalScrollBar()->maximum();
    ASSERT_GT(max, 0);
    r.h.drag(QPoint(270, 600), QPoint(270, 300));
    r.h.frames(1, 0.0);
    // 装备 belongs to the detail page, so its absence shows that the drag opened no relic.
    EXPECT_FALSE(r.h.has_text(u("装备")));
    // The list is asked for anew at each reading, because the page rebuilds it and an older
    // pointer may no longer be valid.
    const int offset = r.shop()->owned_list()->verticalScrollBar()->value();
    EXPECT_GT(offset, 0);
    r.h.frames(3, 1.0); // rebuilt each second
    EXPECT_EQ(r.shop()->owned_list()->verticalScrollBar()->value(), offset);
    ASSERT_TRUE(r.press("残响20 Lv.1"));
    EXPECT_TRUE(r.h.has_text(u("【残响20】")));
    ASSERT_TRUE(r.press("返回"));
    // The offset also has to survive the way through a relic's detail page, not just the timed
    // rebuild.
    EXPECT_EQ(r.shop()->owned_list()->verticalScrollBar()->value(), offset);
}

// Only the height counts: a press that wanders 40 units sideways on a row is still a tap
// and opens the relic, while 12 units up or down make it a drag that opens nothing.
TEST(GachaShopScreen, AnOwnedRowTellsADragByItsHeightAlone) {
    struct Case {
        QPoint move;
        bool opens;
    };
    // Together the cases put the limit for height above 6 and at no more than 12 units. {-40, 6}
    // still opens despite its long way sideways, while {30, -12} shows that moving up counts like
    // moving down.
    for (const Case& c :
         {Case{{40, 0}, true}, Case{{-40, 6}, true}, Case{{0, 12}, false}, Case{{30, -12}, false}}) {
        // Folds the move into one number that differs for each case: 4000, -3994, 12 and 2988.
        SCOPED_TRACE(c.move.x() * 100 + c.move.y());
        Rig r([](PlayerRecord& p) { own(p, {{"phoenix", 1}}); });
        ASSERT_TRUE(r.press("【我的残响】"));
        // Only one relic is owned, so the first button found in the list's content is its row.
        QAbstractButton* row = r.shop()->owned_list()->content()->findChild<QAbstractButton*>();
        ASSERT_NE(row, nullptr);
        const QPoint at = row->mapTo(r.h.host().canvas(), row->rect().center());
        r.h.drag(at, at + c.move, 4);
        r.h.frames(1, 0.0);
        // The detail page offers 装备 or 卸下 depending on whether the relic is equipped; either one
        // means that it opened.
        EXPECT_EQ(r.h.has_text(u("装备")) || r.h.has_text(u("卸下")), c.opens);
    }
}

TEST(GachaShopScreen, NothingOwned) {
    Rig r;
    ASSERT_TRUE(r.press("【我的残响】"));
    EXPECT_TRUE(r.h.has_text(u("暂无残响，快去抽卡吧！")));
    // With nothing owned the page builds no list at all, so owned_list() is null here and callers
    // have to check it before use.
    EXPECT_FALSE(r.shop()->owned_list());
    r.h.snapshot("gacha_shop_owned_empty");
}

} // namespace
} // namespace sy
