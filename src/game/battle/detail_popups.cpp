/*
 * Turns equipment and relic records into display rows and texts for the detail popups. An item is
 * found by slot type and name in the equipment data, then its fields are read in a fixed order,
 * with wear and clothing level taken from the player record. A relic is looked up by id and its
 * fields become ready-made lines. Missing optional fields mostly just leave out their row or line,
 * and nothing here changes the fight.
 */
#include "game/battle/battle_engine.h"
#include "game/battle/battle_popup_views.h"
#include "game/collection/codex_guide.h"
#include "platform/log.h"

// The equipment and relic detail popups: read-only views of a worn item or the equipped
// relic, opened over the running fight.
namespace sy {

namespace {
// Links a slot type as the game shows it to the object and the list inside it that hold the slot's
// records. A slot type without an entry in the table below finds no item.
struct SlotTable {
    const char* slot_type;
    const char* table;
    const char* list;
};
constexpr SlotTable SLOT_TABLES[] = {
    {"主武器", "zhuwuqi", "main_weapons"},
    {"副武器", "fuwuqi", "sub_weapons"},
    {"护盾", "hudun", "shields"},
    {"服饰", "fushi", "clothing"},
};

std::string value_text(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return strf("%lld", static_cast<long long>(v.get<std::int64_t>()));
    if (v.is_number()) return strf("%g", v.get<double>());
    return v.dump();
}

// The cast to long long matches the %lld in the formats this value is passed to.
long long whole(const json& rec, const char* key) { return static_cast<long long>(get_int(rec, key, 0)); }

// A wrapped text block under its heading.
void block(std::vector<DetailRowView>& rows, const std::string& heading, const std::string& text) {
    rows.push_back({DetailRowKind::Heading, heading});
    rows.push_back({DetailRowKind::Text, text});
}

// The current value of a worn piece against its maximum: green while above 0.
void meter(std::vector<DetailRowView>& rows, const char* label, const json& current_by_name,
           const std::string& item, std::int64_t max) {
    // A piece with no entry in the player's record counts as unworn: with a maximum of 500 it
    // reads 500/500 and is green.
    const std::int64_t current = get_int(current_by_name, item, max);
    rows.push_back(
        {current > 0 ? DetailRowKind::Good : DetailRowKind::Bad,
         strf("%s：%lld/%lld", label, static_cast<long long>(current), static_cast<long long>(max))});
}
} // namespace

// Returns a copy of the first record whose name matches, or an empty object, so callers can test
// for keys without a separate not-found case.
json _get_equipment_data_by_name(const json& equipment_data, const std::string& slot_type,
                                 const std::string& item_name) {
    for (const SlotTable& t : SLOT_TABLES) {
        if (slot_type != t.slot_type) continue;
        for (const json& rec : get_list(get_object(equipment_data, t.table), t.list))
            if (rec.is_object() && get_text(rec, "name") == item_name) return rec;
    }
    return json::object();
}

std::vector<DetailRowView> equipment_detail_rows(const BattleEngine& engine, const std::string& slot_type,
                                                 const std::string& item_name) {
    const json& player = engine.player();
    const json rec =
        _get_equipment_data_by_name(engine.services().hero.equipment_data(), slot_type, item_name);
    std::vector<DetailRowView> rows;
    // Name and type come from the arguments, so they appear even when no record was found.
    rows.push_back({DetailRowKind::Name, item_name});
    rows.push_back({DetailRowKind::Plain, "类型：" + slot_type});
    // rec is const, and operator[] on a const object needs the key to exist, so contains() has to
    // come first.
    if (rec.contains("owner")) rows.push_back({DetailRowKind::Plain, "专属：" + value_text(rec["owner"])});
    if (rec.contains("level")) rows.push_back({DetailRowKind::Plain, "等级：" + value_text(rec["level"])});
    // Read from the player record, not the item's, and shown as level 1 when the player has no
    // entry for this piece.
    if (slot_type == "服饰")
        rows.push_back({DetailRowKind::Plain,
                        strf("强化等级：%lld", static_cast<long long>(get_int(
                                                   get_object(player, "clothing_levels"), item_name, 1)))});
    // A maximum that is absent or 0 leaves the meter out, so a piece without durability is not
    // shown as broken.
    if (const std::int64_t max = get_int(rec, "durability", 0); max > 0)
        meter(rows, "耐久", get_object(player, "equipment_durability"), item_name, max);
    if (const std::int64_t max = get_int(rec, "sturdy_value", 0); rec.contains("sturdy_value") && max > 0)
        meter(rows, "坚固", get_object(player, "equipment_sturdy"), item_name, max);
    // Records may use either spelling of the key; one holding both would get two rows.
    for (const char* key : {"atk", "attack"})
        if (rec.contains(key)) rows.push_back({DetailRowKind::Plain, strf("攻击力：%lld", whole(rec, key))});
    for (const char* key : {"def", "defense"})
        if (rec.contains(key)) rows.push_back({DetailRowKind::Plain, strf("防御力：%lld", whole(rec, key))});
    if (rec.contains("shield_value"))
        rows.push_back({DetailRowKind::Plain, strf("护盾值：%lld", whole(rec, "shield_value"))});

    const json& attrs = get_object(rec, "attrs");
    if (!attrs.empty()) {
        rows.push_back({DetailRowKind::Heading, "属性加成："});
        static constexpr std::pair<const char*, const char*> BONUSES[] = {
            {"life", "生命值+%lld"},
            {"attack", "攻击力+%lld"},
            {"defense", "防御力+%lld"},
            {"damage_reduce", "伤害减免+%lld%%"},
            {"crit_damage", "暴击伤害+%lld%%"},
            {"damage_add", "伤害加成+%lld%%"},
        };
        // Rows follow the order of the table, not the record, and keys outside it are not shown.
        // The percent bonuses are whole points: a damage_reduce of 15 reads "伤害减免+15%".
        for (const auto& [key, format] : BONUSES)
            if (attrs.contains(key)) rows.push_back({DetailRowKind::Good, strf(format, whole(attrs, key))});
    }
    if (const std::string effect = get_text(rec, "effect"); !effect.empty())
        block(rows, slot_type == "主武器" ? "专属效果：" : "效果：", effect);
    const json& buffs = get_object(rec, "buffs");
    if (!buffs.empty()) {
        rows.push_back({DetailRowKind::Heading, "技能效果："});
        for (const auto& [name, text] : buffs.items())
            rows.push_back({DetailRowKind::Text, strf("【%s】%s", name.c_str(), value_text(text).c_str())});
    }
    if (const std::string special = get_text(rec, "special"); !special.empty())
        block(rows, "专属效果：", special);
    if (const std::string desc = get_text(rec, "desc"); !desc.empty()) block(rows, "描述：", desc);
    return rows;
}

// An empty or unknown id returns the view with found still false, so a caller must check that
// before using the other fields.
RelicDetailView relic_detail_view(const BattleEngine& engine, const std::string& relic_id) {
    RelicDetailView v;
    if (relic_id.empty()) return v;
    const RelicLookup& relics = engine.services().relics;
    const json rec = relics.get_relic_by_id(relic_id);
    if (!rec.is_object() || rec.empty()) return v;
    v.found = true;
    // Anything but 5, a missing rarity included, is shown as four stars.
    v.five_star = get_int(rec, "rarity", 4) == 5;
    v.name = get_text(rec, "name");
    v.rarity_text = v.five_star ? "【五星】" : "【四星】";
    v.profession_line = "专属职业: " + get_text(rec, "profession", "通用");
    v.level_line = strf("等级: %lld", static_cast<long long>(relics.get_relic_level(relic_id)));
    v.description = codex::_wrap_text_hard(get_text(rec, "description"), 22);
    const json& mechanic = get_object(rec, "mechanic");
    // True for any non-empty mechanic, so mechanic_text can still be empty when none of the four
    // keys below is there.
    v.has_mechanic = !mechanic.empty();
    if (mechanic.contains("button_name"))
        v.mechanic_text += "技能按钮: " + value_text(mechanic["button_name"]) + "\n";
    if (mechanic.contains("cooldown"))
        v.mechanic_text += strf("冷却时间: %.1f秒\n", get_real(mechanic, "cooldown"));
    if (mechanic.contains("duration"))
        v.mechanic_text += strf("持续时间: %.1f秒\n", get_real(mechanic, "duration"));
    // Damage is stored as a factor: 1.5 is shown as 150%.
    if (mechanic.contains("damage"))
        v.mechanic_text += strf("伤害倍率: %.0f%%\n", get_real(mechanic, "damage") * 100.0);
    return v;
}

} // namespace sy
