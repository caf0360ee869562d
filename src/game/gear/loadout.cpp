/*
 * Runs the equipment screen's actions on the live player record. Each method builds a fresh
 * GearRecords for its call, so none outlives a replaced record, and equip_item follows a
 * successful equip with the durability set-up.
 */
#include "game/gear/loadout.h"

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "platform/log.h"

namespace sy {

namespace {

bool has_durability(std::string_view type) {
    return type == MAIN_WEAPON || type == SHIELD || type == SUB_WEAPON || type == CLOTHING;
}

} // namespace

std::vector<std::string> Loadout::shape_worn_list(std::string_view type) {
    GearRecords gear(_gm.get_player_data());
    const ShapeResult shaped = gear.shape_worn_list(type);
    for (const std::string& name : shaped.moved_out)
        _log.warning(strf("装备槽位超出上限，已移回未装备: %s", name.c_str()));
    // Read after shaping, so the result already has the padding and lacks the moved entries.
    return gear.worn(type);
}

EquipResult Loadout::equip_item(std::string_view type, const std::string& name) {
    _log.info(strf("装备物品: %s", name.c_str()));
    if (GearRecords(_gm.get_player_data()).equip(type, name) == EquipResult::SlotFull) {
        _log.info("装备槽位已满");
        return EquipResult::SlotFull;
    }
    // Comes after the refusal check, so an item that was not put on gains no durability entry.
    if (has_durability(type)) init_equipment_durability(type, name);
    return EquipResult::Equipped;
}

void Loadout::unload_item(std::string_view type, const std::string& name) {
    _log.info(strf("卸下物品: %s", name.c_str()));
    GearRecords(_gm.get_player_data()).unequip(type, name);
}

std::int64_t Loadout::init_equipment_durability(std::string_view type, const std::string& name) {
    GearRecords gear(_gm.get_player_data());
    // Returning early on 0 too means that taking a broken piece off and on again does not restore
    // it.
    if (const auto current = gear.durability(name)) return *current;
    const json& record = find_equipment_record(_data.equipment_data, type, name);
    const std::int64_t value = get_int(record, "durability", DEFAULT_DURABILITY);
    gear.set_durability(name, value);
    _log.info(strf("初始化装备耐久值 - %s: %lld", name.c_str(), static_cast<long long>(value)));
    return value;
}

} // namespace sy
