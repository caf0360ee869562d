// The handset's back button on the hero's own pages, the idle rewards, the mailbox, the safe
// house, the story page and character creation: it closes the topmost popup as its own button
// would, else takes the page's way back, does nothing where the page offers none, and waits
// for a running fade.
#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/scene_paths.h"
#include "platform/signal.h"
#include "ui/screens/body_technique.h"
#include "ui/screens/character_creation.h"
#include "ui/screens/hero_archive.h"
#include "ui/screens/idle_rewards.h"
#include "ui/screens/mailbox.h"
#include "ui/screens/profession_potential.h"
#include "ui/screens/safe_house.h"
#include "ui/screens/story_page.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using namespace sy::ui;

QString qs(const char* s) { return QString::fromUtf8(s); }

// The first visible button whose text holds part.
QAbstractButton* button_with(UiHarness& h, const char* part) {
    // The match is a plain substring and the first hit in the harness's button order wins, so
    // callers pass a mark such as "▶ " when they don't care which row carries it. With no hit they
    // get null, which they must check before tapping.
    for (QAbstractButton* b : h.buttons()) {
        if (b->text().contains(qs(part))) return b;
    }
    return nullptr;
}

template <class S> S* as(UiHarness& h) { return h.screen_as<S>(); }

// The screen opened on a new hero in slot 1 (record changed by setup); character creation
// opens on an empty slot with no opening chapter, so its taps reach the grid at once.
void open_screen(UiHarness& h, const std::string& screen, const std::function<void(PlayerRecord&)>& setup) {
    // This branch returns before setup is used, so a record change given for a creation case would
    // have no effect; the creation rows leave that field empty. The chapter has to be removed
    // before the screen opens.
    if (screen == CharacterCreationScreen::NAME) {
        h.tg().remove_content("story/main/chapter_01.json");
        h.open(screen, [&] { h.player().set("save_slot", 4); });
        return;
    }
    // The hero is made on the save screen first, because new_game has to run before the nickname,
    // profession and camp are written. setup comes last, so a case can override these defaults or
    // add keys such as silver and level that the target screen then finds when it opens.
    h.open("save_select", [&] {
        h.player().set("save_slot", 1);
        h.gm().new_game();
        h.player().set("nickname", "沈孤舟");
        h.player().set("profession", "锦衣卫");
        h.player().set("camp", "为皇帝效力");
        if (setup) setup(h.player());
    });
    // The record is complete before the target screen is requested. Applying the pending switch
    // here means the caller finds the new screen at once and can assert its name without running
    // frames.
    h.gm().change_scene_to(screen);
    h.host().apply_pending_switch();
}

// Takes character creation from the nickname field to the profession grid. The ASSERT macros
// return only from this helper, not from the test that called it, so the tests look at
// HasFatalFailure after running a case's taps.
void reach_grid(UiHarness& h) {
    auto* s = as<CharacterCreationScreen>(h);
    ASSERT_NE(s, nullptr);
    s->nickname_field()->setText(qs("阿飞"));
    // Two taps on 确认 stand between the typed name and the grid. The stage change after them is
    // waited for with a time limit instead of being assumed after a fixed number of frames.
    ASSERT_TRUE(h.tap_button(qs("确认")));
    ASSERT_TRUE(h.tap_button(qs("确认")));
    ASSERT_TRUE(h.run_until([&] { return s->stage() == CreationStage::PROFESSION_SELECT; }, 3.0));
    h.frames(61); // the cover fades off the grid
}

// Builds on reach_grid and goes one step deeper, to the detail page of 锦衣卫. The frames after the
// tap give the page time to come up before it is asserted.
void reach_detail(UiHarness& h) {
    reach_grid(h);
    ASSERT_TRUE(h.tap_button(qs("锦衣卫")));
    h.frames(31);
    ASSERT_TRUE(as<CharacterCreationScreen>(h)->detail_shown());
}

// One row serves both tests, which read it in opposite ways. The first wants then to be false
// before the back request and true after it; the second wants it to stay false while a fade runs.
// The predicate must therefore describe the state that back produces, never the state it starts
// from. Rows with acts set to false are the exception: their predicate holds before and after.
struct BackCase {
    const char* what;
    const char* screen;
    std::function<void(PlayerRecord&)> record;
    // Taps that open the page or popup the back request is made on.
    std::function<void(UiHarness&)> before;
    // The screen shown after it; when it is still the same, what holds there.
    const char* after;
    // Left empty where back leaves the screen, since the new screen name already proves the
    // result. The predicates cast the current screen and use it without a null check, so the tests
    // assert the screen name before calling them.
    std::function<bool(UiHarness&)> then;
    // False where the page offers no way back and the request must change nothing.
    bool acts = true;
};

