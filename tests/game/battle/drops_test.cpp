/*
 * Checks how a monster's drop text is parsed and how the parsed parts are credited after a win.
 * The first tests call find_currency_drop and find_item_drops directly, with no battle. The later
 * ones put a drop text into the monster table, start a fight, queue the random draws and then run
 * the reward or victory step by hand. Draws for a roll are pushed after the fight has started,
 * because set-up consumes draws of its own. The record's silver begins at 100, so an unchanged 100
 * shows that nothing was credited.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/battle/drop_string.h"
#include "game/gear/inventory.h"
#include "support/battle_fixture.h"

namespace sy::test {
namespace {

constexpr std::int64_t MAX64 = std::numeric_limits<std::int64_t>::max();

// How one currency is read out of a drop text.
TEST(DropString, CurrencyParts) {
    // lo and hi are percentages. They are equal for a single chance, and both are 100 when the
    // text gives no usable chance. When found is false the remaining fields are not compared.
    struct Case {
        const char* text;
        const char* currency;
        bool found;
        std::int64_t amount;
        double lo, hi;
        bool ranged;
    };
    // The amount must follow the name directly, so a space between them means no match. A space
    // before the bracket only detaches the chance, and the currency then drops at 100%. A number
    // is read up to its second dot: 1.2.3% counts as 1.2.
    const Case cases[] = {
        {"银两100", "银两", true, 100, 100, 100, false},
        {"银两100，斗气20（50%概率）", "斗气", true, 20, 50, 50, false},
        {"斗气20(50%)", "斗气", true, 20, 50, 50, false},
        {"名望5（0.5%）", "名望", true, 5, 0.5, 0.5, false},
        {"经验30（30%到50%概率）", "经验", true, 30, 30, 50, true},
        {"经验30(30%~50%)", "经验", true, 30, 30, 50, true},
        {"魂铜3（10%-20%）", "魂铜", true, 3, 10, 20, true},
        // The amount is the first place; the chance the first place that carries one.
        {"银两10，银两20（40%）", "银两", true, 10, 40, 40, false},
        // A range wins over a single chance written earlier.
        {"银两10（40%），银两20（5%到6%）", "银两", true, 10, 5, 6, true},
        {"银两 100", "银两", false, 0, 0, 0, false},
        {"银两", "银两", false, 0, 0, 0, false},
        {"斗气20", "银两", false, 0, 0, 0, false},
        // A broken chance leaves the currency sure to drop.
        {"银两100（abc%）", "银两", true, 100, 100, 100, false},
        {"银两100（30%", "银两", true, 100, 100, 100, false},
        {"银两100 （30%）", "银两", true, 100, 100, 100, false},
        // Too many digits saturate instead of failing.
        {"银两99999999999999999999999（30%）", "银两", true, MAX64, 30, 30, false},
        {"银两1.2.3%", "银两", true, 1, 100, 100, false},
        {"银两5（1.2.3%）", "银两", true, 5, 1.2, 1.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = find_currency_drop(c.text, c.currency);
        // Fatal on a mismatch, since the lines below read through the optional.
        ASSERT_EQ(got.has_value(), c.found);
        if (!c.found) continue;
        EXPECT_EQ(got->amount, c.amount);
        EXPECT_DOUBLE_EQ(got->chance_lo, c.lo);
        EXPECT_DOUBLE_EQ(got->chance_hi, c.hi);
        EXPECT_EQ(got->ranged, c.ranged);
    }
}

// Which item parts a text holds, in the order written.
TEST(DropString, ItemParts) {
    // A part without digits counts as one piece, and the name is expected without surrounding
    // spaces.
    struct Item {
        std::string name;
        std::int64_t count;
        double percent;
    };
    struct Case {
        const char* text;
        std::vector<Item> items;
    };
    const Case cases[] = {
        {"银两100，斗气20（50%概率），金疮药（30%概率）", {{"金疮药", 1, 30}}},
        {"金疮药3(25%)", {{"金疮药", 3, 25}}},
        {" 金疮药 （30%）", {{"金疮药", 1, 30}}},
        // Full-width brackets one after the other: both are read.
        {"金疮药（30%）铁剑（20%）", {{"金疮药", 1, 30}, {"铁剑", 1, 20}}},
        // Plain brackets with 概率 leave 率) in front of the next name.
        {"金疮药(30%概率)铁剑(20%概率)", {{"金疮药", 1, 30}, {"率)铁剑", 1, 20}}},
        {"金疮药(30%)、铁剑(20%)", {{"金疮药", 1, 30}, {"、铁剑", 1, 20}}},
        // An item needs a chance and takes no range.
        {"金疮药2", {}},
        {"金疮药（30%到50%）", {}},
        {"金疮药（30%到50%），铁剑（20%）", {{"铁剑", 1, 20}}},
        // A currency part is no item, but a longer name ending in one is read twice.
        {"银两100（50%）", {}},
        {"宝箱银两100（50%）", {{"宝箱银两", 100, 50}}},
        {"（30%）", {}},
        {"   （30%）", {}},
        {"", {}},
        {"无", {}},
        // Overflowing counts saturate; the bag caps them later.
        {"金疮药123456789012345678901234567890（10%）", {{"金疮药", MAX64, 10}}},
        {"，，），，", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = find_item_drops(c.text);
        // The sizes must agree before the loop indexes both lists by the same position.
        ASSERT_EQ(got.size(), c.items.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.items[i].name);
            EXPECT_EQ(got[i].count, c.items[i].count);
            EXPECT_DOUBLE_EQ(got[i].percent, c.items[i].percent);
        }
    }
}

// Broken or hostile texts never throw and never hang.
TEST(DropString, BadTextsAreHarmless) {
    // Covers bytes that are not valid UTF-8, brackets that never close, long runs that would
    // expose costly backtracking, and numbers of 400 digits, which fit neither a 64-bit integer
    // nor a double.
    const std::string bad[] = {"\xff\xfe（",
                               "银两",
                               "银两（",
                               "(((((%%%%",
                               std::string(20000, '('),
                               std::string(5000, 'a') + "1",
                               "银两" + std::string(400, '9') + "（" + std::string(400, '9') + "%到%）"};
    for (const std::string& t : bad) {
        EXPECT_NO_THROW(find_item_drops(t));
        for (const DropCurrency& c : DROP_CURRENCIES)
            EXPECT_NO_THROW(find_currency_drop(t, c.name));
    }
}

// Prepares the fight without starting it, so a test can still change the record. The drop text and
// bonus must be in place before start(), which makes the monster.
struct DropFight : BattleFixture {
    DropFight(const std::string& drop, double exp_bonus = 1.0) {
        monsters.table["山贼"]["drop"] = drop;
        record.edit("battle_monster", [&](json& member) { member["exp_bonus"] = exp_bonus; });
        record.set("silver", 100);
        in_reach();
    }
};

// What one roll credits, for scripted draws.
TEST(DropRewards, CreditsWhatDrops) {
    struct Case {
        const char* what;
        std::string drop;
        double bonus;
        std::vector<double> draws;
        json expect_record; // keys that must match
        std::vector<std::string> listed;
    };
    // A part drops when its draw × 100 is below the chance: 0.49 hits 50%, while 0.5 does not, and
    // 0.3 misses 30%. A part that is sure to drop still uses up a draw. A range takes two: 0.5 on
    // 30 to 50 sets the chance to 40, then 0.39 hits and 0.41 misses. With a bonus of 1.5, 15
    // becomes 22.5 and is credited as 22. A negative result is held at 0 but still listed.
    const Case cases[] = {
        {"sure silver, lucky fight qi, missed item",
         "银两100，斗气20（50%概率），金疮药（30%概率）",
         1.0,
         {0.0, 0.49, 0.3},
         {{"silver", 200}, {"fight_qi", 20}},
         {"银两100", "斗气20"}},
        {"the chance is a strict bound", "斗气20（50%）", 1.0, {0.5}, {{"silver", 100}}, {}},
        {"the bonus multiplies currencies toward zero, never items",
         "名望15，金疮药2（100%）",
         1.5,
         {0.0, 0.0},
         {{"fame", 22}, {"inventory", {{{"name", "金疮药"}, {"quantity", 2}}}}},
         {"名望22", "金疮药2"}},
        {"triple bonus", "魂铜15", 3.0, {0.0}, {{"soul_copper", 45}}, {"魂铜45"}},
        {"a range draws its chance first",
         "银两10（30%到50%）",
         1.0,
         {0.5, 0.39},
         {{"silver", 110}},
         {"银两10"}},
        {"a range chance of 40 % misses at 0.41",
         "银两10（30%到50%）",
         1.0,
         {0.5, 0.41},
         {{"silver", 100}},
         {}},
        {"an overflowing amount saturates the balance",
         "银两99999999999999999999999",
         1.0,
         {0.0},
         {{"silver", std::numeric_limits<std::int64_t>::max()}},
         {"银两9223372036854775807"}},
        {"a negative bonus credits nothing", "银两10", -2.0, {0.0}, {{"silver", 100}}, {"银两0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropFight f(c.drop, c.bonus);
        f.start();
        for (double d : c.draws)
            f.rng.push(d);
        f.engine->_process_drop_rewards();
        // Just the keys a case names are compared; other changes to the record go unnoticed here.
        for (const auto& [key, value] : c.expect_record.items())
            EXPECT_EQ(f.record[key], value) << key;
        std::vector<std::string> listed;
        for (const json& e : f.s().outcome._drop_reward_items)
            listed.push_back(e.get<std::string>());
        EXPECT_EQ(listed, c.listed);
    }
}

// Records the experience it is handed without writing it anywhere, and passes the sheet and
// bonuses on from FakeHero so that a battle can still be set up.
struct XpHero final : BattleHero {
    FakeHero base;
    std::vector<std::int64_t> added;
    json calc_player_attributes(std::int64_t l) const override { return base.calc_player_attributes(l); }
    json calc_profession_potential_bonuses() const override { return base.bonuses; }
    void add_experience(std::int64_t amount) override { added.push_back(amount); }
    void check_title_unlock_conditions() override {}
    bool is_parry_vibration_enabled() const override { return true; }
    const json& equipment_data() const override { return empty_object(); }
};

TEST(DropRewards, ExperienceGoesThroughTheHero) {
    DropFight f("经验30，银两5", 2.0);
    XpHero xp;
    BattleServices svc = f.services();
    // Same services with the hero exchanged. The braces fill the members by position, so the order
    // here must follow the declaration of BattleServices.
    BattleServices with_xp{svc.player,        svc.monsters, xp,        svc.abyss,    svc.bounty, svc.relics,
                           svc.relic_effects, svc.rng,      svc.clock, svc.vibrator, svc.log};
    BattleEngine engine(with_xp);
    f.rng.push({0.0, 0.0});
    engine._process_drop_rewards();
    // One call with 30 × 2 = 60: the bonus is applied before the hero is told. The next check
    // shows that the roll itself does not write experience to the record.
    EXPECT_EQ(xp.added, std::vector<std::int64_t>{60});
    EXPECT_FALSE(f.record.contains("experience"));
    EXPECT_EQ(f.record["silver"], 110);
}

TEST(DropRewards, StacksStopAt9999) {
    DropFight f("金疮药3（100%）");
    // 9998 + 3 would be 10001, so the first roll already meets the cap; the second shows that a
    // full stack stays at 9999.
    f.record.set("inventory", json::array({{{"name", "金疮药"}, {"quantity", 9998}}}));
    f.start();
    f.rng.push(0.0);
    f.engine->_process_drop_rewards();
    EXPECT_EQ(InventoryView(f.record).first_quantity("金疮药"), 9999);
    f.rng.push(0.0);
    f.engine->_process_drop_rewards();
    EXPECT_EQ(InventoryView(f.record).first_quantity("金疮药"), 9999);
}

// The victory step rolls only in exploration, and the popups follow the drop list.
TEST(DropRewards, VictoryRaisesTheRightPopup) {
    struct Case {
        const char* source;
        std::string drop;
        bool drop_popup, no_drop_popup;
        std::int64_t silver;
    };
    // An exploration win with nothing dropped raises the other popup, whether the text is empty,
    // says 无 or has a 0% chance, which even a draw of 0.0 does not beat. Training raises it too,
    // although its text holds silver that is sure to drop, because no roll is made.
    const Case cases[] = {
        {"exploration", "银两50", true, false, 150}, {"exploration", "无", false, true, 100},
        {"exploration", "", false, true, 100},       {"exploration", "金疮药（0%）", false, true, 100},
        {"damage_test", "银两50", false, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.drop);
        DropFight f(c.drop);
        // The source is not written for the exploration cases, which rely on the fixture's
        // defaults; training needs its own keys, set before start().
        if (std::string(c.source) == "damage_test") {
            f.record.set("damage_test_mode", true);
            f.record.set("test_monster_name", "山贼");
            f.record.set("test_monster_level", 1);
        }
        f.start();
        f.rng.push({0.0, 0.0});
        f.engine->_on_monster_defeated();
        EXPECT_FALSE(f.s()._battle_active);
        EXPECT_EQ(f.s().popups._show_drop_reward_popup, c.drop_popup);
        EXPECT_EQ(f.s().popups._show_no_drop_popup, c.no_drop_popup);
        EXPECT_EQ(get_int(f.record, "silver"), c.silver);
        // Confirming whichever popup is open must close it and bring up the victory popup, so both
        // paths end in the same place.
        f.engine->popup_button(c.drop_popup ? PopupButton::DropsConfirm : PopupButton::NoDropConfirm);
        EXPECT_FALSE(f.s().popups._show_drop_reward_popup);
        EXPECT_FALSE(f.s().popups._show_no_drop_popup);
        EXPECT_TRUE(f.s().popups._show_victory_popup);
    }
}

} // namespace
} // namespace sy::test
