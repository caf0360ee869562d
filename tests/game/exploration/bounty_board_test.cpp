#include <gtest/gtest.h>

#include "game/exploration/bounty_board.h"
#include "game/exploration/bounty_system.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

struct Board : ::testing::Test {
    TestGame g;
    void SetUp() override {
        g.start();
        g.gm().new_game();
        g.player().set("save_slot", 1);
    }
    BountySystem& b() { return g.game().bounty_system(); }
    json& state() { return b().player_faction_data; }
};

// What a box shows follows its entry first, then the day's one finished type.
TEST_F(Board, StatusOfABox) {
    struct Case {
        const char* name;
        json entry; // null: no entry for the type
        json finished;
        BountyBoxStatus status;
        const char* button;
        bool enabled;
    } cases[] = {
        {"fresh day", nullptr, json::array(), BountyBoxStatus::Available, "可接取", true},
        {"other type finished", nullptr, {"official"}, BountyBoxStatus::LimitReached, "达上限", false},
        {"accepted", {{"status", "accepted"}}, json::array(), BountyBoxStatus::InProgress, "前往挑战", true},
        {"won",
         {{"status", "defeated"}, {"can_claim", true}},
         {"black_market"},
         BountyBoxStatus::Claimable,
         "领取",
         true},
        {"won, roll failed",
         {{"status", "defeated"}, {"no_reward", true}},
         {"black_market"},
         BountyBoxStatus::NoReward,
         "未触发",
         false},
        {"lost", {{"status", "failed"}}, {"black_market"}, BountyBoxStatus::Failed, "战败", false},
        {"claimed", {{"status", "claimed"}}, {"black_market"}, BountyBoxStatus::Claimed, "已领取", false},
        {"unknown status, limit",
         {{"status", "odd"}},
         {"official"},
         BountyBoxStatus::LimitReached,
         "达上限",
         false},
    };
    for (const Case& c : cases) {
        json s = {{"today_completed_types", c.finished}, {"bounty_status", json::object()}};
        if (!c.entry.is_null()) s["bounty_status"]["black_market"] = c.entry;
        const BountyBoxStatus status = bounty_box_status(s, "black_market");
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_STREQ(bounty_button_label(status), c.button) << c.name;
        EXPECT_EQ(bounty_button_enabled(status), c.enabled) << c.name;
    }
    // A record without its lists counts as a fresh day.
    EXPECT_EQ(bounty_box_status(json::object(), "official"), BountyBoxStatus::Available);
}

TEST_F(Board, BoxesOfAFreshDayForTheFreeFaction) {
    const BountyBox black = bounty_box(b(), "black_market");
    EXPECT_EQ(black.title, "黑市悬赏");
    EXPECT_EQ(black.status_line, "状态: 可接取");
    EXPECT_EQ(black.reward_line, "奖励: 200银两、100经验、10名望");
    EXPECT_EQ(black.chance_line, "");
    EXPECT_EQ(black.target_line, "");
    const BountyBox official = bounty_box(b(), "official");
    EXPECT_EQ(official.title, "官府悬赏");
    EXPECT_EQ(official.reward_line, "奖励: 400银两、200经验、20名望");
    EXPECT_EQ(official.chance_line, "奖励概率: 50%");
    EXPECT_EQ(bounty_purse_line(g.player()), "名望: 0  |  银两: 100");
}

// The board rates the hero by the record's three starting values, so every new game
// matches its targets against 237.
TEST_F(Board, AcceptMatchesATargetByTheRecordAura) {
    EXPECT_EQ(bounty_player_aura(g.player()), 237);
    EXPECT_EQ(bounty_player_aura(json::object()), 100 + 20 + 7);
    accept_bounty(b(), g.player(), "official");
    const json entry = state()["bounty_status"]["official"];
    EXPECT_EQ(entry["status"], "accepted");
    const std::string name = get_text(entry, "monster_name");
    EXPECT_TRUE(name == "铁面千户" || name == "鸠鸠" || name == "鸟嘴医生") << name;
    EXPECT_GE(get_int(entry, "monster_level"), 1);
    const BountyBox box = bounty_box(b(), "official");
    EXPECT_EQ(box.status, BountyBoxStatus::InProgress);
    EXPECT_EQ(box.target_line, "目标: " + name + " Lv." + std::to_string(get_int(entry, "monster_level")));
    // Accepting does not finish the type, so the other box is still open.
    EXPECT_EQ(bounty_box(b(), "black_market").status, BountyBoxStatus::Available);
}

