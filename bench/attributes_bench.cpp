// The attribute sheet of a level-30 hero in full gear: the hub asks for one every second
// and the battle at its set-up and during its steps.
#include <benchmark/benchmark.h>

#include "game/progression/attribute_sheet.h"
#include "support/test_game.h"

namespace sy {
namespace {

// Gear tables about the size the shipped files have, the worn pieces last so every
// lookup walks the whole list.
json gear_tables() {
    json weapons = json::array();
    json shields = json::array();
    json clothing = json::array();
    for (int i = 0; i < 16; ++i) {
        weapons.push_back({{"name", "兵器" + std::to_string(i)}, {"atk", 10 + i}, {"durability", 650}});
        shields.push_back({{"name", "盾" + std::to_string(i)}, {"def", 5 + i}, {"durability", 500}});
        clothing.push_back({{"name", "衣" + std::to_string(i)}, {"attrs", {{"life", 30}, {"defense", 3}}}});
    }
    weapons.push_back({{"name", "断月·云裳"}, {"atk", 40}, {"durability", 1000}, {"level", "终极"}});
    shields.push_back({{"name", "玄铁盾"}, {"def", 30}, {"durability", 500}});
    clothing.push_back(
        {{"name", "飞鱼锦绣袍"}, {"attrs", {{"life", 50}, {"attack", 100}, {"damage_reduce", 5}}}});
    return {{"zhuwuqi", {{"main_weapons", weapons}}},
            {"hudun", {{"shields", shields}}},
            {"fushi", {{"clothing", clothing}}}};
}

void make_full_gear_hero(test::TestGame& g) {
    g.gm().new_game();
    PlayerRecord& p = g.player();
    p.set("profession", "锦衣卫");
    p.set("level", 30);
    for (const auto& row : BODY_TECHNIQUES)
        p.edit("body_techniques", [&](json& member) { member[row.name] = 5; });
    for (const auto& row : PROFESSION_POTENTIALS) {
        p.edit("profession_potentials",
               [&](json& member) { member[row.name] = std::string(row.profession) == "锦衣卫" ? 10 : 0; });
    }
    p.edit("equipment", [&](json& member) { member["equipped"]["主武器"] = {"断月·云裳"}; });
    p.edit("equipment", [&](json& member) { member["equipped"]["护盾"] = {"玄铁盾"}; });
    p.edit("equipment", [&](json& member) { member["equipped"]["服饰"] = {"飞鱼锦绣袍"}; });
    p.edit("equipment", [&](json& member) {
        member["equipped"]["饰品"] = {"acc_10000", "acc_10001", "acc_10002"};
    });
    for (int i = 1; i <= 2; ++i) {
        p.edit("accessories", [&](json& member) {
            member.push_back({{"id", "acc_1000" + std::to_string(i)},
                              {"attributes",
                               {{{"id", "attack"}, {"value", 30.0}},
                                {{"id", "hp_max"}, {"value", 120.0}},
                                {{"id", "crit_rate"}, {"value", 4.5}}}}});
        });
    }
    p.set("equipment_durability", {{"断月·云裳", 800}, {"玄铁盾", 420}, {"飞鱼锦绣袍", 300}});
    p.set("clothing_levels", {{"飞鱼锦绣袍", 30}});
    g.game().data_manager().equipment_data = gear_tables();
}

void BM_CalcPlayerAttributes(benchmark::State& state) {
    test::TestGame g;
    make_full_gear_hero(g);
    for (auto _ : state) {
        json sheet = g.gm().calc_player_attributes(30);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_CalcPlayerAttributes);

// The same numbers without building the record, for callers that read the typed sheet.
void BM_ComputeAttributeSheet(benchmark::State& state) {
    test::TestGame g;
    make_full_gear_hero(g);
    for (auto _ : state) {
        AttributeSheet sheet =
            compute_attribute_sheet(30, g.player(), g.game().data_manager().equipment_data);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_ComputeAttributeSheet);

} // namespace
} // namespace sy
