/*
 * Checks the hero archive by opening it on a prepared player record, tapping its buttons, and
 * reading back the current page, the texts, the log and the record. open_archive builds the hero
 * and lets a test change the record before the screen is created. Changes made after that show up
 * through the screen's one-second rebuild, so such tests run a little over a second of frames
 * before looking. Tests share no state: each makes its own UiHarness, and some make a second one
 * for a contrasting record.
 */
#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/screens/hero_archive.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;
using ui::HeroArchiveScreen;

QString qs(const char* s) { return QString::fromUtf8(s); }

// A new hero with the record changed by setup, then the archive opened on it.
HeroArchiveScreen* open_archive(UiHarness& h, const std::function<void(PlayerRecord&)>& setup = {}) {
    h.open("hero_archive"); // on the bare start-up record first
    h.gm().new_game();
    h.player().set("nickname", "沈孤舟");
    h.player().set("profession", "锦衣卫");
    h.player().set("camp", "为皇帝效力");
    // Runs after the defaults above, so a test can replace profession or camp, and before the
    // switch below, so the new screen finds the changed record.
    if (setup) setup(h.player());
    h.gm().change_scene_to("hero_archive");
    h.host().apply_pending_switch();
    // The pointer belongs to the screen just opened; after another scene switch it has to be
    // fetched again.
    return h.screen_as<HeroArchiveScreen>();
}

TEST(HeroArchive, DefaultTabOpensItsPageOnceAndOnlyForKnownPages) {
    // A known page is opened and its request erased from the record. 背包 is no page of the archive,
    // so the main page opens and the request stays.
    const struct {
        const char* tab;
        const char* page;
        bool erased;
    } cases[] = {{"属性总览", "属性总览", true}, {"所属", "所属", true}, {"背包", "main", false}};
    for (const auto& c : cases) {
        // A new harness for each case, so no request left by one case can reach the next.
        UiHarness h;
        HeroArchiveScreen* a = open_archive(h, [&](PlayerRecord& p) { p.set("archive_default_tab", c.tab); });
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->current_page(), c.page) << c.tab;
        EXPECT_EQ(h.player().contains("archive_default_tab"), !c.erased) << c.tab;
    }
    // The hub's card tap asks for the attribute page; the next visit opens the main page.
    UiHarness h;
    open_archive(h, [](PlayerRecord& p) { p.set("archive_default_tab", "属性总览"); });
    EXPECT_TRUE(h.has_text(qs("—— 最终属性 ——")));
    // Switching to the same scene builds the screen again. The request was used up by the first
    // visit, so this one has nothing to follow.
    h.gm().change_scene_to("hero_archive");
    h.host().apply_pending_switch();
    EXPECT_EQ(h.screen_as<HeroArchiveScreen>()->current_page(), "main");
    EXPECT_TRUE(h.has_text(qs("【侠客档案】")));
}

TEST(HeroArchive, MainPageShowsTheProfileAndLeadsBack) {
    UiHarness h;
    open_archive(h, [](PlayerRecord& p) { p.set("uid", "123456789"); });
    EXPECT_TRUE(h.has_text(qs("已步入江湖：0 天")));
    EXPECT_TRUE(h.has_text(qs("UID: 123456789")));
    EXPECT_TRUE(h.has_text(qs("沈孤舟")));
    // Goes through the screen's own list of options, so an option added there without a button
    // fails here.
    for (const char* option : HeroArchiveScreen::ARCHIVE_OPTIONS)
        EXPECT_NE(h.button(qs(option)), nullptr) << option;

    ASSERT_TRUE(h.tap_button(qs("结伴")));
    EXPECT_TRUE(h.has_text(qs("功能待开发，敬请期待")));
    EXPECT_TRUE(h.log().contains("点击选项: 结伴"));
    ASSERT_TRUE(h.tap_button(qs("返回档案")));
    EXPECT_TRUE(h.log().contains("返回档案"));
    ASSERT_TRUE(h.tap_button(qs("返回主界面")));
    EXPECT_EQ(h.gm().current_scene, scene_path_for("main_game"));

    // No uid, no UID line.
    UiHarness bare;
    open_archive(bare, [](PlayerRecord& p) { p.erase("uid"); });
    // Every text is searched for the prefix, because an empty UID line would be as wrong as a
    // filled one.
    for (const QString& t : bare.texts())
        EXPECT_FALSE(t.startsWith("UID:")) << t.toStdString();
}