TEST_F(Board, HandOffStartsEveryBountyFightFull) {
    PlayerRecord& p = g.player();
    p.set("bounty_battle_hp", 12.0);
    p.set("bounty_battle_shield", 3.0);
    b().set_bounty_accepted("black_market", "凑企鹅", 9);
    write_bounty_handoff(p, state(), "black_market");
    EXPECT_EQ(p["battle_source"], "bounty");
    EXPECT_EQ(p["battle_monster_name"], "凑企鹅");
    EXPECT_EQ(p["battle_monster_level"], 9);
    EXPECT_EQ(p["bounty_type"], "black_market");
    for (const char* k :
         {"bounty_battle_hp", "bounty_battle_max_hp", "bounty_battle_shield", "bounty_battle_max_shield"})
        EXPECT_DOUBLE_EQ(get_real(p, k), -1.0) << k;
    // An entry without its target still hands over something the battle can report on.
    write_bounty_handoff(p, json::object(), "official");
    EXPECT_EQ(p["battle_monster_name"], "未知");
    EXPECT_EQ(p["battle_monster_level"], 1);
}

// The claim ends the bounty at once; the record gains the reward only when it is credited.
TEST_F(Board, ClaimPaysOnlyWhenCredited) {
    PlayerRecord& p = g.player();
    b().set_bounty_accepted("black_market", "希", 3);
    b().set_bounty_defeated("black_market");
    const std::int64_t level = get_int(p, "level", 1);
    const BountyReward r = claim_bounty(b(), "black_market");
    EXPECT_EQ(bounty_reward_line(r), "银两: 200 | 经验: 100 | 名望: 10");
    EXPECT_EQ(bounty_box_status(state(), "black_market"), BountyBoxStatus::Claimed);
    EXPECT_EQ(get_int(p, "silver"), 100);
    EXPECT_EQ(get_int(p, "fame"), 0);
    const std::int64_t exp_before = get_int(p, "experience", 0);
    credit_bounty_reward(g.gm(), r);
    EXPECT_EQ(get_int(p, "silver"), 300);
    EXPECT_EQ(get_int(p, "fame"), 10);
    EXPECT_TRUE(get_int(p, "level", 1) > level || get_int(p, "experience", 0) == exp_before + 100);

    // A win whose roll failed claims nothing.
    b().set_bounty_accepted("official", "鸠鸠", 3);
    state()["bounty_status"]["official"]["status"] = "defeated";
    state()["bounty_status"]["official"]["no_reward"] = true;
    const BountyReward none = claim_bounty(b(), "official");
    EXPECT_EQ(bounty_reward_line(none), "银两: 0 | 经验: 0 | 名望: 0");
}

// Kept as the board reckons it: a bounty accepted and fled stays open while the other type
// is fought and claimed, so two bounties can be finished in one day.
TEST_F(Board, AFledBountyStaysOpenBesideAFinishedOne) {
    accept_bounty(b(), g.player(), "black_market");
    // The fight was fled: nothing reaches the service.
    accept_bounty(b(), g.player(), "official");
    b().set_bounty_failed("official");
    EXPECT_EQ(bounty_box_status(state(), "official"), BountyBoxStatus::Failed);
    EXPECT_EQ(bounty_box_status(state(), "black_market"), BountyBoxStatus::InProgress);
    b().set_bounty_defeated("black_market");
    EXPECT_EQ(bounty_box_status(state(), "black_market"), BountyBoxStatus::Claimable);
    EXPECT_EQ(get_list(state(), "today_completed_types").size(), 2u);
}

} // namespace
} // namespace sy
