/*
 * Plays the four mini games through their public input and then checks how finished games are
 * settled. Scripted or seeded random sources fix what a game draws, and time passes just by
 * explicit step calls, so the timed games run without waiting. Two kinds of settlement are told
 * apart: a practice game counts against a daily limit and leaves fight qi to be claimed, while a
 * stroll game pays at once from the event's numbers and is not counted. The same split shows in
 * won(), whose argument is true for a stroll.
 */
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <utility>

#include "game/training/mini_game_rewards.h"
#include "game/training/mini_games.h"
#include "platform/random.h"
#include "support/scripted_random.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::ScriptedRandom;
using test::TestGame;

TEST(MiniGameIds, TakeTheShortAndTheLongForm) {
    EXPECT_EQ(mini_game_short_id("memory_card_game"), "memory_card");
    EXPECT_EQ(mini_game_short_id("rhythm"), "rhythm");
    EXPECT_EQ(mini_game_short_id("box_pushing_game"), "box_pushing");
    EXPECT_EQ(mini_game_short_id("guess_number"), "guess_number");
    EXPECT_EQ(mini_game_short_id("chess"), "");
    // The suffix has to match in full: a cut-off "_gam" is neither the long nor the short form.
    EXPECT_EQ(mini_game_short_id("rhythm_gam"), "");
    EXPECT_EQ(mini_game_short_id(""), "");
}

// ---- guess the number -----------------------------------------------------------------

GuessNumberGame guess_game(int target) {
    // The first scripted value becomes the number to guess.
    ScriptedRandom rng = ScriptedRandom::then_seeded({static_cast<double>(target)});
    return GuessNumberGame(rng);
}

void type(GuessNumberGame& g, const std::string& digits) {
    for (char c : digits)
        g.press_digit(c - '0');
}

TEST(GuessNumber, RefusesOutOfRangeAndEmptyInputAtNoCost) {
    GuessNumberGame g = guess_game(42);
    EXPECT_EQ(g.feedback(), "请输入1-100之间的数字");
    g.submit();
    EXPECT_EQ(g.feedback(), "请输入一个数字！");
    // 0 and 000 lie below the range and 150 above it. A refused entry is wiped, so the next digits
    // start afresh, and it uses up no guess.
    for (const char* bad : {"0", "000", "150"}) {
        type(g, bad);
        g.submit();
        EXPECT_EQ(g.feedback(), "数字必须在1-100之间！") << bad;
        EXPECT_EQ(g.input(), "");
    }
    EXPECT_EQ(g.guesses_used(), 0);
    type(g, "1234");
    EXPECT_EQ(g.input(), "123") << "a fourth digit is ignored";
    g.clear();
    // Leading zeros are accepted: 007 is the guess 7, which is below 42 and costs one try.
    type(g, "007");
    g.submit();
    EXPECT_EQ(g.guesses_used(), 1);
    EXPECT_EQ(g.feedback(), "太小了！再试试");
    type(g, "99");
    g.submit();
    EXPECT_EQ(g.feedback(), "太大了！再试试");
    EXPECT_FALSE(g.ended());
}

TEST(GuessNumber, TheTenthGuessDecides) {
    for (const bool hit : {true, false}) {
        GuessNumberGame g = guess_game(50);
        // Nine wrong guesses of 1 leave the game open with a single try, so the tenth decides
        // between the two outcomes.
        for (int i = 0; i < 9; ++i) {
            type(g, "1");
            g.submit();
        }
        EXPECT_FALSE(g.ended());
        type(g, hit ? "50" : "51");
        g.submit();
        EXPECT_TRUE(g.ended());
        EXPECT_EQ(g.won(), hit);
        EXPECT_EQ(g.guesses_used(), 10);
        EXPECT_EQ(g.feedback(), hit ? "猜中了！恭喜！" : "游戏结束！答案是 50");
        type(g, "50");
        g.submit();
        EXPECT_EQ(g.guesses_used(), 10) << "an ended game takes no more guesses";
    }
}

// ---- box pushing ----------------------------------------------------------------------

