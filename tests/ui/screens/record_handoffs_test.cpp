// What one screen hands to the next through the hero record, followed along the screens'
// own road: the tap on the first, and what the next one (or the battle) makes of it.
#include <QAbstractButton>

#include <gtest/gtest.h>

#include "game/battle/battle_handoff.h"
#include "game/collection/codex_guide.h"
#include "game/game.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/illustrated_guide.h"
#include "ui/screens/mini_games.h"
#include "ui/screens/still_water_mind.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

QString qs(const char* s) { return QString::fromUtf8(s); }

struct Road : ::testing::Test {
    UiHarness h;
    void open(const char* screen, const std::function<void(PlayerRecord&)>& setup = {}) {
        h.open(screen, [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            if (setup) setup(h.player());
        });
        ASSERT_NE(h.screen(), nullptr) << screen;
    }
    bool tap(const char* t) {
        const bool ok = h.tap_button(qs(t));
        h.frames(1, 0.0);
        return ok;
    }
    void follow() {
        h.frames(2);
        h.host().apply_pending_switch();
        h.frames(2);
    }
};

// The relic screen's guide button opens the guide on its relic tab, once: the next guide
// opened from elsewhere starts on its first tab again.
TEST_F(Road, TheRelicScreenOpensTheGuideOnItsTab) {
    open("gacha_shop");
    ASSERT_TRUE(tap("【残响图鉴】"));
    follow();
    ASSERT_EQ(h.screen_name(), "illustrated_guide");
    EXPECT_EQ(h.screen_as<ui::IllustratedGuideScreen>()->current_tab(), "残响");

    h.gm().change_scene_to("illustrated_guide");
    follow();
    ASSERT_EQ(h.screen_name(), "illustrated_guide");
    EXPECT_EQ(h.screen_as<ui::IllustratedGuideScreen>()->current_tab(), codex::TABS().front());
}

// The hall's switch is what the next damage test reads, and it holds until tapped again.
TEST_F(Road, TheNoAttackSwitchReachesTheDamageTest) {
    open("still_water_mind");
    EXPECT_FALSE(read_battle_handoff(h.player()).monster_no_attack);
    ASSERT_TRUE(tap("关闭"));
    EXPECT_TRUE(read_battle_handoff(h.player()).monster_no_attack);
    h.gm().change_scene_to("main_game");
    follow();
    h.gm().change_scene_to("still_water_mind");
    follow();
    EXPECT_TRUE(h.has_text(qs("开启")));
    ASSERT_TRUE(tap("开启"));
    EXPECT_FALSE(read_battle_handoff(h.player()).monster_no_attack);
}

// A practice game handed to the mini-games screen starts there at once; leaving the screen
// from its main page takes the request back, so the next opening starts no game.
TEST_F(Road, APracticeRequestStartsItsGameOnceAndLeavingDropsIt) {
    open("mini_games", [](PlayerRecord& p) { p.set("current_mini_game", "guess_number_game"); });
    ASSERT_NE(h.screen_as<ui::MiniGamesScreen>(), nullptr);
    EXPECT_EQ(h.screen_as<ui::MiniGamesScreen>()->current_game(), "guess_number");
    h.screen_as<ui::MiniGamesScreen>()->on_back_request(); // quits the game
    h.frames(2);
    h.screen_as<ui::MiniGamesScreen>()->on_back_request(); // leaves the main page
    follow();
    ASSERT_EQ(h.screen_name(), "still_water_mind");
    h.gm().change_scene_to("mini_games");
    follow();
    ASSERT_NE(h.screen_as<ui::MiniGamesScreen>(), nullptr);
    EXPECT_EQ(h.screen_as<ui::MiniGamesScreen>()->current_game(), "") << "no game asked for";
}

} // namespace
} // namespace sy::test
