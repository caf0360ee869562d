/*
 * Checks how the worn and owned gear lists in the player record change when Loadout equips, takes
 * off and reshapes them, and how GearRecords reads malformed records. The rig starts a new game,
 * swaps in a small equipment table and hands out the record's lists as writable JSON, so a test
 * sets a state, calls Loadout and compares the same JSON afterwards. A slot holds an item name, or
 * "无" when it is empty. Durability sits in a separate map keyed by item name, so it does not move
 * with the item.
 */
#include <gtest/gtest.h>

#include "game/gear/gear_records.h"
#include "game/gear/loadout.h"
#include "support/record_poke.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// A hero with a small equipment table: a main weapon and a shield with records, sub-weapons
// with their durability, and a shield record without one.
struct LoadoutRig {
    LoadoutRig() {
        g.gm().new_game();
        g.game().data_manager().equipment_data = {
            {"zhuwuqi", {{"main_weapons", {{{"id", "mw_xcd"}, {"name", "绣春刀"}, {"durability", 650}}}}}},
            {"fuwuqi",
             {{"sub_weapons",
               {{{"name", "飞蝗石"}, {"durability", 80}},
                {{"name", "袖箭"}, {"durability", 120}},
                {{"name", "铁蒺藜"}, {"durability", 90}}}}}},
            {"hudun", {{"shields", {{{"name", "木盾"}}}}}},
        };
    }
    // Builds a new Loadout on each call, so whatever a second call sees has come through the
    // game's state and not through the Loadout object.
    Loadout loadout() { return Loadout(g.gm(), g.game().data_manager(), g.log()); }
    // The non-const [] adds a null entry for a type that is missing, so even a read through this
    // helper can change the record.
    json& worn(const char* type) { return test::poke(g.player(), "equipment")["equipped"][type]; }
    json& owned(const char* type) { return test::poke(g.player(), "equipment")["unequipped"][type]; }
    json& durability() { return test::poke(g.player(), "equipment_durability"); }

    TestGame g;
};

TEST(Loadout, EquipTakesTheLowestFreeSlotAndUnequipLeavesItEmpty) {
    LoadoutRig r;
    // Index 1 holds the only free slot. Two copies of 铁蒺藜 are owned, so that one has to stay
    // behind after equipping.
    r.worn("副武器") = {"飞蝗石", "无", "袖箭"};
    r.owned("副武器") = {"铁蒺藜", "铁蒺藜"};
    // The table gives 飞蝗石 80, so a stored 5 would show up as changed if taking it off or equipping
    // another piece reset it.
    r.durability()["飞蝗石"] = 5;

    EXPECT_EQ(r.loadout().equip_item("副武器", "铁蒺藜"), EquipResult::Equipped);
    EXPECT_EQ(r.worn("副武器"), json({"飞蝗石", "铁蒺藜", "袖箭"}));
    EXPECT_EQ(r.owned("副武器"), json({"铁蒺藜"})) << "only the first copy moves";
    EXPECT_EQ(r.durability()["铁蒺藜"], 90);
    EXPECT_TRUE(r.g.log().contains("装备物品: 铁蒺藜"));
    EXPECT_TRUE(r.g.log().contains("初始化装备耐久值 - 铁蒺藜: 90"));

    r.loadout().unload_item("副武器", "飞蝗石");
    EXPECT_EQ(r.worn("副武器"), json({"无", "铁蒺藜", "袖箭"})) << "the others keep their slots";
    EXPECT_EQ(r.owned("副武器"), json({"铁蒺藜", "飞蝗石"})) << "taken off goes to the end";
    EXPECT_EQ(r.durability()["飞蝗石"], 5) << "its durability stays";
    EXPECT_TRUE(r.g.log().contains("卸下物品: 飞蝗石"));
}

