// One rule step of a busy fight: damage over time on both sides, a long buff list, the
// log at its cap; the step in which two ghosts of 希 strike a hero in full gear together;
// and the snapshot a screen draws once a display frame.
#include <benchmark/benchmark.h>

#include "game/battle/game_battle_services.h"
#include "game/progression/bonus_tables.h"
#include "support/battle_fixture.h"
#include "support/test_game.h"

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

// A level-30 锦衣卫 in full gear against 希 with both ghosts out, in the game's own
// services, so each ghost's blow reads the hero's real attribute sheet. Goal: under 20 us.
void BM_GhostsStrikeTogether(benchmark::State& state) {
    test::TestGame g;
    g.start();
    g.gm().new_game();
    PlayerRecord& p = g.player();
    p.set("profession", "锦衣卫");
    p.set("level", 30);
    for (const auto& row : BODY_TECHNIQUES)
        p.edit("body_techniques", [&](json& member) { member[row.name] = 5; });
    for (const auto& row : PROFESSION_POTENTIALS)
        p.edit("profession_potentials",
               [&](json& member) { member[row.name] = std::string(row.profession) == "锦衣卫" ? 10 : 0; });
    p.edit("equipment", [&](json& member) { member["equipped"]["主武器"] = {"断月·云裳"}; });
    p.edit("equipment", [&](json& member) { member["equipped"]["护盾"] = {"玄铁盾"}; });
    p.edit("equipment", [&](json& member) { member["equipped"]["服饰"] = {"飞鱼锦绣袍"}; });
    p.edit("equipment", [&](json& member) { member["equipped"]["饰品"] = {"acc_10001", "acc_10002"}; });
    // A late-game box of accessories, the worn ones last.
    for (int i = 1; i <= 30; ++i) {
        p.edit("accessories", [&](json& member) {
            member.push_back({{"id", "acc_" + std::to_string(10030 - i)},
                              {"attributes",
                               {{{"id", "attack"}, {"value", 30.0}},
                                {{"id", "hp_max"}, {"value", 120.0}},
                                {{"id", "evasion"}, {"value", 4.5}}}}});
        });
    }
    p.set("clothing_levels", {{"飞鱼锦绣袍", 30}});
    p.set("battle_source", "exploration");
    p.set("battle_monster", {{"name", "希"}, {"level", 30}});
    GameBattleServices services(g.game());
    BattleEngine engine(services.services());
    BattleState& s = engine.state();
    s._player_max_hp = s._target_player_hp = s._player_hp = 1e7;
    s._monster_max_hp = s._target_monster_hp = s._monster_hp = 1e7;
    Summon ghost;
    ghost.name = "野鬼";
    ghost.hp = ghost.max_hp = 1e12;
    ghost.attack = 300;
    s.monster_ai._summons = {ghost, ghost};
    engine.drain_events();
    std::int64_t ghost_lines = 0;
    for (auto _ : state) {
        // Both cooldowns run out in this step, and the hero never falls.
        for (Summon& each : s.monster_ai._summons)
            each.last_attack_time = s._battle_timer - 2.0;
        s._target_player_hp = s._player_hp = s._player_max_hp;
        engine.step(RULE_STEP);
        benchmark::DoNotOptimize(s._target_player_hp);
        state.PauseTiming();
        for (const BattleEvent& e : engine.drain_events()) {
            const auto* line = std::get_if<LogLineEvent>(&e);
            if (line && line->text.find("野鬼") != std::string::npos) ++ghost_lines;
        }
        state.ResumeTiming();
    }
    // 2 when every step had both ghosts strike (a hit or a miss each).
    state.counters["ghost_lines_per_step"] =
        static_cast<double>(ghost_lines) / static_cast<double>(state.iterations());
    state.counters["active"] = s._battle_active ? 1 : 0;
}
BENCHMARK(BM_GhostsStrikeTogether)->Unit(benchmark::kMicrosecond);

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
