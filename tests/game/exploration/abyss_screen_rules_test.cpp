/*
 * Checks the rules behind the abyss floor screen: floor buttons, page stepping, opening a visit,
 * floor rewards, the battle hand-off and the floor music. Most tests build a player record in
 * memory and call the rules on it, so the state they share is the record's abyss_progress section
 * plus a few page and battle keys beside it. The save test instead runs a whole TestGame, because
 * there the progress has to pass between the record, the abyss service and a save slot.
 */
#include <gtest/gtest.h>

#include "game/ambience/audio_manager.h"
#include "game/exploration/abyss_screen_rules.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Wins floors 1 to the given number without a gap and leaves the other fields of the default
// progress alone. won(0) gives an empty completed list, a player who has won nothing.
json won(std::int64_t floors) {
    json completed = json::array();
    for (std::int64_t n = 1; n <= floors; ++n)
        completed.push_back(n);
    json p = default_abyss_progress();
    p["completed_floors"] = completed;
    return p;
}

json player_with(json progress) { return {{"abyss_progress", std::move(progress)}}; }

// Keeps the button order, so one comparison checks the texts, their order and the number of
// buttons on the page.
std::vector<std::string> labels(const json& player, std::int64_t page) {
    std::vector<std::string> out;
    for (const FloorButton& b : level_page_buttons(player, page))
        out.push_back(b.label);
    return out;
}

// The one floor on offer is the one after the count of floors won; the list of unlocked
// floors plays no part.
TEST(AbyssLevelPage, FloorStatesFollowTheFloorsWon) {
    const json fresh = player_with(default_abyss_progress());
    EXPECT_EQ(current_abyss_floor(fresh), 1);
    // Page 1 holds floors 1 to 10, so index 0 is floor 1 and index 9 is floor 10.
    const auto first = level_page_buttons(fresh, 1);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0].label, "第1层");
    EXPECT_EQ(first[0].state, FloorButtonState::Current);
    EXPECT_EQ(first[9].label, "第10层 [未解锁]");

    // Twelve wins put the current floor at 13. Page 2 covers floors 11 to 20, so it shows two
    // finished floors, one open floor and seven locked ones.
    json twelve = player_with(won(12));
    twelve["abyss_progress"]["unlocked_floors"] = json::array({1}); // ignored
    EXPECT_EQ(current_abyss_floor(twelve), 13);
    EXPECT_EQ(labels(twelve, 2),
              (std::vector<std::string>{"第11层 [已通关]", "第12层 [已通关]", "第13层", "第14层 [未解锁]",
                                        "第15层 [未解锁]", "第16层 [未解锁]", "第17层 [未解锁]",
                                        "第18层 [未解锁]", "第19层 [未解锁]", "第20层 [未解锁]"}));

    // With all 200 floors won the current floor is 201, which lies past the last page, so no
    // button may come out as Current.
    const json all = player_with(won(200));
    EXPECT_EQ(current_abyss_floor(all), 201);
    for (std::int64_t page = 1; page <= ABYSS_PAGE_COUNT; ++page)
        for (const FloorButton& b : level_page_buttons(all, page))
            EXPECT_EQ(b.state, FloorButtonState::Completed) << b.floor;

    // Floors read back from a save as reals count the same; a record without progress
    // offers floor 1 only.
    const json reals = player_with({{"completed_floors", {1.0, 2.0}}});
    EXPECT_EQ(level_page_buttons(reals, 1)[1].state, FloorButtonState::Completed);
    // The record here has no abyss_progress key at all.
    EXPECT_EQ(level_page_buttons(json::object(), 1)[0].state, FloorButtonState::Current);
}

