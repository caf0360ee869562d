/*
 * Runs the accessory rules, the pawnshop trades built on them and the management screen's plain
 * steps against small player records, and checks the JSON they leave behind. Most cases hand a
 * PlayerRecord and a random source to Accessories, call one rule and read the record back.
 * ScriptedRandom holds integers and reals in two separate lists, so each list has to follow the
 * order in which the rule draws. SeededRandom serves the cases that check ranges over many rolls.
 * The pawnshop cases go through ShopRig, where a whole test game holds the player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/gear/accessories.h"
#include "game/gear/gear_records.h"
#include "game/gear/pawnshop.h"
#include "platform/random.h"
#include "support/record_poke.h"
#include "support/scripted_random.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::ScriptedRandom;
using test::TestGame;

// Passing a value above the initial one gives an attribute that already looks upgraded, which is
// what a reforge has to undo.
json attr(const char* id, double value, double initial) {
    return {{"id", id}, {"name", id}, {"value", value}, {"initial_value", initial}, {"unit", ""}};
}

// The attributes go in exactly as passed, so a caller can build a record with an empty list. The
// history starts as an empty array, even when the level passed is above 1.
json record(const char* id, json attributes, std::int64_t level = 1) {
    return {{"id", id},
            {"type", "hat"},
            {"name", "斗笠"},
            {"level", level},
            {"desc", ""},
            {"attributes", std::move(attributes)},
            {"upgrade_history", json::array()}};
}

// Returns a pointer into ATTRIBUTE_POOL, or null for an id the pool lacks. Callers check for null
// before they read a range through it.
const AttributeRow* pool_row(const std::string& id) {
    for (const AttributeRow& row : ATTRIBUTE_POOL) {
        if (id == row.id) return &row;
    }
    return nullptr;
}

TEST(AccessoryRolls, WeightedDrawFollowsTheCumulativeRanges) {
    // Both ends of each range are listed, so a weight that is off by one fails at a boundary. The
    // widths are 30, 25, 20, 15 and 10: attack ends at 30, defense at 30 + 25 = 55, hp_max at 75,
    // crit_rate at 90 and crit_damage at 100.
    const std::pair<std::int64_t, const char*> cases[] = {
        {1, "attack"},  {30, "attack"},    {31, "defense"},   {55, "defense"},     {56, "hp_max"},
        {75, "hp_max"}, {76, "crit_rate"}, {90, "crit_rate"}, {91, "crit_damage"}, {100, "crit_damage"},
    };
    // The sum has to match the 1 to 100 draw. With a smaller sum the top draws would fall past the
    // last row, and with a larger one the last row would come up less often than its weight says.
    EXPECT_EQ(attribute_pool_weight(), 100);
    for (const auto& [drawn, id] : cases) {
        EXPECT_STREQ(attribute_row_for_draw(drawn).id, id) << drawn;
        // The rule draws from 1 to 100 and then a value within the row's range.
        PlayerRecord player;
        // The integer picks the row and the real places the value within it. 0.5 gives the
        // midpoint, so attack, with a range of 5 to 15, yields 10.
        ScriptedRandom rng({drawn}, {0.5});
        const json a = Accessories(player, rng)._random_attribute();
        const AttributeRow& row = *pool_row(id);
        EXPECT_EQ(get_text(a, "id"), id);
        EXPECT_EQ(get_text(a, "name"), row.name);
        EXPECT_EQ(get_text(a, "unit"), row.unit);
        EXPECT_DOUBLE_EQ(get_real(a, "value"), (row.minimum + row.maximum) / 2);
        // A fresh roll stores its value twice. Upgrades add initial_value again and a reforge
        // returns to it, so the two must start equal.
        EXPECT_DOUBLE_EQ(get_real(a, "initial_value"), get_real(a, "value"));
    }
}

TEST(AccessoryRolls, NewAccessoriesCarryOneToThreeRollsWithinTheirRanges) {
    // The default accessory holds acc_10000, so the first one created here gets acc_10001.
    PlayerRecord player(json{{"accessories", json::array({default_accessory()})}});
    // A fixed seed keeps the 200 rolls the same on each run, which the check on the set of counts
    // relies on.
    SeededRandom rng(7);
    Accessories rules(player, rng);
    std::set<std::size_t> counts;
    for (int i = 0; i < 200; ++i) {
        const json rec = rules._create_new_accessory("belt");
        // Each call also files its record with the player, and the next id is worked out from that
        // list. The ids therefore climb by one a round, from acc_10001 at i = 0 to acc_10200 at i
        // = 199.
        EXPECT_EQ(get_text(rec, "id"), "acc_" + std::to_string(10001 + i));
        EXPECT_EQ(get_text(rec, "name"), "腰带");
        EXPECT_EQ(get_int(rec, "level"), 1);
        EXPECT_TRUE(get_list(rec, "upgrade_history").empty());
        const json& attrs = get_list(rec, "attributes");
        counts.insert(attrs.size());
        for (const json& a : attrs) {
            const AttributeRow* row = pool_row(get_text(a, "id"));
            // An assertion that stops the test, because the next lines read through the pointer.
            ASSERT_NE(row, nullptr);
            EXPECT_GE(get_real(a, "value"), row->minimum);
            EXPECT_LE(get_real(a, "value"), row->maximum);
        }
    }
    // The set keeps the distinct sizes seen, so this fails both when a size of 0 or 4 turns up and
    // when 1, 2 or 3 never does.
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3}));
    EXPECT_EQ(player["accessories"].size(), 201u);
    EXPECT_EQ(player["accessories"].back()["id"], "acc_10200");
}

TEST(AccessoryRolls, DrawsAreIndependentSoOneIdCanRepeat) {
    PlayerRecord player;
    // Three attributes, each an attack draw, at three different points of the range.
    ScriptedRandom rng({3, 1, 10, 30}, {0.0, 0.25, 0.9});
    const json rec = Accessories(player, rng)._create_new_accessory("earring");
    ASSERT_EQ(rec["attributes"].size(), 3u);
    // Attack runs from 5 to 15, a span of 10: 5 + 0.0 * 10 = 5, 5 + 0.25 * 10 = 7.5 and 5 + 0.9 *
    // 10 = 14.
    const double expected[] = {5.0, 7.5, 14.0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rec["attributes"][i]["id"], "attack");
        EXPECT_DOUBLE_EQ(get_real(rec["attributes"][i], "value"), expected[i]);
    }
    // The first record made with no accessory owned at all.
    EXPECT_EQ(rec["id"], "acc_10001");
    // The player began with no accessories key at all, so creating a record also has to start the
    // list.
    EXPECT_EQ(player["accessories"].size(), 1u);
}

TEST(AccessoryRolls, AnUnknownTypeMakesNothing) {
    PlayerRecord player(json{{"accessories", json::array()}});
    ScriptedRandom rng;
    // An empty record is how the rule reports that it made nothing, and the list must not gain a
    // blank entry either.
    EXPECT_TRUE(Accessories(player, rng)._create_new_accessory("crown").empty());
    EXPECT_TRUE(player["accessories"].empty());
}

TEST(AccessoryIds, NextIdIsOneAboveTheHighestNumberThatParses) {
    // Each case lists the ids already owned and the number expected next. The answer is the
    // highest number found plus one, with 10000 as the floor: acc_7 gives 10001, not 8. In the
    // unparsable group, accepting acc_+20000, "acc_ 30000", x_50000 or the bare number 12345 would
    // raise the answer above 10001. The last case holds the largest signed 64-bit value, where
    // adding one would overflow, so the search walks up from 10001 and stops at 10003.
    struct Case {
        const char* what;
        json ids;
        std::int64_t next;
    } cases[] = {
        {"none owned", json::array(), 10001},
        {"default only", {"acc_10000"}, 10001},
        {"gaps count", {"acc_10000", "acc_10005", "acc_10002"}, 10006},
        {"low numbers start from 10000", {"acc_7"}, 10001},
        {"unparsable ids are skipped",
         {"acc_10000", "acc_", "acc_abc", "acc_-99999", "acc_+20000", "acc_12x", "acc_ 30000", "x_50000",
          "acc_99999999999999999999999999", 12345},
         10001},
        {"the 64-bit top takes the first free number",
         {"acc_9223372036854775807", "acc_10001", "acc_10002"},
         10003},
    };
    for (const Case& c : cases) {
        PlayerRecord player(json{{"accessories", json::array()}});
        // Each id is wrapped in a record of its own, and the number 12345 stays a number, so an id
        // that is not text is covered too.
        for (const json& id : c.ids)
            player.edit("accessories", [&](json& member) { member.push_back({{"id", id}}); });
        ScriptedRandom rng;
        EXPECT_EQ(Accessories(player, rng)._get_next_accessory_id_num(), c.next) << c.what;
    }
    // Records that are not objects, or no list at all, do not stop the count.
    PlayerRecord odd(json{{"accessories", {"acc_20000", nullptr, {{"id", "acc_10003"}}}}});
    ScriptedRandom rng;
    EXPECT_EQ(Accessories(odd, rng)._get_next_accessory_id_num(), 10004);
    // With text where the list should be, the count falls back to its floor as if nothing were
    // owned.
    PlayerRecord not_list(json{{"accessories", "acc_20000"}});
    EXPECT_EQ(Accessories(not_list, rng)._get_next_accessory_id_num(), 10001);
}

TEST(AccessoryUpgrade, AddsTheInitialValueAndNotesTheStep) {
    PlayerRecord player(json{{"accessories", json::array({default_accessory()})}});
    // An upgrade draws one integer, the index of the attribute to raise, counted from 0. Here that
    // is the second of the default's three.
    ScriptedRandom rng({1});
    Accessories(player, rng)._do_upgrade_accessory("acc_10000");
    // poke gives direct access to the stored JSON, so the record is read where it lies rather than
    // from a copy.
    const json& rec = test::poke(player, "accessories")[0];
    EXPECT_EQ(rec["level"], 2);
    EXPECT_DOUBLE_EQ(get_real(rec["attributes"][0], "value"), 5.0);
    // The default attribute starts at 5.0 and gains its initial 5.0 once. Its neighbours keep
    // their 5.0.
    EXPECT_DOUBLE_EQ(get_real(rec["attributes"][1], "value"), 10.0);
    EXPECT_DOUBLE_EQ(get_real(rec["attributes"][2], "value"), 5.0);
    // The history entry carries the level reached, 2, and not the level the step started from.
    EXPECT_EQ(rec["upgrade_history"],
              json::array({{{"level", 2}, {"attribute_index", 1}, {"attribute_id", "damage_add"}}}));
}

TEST(AccessoryUpgrade, ThreeStepsOnOneAttributeThenAReforgeSetsItBack) {
    PlayerRecord player(
        json{{"accessories", json::array({record("acc_10001", json::array({attr("attack", 7.3, 7.3)}))})}});
    // The three zeros send all the upgrades to the attack attribute. The reforge then reads 0.7,
    // which is past the even split and means replace, drops index 1, draws 31, the first number of
    // defense, and rolls it at 0.0, the bottom of its range.
    ScriptedRandom rng({0, 0, 0, /* reforge replaces index 1 */ 1, /* with */ 31}, {/* replace */ 0.7, 0.0});
    Accessories rules(player, rng);
    for (int i = 0; i < 3; ++i)
        rules._do_upgrade_accessory("acc_10001");
    // This reference is read again after the reforge, so the test relies on the rules changing the
    // record in place. Replacing the list's storage would leave it dangling.
    json& rec = test::poke(player, "accessories")[0];
    // 7.3 plus three more steps of 7.3 is 29.2. Repeated addition of doubles can miss that by a
    // rounding error, hence the tolerance. After the reforge the value is compared with 7.3
    // directly, since it is taken from initial_value and not reached by subtraction.
    EXPECT_NEAR(get_real(rec["attributes"][0], "value"), 29.2, 1e-9);
    EXPECT_EQ(rec["level"], 4);
    EXPECT_EQ(rec["upgrade_history"].size(), 3u);
    EXPECT_EQ(rec["upgrade_history"][2]["level"], 4);

    // A second attribute for the reforge to replace; the kept one goes back to its roll.
    rec["attributes"].push_back(attr("hp_max", 180.0, 60.0));
    rules._do_reforge_accessory("acc_10001");
    EXPECT_EQ(rec["level"], 1);
    EXPECT_TRUE(rec["upgrade_history"].empty());
    ASSERT_EQ(rec["attributes"].size(), 2u);
    EXPECT_EQ(rec["attributes"][0]["id"], "attack");
    EXPECT_DOUBLE_EQ(get_real(rec["attributes"][0], "value"), 7.3);
    EXPECT_EQ(rec["attributes"][1]["id"], "defense"); // fresh, last
    EXPECT_DOUBLE_EQ(get_real(rec["attributes"][1], "value"), 3.0);
}

