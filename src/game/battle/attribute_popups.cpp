/*
 * Turns the current battle state into the text of the hero's and the monster's attribute popups,
 * and condenses the hero's sheet into one strength figure. The hero's rows start from a sheet
 * calculated anew on each call; relic modifiers and effects still running on the battle clock are
 * laid over it, and a flag on each row tells whether one of them applies. The monster's rows come
 * straight from the battle state, its texts cut to a fixed width. Nothing here changes the battle.
 */
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_popup_views.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"
#include "platform/text.h"

// The hero's and the monster's attribute popups are drawn by the screen from the rows
// made here; the aura the abyss matches a floor to lives here too.
namespace sy {

namespace {
double sheet_number(const json& sheet, const char* key, double def = 0.0) {
    const auto it = sheet.find(key);
    // The default covers only a missing key; a value that is present goes through the engine's
    // parser.
    return it == sheet.end() ? def : BattleEngine::_parse_attr_value(*it);
}

// A sheet text shown as the sheet writes it.
std::string sheet_text(const json& sheet, const char* key, const char* def) {
    const auto it = sheet.find(key);
    if (it == sheet.end()) return def;
    if (it->is_string()) return it->get<std::string>();
    // %g drops trailing zeros and keeps six significant digits, so 12.50 shows as 12.5. Values
    // that are neither text nor number fall back to the default.
    if (it->is_number()) return strf("%g", it->get<double>());
    return def;
}

std::string row(const char* name, const std::string& value) { return strf("%s：%s", name, value.c_str()); }
std::string percent(double v) { return strf("%.1f%%", v); }
} // namespace

// The aura the abyss matches a floor's monster to: life + 2 × attack + 1.5 × defense of
// today's sheet, each cut to its whole part first.
std::int64_t BattleEngine::_calculate_player_aura() const {
    const json sheet = _svc.hero.calc_player_attributes(player_level());
    auto whole = [&sheet](const char* key, double def) { return std::trunc(sheet_number(sheet, key, def)); };
    // The 1.5 weight can leave a half, hence the outer trunc. Life 1200.9, attack 85.7 and defense
    // 33.3 give 1200 + 170 + 49.5 = 1419.5, so 1419.
    return saturate_to_int(std::trunc(whole("final_life", 100.0) + 2.0 * whole("final_attack", 10.0) +
                                      1.5 * whole("final_defense", 5.0)));
}

std::vector<AttributeRowView> player_attribute_rows(const BattleEngine& engine) {
    const BattleState& s = engine.state();
    const double t = s._battle_timer;
    const json sheet = engine.services().hero.calc_player_attributes(engine.player_level());
    const RelicEffect* relic = engine.relic_effect();
    // Without a relic, or when it sets no value, the factors fall back to 1.0. The reduction falls
    // back to 0.0 because it is added, not multiplied.
    const double attack_mod = relic ? relic->get_attack_modifier().value_or(1.0) : 1.0;
    const double defense_mod = relic ? relic->get_defense_modifier().value_or(1.0) : 1.0;
    const double bonus_mod = relic ? relic->get_damage_bonus_modifier().value_or(1.0) : 1.0;
    const double reduction_mod = relic ? relic->get_damage_reduction_modifier().value_or(0.0) : 0.0;
    const std::string prof = engine.profession();
    const bool fear = battle_time::before(t, s._fear_realm_end_time);

    double attack = std::trunc(sheet_number(sheet, "攻击力"));
    // Cut before and after the factor: 101.9 with a modifier of 1.2 becomes 101, then 121.2, then
    // 121.
    if (attack_mod != 1.0) attack = std::trunc(attack * attack_mod);
    double defense = std::trunc(sheet_number(sheet, "防御力"));
    if (defense_mod != 1.0) defense = std::trunc(defense * defense_mod);
    // Only this profession gains defense from fear, applied after the relic's factor; the crit
    // damage fear adds further down is for every profession.
    const bool fear_defense = prof == "特辖军" && fear;
    if (fear_defense) defense = std::trunc(defense * 1.5);

    const bool crit_buff = battle_time::before(t, s._sub_weapon_crit_buff_end_time);
    // The stored bonus counts only while its end time lies ahead, so an amount left over from an
    // expired buff has no effect.
    const double crit_rate = sheet_number(sheet, "暴击率") + (crit_buff ? s._sub_weapon_crit_buff : 0.0);

    const bool bone_nail = battle_time::before(t, s._sub_weapon_bone_nail_crit_damage_buff_end_time);
    const bool no_self = battle_time::before(t, s._no_self_end_time);
    // Zero for other professions, so their special resource neither adds crit damage nor marks the
    // row.
    const double qi = prof == "武士" ? s.skills._special_resource_current : 0.0;
    double crit_damage = sheet_number(sheet, "暴击伤害");
    if (bone_nail) crit_damage += s._sub_weapon_bone_nail_crit_damage_buff;
    // The bonuses are percentage points and simply add up: 150 on the sheet with qi 2, fear and 3
    // stacks gives 150 + 100 + 80 + 45 = 375.
    crit_damage += 50.0 * qi;
    if (no_self) crit_damage += s._no_self_crit_bonus;
    if (fear) crit_damage += 80.0;
    crit_damage += 15.0 * static_cast<double>(s._blood_rage_stacks);
    const bool crit_damage_marked = bone_nail || no_self || fear || qi > 0.0 || s._blood_rage_stacks > 0;

    double damage_add = sheet_number(sheet, "伤害加成");
    // A factor of 1.25 adds 25 points to the sheet's figure; at 1.0 or less the row is neither
    // changed nor marked.
    if (bonus_mod > 1.0) damage_add += (bonus_mod - 1.0) * 100.0;
    double damage_reduce = sheet_number(sheet, "伤害减免");
    if (reduction_mod > 0.0) damage_reduce += reduction_mod * 100.0;

    const auto whole = [](double v) { return strf("%lld", static_cast<long long>(v)); };
    return {
        {row("生命值", strf("%.0f/%.0f", s._player_hp, s._player_max_hp)), false},
        {row("攻击力", whole(attack)), attack_mod != 1.0},
        {row("防御力", whole(defense)), defense_mod != 1.0 || fear_defense},
        {row("暴击率", percent(crit_rate)), crit_buff},
        {row("暴击伤害", percent(crit_damage)), crit_damage_marked},
        {row("命中", sheet_text(sheet, "命中", "0%")), false},
        {row("闪避", sheet_text(sheet, "闪避", "0%")), false},
        {row("伤害加成", percent(damage_add)), bonus_mod > 1.0},
        {row("伤害减免", percent(damage_reduce)), reduction_mod > 0.0},
        {row("眩晕概率", sheet_text(sheet, "眩晕概率", "0%")), false},
        {row("攻击速度", sheet_text(sheet, "攻击速度", "0")), false},
        {row("战斗恢复", sheet_text(sheet, "战斗恢复", "0")), false},
    };
}

std::vector<std::string> _manual_line_break(std::string_view text, std::size_t max_chars) {
    std::vector<std::string> lines;
    // A width of 0 would match the empty line at the first character, put out a blank line and
    // then never break again.
    if (max_chars == 0) max_chars = 1;
    std::u32string line;
    // Counts code points, not bytes, so a multi-byte character is not split.
    for (char32_t c : to_u32(text)) {
        // Breaking before the next character, not after the last, means a text of exactly
        // max_chars gives one line and no empty one. Empty text gives no lines.
        if (line.size() == max_chars) {
            lines.push_back(to_utf8(line));
            line.clear();
        }
        line.push_back(c);
    }
    if (!line.empty()) lines.push_back(to_utf8(line));
    return lines;
}

MonsterAttributeView monster_attribute_view(const BattleEngine& engine) {
    const BattleState& s = engine.state();
    MonsterAttributeView v;
    v.rows = {
        row("生命值", strf("%.0f/%.0f", s._target_monster_hp, s._monster_max_hp)),
        row("攻击力", strf("%lld", static_cast<long long>(s._monster_attack))),
        row("防御力", strf("%lld", static_cast<long long>(s._monster_defense))),
        row("暴击率", percent(s._monster_crit_rate)),
        row("暴击伤害", percent(s._monster_crit_damage)),
        row("命中", percent(s._monster_hit)),
        row("闪避", percent(s._monster_evasion)),
        row("伤害加成", percent(s._monster_damage_bonus)),
        row("伤害减免", percent(s._monster_damage_reduction)),
    };
    // Without a monster the view still carries the rows above, but no skill or mechanism lines.
    if (!s._monster) return v;
    v.has_monster = true;
    const Monster& m = *s._monster;
    // Points at the monster's own strings instead of copying them; they are used only within this
    // call.
    const std::pair<const char*, const std::string*> skills[] = {
        {"被动技能", &m.skill}, {"普通攻击", &m.normal_attack}, {"技能一", &m.skill1},
        {"技能二", &m.skill2},  {"技能三", &m.skill3},
    };
    constexpr std::size_t WIDTH = 28;
    for (const auto& [label, text] : skills) {
        if (text->empty()) continue;
        // Indent, label and colon count towards the width: a four-character label takes 7 of the
        // 28, leaving 21 for text on the first line. Continuation lines are not indented.
        for (std::string& line : _manual_line_break(strf("  %s：%s", label, text->c_str()), WIDTH))
            v.skill_lines.push_back(std::move(line));
    }
    v.mechanism_lines = _manual_line_break(m.mechanism.empty() ? "无特殊机制" : m.mechanism, WIDTH);
    return v;
}

} // namespace sy
