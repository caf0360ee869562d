// One rule step of a busy fight: damage over time on both sides, a long buff list, the
// log at its cap; and the snapshot a screen draws once a display frame.
#include <benchmark/benchmark.h>

#include "support/battle_fixture.h"

namespace sy {
namespace {

void make_busy(test::BattleFixture& f) {
    f.in_reach();
    f.start();
    BattleState& s = f.s();
    // Lives that last the whole run.
    s._player_max_hp = s._target_player_hp = s._player_hp = 1e12;
    s._monster_max_hp = s._target_monster_hp = s._monster_hp = 1e12;
    s._player_poison_damage_per_second = 40;
    s._player_poison_end_time = 1e9;
    s._bleed_damage_percent = 1e-9;
    s._bleed_end_time = 1e9;
    s._monster_whip_damage_percent = 1e-9;
    s._monster_whip_end_time = 1e9;
    s._fear_realm_end_time = s._true_damage_end_time = s._pigeon_reward_end_time = 1e9;
    s._monster_stunned_until = s._curse_end_time = s._wind_snow_mark_end_time = 1e9;
    s._kill_intent_stacks = 12;
    s._player_pojun_buff = true;
    s._player_plague_immune = true;
    s._monster_angry = true;
    for (const char* name : {"樱花", "龙魂", "龙体", "剑心"})
        s._player_buffs.set_stacks(name, 3);
    s._player_buffs.set_end_time("传诏", 1e9);
    for (int i = 0; i < 99; ++i)
        f.engine->_add_battle_message("[color=gold]第" + std::to_string(i) +
                                      "行[/color]，造成[color=red]99[/color]伤害");
    f.engine->drain_events();
}

void BM_BattleRuleStep(benchmark::State& state) {
    test::BattleFixture f;
    make_busy(f);
    for (auto _ : state) {
        f.engine->step(RULE_STEP);
        benchmark::DoNotOptimize(f.s()._target_player_hp);
    }
    state.counters["log_lines"] = static_cast<double>(f.engine->log().lines().size());
}
BENCHMARK(BM_BattleRuleStep);

void BM_BattleSnapshot(benchmark::State& state) {
    test::BattleFixture f;
    make_busy(f);
    for (auto _ : state) {
        BattleSnapshot snap = f.engine->snapshot();
        benchmark::DoNotOptimize(snap.player_buffs.data());
    }
}
BENCHMARK(BM_BattleSnapshot);

} // namespace
} // namespace sy
