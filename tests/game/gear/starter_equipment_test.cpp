/*
 * Runs the grant of starter gear on a TestGame and reads the result back from the player's JSON
 * record, the log and the written save. Two tests call give_starter_equipment directly, which
 * hands out a kit without asking about progress. The other two go through check_starter_equipment,
 * which first looks at the completed chapters and at whether the kit was given before, then grants
 * and saves. Each test arranges the record before the call, because the profession and the save
 * slot are read from it.
 */
#include <gtest/gtest.h>

#include "game/gear/starter_equipment.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Goes through the story manager's load path, so get_completed_chapters reports chapter_01 without
// any chapter being played.
void finish_first_chapter(TestGame& g) {
    g.game().story_manager().load_save_data({{"completed_chapters", json::array({"chapter_01"})}});
}

// An empty list gives false, so the encyclopedia checks fail when nothing was recorded.
bool lists(const json& list, const std::string& name) {
    for (const json& v : list) {
        if (v == name) return true;
    }
    return false;
}

// An absent profession key gets the same kit as 锦衣卫, while a key that is present but empty or
// unknown gets 未知 for both pieces.
TEST(StarterEquipment, EachProfessionGetsItsRowOwnedNotWorn) {
    struct Case {
        json profession; // null: key absent
        const char* weapon;
        const char* clothing;
    } cases[] = {
        {"锦衣卫", "绣春刀", "飞鱼锦绣袍"},
        {"武士", "打刀", "剑豪阵羽织"},
        {"特辖军", "黑铁战斧", "铁血禁卫铠"},
        {"符咒术士", "桃木剑", "阴阳星宿袍"},
        {nullptr, "绣春刀", "飞鱼锦绣袍"},
        {"", "未知", "未知"},
        {"剑客", "未知", "未知"},
    };
    for (const auto& c : cases) {
        TestGame g;
        g.start();
        g.gm().new_game();
        // Erased rather than set to an empty string, as those two cases expect different kits.
        if (c.profession.is_null()) {
            g.player().erase("profession");
        } else {
            g.player().set("profession", c.profession);
        }
        // A copy taken before the grant, so the later comparison reveals any change to the worn
        // gear.
        const json equipped_before = g.player()["equipment"]["equipped"];

        const StarterKit kit = give_starter_equipment(g.gm(), g.log());
        const json& p = g.player();
        SCOPED_TRACE(c.profession.dump());
        EXPECT_EQ(kit.weapon, c.weapon);
        EXPECT_EQ(kit.clothing, c.clothing);
        EXPECT_EQ(p["equipment"]["unequipped"]["主武器"], json::array({c.weapon}));
        EXPECT_EQ(p["equipment"]["unequipped"]["服饰"], json::array({c.clothing}));
        EXPECT_EQ(p["equipment"]["equipped"], equipped_before);
        EXPECT_TRUE(lists(p["encyclopedia_got"]["主武器"], c.weapon));
        EXPECT_TRUE(lists(p["encyclopedia_got"]["服饰"], c.clothing));
        EXPECT_TRUE(
            g.log().contains(std::string("初始装备已发放: 主武器=") + c.weapon + ", 服饰=" + c.clothing));
        // Durability is keyed by item name alone, not by slot, which is why the shared name needs
        // a branch of its own.
        if (std::string(c.weapon) != "未知") {
            EXPECT_EQ(p["equipment_durability"][c.weapon], 650);
            EXPECT_EQ(p["equipment_durability"][c.clothing], 500);
        } else {
            // Both pieces share the name, so the clothing's value is the one left.
            EXPECT_EQ(p["equipment_durability"]["未知"], 500);
        }
    }
}

