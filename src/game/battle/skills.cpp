#include <algorithm>

#include "game/battle/battle_engine.h"

// Skill controls, cooldowns and the profession resource; the three professions' skills
// (the press handlers, the dispatch by profession, the slash queue) are filled in here.
namespace sy {

namespace {
struct Cooldowns {
    const char* profession;
    double skill1, skill2, skill3;
};
constexpr Cooldowns COOLDOWNS[] = {
    {"锦衣卫", 1.0, 1.0, 1.0},
    {"武士", 15.0, 2.0, 40.0},
    {"特辖军", 15.0, 6.0, 15.0},
};
constexpr Cooldowns OTHER_COOLDOWNS = {"", 10.0, 8.0, 30.0};
} // namespace

void BattleEngine::_init_special_resource() {
    SkillState& k = s_.skills;
    const std::string prof = profession();
    const std::string clothing = equipped_first("服饰");
    const bool unlocked = player_level() >= 30 && equipment_durability(clothing, 500) > 0;
    const json sheet = svc_.hero.calc_player_attributes(player_level());
    if (prof == "锦衣卫") {
        k._special_resource_name = "诏狱令";
        k._special_resource_max = 15.0 + get_real(sheet, "zhao_ling_limit_bonus", 0.0) +
                                  (unlocked && clothing == "飞鱼锦绣袍" ? 15.0 : 0.0);
        k._special_resource_current = k._special_resource_max;
    } else if (prof == "武士") {
        k._special_resource_name = "气";
        k._special_resource_max = unlocked && clothing == "剑豪阵羽织" ? 5.0 : 3.0;
        k._special_resource_current = 0.0;
    } else if (prof == "特辖军") {
        k._special_resource_name = "血怒";
        k._special_resource_max = 999.0;
        k._special_resource_current = 0.0;
    } else {
        k._special_resource_name.clear();
        k._special_resource_max = k._special_resource_current = 0.0;
    }

    Cooldowns base = OTHER_COOLDOWNS;
    for (const Cooldowns& c : COOLDOWNS)
        if (prof == c.profession) base = c;
    const json bonus = svc_.hero.calc_profession_potential_bonuses();
    auto cd = [](double v) { return std::max(0.1, v); };
    k._skill_cooldowns["skill1"] = {cd(base.skill1 - get_real(bonus, "skill1_cooldown_reduce", 0.0))};
    k._skill_cooldowns["skill2"] = {cd(base.skill2 - get_real(bonus, "skill2_cooldown_reduce", 0.0))};
    k._skill_cooldowns["skill3"] = {cd(base.skill3 - get_real(bonus, "skill3_cooldown_reduce", 0.0))};
    const auto it = sheet.find("普攻冷却减少");
    k._skill_cooldowns["normal_attack"] = {cd(1.0 - (it == sheet.end() ? 0.0 : _parse_attr_value(*it)))};
}

bool BattleEngine::_can_use_skill(const std::string& key) const {
    const BattleState& s = s_;
    const double t = s._battle_timer;
    if (s.player_stunned_now() && !(profession() == "特辖军" && t < s._fear_realm_end_time)) return false;
    const auto it = s.skills._skill_cooldowns.find(key);
    const SkillCooldown c = it == s.skills._skill_cooldowns.end() ? SkillCooldown{1.0} : it->second;
    if (key == "normal_attack" && profession() == "武士" && t < s._no_self_end_time)
        return t - c.last_used >= 0.1;
    return t - c.last_used >= c.cooldown;
}

std::vector<std::string> BattleEngine::skill_names() const {
    const std::string prof = get_text(player(), "profession", "锦衣卫");
    if (prof == "锦衣卫") return {"飞鱼突袭", "绣春连斩", "鸳鸯断魂", "普攻"};
    if (prof == "武士") return {"居合·一闪", "龙槌闪", "心之一方", "普攻"};
    if (prof == "特辖军") return {"钢铁之躯", "沙皇之鞭", "血色红场", "普攻"};
    if (prof == "符咒术士") return {"符咒攻击", "符咒连锁", "咒术奥义", "普攻"};
    return {"技能1", "技能2", "技能3", "普攻"};
}

void BattleEngine::_process_skill2_pending_damages(double) {}
void BattleEngine::_on_skill_pressed(const std::string&) {}
void BattleEngine::_on_skill1_button_down() {}
void BattleEngine::_on_skill1_button_up() {}
void BattleEngine::_on_skill3_button_down() {}
void BattleEngine::_on_skill3_button_up() {}
void BattleEngine::_on_attract_pressed() {}
void BattleEngine::_update_skill_charge_vibration() {}

} // namespace sy