TEST(Loadout, FullSlotsRefuseAndChangeNothingButThePadding) {
    LoadoutRig r;
    r.worn("副武器") = {"飞蝗石", "袖箭", "铁蒺藜"};
    r.owned("副武器") = {"追魂钉"};
    EXPECT_EQ(r.loadout().equip_item("副武器", "追魂钉"), EquipResult::SlotFull);
    EXPECT_EQ(r.owned("副武器"), json({"追魂钉"}));
    // Asked with contains(), because [] would insert the very entry that must be absent. A refused
    // item gets no starting durability.
    EXPECT_FALSE(r.durability().contains("追魂钉"));
    EXPECT_TRUE(r.g.log().contains("装备槽位已满"));

    // The main weapon has a single slot, so one worn name already fills it, where sub-weapons need
    // three.
    r.worn("主武器") = {"绣春刀"};
    r.owned("主武器") = {"打刀"};
    EXPECT_EQ(r.loadout().equip_item("主武器", "打刀"), EquipResult::SlotFull);
    EXPECT_EQ(r.worn("主武器"), json({"绣春刀"}));
}

TEST(Loadout, EquipPadsAShortListAndCreatesAMissingOne) {
    LoadoutRig r;
    r.worn("副武器") = {"袖箭"};
    r.owned("副武器") = {"飞蝗石"};
    r.loadout().equip_item("副武器", "飞蝗石");
    EXPECT_EQ(r.worn("副武器"), json({"袖箭", "飞蝗石", "无"}));

    // Leaves no worn list for shields and no owned lists at all. 木盾 is then equipped without an
    // owned copy to take it from, and both lists must exist afterwards.
    r.g.player().edit("equipment", [&](json& member) { member["equipped"].erase("护盾"); });
    r.g.player().edit("equipment", [&](json& member) { member.erase("unequipped"); });
    r.loadout().equip_item("护盾", "木盾");
    EXPECT_EQ(r.worn("护盾"), json({"木盾"}));
    // An empty array and not null: a list that equip_item() had not stored would come back from
    // owned() as null and fail here.
    EXPECT_EQ(r.owned("护盾"), json::array());
}

// Durability set-up on equip: the record's value by name or id, else 100; an existing value
// (0 included) stays, and accessories get none.
TEST(Loadout, EquipGivesAMissingDurabilityOnly) {
    // The first two rows reach the same record, once by name and once by id, and both give 650.
    // 无名刀 has no record and 木盾 has one without a durability, so both end at 100.
    struct Case {
        const char* type;
        const char* name;
        json before; // null: no entry
        json after;  // null: still no entry
    } cases[] = {
        {"主武器", "绣春刀", nullptr, 650},
        {"主武器", "mw_xcd", nullptr, 650},
        {"主武器", "无名刀", nullptr, 100},
        {"护盾", "木盾", nullptr, 100},
        {"主武器", "绣春刀", 0, 0},
        {"服饰", "飞鱼锦绣袍", 12, 12},
        {"饰品", "acc_10001", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.name);
        LoadoutRig r;
        // An empty list has no "无" to fill, so the item can be worn only if the list is padded to
        // its slot count.
        r.worn(c.type) = json::array();
        r.owned(c.type) = {c.name};
        // A null is left out and not written, since a stored null would count as an entry.
        if (!c.before.is_null()) r.durability()[c.name] = c.before;
        r.loadout().equip_item(c.type, c.name);
        EXPECT_TRUE(GearRecords(r.g.player()).is_worn(c.type, c.name));
        // Read with value() on the view and not through durability(), so that looking adds nothing
        // to the record. The returned copy lives as long as the reference bound to it.
        const json& d = r.g.player().view().value("equipment_durability", json::object());
        if (c.after.is_null()) {
            EXPECT_FALSE(d.contains(c.name));
        } else {
            EXPECT_EQ(d.value(c.name, json()), c.after);
        }
    }
}

