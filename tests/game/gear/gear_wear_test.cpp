/*
 * Checks how gear loses durability, when a broken piece is lost, and how worn gear comes back
 * through saving, loading and repair. The equipment entry holds worn and spare names by type,
 * while durability and sturdiness are separate tables keyed by name. wear_worn goes from a type to
 * the name worn there, and wear takes the name directly. Both report the result in a WearOutcome.
 */
#include <gtest/gtest.h>

#include "game/gear/gear_records.h"
#include "game/gear/smithy_rules.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Each type starts with 无, the empty slot, and no spares. The piece asked for then replaces the
// slot's contents, so the other two types stay bare.
json hero_with(const char* type, const char* name) {
    json p = json{
        {"equipment",
         {{"equipped", {{"主武器", {"无"}}, {"护盾", {"无"}}, {"服饰", {"无"}}}},
          {"unequipped", {{"主武器", json::array()}, {"护盾", json::array()}, {"服饰", json::array()}}}}}};
    p["equipment"]["equipped"][type] = {name};
    return p;
}

// A wear event that brings a worn piece to 0: lost only when its sturdiness is spent; the
// entries stay either way, and a lost piece takes an owned copy of its name with it.
TEST(GearWear, ABrokenPieceIsLostOnlyWithItsSturdinessSpent) {
    // A sturdiness of 0 loses the piece in all three types. A missing entry, -1 or 3 keeps it, yet
    // -7 loses it, so a plain test for zero or less would get the -1 case wrong.
    struct Case {
        const char* type;
        json sturdy; // null: no entry
        bool lost;
    } cases[] = {
        {"主武器", 0, true},   {"护盾", 0, true},    {"服饰", 0, true},  {"主武器", nullptr, false},
        {"主武器", -1, false}, {"主武器", 3, false}, {"护盾", -7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " sturdy " + c.sturdy.dump());
        PlayerRecord p(hero_with(c.type, "旧物"));
        // Two spare copies with another name between them show that a loss removes just the first
        // copy and keeps the order of the rest.
        p.edit("equipment", [&](json& member) { member["unequipped"][c.type] = {"旧物", "别的", "旧物"}; });
        // One point left, so the single wear of 1 lands exactly on 0.
        p.set("equipment_durability", {{"旧物", 1}});
        if (!c.sturdy.is_null()) p.set("equipment_sturdy", {{"旧物", c.sturdy}});

        GearRecords gear(p);
        ASSERT_TRUE(gear.wearable_worn(c.type));
        const WearOutcome w = gear.wear_worn(c.type, 1);
        EXPECT_TRUE(w.broke);
        EXPECT_EQ(w.lost, c.lost);
        // The entry stays in the table at 0, even when the piece itself is gone.
        EXPECT_EQ(p["equipment_durability"]["旧物"], 0);
        if (c.lost) {
            EXPECT_EQ(p["equipment"]["equipped"][c.type], json({"无"}));
            EXPECT_EQ(p["equipment"]["unequipped"][c.type], json({"别的", "旧物"}));
        } else {
            EXPECT_EQ(p["equipment"]["equipped"][c.type], json({"旧物"}));
            EXPECT_EQ(p["equipment"]["unequipped"][c.type].size(), 3u);
        }
        // This holds on both paths: a lost piece leaves an empty slot, and a kept one has no
        // durability left.
        EXPECT_FALSE(gear.wearable_worn(c.type)) << "a broken piece wears no further";
    }
}

TEST(GearWear, OnlyPiecesWithADurabilityAboveZeroWear) {
    PlayerRecord p(hero_with("主武器", "绣春刀"));
    GearRecords gear(p);
    EXPECT_FALSE(gear.wearable_worn("主武器")) << "no entry: never worn down";
    EXPECT_FALSE(gear.wear_worn("主武器", 1).worn);
    // Asking about a piece with no entry, or wearing it, must not create the table. A new entry
    // would turn gear that never wears into gear that does.
    EXPECT_FALSE(p.contains("equipment_durability"));

    gear.set_durability("绣春刀", 10);
    EXPECT_FALSE(gear.wear_worn("主武器", 0).worn) << "an event that costs nothing";
    const WearOutcome w = gear.wear_worn("主武器", 4);
    // The outcome carries both ends of the step, 10 and then 10 - 4 = 6. The 50 that follows is
    // held at 0 instead of going to -44.
    EXPECT_EQ(w.before, 10);
    EXPECT_EQ(w.after, 6);
    EXPECT_FALSE(w.broke);
    EXPECT_EQ(gear.wear("绣春刀", 50).after, 0) << "never below 0";

    // Sub-weapons wear by name, worn or not, and are never lost.
    p.edit("equipment_durability", [&](json& member) { member["袖箭"] = 1; });
    // The same sturdiness of 0 costs a worn piece its place, so lost staying false shows that wear
    // by name leaves that rule out.
    p.set("equipment_sturdy", {{"袖箭", 0}});
    const WearOutcome sub = gear.wear("袖箭", 1);
    EXPECT_TRUE(sub.broke);
    EXPECT_FALSE(sub.lost);
    EXPECT_FALSE(gear.is_wearable("袖箭"));
}

