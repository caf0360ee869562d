/*
 * Unlocks hero titles by matching the condition text of each codex row to a rule and testing that
 * rule against the player record. A new title is flagged in the codex, appended to the record's
 * unlocked list, queued for display and announced by a signal. One save follows when the whole
 * pass has unlocked something. The record's list decides whether a title is owned or may be worn;
 * the codex flags mirror it and can be set again from it.
 */
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/progression/attribute_sheet.h"
#include "platform/log.h"

namespace sy {

namespace {

enum class TitleRule {
    Always,
    BossDefeated,
    DefeatsAndEscapes,
    FirstPotential,
    PotentialAtMax,
    MaxLevel,
    Aura,
    AbyssFloor,
};

struct TitlePhrase {
    std::string_view phrase;
    TitleRule rule;
    std::int64_t floor; // for the abyss rules
};

// Tried in this order: the first phrase found in a title's condition text decides.
constexpr std::array<TitlePhrase, 11> TITLE_PHRASES = {{
    {"踏上江湖路", TitleRule::Always, 0},
    {"打败过一个boss类怪物", TitleRule::BossDefeated, 0},
    {"战败或者逃跑30次", TitleRule::DefeatsAndEscapes, 0},
    {"点亮第一个职业潜能", TitleRule::FirstPotential, 0},
    {"把一个职业潜能升级至满级", TitleRule::PotentialAtMax, 0},
    {"玩家等级达到满级", TitleRule::MaxLevel, 0},
    {"气场值达到10000", TitleRule::Aura, 0},
    {"通关层级挑战50层", TitleRule::AbyssFloor, 50},
    {"通关层级挑战100层", TitleRule::AbyssFloor, 100},
    {"通关层级挑战150层", TitleRule::AbyssFloor, 150},
    {"通关层级挑战200层", TitleRule::AbyssFloor, 200},
}};

const TitlePhrase* rule_of(std::string_view desc) {
    for (const auto& p : TITLE_PHRASES) {
        // A plain substring test is enough to separate the floors: the 50 phrase has 挑战 directly
        // before its number, so it does not match inside the 150 phrase.
        if (desc.find(p.phrase) != std::string_view::npos) return &p;
    }
    return nullptr;
}

// True when at least one stored potential reaches the level. Values that are not numbers count as
// 0, so the zero entries made by init_profession_potentials do not satisfy level 1.
bool any_potential_at_least(const json& player, std::int64_t level) {
    const json& levels = get_object(player, "profession_potentials");
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        if (to_int(it.value(), 0) >= level) return true;
    }
    return false;
}

bool list_has(const json& list, std::string_view name) {
    if (!list.is_array()) return false;
    for (const auto& e : list) {
        if (e.is_string() && e.get_ref<const std::string&>() == name) return true;
    }
    return false;
}

// The codex's title rows, or nullptr when the codex has none.
json* title_rows(DataManager& data) {
    json& codex = data.encyclopedia_data;
    if (!codex.is_object()) return nullptr;
    auto it = codex.find("称号");
    // The pointer leads into the codex itself, so writes through it change the codex, and it must
    // be fetched again after anything that may alter the rows.
    return (it != codex.end() && it->is_array()) ? &*it : nullptr;
}

// Sets `got` of the first title row of that name.
void mark_title_row(DataManager& data, const std::string& name) {
    json* rows = title_rows(data);
    if (!rows) return;
    for (auto& row : *rows) {
        if (row.is_object() && get_text(row, "name") == name) {
            row["got"] = true;
            return;
        }
    }
}

// Adds name to the unlocked titles (made a list when they are none) unless it is there.
void add_unlocked_title(PlayerRecord& player, const std::string& name, bool once) {
    player.edit("unlocked_titles", [&](json& list) {
        if (!list.is_array()) list = json::array();
        if (!once || !list_has(list, name)) list.push_back(name);
    });
}

} // namespace

