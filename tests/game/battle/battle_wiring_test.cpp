#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/battle/battle_engine.h"
#include "game/battle/game_battle_services.h"
#include "support/test_game.h"

namespace sy::test {
namespace {

// The game's own services carry a fight from the shipped content: the hero's sheet, the
// monster table and its level scaling.
TEST(BattleWiring, AnExplorationFightOnTheShippedContent) {
    TestGame g;
    g.start();
    g.gm().new_game();
    PlayerRecord& p = g.player();
    p.set("profession", "武士");
    p.set("level", 5);
    p.set("battle_source", "exploration");
    p.set("battle_monster", {{"name", "山贼"}, {"level", 5}});
    GameBattleServices wiring(g.game());
    BattleEngine engine(wiring.services());
    const BattleState& s = engine.state();
    ASSERT_TRUE(s._monster.has_value());
    EXPECT_EQ(s._monster->name, "山贼");
    EXPECT_TRUE(s._battle_active);
    const json sheet = g.gm().calc_player_attributes(5);
    EXPECT_DOUBLE_EQ(s._player_max_hp, BattleEngine::_parse_attr_value(sheet["生命值"]));
    EXPECT_EQ(s.skills._special_resource_name, "气");
    EXPECT_GE(engine.log().lines().size(), 3u);
    for (int i = 0; i < 60; ++i)
        engine.step(1.0 / 60.0);
    EXPECT_NEAR(s._battle_timer, 1.0, 1e-9);
    EXPECT_EQ(engine.snapshot().clock_text, "00:01");
}

// A floor fight meets the guard the abyss picks for that floor, not the fallback trio.
TEST(BattleWiring, AFloorFightMeetsTheAbyssGuard) {
    TestGame g;
    g.start();
    g.gm().new_game();
    PlayerRecord& p = g.player();
    p.set("profession", "锦衣卫");
    p.set("level", 8);
    p.set("battle_source", "floor");
    p.set("battle_floor", 3);
    GameBattleServices wiring(g.game());
    BattleEngine engine(wiring.services());
    const BattleState& s = engine.state();
    ASSERT_TRUE(s._monster.has_value());
    // The guard is the abyss's own pick; the trio is only the answer to a floor without one.
    EXPECT_FALSE(g.log().contains("层级战斗（备用）"));
    for (const char* trio : {"希", "凑企鹅", "反叛军"})
        EXPECT_NE(s._monster->name, trio);
}

// A ghost's blow reads the hero's 闪避 alone; the game's hero gives the very text of its
// whole sheet, whatever the level, profession, techniques and worn gear.
TEST(BattleWiring, TheSheetsEvasionAloneIsTheWholeSheets) {
    struct Hero {
        const char* profession;
        std::int64_t level;
        std::int64_t footwork; // 疾风步 level
        double accessory_evasion;
    };
    std::set<std::string> seen;
    for (const Hero& h : {Hero{"武士", 1, 0, 0.0}, Hero{"锦衣卫", 17, 3, 0.0}, Hero{"特辖军", 30, 5, 4.5},
                          Hero{"锦衣卫", 30, 0, 12.345}}) {
        TestGame g;
        g.start();
        g.gm().new_game();
        PlayerRecord& p = g.player();
        p.set("profession", h.profession);
        p.set("level", h.level);
        p.edit("body_techniques", [&](json& member) { member["疾风步"] = h.footwork; });
        p.set("accessories",
              {{{"id", "acc_1"}, {"attributes", {{{"id", "evasion"}, {"value", h.accessory_evasion}}}}}});
        p.edit("equipment", [&](json& member) { member["equipped"]["饰品"] = {"acc_1"}; });
        GameBattleServices wiring(g.game());
        const json sheet = g.gm().calc_player_attributes(h.level);
        ASSERT_TRUE(sheet.contains("闪避"));
        EXPECT_EQ(wiring.services().hero.sheet_evasion(h.level), sheet["闪避"]) << h.profession << h.level;
        seen.insert(get_text(sheet, "闪避", ""));
    }
    EXPECT_GE(seen.size(), 3u); // the cases reach different values
}

} // namespace
} // namespace sy::test
