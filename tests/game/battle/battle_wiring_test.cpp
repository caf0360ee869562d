#include <gtest/gtest.h>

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
    json& p = g.player();
    p["profession"] = "武士";
    p["level"] = 5;
    p["battle_source"] = "exploration";
    p["battle_monster"] = {{"name", "山贼"}, {"level", 5}};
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
    json& p = g.player();
    p["profession"] = "锦衣卫";
    p["level"] = 8;
    p["battle_source"] = "floor";
    p["battle_floor"] = 3;
    GameBattleServices wiring(g.game());
    BattleEngine engine(wiring.services());
    const BattleState& s = engine.state();
    ASSERT_TRUE(s._monster.has_value());
    // The guard is the abyss's own pick; the trio is only the answer to a floor without one.
    EXPECT_FALSE(g.log().contains("层级战斗（备用）"));
    for (const char* trio : {"希", "凑企鹅", "反叛军"})
        EXPECT_NE(s._monster->name, trio);
}

} // namespace
} // namespace sy::test