TEST(AbyssPageBar, StepsStayWithinTheTwentyPagesAndAreRemembered) {
    // The sum of page and delta is held to 1..20: 18 + 5 = 23 shows 20, and 3 - 5 = -2 shows 1.
    // The start page may itself be out of range, as 25 - 1 = 24 also shows 20.
    struct Case {
        AbyssPageMode mode;
        std::int64_t page, delta, shown;
    } cases[] = {{AbyssPageMode::Selection, 18, 5, 20}, {AbyssPageMode::Selection, 20, 1, 20},
                 {AbyssPageMode::Rewards, 3, -5, 1},    {AbyssPageMode::Rewards, 1, -1, 1},
                 {AbyssPageMode::Selection, 7, 1, 8},   {AbyssPageMode::Selection, 25, -1, 20}};
    for (const Case& c : cases) {
        // Each case needs a new record, since the last check expects the other mode's page key to
        // be absent.
        PlayerRecord player;
        EXPECT_EQ(step_abyss_page(player, c.mode, c.page, c.delta), c.shown);
        const bool rewards = c.mode == AbyssPageMode::Rewards;
        // The fallback 0 is not a page, so a key that was not stored fails here.
        EXPECT_EQ(get_int(player, rewards ? "abyss_rewards_page" : "abyss_level_page", 0), c.shown);
        EXPECT_FALSE(player.contains(rewards ? "abyss_level_page" : "abyss_rewards_page"));
    }
    // The last page ends at floor 200; a page outside 1..20 has no rows.
    EXPECT_EQ(abyss_page_floors(20).back(), 200);
    EXPECT_TRUE(abyss_page_floors(21).empty());
    EXPECT_TRUE(abyss_page_floors(0).empty());
}

// The cave's request opens the rewards page once; the pages come back as they were left.
TEST(AbyssVisitOpening, PageRequestIsUsedOnceAndPagesAreKept) {
    PlayerRecord player;
    request_abyss_rewards_page(player);
    // A remembered page is set for the rewards mode but not for the floor mode, so the visit must
    // bring back 4 for one and fall back to 1 for the other.
    player.set("abyss_rewards_page", 4);
    AbyssVisit v = open_abyss_visit(player);
    EXPECT_EQ(v.mode, AbyssPageMode::Rewards);
    // Opening the visit removes the request from the record; that is what makes the next opening
    // return to floor selection.
    EXPECT_FALSE(player.contains("abyss_page_mode"));
    EXPECT_EQ(player["abyss_progress"], default_abyss_progress()); // stored when missing
    EXPECT_EQ(v.rewards_page, 4);
    EXPECT_EQ(v.level_page, 1);

    v = open_abyss_visit(player);
    EXPECT_EQ(v.mode, AbyssPageMode::Selection);
    // A request with an unknown text opens the selection page, and it is removed just like a valid
    // one.
    player.set("abyss_page_mode", "selection_please");
    EXPECT_EQ(open_abyss_visit(player).mode, AbyssPageMode::Selection);
    EXPECT_FALSE(player.contains("abyss_page_mode"));

    // Progress already there is left alone.
    PlayerRecord twelve(player_with(won(12)));
    open_abyss_visit(twelve);
    EXPECT_EQ(twelve["abyss_progress"], won(12));
}

TEST(AbyssRewards, LinesNameTheFloorReward) {
    // Floor 35 is a multiple of five, so it pays 10 × 35 = 350 silver, 2 × 35 = 70 fame and 3 × 35
    // = 105 fight_qi. Floor 7 is not, so its line names silver alone.
    EXPECT_EQ(floor_challenge_reward_line(35), "奖励: 350银两、70名望、105斗气");
    EXPECT_EQ(floor_challenge_reward_line(7), "奖励: 70银两");
    const json player = player_with(won(0));
    const auto page4 = rewards_page_rows(player, 4);
    ASSERT_EQ(page4.size(), 10u);
    // Page 4 starts at floor 31, so index 4 is floor 35.
    EXPECT_EQ(page4[4].title, "第35层奖励");
    EXPECT_EQ(page4[4].reward, "银两:350 名望:70 斗气:105");
    EXPECT_EQ(rewards_page_rows(player, 1)[6].reward, "银两:70");
    for (const FloorRewardRow& r : page4)
        EXPECT_EQ(r.button, "未通关");
}

