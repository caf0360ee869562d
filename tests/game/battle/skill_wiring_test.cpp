/*
 * Builds whole games through TestGame and checks that the hero's record, the game's own tables and
 * the battle engine agree once GameBattleServices joins them. A test starts a game, edits the
 * player record, then constructs the services and the engine from it, in that order, and reads the
 * engine's state directly. The first two tests run no frames; the last plays full fights at 60
 * steps a second and searches the log lines it drained for the text of each action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle/battle_engine.h"
#include "game/battle/game_battle_services.h"
#include "support/test_game.h"

namespace sy::test {
namespace {

// The cooldowns and the resource read the game's own sheet and potential table, whose
// display texts they parse back into numbers.
TEST(SkillWiring, GearAndPotentialsReachTheSkillRow) {
    // With 无 in hand the 锦衣卫 keeps a normal attack of 1.0 s, the figure 飞鱼刃 cuts to 0.6; a maximum
    // of 15 plus 2.1 gives 17.1.
    struct Case {
        const char* what;
        const char* profession;
        json potentials;
        const char* weapon;
        double skill1, skill2, normal, resource_max;
    };
    const Case cases[] = {
        {"飞鱼刃 takes 0.4 s off the normal attack", "锦衣卫", json::object(), "飞鱼刃", 1.0, 1.0, 0.6, 15.0},
        {"锦衣卫魂 at 3 adds 2.1 诏狱令", "锦衣卫", {{"锦衣卫魂", 3}}, "无", 1.0, 1.0, 1.0, 17.1},
        {"不灭战魂 at 10", "特辖军", {{"不灭战魂", 10}}, "无", 10.0, 3.0, 1.0, 999.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        g.start();
        g.gm().new_game();
        PlayerRecord& p = g.player();
        p.set("profession", c.profession);
        p.set("level", 5);
        p.set("profession_potentials", c.potentials);
        p.edit("equipment", [&](json& member) { member["equipped"]["主武器"] = {c.weapon}; });
        // Durability is keyed by item name and not by slot, so it has to name the same weapon as
        // the edit above.
        p.edit("equipment_durability", [&](json& member) { member[c.weapon] = 100; });
        p.set("damage_test_mode", true);
        p.set("test_monster_name", "山贼");
        GameBattleServices wiring(g.game());
        // Built last: the expectations below read the state straight after construction, so each
        // record edit has to be in place by now.
        BattleEngine engine(wiring.services());
        const SkillState& k = engine.state().skills;
        EXPECT_NEAR(k._skill_cooldowns.at("skill1").cooldown, c.skill1, 1e-9);
        EXPECT_NEAR(k._skill_cooldowns.at("skill2").cooldown, c.skill2, 1e-9);
        EXPECT_NEAR(k._skill_cooldowns.at("normal_attack").cooldown, c.normal, 1e-9);
        EXPECT_NEAR(k._special_resource_max, c.resource_max, 1e-9);
    }
}

// 无我无相 at 10 takes the whole 3 s off: every release of 居合·一闪 is a full charge.
TEST(SkillWiring, ChargeTimeComesFromThePotentials) {
    TestGame g;
    g.start();
    g.gm().new_game();
    PlayerRecord& p = g.player();
    p.set("profession", "武士");
    p.set("profession_potentials", {{"无我无相", 10}});
    p.set("damage_test_mode", true);
    p.set("test_monster_name", "山贼");
    GameBattleServices wiring(g.game());
    BattleEngine engine(wiring.services());
    EXPECT_NEAR(engine.full_charge_time(), 0.0, 1e-9);
    // The same engine must answer with the new level, 3 − 5 × 0.3 = 1.5 s, so the charge time has
    // to follow the record and not be kept from construction.
    p.set("profession_potentials", {{"无我无相", 5}});
    EXPECT_NEAR(engine.full_charge_time(), 1.5, 1e-9);
}

// A hero of each profession, pressing whatever is ready, beats a training dummy that never
// strikes back, with every key of the kit in play.
TEST(SkillWiring, EachProfessionWinsATrainingFightWithItsKit) {
    struct Case {
        const char* profession;
        std::vector<std::string> marks; // a line of each action
    };
    const Case cases[] = {
        {"锦衣卫", {"飞鱼突袭，一刺穿心", "绣春连斩完成！", "双刀出鞘，鸳鸯断魂！", "刀光一闪"}},
        {"武士", {"居合凌冽，无息一击！", "龙槌——一闪！", "无我无相，心之一方！", "刀光一闪"}},
        {"特辖军",
         {"钢铁之躯，无人能伤我！", "皇家威严，策之以鞭！", "血色红场，恐惧领域展开！", "重器出击"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profession);
        TestGame g;
        g.start();
        g.gm().new_game();
        PlayerRecord& p = g.player();
        p.set("profession", c.profession);
        p.set("level", 10);
        p.set("damage_test_mode", true);
        p.set("test_monster_name", "山贼");
        p.set("test_monster_level", 30);
        p.set("monster_no_attack", true);
        GameBattleServices wiring(g.game());
        BattleEngine engine(wiring.services());
        const BattleState& s = engine.state();
        std::vector<std::string> seen;
        engine.attract();
        // Skill 1 is held three seconds so the 武士 draws in full.
        double skill1_held_since = -1.0;
        // At most 18000 steps of 1/60 s, 300 s of battle clock, so a fight that is never won ends
        // in a failed check instead of a hang.
        for (int frame = 0; frame < 60 * 300 && s._battle_active; ++frame) {
            if (skill1_held_since < 0.0 && engine._can_use_skill("skill1")) {
                engine.skill_down("skill1");
                skill1_held_since = s._battle_timer;
            } else if (skill1_held_since >= 0.0 && s._battle_timer - skill1_held_since >= 3.0) {
                engine.skill_up("skill1");
                skill1_held_since = -1.0;
            }
            // Pressed and released within one frame, a hold of zero seconds, so this is the short
            // form of skill 3.
            engine.skill_down("skill3");
            engine.skill_up("skill3");
            engine.skill_tap("skill2");
            engine.skill_tap("normal_attack");
            // Drained before the step: what a step logs is picked up on the next pass.
            for (const BattleEvent& e : engine.drain_events())
                if (const auto* l = std::get_if<LogLineEvent>(&e)) seen.push_back(l->text);
            engine.step(1.0 / 60.0);
        }
        EXPECT_FALSE(s._battle_active);
        EXPECT_EQ(s._target_monster_hp, 0.0);
        EXPECT_TRUE(s.popups._show_no_drop_popup);
        for (const std::string& mark : c.marks)
            EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const std::string& l) {
                // A fragment is enough, as full lines also carry colour tags and damage numbers.
                return l.find(mark) != std::string::npos;
            })) << mark;
    }
}

} // namespace
} // namespace sy::test
