#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/json.h"

namespace sy {

// Every key a bonus table can hold. Which keys a table shows depends on its kind.
enum class Bonus : std::uint8_t {
    life,
    life_fixed,
    attack,
    attack_fixed,
    defense,
    defense_fixed,
    damage_reduce,
    damage_add,
    crit_rate,
    crit_damage,
    speed,
    evasion,
    hit,
    stun_chance,
    attack_speed,
    battle_recovery,
    battle_recovery_fixed,
    attack_range,
    attack_range_fixed,
    normal_attack_cooldown_reduce,
    zhao_ling_limit,
    skill1_cooldown_reduce,
    skill2_cooldown_reduce,
    skill3_cooldown_reduce,
    skill1_charge_time_reduce,
    count,
};
inline constexpr std::size_t BONUS_COUNT = static_cast<std::size_t>(Bonus::count);

const char* bonus_key(Bonus b);
std::optional<Bonus> bonus_from_key(std::string_view key);

enum class BonusKind { Technique, Potential, Gear };

// The keys of one kind of table, in the order the record lists them.
std::span<const Bonus> bonus_keys(BonusKind kind);
bool is_bonus_key_of(BonusKind kind, Bonus b);

// A bonus table as numbers; keys outside its kind simply stay 0.
struct BonusTable {
    std::array<double, BONUS_COUNT> v{};
    double& operator[](Bonus b) { return v[static_cast<std::size_t>(b)]; }
    double operator[](Bonus b) const { return v[static_cast<std::size_t>(b)]; }
};

// The record form: every key of the kind present, as a real.
json bonus_table_to_json(const BonusTable& table, BonusKind kind);

// ---- body techniques ------------------------------------------------------------------
struct BodyTechniqueRow {
    const char* name;
    const char* category;
    std::array<const char*, 2> effects;
    int max_level;
    int cost_base;
    int cost_scale;
};

// One row a line, as the table it is.
// clang-format off
inline constexpr std::array<BodyTechniqueRow, 15> BODY_TECHNIQUES{{
    {"金钢拳", "拳法类", {"攻击力+10", "暴击率+2%"}, 5, 50, 30},
    {"破风掌", "拳法类", {"攻击力+8", "命中+5%"}, 5, 45, 25},
    {"震天脚", "拳法类", {"攻击力+10", "眩晕概率+2%"}, 5, 60, 35},
    {"疾风步", "身法类", {"攻击范围+0.2", "闪避+1%"}, 5, 40, 20},
    {"幻影分身术", "身法类", {"普攻冷却减少0.04秒", "暴击率+5%"}, 5, 70, 40},
    {"轻云步", "身法类", {"攻击范围+0.2", "伤害减免+6%"}, 5, 55, 30},
    {"铁布衫", "防御类", {"生命值+30", "防御力+4"}, 5, 50, 25},
    {"金钟罩", "防御类", {"生命值+20", "伤害减免+8%"}, 5, 65, 35},
    {"铜墙铁壁", "防御类", {"防御+5", "生命值+40"}, 5, 60, 30},
    {"铁砂掌", "攻击类", {"攻击力+10", "伤害减免+6%"}, 5, 55, 30},
    {"连环腿法", "攻击类", {"攻击力+12", "暴击伤害+14%"}, 5, 50, 25},
    {"霸王拳", "攻击类", {"暴击率+5%", "暴击伤害+18%"}, 5, 75, 45},
    {"内功心法", "恢复类", {"生命值+15", "战斗恢复+2"}, 5, 45, 20},
    {"生机诀", "恢复类", {"生命值+20", "伤害减免+2%"}, 5, 60, 30},
    {"复原术", "恢复类", {"生命+40", "战斗恢复+5"}, 5, 70, 40},
}};
// clang-format on

// ---- profession potentials ------------------------------------------------------------
struct ProfessionPotentialRow {
    const char* name;
    const char* profession;
    std::array<const char*, 3> effects; // nullptr past the last text
    int max_level;
    int base_cost;
    const char* description;
    std::size_t effect_count() const { return effects[2] ? 3 : 2; }
};

// One row a line, as the table it is.
// clang-format off
inline constexpr std::array<ProfessionPotentialRow, 20> PROFESSION_POTENTIALS{{
    {"锦衣内功", "锦衣卫",
     {"攻击力+20→+200（每级+20）", "生命值+100→+1000（每级+100）", "防御力+5→+50（每级+5）"}, 10, 60,
     "锦衣卫代代相传的护体内功"},
    {"官威震慑", "锦衣卫",
     {"暴击伤害+5%→+50%（每级+5%）", "伤害加成+2%→+20%（每级+2%）", "眩晕概率+0.5%→+5%（每级+0.5%）"}, 10,
     55, "飞鱼服下，官威慑人心魄"},
    {"密探身法", "锦衣卫",
     {"攻击范围+0.3→+3（每级+0.3）", "防御力+3→+30（每级+3）", "暴击伤害+2.5%→+25%（每级+2.5%）"}, 10, 50,
     "潜行暗巷，来去无踪"},
    {"审讯拷问", "锦衣卫", {"暴击伤害+1.5%→+15%（每级+1.5%）", "生命值+50→+500（每级+50）", nullptr}, 10, 45,
     "诏狱深处，问尽虚实"},
    {"锦衣卫魂", "锦衣卫",
     {"攻击力+15→+150（每级+15）", "伤害加成+6%→+60%（每级+6%）", "诏狱令上限+0.7→+7（每级+0.7）"}, 10, 80,
     "天子亲军，忠魂不灭"},
    {"剑道心法", "武士",
     {"攻击力+15→+150（每级+15）", "生命值+110→+1100（每级+110）", "防御力+6→+60（每级+6）"}, 10, 65,
     "心正则剑正，一念通明"},
    {"武士道精神", "武士",
     {"生命值+100→+1000（每级+100）", "伤害减免+2%→+20%（每级+2%）", "暴击伤害+2%→+20%（每级+2%）"}, 10, 60,
     "以命守义，宁折不弯"},
    {"居合斩法", "武士",
     {"攻击力+5→+50（每级+5）", "暴击伤害+5%→+50%（每级+5%）", "眩晕概率+0.5%→+5%（每级+0.5%）"}, 10, 70,
     "刀未出鞘，胜负已分"},
    {"流水剑势", "武士",
     {"伤害加成+5%→+50%（每级+5%）", "战斗恢复+1→+10（每级+1）", "暴击率+0.8%→+8%（每级+0.8%）"}, 10, 55,
     "剑如流水，绵绵不绝"},
    {"无我无相", "武士",
     {"生命值+100→+1000（每级+100）", "技能一蓄力达到无视防御的蓄力时间减少0.3秒→3秒（每级-0.3秒）",
      "暴击伤害+6%→+60%（每级+6%）"},
     10, 85, "忘却自身，刀即是我"},
    {"军用体能", "特辖军",
     {"生命值+50→+500（每级+50）", "攻击力+15→+150（每级+15）", "防御力+10→+100（每级+10）"}, 10, 55,
     "北国铁骑的筋骨锤炼"},
    {"军阵战术", "特辖军",
     {"防御力+5→+50（每级+5）", "暴击率+1%→+10%（每级+1%）", "暴击伤害+5%→+50%（每级+5%）"}, 10, 50,
     "列阵如山，进退有度"},
    {"军事器械", "特辖军",
     {"攻击力+6→+60（每级+6）", "伤害加成+6%→+60%（每级+6%）", "暴击伤害+6%→+60%（每级+6%）"}, 10, 60,
     "精通军械，斧刃生寒"},
    {"统帅气质", "特辖军",
     {"伤害加成+5%→+50%（每级+5%）", "伤害减免+1%→+10%（每级+1%）", "伤害加成+3%→+30%（每级+3%）"}, 10, 45,
     "一声号令，万军从之"},
    {"不灭战魂", "特辖军",
     {"技能二冷却减少0.3秒→3秒（每级-0.3秒）", "技能一冷却减少0.5秒→5秒（每级-0.5秒）",
      "防御力+15→+150（每级+15）"},
     10, 75, "战魂不灭，虽死犹战"},
    {"符咒修炼", "符咒术士",
     {"法力值+15%→+150%（每级+15%）", "法力回复+3%→+30%（每级+3%）", "召唤物伤害+8%→+80%（每级+8%）"}, 10,
     50, "朱砂黄纸，日夜勤修"},
    {"符文学派", "符咒术士",
     {"召唤物伤害+10%→+100%（每级+10%）", "暴击率+2.5%→+25%（每级+2.5%）", "技能冷却-2%→-20%（每级-2%）"},
     10, 55, "博采诸家符文之长"},
    {"元素掌控", "符咒术士", {"召唤物伤害+12%→+120%（每级+12%）", "暴击伤害+6%→+60%（每级+6%）", nullptr}, 10,
     60, "驭使五行，呼风唤雷"},
    {"符咒连锁", "符咒术士", {"召唤物伤害+6%→+60%（每级+6%）", "技能范围+8%→+80%（每级+8%）", nullptr}, 10,
     50, "一符引动万符相随"},
    {"咒术奥义", "符咒术士",
     {"召唤物伤害+15%→+150%（每级+15%）", "暴击伤害+8%→+80%（每级+8%）", "全属性+2%→+20%（每级+2%）"}, 10,
     80, "道门秘传，咒通天地"},
}};
// clang-format on

const BodyTechniqueRow* find_body_technique(std::string_view name);
const ProfessionPotentialRow* find_profession_potential(std::string_view name);

// What one effect text gives: the key and the amount it adds.
struct EffectGain {
    Bonus key;
    double amount;
};

// A technique text at a level: amount x level on the key of the first phrase found.
std::optional<EffectGain> body_technique_effect_gain(std::string_view effect, std::int64_t level);
// A potential text at a level: (full-level value / max level) x level.
std::optional<EffectGain> profession_potential_effect_gain(std::string_view effect, std::int64_t level,
                                                           std::int64_t max_level);

// The tables of a player record (keys `body_techniques` and `profession_potentials`).
BonusTable body_technique_bonuses(const json& player);
BonusTable profession_potential_bonuses(const json& player);

} // namespace sy
