#include "game/exploration/abyss_floor_table.h"

namespace sy {

namespace {

// Each decade: nine ordinary floors, then a boss floor with the same multiplier.
struct Decade {
    double multiplier;
    const char* boss_floor_monster; // "" for a boss drawn from the boss types
};
constexpr Decade DECADES[20] = {
    {0.3, "鸠鸠"},  {0.5, "鸠鸠"},  {1.0, "鸠鸠"},  {1.5, ""},      {2.0, ""},
    {2.5, "鸠鸠"},  {3.0, ""},      {4.0, "鸠鸠"},  {5.0, ""},      {6.0, "鸠鸠"},
    {8.0, ""},      {12.0, "鸠鸠"}, {18.0, ""},     {22.0, "鸠鸠"}, {28.0, ""},
    {30.0, "鸠鸠"}, {35.0, ""},     {40.0, "鸠鸠"}, {50.0, ""},     {60.0, ""},
};

} // namespace

FloorConfig floor_config(std::int64_t n) {
    FloorConfig row;
    if (n < 1 || n > 200) return row;
    const Decade& d = DECADES[(n - 1) / 10];
    row.aura_multiplier = d.multiplier;
    if (n % 10 == 0) {
        row.monster_types = {"boss"};
        row.fixed_name = d.boss_floor_monster;
    } else {
        row.monster_types = {"人类", "野兽", "灵异"};
    }
    return row;
}

} // namespace sy
