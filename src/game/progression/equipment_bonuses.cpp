/*
 * Adds up what the worn gear gives a hero and hands the sums out as json. equipment_bonuses goes
 * through weapons, shields, clothes and accessories in turn, finds the record behind each worn
 * name or id, skips pieces that are missing or worn out, and adds the rest into one BonusTable. It
 * leaves the player data unchanged and keeps no cache, so a change of gear, durability or clothing
 * level shows at the next call. The two parse methods differ: they add a single effect to a json
 * that the caller owns.
 */
#include <string>

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/progression/attribute_sheet.h"

namespace sy {

namespace {

// These stand in for the maximum when a record has no "durability". The gate only asks whether the
// result is above 0, so their exact size does not affect a bonus.
constexpr double MAIN_WEAPON_DEFAULT_DURABILITY = 650.0;
constexpr double SHIELD_CLOTHING_DEFAULT_DURABILITY = 500.0;

// Worn gear counts only while its current durability is above 0; a piece without an
// entry in the record counts with its record's maximum.
bool passes_durability_gate(const json& durability, const std::string& name, const json& record,
                            double default_max) {
    // With a maximum of 500, a piece without an entry counts as 500 and passes, while an entry of
    // 0 fails, and so does a negative one.
    const std::int64_t max = get_int(record, "durability", static_cast<std::int64_t>(default_max));
    std::int64_t current = max;
    if (durability.is_object()) {
        const auto it = durability.find(name);
        if (it != durability.end()) current = to_int(*it, max);
    }
    return current > 0;
}

// The worn names of one slot type; empty slots and non-text entries give "".
std::vector<std::string> worn(const json& equipped, const char* slot_type) {
    std::vector<std::string> out;
    for (const auto& e : get_list(equipped, slot_type)) {
        const std::string name = to_text(e);
        // "无" marks an empty slot just as "" does. Repeated names are kept, so a name worn in two
        // slots is counted twice.
        if (!name.empty() && name != "无") out.push_back(name);
    }
    return out;
}

// Whether rec[key] is the text want, without copying it.
bool text_field_is(const json& rec, const char* key, std::string_view want) {
    if (!rec.is_object()) return false;
    const auto it = rec.find(key);
    // The type test must stand before get_ref, which throws when the value is not a string.
    return it != rec.end() && it->is_string() && it->get_ref<const std::string&>() == want;
}

std::optional<Bonus> accessory_attribute_key(std::string_view id) {
    // "hp_max" is an extra spelling for life; other ids must equal the bonus_key of an entry in
    // the list below.
    if (id == "hp_max") return Bonus::life;
    static constexpr std::array<Bonus, 12> taken = {
        Bonus::attack,      Bonus::defense,    Bonus::life,          Bonus::crit_rate,
        Bonus::crit_damage, Bonus::damage_add, Bonus::damage_reduce, Bonus::speed,
        Bonus::evasion,     Bonus::hit,        Bonus::stun_chance,   Bonus::battle_recovery};
    for (Bonus b : taken) {
        if (id == bonus_key(b)) return b;
    }
    // A bonus outside the list, such as normal_attack_cooldown_reduce, also ends here, and the
    // caller then skips that attribute.
    return std::nullopt;
}

} // namespace

// The first record with the name wins. The result refers into equipment_data and is valid only as
// long as that data is neither changed nor destroyed; no match gives an empty object, so callers
// test empty() instead of null.
const json& equipment_record(const json& equipment_data, std::string_view stem, std::string_view array,
                             std::string_view name) {
    for (const auto& rec : get_list(get_object(equipment_data, stem), array)) {
        if (text_field_is(rec, "name", name)) return rec;
    }
    return empty_object();
}

BonusTable equipment_bonuses(const json& player, const json& equipment_data) {
    BonusTable g;
    const json& equipped = get_object(get_object(player, "equipment"), "equipped");
    const json& durability = get_object(player, "equipment_durability");

    for (const std::string& name : worn(equipped, "主武器")) {
        const json& rec = equipment_record(equipment_data, "zhuwuqi", "main_weapons", name);
        // This comes before the tests by name below, so a named weapon that is broken or has no
        // record loses its special bonus along with its attack.
        if (rec.empty() || !passes_durability_gate(durability, name, rec, MAIN_WEAPON_DEFAULT_DURABILITY))
            continue;
        if (has_key(rec, "atk")) g[Bonus::attack] += get_real(rec, "atk");
        // The named weapons get these amounts on top of the "atk" of their record.
        if (name == "断月·云裳") {
            g[Bonus::crit_damage] += 50.0;
            g[Bonus::crit_rate] += 20.0;
        } else if (name == "飞鱼刃") {
            g[Bonus::normal_attack_cooldown_reduce] += 0.4;
        } else if (name == "裁决·轻语") {
            g[Bonus::defense] += 60.0;
        }
    }

    for (const std::string& name : worn(equipped, "护盾")) {
        const json& rec = equipment_record(equipment_data, "hudun", "shields", name);
        if (rec.empty() || !passes_durability_gate(durability, name, rec, SHIELD_CLOTHING_DEFAULT_DURABILITY))
            continue;
        g[Bonus::defense] += get_real(rec, "def");
    }

    const json& clothing_levels = get_object(player, "clothing_levels");
    for (const std::string& name : worn(equipped, "服饰")) {
        const json& rec = equipment_record(equipment_data, "fushi", "clothing", name);
        if (rec.empty() || !passes_durability_gate(durability, name, rec, SHIELD_CLOTHING_DEFAULT_DURABILITY))
            continue;
        // Levels above the first, so level 1, also the default for a name without an entry, gives
        // just the base values. 飞鱼锦绣袍 at level 3 has c1 = 2: life 50 + 100 = 150, damage reduction
        // 5 + 2 = 7 and attack 100 + 40 = 140.
        const double c1 = static_cast<double>(get_int(clothing_levels, name, 1)) - 1.0;
        // The three named clothes grow with their clothing level and ignore their attrs.
        if (name == "飞鱼锦绣袍") {
            g[Bonus::life] += 50.0 + 50.0 * c1;
            g[Bonus::damage_reduce] += 5.0 + 1.0 * c1;
            g[Bonus::attack] += 100.0 + 20.0 * c1;
        } else if (name == "剑豪阵羽织") {
            g[Bonus::life] += 200.0 + 100.0 * c1;
            g[Bonus::defense] += 2.0 + 3.0 * c1;
        } else if (name == "铁血禁卫铠") {
            g[Bonus::defense] += 50.0 + 8.0 * c1;
            g[Bonus::crit_damage] += 20.0 + 5.0 * c1;
        } else {
            const json& attrs = get_object(rec, "attrs");
            for (auto it = attrs.begin(); it != attrs.end(); ++it) {
                // Keys that name no bonus, or one that is not of the Gear kind, are passed over,
                // so attrs may hold other entries without disturbing the sums.
                const auto key = bonus_from_key(it.key());
                if (key && is_bonus_key_of(BonusKind::Gear, *key)) g[*key] += to_real(it.value());
            }
        }
    }

    // Accessories have no durability; the first record of an id is the worn one.
    const json& accessories = get_list(player, "accessories");
    // The slot holds ids rather than names, and the values come from the player's own accessories
    // list, not from equipment_data. An id without a record there adds nothing.
    for (const std::string& id : worn(equipped, "饰品")) {
        for (const auto& acc : accessories) {
            if (!text_field_is(acc, "id", id)) continue;
            for (const auto& attr : get_list(acc, "attributes")) {
                if (const auto key = accessory_attribute_key(get_text(attr, "id")))
                    g[*key] += get_real(attr, "value");
            }
            break;
        }
    }
    return g;
}

json GameManager::calc_equipment_bonuses() const {
    return bonus_table_to_json(equipment_bonuses(player_data, _data.equipment_data), BonusKind::Gear);
}

json GameManager::calc_body_technique_bonuses() const {
    return bonus_table_to_json(body_technique_bonuses(player_data), BonusKind::Technique);
}

json GameManager::calc_profession_potential_bonuses() const {
    return bonus_table_to_json(profession_potential_bonuses(player_data), BonusKind::Potential);
}

namespace {
// No gain leaves bonuses exactly as it was, even if it is not an object. Otherwise the amount is
// added to what the key already holds: 10 with a gain of 5 becomes 15.
void add_gain(const std::optional<EffectGain>& gain, json& bonuses) {
    if (!gain) return;
    // Indexing an array or a number by a text key would throw, so such a value is replaced and its
    // content dropped.
    if (!bonuses.is_object()) bonuses = json::object();
    const char* key = bonus_key(gain->key);
    bonuses[key] = get_real(bonuses, key) + gain->amount;
}
} // namespace

// Repeated calls on the same bonuses accumulate, so a caller who wants a fresh total must pass a
// fresh object.
void GameManager::_parse_body_technique_effect(const std::string& effect, std::int64_t level,
                                               json& bonuses) const {
    add_gain(body_technique_effect_gain(effect, level), bonuses);
}

void GameManager::_parse_profession_potential_effect(const std::string& effect, std::int64_t level,
                                                     std::int64_t max_level, json& bonuses) const {
    add_gain(profession_potential_effect_gain(effect, level, max_level), bonuses);
}

// Like its two siblings below, this returns a reference into _data.equipment_data, or an empty
// object for an unknown name; copy the record if it must outlive a change of that data.
const json& GameManager::_get_main_weapon_data(const std::string& weapon_name) const {
    return equipment_record(_data.equipment_data, "zhuwuqi", "main_weapons", weapon_name);
}

const json& GameManager::_get_shield_data(const std::string& shield_name) const {
    return equipment_record(_data.equipment_data, "hudun", "shields", shield_name);
}

const json& GameManager::_get_clothing_data(const std::string& clothing_name) const {
    return equipment_record(_data.equipment_data, "fushi", "clothing", clothing_name);
}

} // namespace sy
