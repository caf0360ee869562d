#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/player_record.h"
#include "game/progression/bonus_tables.h"
#include "platform/json.h"

namespace sy {

class GameManager;
class Log;

// What the two training screens buy and how: the display groups, the cost rules, single
// and one-click raises and the current-gain texts of the effect lines. The rows
// themselves (effects, costs, descriptions) are BODY_TECHNIQUES and PROFESSION_POTENTIALS.

// ---- display groups --------------------------------------------------------------------
struct BodyTechniqueCategory {
    const char* name;
    std::array<const char*, 3> techniques;
};

inline constexpr std::array<BodyTechniqueCategory, 5> BODY_TECHNIQUE_CATEGORIES{{
    {"拳法类", {"金钢拳", "破风掌", "震天脚"}},
    {"身法类", {"疾风步", "幻影分身术", "轻云步"}},
    {"防御类", {"铁布衫", "金钟罩", "铜墙铁壁"}},
    {"攻击类", {"铁砂掌", "连环腿法", "霸王拳"}},
    {"恢复类", {"内功心法", "生机诀", "复原术"}},
}};

// One profession's five categories; each category holds the one potential of its name.
struct PotentialGroup {
    const char* profession;
    std::array<const char*, 5> categories;
};

inline constexpr std::array<PotentialGroup, 4> PROFESSION_POTENTIAL_CATEGORIES{{
    {"锦衣卫", {"锦衣内功", "官威震慑", "密探身法", "审讯拷问", "锦衣卫魂"}},
    {"武士", {"剑道心法", "武士道精神", "居合斩法", "流水剑势", "无我无相"}},
    {"特辖军", {"军用体能", "军阵战术", "军事器械", "统帅气质", "不灭战魂"}},
    {"符咒术士", {"符咒修炼", "符文学派", "元素掌控", "符咒连锁", "咒术奥义"}},
}};

// nullptr for a profession without potentials (the empty one included).
const PotentialGroup* find_potential_group(std::string_view profession);

// ---- record reads ------------------------------------------------------------------------
// Levels and balances are read as whole numbers (fraction dropped, 0 when absent).
// A negative level counts as 0, so a tampered save can never make a raise pay out.
std::int64_t body_technique_level(const json& player, std::string_view name);
std::int64_t profession_potential_level(const json& player, std::string_view name);
std::int64_t fight_qi_balance(const json& player);
std::int64_t fame_balance(const json& player);

// Adds every row missing from the level map at level 0; levels already there stay.
// A map of the wrong type is logged and started afresh.
void init_body_techniques(PlayerRecord& player, Log& log);
void init_profession_potentials(PlayerRecord& player, Log& log);

// ---- cost rules --------------------------------------------------------------------------
// From level L to L + 1: cost_base + cost_scale x L fight qi.
std::int64_t body_technique_step_cost(const BodyTechniqueRow& row, std::int64_t level);
// From level L to the maximum (0 at or past it).
std::int64_t body_technique_cost_to_max(const BodyTechniqueRow& row, std::int64_t level);
// From level L to L + 1: base_cost + floor(L x base_cost / 2) fame.
std::int64_t profession_potential_step_cost(const ProfessionPotentialRow& row, std::int64_t level);
std::int64_t profession_potential_cost_to_max(const ProfessionPotentialRow& row, std::int64_t level);

// Below the maximum and the balance covers the next step.
bool can_upgrade_body_technique(const json& player, const BodyTechniqueRow& row);
bool can_upgrade_profession_potential(const json& player, const ProfessionPotentialRow& row);

// ---- raises ------------------------------------------------------------------------------
struct SingleUpgrade {
    bool upgraded = false;
    std::int64_t new_level = 0;
    std::int64_t cost = 0;
};

// One level, paid from the balance; nothing happens at the maximum or when short.
SingleUpgrade upgrade_body_technique(PlayerRecord& player, std::string_view name, Log& log);
SingleUpgrade raise_profession_potential(PlayerRecord& player, std::string_view name, Log& log);
// The screen's single raise: the raise, then the title check when a level was bought.
SingleUpgrade upgrade_profession_potential(GameManager& gm, Log& log, std::string_view name);

struct OneClickUpgrade {
    bool ran = false; // false only for a profession without potentials
    std::int64_t levels = 0;
    std::int64_t spent = 0;
    std::vector<std::string> bought;
    std::vector<std::string> skipped;
};

// Each row in display order is bought whole to its maximum or skipped; the walk ends after
// the first category that leaves the balance at 0 or less. No title check.
OneClickUpgrade one_click_upgrade_body_techniques(PlayerRecord& player, Log& log);
OneClickUpgrade one_click_upgrade_profession_potentials(PlayerRecord& player, Log& log);

// ---- current-gain texts --------------------------------------------------------------------
// "攻击力+10" at level 3 reads 攻击力+30; "普攻冷却减少0.04秒" reads 普攻冷却减少0.12秒.
std::string body_technique_effect_value(std::string_view effect, std::int64_t level);
// "攻击力+20→+200（每级+20）" at level 3 reads 攻击力+60; "技能冷却-2%→-20%（每级-2%）" reads 技能冷却-6%.
std::string profession_potential_effect_value(std::string_view effect, std::int64_t level);

// A real with a fixed number of decimals, the same in every locale.
std::string fixed_decimals(double value, int decimals);

} // namespace sy
