#include "game/battle/battle_engine.h"
#include "game/gear/gear_records.h"

// Durability worn down by blows dealt and taken, and gear that breaks.
namespace sy {

std::int64_t BattleEngine::_calculate_durability_loss(std::int64_t base_loss, std::int64_t& counter) {
    // Abyss floors wear on every fifth event, exploration on every tenth, bounties on each.
    std::int64_t every = 0;
    if (s_._battle_source == "floor")
        every = 5;
    else if (s_._battle_source == "exploration")
        every = 10;
    if (every == 0) return base_loss;
    counter += base_loss;
    if (counter < every) return 0;
    counter = 0;
    return 1;
}

void BattleEngine::wear_worn_piece(const char* slot_type, std::int64_t& counter) {
    if (s_._battle_source == "damage_test") return;
    GearRecords gear(player());
    // Nothing worn, no entry or already broken: nothing wears and nothing is counted.
    if (!gear.wearable_worn(slot_type)) return;
    const std::int64_t loss = _calculate_durability_loss(1, counter);
    if (loss > 0) gear.wear_worn(slot_type, loss);
}

void BattleEngine::_on_player_hit_wear() {
    wear_worn_piece(MAIN_WEAPON, s_._durability_loss_counters.main_weapon);
}

void BattleEngine::_consume_shield_durability() {
    wear_worn_piece(SHIELD, s_._durability_loss_counters.shield);
}

void BattleEngine::_consume_clothing_durability() {
    wear_worn_piece(CLOTHING, s_._durability_loss_counters.clothing);
}

void BattleEngine::_consume_sub_weapon_durability(const std::string& sub_weapon_name) {
    if (s_._battle_source == "damage_test") return;
    GearRecords gear(player());
    if (!gear.is_wearable(sub_weapon_name)) return;
    const std::int64_t loss = _calculate_durability_loss(1, s_._durability_loss_counters.sub_weapon);
    // A broken sub-weapon stays worn and keeps its throws for this fight.
    if (loss > 0 && gear.wear(sub_weapon_name, loss).broke)
        _add_battle_message("[color=red]" + sub_weapon_name + " 已损坏![/color]");
}

} // namespace sy
