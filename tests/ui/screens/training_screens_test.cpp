/*
 * Plays the body technique and profession potential screens on a real player record and checks
 * what each tap does to levels, currency and computed attributes. Tests start through open_on,
 * which prepares a hero, lets a callback adjust the record and then opens the screen anew. Most
 * steps tap a card or button, then compare the record with the text on the page. Rebuilds get
 * special attention: widgets are looked up again after a change, and periodic refreshes must keep
 * the list's position. The last test renders the pages to picture files.
 */
#include <QAbstractButton>
#include <QFileInfo>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/body_technique.h"
#include "ui/screens/profession_potential.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;
using ui::BodyTechniqueScreen;
using ui::ProfessionPotentialScreen;

QString qs(const char* s) { return QString::fromUtf8(s); }

// A new hero changed by setup, then the named screen opened on it.
template <class S>
S* open_on(UiHarness& h, const char* screen, const std::function<void(PlayerRecord&)>& setup = {}) {
    h.open(screen); // on the bare start-up record first
    h.gm().new_game();
    // Set before setup runs, so a test can choose another profession or an empty one.
    h.player().set("profession", "锦衣卫");
    if (setup) setup(h.player());
    h.gm().change_scene_to(screen);
    // Carries out the switch at once, so the returned pointer belongs to the screen built on the
    // prepared record and not to the first one.
    h.host().apply_pending_switch();
    return h.screen_as<S>();
}

// Taken from the computed attributes, not from a stored field, so a difference shows that an
// upgrade reaches the hero's sheet.
std::int64_t attack(UiHarness& h) { return get_int(h.gm().calc_player_attributes(1), "final_attack"); }

// ---- body techniques ----------------------------------------------------------------------

TEST(BodyTechniqueScreen, OpeningFillsInTheLevelMap) {
    UiHarness h;
    open_on<BodyTechniqueScreen>(h, "body_technique", [](PlayerRecord& p) {
        // Without the map at all, opening must create it with an entry for each of the 15
        // techniques.
        p.erase("body_techniques");
        p.set("fight_qi", 0);
    });
    ASSERT_TRUE(h.player()["body_techniques"].is_object());
    EXPECT_EQ(h.player()["body_techniques"].size(), 15u);

    UiHarness kept;
    open_on<BodyTechniqueScreen>(kept, "body_technique", [](PlayerRecord& p) {
        // A map with one entry is completed, not replaced: 霸王拳 keeps level 4 and 14 others join
        // it, which again makes 15.
        p.set("body_techniques", {{"霸王拳", 4}});
    });
    EXPECT_EQ(kept.player()["body_techniques"]["霸王拳"], 4);
    EXPECT_EQ(kept.player()["body_techniques"].size(), 15u);
}

TEST(BodyTechniqueScreen, AnUpgradeRaisesTheLevelAndTheSheet) {
    UiHarness h;
    BodyTechniqueScreen* s =
        open_on<BodyTechniqueScreen>(h, "body_technique", [](PlayerRecord& p) { p.set("fight_qi", 100); });
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(h.has_text(qs("当前斗气：100 点")));
    const std::int64_t before = attack(h);

    // The first level costs 50, so 100 fight qi become 50 and the attack rises by 10.
    h.tap(s->upgrade_button("金钢拳"));
    EXPECT_EQ(h.player()["body_techniques"]["金钢拳"], 1);
    EXPECT_EQ(h.player()["fight_qi"], 50);
    EXPECT_EQ(attack(h), before + 10);
    EXPECT_TRUE(h.has_text(qs("当前斗气：50 点")));
    EXPECT_TRUE(h.has_text(qs("等级：1/5")));

    // 50 does not cover the next 80: the grey button does nothing, the card still says 可升级.
    h.tap(s->upgrade_button("金钢拳"));
    EXPECT_EQ(h.player()["body_techniques"]["金钢拳"], 1);
    EXPECT_EQ(h.player()["fight_qi"], 50);
    // The status on a card tells whether the technique is below its top level, not whether the
    // player can pay. All 15 still count as 可升级.
    EXPECT_EQ(h.texts().count(qs("可升级")), 15);
}

