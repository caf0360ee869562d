#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The rules the exploration screen draws from: the health and shield carried from fight to
// fight, the difficulty unlocks, the zone pages, the elite bar, the weather ambience and the
// texts of the hero panel and its popups. The screen keeps no rule of its own.

// ---- carried health and shield ------------------------------------------------------------

struct CarriedHealth {
    double hp = 0.0;
    double max_hp = 0.0;
    double shield = 0.0;
    double max_shield = 0.0;
};

// The four record keys; -1.0 in all of them means the next visit starts full.
inline constexpr const char* CARRIED_HP = "exploration_battle_hp";
inline constexpr const char* CARRIED_MAX_HP = "exploration_battle_max_hp";
inline constexpr const char* CARRIED_SHIELD = "exploration_battle_shield";
inline constexpr const char* CARRIED_MAX_SHIELD = "exploration_battle_max_shield";
// Maximum shield of a worn shield that the shield table does not describe.
inline constexpr double UNKNOWN_SHIELD_VALUE = 100.0;

// The hero's maximum life: final_life of the sheet (100 when it has none).
double sheet_max_life(const json& sheet);
// 0 with no shield worn, else the worn shield's shield_value (100 when unknown).
double worn_shield_maximum(const json& player, const json& equipment_data);
// First visit of a save (no carried health at all): full health, no shield.
void init_carried_health(PlayerRecord& player, double max_hp);
// Brings the carried values to the new maxima and writes all four keys back.
CarriedHealth reconcile_carried_health(PlayerRecord& player, double new_max_hp, double new_max_shield);
// Going home: the next visit starts full.
void reset_carried_health(PlayerRecord& player);

// ---- difficulties ------------------------------------------------------------------------

// The difficulties the best abyss floor opens ("normal" always).
std::set<std::string> unlocked_difficulties(const json& player);
std::string difficulty_unlock_hint(const std::string& difficulty);
std::string difficulty_label(const std::string& difficulty, bool unlocked);
// The chosen difficulty, kept with the slot.
void set_exploration_difficulty(PlayerRecord& player, const std::string& difficulty);

// ---- zone pages --------------------------------------------------------------------------

enum class ZonePageKind { City, Explore, Special };
struct ZonePage {
    ZonePageKind kind = ZonePageKind::Explore;
    std::string special_page; // for Special
};
ZonePage zone_page(const std::string& zone);

// One button of a zone page: its label and the screen it routes to ("" for a handler of
// the screen itself, named by action).
struct ZoneButton {
    const char* label;
    const char* action; // "explore", "home", "stroll", "farming", "journey", "cave" or a screen id
};
std::vector<ZoneButton> zone_page_buttons(const ZonePage& page);
// The shop buttons of 霜雨城 and the screens they open.
bool is_city_shop(std::string_view id);

// ---- the elite bar -----------------------------------------------------------------------

enum class EliteFill { Blue, Yellow, Orange, Red };
struct EliteBar {
    double progress = 0.0; // 0..1
    std::string chance_line;
    std::string track_text;
    EliteFill fill = EliteFill::Blue;
};
EliteBar elite_bar(std::int64_t misses, double chance, std::int64_t guaranteed_after);

// ---- weather ambience --------------------------------------------------------------------

struct WeatherAudioChoice {
    bool play = false;         // the weather's switch is on
    bool has_ambience = false; // the weather has a sound of its own
    std::string weather;
    double volume = 1.0;
};
// Index of a weather in the slot's per-weather audio lists (any other weather takes 晴天's).
std::size_t exploration_weather_audio_index(const std::string& weather);
WeatherAudioChoice exploration_weather_audio(const json& player);

// ---- the hero panel and its popups -------------------------------------------------------

// An accessory id's display name; an entry that is no accessory id is shown as stored.
std::string accessory_display_name(const json& player, const std::string& entry);
// Counts worn entries that are neither "无" nor empty.
std::size_t worn_count(const std::vector<std::string>& worn);
// A break before the character that passes max_chars since the last break (code points).
std::string wrap_text_hard(const std::string& text, std::size_t max_chars = 22);
// An accessory attribute's value: life, attack and defense to the nearest whole number
// (halves away from zero), others with one decimal when they have a fraction.
std::string accessory_value_text(const std::string& attribute_name, double value);

// The record an item of a slot type is described by: the equipment data, and for 饰品 also
// the player's own accessories; an empty object when none.
json exploration_equipment_record(const json& equipment_data, const json& player, const std::string& type,
                                  const std::string& name);

enum class DetailLineKind { Title, Plain, Heading, Good, Bad, Grey, Space };
struct DetailLine {
    DetailLineKind kind = DetailLineKind::Plain;
    std::string text;
    int space = 0; // height of a Space line
};
// The lines of the equipment detail popup, top to bottom.
std::vector<DetailLine> equipment_detail_lines(const json& equipment_data, const json& codex_row,
                                               const json& player, const std::string& type,
                                               const std::string& name);

// Rows of the hero's attribute popup: sheet key and the text shown when it is missing.
struct AttributeRow {
    const char* key;
    const char* fallback;
};
extern const std::vector<std::vector<AttributeRow>> ATTRIBUTE_POPUP_GROUPS;

} // namespace sy