TEST(StarterEquipment, CompletesAPartialLoadoutAndKeepsOtherGear) {
    TestGame g;
    g.start();
    // Several gaps at once: equipped is a string where an object belongs, unequipped has no 服饰
    // list, and 打刀 already has a durability of 12.
    g.player() =
        json{{"profession", "武士"},
             {"equipment", {{"equipped", "broken"}, {"unequipped", {{"主武器", json::array({"打刀"})}}}}},
             {"equipment_durability", {{"打刀", 12}, {"木盾", 40}}}};

    give_starter_equipment(g.gm(), g.log());
    const json& p = g.player();
    // The unusable equipped value gives way to an object whose slots hold 无.
    EXPECT_EQ(p["equipment"]["equipped"]["主武器"], json::array({"无"}));
    EXPECT_EQ(p["equipment"]["equipped"]["服饰"], json::array({"无"}));
    // A copy already owned is not looked for: a second one is added.
    EXPECT_EQ(p["equipment"]["unequipped"]["主武器"], json::array({"打刀", "打刀"}));
    EXPECT_EQ(p["equipment"]["unequipped"]["服饰"], json::array({"剑豪阵羽织"}));
    // The grant overwrites the entry of the same name, 12 becoming 650, and leaves the unrelated
    // 木盾 at 40.
    EXPECT_EQ(p["equipment_durability"]["打刀"], 650);
    EXPECT_EQ(p["equipment_durability"]["木盾"], 40);

    // Here the record has neither equipment nor durability, so the grant has to build both before
    // it can add to them.
    TestGame bare;
    bare.start();
    bare.player() = json{{"profession", "特辖军"}};
    give_starter_equipment(bare.gm(), bare.log());
    EXPECT_EQ(bare.player()["equipment"]["unequipped"]["主武器"], json::array({"黑铁战斧"}));
    EXPECT_EQ(bare.player()["equipment_durability"]["铁血禁卫铠"], 500);
}

TEST(StarterEquipment, CheckWaitsForTheFirstChapterThenGivesOnceAndSaves) {
    TestGame g;
    g.start();
    g.gm().new_game();
    // Slot 2 differs from the fallback slot 1, so the file read further down proves that the slot
    // came from the record.
    g.player().set("save_slot", 2);
    g.player().set("profession", "武士");

    EXPECT_EQ(check_starter_equipment(g.gm(), g.game().story_manager().get_completed_chapters(),
                                      g.game().save_manager(), g.log())
                  .outcome,
              StarterOutcome::FirstChapterUnfinished);
    // A refused check must leave no flag behind, or the kit would count as given before the player
    // received it.
    EXPECT_FALSE(g.player().contains("starter_equipment_shown"));
    EXPECT_EQ(g.player()["equipment"]["unequipped"]["主武器"], json::array());

    finish_first_chapter(g);
    const StarterCheck first = check_starter_equipment(
        g.gm(), g.game().story_manager().get_completed_chapters(), g.game().save_manager(), g.log());
    EXPECT_EQ(first.outcome, StarterOutcome::Given);
    EXPECT_EQ(first.kit.weapon, "打刀");
    EXPECT_TRUE(first.saved);
    EXPECT_EQ(g.player()["starter_equipment_shown"], true);
    // Read from the file and not from memory: the gear and the flag must both be in the record
    // before the save is written.
    const auto saved = parse_json(g.read_user("saves/save_slot_2.dat"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["player_data"]["starter_equipment_shown"], true);
    EXPECT_EQ((*saved)["player_data"]["equipment"]["unequipped"]["主武器"], json::array({"打刀"}));

    // Cleared so that the message found below can only come from the second check.
    g.log().clear();
    EXPECT_EQ(check_starter_equipment(g.gm(), g.game().story_manager().get_completed_chapters(),
                                      g.game().save_manager(), g.log())
                  .outcome,
              StarterOutcome::AlreadyGiven);
    EXPECT_TRUE(g.log().contains("已显示过初始装备弹窗，跳过"));
    // Still one copy. The grant itself does not look for an owned one, so a repeated grant would
    // show two.
    EXPECT_EQ(g.player()["equipment"]["unequipped"]["主武器"], json::array({"打刀"}));
}

TEST(StarterEquipment, SlotOneWhenTheRecordNamesNone) {
    TestGame g;
    g.start();
    g.gm().new_game();
    g.player().erase("save_slot");
    finish_first_chapter(g);
    EXPECT_TRUE(check_starter_equipment(g.gm(), g.game().story_manager().get_completed_chapters(),
                                        g.game().save_manager(), g.log())
                    .saved);
    // Content of any kind is enough here; what a save holds is checked in the test above.
    EXPECT_FALSE(g.read_user("saves/save_slot_1.dat").empty());
}

} // namespace
} // namespace sy
