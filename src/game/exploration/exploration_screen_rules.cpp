/*
 * Holds the rules behind the exploration screen apart from any drawing: the functions take records
 * or plain values and return values, texts or line lists for the screen to show. Only the carried
 * health functions and the difficulty setter write to the player record. Carried health and shield
 * use -1 to mean "nothing saved", a convention that the reset and the reconcile step share. The
 * zone page functions work in sequence, as the page chosen for a zone decides which buttons it
 * gets.
 */
#include "game/exploration/exploration_screen_rules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/exploration/encounter_settings.h"
#include "game/exploration/zones.h"
#include "game/gear/gear_records.h"
#include "platform/log.h"
#include "platform/text.h"

namespace sy {

// ---- carried health and shield ------------------------------------------------------------

double sheet_max_life(const json& sheet) { return get_real(sheet, "final_life", 100.0); }

// Finds the shield maximum from the worn shield's name and its equipment record. No shield gives
// 0, while a worn shield whose record has no shield_value gets the fallback constant, so it still
// counts as a shield.
double worn_shield_maximum(const json& player, const json& equipment_data) {
    // The loadout alone, read through its accessors.
    PlayerRecord view(json{{"equipment", get_object(player, "equipment")}});
    const std::string shield = GearRecords(view).first_worn(SHIELD);
    if (shield == EMPTY_SLOT || shield.empty()) return 0.0;
    const json& row = find_equipment_record(equipment_data, SHIELD, shield, MatchBy::Name);
    return get_real(row, "shield_value", UNKNOWN_SHIELD_VALUE);
}

void init_carried_health(PlayerRecord& player, double max_hp) {
    // The test is for the key, not its value, so a record that was reset to -1 is left for
    // reconcile_carried_health to fill.
    if (has_key(player, CARRIED_HP)) return;
    player.set(CARRIED_HP, max_hp);
    player.set(CARRIED_MAX_HP, max_hp);
    // Starting at a shield maximum of 0 makes the next reconcile see a change as soon as a shield
    // is worn, and it then fills the shield.
    player.set(CARRIED_SHIELD, 0.0);
    player.set(CARRIED_MAX_SHIELD, 0.0);
}

// Fits the saved health and shield to the current maximums and writes all four values back, so the
// next call compares against these maximums. Without saved health both start full.
CarriedHealth reconcile_carried_health(PlayerRecord& player, double new_max_hp, double new_max_shield) {
    const double saved_hp = get_real(player, CARRIED_HP, -1.0);
    const double saved_max_hp = get_real(player, CARRIED_MAX_HP, -1.0);
    const double saved_max_shield = get_real(player, CARRIED_MAX_SHIELD, -1.0);
    CarriedHealth c{new_max_hp, new_max_hp, new_max_shield, new_max_shield};
    // A saved health of exactly 0 counts as saved and stays 0; only negative or missing values
    // lead to a full refill.
    if (saved_hp >= 0.0 && saved_max_hp >= 0.0) {
        // A changed maximum keeps the share of health: 50 of 100 with a new maximum of 200 becomes
        // 200 * 50 / 100 = 100. A saved maximum of 0 goes to the other branch, which avoids
        // dividing by it.
        if (saved_max_hp > 0.0 && saved_max_hp != new_max_hp)
            c.hp = std::min(new_max_hp * saved_hp / saved_max_hp, new_max_hp);
        else
            c.hp = std::min(saved_hp, new_max_hp);
        // Unlike health, the shield is not scaled: 30 of 50 with a new maximum of 80 becomes a
        // full 80. An unchanged maximum keeps what was left, at most the maximum.
        if (saved_max_shield != new_max_shield)
            c.shield = new_max_shield;
        else
            c.shield = std::min(get_real(player, CARRIED_SHIELD, 0.0), new_max_shield);
    }
    player.set(CARRIED_HP, c.hp);
    player.set(CARRIED_MAX_HP, c.max_hp);
    player.set(CARRIED_SHIELD, c.shield);
    player.set(CARRIED_MAX_SHIELD, c.max_shield);
    return c;
}

// Marks all four values as unsaved, so the next reconcile starts with full health and shield.
void reset_carried_health(PlayerRecord& player) {
    for (const char* key : {CARRIED_HP, CARRIED_MAX_HP, CARRIED_SHIELD, CARRIED_MAX_SHIELD})
        player.set(key, -1.0);
}

// ---- difficulties ------------------------------------------------------------------------

std::set<std::string> unlocked_difficulties(const json& player) {
    const std::int64_t best = get_int(get_object(player, "abyss_progress"), "max_floor_ever", 0);
    std::set<std::string> open;
    // A floor of 0 opens a difficulty without any progress. A best floor of 60 opens normal, hard
    // and nightmare, as the limit itself counts.
    for (const DifficultyEntry& d : DIFFICULTIES)
        if (d.open_at_floor == 0 || best >= d.open_at_floor) open.insert(d.id);
    return open;
}

std::string difficulty_unlock_hint(const std::string& difficulty) {
    // A difficulty that is open from the start has no floor to name, so it gets the same general
    // text as an unknown id.
    for (const DifficultyEntry& d : DIFFICULTIES)
        if (difficulty == d.id && d.open_at_floor > 0)
            return strf("通关深渊%lld层解锁", static_cast<long long>(d.open_at_floor));
    return "未知解锁条件";
}

std::string difficulty_label(const std::string& difficulty, bool unlocked) {
    // An id that is not in the table is shown as it is.
    std::string label = difficulty;
    for (const DifficultyEntry& d : DIFFICULTIES)
        if (difficulty == d.id) label = d.shown_as;
    return unlocked ? label : "[锁]" + label;
}

void set_exploration_difficulty(PlayerRecord& player, const std::string& difficulty) {
    // A record that is not an object is replaced by an empty one, so that the key has somewhere to
    // go.
    if (!player.is_object()) player = json::object();
    player.set("exploration_difficulty", difficulty);
}

// ---- zone pages --------------------------------------------------------------------------

namespace {

// An empty special_page means the zone has no page of its own and falls through to the general
// choice.
struct ZoneConfigRow {
    const char* zone;
    const char* special_page;
};
// ZONE_CONFIG: only the special page takes part in the page choice.
constexpr ZoneConfigRow ZONE_CONFIG[] = {
    {"霜雨城", ""},
    {"落霞洞", "luoxia_cave"},
    {"烟花村", "firework_village"},
    {"玫瑰山", ""},
    {"落阳山", ""},
    {"落阳山路", ""},
    {"路A", ""},
};

// "home" must stay the last entry: is_city_shop leaves out the final button by position, so a shop
// added after it would not count as one.
constexpr ZoneButton CITY_BUTTONS[] = {
    {"铁匠铺", "blacksmith"},
    {"典当行", "pawnshop"},
    {"江湖悬赏", "bounty"},
    {"我的商铺", "my_shop"},
    {"灵异商人", "supernatural_merchant"},
    {"回家", "home"},
};

} // namespace

// Chooses the page in a fixed order: a special page first, then the city page for the default
// zone, then the exploring page. A zone missing from the table is treated like a row without a
// special page.
ZonePage zone_page(const std::string& zone) {
    for (const ZoneConfigRow& row : ZONE_CONFIG) {
        if (zone != row.zone) continue;
        if (*row.special_page) return {ZonePageKind::Special, row.special_page};
        break;
    }
    if (zone == DEFAULT_ZONE) return {ZonePageKind::City, ""};
    return {ZonePageKind::Explore, ""};
}

std::vector<ZoneButton> zone_page_buttons(const ZonePage& page) {
    switch (page.kind) {
    case ZonePageKind::City:
        return {std::begin(CITY_BUTTONS), std::end(CITY_BUTTONS)};
    case ZonePageKind::Explore:
        return {{"探索", "explore"}, {"回家", "home"}};
    case ZonePageKind::Special:
        if (page.special_page == "luoxia_cave") return {{"进入落霞洞", "cave"}, {"回家", "home"}};
        if (page.special_page == "firework_village")
            return {{"闲逛", "stroll"}, {"种植", "farming"}, {"回家", "home"}, {"继续旅途", "journey"}};
        // A special page without buttons of its own still offers the way home, so the player is
        // not stuck there.
        return {{"回家", "home"}};
    }
    return {};
}

bool is_city_shop(std::string_view id) {
    return std::any_of(std::begin(CITY_BUTTONS), std::end(CITY_BUTTONS) - 1,
                       [&](const ZoneButton& b) { return id == b.action; });
}

// ---- the elite bar -----------------------------------------------------------------------

EliteBar elite_bar(std::int64_t misses, double chance, std::int64_t guaranteed_after) {
    EliteBar bar;
    // A guarantee at 0 or below means the elite is already certain, so the bar is full; this also
    // avoids a division by zero.
    bar.progress = guaranteed_after <= 0
                       ? 1.0
                       : std::min(1.0, static_cast<double>(misses) / static_cast<double>(guaranteed_after));
    bar.chance_line = strf("当前概率: %.0f%%", std::round(chance * 100.0));
    // The added number is the count of misses, not a percentage.
    if (misses > 0) bar.chance_line += strf(" (累积+%lld)", static_cast<long long>(misses));
    if (bar.progress >= 1.0) {
        bar.track_text = "必定触发！";
        bar.fill = EliteFill::Red;
    } else {
        bar.track_text = strf("%d%%", static_cast<int>(bar.progress * 100.0));
        bar.fill = bar.progress >= 0.8   ? EliteFill::Orange
                   : bar.progress >= 0.5 ? EliteFill::Yellow
                                         : EliteFill::Blue;
    }
    return bar;
}

// ---- weather ambience --------------------------------------------------------------------

namespace {
// The weathers with an ambience of their own, in the order of the settings lists.
constexpr const char* AMBIENCE_WEATHERS[] = {"雨天", "阴天", "晴天", "大风", "下雪"};
} // namespace

// The position returned is also the index into the two settings lists, so the table order must
// match them. An unlisted weather gets 2, the place of 晴天.
std::size_t exploration_weather_audio_index(const std::string& weather) {
    for (std::size_t i = 0; i < std::size(AMBIENCE_WEATHERS); ++i)
        if (weather == AMBIENCE_WEATHERS[i]) return i;
    return 2;
}

WeatherAudioChoice exploration_weather_audio(const json& player) {
    WeatherAudioChoice c;
    c.weather = get_text(player, "current_weather", "晴天");
    const json& settings = get_object(player, "settings_data");
    const std::size_t i = exploration_weather_audio_index(c.weather);
    const json& on = get_list(settings, "weather_audio_enabled");
    const json& volume = get_list(settings, "weather_audio_volume");
    // Lists that are missing or too short for this weather count as switched on at full volume, so
    // older or partial settings still play.
    c.play = i < on.size() ? to_bool(on[i], true) : true;
    c.volume = i < volume.size() ? to_real(volume[i], 1.0) : 1.0;
    // Any other weather (萤火虫之夜) has no ambience here: nothing new starts.
    c.has_ambience = std::any_of(std::begin(AMBIENCE_WEATHERS), std::end(AMBIENCE_WEATHERS),
                                 [&](const char* w) { return c.weather == w; });
    return c;
}

// ---- the hero panel and its popups -------------------------------------------------------

std::string accessory_display_name(const json& player, const std::string& entry) {
    // rfind with position 0 can match only at the start, so this is a prefix test. An entry
    // without the prefix is taken to be a name already.
    if (entry.rfind("acc_", 0) != 0) return entry;
    for (const json& acc : get_list(player, "accessories"))
        if (get_text(acc, "id") == entry)
            return get_text(acc, "name", entry).empty() ? entry : get_text(acc, "name", entry);
    return entry;
}

// Both an empty text and the empty-slot marker mean that nothing is worn.
std::size_t worn_count(const std::vector<std::string>& worn) {
    return static_cast<std::size_t>(std::count_if(
        worn.begin(), worn.end(), [](const std::string& e) { return !e.empty() && e != EMPTY_SLOT; }));
}

namespace {

std::string whole_text(double v) { return strf("%lld", static_cast<long long>(saturate_to_int(v))); }

// The level in a record may be text or a number. Text is shown unchanged, a number as a whole one,
// and anything else as raw json rather than being dropped.
std::string level_text(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return whole_text(to_real(v));
    return dump_json(v);
}

} // namespace

std::string wrap_text_hard(const std::string& text, std::size_t max_chars) {
    return wrap_hard(text, max_chars);
}

// Life, attack and defense are always shown whole, so 12.5 reads 13. Other values keep one decimal
// only if they have a fraction: 12.5 stays 12.5 and 12.0 reads 12.
std::string accessory_value_text(const std::string& attribute_name, double value) {
    if (attribute_name == "生命值" || attribute_name == "攻击力" || attribute_name == "防御力")
        return whole_text(std::round(value)); // std::round: halves away from zero
    if (value != std::trunc(value)) return strf("%.1f", value);
    return whole_text(value);
}

// Accessories can be named by id or by name and are looked for in the equipment data first, then
// among the player's own. The record is returned by value, so the caller's copy does not depend on
// either source; an empty object means not found.
json exploration_equipment_record(const json& equipment_data, const json& player, const std::string& type,
                                  const std::string& name) {
    if (type != ACCESSORY) return find_equipment_record(equipment_data, type, name, MatchBy::Name);
    for (const json& rec : get_list(get_object(equipment_data, "peishi"), "accessories"))
        if (get_text(rec, "name") == name || get_text(rec, "id") == name) return rec;
    for (const json& acc : get_list(player, "accessories"))
        if (get_text(acc, "id") == name || get_text(acc, "name") == name) return acc;
    return json::object();
}

// Builds the detail popup as a flat list of lines, in display order from title to closing space.
// Sections without data add nothing, so their headings do not appear alone. The small lambdas
// append to the shared list, which makes the order of the calls the order on screen.
std::vector<DetailLine> equipment_detail_lines(const json& equipment_data, const json& codex_row,
                                               const json& player, const std::string& type,
                                               const std::string& name) {
    using K = DetailLineKind;
    std::vector<DetailLine> lines;
    const auto add = [&](K kind, std::string text) { lines.push_back({kind, std::move(text), 0}); };
    const auto space = [&](int px) { lines.push_back({K::Space, "", px}); };
    const auto wrapped_block = [&](const char* heading, const std::string& text) {
        if (text.empty()) return;
        space(heading == std::string("介绍：") ? 15 : 10);
        add(K::Heading, heading);
        add(K::Plain, text);
    };

    const json data = exploration_equipment_record(equipment_data, player, type, name);
    const std::string shown_name = get_text(data, "name", name).empty() ? name : get_text(data, "name", name);
    // The codex row supplies the descriptive fields when there is one, but the wear limits further
    // down are still read from data. As a reference, shown may point at data, so data has to live
    // as long as it is used.
    const json& shown = codex_row.is_object() && !codex_row.empty() ? codex_row : data;

    add(K::Title, shown_name);
    space(10);
    add(K::Plain, "类型：" + type);
    if (has_key(shown, "owner")) add(K::Plain, "专属：" + get_text(shown, "owner"));
    if (has_key(shown, "level")) add(K::Plain, "等级：" + level_text(shown["level"]));

    if (type == ACCESSORY) {
        const json* owned = nullptr;
        // The accessory may have been passed by id or by name, so it is matched against both; the
        // first match wins. The pointer refers into the player's list and is valid only while that
        // list is unchanged.
        for (const json& acc : get_list(player, "accessories"))
            if (get_text(acc, "id") == name || get_text(acc, "name") == shown_name) {
                owned = &acc;
                break;
            }
        if (owned) {
            add(K::Plain, strf("配饰等级：%lld", static_cast<long long>(get_int(*owned, "level", 1))));
            space(10);
            const json& attrs = get_list(*owned, "attributes");
            if (!attrs.empty()) {
                add(K::Heading, "当前属性：");
                for (const json& a : attrs) {
                    const std::string an = get_text(a, "name");
                    add(K::Plain, "- " + an + " +" + accessory_value_text(an, get_real(a, "value", 0.0)) +
                                      get_text(a, "unit"));
                }
            }
        } else {
            add(K::Grey, "（你还未拥有此配饰）");
        }
        std::string desc;
        // The owned copy's description wins if it has the key, even when the text is empty.
        // Otherwise "desc" and then "description" are tried in the shown record.
        if (owned && has_key(*owned, "desc"))
            desc = get_text(*owned, "desc");
        else
            desc = has_key(shown, "desc") ? get_text(shown, "desc") : get_text(shown, "description");
        wrapped_block("介绍：", desc);
    } else {
        const auto gauge = [&](const char* label, const char* max_key, const char* map_key) {
            const std::int64_t max = get_int(data, max_key, 0);
            if (max <= 0) return;
            // The player's map holds current values by item name. An item without an entry counts
            // as unworn and shows its maximum, such as 50/50; a value of 0 or less is shown as
            // bad.
            const std::int64_t now = get_int(get_object(player, map_key), shown_name, max);
            add(now > 0 ? K::Good : K::Bad,
                strf("%s：%lld/%lld", label, static_cast<long long>(now), static_cast<long long>(max)));
        };
        gauge("耐久", "durability", "equipment_durability");
        // Sub weapons get only the durability line.
        if (type != SUB_WEAPON) gauge("坚固", "sturdy_value", "equipment_sturdy");
    }

    const auto number_line = [&](const char* label, const char* key) {
        if (has_key(shown, key)) add(K::Plain, std::string(label) + "：" + whole_text(get_real(shown, key)));
    };
    // Records may store attack under either key, so both are tried under one label. A number line
    // appears when its key is present, even if the value is 0.
    number_line("攻击力", "atk");
    number_line("攻击力", "attack");
    number_line("防御力", "def");
    number_line("护盾值", "shield_value");

    const json& attrs = get_object(shown, "attrs");
    if (!attrs.empty()) {
        space(10);
        add(K::Heading, "属性加成：");
        // The table fixes the order and units of the bonus lines; a key in attrs that is not
        // listed here is not shown.
        static const struct {
            const char* key;
            const char* label;
            const char* unit;
        } BONUS[] = {{"life", "生命值", ""},           {"attack", "攻击力", ""},
                     {"defense", "防御力", ""},        {"damage_reduce", "伤害减免", "%"},
                     {"crit_damage", "暴击伤害", "%"}, {"damage_add", "伤害加成", "%"}};
        for (const auto& b : BONUS)
            if (has_key(attrs, b.key))
                add(K::Plain, std::string(b.label) + "+" + whole_text(get_real(attrs, b.key)) + b.unit);
    }
    wrapped_block("效果：", get_text(shown, "effect"));
    wrapped_block("专属效果：", get_text(shown, "special"));
    // Accessories already had their description added above, so it is left out here to avoid
    // showing it twice.
    if (type != ACCESSORY) wrapped_block("描述：", get_text(shown, "desc"));
    space(20);
    return lines;
}

// Each inner list is one group of rows, and the texts already include their units. The vectors are
// filled at program start, so code that runs before main in another source file cannot rely on
// them.
const std::vector<std::vector<AttributeRow>> ATTRIBUTE_POPUP_GROUPS = {
    {{"生命值", "0 点"}, {"攻击力", "0 点"}, {"防御力", "0 点"}, {"速度", "0"}},
    {{"暴击率", "0%"}, {"暴击伤害", "0%"}, {"伤害减免", "0%"}, {"伤害加成", "0%"}},
    {{"闪避", "0%"}, {"命中", "0%"}, {"眩晕概率", "0%"}, {"攻击速度", "1.0"}},
    {{"战斗恢复", "0 点"}, {"攻击范围", "1.0"}, {"气场", "0"}},
};

} // namespace sy