TEST(BodyTechniqueScreen, DetailPopupShowsCostsAndGains) {
    UiHarness h;
    BodyTechniqueScreen* s = open_on<BodyTechniqueScreen>(h, "body_technique", [](PlayerRecord& p) {
        p.set("fight_qi", 60);
        // One technique at its top level and one not yet learned, the two ends of what the popup
        // has to show.
        p.set("body_techniques", {{"金钢拳", 5}, {"幻影分身术", 0}});
    });
    // A maxed card: gold status and 满级 beneath it.
    EXPECT_TRUE(h.has_text(qs("已满级")));
    EXPECT_EQ(s->upgrade_button("金钢拳")->text(), qs("满级"));

    h.tap(s->card("金钢拳"));
    ASSERT_TRUE(s->detail_popup_shown());
    // While the popup is up the page's widgets do not exist, so a lookup gives null. Code that
    // keeps a card pointer across this change would hold a dead one.
    EXPECT_EQ(s->card("霸王拳"), nullptr); // the popup replaces the page
    EXPECT_EQ(h.button(qs("一键升级")), nullptr);
    EXPECT_TRUE(h.has_text(qs("类别：拳法类")));
    EXPECT_TRUE(h.has_text(qs("等级：5 / 5")));
    EXPECT_TRUE(h.has_text(qs("· 攻击力+10")));
    EXPECT_TRUE(h.has_text(qs("当前等级增益：")));
    // The line above gives the gain per level, this one the gain at the present level: 5 x 10 =
    // 50.
    EXPECT_TRUE(h.has_text(qs("· 攻击力+50")));
    EXPECT_TRUE(h.has_text(qs("· 暴击率+10%")));
    // The cost line stays even at the top level and simply goes on with the series: 50 for the
    // first level, 30 more for each level held, so 50 + 5 x 30 = 200.
    EXPECT_TRUE(h.has_text(qs("升级消耗：200 斗气")));
    EXPECT_NE(h.button(qs("满级")), nullptr);
    ASSERT_TRUE(h.tap_button(qs("×")));
    EXPECT_FALSE(s->detail_popup_shown());

    h.tap(s->card("幻影分身术"));
    // At level 0 there is no present gain, so its heading is left out as well.
    EXPECT_FALSE(h.has_text(qs("当前等级增益：")));
    EXPECT_TRUE(h.has_text(qs("升级消耗：70 斗气")));
    EXPECT_NE(h.button(qs("斗气不足")), nullptr);
    // 60 fight qi do not cover 70. The button can be tapped, but it neither buys nor closes the
    // popup.
    ASSERT_TRUE(h.tap_button(qs("斗气不足")));
    EXPECT_TRUE(s->detail_popup_shown());
    h.tap_button(qs("×"));

    // An upgrade from the popup returns to the page.
    h.player().set("fight_qi", 70);
    // The popup is opened again after the record was changed, so its button is built from the new
    // 70, which is exactly the price.
    h.tap(s->card("幻影分身术"));
    ASSERT_TRUE(h.tap_button(qs("升级")));
    EXPECT_FALSE(s->detail_popup_shown());
    EXPECT_EQ(h.player()["body_techniques"]["幻影分身术"], 1);
    EXPECT_EQ(h.player()["fight_qi"], 0);
    // The attribute sheet keeps the attack speed as text with three decimals, hence the comparison
    // with a string.
    EXPECT_EQ(get_text(h.gm().calc_player_attributes(1), "攻击速度"), "0.960");
}

TEST(BodyTechniqueScreen, OneClickBuysWholeTechniquesAndLeadsBack) {
    UiHarness h;
    open_on<BodyTechniqueScreen>(h, "body_technique", [](PlayerRecord& p) { p.set("fight_qi", 1000); });
    ASSERT_TRUE(h.tap_button(qs("一键升级")));
    EXPECT_EQ(h.player()["body_techniques"]["金钢拳"], 5);
    EXPECT_EQ(h.player()["body_techniques"]["疾风步"], 5);
    // 金钢拳 takes 50 + 80 + 110 + 140 + 170 = 550 and 疾风步 the other 400, so 950 of the 1000 are
    // spent.
    EXPECT_EQ(h.player()["fight_qi"], 50);
    EXPECT_TRUE(h.has_text(qs("当前斗气：50 点")));
    EXPECT_EQ(h.texts().count(qs("已满级")), 2);
    // Body techniques earn no titles and the screen never checks.
    EXPECT_FALSE(h.log().contains("称号解锁"));

    ASSERT_TRUE(h.tap_button(qs("返回主界面")));
    EXPECT_EQ(h.gm().current_scene, scene_path_for("main_game"));
}