TEST(AccessoryUpgrade, MissingRecordsAndEmptyAttributeListsAreLeftAlone) {
    // Two different obstacles: acc_10001 is a proper record with no attribute to pick an index
    // from, and acc_10002 is a bare text in the list, not a record.
    PlayerRecord player(
        json{{"accessories", json::array({record("acc_10001", json::array()), "acc_10002"})}});
    // A full copy taken before the calls, so the comparison at the end catches a change anywhere
    // in the player, including a raised level or a new history entry.
    const json before = player;
    ScriptedRandom rng;
    Accessories rules(player, rng);
    for (const char* id : {"acc_10001", "acc_10002", "acc_99999", ""}) {
        rules._do_upgrade_accessory(id);
        rules._do_reforge_accessory(id);
    }
    EXPECT_EQ(player.view(), before);
    EXPECT_TRUE(rules._get_accessory_by_id("acc_10002").empty());
}

TEST(AccessoryReforge, KeepsTheCountAtThreeAndGrowsSmallerOnesByOneAtMost) {
    // Declared outside the loop so that the sequence runs on from round to round. Seeding it
    // inside would repeat the same round sixty times.
    SeededRandom rng(99);
    for (int round = 0; round < 60; ++round) {
        PlayerRecord player(json{
            {"accessories",
             json::array({default_accessory(), record("acc_10001", json::array({attr("attack", 9, 6)}))})}});
        Accessories rules(player, rng);
        // Both records are upgraded first, so the reforge has a raised level, a history and a
        // raised value to clear. The attack attribute goes from 9 to 15 and, if it is kept, back
        // to 6.
        rules._do_upgrade_accessory("acc_10000");
        rules._do_upgrade_accessory("acc_10001");
        rules._do_reforge_accessory("acc_10000");
        rules._do_reforge_accessory("acc_10001");
        for (const json& rec : player["accessories"]) {
            EXPECT_EQ(rec["level"], 1);
            EXPECT_TRUE(rec["upgrade_history"].empty());
            // Holds for both kinds of attribute after a reforge: a kept one is set back to its
            // initial value, and a fresh one starts there.
            for (const json& a : rec["attributes"])
                EXPECT_DOUBLE_EQ(get_real(a, "value"), get_real(a, "initial_value"));
        }
        const json& bracelet = player["accessories"][0]["attributes"];
        ASSERT_EQ(bracelet.size(), 3u);
        // The default bracelet always trades one of its three for a pool attribute, last.
        EXPECT_NE(pool_row(get_text(bracelet[2], "id")), nullptr);
        // A single attribute either gains a companion or is itself replaced. With two left, attack
        // was kept and stays in front, as new attributes go to the end. With one left, it is the
        // fresh roll, whose id may be anything in the pool.
        const std::size_t n = player["accessories"][1]["attributes"].size();
        EXPECT_TRUE(n == 1 || n == 2) << n;
        if (n == 2) {
            EXPECT_EQ(player["accessories"][1]["attributes"][0]["id"], "attack");
        }
    }
}

