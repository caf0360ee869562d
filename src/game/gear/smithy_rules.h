#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace sy {

class GameManager;
class DataManager;
class Log;

// One repairable worn item, built afresh whenever the repair page is drawn.
struct RepairEntry {
    std::string name;
    std::string type;                    // 护盾, 服饰 or 主武器
    std::int64_t current_durability = 0; // the maximum when the item has no entry
    std::int64_t max_durability = 0;
    std::int64_t repair_cost = 0; // silver
    std::int64_t current_sturdy = -1;
};

// The maximum durability a repair restores, by item name alone (100 for a name the table
// lacks). The smithy's price tables show the same figures.
std::int64_t smithy_max_durability(std::string_view name);

// The blacksmith's rules: repairing worn gear (spending its sturdiness) and raising the
// worn clothing's level, both paid in silver. They work on the live player record in
// place, keep nothing of their own and report no errors; every action that spends first
// checks the balance, so silver never goes below zero.
class SmithyRules {
public:
    static constexpr std::int64_t CLOTHING_UPGRADE_STEP = 1000;

    SmithyRules(GameManager& gm, const DataManager& data, Log& log) : _gm(gm), _data(data), _log(log) {}

    std::int64_t _get_player_silver() const;
    void _spend_silver(std::int64_t amount);

    // Worn gear below its maximum, in the order 护盾, 服饰, 主武器.
    std::vector<RepairEntry> _get_repair_items() const;
    // The whole part of (1 - current / maximum) × maximum × the type's factor.
    static std::int64_t _calculate_repair_cost(std::string_view type, std::int64_t current,
                                               std::int64_t maximum);
    // durability_rules when it names the item, else the smithy table.
    std::int64_t _get_max_durability(std::string_view type, std::string_view name) const;
    // Restores the durability in full and spends sturdiness by the amount repaired.
    void _repair_equipment(const std::string& name, std::int64_t maximum);
    // Pays and repairs; false (and nothing changes) when silver is short.
    bool _on_repair_item(const RepairEntry& entry);

    // The equipment data record of that name in the type's file, or an empty object.
    const json& _get_full_equipment_data(std::string_view type, std::string_view name) const;
    // The first of 主武器, 副武器, 护盾 and 服饰 that has a record of that name.
    const json& _get_full_equipment_data_by_name(std::string_view name) const;

    // The worn clothing, "无" when none.
    std::string _get_equipped_clothing() const;
    std::int64_t _get_clothing_level(std::string_view name) const;
    // The attribute lines shown for a clothing at a level.
    static std::vector<std::string> _get_clothing_attributes(std::string_view name, std::int64_t level);
    // 1000 × (level − 1): free from level 1 to 2.
    static std::int64_t clothing_upgrade_cost(std::int64_t level);
    void _upgrade_clothing_level(const std::string& name);
    // Pays and raises the clothing by one level; false when silver is short or the level
    // is already at its cap.
    bool _on_upgrade_clothing(const std::string& name, std::int64_t cost);

private:
    GameManager& _gm;
    const DataManager& _data;
    Log& _log;
};

} // namespace sy