std::vector<std::string> GameManager::check_title_unlock_conditions() {
    std::vector<std::string> unlocked;
    if (!player_data.is_object()) player_data = json::object();
    // Made only when missing: a check that unlocks nothing leaves the record unmarked.
    if (!player_data["unlocked_titles"].is_array()) player_data.set("unlocked_titles", json::array());

    // The abyss titles follow the highest floor the abyss ever saw completed, which
    // survives its weekly reset.
    const std::int64_t max_floor = get_int(get_object(player_data, "abyss_progress"), "max_floor_ever", 0);
    // The stored floor only rises: 120 stays when the abyss reports 80. This has to happen before
    // the loop, because the abyss rule reads highest_abyss_floor.
    if (max_floor > get_int(player_data, "highest_abyss_floor", 0))
        player_data.set("highest_abyss_floor", max_floor);

    std::optional<std::int64_t> aura; // computed only when the aura rule is reached
    // Rows are kept by index: a listener of title_unlocked may touch the codex.
    for (std::size_t i = 0;; ++i) {
        const json* rows = title_rows(_data);
        if (!rows || i >= rows->size()) break;
        const json& row = (*rows)[i];
        const std::string name = get_text(row, "name");
        // Rows without a name or with the placeholder name are passed over whatever their
        // condition says.
        if (name.empty() || name == "???") continue;
        // Keeps a title from being queued and announced twice, also when two rows share a name,
        // since the first one's append is already visible here. The codex flag of such a row is
        // left as it is.
        if (list_has(get_list(player_data, "unlocked_titles"), name)) continue;
        const TitlePhrase* rule = rule_of(get_text(row, "desc"));
        if (!rule) continue;

        bool met = false;
        switch (rule->rule) {
        case TitleRule::Always:
            met = true;
            break;
        case TitleRule::BossDefeated:
            met = get_int(player_data, "elite_bosses_defeated", 0) > 0;
            break;
        case TitleRule::DefeatsAndEscapes:
            // Defeats and escapes count together, so 18 and 12 are enough. The saturating sum
            // keeps huge stored counters from overflowing.
            met = saturating_add(get_int(player_data, "total_defeats", 0),
                                 get_int(player_data, "total_escapes", 0)) >= 30;
            break;
        case TitleRule::FirstPotential:
            met = any_potential_at_least(player_data, 1);
            break;
        case TitleRule::PotentialAtMax:
            // The threshold is a literal and not a row's max_level, so a new maximum for
            // potentials has to be carried over here by hand.
            met = any_potential_at_least(player_data, 10);
            break;
        case TitleRule::MaxLevel:
            met = get_int(player_data, "level", 1) >= MAX_LEVEL;
            break;
        case TitleRule::Aura:
            // Computed at most once per call and reused by later aura rows; equipment and level
            // changes made by a listener in between are not seen.
            if (!aura) {
                aura = compute_attribute_sheet(get_int(player_data, "level", 1), player_data,
                                               _data.equipment_data)
                           .aura;
            }
            met = *aura >= 10000;
            break;
        case TitleRule::AbyssFloor:
            met = get_int(player_data, "highest_abyss_floor", 0) >= rule->floor;
            break;
        }
        if (!met) continue;

        json& got_row = (*title_rows(_data))[i];
        if (got_row.is_object()) got_row["got"] = true;
        // Only the new element is marked, so the saves that follow compare that, not the list.
        player_data.append("unlocked_titles", name);
        unlocked.push_back(name);
        _title_unlock_queue.push_back(name);
        _log.info(strf("称号解锁: %s", name.c_str()));
        // Emitted after the list, the flag and the queue are updated, so a listener already finds
        // the title owned. The name is a local copy and survives changes to the codex.
        title_unlocked.emit(name);
    }

    // One save covers all titles of the pass and comes after the listeners, so changes they made
    // to the record are included.
    if (!unlocked.empty()) {
        _saves.save_game(current_slot(), player_data);
    }
    return unlocked;
}

// Hands out titles in the order they were unlocked; an empty string means that none is waiting.
std::string GameManager::pop_title_from_queue() {
    if (_title_unlock_queue.empty()) return "";
    std::string name = std::move(_title_unlock_queue.front());
    _title_unlock_queue.erase(_title_unlock_queue.begin());
    return name;
}

bool GameManager::has_pending_title_unlock() const { return !_title_unlock_queue.empty(); }

std::vector<std::string>& GameManager::get_title_unlock_queue() { return _title_unlock_queue; }

// Grants a title directly, without queue entry, signal or save. The name goes into the record even
// when no codex row carries it, and a repeated call adds no duplicate.
void GameManager::set_title_got(const std::string& title_name) {
    mark_title_row(_data, title_name);
    add_unlocked_title(player_data, title_name, true);
}

bool GameManager::wear_title(const std::string& title_name) {
    // A title that is not owned is refused and the one worn now stays.
    if (!is_title_got(title_name)) return false;
    player_data.set("current_title", title_name);
    return true;
}

bool GameManager::is_title_got(const std::string& title_name) const {
    return list_has(get_list(player_data, "unlocked_titles"), title_name);
}

// Brings the codex flags into line with the record. It only sets flags and never clears one, so
// flags from another record would remain.
void GameManager::apply_unlocked_titles_to_codex() {
    for (const auto& e : get_list(player_data, "unlocked_titles")) {
        if (e.is_string()) mark_title_row(_data, e.get<std::string>());
    }
}

} // namespace sy