// The record is changed behind the screen's back. After 30 frames the old value must still stand,
// and after 65 the new one must show, so the rebuild falls between the two.
TEST(BodyTechniqueScreen, PeriodicRebuildFollowsTheRecord) {
    UiHarness h;
    open_on<BodyTechniqueScreen>(h, "body_technique", [](PlayerRecord& p) { p.set("fight_qi", 10); });
    h.player().set("fight_qi", 777);
    h.frames(30);
    EXPECT_TRUE(h.has_text(qs("当前斗气：10 点")));
    h.frames(35);
    EXPECT_TRUE(h.has_text(qs("当前斗气：777 点")));
}

// ---- profession potentials -----------------------------------------------------------------

TEST(PotentialScreen, OpeningFillsInEveryProfessionsRows) {
    UiHarness h;
    ProfessionPotentialScreen* s = open_on<ProfessionPotentialScreen>(
        h, "profession_potential", [](PlayerRecord& p) { p.erase("profession_potentials"); });
    // The 20 rows are more than this hero's five categories: 咒术奥义, which is not among them, gets
    // its level 0 too.
    EXPECT_EQ(h.player()["profession_potentials"].size(), 20u);
    EXPECT_EQ(h.player()["profession_potentials"]["咒术奥义"], 0);
    // All five categories folded, the list at the top.
    for (const char* c : {"锦衣内功", "官威震慑", "密探身法", "审讯拷问", "锦衣卫魂"}) {
        ASSERT_NE(s->category_toggle(c), nullptr) << c;
        EXPECT_EQ(s->category_toggle(c)->text(), qs("▶"));
        // A folded category has no card at all, so tests must open it before looking for its card
        // or upgrade button.
        EXPECT_EQ(s->card(c), nullptr);
    }
    EXPECT_EQ(s->list()->verticalScrollBar()->value(), 0);
}

TEST(PotentialScreen, SingleUpgradeRaisesTheSheetAndChecksTitles) {
    UiHarness h;
    ProfessionPotentialScreen* s = open_on<ProfessionPotentialScreen>(
        h, "profession_potential", [](PlayerRecord& p) { p.set("fame", 60); });
    const std::int64_t before = attack(h);
    h.tap(s->category_toggle("锦衣内功"));
    EXPECT_EQ(s->category_toggle("锦衣内功")->text(), qs("▼"));
    EXPECT_TRUE(h.has_text(qs("消耗：60 名望")));
    h.tap(s->upgrade_button("锦衣内功"));
    EXPECT_EQ(h.player()["profession_potentials"]["锦衣内功"], 1);
    EXPECT_EQ(h.player()["fame"], 0);
    EXPECT_EQ(attack(h), before + 20);
    EXPECT_TRUE(h.has_text(qs("等级：1/10")));
    // The price grows by half the base for each level held: 60 + 60 x 1 / 2 = 90.
    EXPECT_TRUE(h.has_text(qs("消耗：90 名望")));
    // The single upgrade runs the title check at once.
    EXPECT_TRUE(h.gm().is_title_got("初窥门径"));
    EXPECT_TRUE(h.gm().has_pending_title_unlock());
    EXPECT_TRUE(h.log().contains("称号解锁: 初窥门径"));
}

TEST(PotentialScreen, OneClickLeavesTitlesForTheHub) {
    UiHarness h;
    ProfessionPotentialScreen* s = open_on<ProfessionPotentialScreen>(
        h, "profession_potential", [](PlayerRecord& p) { p.set("fame", 2000); });
    ASSERT_TRUE(h.tap_button(qs("一键升级")));
    EXPECT_EQ(h.player()["profession_potentials"]["锦衣内功"], 10);
    // Ten levels cost 60, 90, 120 and so on up to 330, together 1950, which leaves 50 of the 2000.
    EXPECT_EQ(h.player()["fame"], 50);
    EXPECT_TRUE(h.has_text(qs("当前名望：50 点")));
    // Unlike the single upgrade, the one-click purchase does not run the title check, even though
    // the conditions are now met.
    EXPECT_FALSE(h.gm().is_title_got("初窥门径"));
    EXPECT_FALSE(h.gm().is_title_got("略有小成"));
    EXPECT_FALSE(h.log().contains("称号解锁"));

    // A maxed card: 满级 and the red cost line at 6 x base.
    h.tap(s->category_toggle("锦衣内功"));
    EXPECT_EQ(s->upgrade_button("锦衣内功")->text(), qs("满级"));
    EXPECT_TRUE(h.has_text(qs("消耗：360 名望")));

    // The hub's check then unlocks both, in row order.
    const auto unlocked = h.gm().check_title_unlock_conditions();
    // The titles are still to be had afterwards: nothing was lost by skipping the check, it was
    // merely put off.
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "初窥门径"), unlocked.end());
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "略有小成"), unlocked.end());
}

