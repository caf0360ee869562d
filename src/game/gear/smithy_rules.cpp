/*
 * Prices and carries out repairs and clothing upgrades. _get_repair_items compares worn gear with
 * its maximum durability and builds entries; _on_repair_item charges the cost stored in such an
 * entry and hands its name and maximum to _repair_equipment. An upgrade likewise takes its cost as
 * an argument, with clothing_upgrade_cost giving the price of a level. Durability, sturdiness and
 * clothing level are read and written through GearRecords by item name, without the slot type.
 */
#include "game/gear/smithy_rules.h"

#include <algorithm>

#include "game/core/currency.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/gear/gear_records.h"
#include "platform/log.h"

namespace sy {

namespace {

struct MaxRow {
    const char* name;
    std::int64_t maximum;
};

constexpr MaxRow SMITHY_DURABILITY[] = {
    {"木盾", 50},        {"铁盾", 100},       {"钢盾", 300},       {"玄铁盾", 600},    {"飞鱼锦绣袍", 500},
    {"剑豪阵羽织", 500}, {"铁血禁卫铠", 500}, {"阴阳星宿袍", 500}, {"绣春刀", 650},    {"青鸾刀", 650},
    {"飞鱼刃", 650},     {"断月·云裳", 650},  {"打刀", 650},       {"野太刀", 650},    {"村正", 650},
    {"血樱·落花", 650},  {"黑铁战斧", 650},   {"惩戒之斧", 650},   {"沙皇鞭刃", 650},  {"裁决·轻语", 650},
    {"桃木剑", 650},     {"八卦铜钱剑", 650}, {"招魂幡", 650},     {"万象·归墟", 650},
};

// Repairs are offered in this order.
constexpr const char* REPAIR_TYPES[] = {SHIELD, CLOTHING, MAIN_WEAPON};

double repair_factor(std::string_view type) {
    if (type == CLOTHING || type == MAIN_WEAPON) return 0.8;
    return 0.5; // 护盾 and any other type
}

} // namespace

std::int64_t smithy_max_durability(std::string_view name) {
    for (const MaxRow& row : SMITHY_DURABILITY) {
        if (name == row.name) return row.maximum;
    }
    return DEFAULT_DURABILITY;
}

std::int64_t SmithyRules::_get_player_silver() const {
    return currency_balance(_gm.get_player_data(), currency::SILVER);
}

void SmithyRules::_spend_silver(std::int64_t amount) {
    // The lowest 64-bit value has no positive counterpart, so the amount is raised to -INT64_MAX
    // before its sign is flipped.
    add_to_balance(_gm.get_player_data(), currency::SILVER, -std::max<std::int64_t>(amount, -INT64_MAX));
}

std::vector<RepairEntry> SmithyRules::_get_repair_items() const {
    std::vector<RepairEntry> out;
    GearRecords gear(_gm.get_player_data());
    for (const char* type : REPAIR_TYPES) {
        if (!gear.has_worn_list(type)) continue;
        for (const std::string& name : gear.worn(type)) {
            if (name == EMPTY_SLOT) continue;
            const std::int64_t maximum = _get_max_durability(type, name);
            // Gear with no durability entry counts as undamaged, so the next line leaves it out of
            // the list.
            const std::int64_t current = gear.durability_or(name, maximum);
            if (current >= maximum) continue;
            out.push_back({name, type, current, maximum, _calculate_repair_cost(type, current, maximum),
                           gear.sturdiness(name)});
        }
    }
    return out;
}

std::int64_t SmithyRules::_calculate_repair_cost(std::string_view type, std::int64_t current,
                                                 std::int64_t maximum) {
    // A maximum of 0 or below (only a hand-written durability_rules gives one) repairs free.
    if (maximum <= 0) return 0;
    // The order of operations decides the price: (maximum - current) × factor would give 40 for
    // 600 of 650, one more than this form. A shield at 25 of 50 gives 0.5 × 50 × 0.5 = 12.5,
    // charged as 12.
    const double ratio = 1.0 - static_cast<double>(current) / static_cast<double>(maximum);
    // Truncating the floating product is the price list players know: 600 of 650 costs 39.
    const double product = ratio * static_cast<double>(maximum) * repair_factor(type);
    // Durability above the maximum makes the product negative; the floor keeps a repair from
    // paying silver out.
    return std::max<std::int64_t>(0, saturate_to_int(product));
}

std::int64_t SmithyRules::_get_max_durability(std::string_view type, std::string_view name) const {
    const json& by_type = get_object(
        get_object(get_object(_gm.get_player_data(), "durability_rules"), "equipment_durability"), type);
    const auto it = by_type.find(name);
    // A rule that is not a number is passed over in favour of the built-in table.
    if (it != by_type.end() && it->is_number()) return to_int(*it);
    return smithy_max_durability(name);
}

void SmithyRules::_repair_equipment(const std::string& name, std::int64_t maximum) {
    GearRecords gear(_gm.get_player_data());
    // Measured before the durability is overwritten; afterwards the difference would be 0 and no
    // sturdiness would be spent.
    const std::int64_t repaired = maximum - gear.durability_or(name, maximum);
    gear.set_durability(name, maximum);

    const std::int64_t full = get_int(_get_full_equipment_data_by_name(name), "sturdy_value", 0);
    // Gear whose data gives no positive sturdy_value has no sturdiness to spend, and its repair
    // ends with the durability restored.
    if (full <= 0) return;
    std::int64_t sturdy = gear.sturdiness(name);
    // A negative value stands for sturdiness not yet set. It is filled from the equipment data
    // first, so this same repair already draws on it.
    if (sturdy < 0) {
        sturdy = full;
        gear.set_sturdiness(name, sturdy);
        _log.info(strf("初始化装备 %s 坚固值: %lld", name.c_str(), ll(sturdy)));
    }
    _log.info(strf("修理装备 %s: 当前坚固值=%lld, 修理量=%lld", name.c_str(), ll(sturdy), ll(repaired)));
    if (sturdy > 0 && repaired > 0) {
        // Sturdiness falls point for point with the durability regained: 200 less a repair of 50
        // leaves 150, while 30 less 50 stops at 0. At 0 the item can still be repaired.
        const std::int64_t left = std::max<std::int64_t>(0, sturdy - repaired);
        gear.set_sturdiness(name, left);
        _log.info(strf("修理装备 %s: 坚固值从 %lld 减少到 %lld (修理量: %lld)", name.c_str(), ll(sturdy),
                       ll(left), ll(repaired)));
    }
}

bool SmithyRules::_on_repair_item(const RepairEntry& entry) {
    // Payment comes first, so a shortfall returns before the gear is touched. Cost and maximum are
    // taken from the entry as they stand, which means it has to match the item's present state.
    if (!spend_from_balance(_gm.get_player_data(), currency::SILVER, entry.repair_cost)) return false;
    _repair_equipment(entry.name, entry.max_durability);
    return true;
}

const json& SmithyRules::_get_full_equipment_data(std::string_view type, std::string_view name) const {
    if (type == ACCESSORY) return empty_object();
    return find_equipment_record(_data.equipment_data, type, name, MatchBy::Name);
}

// Serves callers that know only the name, as a repair does; when two types share a name, the
// earlier type in the list wins.
const json& SmithyRules::_get_full_equipment_data_by_name(std::string_view name) const {
    for (const char* type : {MAIN_WEAPON, SUB_WEAPON, SHIELD, CLOTHING}) {
        const json& rec = _get_full_equipment_data(type, name);
        if (!rec.empty()) return rec;
    }
    return empty_object();
}

std::string SmithyRules::_get_equipped_clothing() const {
    return GearRecords(_gm.get_player_data()).first_worn(CLOTHING);
}

std::int64_t SmithyRules::_get_clothing_level(std::string_view name) const {
    return GearRecords(_gm.get_player_data()).clothing_level(name);
}

std::vector<std::string> SmithyRules::_get_clothing_attributes(std::string_view name, std::int64_t level) {
    // Counts the levels above the first, so each formula below is a base plus a step. 飞鱼锦绣袍 at
    // level 3 has l1 = 2: life 50 + 100 = 150, damage reduction 7% and attack 140.
    const long long l1 = ll(std::clamp<std::int64_t>(level, 1, MAX_CLOTHING_LEVEL)) - 1;
    if (name == "飞鱼锦绣袍")
        return {strf("生命值: +%lld", 50 + 50 * l1), strf("伤害减免: +%lld%%", 5 + l1),
                strf("攻击力: +%lld", 100 + 20 * l1)};
    if (name == "剑豪阵羽织")
        return {strf("生命值: +%lld", 200 + 100 * l1), strf("防御力: +%lld", 2 + 3 * l1)};
    if (name == "铁血禁卫铠")
        return {strf("防御力: +%lld", 50 + 8 * l1), strf("暴击伤害: +%lld%%", 20 + 5 * l1)};
    return {"属性: 无"};
}

std::int64_t SmithyRules::clothing_upgrade_cost(std::int64_t level) {
    // Level 3 costs 2000. The clamp makes levels below 1 free and prices levels past the cap like
    // the cap itself.
    return CLOTHING_UPGRADE_STEP * (std::clamp<std::int64_t>(level, 1, MAX_CLOTHING_LEVEL) - 1);
}

void SmithyRules::_upgrade_clothing_level(const std::string& name) {
    GearRecords gear(_gm.get_player_data());
    gear.set_clothing_level(name, saturating_add(gear.clothing_level(name), 1));
}

bool SmithyRules::_on_upgrade_clothing(const std::string& name, std::int64_t cost) {
    // The page offers no upgrade at the cap; a second tap on a stale button finds none either.
    if (_get_clothing_level(name) >= MAX_CLOTHING_LEVEL) return false;
    // The cap has been checked by now, so silver is not taken for a level that cannot be gained.
    if (!spend_from_balance(_gm.get_player_data(), currency::SILVER, cost)) return false;
    _upgrade_clothing_level(name);
    return true;
}

} // namespace sy