TEST(AccessoryReforge, BelowThreeAnEvenDrawDecidesAddOrReplace) {
    struct Case {
        double draw;
        std::vector<std::int64_t> ints; // adding draws no index, only the roll
        std::size_t count;
        const char* first;
    } cases[] = {{0.49, {100}, 3, "attack"}, {0.5, {0, 100}, 2, "defense"}};
    for (const Case& c : cases) {
        PlayerRecord player(
            json{{"accessories",
                  json::array({record("acc_10001", {attr("attack", 1, 1), attr("defense", 2, 2)})})}});
        // The first real decides between adding and replacing, and the 0.0 after it sets the value
        // of the new attribute.
        ScriptedRandom rng(c.ints, {c.draw, 0.0});
        Accessories(player, rng)._do_reforge_accessory("acc_10001");
        const json& attrs = player["accessories"][0]["attributes"];
        ASSERT_EQ(attrs.size(), c.count) << c.draw;
        EXPECT_EQ(attrs[0]["id"], c.first);
        EXPECT_EQ(attrs.back()["id"], "crit_damage");
    }
}

TEST(AccessoryCosts, UpgradeStepsByLevel) {
    // The key is the current level, so the entry for 1 is the price of going from 1 to 2. The
    // price stays at 5000 from 9 up to 19. A cost of 0 marks a level with no upgrade to sell: 20
    // is the cap, while 0 and 21 lie outside the range.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {1, 100},  {2, 500},  {3, 1000},  {4, 1500},  {5, 2000}, {6, 3000}, {7, 3500},
        {8, 4500}, {9, 5000}, {15, 5000}, {19, 5000}, {20, 0},   {0, 0},    {21, 0},
    };
    for (const auto& [level, cost] : cases)
        EXPECT_EQ(accessory_upgrade_cost(level), cost) << level;
}

