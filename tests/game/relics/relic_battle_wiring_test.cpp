// The relic service, the shipped catalogue and the battle together: what the relic
// screens change is what the next fight uses.
#include <gtest/gtest.h>

#include "game/battle/battle_engine.h"
#include "game/battle/game_battle_services.h"
#include "game/relics/effects/phoenix_effect.h"
#include "support/test_game.h"

namespace sy::test {
namespace {

TEST(RelicBattleWiring, TheEquippedRelicAtItsLevelSavesTheHero) {
    TestGame g;
    g.start();
    g.gm().new_game();
    PlayerRecord& p = g.player();
    p.set("profession", "锦衣卫");
    p.set("level", 5);
    p.set("battle_source", "exploration");
    p.set("battle_monster", {{"name", "山贼"}, {"level", 5}});
    p.set("rift_particles", 300);
    RelicManager& rm = g.game().relic_manager();
    rm.own_relic("phoenix");
    ASSERT_TRUE(rm.upgrade_relic("phoenix"));
    ASSERT_TRUE(rm.upgrade_relic("phoenix"));
    ASSERT_TRUE(rm.equip_relic("phoenix"));

    GameBattleServices wiring(g.game());
    BattleEngine engine(wiring.services());
    auto* phoenix = dynamic_cast<PhoenixEffect*>(engine.relic_effect());
    ASSERT_NE(phoenix, nullptr);
    EXPECT_DOUBLE_EQ(to_real(phoenix->get_mechanic("cooldown")), 170.0);
    BattleState& s = engine.state();
    s._target_player_hp = 1.0;
    engine._apply_damage_to_player(1'000'000);
    EXPECT_DOUBLE_EQ(s._target_player_hp, std::trunc(s._player_max_hp * 0.84));
    EXPECT_TRUE(s._battle_active);

    // Taken off, the next fight has no effect.
    rm.unequip_relic();
    BattleEngine next(wiring.services());
    EXPECT_EQ(next.relic_effect(), nullptr);
}

} // namespace
} // namespace sy::test
