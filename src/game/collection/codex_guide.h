#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The illustrated guide's own rules: its tabs, the status word and second line of a row,
// the monster and relic groups, and the level-scaling preview. The preview keeps its own
// rule on purpose: it runs on from tier to tier and scales the rates too, unlike the battle.
namespace codex {

const std::vector<std::string>& TABS();
bool is_tab(const std::string& name);

struct RowText {
    std::string first;  // "%s [%s]"
    std::string status; // 已获得 / 未获得 / 隐藏职业
    std::string second; // small grey line, cut to 30 characters
    enum class Tone { Got, Missing, Hidden, GoldGot } tone = Tone::Missing;
};
// is_got answers is_encyclopedia_got(category, name).
template <class F>
RowText codex_row(const std::string& tab, const json& row, const std::string& profession, F&& is_got);
RowText codex_row_impl(const std::string& tab, const json& row, const std::string& profession, bool got_mark);

// A text cut to n code points with "..." behind when longer.
std::string cut(const std::string& text, std::size_t n);
// Inserts a line break before the character that would be the (n+1)-th of a line.
std::string _wrap_text_hard(const std::string& text, std::size_t max_chars = 22);

inline const char* const MONSTER_GROUPS[] = {"人类", "野兽", "灵异", "boss", "其他"};
struct MonsterGroup {
    std::string name;
    std::vector<std::size_t> entries; // indices into the monster table
};
// The five groups in order (an empty group but 其他 is left out); the "???" entry in none.
std::vector<MonsterGroup> monster_groups(const json& monsters);
// The index of the special "???" entry, or -1.
std::int64_t special_monster(const json& monsters);

struct RelicGroup {
    std::string name; // 天铭 / 凡铭
    std::vector<std::size_t> entries;
};
std::vector<RelicGroup> relic_groups(const json& relics);

// The preview's multiplier at a level (1.0 when the monster does not scale or no tier holds it).
double _calculate_level_scaling(std::int64_t monster_level, const json& scaling_data);
json _get_scaled_monster_data(const json& monster_data, std::int64_t target_level);
bool scales(const json& monster);
std::int64_t aura(const json& shown);

// The six test-level buttons.
enum class LevelButton { Minus, Plus, Max, Min, Minus10, Plus10 };
std::int64_t step_test_level(std::int64_t level, LevelButton button, const json& scaling_data);

// "- %s +%s%s" of an accessory attribute: life, attack and defense round half away from zero;
// others show one decimal when they have a fraction.
std::string accessory_attribute_line(const json& attribute);
// The progress line of a title, "" for titles that have none.
std::string title_progress(const std::string& title, const json& player);
// The mechanic lines of a relic popup, each ending with a line break.
std::string relic_mechanic_text(const json& mechanic);

struct ProfessionDetail {
    const char* name;
    const char* bg_img;
    std::vector<std::string> detail;
};
// PROFESSION_DETAIL_DATA; nullptr for a name without an entry (the hidden "???").
const ProfessionDetail* profession_detail(const std::string& name);

template <class F>
RowText codex_row(const std::string& tab, const json& row, const std::string& profession, F&& is_got) {
    const std::string category = tab;
    return codex_row_impl(tab, row, profession, is_got(category, get_text(row, "name")));
}

} // namespace codex

// Another screen asks the guide to open on a tab (codex_tab).
void request_codex_tab(PlayerRecord& player, const std::string& tab);
// The tab asked for, when it is one of the guide's: the request is then cleared ("").
std::optional<std::string> take_codex_tab_request(PlayerRecord& player);

} // namespace sy