TEST(AccessoryText, AttributeLinesShowOneDecimalAndTheUnit) {
    // 3.46 is rounded to 3.5 and not cut to 3.4. The line below shows that a whole number still
    // gets its decimal.
    EXPECT_EQ(accessory_attribute_line({{"name", "暴击率"}, {"value", 3.46}, {"unit", "%"}}), "暴击率: 3.5%");
    EXPECT_EQ(accessory_attribute_line({{"name", "攻击力"}, {"value", 10}, {"unit", ""}}), "攻击力: 10.0");
    // The separator stands between the lines, with none after the last.
    EXPECT_EQ(accessory_attribute_lines(default_accessory(), " | "),
              "暴击伤害: 5.0% | 伤害加成: 5.0% | 伤害减免: 5.0%");
    // A record without a name still gets something to show, and a level that is not a number reads
    // as 1.
    EXPECT_EQ(accessory_display_name(json::object()), "未知配饰");
    EXPECT_EQ(accessory_level({{"level", "x"}}), 1);
}

// ---- the pawnshop's trades -------------------------------------------------------------

struct ShopRig {
    ShopRig() { g.gm().new_game(); }
    // Builds a new Pawnshop for each call. What one trade leaves for the next therefore has to be
    // in the player's record, not in the shop object.
    Pawnshop shop() { return Pawnshop(g.gm(), g.rng()); }
    std::int64_t silver() { return get_int(g.player(), "silver"); }
    TestGame g;
};