// The fewest moves that solve a level, by a breadth-first search through the real moves.
int fewest_moves(std::size_t level) {
    using Key = std::pair<std::pair<int, int>, std::vector<std::pair<int, int>>>;
    auto key = [](const BoxPushingGame& g) {
        std::vector<std::pair<int, int>> boxes;
        for (const Cell& b : g.boxes())
            boxes.emplace_back(b.col, b.row);
        // Boxes are interchangeable, so their cells are sorted. Without this, two states that
        // differ just in which box stands where would be searched twice.
        std::sort(boxes.begin(), boxes.end());
        return Key{{g.player().col, g.player().row}, boxes};
    };
    std::queue<BoxPushingGame> open;
    std::set<Key> seen;
    open.emplace(level);
    seen.insert(key(open.front()));
    while (!open.empty()) {
        // Copied because pop() destroys the front element while its four moves are still to be
        // tried.
        const BoxPushingGame g = open.front();
        open.pop();
        for (BoxMove m : {BoxMove::Up, BoxMove::Down, BoxMove::Left, BoxMove::Right}) {
            BoxPushingGame next = g;
            if (!next.move(m)) continue;
            // States leave the queue in order of their move count, so the first win found is also
            // the shortest. Testing before queueing is sound, as a won game has no further moves
            // to explore.
            if (next.won()) return next.moves();
            // insert reports false for a state already seen. Dropping those keeps the search from
            // walking in circles and lets it end when a level has no solution.
            if (seen.insert(key(next)).second) open.push(next);
        }
    }
    return -1;
}

TEST(BoxPushing, EveryLevelCanBeSolvedInItsFewestMoves) {
    // These numbers are tied to the level layouts: a changed wall, box or target can change them,
    // and an unsolvable level would show up as -1.
    const int fewest[] = {4, 10, 12, 22, 8};
    ASSERT_EQ(box_levels().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(box_levels()[i].name);
        EXPECT_EQ(fewest_moves(i), fewest[i]);
    }
}

TEST(BoxPushing, BlockedStepsChangeNothing) {
    BoxPushingGame g(0); // player (2,2), box (3,2), target (4,3)
    EXPECT_EQ(g.level_name(), "入门");
    EXPECT_TRUE(g.move(BoxMove::Left));
    EXPECT_FALSE(g.move(BoxMove::Left)) << "into the wall";
    EXPECT_EQ(g.moves(), 1);
    // Push the box into the right wall, then try once more.
    EXPECT_TRUE(g.move(BoxMove::Right));
    // From (1,2) the first step right returned the player to (2,2). This one pushes the box from 3
    // to 4 and the next from 4 to 5, beside the wall. With the step left that makes 4 counted
    // moves; the blocked tries do not count.
    EXPECT_TRUE(g.move(BoxMove::Right));
    EXPECT_TRUE(g.move(BoxMove::Right));
    EXPECT_EQ(g.boxes()[0], (Cell{5, 2}));
    EXPECT_FALSE(g.move(BoxMove::Right)) << "a box against a wall";
    EXPECT_EQ(g.moves(), 4);
    EXPECT_EQ(g.player(), (Cell{4, 2}));

    BoxPushingGame two(3); // boxes (3,2) and (5,2) with one floor cell between
    // The push brings the first box to (4,2), directly beside the second at (5,2).
    EXPECT_TRUE(two.move(BoxMove::Right));
    EXPECT_EQ(two.boxes()[0], (Cell{4, 2}));
    EXPECT_FALSE(two.move(BoxMove::Right)) << "two boxes in a row do not move";
    EXPECT_EQ(two.moves(), 1);
}

TEST(BoxPushing, AWonLevelTakesNoMoreSteps) {
    BoxPushingGame h(0);
    // The player goes to (3,2), then (3,1), then (4,1), and steps down onto (4,2), which pushes
    // the box to its target at (4,3). That takes 4 moves, the fewest possible for this level.
    h.move(BoxMove::Right); // box to (4,2)
    h.move(BoxMove::Up);
    h.move(BoxMove::Right);
    h.move(BoxMove::Down); // box to (4,3)
    ASSERT_TRUE(h.won());
    EXPECT_EQ(h.moves(), 4);
    EXPECT_FALSE(h.move(BoxMove::Left));
    EXPECT_EQ(h.moves(), 4);
    // Restart also lifts the block on moves that the win had set.
    h.restart();
    EXPECT_FALSE(h.won());
    EXPECT_EQ(h.moves(), 0);
    EXPECT_EQ(h.player(), (Cell{2, 2}));
}