TEST(PotentialScreen, DetailPopupAndItsButton) {
    UiHarness h;
    ProfessionPotentialScreen* s =
        open_on<ProfessionPotentialScreen>(h, "profession_potential", [](PlayerRecord& p) {
            p.set("fame", 100);
            // Level 3 with 100 fame: high enough for gains to show and too poor for the next level
            // at 137.
            p.set("profession_potentials", {{"官威震慑", 3}});
        });
    h.tap(s->category_toggle("官威震慑"));
    h.tap(s->card("官威震慑"));
    ASSERT_TRUE(s->detail_popup_shown());
    EXPECT_EQ(s->list(), nullptr);
    EXPECT_TRUE(h.has_text(qs("类别：官威震慑")));
    EXPECT_TRUE(h.has_text(qs("等级：3 / 10")));
    EXPECT_TRUE(h.has_text(qs("· 眩晕概率+0.5%→+5%（每级+0.5%）"))); // the third text shows here
    EXPECT_TRUE(h.has_text(qs("· 暴击伤害+15%")));
    // 3 levels of 0.5% each.
    EXPECT_TRUE(h.has_text(qs("· 眩晕概率+1.5%")));
    EXPECT_TRUE(h.has_text(qs("升级消耗：137 名望"))); // 55 + floor(165 / 2)
    ASSERT_NE(h.button(qs("名望不足")), nullptr);
    h.tap_button(qs("名望不足"));
    EXPECT_TRUE(s->detail_popup_shown());
    EXPECT_EQ(h.player()["profession_potentials"]["官威震慑"], 3);

    // Closing and opening the popup makes it read the new fame; a shown popup is not rebuilt. 137
    // is the exact price, so 0 remains.
    h.player().set("fame", 137);
    h.tap_button(qs("×"));
    h.tap(s->card("官威震慑"));
    ASSERT_TRUE(h.tap_button(qs("升级")));
    EXPECT_FALSE(s->detail_popup_shown());
    EXPECT_EQ(h.player()["profession_potentials"]["官威震慑"], 4);
    EXPECT_EQ(h.player()["fame"], 0);
    // Back on the page, the category still open.
    ASSERT_NE(s->card("官威震慑"), nullptr);

    h.tap(s->card("锦衣内功")); // folded: no card to tap
    EXPECT_FALSE(s->detail_popup_shown());
}

TEST(PotentialScreen, ScrollPositionSurvivesRebuildsAndThePopup) {
    UiHarness h;
    ProfessionPotentialScreen* s = open_on<ProfessionPotentialScreen>(
        h, "profession_potential", [](PlayerRecord& p) { p.set("fame", 500); });
    // Lower headers may lie below the visible part of the list: press them directly.
    for (const char* c : {"锦衣内功", "官威震慑", "密探身法", "审讯拷问", "锦衣卫魂"})
        s->category_toggle(c)->click();
    // With the five categories open the list is longer than the window, which gives the positions
    // below room to be reached.
    QScrollBar* bar = s->list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 400);

    // A drag moves the list one and a half times the finger's travel.
    const QPoint from(270, 700), to(270, 600);
    h.drag(from, to, 10);
    // The finger travels from 700 to 600, and 100 x 1.5 = 150. The list is looked up again for
    // each check because a rebuild replaces it together with its scroll bar.
    EXPECT_EQ(s->list()->verticalScrollBar()->value(), 150);
    // The screen keeps the position itself; a rebuilt list has no memory of the old one and must
    // be set back from this value.
    EXPECT_EQ(s->scroll_offset(), 150);

    s->list()->verticalScrollBar()->setValue(420);
    h.frames(65); // the periodic rebuild
    EXPECT_EQ(s->list()->verticalScrollBar()->value(), 420);

    s->upgrade_button("审讯拷问")->click(); // an upgrade rebuilds
    EXPECT_EQ(h.player()["profession_potentials"]["审讯拷问"], 1);
    EXPECT_EQ(s->list()->verticalScrollBar()->value(), 420);

    s->card("审讯拷问")->click();
    ASSERT_TRUE(s->detail_popup_shown());
    h.frames(65); // no rebuild while the popup is shown
    // The popup removed the list entirely. Closing it builds a new one, which has to return to 420
    // from the kept position.
    h.tap_button(qs("×"));
    ASSERT_NE(s->list(), nullptr);
    EXPECT_EQ(s->list()->verticalScrollBar()->value(), 420);

    // A new visit starts folded and at the top.
    h.gm().change_scene_to("profession_potential");
    h.host().apply_pending_switch();
    // The switch replaced the screen, so the earlier pointer must not be used from here on.
    // Folding and position belong to the visit, not to the player record.
    auto* again = h.screen_as<ProfessionPotentialScreen>();
    EXPECT_FALSE(again->is_expanded("锦衣内功"));
    EXPECT_EQ(again->list()->verticalScrollBar()->value(), 0);
}