TEST(HeroArchive, WearingATitleAmongTheFirstFour) {
    UiHarness h;
    HeroArchiveScreen* a = open_archive(h, [](PlayerRecord& p) {
        p.set("unlocked_titles", {"初入江湖", "初窥门径", "略有小成", "咸鱼翻身", "大侠饶命", "盖世神功"});
        p.set("current_title", "大侠饶命"); // fifth: listed nowhere, so no row is worn
    });
    ASSERT_TRUE(h.tap_button(qs("称号")));
    EXPECT_EQ(a->current_page(), "称号");
    EXPECT_TRUE(h.has_text(qs("略有小成")));
    EXPECT_FALSE(h.has_text(qs("大侠饶命")));
    EXPECT_FALSE(h.has_text(qs("盖世神功")));
    EXPECT_FALSE(h.has_text(qs("已佩戴")));
    // Counts whole texts, so 已佩戴 is not taken for 佩戴. Six titles are owned and four rows listed,
    // and with the worn title outside them all four offer the button.
    EXPECT_EQ(h.texts().count(qs("佩戴")), 4);

    // The second row's button wears 初窥门径.
    auto buttons = h.buttons();
    std::vector<QAbstractButton*> wear;
    for (auto* b : buttons) {
        if (b->text() == qs("佩戴")) wear.push_back(b);
    }
    ASSERT_EQ(wear.size(), 4u);
    h.tap(wear[1]);
    EXPECT_EQ(h.player()["current_title"], "初窥门径");
    EXPECT_TRUE(h.log().contains("佩戴称号: 初窥门径"));
    EXPECT_TRUE(h.has_text(qs("已佩戴")));
    // Exactly one row changed from 佩戴 to 已佩戴: four buttons become three.
    EXPECT_EQ(h.texts().count(qs("佩戴")), 3);

    UiHarness none;
    // Here the key is missing altogether, which must read as owning no titles.
    open_archive(none, [](PlayerRecord& p) { p.erase("unlocked_titles"); });
    ASSERT_TRUE(none.tap_button(qs("称号")));
    EXPECT_TRUE(none.has_text(qs("暂未获得任何称号")));
}

TEST(HeroArchive, LeavingAndJoiningACamp) {
    UiHarness h;
    HeroArchiveScreen* a = open_archive(h);
    ASSERT_TRUE(h.tap_button(qs("所属")));
    EXPECT_TRUE(h.has_text(qs("效命阵营：为皇帝效力")));

    ASSERT_TRUE(h.tap_button(qs("脱离组织"))); // at once, no confirmation
    // Leaving does not clear the camp but sets it to 只求自由, which is also one of the two choices
    // offered when joining.
    EXPECT_EQ(h.player()["camp"], "只求自由");
    EXPECT_TRUE(h.log().contains("阵营操作: 脱离组织"));
    EXPECT_TRUE(h.has_text(qs("效命阵营：只求自由")));

    ASSERT_TRUE(h.tap_button(qs("加入组织")));
    EXPECT_TRUE(a->camp_selection_shown());
    EXPECT_TRUE(h.has_text(qs("【锦衣卫】- 择主而事")));
    EXPECT_NE(h.button(qs("为皇帝效力")), nullptr);
    EXPECT_NE(h.button(qs("只求自由")), nullptr);
    EXPECT_EQ(h.button(qs("返回档案")), nullptr); // left only by confirming

    ASSERT_TRUE(h.tap_button(qs("确认选择")));
    // Confirming with nothing chosen only logs a hint; the selection stays open and the record is
    // untouched.
    EXPECT_TRUE(h.log().contains("请先选择一个阵营"));
    EXPECT_TRUE(a->camp_selection_shown());

    ASSERT_TRUE(h.tap_button(qs("为皇帝效力")));
    // The choice lives in the screen until it is confirmed; the camp in the record is still 只求自由
    // further down.
    EXPECT_EQ(a->chosen_camp(), "为皇帝效力");
    // The one-second rebuild pauses while choosing, even when the record changes; the
    // choice stays.
    const int builds = a->builds();
    h.player().set("fame", 12);
    // More than twice the 70 frames that are enough for a rebuild at the end of this test, so an
    // unchanged build count shows that the timer is really held.
    h.frames(150);
    EXPECT_EQ(a->builds(), builds);
    EXPECT_EQ(a->chosen_camp(), "为皇帝效力");
    EXPECT_EQ(h.player()["camp"], "只求自由");

    ASSERT_TRUE(h.tap_button(qs("重新选择")));
    // Choosing again empties the choice, so a camp has to be tapped once more before confirming.
    EXPECT_EQ(a->chosen_camp(), "");
    ASSERT_TRUE(h.tap_button(qs("为皇帝效力")));
    ASSERT_TRUE(h.tap_button(qs("确认选择")));
    EXPECT_EQ(h.player()["camp"], "为皇帝效力");
    EXPECT_FALSE(a->camp_selection_shown());
    EXPECT_TRUE(h.log().contains("确认加入阵营: 为皇帝效力"));
    EXPECT_TRUE(h.has_text(qs("效命阵营：为皇帝效力")));
    // Back on the camp page the timer follows the record again.
    const int after = a->builds();
    // A value other than the 12 set before, so that the record differs from what was last drawn.
    h.player().set("fame", 13);
    h.frames(70);
    EXPECT_GT(a->builds(), after);
}