TEST(PawnshopTrades, BuyingTakesThePriceOnceAndFilesTheRecord) {
    ShopRig r;
    // A new game already counts its starting bracelet as bought, which is why the purchase list
    // further down begins with hand_chain.
    EXPECT_TRUE(r.shop().is_purchased("hand_chain"));
    EXPECT_EQ(r.shop()._on_confirm_buy("hat").result, Pawnshop::Trade::ShortOfSilver);
    EXPECT_EQ(r.silver(), 100);
    EXPECT_EQ(r.g.player()["accessories"].size(), 1u);

    // Exactly the price of the hat, so the purchase must go through at equality and leave 0.
    r.g.player().set("silver", 1000);
    const Pawnshop::Purchase p = r.shop()._on_confirm_buy("hat");
    ASSERT_EQ(p.result, Pawnshop::Trade::Done);
    EXPECT_EQ(r.silver(), 0);
    EXPECT_EQ(p.record["id"], "acc_10001");
    EXPECT_EQ(r.g.player()["accessories"].back(), p.record);
    EXPECT_EQ(r.g.player()["purchased_accessories"], json::array({"hand_chain", "hat"}));
    EXPECT_EQ(GearRecords(r.g.player()).owned(ACCESSORY), std::vector<std::string>{"acc_10001"});
    EXPECT_EQ(GearRecords(r.g.player()).worn(ACCESSORY)[0], "acc_10000"); // not worn
    const json& codex = get_list(get_object(r.g.player(), "encyclopedia_got"), "配饰");
    EXPECT_NE(std::find(codex.begin(), codex.end(), json("斗笠")), codex.end());

    // Once per save, and a type the table lacks is no sale.
    r.g.player().set("silver", 5000);
    // The silver would cover the price now, so the refusal comes from the earlier purchase and not
    // from the purse.
    EXPECT_EQ(r.shop()._on_confirm_buy("hat").result, Pawnshop::Trade::Refused);
    EXPECT_EQ(r.shop()._on_confirm_buy("crown").result, Pawnshop::Trade::Refused);
    EXPECT_EQ(r.silver(), 5000);
}