// A won floor pays 10 × n silver once, and every fifth floor fame and fight_qi as well.
TEST(AbyssRewards, ClaimPaysAWonFloorOnce) {
    TestGame g;
    PlayerRecord player(player_with(won(10)));
    player.set("silver", 5);
    EXPECT_FALSE(claim_floor_reward(player, 11, g.log())); // not won
    EXPECT_EQ(rewards_page_rows(player, 1)[9].state, FloorRewardState::Claimable);
    ASSERT_TRUE(claim_floor_reward(player, 10, g.log()));
    // The 5 silver set above must survive: 5 + 10 × 10 = 105.
    EXPECT_EQ(get_int(player, "silver"), 105);
    EXPECT_EQ(get_int(player, "fame"), 20);
    EXPECT_EQ(get_int(player, "fight_qi"), 30);
    EXPECT_TRUE(g.log().contains("领取第10层奖励: 银两×100、名望×20、斗气×30"));
    // The second claim is refused through its return value and must leave the silver at 105.
    EXPECT_FALSE(claim_floor_reward(player, 10, g.log()));
    EXPECT_EQ(get_int(player, "silver"), 105);
    const FloorRewardRow row = rewards_page_rows(player, 1)[9];
    EXPECT_EQ(row.state, FloorRewardState::Claimed);
    EXPECT_EQ(row.button, "已领取");
    EXPECT_EQ(player["abyss_progress"]["claimed_rewards"], json::array({10}));
}

// A claim made on the floor screen reaches the save's abyss section and survives a load.
TEST(AbyssRewards, ClaimSurvivesSaveAndLoad) {
    TestGame g;
    g.start();
    g.gm().new_game();
    g.player().set("save_slot", 1);
    g.game().reload_slot_services();
    // The win is entered through the service and the claim is made on the record, so the claim
    // succeeds only if both work on the same progress.
    g.game().abyss_system().complete_floor(1);
    ASSERT_TRUE(claim_floor_reward(g.player(), 1, g.log()));
    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));
    g.settle_saves();
    // The new game between save and load starts the record over, so a claim found afterwards has
    // to come from the slot.
    g.gm().new_game();
    ASSERT_FALSE(g.game().save_manager().load_game(1).empty());
    EXPECT_TRUE(g.game().abyss_system().is_reward_claimed(1));
    EXPECT_FALSE(claim_floor_reward(g.player(), 1, g.log()));
}

TEST(AbyssChallenge, StartWritesTheFloorHandOffAtFullHealth) {
    PlayerRecord player(player_with(won(34)));
    for (const char* k :
         {"floor_battle_hp", "floor_battle_max_hp", "floor_battle_shield", "floor_battle_max_shield"})
        player.set(k, 50.0);
    // The four values were set to 50 beforehand so that leftovers of an earlier fight are seen to
    // be replaced by -1. The floor is a text key in challenged_today, as JSON object keys are
    // strings, but a number in battle_floor.
    start_floor_challenge(player, 35);
    EXPECT_EQ(player["abyss_progress"]["challenged_today"]["35"], true);
    EXPECT_EQ(player["battle_source"], "floor");
    EXPECT_EQ(player["battle_floor"], 35);
    for (const char* k :
         {"floor_battle_hp", "floor_battle_max_hp", "floor_battle_shield", "floor_battle_max_shield"})
        EXPECT_DOUBLE_EQ(get_real(player, k), -1.0) << k;

    // A damaged record gets the lists it needs.
    PlayerRecord bare(json{{"abyss_progress", "broken"}});
    // Here abyss_progress is a string, not an object, and starting the challenge must replace it
    // before the floor can be marked.
    start_floor_challenge(bare, 1);
    EXPECT_EQ(bare["abyss_progress"]["challenged_today"]["1"], true);
}

TEST(AbyssMusic, FloorMusicFollowsTheSlotSettings) {
    TestGame g;
    AudioManager audio(g.storage(), g.log());
    PlayerRecord player;
    // The record has no settings, so the music is on and plays at the default volume of 70%.
    start_floor_music(player, audio, g.log());
    EXPECT_TRUE(g.log().contains("层级页面播放BGM: 落霞洞·层级之战, 音量: 70%"));
    stop_floor_music(audio, g.log());
    EXPECT_TRUE(g.log().contains("层级页面停止BGM"));
    EXPECT_EQ(audio.current_bgm(), "");

    // A second game supplies an empty log; in the first one the play line from above would already
    // be present. The audio manager is still the first game's.
    TestGame quiet;
    PlayerRecord off(json{{"settings_data", {{"floor_battle_bgm_enabled", false}}}});
    start_floor_music(off, audio, quiet.log());
    EXPECT_FALSE(quiet.log().contains("层级页面播放BGM"));
}

} // namespace
} // namespace sy