TEST(HeroArchive, TalismanMasterServesNoCamp) {
    UiHarness h;
    open_archive(h, [](PlayerRecord& p) {
        p.set("profession", "符咒术士");
        p.set("camp", "只求自由");
    });
    ASSERT_TRUE(h.tap_button(qs("所属")));
    EXPECT_TRUE(h.has_text(qs("符咒术士不受任何组织束缚")));
    // Neither button is offered, although the camp in the record is the same 只求自由 from which the
    // other profession can join.
    EXPECT_EQ(h.button(qs("加入组织")), nullptr);
    EXPECT_EQ(h.button(qs("脱离组织")), nullptr);
}

TEST(HeroArchive, AttributePageMatchesTheSheet) {
    UiHarness h;
    open_archive(h, [](PlayerRecord& p) {
        p.set("level", 7);
        p.set("experience", 530);
        p.set("body_techniques", {{"金钢拳", 2}});
        p.set("profession_potentials", {{"锦衣卫魂", 3}});
        p.set("archive_default_tab", "属性总览");
    });
    EXPECT_TRUE(h.has_text(qs("当前等级：Lv.7")));
    EXPECT_TRUE(h.has_text(qs("经验值：530/550")));
    // The expected values are computed by the game for the same level and record instead of being
    // written out, so a change of balance does not break this loop.
    const json sheet = h.gm().calc_player_attributes(7);
    for (const char* key : {"生命值", "攻击力", "防御力", "暴击率", "暴击伤害", "伤害减免", "伤害加成",
                            "闪避", "命中", "眩晕概率", "速度", "攻击速度", "气场"}) {
        const QString line = qs(key) + qs("：") + QString::fromStdString(get_text(sheet, key));
        EXPECT_TRUE(h.has_text(line)) << line.toStdString();
    }

    // The detail lists fold out under their toggles.
    EXPECT_FALSE(h.has_text(qs("攻击力：+20")));
    ASSERT_TRUE(h.tap_button(qs("▶ 体术加成")));
    EXPECT_NE(h.button(qs("▼ 体术加成")), nullptr);
    EXPECT_TRUE(h.has_text(qs("攻击力：+20")));
    EXPECT_TRUE(h.has_text(qs("暴击率：+4.0%")));
    // A bonus of zero is listed too, not left out.
    EXPECT_TRUE(h.has_text(qs("攻击范围：+0.0")));
    ASSERT_TRUE(h.tap_button(qs("▶ 职业潜能")));
    EXPECT_TRUE(h.has_text(qs("攻击力：+45")));
    EXPECT_TRUE(h.has_text(qs("伤害加成：+18.0%")));
    // Toggles outlive a trip to the main page.
    ASSERT_TRUE(h.tap_button(qs("返回档案")));
    ASSERT_TRUE(h.tap_button(qs("属性总览")));
    EXPECT_NE(h.button(qs("▼ 职业潜能")), nullptr);

    UiHarness top;
    open_archive(top, [](PlayerRecord& p) {
        p.set("level", 30);
        p.set("archive_default_tab", "属性总览");
    });
    EXPECT_TRUE(top.has_text(qs("已满级")));
}