TEST(PawnshopTrades, AFreeBraceletIsSoldToASaveThatNeverHadIt) {
    ShopRig r;
    // Clearing the purchase list alone leaves the starting bracelet in the accessories. The sale
    // then adds a second record, hence the size of 2 below.
    r.g.player().set("purchased_accessories", json::array());
    // With no silver the trade can succeed just because the price is 0. It must not be mistaken
    // for a missing price and refused.
    r.g.player().set("silver", 0);
    const Pawnshop::Purchase p = r.shop()._on_confirm_buy("hand_chain");
    ASSERT_EQ(p.result, Pawnshop::Trade::Done);
    EXPECT_EQ(p.record["name"], "不知来历的手链");
    EXPECT_GE(p.record["attributes"].size(), 1u);
    EXPECT_LE(p.record["attributes"].size(), 3u);
    EXPECT_EQ(r.g.player()["accessories"].size(), 2u);
    EXPECT_TRUE(r.shop().is_purchased("hand_chain"));
}

TEST(PawnshopTrades, UpgradeAndReforgeChargeOnlyWhenSilverCovers) {
    ShopRig r;
    // Held across all the cases, which works as long as the trades edit this record in place.
    json& bracelet = test::poke(r.g.player(), "accessories")[0];
    // Upgrades are tried one silver short and at the exact price: at level 1, 99 fails and 100
    // leaves 0. At level 20 the upgrade is refused however much silver there is, instead of being
    // sold at cost 0. A reforge costs 1000 at level 5 and at level 20 alike, so the cap does not
    // block it.
    struct Case {
        std::int64_t level, silver;
        bool reforge;
        Pawnshop::Trade result;
        std::int64_t left;
    } cases[] = {
        {1, 99, false, Pawnshop::Trade::ShortOfSilver, 99},
        {1, 100, false, Pawnshop::Trade::Done, 0},
        {8, 4500, false, Pawnshop::Trade::Done, 0},
        {19, 4999, false, Pawnshop::Trade::ShortOfSilver, 4999},
        {20, 9000, false, Pawnshop::Trade::Refused, 9000},
        {5, 999, true, Pawnshop::Trade::ShortOfSilver, 999},
        {20, 1000, true, Pawnshop::Trade::Done, 0},
    };
    for (const Case& c : cases) {
        // Level and silver are set anew for each case. The attribute values are not, and they keep
        // whatever earlier trades left, so the checks stay with level and silver.
        bracelet["level"] = c.level;
        r.g.player().set("silver", c.silver);
        const auto result =
            c.reforge ? r.shop()._on_confirm_reforge("acc_10000") : r.shop()._on_confirm_upgrade("acc_10000");
        EXPECT_EQ(result, c.result) << c.level << " " << c.silver;
        EXPECT_EQ(r.silver(), c.left);
        // A failed trade keeps the level, a reforge sends it to 1 and an upgrade adds one.
        const std::int64_t level_after = result != Pawnshop::Trade::Done ? c.level
                                         : c.reforge                     ? 1
                                                                         : c.level + 1;
        EXPECT_EQ(get_int(bracelet, "level"), level_after);
    }
    r.g.player().set("silver", 5000);
    // There is enough silver for either trade, so an unknown id has to be caught before the
    // charge.
    EXPECT_EQ(r.shop()._on_confirm_upgrade("acc_404"), Pawnshop::Trade::Refused);
    EXPECT_EQ(r.shop()._on_confirm_reforge("acc_404"), Pawnshop::Trade::Refused);
    EXPECT_EQ(r.silver(), 5000);
}

