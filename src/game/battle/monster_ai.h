#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sy {

// A ghost summoned by 希; the hero's blows strike it first (monster_ai.cpp). A ghost with no
// life left is dead and leaves the list on the next ghost step.
struct Summon {
    std::string name;
    double hp = 0.0;
    double max_hp = 0.0;
    double shield = 0.0;
    std::int64_t id = 0;
    std::int64_t attack = 0;
    std::int64_t defense = 0;
    double crit_rate = 0.0;   // percent
    double crit_damage = 0.0; // percent
    double base_hit = 90.0, hit = 0.0;
    double base_evasion = 20.0, evasion = 0.0;
    double summon_time = 0.0;
    double last_attack_time = 0.0;
    double normal_attack_cooldown = 1.0;
    double normal_attack_multiplier = 1.0;

    bool alive() const { return hp > 0.0; }
};

// The line of a monster's normal blow (monster name, damage).
inline constexpr const char* NORMAL_BLOW_LINE =
    "[color=yellow]%s[/color]攻击，造成[color=red]%lld[/color]伤害！";
// The crit form of a blow's line: "暴击" in red before its closing "！".
std::string with_crit(std::string line, bool is_crit);

// How a monster blow is dealt: handed to the parry with a window, or landed at once with
// its own line.
struct MonsterBlow {
    enum class Extra {
        None,
        SnakePoison, // 毒蛇: the blow leaves snake poison behind
        PlagueBoost, // 疫鬼: a blow under the plague mark is raised once more
        Summon,      // 希: no blow, the summoning sequence
    };
    double multiplier = 1.0;
    double window = 0.0;        // above 0: handed to the parry
    const char* line = nullptr; // landed at once: the line, %lld the damage
    bool crit_form = false;     // the line has a form that shows a crit
    Extra extra = Extra::None;
};

// One monster's behaviour by name: its four intervals (seconds), how its normal attack and
// its two skills are dealt.
struct MonsterBehaviour {
    std::string_view name;
    double normal_interval, skill1_interval, skill2_interval, skill3_interval;
    double normal_window; // 0: the normal attack lands at once, with the stun roll
    MonsterBlow skill1, skill2;
};
// The row of a name; every name without rules of its own gets the plain row.
const MonsterBehaviour& monster_behaviour(std::string_view name);

// The monster's action clocks and mechanisms (monster_ai.cpp).
struct MonsterAiState {
    double _monster_last_attack_time = 0.0;
    double _monster_last_skill1_time = 0.0;
    double _monster_last_skill2_time = 0.0;
    double _monster_last_skill3_time = 0.0;
    double _monster_last_special_time = 0.0;
    double _penguin_last_stone_throw_time = 0.0;
    double _penguin_hunger_last_damage_time = 0.0;
    bool _pigeon_end_triggered = false;
    std::vector<Summon> _summons;

    static constexpr std::size_t MAX_SUMMONS = 2;
    std::size_t living_summons() const;
};

} // namespace sy