// The table is built on the first call and shared by both tests. Its functions capture nothing and
// work only on the harness they are given, so no case can carry state into another.
const std::vector<BackCase>& cases() {
    static const std::vector<BackCase> all{
        {"archive main page", HeroArchiveScreen::NAME, {}, {}, "main_game", {}},
        {"archive sub-page",
         HeroArchiveScreen::NAME,
         {},
         [](UiHarness& h) { ASSERT_TRUE(h.tap_button(qs("称号"))); },
         HeroArchiveScreen::NAME,
         [](UiHarness& h) {
             // Back from a sub-page goes up one level to the archive's main page, not out to
             // main_game; the row above covers leaving from the main page itself.
             return as<HeroArchiveScreen>(h)->current_page() == HeroArchiveScreen::MAIN_PAGE;
         }},
        {"archive camp choice has no way back",
         HeroArchiveScreen::NAME,
         {},
         [](UiHarness& h) {
             // Each tap needs the page the previous one opened: the camp page, leaving the current
             // camp, asking to join one, then marking a choice. Leaving comes first because
             // open_screen gives the hero a camp.
             ASSERT_TRUE(h.tap_button(qs("所属")));
             ASSERT_TRUE(h.tap_button(qs("脱离组织")));
             ASSERT_TRUE(h.tap_button(qs("加入组织")));
             ASSERT_TRUE(h.tap_button(qs("为皇帝效力")));
         },
         HeroArchiveScreen::NAME,
         [](UiHarness& h) {
             // Both halves matter: back must neither close the selection nor clear the camp marked
             // on it. This already holds before the request, which is why the row sets acts to
             // false.
             return as<HeroArchiveScreen>(h)->camp_selection_shown() &&
                    as<HeroArchiveScreen>(h)->chosen_camp() == "为皇帝效力";
         },
         false},
        {"body techniques", BodyTechniqueScreen::NAME, {}, {}, "main_game", {}},
        {"technique detail",
         BodyTechniqueScreen::NAME,
         {},
         [](UiHarness& h) { h.tap(as<BodyTechniqueScreen>(h)->card("霸王拳")); },
         BodyTechniqueScreen::NAME,
         [](UiHarness& h) { return !as<BodyTechniqueScreen>(h)->detail_popup_shown(); }},
        {"potentials", ProfessionPotentialScreen::NAME, {}, {}, "main_game", {}},
        {"potential detail",
         ProfessionPotentialScreen::NAME,
         {},
         [](UiHarness& h) {
             auto* s = as<ProfessionPotentialScreen>(h);
             // The category is toggled before the card is tapped, although both are looked up
             // under the same name.
             h.tap(s->category_toggle("官威震慑"));
             h.tap(s->card("官威震慑"));
         },
         ProfessionPotentialScreen::NAME,
         [](UiHarness& h) { return !as<ProfessionPotentialScreen>(h)->detail_popup_shown(); }},
        {"idle rewards", IdleRewardsScreen::NAME, {}, {}, "main_game", {}},
        {"idle claim popup", IdleRewardsScreen::NAME,
         [](PlayerRecord& p) {
             // The two times are 9040 seconds apart, which is 150 full minutes, so there is a
             // reward and the tap on 领取奖励 opens the claim popup. The next row sets no times, and
             // the same tap brings up the nothing-to-claim popup instead.
             p.set("saved_exit_time", 1'000'000);
             p.set("last_login_time", 1'009'040);
         },
         [](UiHarness& h) { ASSERT_TRUE(h.tap_button(qs("领取奖励"))); }, IdleRewardsScreen::NAME,
         [](UiHarness& h) {
             // closed as 确定 closes it, which stamps the claim
             return !as<IdleRewardsScreen>(h)->claim_popup_shown() && h.player().contains("last_idle_claim");
         }},
        {"idle nothing-to-claim popup",
         IdleRewardsScreen::NAME,
         {},
         [](UiHarness& h) { ASSERT_TRUE(h.tap_button(qs("领取奖励"))); },
         IdleRewardsScreen::NAME,
         [](UiHarness& h) { return !as<IdleRewardsScreen>(h)->no_rewards_popup_shown(); }},
        {"mailbox", MailboxScreen::NAME, {}, {}, "main_game", {}},
        {"mail detail",
         MailboxScreen::NAME,
         {},
         [](UiHarness& h) {
             // The mail is hit by position and nothing is asserted here. If the tap missed, the
             // detail would not be shown, then would already be true, and the first test would
             // stop at its check before the back request.
             h.tap_at({270, 160});
         },
         MailboxScreen::NAME,
         [](UiHarness& h) { return !as<MailboxScreen>(h)->detail_shown(); }},
        {"safe house", SafeHouseScreen::NAME, {}, {}, "main_game", {}},
        {"level rewards",
         SafeHouseScreen::NAME,
         {},
         [](UiHarness& h) { ASSERT_TRUE(h.tap_button(qs("等级奖励"))); },
         SafeHouseScreen::NAME,
         [](UiHarness& h) { return as<SafeHouseScreen>(h)->page_level() == 0; }},
        {"rename question", SafeHouseScreen::NAME, [](PlayerRecord& p) { p.set("silver", 250); },
         [](UiHarness& h) { ASSERT_TRUE(h.tap_button(qs("改名"))); }, SafeHouseScreen::NAME,
         [](UiHarness& h) {
             // Silver is set to 250 so that a payment would show. Back has to act as a refusal:
             // the question closes and the balance is untouched.
             return !as<SafeHouseScreen>(h)->rename_confirm_shown() && get_int(h.player(), "silver") == 250;
         }},
        {"rename page", SafeHouseScreen::NAME, [](PlayerRecord& p) { p.set("silver", 250); },
         [](UiHarness& h) {
             ASSERT_TRUE(h.tap_button(qs("改名")));
             ASSERT_TRUE(h.tap_button(qs("确认")));
             // The new name is typed but not confirmed, so the check below can tell a dropped edit
             // from a saved one.
             as<SafeHouseScreen>(h)->nickname_field()->setText(qs("孤舟"));
         },
         SafeHouseScreen::NAME,
         [](UiHarness& h) {
             // Closing the page is not enough: the record must still hold 沈孤舟 rather than the
             // typed 孤舟, and all 250 silver.
             auto* s = as<SafeHouseScreen>(h);
             return !s->rename_page_shown() && get_text(h.player(), "nickname") == "沈孤舟" &&
                    get_int(h.player(), "silver") == 250;
         }},
        {"storage locked notice", SafeHouseScreen::NAME, [](PlayerRecord& p) { p.set("level", 1); },
         [](UiHarness& h) { ASSERT_TRUE(h.tap_button(qs("经验值存储"))); }, SafeHouseScreen::NAME,
         [](UiHarness& h) { return !as<SafeHouseScreen>(h)->storage_locked_shown(); }},
        {"story page", "story_page", {}, {}, "main_game", {}},
        {"recall list",
         "story_page",
         {},
         [](UiHarness& h) { ASSERT_TRUE(h.tap_button(qs("回想"))); },
         "main_game",
         {}},
        {"village hint",
         "story_page",
         {},
         [](UiHarness& h) { ASSERT_TRUE(h.tap_button(qs("继续"))); },
         "story_page",
         [](UiHarness& h) {
             // The hint must be gone and the 继续 button available again, so the player is back on
             // the same story page and not on main_game.
             auto* s = as<StoryPageScreen>(h);
             return !s->_show_continue_hint && h.button(qs("继续")) != nullptr;
         }},
        {"recall reader",
         "story_page",
         {},
         [](UiHarness& h) {
             // A completed chapter is loaded first so that the recall list has an act marked [已通关]
             // to open. The list shows its groups folded under "▶ ", so the group is opened before
             // the act is looked up.
             h.game().story_manager().load_save_data({{"completed_chapters", {"chapter_01"}}});
             ASSERT_TRUE(h.tap_button(qs("回想")));
             QAbstractButton* head = button_with(h, "▶ ");
             ASSERT_NE(head, nullptr);
             h.tap(head);
             QAbstractButton* act = button_with(h, "[已通关]");
             ASSERT_NE(act, nullptr);
             h.tap(act);
             ASSERT_TRUE(as<StoryPageScreen>(h)->_show_recall_reader);
         },
         "story_page",
         [](UiHarness& h) {
             // Back peels off one layer only: the reader closes and the recall list under it
             // stays. From the list itself, as an earlier row shows, back goes straight to
             // main_game.
             auto* s = as<StoryPageScreen>(h);
             return !s->_show_recall_reader && s->_show_recall_panel;
         }},
        {"creation nickname has no way back",
         CharacterCreationScreen::NAME,
         {},
         {},
         CharacterCreationScreen::NAME,
         [](UiHarness& h) { return as<CharacterCreationScreen>(h)->stage() == CreationStage::NICKNAME; },
         false},
        {"creation grid has no way back",
         CharacterCreationScreen::NAME,
         {},
         reach_grid,
         CharacterCreationScreen::NAME,
         [](UiHarness& h) {
             return as<CharacterCreationScreen>(h)->stage() == CreationStage::PROFESSION_SELECT;
         },
         false},
        {"creation profession in the making",
         CharacterCreationScreen::NAME,
         {},
         [](UiHarness& h) {
             // This profession answers the tap with a popup instead of the detail page that 锦衣卫
             // opens, so the case stops at the grid with the popup over it.
             reach_grid(h);
             ASSERT_TRUE(h.tap_button(qs("符咒术士")));
         },
         CharacterCreationScreen::NAME,
         [](UiHarness& h) { return !as<CharacterCreationScreen>(h)->developing_popup_shown(); }},
        {"creation detail page",
         CharacterCreationScreen::NAME,
         {},
         reach_detail,
         CharacterCreationScreen::NAME,
         [](UiHarness& h) {
             // Returning to the grid must leave no trace of the visit: no camp chosen in the
             // screen and no profession written to the record. Since the first test also requires
             // this to be false on the detail page, at least one of the three parts has to differ
             // there.
             auto* s = as<CharacterCreationScreen>(h);
             return s->stage() == CreationStage::PROFESSION_SELECT && s->chosen_camp().empty() &&
                    !h.player().contains("profession");
         }},
        {"creation camps",
         CharacterCreationScreen::NAME,
         {},
         [](UiHarness& h) {
             reach_detail(h);
             ASSERT_TRUE(h.tap_button(qs("选择职业")));
         },
         CharacterCreationScreen::NAME,
         [](UiHarness& h) {
             return as<CharacterCreationScreen>(h)->stage() == CreationStage::PROFESSION_SELECT;
         }},
    };
    return all;
}