// ---- the management screen's plain steps ---------------------------------------------

TEST(AccessoryManagement, FallbackBraceletOnlyWhenTheKeyIsAbsent) {
    // An absent accessories key and an empty list are different states: the first gets the
    // bracelet, the second is left as it is. The new bracelet goes into the first slot when
    // nothing is worn, but a loadout with acc_3 in its second slot is not touched. 无 marks an
    // empty slot.
    struct Case {
        const char* what;
        json player;
        bool written;
        std::vector<std::string> worn;
    } cases[] = {
        {"no accessories, no loadout", json::object(), true, {"acc_10001", "无", "无"}},
        {"worn slots kept",
         {{"equipment", {{"equipped", {{"饰品", {"无", "acc_3", "无"}}}}}}},
         true,
         {"无", "acc_3", "无"}},
        {"an empty list gets nothing", {{"accessories", json::array()}}, false, {"无", "无", "无"}},
    };
    for (Case& c : cases) {
        PlayerRecord player(c.player);
        ScriptedRandom rng;
        EXPECT_EQ(Accessories(player, rng).give_fallback_accessory(), c.written) << c.what;
        EXPECT_EQ(GearRecords(player).worn(ACCESSORY), c.worn) << c.what;
        if (!c.written) continue;
        const json& rec = test::poke(player, "accessories")[0];
        EXPECT_EQ(rec["id"], "acc_10001");
        EXPECT_EQ(rec["type"], "bracelet");
        // Records made by _create_new_accessory do carry this key, so code that reads the history
        // has to cope with its absence.
        EXPECT_FALSE(rec.contains("upgrade_history"));
        EXPECT_EQ(accessory_attribute_lines(rec, "|"), "攻击力: 10.0");
    }
}

TEST(AccessoryManagement, PlainLevelUpStopsAtTwentyAndResetKeepsTheShopHistory) {
    // The second attribute has no initial_value, which brings out the fallback of 10 in both the
    // level-up and the reset.
    PlayerRecord player(
        json{{"accessories",
              json::array({record("acc_10001", {attr("attack", 6, 6), {{"id", "x"}, {"value", 1}}})})}});
    test::poke(player, "accessories")[0]["upgrade_history"] = {
        {{"level", 2}, {"attribute_index", 0}, {"attribute_id", "attack"}}};
    // One index for each level-up. Attack goes 6, 12, 18 with the two zeros, and the other
    // attribute goes from 1 to 11 with the 1 between them.
    ScriptedRandom rng({0, 1, 0});
    Accessories rules(player, rng);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(rules.level_up_plain("acc_10001"));
    json& rec = test::poke(player, "accessories")[0];
    EXPECT_EQ(rec["level"], 4);
    EXPECT_DOUBLE_EQ(get_real(rec["attributes"][0], "value"), 18.0);
    EXPECT_DOUBLE_EQ(get_real(rec["attributes"][1], "value"), 11.0); // no initial value: steps of 10
    // The single entry was put there by hand above. Three plain level-ups add none, unlike
    // _do_upgrade_accessory.
    EXPECT_EQ(rec["upgrade_history"].size(), 1u);
    EXPECT_TRUE(rules.reset_plain("acc_10001"));
    EXPECT_EQ(rec["level"], 1);
    EXPECT_DOUBLE_EQ(get_real(rec["attributes"][0], "value"), 6.0);
    // The reset writes the fallback of 10, not the 1 this attribute started with, as nothing in
    // the record remembers that number.
    EXPECT_DOUBLE_EQ(get_real(rec["attributes"][1], "value"), 10.0);
    EXPECT_EQ(rec["upgrade_history"].size(), 1u);

    // At the cap the call has to report false and leave the player as it was, with no attribute
    // raised on the way.
    rec["level"] = 20;
    const json before = player;
    EXPECT_FALSE(rules.level_up_plain("acc_10001"));
    EXPECT_EQ(player.view(), before);
    EXPECT_FALSE(rules.level_up_plain("acc_404"));
}

} // namespace
} // namespace sy