// Shaping a stored worn list for the worn page: padded to the slot count, and gear past the
// last slot goes back to the owned list instead of vanishing. A type without a stored list
// is drawn empty and nothing is stored.
TEST(Loadout, WornListShapingKeepsEveryItem) {
    // In the second row five entries meet three slots: indexes 0 to 2 stay, the "无" at index 3 is
    // dropped because it is no item, and 追魂钉 at index 4 goes to the owned list.
    struct Case {
        const char* type;
        json stored; // null: no list
        json shown;
        json stored_after; // null: still no list
        json owned_after;
    } cases[] = {
        {"副武器", {"袖箭"}, {"袖箭", "无", "无"}, {"袖箭", "无", "无"}, {"铁蒺藜"}},
        {"副武器",
         {"袖箭", "无", "飞蝗石", "无", "追魂钉"},
         {"袖箭", "无", "飞蝗石"},
         {"袖箭", "无", "飞蝗石"},
         {"铁蒺藜", "追魂钉"}},
        {"主武器", {"绣春刀", "打刀"}, {"绣春刀"}, {"绣春刀"}, {"铁蒺藜", "打刀"}},
        {"主武器", json::array(), {"无"}, {"无"}, {"铁蒺藜"}},
        {"护盾", nullptr, {"无"}, nullptr, {"铁蒺藜"}},
        {"饰品", nullptr, {"无", "无", "无"}, nullptr, {"铁蒺藜"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.stored.dump());
        LoadoutRig r;
        json& equipped = test::poke(r.g.player(), "equipment")["equipped"];
        if (c.stored.is_null()) {
            // Erased and not set to null, because contains() is true for a null member and the
            // check below would then fail.
            equipped.erase(c.type);
        } else {
            equipped[c.type] = c.stored;
        }
        // One piece is already owned, which shows that gear moved out of the worn list is appended
        // behind it.
        r.owned(c.type) = {"铁蒺藜"};
        const std::vector<std::string> shown = r.loadout().shape_worn_list(c.type);
        EXPECT_EQ(json(shown), c.shown);
        if (c.stored_after.is_null()) {
            EXPECT_FALSE(equipped.contains(c.type));
        } else {
            EXPECT_EQ(equipped[c.type], c.stored_after);
        }
        EXPECT_EQ(r.owned(c.type), c.owned_after);
    }
}

TEST(GearRecords, UnreadableRecordsReadAsTheirDefaults) {
    // Each member has the wrong shape in its own way: a number where a name belongs, a string for
    // a list, a number for the object of owned lists, and text or null for figures.
    PlayerRecord player(
        json{{"equipment", {{"equipped", {{"主武器", {42}}, {"副武器", "袖箭"}}}, {"unequipped", 7}}},
             {"equipment_durability", {{"绣春刀", "many"}, {"打刀", 12.9}}},
             {"equipment_sturdy", {{"绣春刀", "x"}}},
             {"clothing_levels", {{"飞鱼锦绣袍", nullptr}}}});
    GearRecords gear(player);
    EXPECT_EQ(gear.first_worn("主武器"), "无");
    EXPECT_EQ(json(gear.worn("副武器")), json({"无", "无", "无"})) << "a worn list that is no list";
    EXPECT_TRUE(gear.owned("主武器").empty());
    EXPECT_FALSE(gear.durability("绣春刀").has_value());
    // A fractional figure is readable and is cut, not rounded: 12.9 gives 12. The text "many"
    // above gives no value at all.
    EXPECT_EQ(gear.durability("打刀"), 12);
    EXPECT_EQ(gear.sturdiness("绣春刀"), UNTRACKED_STURDY);
    EXPECT_EQ(gear.clothing_level("飞鱼锦绣袍"), 1);

    // Here the whole record is a string. Adding an item must turn it into an object and build each
    // level down to the list.
    PlayerRecord not_a_record(json("broken"));
    GearRecords fresh(not_a_record);
    fresh.add_owned("主武器", "绣春刀");
    EXPECT_EQ(not_a_record["equipment"]["unequipped"]["主武器"], json({"绣春刀"}));
}

} // namespace
} // namespace sy
