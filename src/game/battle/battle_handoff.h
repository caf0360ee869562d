#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The keys with which a screen starts a fight, as read once at set-up.
struct BattleHandoff {
    bool damage_test_mode = false;
    std::string test_monster_name;
    std::int64_t test_monster_level = 3;
    bool monster_no_attack = false;
    std::string battle_source = "exploration";
    json battle_monster = json::object();
    std::string battle_monster_name;
    std::int64_t battle_monster_level = 1;
    std::int64_t battle_floor = 1;
    std::string bounty_type;
};
BattleHandoff read_battle_handoff(const json& player);

// The hero's life and shield carried between fights of one source; hp below 0 means
// "start full", a maximum of 0 or below "use today's".
struct CarryOver {
    double hp = -1.0;
    double max_hp = -1.0;
    double shield = -1.0;
    double max_shield = -1.0;
};
// The key prefix of a source ("exploration", "floor", "bounty"); "" for a training fight,
// which carries nothing.
std::string_view carry_over_prefix(std::string_view battle_source);
CarryOver read_carry_over(const json& player, std::string_view prefix);
void write_carry_over(PlayerRecord& player, std::string_view prefix, const CarryOver& values);

// The training keys as every fight leaves them.
void reset_training_keys(PlayerRecord& player);

// The screen a fight of that source returns to.
std::string source_screen(std::string_view battle_source);

} // namespace sy
