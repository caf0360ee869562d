#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/gear/gear_records.h"

namespace sy {

class GameManager;
class DataManager;
class Log;

// The loadout rules the equipment screen runs: shaping a worn list for display, putting
// an item on, taking it off and giving a newly worn item its durability. They change the
// live player record through GearRecords and write the game's log lines; none charges
// anything or checks durability, and a full set of slots is the only refusal.
class Loadout {
public:
    Loadout(GameManager& gm, const DataManager& data, Log& log) : _gm(gm), _data(data), _log(log) {}

    // The worn list of a type as the worn page draws it: a stored list is brought to its
    // slot count in place (gear past the slots moves to the owned list); a missing one is
    // drawn as empty slots and not stored.
    std::vector<std::string> shape_worn_list(std::string_view type);

    // Puts name on; on success a weapon, shield or clothing without a durability entry
    // gets one. SlotFull leaves everything but the padding of the worn list as it was.
    EquipResult equip_item(std::string_view type, const std::string& name);
    void unload_item(std::string_view type, const std::string& name);
    // Sets a missing durability from the type's equipment data record (DEFAULT_DURABILITY
    // without one); an existing value, 0 included, stays. The value the item now has.
    std::int64_t init_equipment_durability(std::string_view type, const std::string& name);

private:
    GameManager& _gm;
    const DataManager& _data;
    Log& _log;
};

} // namespace sy
