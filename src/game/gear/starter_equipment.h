#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/json.h"

namespace sy {

class GameManager;
class Log;
class SaveManager;

// The first weapon and clothing a new hero is handed on the hub, by profession.
struct StarterEquipmentRow {
    const char* profession;
    const char* weapon;   // 主武器
    const char* clothing; // 服饰
};

extern const std::array<StarterEquipmentRow, 4> STARTER_EQUIPMENT;
// The row for a profession no table row names.
inline constexpr const char* STARTER_EQUIPMENT_UNKNOWN = "未知";
inline constexpr std::int64_t STARTER_WEAPON_DURABILITY = 650;
inline constexpr std::int64_t STARTER_CLOTHING_DURABILITY = 500;

struct StarterKit {
    std::string weapon;
    std::string clothing;
};

// The kit for the record's profession; a record without one counts as 锦衣卫.
StarterKit starter_equipment_for(const json& player);

// Adds the kit to the owned (unworn) gear, sets its durability and marks it in the codex.
// A partial loadout is completed first, so this never fails.
StarterKit give_starter_equipment(GameManager& gm, Log& log);

enum class StarterOutcome {
    AlreadyGiven,           // starter_equipment_shown was set
    FirstChapterUnfinished, // asked again at the next visit
    Given,
};

struct StarterCheck {
    StarterOutcome outcome = StarterOutcome::AlreadyGiven;
    StarterKit kit;
    bool saved = false;
};

// The hub's check when it opens: gives the kit once the first chapter is done (it is among
// the story's completed chapters), sets the flag and saves the slot in the same step, so
// leaving early never gives it twice.
StarterCheck check_starter_equipment(GameManager& gm, const json& completed_chapters, SaveManager& saves,
                                     Log& log);

} // namespace sy
