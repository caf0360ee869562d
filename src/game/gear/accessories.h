#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/default_accessory.h"
#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class Random;

// Accessories are the player's own records in "accessories", worn by id in the loadout's
// 饰品 slots:
//   {"id": "acc_10001", "type": "hat", "name": "斗笠", "level": 1..20, "desc": ...,
//    "attributes": [{"id", "name", "value", "initial_value", "unit"}...],   1 to 3 of them
//    "upgrade_history": [{"level", "attribute_index", "attribute_id"}...]}
// "purchased_accessories" lists the type ids the pawnshop has sold in this save.
// Records are changed in place and never removed, so an id is never given twice.

struct AccessoryType {
    const char* id;
    const char* name;
    std::int64_t price; // silver
    const char* desc;
};
// In the pawnshop's listing order.
inline constexpr std::array<AccessoryType, 5> ACCESSORY_TYPES = {{
    {DEFAULT_ACCESSORY_TYPE, DEFAULT_ACCESSORY_NAME, 0, DEFAULT_ACCESSORY_DESC},
    {"hat", "斗笠", 1000, "遮风避雨，神秘无上"},
    {"belt", "腰带", 1000, "可挂常用物品，也可正体态"},
    {"earring", "耳环", 1000, "一对形状典雅且神秘的耳环，在黑暗中隐隐发光"},
    {"cross", "十字架", 1000, "护身符作用，外表漆黑"},
}};
const AccessoryType* accessory_type(std::string_view id);

struct AttributeRow {
    const char* id;
    const char* name;
    double minimum;
    double maximum;
    std::int64_t weight;
    const char* unit; // "" for points, "%" for percentage points
};
// The weighted walk goes through the rows in this order.
inline constexpr std::array<AttributeRow, 5> ATTRIBUTE_POOL = {{
    {"attack", "攻击力", 5.0, 15.0, 30, ""},
    {"defense", "防御力", 3.0, 10.0, 25, ""},
    {"hp_max", "生命上限", 50.0, 150.0, 20, ""},
    {"crit_rate", "暴击率", 1.0, 5.0, 15, "%"},
    {"crit_damage", "暴击伤害", 5.0, 15.0, 10, "%"},
}};
std::int64_t attribute_pool_weight();
// The row a number drawn from 1 to the pool's weight falls in.
const AttributeRow& attribute_row_for_draw(std::int64_t drawn);

inline constexpr std::int64_t ACCESSORY_MAX_LEVEL = 20;
inline constexpr std::int64_t ACCESSORY_REFORGE_COST = 1000;
inline constexpr std::int64_t FIRST_ACCESSORY_ID_NUM = 10000;
// Silver to go from a level to the next; 0 for a level without a step (20 and beyond).
std::int64_t accessory_upgrade_cost(std::int64_t level);

// How the accessory screens show a record.
std::string accessory_display_name(const json& record); // "未知配饰" without a name
std::int64_t accessory_level(const json& record);       // 1 without a level
// "%s: %.1f%s": 暴击率 3.46 reads "暴击率: 3.5%".
std::string accessory_attribute_line(const json& attribute);
// Every attribute line of a record, joined by sep.
std::string accessory_attribute_lines(const json& record, std::string_view sep);

// The rules that make and change accessory records, on the live player record and the
// game's random source. None of them looks at silver: the shops charge first.
class Accessories {
public:
    // A view of the live record: keep it no longer than the call that made it.
    Accessories(PlayerRecord& player, Random& rng) : _player(player), _rng(rng) {}

    // A fresh attribute drawn from the pool by weight, its value rolled within the row's range
    // and kept unrounded as both value and initial_value.
    json _random_attribute();
    // Makes a record of the type with 1 to 3 attributes and appends it to "accessories";
    // an empty object (and no change) for a type id the table lacks.
    json _create_new_accessory(std::string_view type_id);
    // One more than the highest number of an owned "_acc" id, counting from 10000. Ids whose
    // number does not parse are skipped.
    std::int64_t _get_next_accessory_id_num() const;
    // Raises one attribute chosen at random by its initial value, the level by one, and notes
    // the step in the upgrade history. No record, or one without attributes, is left alone.
    void _do_upgrade_accessory(std::string_view acc_id);
    // Adds an attribute (below 3, on an even chance) or replaces a random one with a fresh
    // roll at the end; then back to level 1 with every value at its initial value and an
    // empty history.
    void _do_reforge_accessory(std::string_view acc_id);
    // The first record with the id, or an empty object.
    const json& _get_accessory_by_id(std::string_view acc_id) const;

    // The management screen's simpler steps: a level-up below the cap that raises one random
    // attribute by its initial value (10.0 without one) and writes no history, and a reset to
    // level 1 with every value at its initial value. False when nothing changed.
    bool level_up_plain(std::string_view acc_id);
    bool reset_plain(std::string_view acc_id);
    // A record without any "accessories" key gets one plain bracelet, worn when the loadout
    // has no worn 饰品 list. True when it was written.
    bool give_fallback_accessory();

private:
    // Calls change on the accessory of the id; false when the hero owns none.
    bool change(std::string_view acc_id, const std::function<void(json&)>& fn);

    PlayerRecord& _player;
    Random& _rng;
};

} // namespace sy
