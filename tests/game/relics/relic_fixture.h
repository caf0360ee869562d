#pragma once
#include "game/relics/relic_manager.h"
#include "platform/log.h"
#include "support/record_poke.h"
#include "support/scripted_random.h"
#include "support/test_game.h"

namespace sy::test {

// A small catalogue: two 凡铭, three 天铭, a standing banner, a featured one, a featured
// one whose pool is only its featured relic, and a featured one with an empty pool.
inline json small_catalogue() {
    auto relic = [](const char* id, const char* name, int rarity) {
        return json{
            {"id", id}, {"name", name}, {"rarity", rarity}, {"rarity_name", rarity == 5 ? "天铭" : "凡铭"}};
    };
    return {
        {"relics",
         {relic("a4", "甲", 4), relic("b4", "乙", 4), relic("s5", "丙", 5), relic("t5", "丁", 5),
          relic("up5", "戊", 5)}},
        {"gacha_config",
         {{"banners",
           {{{"id", "permanent"}, {"name", "常驻池"}, {"type", "permanent"}, {"pool_5star", {"s5", "t5"}}},
            {{"id", "up"}, {"type", "up"}, {"up_relic", "up5"}, {"pool_5star", {"up5", "s5", "t5"}}},
            {{"id", "lonely"}, {"type", "up"}, {"up_relic", "up5"}, {"pool_5star", {"up5"}}},
            {{"id", "empty_up"}, {"type", "up"}, {"up_relic", "up5"}, {"pool_5star", json::array()}}}},
          {"pool_4star", {"a4", "b4"}}}}};
}

// A relic service on its own scripted random source over a game's record and folders.
struct RelicWorld {
    TestGame g{Content::Empty};
    ScriptedRandom rng;
    RelicManager rm{g.gm(), g.storage(), g.clock(), rng, g.log()};

    explicit RelicWorld(const json& catalogue = small_catalogue()) {
        if (!catalogue.is_null()) g.write_content(RelicManager::RELIC_DATA_PATH, catalogue.dump());
        rm.init_systems();
    }
    PlayerRecord& player() { return g.player(); }
    json& state() { return test::poke(g.player(), "relics"); }
};

} // namespace sy::test
