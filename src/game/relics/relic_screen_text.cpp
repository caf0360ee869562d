/*
 * Turns draw records, catalogue relics and a relic's mechanic numbers into the lists and lines the
 * relic screens show, working from the arguments alone and storing nothing. For the detail texts,
 * preview_lines picks the values that matter for a relic and pairs each with two format strings
 * and a function of the level. upgrade_detail_lines evaluates that function at the level and the
 * one after it, current_detail_lines at the level alone, and fill formats the numbers. Both views
 * share one set of formulas and so cannot drift apart.
 */
#include "game/relics/relic_screen_text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/log.h"

namespace sy {

int records_page_count(std::size_t record_count) {
    // Adding one less than the page size before dividing rounds up, so a partly filled last page
    // counts; if a page held 10, 21 records would need 3. An empty history still gets one page.
    const std::size_t pages = (record_count + RECORDS_PER_PAGE - 1) / RECORDS_PER_PAGE;
    return static_cast<int>(std::max<std::size_t>(1, pages));
}

std::string record_line(const json& record, std::size_t position) {
    const std::int64_t rarity = get_int(record, "rarity", 0);
    // Results that are not relics are stored with rarity 0 and so get no star label. The position
    // is printed as passed in, so the caller decides where numbering starts.
    const char* stars = rarity == 5 ? "【五星】" : rarity == 4 ? "【四星】" : "";
    return strf("%zu. %s %s", position, stars, get_text(record, "name", "未知").c_str());
}

std::vector<json> exchange_offer(const json& all_relics) {
    constexpr int FIRST_Y = 170;
    constexpr int STEP = 55;
    constexpr int LAST_START = 800;
    std::vector<json> offer;
    if (!all_relics.is_array()) return offer;
    for (const json& relic : all_relics) {
        // A relic without a rarity is offered too, because it counts as 4 here.
        if (!relic.is_object() || get_int(relic, "rarity", 4) != 4) continue;
        // The current size is the row the next relic would take. Row 11 starts at 170 + 55 * 11 =
        // 775 and fits, row 12 would start at 830 and does not, so the offer ends at twelve
        // relics.
        if (FIRST_Y + STEP * static_cast<int>(offer.size()) > LAST_START) break;
        offer.push_back(relic);
    }
    return offer;
}

namespace {

// One preview line: its label in both forms and its value at a level.
struct PreviewLine {
    const char* upgrade_form; // two conversions, before and after the arrow
    const char* current_form; // one conversion
    // The kind must agree with the conversions in both forms: Whole passes long long for %lld, the
    // others pass double for %f. Percent also multiplies by 100, while Real0 and Real1 are
    // formatted alike, their decimals being set by the form itself.
    enum Kind { Percent, Real0, Real1, Whole } kind;
    std::function<double(std::int64_t)> value;
};

double num(const json& obj, const char* key, double def) { return get_real(obj, key, def); }

std::string fill(const char* form, PreviewLine::Kind kind, double a, double b, bool two) {
    // The casts are needed because a variadic format call does not convert its arguments; a double
    // handed to %lld would be undefined behaviour.
    if (kind == PreviewLine::Whole) {
        const auto ia = static_cast<long long>(a);
        const auto ib = static_cast<long long>(b);
        return two ? strf(form, ia, ib) : strf(form, ia);
    }
    if (kind == PreviewLine::Percent) {
        a *= 100.0;
        b *= 100.0;
    }
    return two ? strf(form, a, b) : strf(form, a);
}

std::vector<PreviewLine> preview_lines(const json& m, const std::string& id) {
    using K = PreviewLine::Kind;
    // Growth is counted from level 1, so level 1 shows the catalogue's value unchanged. The value
    // functions capture plain numbers by copy and do not depend on the json afterwards.
    const auto step = [](std::int64_t level) { return static_cast<double>(level - 1); };
    std::vector<PreviewLine> lines;
    if (id == "phoenix") {
        // With the defaults, level 3 shows 84% revival health and a cooldown of 170 seconds, since
        // two steps add 0.04 and take off 10 seconds. The cooldown stops falling at 5.
        const double revive = num(m, "revive_health_percent", 0.8);
        const double cd = num(m, "cooldown", 180);
        lines.push_back({"回复生命: %.0f%% → %.0f%%", "回复生命: %.0f%%", K::Percent,
                         [=](std::int64_t l) { return revive + 0.02 * step(l); }});
        lines.push_back({"冷却时间: %.0f秒 → %.0f秒", "冷却时间: %.0f秒", K::Real0,
                         [=](std::int64_t l) { return std::max(5.0, cd - 5.0 * step(l)); }});
    } else if (id == "remove_armor") {
        const double tap = num(m, "barrier_multiplier", 1.0);
        const double hold = num(m, "barrier_hold_multiplier", 3.0);
        // From the default 10 seconds, four steps of 2 bring level 5 exactly to the floor of 2.
        const double cd = num(m, "cooldown", 10);
        lines.push_back({"屏障点按伤害: ×%.1f → ×%.1f", "屏障点按伤害: ×%.1f", K::Real1,
                         [=](std::int64_t l) { return tap + 0.5 * step(l); }});
        lines.push_back({"屏障长按伤害: ×%.1f → ×%.1f", "屏障长按伤害: ×%.1f", K::Real1,
                         [=](std::int64_t l) { return hold + 1.0 * step(l); }});
        lines.push_back({"冷却时间: %.0f秒 → %.0f秒", "冷却时间: %.0f秒", K::Real0,
                         [=](std::int64_t l) { return std::max(2.0, cd - 2.0 * step(l)); }});
    } else if (id == "cherry_blossom") {
        // This value is already in percent points (60, not 0.6), hence Real0; Percent would print
        // 6000%.
        const double heal = num(m, "warrior_heal_percent", 60);
        lines.push_back({"武士恢复: %.0f%% → %.0f%%", "武士恢复: %.0f%%", K::Real0,
                         [=](std::int64_t l) { return heal + 2.0 * step(l); }});
    } else if (id == "dragon_soul") {
        const double stacks = num(m, "max_stacks", 10);
        const double dur = num(m, "base_duration", 10);
        // Fewer stacks are needed as the level rises: 10 becomes 8 at level 3, and 5 is the least.
        // The value is truncated before the steps are subtracted, so it is whole when fill casts
        // it.
        lines.push_back({"叠满层数: %lld → %lld", "叠满层数: %lld", K::Whole,
                         [=](std::int64_t l) { return std::max(5.0, std::trunc(stacks) - step(l)); }});
        lines.push_back({"持续时间: %.0f秒 → %.0f秒", "持续时间: %.0f秒", K::Real0,
                         [=](std::int64_t l) { return dur + step(l); }});
    } else if (id == "iron_wall_berserk") {
        const json& wall = get_object(m, "iron_wall");
        const json& berserk = get_object(m, "berserk");
        // Bonuses grow by two points a level and penalties shrink by two, each penalty with its
        // own floor. The default attack penalty of 0.4 shows as 32% at level 5.
        const double wall_def = num(wall, "defense_bonus", 0.3);
        const double wall_atk = num(wall, "attack_penalty", 0.4);
        const double b_atk = num(berserk, "attack_bonus", 0.6);
        const double b_def = num(berserk, "defense_penalty", 0.5);
        lines.push_back({"铁壁防御加成: %.0f%% → %.0f%%", "铁壁防御加成: %.0f%%", K::Percent,
                         [=](std::int64_t l) { return wall_def + 0.02 * step(l); }});
        lines.push_back({"铁壁攻击减少: %.0f%% → %.0f%%", "铁壁攻击减少: %.0f%%", K::Percent,
                         [=](std::int64_t l) { return std::max(0.1, wall_atk - 0.02 * step(l)); }});
        lines.push_back({"狂战攻击加成: %.0f%% → %.0f%%", "狂战攻击加成: %.0f%%", K::Percent,
                         [=](std::int64_t l) { return b_atk + 0.02 * step(l); }});
        lines.push_back({"狂战防御减少: %.0f%% → %.0f%%", "狂战防御减少: %.0f%%", K::Percent,
                         [=](std::int64_t l) { return std::max(0.2, b_def - 0.02 * step(l)); }});
    } else {
        // Relics without a branch of their own get one line per known numeric key, in the order of
        // the tests below. Nothing is shown for an absent key, whereas the named branches above
        // fall back on defaults and always yield their lines.
        const auto has = [&](const char* key) {
            return m.is_object() && m.contains(key) && m[key].is_number();
        };
        // This grows in proportion to the base, by a tenth of it per level: 1.5 shows as 180% at
        // level 3.
        if (has("damage_per_hit")) {
            const double v = num(m, "damage_per_hit", 0);
            lines.push_back({"伤害倍率: %.0f%% → %.0f%%", "伤害倍率: %.0f%%", K::Percent,
                             [=](std::int64_t l) { return v * (1.0 + 0.1 * step(l)); }});
        }
        if (has("bonus_damage")) {
            const double v = num(m, "bonus_damage", 0);
            lines.push_back({"额外伤害: %.0f%% → %.0f%%", "额外伤害: %.0f%%", K::Percent,
                             [=](std::int64_t l) { return v * (1.0 + 0.1 * step(l)); }});
        }
        if (has("duration")) {
            const double v = num(m, "duration", 0);
            lines.push_back({"持续时间: %.0f秒 → %.0f秒", "持续时间: %.0f秒", K::Real0,
                             [=](std::int64_t l) { return v + step(l); }});
        }
        if (has("cooldown")) {
            const double v = num(m, "cooldown", 0);
            lines.push_back({"冷却时间: %.0f秒 → %.0f秒", "冷却时间: %.0f秒", K::Real0,
                             [=](std::int64_t l) { return std::max(5.0, v - 2.0 * step(l)); }});
        }
        // Here the step is a flat five points whatever the base, so 0.2 shows as 30% at level 3.
        if (has("damage_reduction")) {
            const double v = num(m, "damage_reduction", 0);
            lines.push_back({"伤害减免: %.0f%% → %.0f%%", "伤害减免: %.0f%%", K::Percent,
                             [=](std::int64_t l) { return v + 0.05 * step(l); }});
        }
        if (has("heal_per_combo")) {
            const double v = std::trunc(num(m, "heal_per_combo", 0));
            lines.push_back({"连击回复: %lld → %lld 生命值", "连击回复: %lld 生命值", K::Whole,
                             [=](std::int64_t l) { return v + step(l); }});
        }
        if (has("skill_damage_bonus")) {
            const double v = num(m, "skill_damage_bonus", 0);
            lines.push_back({"技能伤害加成: %.0f%% → %.0f%%", "技能伤害加成: %.0f%%", K::Percent,
                             [=](std::int64_t l) { return v + 0.05 * step(l); }});
        }
    }
    return lines;
}

} // namespace

std::vector<std::string> upgrade_detail_lines(const json& mechanic, std::int64_t level,
                                              const std::string& relic_id) {
    std::vector<std::string> out;
    for (const PreviewLine& line : preview_lines(mechanic, relic_id))
        out.push_back(fill(line.upgrade_form, line.kind, line.value(level), line.value(level + 1), true));
    if (out.empty()) out = {"升级可提升残响效果强度", "每级提升约10%基础效果"};
    return out;
}

std::vector<std::string> current_detail_lines(const json& mechanic, std::int64_t level,
                                              const std::string& relic_id) {
    std::vector<std::string> out;
    for (const PreviewLine& line : preview_lines(mechanic, relic_id))
        out.push_back(fill(line.current_form, line.kind, line.value(level), 0.0, false));
    if (out.empty()) out = {"残响效果已达到最大强度"};
    return out;
}

} // namespace sy