// ---- memory ---------------------------------------------------------------------------

// Plays five rounds answering right in the rounds marked.
MemoryGame play_memory(ScriptedRandom& rng, const std::array<bool, 5>& right) {
    MemoryGame g(rng);
    for (int round = 0; round < 5; ++round) {
        EXPECT_TRUE(g.showing());
        // The cards show for 2 seconds: 1.9 is too short and the further 0.2 crosses the limit.
        // step returns true when the phase changes.
        EXPECT_FALSE(g.step(1.9));
        EXPECT_TRUE(g.step(0.2));
        EXPECT_TRUE(g.asking());
        const char card = g.letters()[static_cast<std::size_t>(g.asked_card())];
        // Any other letter would do as a wrong answer; A is used unless A is the right one, and
        // then B.
        g.answer(right[static_cast<std::size_t>(round)] ? card : static_cast<char>(card == 'A' ? 'B' : 'A'));
        g.answer(card); // a second answer counts for nothing
        EXPECT_FALSE(g.asking());
        // The verdict stays for 1 second before the next round begins, or before the game ends
        // after the fifth.
        EXPECT_FALSE(g.step(0.9));
        EXPECT_TRUE(g.step(0.2));
    }
    return g;
}

TEST(Memory, PracticeNeedsThreeRightAndAStrollAlwaysWins) {
    ScriptedRandom rng = ScriptedRandom::then_seeded();
    // Three right out of five is the least that wins a practice game; the next game falls one
    // short and wins only as a stroll.
    MemoryGame three = play_memory(rng, {true, false, true, false, true});
    EXPECT_TRUE(three.ended());
    EXPECT_EQ(three.right_answers(), 3);
    EXPECT_TRUE(three.won(false));

    MemoryGame two = play_memory(rng, {true, false, false, false, true});
    EXPECT_TRUE(two.ended());
    EXPECT_FALSE(two.won(false));
    EXPECT_TRUE(two.won(true));
    EXPECT_FALSE(two.step(60.0)) << "the timers stop at the end";
}

TEST(Memory, LettersMayRepeatAndTheAskedCardDecides) {
    ScriptedRandom rng =
        ScriptedRandom::then_seeded({0, 0, 0, 1, 1, 1, 2, 2, 2, 4}); // nine letters, then card 5
    MemoryGame g(rng);
    // The values 0, 1 and 2 stand for the letters A, B and C. The tenth value, 4, is a card index
    // from 0, so the text speaks of the fifth card, and that card is a B.
    EXPECT_EQ(std::string(g.letters().begin(), g.letters().end()), "AAABBBCCC");
    EXPECT_EQ(g.feedback(), "第1轮：记住这些字母！");
    g.answer('B');
    EXPECT_EQ(g.right_answers(), 0) << "no question waits while the cards show";
    g.step(2.0);
    EXPECT_EQ(g.asked_card(), 4);
    EXPECT_EQ(g.feedback(), "第5张牌是什么？");
    g.answer('A');
    EXPECT_EQ(g.feedback(), "错误！正确答案是 B");
}

// ---- rhythm ---------------------------------------------------------------------------

TEST(Rhythm, AnUntouchedGameEndsAfterFortySeconds) {
    SeededRandom rng(3);
    RhythmGame g(rng);
    int frames = 0;
    // The frame limit ends the loop with a failed check if the game never finishes.
    while (!g.ended() && frames < 10000) {
        g.step(0.1);
        ++frames;
    }
    // The game is watched in steps of 0.1 s and such sums are not exact, so the tolerance allows
    // about one step either way.
    EXPECT_NEAR(frames * 0.1, 40.0, 0.11);
    EXPECT_EQ(g.score(), 0);
    EXPECT_FALSE(g.won(false));
    EXPECT_TRUE(g.won(true));
}

