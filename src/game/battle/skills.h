#pragma once
#include <map>
#include <string>
#include <vector>

namespace sy {

// Skill row, cooldowns and the profession resource (skills.cpp).
struct SkillCooldown {
    double cooldown = 0.0;
    double last_used = -999.0; // every key starts ready
};

struct PendingSkillDamage {
    double due_time = 0.0;
    double multiplier = 1.0;
};

struct SkillState {
    std::map<std::string, SkillCooldown> _skill_cooldowns; // "skill1" .. "skill3", "normal_attack"
    std::string _special_resource_name;
    double _special_resource_current = 0.0;
    double _special_resource_max = 0.0;
    double _special_resource_regen_timer = 0.0; // own regeneration, 2.5 s per point
    double _xiuchun_regen_timer = 0.0;          // the 绣春刀's 0.5 per second
    double _no_regen_until = 0.0;
    std::vector<PendingSkillDamage> _skill2_pending_damages;
    // Press and charge of skills 1 and 3 on the battle clock.
    bool _skill1_pressed = false;
    double _skill1_press_time = 0.0;
    bool _skill3_pressed = false;
    double _skill3_press_time = 0.0;
};

} // namespace sy
