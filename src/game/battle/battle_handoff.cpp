/*
 * Moves a fight's starting choices and the hero's leftover life and shield between the flat player
 * record and typed structs. The source name picks both the key prefix of the carried values and
 * the screen to return to, and an unknown source counts as exploration in both choices. The prefix
 * from carry_over_prefix is what read_carry_over and write_carry_over expect.
 */
#include "game/battle/battle_handoff.h"

namespace sy {

BattleHandoff read_battle_handoff(const json& player) {
    BattleHandoff h;
    h.damage_test_mode = get_bool(player, "damage_test_mode", false);
    h.test_monster_name = get_text(player, "test_monster_name", "");
    h.test_monster_level = get_int(player, "test_monster_level", 3);
    h.monster_no_attack = get_bool(player, "monster_no_attack", false);
    h.battle_source = get_text(player, "battle_source", "exploration");
    h.battle_monster = get_object(player, "battle_monster");
    h.battle_monster_name = get_text(player, "battle_monster_name", "");
    h.battle_monster_level = get_int(player, "battle_monster_level", 1);
    h.battle_floor = get_int(player, "battle_floor", 1);
    h.bounty_type = get_text(player, "bounty_type", "");
    return h;
}

// An empty result tells read_carry_over and write_carry_over to leave the record alone. The views
// point at string literals, so they may be kept.
std::string_view carry_over_prefix(std::string_view battle_source) {
    if (battle_source == "floor") return "floor";
    if (battle_source == "bounty") return "bounty";
    if (battle_source == "damage_test") return "";
    return "exploration";
}

namespace {
std::string key(std::string_view prefix, const char* rest) { return std::string(prefix) + rest; }
} // namespace

// With the prefix "floor" the first key is "floor_battle_hp". A missing key falls back to -1, the
// same value an empty prefix gives, and a life of -1 makes _init_player_stats start the hero full.
CarryOver read_carry_over(const json& player, std::string_view prefix) {
    if (prefix.empty()) return {};
    return CarryOver{get_real(player, key(prefix, "_battle_hp"), -1.0),
                     get_real(player, key(prefix, "_battle_max_hp"), -1.0),
                     get_real(player, key(prefix, "_battle_shield"), -1.0),
                     get_real(player, key(prefix, "_battle_max_shield"), -1.0)};
}

void write_carry_over(PlayerRecord& player, std::string_view prefix, const CarryOver& v) {
    if (prefix.empty() || !player.is_object()) return;
    player.set(key(prefix, "_battle_hp"), v.hp);
    player.set(key(prefix, "_battle_max_hp"), v.max_hp);
    player.set(key(prefix, "_battle_shield"), v.shield);
    player.set(key(prefix, "_battle_max_shield"), v.max_shield);
}

// The level goes back to 3, the fallback read_battle_handoff uses for this key.
void reset_training_keys(PlayerRecord& player) {
    if (!player.is_object()) return;
    player.set("damage_test_mode", false);
    player.set("test_monster_name", "");
    player.set("test_monster_level", 3);
}

std::string source_screen(std::string_view battle_source) {
    if (battle_source == "floor") return "abyss";
    if (battle_source == "bounty") return "bounty";
    if (battle_source == "damage_test") return "still_water_mind";
    return "exploration";
}

} // namespace sy