TEST(Rhythm, TwelveRightWinAPracticeGame) {
    for (const int right : {12, 11}) {
        SeededRandom rng(9);
        RhythmGame g(rng);
        for (int i = 0; i < RhythmGame::TOTAL; ++i) {
            // Read before the press, because an answer moves the game on to the next action.
            const RhythmAction now = g.current();
            const RhythmAction wrong =
                now == RhythmAction::Block ? RhythmAction::Attack : RhythmAction::Block;
            g.press(i < right ? now : wrong);
            EXPECT_EQ(g.feedback(), i < right ? "正确！" : "错误！");
        }
        EXPECT_TRUE(g.ended());
        EXPECT_EQ(g.score(), right);
        EXPECT_EQ(g.won(false), right >= 12);
        g.press(g.current());
        EXPECT_EQ(g.score(), right) << "an ended game takes no press";
    }
}

TEST(Rhythm, AnAnswerGivesTheNextActionAFullWindow) {
    SeededRandom rng(1);
    RhythmGame g(rng);
    // Uses up nearly the whole first window. If the remainder carried over, the next action would
    // already run out in the 0.4 s step below.
    g.step(1.95);
    g.press(g.current());
    EXPECT_EQ(g.index(), 1);
    EXPECT_FALSE(g.step(0.4));
    EXPECT_TRUE(g.step(0.2)) << "the feedback goes after 0.5 s";
    EXPECT_EQ(g.feedback(), "");
    // 0.4 + 0.2 + 1.3 gives 1.9 s since the answer, and the last 0.1 s completes the window of 2
    // s.
    g.step(1.3);
    EXPECT_EQ(g.index(), 1) << "1.9 s into the new window";
    g.step(0.1);
    EXPECT_EQ(g.index(), 2);
}

// ---- settlement -----------------------------------------------------------------------

TEST(PracticeSettlement, CountsWithinTheLimitAndPaysAWin) {
    // Five games a day are allowed, and the bonus of 2 raises that to seven. The game that reaches
    // the limit still pays when won, as with 6 played and bonus 2. When lost it shows the limit
    // text instead of the missed goal, as with 4 played. Beyond the limit even a win pays nothing
    // and the count stays put.
    const struct {
        std::int64_t played, bonus;
        bool won;
        std::int64_t played_after, pending_after;
        const char* title;
        const char* line;
    } cases[] = {
        {0, 0, true, 1, 10, "游戏通关！", "获得: 10 斗气（待领取）"},
        {2, 0, false, 3, 0, "游戏结束", "未达到通关要求，无收益"},
        {4, 0, false, 5, 0, "游戏结束", "今日游玩次数已达上限，无收益"},
        {5, 0, true, 5, 0, "游戏结束", "今日游玩次数已达上限，无收益"},
        {5, 2, true, 6, 10, "游戏通关！", "获得: 10 斗气（待领取）"},
        {6, 2, true, 7, 10, "游戏通关！", "获得: 10 斗气（待领取）"},
        {7, 2, true, 7, 0, "游戏结束", "今日游玩次数已达上限，无收益"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        TestGame g;
        g.player() = json{{"mini_games_played_today", c.played},
                          {"soul_powder_bonus", c.bonus},
                          {"current_mini_game", "rhythm_game"}};
        // Taken before settling, so the game is judged by the limit that held when it ended.
        const std::int64_t limit = g.gm().get_max_mini_games_per_day();
        const PracticeSettlement s = settle_practice_game(g.gm(), c.won, limit);
        EXPECT_EQ(get_int(g.player(), "mini_games_played_today"), c.played_after);
        EXPECT_EQ(get_int(g.player(), "combat_pending_rewards"), c.pending_after);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.line, c.line);
        EXPECT_EQ(get_text(g.player(), "current_mini_game"), "");
    }
}

TEST(PracticeSettlement, ClaimMovesThePendingFightQi) {
    PlayerRecord p(json{{"fight_qi", 4}, {"combat_pending_rewards", 30}});
    EXPECT_EQ(claim_practice_rewards(p), 30);
    EXPECT_EQ(get_int(p, "fight_qi"), 34);
    EXPECT_EQ(get_int(p, "combat_pending_rewards"), 0);
    // The first claim emptied the pending amount, so a repeated claim returns 0 and adds nothing.
    EXPECT_EQ(claim_practice_rewards(p), 0);
    EXPECT_EQ(get_int(p, "fight_qi"), 34);
}

