/*
 * Runs level rewards and hero renaming against a whole test game and reads the outcome back from
 * the player record, the log and the save slot. A test that needs a hero builds its own TestGame
 * and calls new_hero before anything else, because that starts the game and puts the hero on slot
 * 3. Silver, claimed levels and log lines therefore never carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/save_text.h"
#include "game/training/safe_house.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// The slot is set before new_game and is still 3 afterwards, as the save messages in the log show.
// The level goes in last, so nothing new_game writes can replace the value a test asked for.
void new_hero(TestGame& g, std::int64_t level) {
    g.start();
    g.player().set("save_slot", 3);
    g.gm().new_game();
    g.player().set("level", level);
}

LevelRewardClaim claim(TestGame& g, std::int64_t level) {
    return claim_level_reward(g.gm(), g.game().save_manager(), g.log(), level);
}

// Page p starts at level 2 + 5 * (p - 1), so page 6 starts at 27 and stops at 30 with only four
// levels. Pages 0 and 7 are out of range and give an empty list.
TEST(LevelRewards, PagesListFiveLevelsFromTwoToThirty) {
    const struct {
        int page;
        std::vector<std::int64_t> levels;
    } cases[] = {
        {1, {2, 3, 4, 5, 6}},
        {2, {7, 8, 9, 10, 11}},
        {3, {12, 13, 14, 15, 16}},
        {4, {17, 18, 19, 20, 21}},
        {5, {22, 23, 24, 25, 26}},
        {6, {27, 28, 29, 30}},
        {0, {}},
        {7, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rewards_page_levels(c.page), c.levels) << c.page;
    // The pay grows with the level: 15 * 100 = 1500 silver and 15 * 5 = 75 of each of the other
    // two.
    const LevelReward r15 = level_reward(15);
    EXPECT_EQ(r15.silver, 1500);
    EXPECT_EQ(r15.fight_qi, 75);
    EXPECT_EQ(r15.fame, 75);
}

TEST(LevelRewards, AClaimPaysRecordsAndSavesAtOnce) {
    TestGame g;
    new_hero(g, 2);
    // Silver is compared with the amount held before the claim, while fight_qi and fame are
    // compared with bare totals, which holds only as long as a new hero starts with none of
    // either.
    const std::int64_t silver = get_int(g.player(), "silver");
    EXPECT_EQ(level_reward_state(g.player(), 2), LevelRewardState::Claimable);
    EXPECT_EQ(level_reward_state(g.player(), 3), LevelRewardState::Locked);

    const LevelRewardClaim c = claim(g, 2);
    EXPECT_TRUE(c.claimed);
    EXPECT_TRUE(c.saved);
    EXPECT_EQ(get_int(g.player(), "silver"), silver + 200);
    EXPECT_EQ(get_int(g.player(), "fight_qi"), 10);
    EXPECT_EQ(get_int(g.player(), "fame"), 10);
    EXPECT_EQ(level_reward_state(g.player(), 2), LevelRewardState::Claimed);
    EXPECT_TRUE(g.log().contains("保存结果: 成功, 存档槽位: 3"));
    EXPECT_TRUE(g.log().contains("获得奖励: 200银两、10斗气、10名望"));

    // Claimed before, and not yet reached, change nothing.
    const json before = g.player();
    EXPECT_FALSE(claim(g, 2).claimed);
    EXPECT_TRUE(g.log().contains("等级 2 已领取过"));
    EXPECT_FALSE(claim(g, 3).claimed);
    EXPECT_FALSE(claim(g, 31).claimed);
    // Comparing the whole record also catches a refused claim that changes some unrelated field.
    EXPECT_EQ(g.player(), before);

    // The claim survives a load of the slot.
    ASSERT_FALSE(g.game().save_manager().load_game(3).empty());
    EXPECT_EQ(level_reward_state(g.player(), 2), LevelRewardState::Claimed);
}

TEST(LevelRewards, LoadedListsCountEachLevelOnceAsAWholeNumber) {
    TestGame g;
    // At level 30 every reward is within reach, so a refusal below can only come from the list of
    // claimed levels.
    new_hero(g, 30);
    g.player().set("claimed_level_rewards", json::array({5.0, 5, "7"}));
    ASSERT_TRUE(g.game().save_manager().save_game(3, g.player()));
    ASSERT_FALSE(g.game().save_manager().load_game(3).empty());
    EXPECT_TRUE(is_level_reward_claimed(g.player(), 5));
    EXPECT_FALSE(claim(g, 5).claimed);
    // A list the hero never had is made on the first claim.
    g.player().erase("claimed_level_rewards");
    EXPECT_TRUE(claim(g, 5).claimed);
    EXPECT_EQ(g.player()["claimed_level_rewards"], json::array({5}));
}

TEST(LevelRewards, AllTwentyNineLevelsPayTheirSum) {
    TestGame g;
    new_hero(g, 30);
    const std::int64_t silver = get_int(g.player(), "silver");
    // Each claim must succeed, so a level listed on two pages would fail here. The levels 2 to 30
    // add up to 464, which gives 464 * 100 = 46400 silver and 464 * 5 = 2320 of the others.
    for (int page = 1; page <= TOTAL_REWARDS_PAGES; ++page)
        for (std::int64_t l : rewards_page_levels(page))
            EXPECT_TRUE(claim(g, l).claimed) << l;
    EXPECT_EQ(get_int(g.player(), "silver"), silver + 46400);
    EXPECT_EQ(get_int(g.player(), "fight_qi"), 2320);
    EXPECT_EQ(get_int(g.player(), "fame"), 2320);
    for (std::int64_t l = 2; l <= 30; ++l)
        EXPECT_EQ(level_reward_state(g.player(), l), LevelRewardState::Claimed) << l;
}

TEST(LevelRewards, AFailedSaveKeepsTheClaimAndLogsIt) {
    TestGame g;
    new_hero(g, 4);
    // A folder that is not empty now stands where the slot's file belongs, and a file cannot
    // replace it, so the save fails while the claim itself goes through.
    std::filesystem::create_directories(g.user_root() / "saves/save_slot_3.dat/x");
    const LevelRewardClaim c = claim(g, 4);
    EXPECT_TRUE(c.claimed);
    EXPECT_FALSE(c.saved);
    EXPECT_TRUE(g.log().contains("保存结果: 失败, 存档槽位: 3"));
    EXPECT_TRUE(is_level_reward_claimed(g.player(), 4));
}

TEST(Rename, TheFieldKeepsEightCodePointsAndTheNameIsTrimmed) {
    EXPECT_EQ(clip_nickname("一二三四五六七八九"), "一二三四五六七八");
    // Each of these characters takes four bytes in UTF-8 and two units in UTF-16, so keeping eight
    // of them shows that the limit counts code points.
    EXPECT_EQ(clip_nickname("😀😀😀😀😀😀😀😀😀"), "😀😀😀😀😀😀😀😀");
    EXPECT_EQ(clip_nickname("abc"), "abc");
    // Trimming takes control characters and the wide space U+3000 off both ends, but a space
    // inside the name stays.
    EXPECT_EQ(trim_nickname(" \t沈孤舟\n\x01"), "沈孤舟");
    EXPECT_EQ(trim_nickname("　 "), "");
    EXPECT_EQ(trim_nickname("沈 孤舟"), "沈 孤舟");
}

TEST(Rename, CostsSilverAndRefusesListedWordsAndBlanks) {
    struct Case {
        const char* typed;
        std::int64_t silver;
        RenameResult result;
        const char* nickname; // after
        std::int64_t silver_after;
    } cases[] = {
        {"  孤舟  ", 150, RenameResult::Renamed, "孤舟", 50},
        {"打手", 100, RenameResult::Renamed, "打手", 0}, // the same name costs too
        {"   ", 500, RenameResult::Empty, "打手", 500},
        {"大坏蛋侠", 500, RenameResult::Refused, "打手", 500},
        {"孤舟", 99, RenameResult::TooPoor, "打手", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TestGame g;
        // The word file is written before new_hero starts the game, so it is in place whenever the
        // words are loaded. The blank entry must not match every name: 孤舟 is still accepted. 坏蛋 is
        // refused even in the middle of a longer name.
        g.write_content("resources/sensitive_words.json", R"({"words": ["坏蛋", " "]})");
        new_hero(g, 1);
        g.player().set("nickname", "打手");
        g.player().set("silver", c.silver);
        // A rename costs 100 silver, so 150 leaves 50, exactly 100 is enough and 99 is not. The
        // other results leave both name and silver alone.
        EXPECT_EQ(rename_hero(g.gm(), g.game().sensitive_word_manager(), g.log(), c.typed), c.result);
        EXPECT_EQ(get_text(g.player(), "nickname"), c.nickname);
        EXPECT_EQ(get_int(g.player(), "silver"), c.silver_after);
        EXPECT_EQ(g.log().contains("改名成功"), c.result == RenameResult::Renamed);
    }
}

} // namespace
} // namespace sy
