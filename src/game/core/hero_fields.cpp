/*
 * Checks a loaded hero record against one constant table that gives each key its expected JSON
 * type, its player-facing label and its treatment on load. The same table serves both sides of a
 * report: mistyped_hero_fields names the bad members as paths, and saved_part_label turns such a
 * path into the words shown to the player. check_loaded_hero_fields logs wrong types and is the
 * one function here that changes the record, and then only its level. Nothing is cached between
 * calls, so each answer depends on the arguments and the table alone.
 */
#include "game/core/hero_fields.h"

#include <algorithm>
#include <utility>

#include "game/core/game_manager.h"
#include "platform/log.h"

namespace sy {

namespace {

using K = SavedKind;

// Grouped as the hero's pages are; the labels are the words the game shows for them.
constexpr HeroField HERO_FIELDS[] = {
    {"save_slot", K::Number, "存档槽位", OnLoad::Replaced},
    {"uid", K::Text, "角色信息"},
    {"created_time", K::Number, "角色信息"},
    {"play_time", K::Number, "角色信息"},
    {"nickname", K::Text, "昵称"},
    {"profession", K::Text, "职业"},
    {"profession_id", K::Text, "职业"},
    {"camp", K::Text, "阵营"},
    {"level", K::Number, "等级"},
    {"experience", K::Number, "经验"},
    {"stored_experience", K::Number, "经验"},
    {"silver", K::Number, "银两"},
    {"fame", K::Number, "名望"},
    {"fight_qi", K::Number, "斗气"},
    {"soul_copper", K::Number, "魂铜"},
    {"rift_particles", K::Number, "裂隙粒子"},
    {"hp", K::Number, "属性"},
    {"max_hp", K::Number, "属性"},
    {"attack", K::Number, "属性"},
    {"defense", K::Number, "属性"},
    {"crit_rate", K::Number, "属性"},
    {"crit_damage", K::Number, "属性"},
    {"last_exit_time", K::Number, "离线时间"},
    {"last_login_time", K::Number, "离线时间"},
    {"saved_exit_time", K::Number, "离线时间"},
    {"titles", K::List, "称号"},
    {"unlocked_titles", K::List, "称号"},
    {"current_title", K::Text, "称号"},
    {"encyclopedia_got", K::Object, "图鉴", OnLoad::Reset},
    {"elite_bosses_defeated", K::Number, "战斗记录"},
    {"total_defeats", K::Number, "战斗记录"},
    {"total_escapes", K::Number, "战斗记录"},
    {"profession_potentials", K::Object, "潜能"},
    {"potentials", K::Object, "潜能"},
    {"skills", K::Object, "技能"},
    {"highest_abyss_floor", K::Number, "深渊进度"},
    {"abyss_progress", K::Object, "深渊进度"},
    {"abyss_system", K::Object, "深渊进度"},
    {"soul_powder_used_today", K::Number, "魂粉"},
    {"soul_powder_bonus", K::Number, "魂粉"},
    {"soul_powder_last_reset", K::Text, "魂粉"},
    {"mini_games_played_today", K::Number, "小游戏"},
    {"mini_games_last_reset", K::Text, "小游戏"},
    {"inventory", K::List, "背包"},
    {"equipment", K::Object, "装备"},
    {"equipment_durability", K::Object, "装备"},
    {"clothing_levels", K::Object, "装备"},
    {"starter_equipment_shown", K::Bool, "新手装备"},
    {"accessories", K::List, "配饰"},
    {"purchased_accessories", K::List, "配饰"},
    {"relics", K::Object, "遗物"},
    {"collectibles", K::Object, "收集图鉴"},
    {"farming_data", K::Object, "农场", OnLoad::Replaced},
    {"pending_idle_rewards", K::Object, "离线奖励"},
    {"claimed_level_rewards", K::List, "等级奖励领取记录", OnLoad::Reset},
    {"mailbox", K::List, "邮箱"},
    {"settings_data", K::Object, "设置"},
    {"current_season_index", K::Number, "季节"},
    {"current_season", K::Text, "季节"},
    {"season_start_timestamp", K::Number, "季节"},
    {"current_weather_id", K::Text, "天气"},
    {"current_weather", K::Text, "天气"},
    {"weather_start_timestamp", K::Number, "天气"},
};

// The file's own sections beside the record that no service adds (those carry their labels).
constexpr std::pair<const char*, const char*> SECTION_LABELS[] = {
    {"game_data", "游戏时长记录"},
};

// Gives the word for the expected type in the log line of check_loaded_hero_fields. The switch has
// no default label, so a compiler that warns about unhandled enumerators can point here when a
// SavedKind is added.
const char* kind_name(SavedKind kind) {
    switch (kind) {
    case K::Text:
        return "文本";
    case K::Number:
        return "数字";
    case K::Bool:
        return "布尔值";
    case K::List:
        return "列表";
    case K::Object:
        return "对象";
    }
    // Reached only by a value outside the enumerators; without it the function would run off its
    // end, which is undefined behaviour.
    return "";
}

} // namespace

// The span views the static table without copying it, so it stays valid for the whole run.
std::span<const HeroField> hero_fields() { return HERO_FIELDS; }

// Scans the table in order, comparing by content. The pointer leads into the static table, so
// callers may keep it but must test for null, the answer for an unknown key.
const HeroField* find_hero_field(std::string_view key) {
    for (const HeroField& f : HERO_FIELDS) {
        if (key == f.key) return &f;
    }
    return nullptr;
}

// Strict on JSON types: the text "5" is no Number and a null matches no kind, while Number takes
// integers and fractions alike.
bool has_saved_kind(const json& v, SavedKind kind) {
    switch (kind) {
    case K::Text:
        return v.is_string();
    case K::Number:
        return v.is_number();
    case K::Bool:
        return v.is_boolean();
    case K::List:
        return v.is_array();
    case K::Object:
        return v.is_object();
    }
    return false;
}

std::string saved_part_label(std::string_view part) {
    constexpr std::string_view hero = "player_data.";
    // The prefix includes the dot, so a bare "player_data" falls through to the section lookup.
    // "player_data.inventory" leaves "inventory" and yields 背包; a deeper path such as
    // "player_data.inventory.0" matches no key and gets the general label.
    if (part.substr(0, hero.size()) == hero) {
        if (const HeroField* f = find_hero_field(part.substr(hero.size()))) return f->label;
        return "其他数据";
    }
    // Keeps the text before the first dot; with no dot, find gives npos and substr keeps the whole
    // part.
    const std::string_view section = part.substr(0, part.find('.'));
    for (const auto& [key, label] : SECTION_LABELS) {
        if (section == key) return label;
    }
    return "其他数据";
}

std::vector<std::string> mistyped_hero_fields(const json& player_data) {
    std::vector<std::string> out;
    if (!player_data.is_object()) return out;
    for (const HeroField& f : HERO_FIELDS) {
        // Reset members stay in this list, unlike in check_loaded_hero_fields: an encyclopedia_got
        // saved as a list is reported here but not logged there.
        if (f.on_load == OnLoad::Replaced) continue;
        const auto it = player_data.find(f.key);
        // An absent member is not an error; only one that is present with another type, null
        // included, is listed.
        if (it != player_data.end() && !has_saved_kind(*it, f.kind))
            out.push_back(std::string("player_data.") + f.key);
    }
    return out;
}

void check_loaded_hero_fields(PlayerRecord& player_data, Log& log) {
    if (!player_data.is_object()) return;
    for (const HeroField& f : HERO_FIELDS) {
        // Narrower than the test in mistyped_hero_fields, since a Reset member has its own log
        // elsewhere and would otherwise be logged twice.
        if (f.on_load != OnLoad::Read) continue;
        const auto it = player_data.view().find(f.key);
        if (it == player_data.view().end() || has_saved_kind(*it, f.kind)) continue;
        log.warning(strf("存档字段类型错误，按默认值读取: player_data.%s 应为%s，实为 %s", f.key,
                         kind_name(f.kind), it->type_name()));
    }
    const auto level = player_data.view().find("level");
    // A level of the wrong type was already logged by the loop above and stays as it is.
    if (level != player_data.view().end() && level->is_number()) {
        const std::int64_t was = to_int(*level);
        const std::int64_t now = std::clamp<std::int64_t>(was, 1, GameManager::MAX_LEVEL);
        // A fractional number is rewritten even when its value is in range: 7.0 becomes the
        // integer 7 without a log line, while 45 becomes 30 and 0 becomes 1, both logged.
        if (was != now || !level->is_number_integer()) {
            if (was != now)
                log.warning(strf("存档字段超出范围，已修正: player_data.level %lld → %lld",
                                 static_cast<long long>(was), static_cast<long long>(now)));
            player_data.set("level", now);
        }
    }
}

} // namespace sy