TEST(HeroArchive, GearAndRelicLines) {
    UiHarness h;
    // Written before the archive is opened, so that the relic names and rarities are there to be
    // looked up.
    h.tg().write_content("data/relics/relic_effects.json",
                         R"({"relics": [{"id": "frost", "name": "霜月残响", "rarity": 5},
                                        {"id": "reed", "name": "芦花残响", "rarity": 4}]})");
    open_archive(h, [](PlayerRecord& p) {
        p.edit("equipment", [&](json& member) { member["equipped"]["主武器"] = {"断月·云裳"}; });
        // The accessory sits in the second place while the first holds 无, so the line reads 无.
        p.edit("equipment", [&](json& member) { member["equipped"]["饰品"] = {"无", "acc_10000", "无"}; });
        // A slot missing from the record must be shown like an empty one.
        p.edit("equipment", [&](json& member) { member["equipped"].erase("护盾"); });
        p.set("archive_default_tab", "属性总览");
    });
    EXPECT_TRUE(h.has_text(qs("主武器：断月·云裳")));
    EXPECT_TRUE(h.has_text(qs("饰品：无"))); // only the first slot counts
    EXPECT_TRUE(h.has_text(qs("护盾：无")));
    EXPECT_TRUE(h.has_text(qs("未装备")));

    // An accessory is named by its record, or by its id when no record matches.
    h.player().edit("equipment", [&](json& member) {
        member["equipped"]["饰品"] = {"acc_10000", "无", "无"};
    });
    h.player().edit("relics", [&](json& member) { member["equipped"] = "frost"; });
    h.player().edit("relics", [&](json& member) { member["owned"]["frost"] = {{"level", 3}}; });
    // Just over a second of frames, so the timed rebuild picks up the edits without reopening the
    // screen.
    h.frames(61);
    EXPECT_TRUE(h.has_text(qs("饰品：不知来历的手链")));
    // The label's object name follows the rarity: the relic of rarity 5 is found as relic_gold,
    // the one of rarity 4 below as relic_cyan.
    auto* gold = h.screen()->findChild<QLabel*>("relic_gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->text(), qs("霜月残响 Lv.3"));

    h.player().edit("equipment", [&](json& member) {
        member["equipped"]["饰品"] = {"acc_77777", "无", "无"};
    });
    h.player().edit("relics", [&](json& member) { member["equipped"] = "reed"; });
    h.player().edit("relics", [&](json& member) { member["owned"]["reed"] = {{"level", 1}}; });
    h.frames(61);
    EXPECT_TRUE(h.has_text(qs("饰品：acc_77777")));
    // Searched for again after the rebuild instead of reusing the earlier label, since the
    // equipped relic and its object name have changed.
    auto* cyan = h.screen()->findChild<QLabel*>("relic_cyan");
    ASSERT_NE(cyan, nullptr);
    EXPECT_EQ(cyan->text(), qs("芦花残响 Lv.1"));
}

TEST(HeroArchive, RendersEveryPage) {
    UiHarness h;
    open_archive(h, [](PlayerRecord& p) {
        p.set("uid", "385217946");
        p.set("level", 12);
        p.set("experience", 860);
        p.set("unlocked_titles", {"初入江湖", "初窥门径", "咸鱼翻身"});
        p.set("current_title", "初窥门径");
        p.set("body_techniques", {{"金钢拳", 3}, {"疾风步", 2}, {"铁布衫", 5}});
        p.set("profession_potentials", {{"锦衣内功", 4}, {"官威震慑", 2}});
        p.edit("equipment", [&](json& member) { member["equipped"]["主武器"] = {"绣春刀"}; });
    });
    std::vector<std::string> files;
    files.push_back(h.snapshot("hero_archive_main"));
    h.tap_button(qs("称号"));
    files.push_back(h.snapshot("hero_archive_titles"));
    // The pages are reached from the main page only, so each visit goes back there first.
    h.tap_button(qs("返回档案"));
    h.tap_button(qs("属性总览"));
    files.push_back(h.snapshot("hero_archive_attributes"));
    h.tap_button(qs("▶ 体术加成"));
    h.tap_button(qs("▶ 职业潜能"));
    files.push_back(h.snapshot("hero_archive_attributes_open"));
    h.tap_button(qs("返回档案"));
    h.tap_button(qs("所属"));
    files.push_back(h.snapshot("hero_archive_camp"));
    h.tap_button(qs("脱离组织"));
    h.tap_button(qs("加入组织"));
    h.tap_button(qs("为皇帝效力"));
    files.push_back(h.snapshot("hero_archive_camp_select"));
    // The camp selection has no way back except confirming, so this tap must come before 返回档案.
    h.tap_button(qs("确认选择"));
    h.tap_button(qs("返回档案"));
    h.tap_button(qs("结伴"));
    files.push_back(h.snapshot("hero_archive_partner"));
    // Each snapshot returns the path of its image; the check is that the file was written, not
    // what it shows.
    for (const auto& f : files)
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(f))) << f;
}

} // namespace
} // namespace sy
