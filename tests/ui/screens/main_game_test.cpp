/*
 * Checks the hub screen on a real screen host: the hero card, the lit buttons, the routes to other
 * screens, and the popups and season banner stacked over the menu. HubFixture sets up a hero,
 * opens the hub and steps time in frames, while the free helpers find visible controls by their
 * exact text. Most changes to the record are picked up by a refresh that runs about once a second,
 * so tests change a value, let time pass and look the control up again. Stacking is tested by
 * asking which widget lies at a point or by tapping there.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

#include "game/core/scene_paths.h"
#include "ui/kit/button.h"
#include "ui/kit/panel.h"
#include "ui/kit/rich_label.h"
#include "ui/screens/main_game.h"
#include "ui_harness.h"

namespace sy {
namespace {

// The hub as a created hero reaches it, on the real screen host.
struct HubFixture {
    test::UiHarness h;
    // A reference into h, so h has to stay declared above it: members are initialised in the order
    // of their declaration.
    test::TestGame& g = h.tg();

    HubFixture() {
        h.host();
        g.start();
    }

    // A hero as character creation leaves it: new game, the hero keys, chapter one done.
    void new_hero(const std::string& profession = "锦衣卫", const std::string& nickname = "沈孤雁") {
        // new_game() comes first, so that the hero keys are written onto the fresh record. The
        // finished chapter matters as well, because without it the hub gives no starter gear.
        g.gm().new_game();
        g.player().set("nickname", nickname);
        g.player().set("profession", profession);
        g.game().story_manager().load_save_data({{"completed_chapters", json::array({"chapter_01"})}});
    }
    // Returns the hub now on show. A pointer from an earlier visit should not be used after
    // another switch, so tests that reopen the hub take the new result.
    ui::MainGameScreen* open() {
        g.gm().change_scene_to(ui::MainGameScreen::NAME);
        h.host().apply_pending_switch();
        return hub();
    }
    ui::MainGameScreen* hub() { return h.screen_as<ui::MainGameScreen>(); }
    // Counts 60 frames to a second; adding 0.5 before the cast rounds to the nearest frame instead
    // of cutting off. So 1.5 gives 90 frames and 0.45 gives 27.
    void seconds(double s) { h.frames(static_cast<int>(s * 60.0 + 0.5)); }
    void frames(int n) { h.frames(n); }
    // The screen routing asked for last (whether or not that screen is built yet).
    std::string scene() { return scene_name_of(g.gm().current_scene); }
    // Confirms the title popups of a first visit.
    void confirm_titles() {
        // Confirming one title can bring up the next in the queue, hence a loop and not a single
        // tap.
        while (hub()->title_popup_shown())
            h.tap_button(QString::fromUtf8("确认"));
    }
};

// Finds a label by its whole text. isVisibleTo() leaves out labels inside hidden parents, so a
// null result means that the text is not on show, and tests use it to prove absence as well.
QLabel* label(QWidget* root, const char* text) {
    for (QLabel* l : root->findChildren<QLabel*>()) {
        if (l->text() == QString::fromUtf8(text) && l->isVisibleTo(root)) return l;
    }
    return nullptr;
}

// Returns the first match only. When two open popups both have a 确认 button, the text alone does
// not say which one is found, and such tests tap by position.
QAbstractButton* button(QWidget* root, const char* text) {
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (b->text() == QString::fromUtf8(text) && b->isVisibleTo(root)) return b;
    }
    return nullptr;
}

// Gives the widget's centre in the screen's coordinates, the form that both childAt() and tap_at()
// are given.
QPoint centre_in(QWidget* screen, QWidget* w) { return w->mapTo(screen, w->rect().center()); }

// The cast is unchecked: b must be a ui::Button and not null.
QColor fill_of(QAbstractButton* b) { return static_cast<ui::Button*>(b)->style().normal.fill; }

TEST(MainGameHub, NewHeroCardShowsLevelExperienceAndAura) {
    HubFixture f;
    f.new_hero("锦衣卫", "沈孤雁");
    ui::MainGameScreen* hub = f.open();
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(label(hub, "沈孤雁"), nullptr);
    EXPECT_NE(label(hub, "锦衣卫"), nullptr);
    EXPECT_NE(label(hub, "Lv.1"), nullptr);
    EXPECT_NE(label(hub, "0/100"), nullptr);
    // The starter bracelet's bonuses are in the aura.
    EXPECT_NE(label(hub, "气场：126"), nullptr);
    EXPECT_NE(label(hub, "● 离线"), nullptr);
    EXPECT_NE(label(hub, "版本号：1.0.0"), nullptr);
    const std::string season = f.g.gm().seasons().get_current_season();
    EXPECT_NE(label(hub, ("【" + season + "】").c_str()), nullptr);
    // No worn title yet: nothing in gold at the top right.
    for (QLabel* l : hub->findChildren<QLabel*>()) {
        // The season label also starts with 【, so a title is told apart by its place: more than
        // 300 pixels from the left.
        if (l->text().startsWith(QString::fromUtf8("【")) && l->geometry().left() > 300)
            ADD_FAILURE() << "title label";
    }
}

TEST(MainGameHub, CardFollowsTheRecordWithinASecond) {
    HubFixture f;
    f.new_hero();
    ui::MainGameScreen* hub = f.open();
    PlayerRecord& p = f.g.player();
    // The card must still print a whole number, "Lv.30".
    p.set("level", 30.0); // a reloaded save gives reals
    p.set("experience", 0);
    p.set("current_title", "初入江湖");
    f.seconds(1.0);
    EXPECT_NE(label(hub, "Lv.30"), nullptr);
    EXPECT_NE(label(hub, "0/24420"), nullptr);
    EXPECT_NE(label(hub, "【初入江湖】"), nullptr);

    p.set("level", 7);
    p.set("experience", 900); // above the need: raw numbers, full bar
    p.set("current_title", "");
    f.seconds(1.0);
    EXPECT_NE(label(hub, "900/550"), nullptr);
    // An empty title takes the label away altogether; no empty brackets are left behind.
    EXPECT_EQ(label(hub, "【初入江湖】"), nullptr);
}

// A second in which nothing the hub shows has changed keeps its controls as they are.
TEST(MainGameHub, AQuietSecondRebuildsNothing) {
    HubFixture f;
    f.new_hero();
    ui::MainGameScreen* hub = f.open();
    f.seconds(1.5); // what opening the hub gives (the starter gear) is shown by now
    f.frames(1);
    // Watches one label for the whole card. If a refresh remade the controls, this pointer would
    // turn null or differ from the label found later.
    const QPointer<QLabel> level = label(hub, "Lv.1");
    ASSERT_NE(level, nullptr);
    f.seconds(3.0);
    EXPECT_EQ(label(hub, "Lv.1"), level.data());

    f.g.player().set("level", 2);
    f.seconds(1.0);
    f.frames(1); // the old controls are deleted at the next event pass
    EXPECT_TRUE(level.isNull());
    EXPECT_NE(label(hub, "Lv.2"), nullptr);
}

TEST(MainGameHub, HighlightsLightAtTheirThresholds) {
    HubFixture f;
    f.new_hero();
    PlayerRecord& p = f.g.player();
    // Offline rewards depend on the gap between the two times: 59 seconds leaves the button unlit
    // and 60 lights it.
    p.set("saved_exit_time", 1767196800);
    p.set("last_login_time", 1767196800 + 59);
    // Neither mail may light the button: the first has rewards but is claimed, the second is
    // unclaimed but has no rewards entry.
    p.set("mailbox", json::array({{{"title", "旧信"}, {"rewards", {{"silver", 5}}}, {"is_claimed", true}},
                                  {{"title", "便笺"}, {"content", "无"}, {"is_claimed", false}}}));
    ui::MainGameScreen* hub = f.open();
    // The equipment button is not highlighted in this test, so its fill serves as the unlit colour
    // for the comparisons.
    const QColor grey = fill_of(button(hub, "装备"));
    EXPECT_EQ(fill_of(button(hub, "离线奖励")), grey);
    EXPECT_EQ(fill_of(button(hub, "邮箱")), grey);

    p.set("last_login_time", 1767196800 + 60);
    p.edit("mailbox", [&](json& member) {
        // The rewards entry is present but empty, and that is enough to light the mailbox: the
        // presence of the entry counts, not its content.
        member.push_back({{"title", "空礼"}, {"rewards", json::object()}, {"is_claimed", false}});
    });
    f.seconds(1.0);
    const QColor amber = fill_of(button(hub, "离线奖励"));
    EXPECT_NE(amber, grey);
    EXPECT_GT(amber.red(), amber.blue() + 100);
    // Looked up again, because the refresh that lit the button may have replaced the earlier
    // control.
    auto* mail = static_cast<ui::Button*>(button(hub, "邮箱"));
    EXPECT_NE(mail->style().normal.fill, grey);
    EXPECT_EQ(mail->style().text, QColor(Qt::black));

    // Claiming ends both highlights.
    p.set("saved_exit_time", p["last_login_time"]);
    p.edit("mailbox", [&](json& member) { member[2]["is_claimed"] = true; });
    f.seconds(1.0);
    EXPECT_EQ(fill_of(button(hub, "离线奖励")), grey);
    EXPECT_EQ(fill_of(button(hub, "邮箱")), grey);
}

TEST(MainGameHub, TalismanMasterHasASixthRowThatOnlyLogs) {
    HubFixture plain;
    // A different profession serves as the counterexample and must not get the row.
    plain.new_hero("武士");
    EXPECT_EQ(button(plain.open(), "我的符咒"), nullptr);

    HubFixture f;
    f.new_hero("符咒术士");
    ui::MainGameScreen* hub = f.open();
    QAbstractButton* talisman = button(hub, "我的符咒");
    ASSERT_NE(talisman, nullptr);
    // A larger y is further down, so the extra row lies below the one with the gift codes.
    EXPECT_GT(talisman->y(), button(hub, "兑换码")->y());
    const std::string before = f.g.gm().current_scene;
    // click() triggers the button itself without going through the pointer, so a popup lying over
    // the menu does not matter here.
    talisman->click();
    EXPECT_TRUE(f.g.log().contains("点击按钮: 我的符咒"));
    EXPECT_TRUE(f.g.log().contains("打开我的符纸页面"));
    EXPECT_EQ(f.g.gm().current_scene, before);
}

TEST(MainGameHub, EveryButtonOpensItsScreenPlainly) {
    // Pairs each button's text with the scene name it must route to.
    const std::pair<const char*, const char*> routes[] = {
        {"侠客档案", "hero_archive"},
        {"装备", "equipment"},
        {"安全屋", "safe_house"},
        {"背包", "inventory"},
        {"职业潜能", "profession_potential"},
        {"体术", "body_technique"},
        {"止水心境", "still_water_mind"},
        {"图鉴", "illustrated_guide"},
        {"剧情", "story_page"},
        {"地图", "map"},
        {"兑换码", "redeem_code"},
        {"离线奖励", "idle_rewards"},
        {"遗刻残响", "gacha_shop"},
        {"邮箱", "mailbox"},
        {"设置", "settings"},
        {"公告", "announcement"},
    };
    for (const auto& [text, screen] : routes) {
        // A fresh game for each route, since the tap before has left the hub and changed the log.
        HubFixture f;
        f.new_hero();
        ui::MainGameScreen* hub = f.open();
        // An open title popup would take the tap meant for the button beneath it.
        f.confirm_titles();
        QAbstractButton* b = button(hub, text);
        ASSERT_NE(b, nullptr) << text;
        f.h.tap(b);
        EXPECT_EQ(f.scene(), screen) << text;
        EXPECT_EQ(f.g.gm().fade_blocks_input(), false) << text; // no fade
        EXPECT_TRUE(f.g.log().contains(std::string("点击按钮: ") + text));
        // The archive button leads to the same screen as a tap on the hero card, but only the card
        // may preset the archive's page.
        EXPECT_FALSE(f.g.player().contains("archive_default_tab")) << text;
    }
}

TEST(MainGameHub, CardTapOpensTheArchiveOnItsAttributePage) {
    HubFixture f;
    f.new_hero();
    ui::MainGameScreen* hub = f.open();
    f.confirm_titles();
    // Cleared so that the last check speaks of this tap alone: opening from the card must not be
    // logged as a button press.
    f.g.log().clear();
    // Anywhere on the card, the nickname included.
    f.h.tap_at(centre_in(hub, label(hub, "沈孤雁")));
    EXPECT_EQ(f.scene(), "hero_archive");
    EXPECT_EQ(f.g.player()["archive_default_tab"], "属性总览");
    EXPECT_FALSE(f.g.log().contains("点击按钮"));
}

TEST(MainGameHub, NetworkShowsTheUnavailablePopup) {
    HubFixture f;
    f.new_hero();
    // Keeps the starter gear popup out, so that the network popup is the only one this test deals
    // with.
    f.g.player().set("starter_equipment_shown", true);
    ui::MainGameScreen* hub = f.open();
    f.confirm_titles();
    f.h.tap(button(hub, "网络"));
    ASSERT_TRUE(hub->unavailable_popup_shown());
    EXPECT_NE(label(hub, "功能不可用！"), nullptr);
    // Its veil takes the taps meant for the menu.
    f.h.tap_at(centre_in(hub, button(hub, "装备")));
    EXPECT_EQ(f.scene(), "main_game");
    // The popup must also outlive the refresh that runs in this second.
    f.seconds(1.0);
    EXPECT_TRUE(hub->unavailable_popup_shown());
    // Confirmed and asked for again, it is built anew and shows whole.
    f.h.tap_button(QString::fromUtf8("确认"));
    EXPECT_FALSE(hub->unavailable_popup_shown());
    // Two requests in a row, made with click() because the open popup would stop a second tap. The
    // popup must still be shown after the second one.
    button(hub, "网络")->click();
    button(hub, "网络")->click();
    ASSERT_TRUE(hub->unavailable_popup_shown());
    EXPECT_NE(label(hub, "功能不可用！"), nullptr);
}

TEST(MainGameHub, FirstVisitShowsTitleThenStarterGearAboveIt) {
    HubFixture f;
    f.new_hero("武士");
    // The slot decides which file the gift is saved to, here save_slot_3.dat, which is read below.
    f.g.player().set("save_slot", 3);
    ui::MainGameScreen* hub = f.open();

    ASSERT_TRUE(hub->title_popup_shown());
    EXPECT_EQ(hub->shown_title(), "初入江湖");
    EXPECT_NE(label(hub, "恭喜获得称号：\n【初入江湖】"), nullptr);
    // The gear is already given and saved, the popup waits half a second.
    EXPECT_EQ(f.g.player()["starter_equipment_shown"], true);
    EXPECT_EQ(f.g.player()["equipment"]["unequipped"]["主武器"], json::array({"打刀"}));
    EXPECT_EQ(f.g.player()["equipment_durability"]["剑豪阵羽织"], 500);
    EXPECT_FALSE(f.g.read_user("saves/save_slot_3.dat").empty());
    EXPECT_FALSE(hub->starter_popup_shown());
    // This is 27 frames, and the next step adds 6 to make 33, so the two checks lie on either side
    // of the 30 frames in half a second.
    f.seconds(0.45);
    EXPECT_FALSE(hub->starter_popup_shown());
    f.seconds(0.1);
    ASSERT_TRUE(hub->starter_popup_shown());
    EXPECT_NE(label(hub, "主武器：打刀"), nullptr);
    EXPECT_NE(label(hub, "服饰：剑豪阵羽织"), nullptr);
    EXPECT_NE(label(hub, "（可在主页面的装备里查看）"), nullptr);

    // The starter popup lies above the title popup: the centre tap reaches its button.
    QWidget* hit = hub->childAt(QPoint(270, 480));
    ASSERT_NE(hit, nullptr);
    bool over_starter = false;
    // The widget hit may lie deep inside the popup, so its parents are walked upwards until the
    // panel that holds the weapon label is met.
    for (QWidget* w = hit; w; w = w->parentWidget()) {
        if (w == label(hub, "主武器：打刀")->parentWidget()) over_starter = true;
    }
    EXPECT_TRUE(over_starter);

    // Confirm the starter gear first, then the title.
    QList<QAbstractButton*> confirms;
    for (auto* b : hub->findChildren<QAbstractButton*>())
        if (b->text() == QString::fromUtf8("确认")) confirms << b;
    ASSERT_EQ(confirms.size(), 2);
    // The y comes to 597, while the title panel's button below is tapped at 577. The upper popup
    // has to go first, and closing it must leave the title popup open.
    f.h.tap_at(QPoint(270, 480 + 160 - 20 - 23)); // the starter panel's button
    EXPECT_FALSE(hub->starter_popup_shown());
    EXPECT_TRUE(hub->title_popup_shown());
    f.h.tap_at(QPoint(270, 480 + 140 - 20 - 23)); // the title panel's button
    EXPECT_FALSE(hub->title_popup_shown());

    // Opening the hub again gives nothing more.
    f.g.gm().change_scene_to("equipment");
    hub = f.open();
    f.seconds(1.0);
    EXPECT_FALSE(hub->starter_popup_shown());
    EXPECT_FALSE(hub->title_popup_shown());
    EXPECT_EQ(f.g.player()["equipment"]["unequipped"]["主武器"], json::array({"打刀"}));
    EXPECT_TRUE(f.g.log().contains("已显示过初始装备弹窗，跳过"));
}

TEST(MainGameHub, LeavingWithinHalfASecondGivesTheGearOnceWithoutPopup) {
    HubFixture f;
    // A bare screen stands behind the route, so the host can really switch to it and take the hub
    // off show.
    f.h.host().register_screen("equipment", [](const ui::ScreenContext& c) { return new ui::Screen(c); });
    f.new_hero("特辖军");
    f.open();
    // 10 frames is well within the half second before the popup, and the 60 after the switch go
    // past the moment it would have opened.
    f.frames(10);
    f.g.gm().change_scene_to("equipment");
    f.frames(60);
    EXPECT_EQ(f.scene(), "equipment");
    EXPECT_EQ(f.g.player()["starter_equipment_shown"], true);
    EXPECT_EQ(f.g.player()["equipment"]["unequipped"]["主武器"], json::array({"黑铁战斧"}));
    EXPECT_EQ(f.g.log().count("初始装备已发放"), 1);

    // A later visit must not make up for the missed popup, nor add a second axe to the list.
    ui::MainGameScreen* hub = f.open();
    f.seconds(1.0);
    EXPECT_FALSE(hub->starter_popup_shown());
    EXPECT_EQ(f.g.player()["equipment"]["unequipped"]["主武器"], json::array({"黑铁战斧"}));
}

TEST(MainGameHub, NoGearBeforeTheFirstChapter) {
    HubFixture f;
    f.new_hero();
    // Replaces the finished chapter that new_hero() loaded with an empty list.
    f.g.game().story_manager().load_save_data({{"completed_chapters", json::array()}});
    ui::MainGameScreen* hub = f.open();
    f.seconds(1.0);
    EXPECT_FALSE(hub->starter_popup_shown());
    // The key stays absent altogether, so the visit is not recorded as one that gave the gear.
    EXPECT_FALSE(f.g.player().contains("starter_equipment_shown"));
}

TEST(MainGameHub, QueuedTitlesComeOneAfterAnother) {
    HubFixture f;
    f.new_hero();
    f.g.player().set("starter_equipment_shown", true);
    // This potential brings the two later titles in the list below; a hero set up without it has
    // only the first one to confirm.
    f.g.player().set("profession_potentials", {{"锐意", 10}});
    ui::MainGameScreen* hub = f.open();
    ASSERT_TRUE(hub->title_popup_shown());
    const std::string first = hub->shown_title();
    EXPECT_EQ(first, "初入江湖");
    f.seconds(2.0); // rebuilds and checks do not replace a shown popup
    EXPECT_EQ(hub->shown_title(), first);
    std::vector<std::string> seen{first};
    // The bound of 10 ends the loop even if a popup kept coming back, and the test would then fail
    // on the comparison rather than hang.
    while (hub->title_popup_shown() && seen.size() < 10) {
        button(hub, "确认")->click();
        if (hub->title_popup_shown()) seen.push_back(hub->shown_title());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"初入江湖", "初窥门径", "略有小成"}));
}

TEST(MainGameHub, BackAndCloseOpenTheExitReminderOnce) {
    HubFixture f;
    // Gives the host a bare screen for the last part, where a close request arrives after the hub
    // has been left.
    f.h.host().register_screen("settings", [](const ui::ScreenContext& c) { return new ui::Screen(c); });
    f.new_hero();
    ui::MainGameScreen* hub = f.open();
    EXPECT_FALSE(f.h.host().quit_on_close_request());

    f.h.host().back_request();
    ASSERT_TRUE(hub->exit_reminder_open());
    EXPECT_FALSE(f.h.host().should_quit());
    // Above the title popup that is open now.
    ASSERT_TRUE(hub->title_popup_shown());
    QAbstractButton* ok = button(hub, "我知道了");
    ASSERT_NE(ok, nullptr);
    // childAt() returns the topmost child at a point, so getting the button itself proves that
    // nothing covers it.
    EXPECT_EQ(hub->childAt(centre_in(hub, ok)), ok);
    QStringList lines;
    for (auto* r : hub->findChildren<ui::RichLabel*>())
        lines << r->plain_text();
    EXPECT_TRUE(lines.contains(QString::fromUtf8("建议前往【主页面】左下角")));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("【退出游戏】！")));

    f.h.host().back_request(); // a second request while open does nothing
    // Each match adds 1, hidden buttons included, so a second reminder built over or behind the
    // first would raise the count to 2.
    int oks = 0;
    for (auto* b : hub->findChildren<QAbstractButton*>())
        oks += b->text() == QString::fromUtf8("我知道了");
    EXPECT_EQ(oks, 1);
    ok->click();
    EXPECT_FALSE(hub->exit_reminder_open());

    // A close request takes the same way as the back request: it is refused and opens the reminder
    // again, although that was dismissed just before.
    EXPECT_FALSE(f.h.host().close_request()); // the window stays
    EXPECT_TRUE(hub->exit_reminder_open());
    EXPECT_FALSE(f.h.host().should_quit());

    // After the hub, a close request on another screen does nothing either.
    f.g.gm().change_scene_to("settings");
    f.h.host().apply_pending_switch();
    EXPECT_FALSE(f.h.host().close_request());
    EXPECT_FALSE(f.h.host().should_quit());
}

TEST(MainGameHub, SeasonBannerDarkensButLeavesTheButtonsTappable) {
    HubFixture f;
    f.new_hero();
    f.g.player().set("starter_equipment_shown", true);
    ui::MainGameScreen* hub = f.open();
    // Closes the title popup, since it would lie over the menu button that is tapped later.
    button(hub, "确认")->click(); // the first title
    ASSERT_FALSE(hub->title_popup_shown());

    f.g.gm().seasons().apply_season_change();
    f.seconds(1.5); // holding at full opacity
    ASSERT_TRUE(hub->banner_layer()->isVisible());
    EXPECT_EQ(hub->banner_label()->text(),
              QString::fromStdString(f.g.gm().seasons().get_current_season() + "来临"));
    // Full alpha on the veil and on the text means that the banner covers the menu completely at
    // this moment.
    EXPECT_EQ(hub->banner_veil()->style().fill.alpha(), 255);
    EXPECT_EQ(hub->banner_label()->palette().color(QPalette::WindowText).alpha(), 255);
    EXPECT_NE(label(hub, ("【" + f.g.gm().seasons().get_current_season() + "】").c_str()), nullptr);

    QAbstractButton* equipment = button(hub, "装备");
    // childAt() passes over widgets that are transparent to the mouse, so the button is found
    // although the opaque banner is drawn above it.
    EXPECT_EQ(hub->childAt(centre_in(hub, equipment)), equipment);
    f.h.tap_at(centre_in(hub, equipment));
    EXPECT_EQ(f.scene(), "equipment");
}

TEST(MainGameHub, BannerStaysBelowTheTitlePopupAndClearsWithinThreeSeconds) {
    HubFixture f;
    f.new_hero();
    f.g.player().set("starter_equipment_shown", true);
    ui::MainGameScreen* hub = f.open();
    ASSERT_TRUE(hub->title_popup_shown());
    f.g.gm().seasons().apply_season_change();
    f.seconds(1.5);
    QAbstractButton* confirm = button(hub, "确认");
    EXPECT_EQ(hub->childAt(centre_in(hub, confirm)), confirm);
    // Together with the 1.5 seconds before, this makes 3.1 seconds, just past the time the banner
    // may take.
    f.seconds(1.6);
    EXPECT_FALSE(hub->banner_layer()->isVisible());
    EXPECT_EQ(hub->banner_veil()->style().fill.alpha(), 0);
}

TEST(MainGameHub, WeatherChangeShowsAtOnceAndLeavesTheTitle) {
    HubFixture f;
    f.new_hero();
    f.g.player().set("current_title", "初入江湖");
    ui::MainGameScreen* hub = f.open();
    const char* ids[] = {"sunny", "cloudy", "rainy", "snowy", "windy", "firefly_night"};
    for (const char* id : ids) {
        // No frames run between the change and the check, so the label has to follow the weather
        // change itself and cannot wait for the next refresh.
        f.g.gm().seasons().set_weather(id);
        const std::string name = f.g.gm().seasons().get_current_weather();
        EXPECT_NE(label(hub, name.c_str()), nullptr) << id;
    }
    EXPECT_NE(label(hub, "【初入江湖】"), nullptr);
}

TEST(MainGameHub, MissingKeysTakeTheirDefaults) {
    HubFixture f;
    // The whole record is replaced by an empty object and new_hero() is not called, so every value
    // the hub reads from it is missing.
    f.g.player() = json::object();
    ui::MainGameScreen* hub = f.open();
    ASSERT_NE(hub, nullptr);
    EXPECT_NE(label(hub, "无名侠客"), nullptr);
    EXPECT_NE(label(hub, "【春】"), nullptr);
    EXPECT_NE(label(hub, "晴"), nullptr);
    EXPECT_NE(label(hub, "Lv.1"), nullptr);
    EXPECT_NE(label(hub, "0/100"), nullptr);
    // One refresh must get through the missing keys as well, not just the first build of the
    // screen.
    f.seconds(1.0);
    EXPECT_NE(button(hub, "侠客档案"), nullptr);
}

} // namespace
} // namespace sy

namespace sy {
namespace {

// Pictures of the hub for a person to look at (build/tests/ui_snapshots/_hub*.png), with
// the checks a picture makes plain: the banner blackens the canvas, popups sit above it.
TEST(MainGameHubLooks, EachSeasonAndEachPopup) {
    HubFixture f;
    f.new_hero("锦衣卫", "沈孤雁");
    f.g.player().set("starter_equipment_shown", true);
    f.g.player().set("current_title", "初入江湖");
    // One hour away is 3600 seconds, well above the 60 needed, so the offline button is lit in the
    // pictures.
    f.g.player().set("saved_exit_time", 1767196800 - 3600);
    f.g.player().set("last_login_time", 1767196800);
    ui::MainGameScreen* hub = f.open();
    f.confirm_titles();
    const std::pair<const char*, const char*> seasons[] = {
        {"spring", "rainy"}, {"summer", "firefly_night"}, {"autumn", "windy"}, {"winter", "snowy"}};
    for (const auto& [season, weather] : seasons) {
        f.g.gm().seasons().set_season(season);
        f.g.gm().seasons().set_weather(weather);
        // Gives the refresh time to run, so that the picture shows the new season and weather
        // throughout.
        f.seconds(1.0);
        // snapshot() returns the path of the picture, which is loaded back so that single pixels
        // can be compared.
        const QImage shot(QString::fromStdString(f.h.snapshot(std::string("hub_") + season)));
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(shot.size(), QSize(540, 960));
        // The right-hand column (背包, 止水心境, 地图) lies over the backdrop's light mist: its
        // buttons keep the same face as the left-hand ones over the dark sky.
        for (const int y : {340, 394, 448})
            EXPECT_EQ(shot.pixelColor(345, y), shot.pixelColor(105, y)) << season << " row at " << y;
    }

    f.g.gm().seasons().apply_season_change();
    f.seconds(1.2);
    const QImage banner(QString::fromStdString(f.h.snapshot("hub_banner")));
    EXPECT_EQ(banner.pixelColor(270, 700), QColor(Qt::black));
    // With the 1.2 seconds before, 3.2 have passed, so the banner is gone before the next popup is
    // pictured.
    f.seconds(2.0);

    f.h.tap(button(hub, "网络"));
    f.h.snapshot("hub_unavailable");
    f.h.tap_button(QString::fromUtf8("确认"));

    // The title is put straight into the queue without being earned; the open hub takes it from
    // there within the second.
    f.g.gm().get_title_unlock_queue().push_back("咸鱼翻身");
    f.seconds(1.0);
    ASSERT_TRUE(hub->title_popup_shown());
    const QImage title(QString::fromStdString(f.h.snapshot("hub_title")));
    // The panel hides the menu beneath it: over 图鉴 and over bare sky it is the same grey.
    EXPECT_EQ(title.pixelColor(150, 463), title.pixelColor(110, 520));
    f.g.gm().seasons().apply_season_change();
    f.seconds(1.2);
    // The popup's panel stays above the black.
    const QImage over(QString::fromStdString(f.h.snapshot("hub_title_over_banner")));
    // A point on the panel is not black while the corner outside it is, so the panel lies above
    // the veil and not beneath it.
    EXPECT_NE(over.pixelColor(270, 400), QColor(Qt::black));
    EXPECT_EQ(over.pixelColor(20, 20), QColor(Qt::black));
    f.seconds(2.0);
    f.h.tap_button(QString::fromUtf8("确认"));

    // Without the flag the gear can be given again. The hub is already open, so the check is
    // called directly below instead of by a new visit.
    f.g.player().erase("starter_equipment_shown");
    f.g.gm().get_title_unlock_queue().push_back("大侠饶命");
    f.seconds(1.0);
    hub->_check_starter_equipment_popup();
    // 36 frames, past the half second that the starter popup waits, so that it opens over the
    // title popup shown before it.
    f.seconds(0.6);
    ASSERT_TRUE(hub->starter_popup_shown());
    f.h.snapshot("hub_starter_over_title");
    f.h.host().back_request();
    f.h.snapshot("hub_exit_reminder");
}

} // namespace
} // namespace sy
