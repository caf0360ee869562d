#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sy {

// Skill row, cooldowns and the profession resource (skills.cpp and the three kits in
// skills_jinyiwei.cpp, skills_wushi.cpp, skills_texiajun.cpp).
struct SkillCooldown {
    double cooldown = 0.0;
    double last_used = -999.0; // every key starts ready
};

// One queued slash of 绣春连斩; its damage was fixed when it was queued.
struct PendingSlash {
    double time = 0.0; // battle clock at which it lands
    std::int64_t damage = 0;
    std::string slash_message;
    std::string crit_text;
};

struct SkillState {
    std::map<std::string, SkillCooldown> _skill_cooldowns; // "skill1" .. "skill3", "normal_attack"
    std::string _special_resource_name;
    double _special_resource_current = 0.0;
    double _special_resource_max = 0.0;
    double _special_resource_regen_timer = 0.0; // own regeneration, 2.5 s per point
    double _xiuchun_regen_timer = 0.0;          // the 绣春刀's 0.5 per second
    double _no_regen_until = 0.0;

    // Slashes in landing order of their casts, and the sum landed since the queue was
    // last empty (overlapping casts add up into one completion line).
    std::vector<PendingSlash> _skill2_pending_damages;
    std::int64_t _skill2_landed_total = 0;

    // Press and charge of skills 1 and 3, measured on the battle clock.
    bool _skill1_is_pressing = false;
    double _skill1_press_start_time = 0.0;
    bool _skill1_charge_vibrated = false;
    double _skill1_charge_time = 0.0; // the last measured hold, read and cleared by 居合·一闪
    bool _skill3_is_pressing = false;
    double _skill3_press_start_time = 0.0;
    bool _skill3_charge_vibrated = false;
    bool _skill3_is_long_press = false; // read and cleared by 鸳鸯断魂

    // Relic modes hide the four skill buttons while they run; hidden buttons take no press.
    bool _skill_buttons_hidden = false;
};

} // namespace sy
