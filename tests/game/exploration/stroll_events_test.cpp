/*
 * These tests run the stroll events against a real test game and read results from both the
 * returned outcome and the player's record. A test puts events into the stroll table, draws one by
 * location or builds its popup, then presses a choice. The press reports a payment, a next stage,
 * a mini-game or a silent end. Day count, Friday flag and owned collectibles live in the game, so
 * the order of presses and clock moves within a test decides the expected amounts.
 */
#include <gtest/gtest.h>

#include "game/exploration/stroll_events.h"
#include "support/test_game.h"

namespace sy {
namespace {

using Kind = StrollEvents::Outcome::Kind;
using Line = StrollEvents::RewardLine;

// A started game with a fresh hero and the shipped content; the events under test are put
// straight into the stroll table.
struct StrollScreen {
    // Declared before events because members are built in declaration order, and events is
    // constructed from parts of g.
    test::TestGame g;
    StrollEvents events{g.gm(), g.game().data_manager(), g.rng(), g.clock(), g.log()};
    StrollScreen() {
        g.start();
        g.gm().new_game();
        g.player().set("nickname", "阿青");
        g.player().set("silver", 1000);
    }
    // Replaces the whole stroll table, so "here" is the one location left and any other id is
    // unknown.
    void set_events(const json& list) {
        g.game().data_manager().stroll_data = {
            {"firework_village", {{"locations", {{{"id", "here"}, {"name", "此处"}, {"events", list}}}}}}};
    }
    // Each stroll counted moves the clock past the cooldown.
    StrollEvents::Outcome press(const json& event, const json& choice, std::int64_t stage = 1) {
        // The clock moves after the outcome is made, and it moves for presses that do not count as
        // strolls too.
        auto out = events._on_choice_pressed(event, stage, choice);
        g.clock().advance(11);
        return out;
    }
};

// A choice with a single silver effect; a negative amount makes it a loss.
json paying(std::int64_t silver) {
    return {{"text", "拿着"},
            {"effects", {{{"type", "add_currency"}, {"currency", "silver"}, {"amount", silver}}}}};
}

TEST(StrollEvents, PaymentFallsWithTheDaysStrollsInWholePercent) {
    StrollScreen s;
    const json event = {{"name", "事"}, {"choices", {paying(50)}}};
    // The rate drops by 20 points a stroll and stops at 20%: 50 pays 50, 40, 30, 20, 10, and the
    // sixth stroll pays 10 again.
    const std::int64_t expected[] = {50, 40, 30, 20, 10, 10};
    for (std::int64_t e : expected) {
        // Read afresh on each round, so the difference holds this press alone and not the running
        // total.
        const std::int64_t before = get_int(s.g.player(), "silver");
        const auto out = s.press(event, paying(50));
        EXPECT_EQ(get_int(s.g.player(), "silver") - before, e);
        EXPECT_EQ(out.rewards, (std::vector<Line>{{"银两", e}}));
        EXPECT_EQ(out.message, "你获得了一些奖励！");
    }
}

TEST(StrollEvents, LossesScaleAndTinyAmountsPayNothing) {
    StrollScreen s;
    const json event = {{"name", "事"}};
    s.press(event, paying(1)); // the first stroll of the day
    // Second stroll, so 80%: -30 becomes -24. A loss is listed as a reward line with its sign
    // kept.
    EXPECT_EQ(s.press(event, paying(-30)).rewards, (std::vector<Line>{{"银两", -24}}));
    // These two presses are here for the day's count; they bring the next one to the 20% step.
    s.press(event, paying(1));
    s.press(event, paying(1));
    // The fifth stroll: 3 at 20% is 0, so no line and the empty message.
    const auto out = s.press(event, paying(3));
    // 3 at 20% is 0.6, which would round to 1; getting nothing shows that the fraction is dropped.
    EXPECT_TRUE(out.rewards.empty());
    EXPECT_EQ(out.message, "你四处闲逛，什么也没发生...");
    // A stroll that pays nothing still counts towards the day.
    EXPECT_EQ(get_int(get_object(s.g.player(), "stroll_data"), "times_today"), 5);
}

TEST(StrollEvents, PickSkipsWeightZeroAndFridayOnlyEvents) {
    StrollScreen s;
    s.set_events({{{"name", "零"}, {"weight", 0}}, {{"name", "一"}, {"weight", 1}}});
    // The draw is random, so it is repeated; the zero-weight event stands first, where a careless
    // comparison at the low end of the roll would pick it.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(get_text(*s.events._trigger_random_event("here"), "name"), "一");
    // When the weights add up to zero there is nothing to roll on, and the first listed event is
    // taken.
    s.set_events({{{"name", "甲"}, {"weight", 0}}, {{"name", "乙"}, {"weight", 0}}});
    EXPECT_EQ(get_text(*s.events._trigger_random_event("here"), "name"), "甲");

    // 2026-01-01 is a Thursday at UTC+8: the Friday events stay away until tomorrow.
    s.set_events(json::array({{{"name", "周五"}, {"day_condition", "friday"}}}));
    EXPECT_FALSE(s.events._trigger_random_event("here"));
    // No eligible event and an unknown location both give an empty result; the log text is what
    // tells them apart.
    EXPECT_TRUE(s.g.log().contains("没有符合条件的事件"));
    s.g.clock().advance(86400);
    EXPECT_TRUE(s.events._trigger_random_event("here"));

    EXPECT_FALSE(s.events._trigger_random_event("nowhere"));
    EXPECT_TRUE(s.g.log().contains("未找到地点数据: nowhere"));
}

TEST(StrollEvents, FridayEggPaysBigOnceThenSmallAndOnlyOnceADay) {
    StrollScreen s;
    s.g.clock().advance(86400); // Friday
    const json egg = {{"name", "周五的约定"},
                      {"day_condition", "friday"},
                      {"is_easter_egg", true},
                      {"easter_egg_type", "friday"},
                      {"choices", {{{"text", "好呀"}, {"trigger_mini_game", "rhythm"}, {"next_stage", 2}}}}};
    // json::array makes the list of one explicit; bare braces around a single json value can be
    // taken as the value itself.
    s.set_events(json::array({egg}));
    std::int64_t stage = 1;
    // The event carries no description, so text holding the nickname must be supplied by the
    // service.
    EXPECT_NE(s.events.popup(egg, stage).text.find("阿青"), std::string::npos);
    // Leaving keeps it on offer.
    EXPECT_TRUE(s.events._trigger_random_event("here"));
    const auto first = s.press(egg, egg["choices"][0]);
    // The choice names both a mini-game and a next stage, yet the Friday payment comes first and
    // ends the event with a result.
    EXPECT_EQ(first.kind, Kind::Result);
    EXPECT_EQ(first.rewards, (std::vector<Line>{{"银两", 8888}, {"斗气", 888}, {"名望", 888}}));
    EXPECT_TRUE(s.g.gm().strolls().is_easter_egg_triggered("friday"));
    // Taking the payment, unlike drawing the event or opening its popup, removes it for the rest
    // of the day.
    EXPECT_FALSE(s.events._trigger_random_event("here"));

    // Seven days on is the next Friday: the event is back on offer, but the flag set by the first
    // payment now selects the small amounts.
    s.g.clock().advance(7 * 86400);
    ASSERT_TRUE(s.events._trigger_random_event("here"));
    const auto later = s.press(egg, egg["choices"][0]);
    EXPECT_EQ(later.rewards, (std::vector<Line>{{"银两", 100}, {"斗气", 10}, {"名望", 20}}));
}

TEST(StrollEvents, StagesMiniGamesAndSilentEnds) {
    StrollScreen s;
    const json staged = {
        {"name", "说书"},
        {"stages",
         {{{"stage_id", 1},
           {"description", "一"},
           {"choices", {{{"text", "听"}, {"next_stage", 2}}, {{"text", "走"}, {"next_stage", -1}}}}},
          {{"stage_id", 2}, {"description", "二"}, {"choices", {paying(10)}}},
          {{"stage_id", 3},
           {"description", "三"},
           {"rewards", {{{"type", "add_currency"}, {"currency", "fame"}, {"amount", 5}}}}}}}};
    std::int64_t stage = 9; // names no stage: the first one shows
    auto p = s.events.popup(staged, stage);
    // The stage is passed by reference and corrected in place, so the caller goes on with a stage
    // that exists.
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(p.stage_indicator, "对话 1/3");
    EXPECT_EQ(p.text, "一");
    // A next_stage of -1 closes the event without a result, and the check below shows that it uses
    // up no stroll.
    EXPECT_EQ(s.press(staged, p.choices[1]).kind, Kind::EndSilently);
    EXPECT_EQ(get_int(get_object(s.g.player(), "stroll_data"), "times_today"), 0);
    const auto next = s.press(staged, p.choices[0]);
    EXPECT_EQ(next.kind, Kind::NextStage);
    EXPECT_EQ(next.next_stage, 2);

    // A reward stage shows one button that takes its rewards.
    stage = 3;
    p = s.events.popup(staged, stage);
    ASSERT_EQ(p.choices.size(), 1u);
    // The stage number is passed along because the rewards belong to stage 3. The two presses
    // before it were not counted, so 5 is paid in full.
    const auto reward = s.press(staged, p.choices[0], 3);
    EXPECT_EQ(reward.rewards, (std::vector<Line>{{"名望", 5}}));

    const json game = {
        {"text", "比划比划"}, {"trigger_mini_game", "box_pushing"}, {"rewards", {{"silver", 60}}}};
    const auto mini = s.press({{"name", "搬箱子"}}, game);
    // Nothing is paid at this point: the outcome hands the game's name and its rewards to the
    // caller.
    EXPECT_EQ(mini.kind, Kind::MiniGame);
    EXPECT_EQ(mini.mini_game, "box_pushing");
    EXPECT_EQ(mini.mini_game_rewards, json({{"silver", 60}}));
    EXPECT_EQ(StrollEvents::_get_mini_game_name("box_pushing"), "推箱子");
}

TEST(StrollEvents, CollectiblesOnceAndOutcomesPayOnlyCurrency) {
    StrollScreen s;
    // The single option makes the random outcome certain. Its nested random_currency effect must
    // be passed over, so the 99 silver never shows up in the rewards.
    const json choice = {{"text", "捡起"},
                         {"collectible", "curio_frost_lotus"},
                         {"effects",
                          {{{"type", "random_outcome"},
                            {"options",
                             {{{"weight", 1},
                               {"effects",
                                {{{"type", "add_currency"}, {"currency", "fame"}, {"amount", 4}},
                                 {{"type", "random_currency"},
                                  {"options", {{{"currency", "silver"}, {"amount", 99}}}}}}}}}}}}}};
    const auto first = s.press({{"name", "湖边"}}, choice);
    // An assertion, because the next lines index both entries: currency first, then the
    // collectible.
    ASSERT_EQ(first.rewards.size(), 2u);
    EXPECT_EQ(first.rewards[0], (Line{"名望", 4}));
    // rfind with position 0 matches at the start only, which makes this a prefix test.
    EXPECT_EQ(first.rewards[1].name.rfind("【收集品】", 0), 0u);
    const auto again = s.press({{"name", "湖边"}}, choice);
    // The collectible is already owned, so just the fame line is left.
    EXPECT_EQ(again.rewards.size(), 1u);

    const auto panel = s.events.collectibles_panel();
    ASSERT_FALSE(panel.empty());
    bool seen = false;
    // The prefix is five characters of three UTF-8 bytes each, so substr(15) leaves the bare item
    // name to look up in the panel.
    for (const auto& c : panel)
        for (const auto& i : c.items)
            seen = seen || (i.owned && i.name == first.rewards[1].name.substr(15));
    EXPECT_TRUE(seen);
}

// Every shipped event can be drawn and every choice it offers leads somewhere sensible.
TEST(StrollEvents, ShippedEventsAreWellFormed) {
    StrollScreen s;
    // set_events is not called in this test, so these are the shipped locations.
    const json& locations = s.events.locations();
    ASSERT_GE(locations.size(), 5u);
    std::set<std::string> games;
    int eggs = 0, staged = 0, collectibles = 0;
    for (const json& l : locations) {
        EXPECT_FALSE(get_text(l, "name").empty());
        for (const json& e : get_list(l, "events")) {
            EXPECT_FALSE(get_text(e, "name").empty());
            eggs += get_bool(e, "is_easter_egg");
            staged += e.contains("stages");
            // Shared by choices that sit directly on an event and by those inside its stages.
            auto check_choice = [&](const json& c) {
                if (c.contains("trigger_mini_game")) games.insert(get_text(c, "trigger_mini_game"));
                if (c.contains("collectible")) {
                    ++collectibles;
                    // A name equal to its id would mean that the collectible has no display name.
                    EXPECT_NE(s.events._get_collectible_name(get_text(c, "collectible")),
                              get_text(c, "collectible"));
                }
            };
            for (const json& c : get_list(e, "choices"))
                check_choice(c);
            for (const json& st : get_list(e, "stages"))
                for (const json& c : get_list(st, "choices"))
                    check_choice(c);
        }
    }
    EXPECT_GE(eggs, 1);
    EXPECT_GE(staged, 2);
    EXPECT_GE(collectibles, 8);
    // The counts above are lower bounds and let content grow; this set is exact, so a new or
    // misspelt mini-game name in the data fails here.
    EXPECT_EQ(games, (std::set<std::string>{"guess_number", "box_pushing", "memory_card", "rhythm"}));
}

} // namespace
} // namespace sy