TEST(PotentialScreen, AProfessionWithoutPotentials) {
    // An empty profession and one without potentials must behave alike: a notice in place of the
    // list, and no crash on the missing rows.
    for (const char* profession : {"", "游侠"}) {
        UiHarness h;
        ProfessionPotentialScreen* s =
            open_on<ProfessionPotentialScreen>(h, "profession_potential", [&](PlayerRecord& p) {
                p.set("profession", profession);
                p.set("fame", 99999);
            });
        EXPECT_TRUE(h.has_text(qs("当前职业暂无职业潜能")));
        EXPECT_EQ(s->list(), nullptr);
        EXPECT_NE(h.button(qs("返回主界面")), nullptr);
        // The button is there and can be pressed. With 99999 fame, spending nothing shows that
        // there was nothing to buy, not that money was short.
        ASSERT_TRUE(h.tap_button(qs("一键升级")));
        EXPECT_EQ(h.player()["fame"], 99999);
        EXPECT_FALSE(h.log().contains("一键升级"));
    }
}

// ---- pictures ------------------------------------------------------------------------------

TEST(TrainingScreensLook, RendersEveryPage) {
    // Collects the path each snapshot returns. The end of the test checks that the files were
    // written, not what they look like.
    std::vector<std::string> files;
    {
        // Each block has a harness of its own, closed before the next one opens, so no record or
        // screen carries over.
        UiHarness h;
        BodyTechniqueScreen* s = open_on<BodyTechniqueScreen>(h, "body_technique", [](PlayerRecord& p) {
            p.set("fight_qi", 320);
            p.set("body_techniques", {{"金钢拳", 5}, {"疾风步", 2}, {"铁布衫", 1}, {"霸王拳", 4}});
        });
        files.push_back(h.snapshot("body_technique_main"));
        h.tap(s->card("疾风步"));
        files.push_back(h.snapshot("body_technique_popup"));
    }
    {
        UiHarness h;
        ProfessionPotentialScreen* s =
            open_on<ProfessionPotentialScreen>(h, "profession_potential", [](PlayerRecord& p) {
                p.set("fame", 420);
                p.set("profession_potentials", {{"锦衣内功", 10}, {"官威震慑", 3}});
            });
        files.push_back(h.snapshot("profession_potential_folded"));
        h.tap(s->category_toggle("锦衣内功"));
        h.tap(s->category_toggle("官威震慑"));
        // Pressed directly: with two categories open above it, this header may lie below the
        // visible part of the list, where a tap by position would miss.
        s->category_toggle("锦衣卫魂")->click();
        files.push_back(h.snapshot("profession_potential_open"));
        h.tap(s->card("官威震慑"));
        files.push_back(h.snapshot("profession_potential_popup"));
    }
    {
        UiHarness h;
        open_on<ProfessionPotentialScreen>(h, "profession_potential",
                                           [](PlayerRecord& p) { p.set("profession", ""); });
        files.push_back(h.snapshot("profession_potential_none"));
    }
    for (const auto& f : files)
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(f))) << f;
}

} // namespace
} // namespace sy