// The road of worn gear: battered in a fight, saved and loaded, repaired at the smithy,
// saved and loaded again.
TEST(GearWear, WornDownGearIsRepairedAndSurvivesSaveAndLoad) {
    TestGame g;
    g.start();
    g.gm().new_game();
    g.player().set("save_slot", 2);
    g.player().set("silver", 1000);
    g.player().edit("equipment", [&](json& member) { member["equipped"]["主武器"] = {"绣春刀"}; });
    g.player().edit("equipment", [&](json& member) { member["equipped"]["护盾"] = {"铁盾"}; });
    g.player().set("equipment_durability", {{"绣春刀", 650}, {"铁盾", 100}});
    // The sword gets no sturdiness entry on purpose, so the repair has to fall back on the number
    // in its shipped record.
    g.player().set("equipment_sturdy", {{"铁盾", 300}});

    {
        GearRecords gear(g.player());
        // The sword drops from 650 to 600 and the shield from 100 to 0. The shield breaks but
        // stays in its slot, since 300 sturdiness is left.
        for (int blow = 0; blow < 50; ++blow)
            gear.wear_worn("主武器", 1);
        for (int hit = 0; hit < 100; ++hit)
            gear.wear_worn("护盾", 1);
    }
    ASSERT_TRUE(g.game().save_manager().save_game(2, g.player()));
    // Starting a new game replaces the worn state in memory, so the checks below see what came
    // back from the save. load_game signals failure with an empty result.
    g.gm().new_game();
    ASSERT_FALSE(g.game().save_manager().load_game(2).empty());

    SmithyRules smithy(g.gm(), g.game().data_manager(), g.log());
    std::vector<RepairEntry> repairs = smithy._get_repair_items();
    ASSERT_EQ(repairs.size(), 2u);
    EXPECT_EQ(repairs[0].name, "铁盾") << "shields come first";
    EXPECT_EQ(repairs[0].current_durability, 0);
    EXPECT_EQ(repairs[0].repair_cost, 50);
    EXPECT_EQ(repairs[1].name, "绣春刀");
    EXPECT_EQ(repairs[1].current_durability, 600);
    EXPECT_EQ(repairs[1].repair_cost, 39);
    // -1 shows that the save holds no sturdiness for the sword yet. The first repair writes one.
    EXPECT_EQ(repairs[1].current_sturdy, -1);
    for (const RepairEntry& e : repairs)
        ASSERT_TRUE(smithy._on_repair_item(e));

    ASSERT_TRUE(g.game().save_manager().save_game(2, g.player()));
    g.gm().new_game();
    ASSERT_FALSE(g.game().save_manager().load_game(2).empty());
    GearRecords gear(g.player());
    EXPECT_EQ(gear.durability("绣春刀"), 650);
    EXPECT_EQ(gear.durability("铁盾"), 100);
    // Each point of durability restored takes one point of sturdiness: the shield regains 100, so
    // 300 becomes 200.
    EXPECT_EQ(gear.sturdiness("铁盾"), 200);
    EXPECT_EQ(gear.sturdiness("绣春刀"), 1250) << "the shipped record's 1300, less the 50 repaired";
    EXPECT_EQ(get_int(g.player(), "silver"), 1000 - 50 - 39);
    // A new SmithyRules finds nothing to repair, because both pieces are back at full durability
    // after the second load.
    EXPECT_TRUE(SmithyRules(g.gm(), g.game().data_manager(), g.log())._get_repair_items().empty());
}

} // namespace
} // namespace sy