// Every case gets its own harness, so each one starts from a new record and screen. The steps are
// open, run the case's taps, prove that the goal is not yet reached, ask for back, then check the
// screen name and the predicate.
TEST(HeroPagesBack, TakesTheWayBackOfWhatIsShown) {
    for (const BackCase& c : cases()) {
        SCOPED_TRACE(c.what);
        UiHarness h;
        open_screen(h, c.screen, c.record);
        ASSERT_EQ(h.screen_name(), c.screen);
        if (c.before) c.before(h);
        // A failed ASSERT inside before has only left that function, so without this check the
        // test would go on to ask for back on a page that never opened.
        if (::testing::Test::HasFatalFailure()) continue;
        if (c.then && c.acts) {
            // Without this a case could pass although back did nothing, for example when its popup
            // had never opened.
            ASSERT_FALSE(c.then(h)) << "the case starts where back has something to do";
        }

        // Back may change the scene or only close a popup. Applying the switch covers the first,
        // and the extra frame lets the screen settle before either is checked.
        h.host().back_request();
        h.host().apply_pending_switch();
        h.frames(1);
        ASSERT_EQ(h.screen_name(), c.after);
        if (c.then) {
            EXPECT_TRUE(c.then(h));
        }
    }
}

// A back request while a faded change runs does nothing, however often it comes: the
// fade's own change is the only one.
TEST(HeroPagesBack, WaitsForARunningFade) {
    for (const BackCase& c : cases()) {
        // On these rows then is already true before any request, so the check below that it stays
        // false could not hold.
        if (!c.acts) continue;
        SCOPED_TRACE(c.what);
        UiHarness h;
        open_screen(h, c.screen, c.record);
        if (c.before) c.before(h);
        if (::testing::Test::HasFatalFailure()) continue;
        std::vector<std::string> scenes;
        // Connected only after the case is set up, so the scene changes that opened the page are
        // not counted. The list is declared before the connection and so outlives it.
        Connection watch =
            connect_scoped(h.gm().scene_changed, [&](const std::string& path) { scenes.push_back(path); });

        // Two frames put the fade under way without letting it finish; the screen name asserted
        // below proves that the old page is still there.
        h.gm().change_scene_to_with_fade("settings");
        h.frames(2);
        // Two requests are made and any pending switch is applied at once, so a back request that
        // was accepted during the fade would show up as a changed screen or a closed popup.
        h.host().back_request();
        h.host().back_request();
        h.host().apply_pending_switch();
        ASSERT_EQ(h.screen_name(), c.screen);
        if (c.then) {
            EXPECT_FALSE(c.then(h)) << "the page or popup stays until the fade takes it";
        }
        // Enough frames for the fade to end. Comparing the whole list, not just its last entry,
        // also catches a back request that was stored and carried out later: it would add a second
        // scene.
        h.frames(90);
        EXPECT_EQ(scenes, std::vector<std::string>{scene_path_for("settings")});
        EXPECT_EQ(h.screen_name(), "settings");
    }
}

} // namespace
} // namespace sy::test