TEST(StrollSettlement, PaysByTheEventsNumbersOrTheDefaults) {
    // A guessed number pays a base of 20 plus 5 for each guess left: after 1 guess 20 + 9 * 5 =
    // 65, after 10 just 20. A configured base of 100.9 counts as 100, so 8 guesses give 110.
    // Memory pays 2 fight qi per right answer and lists the entry even at 0. Rhythm pays 15 silver
    // at a score of 15, and 30 silver with 1 fame at 16. A lost or unknown game pays nothing.
    const struct {
        const char* game;
        json config;
        StrollGameResult result;
        json paid;
        std::int64_t silver, fight_qi, fame;
    } cases[] = {
        {"guess_number",
         json::object(),
         {true, 1, 0, 0},
         json::parse(R"([{"name":"银两","amount":65}])"),
         65,
         0,
         0},
        {"guess_number",
         json::object(),
         {true, 10, 0, 0},
         json::parse(R"([{"name":"银两","amount":20}])"),
         20,
         0,
         0},
        {"guess_number",
         {{"base_silver", 100.9}},
         {true, 8, 0, 0},
         json::parse(R"([{"name":"银两","amount":110}])"),
         110,
         0,
         0},
        {"guess_number", json::object(), {false, 10, 0, 0}, json::array(), 0, 0, 0},
        {"box_pushing", json::object(), {true}, json::parse(R"([{"name":"银两","amount":40}])"), 40, 0, 0},
        {"memory_card",
         json::object(),
         {true, 0, 3, 0},
         json::parse(R"([{"name":"斗气","amount":6}])"),
         0,
         6,
         0},
        {"memory_card",
         json::object(),
         {true, 0, 0, 0},
         json::parse(R"([{"name":"斗气","amount":0}])"),
         0,
         0,
         0},
        {"rhythm",
         json::object(),
         {true, 0, 0, 16},
         json::parse(R"([{"name":"银两","amount":30},{"name":"名望","amount":1}])"),
         30,
         0,
         1},
        {"rhythm",
         json::object(),
         {true, 0, 0, 15},
         json::parse(R"([{"name":"银两","amount":15}])"),
         15,
         0,
         0},
        {"chess", json::object(), {true}, json::array(), 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        TestGame g;
        // The count already stands at the daily limit for a record without bonus, and the stroll
        // game must pay all the same.
        g.player() = json{{"mini_games_played_today", 5},
                          {"stroll_mini_game", {{"game_id", c.game}, {"rewards_config", c.config}}}};
        EXPECT_TRUE(stroll_game_pending(g.player()));
        // The paid list is both returned and kept in the record, while the amounts are added at
        // once. The pending game is removed, so it cannot be settled again.
        EXPECT_EQ(settle_stroll_game(g.gm(), c.result), c.paid);
        EXPECT_EQ(g.player()["stroll_pending_rewards"], c.paid);
        EXPECT_FALSE(stroll_game_pending(g.player()));
        EXPECT_EQ(get_int(g.player(), "silver"), c.silver);
        EXPECT_EQ(get_int(g.player(), "fight_qi"), c.fight_qi);
        EXPECT_EQ(get_int(g.player(), "fame"), c.fame);
        EXPECT_EQ(get_int(g.player(), "mini_games_played_today"), 5) << "a stroll game is not counted";
    }
}

TEST(StrollSettlement, QuittingSettlesAsLost) {
    // The record still holds a reward list from before. Quitting has to replace it with an empty
    // one, or the old entry would look like the result of this game.
    PlayerRecord p(json{{"stroll_mini_game", {{"game_id", "rhythm"}}},
                        {"stroll_pending_rewards", {{{"name", "银两"}}}}});
    quit_stroll_game(p);
    EXPECT_FALSE(stroll_game_pending(p));
    EXPECT_EQ(p["stroll_pending_rewards"], json::array());
}

} // namespace
} // namespace sy
