/*
 * Turns button events into battle actions. Skills 1 and 3 act on release, after the hold has been
 * measured, while skill 2 and the normal attack act on a tap; both paths meet in
 * _on_skill_pressed, which tests cooldown, reach and the forced miss before one profession's
 * function runs. That function answers whether the action took place, and a cooldown starts on
 * that answer. Presses, cooldowns and queued slashes are all timed on _battle_timer. Set-up fills
 * the resource and the cooldown table from profession, level, gear and the hero sheet.
 */
#include <algorithm>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

// Skill controls: the four buttons with their cooldowns, the press and hold of skills 1
// and 3, reach and the forced miss, the hand-off to the profession's kit (or the default
// path of any other profession), the profession resource at set-up, attract and the
// queued slashes of 绣春连斩.
namespace sy {

namespace {
// Base seconds per profession, before the hero's potential bonuses shorten them.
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
// Floor under every reduced cooldown, and also the 武士's normal attack interval while
// _no_self_end_time lies ahead.
constexpr double MIN_COOLDOWN = 0.1;
constexpr double LONG_PRESS = 1.0;  // 鸳鸯断魂's long press
constexpr int CHARGE_BUZZ_MS = 100; // a full charge is felt whatever the parry setting says

// A key without an entry counts as a 1 s cooldown.
void start_cooldown(SkillState& k, const std::string& key, double now) {
    // try_emplace leaves an existing entry as it is, so its cooldown length survives and just
    // last_used moves. The 1 s for a missing key matches the fallback in _can_use_skill.
    k._skill_cooldowns.try_emplace(key, SkillCooldown{1.0}).first->second.last_used = now;
}
} // namespace

// ---- commands: only what the shown buttons could deliver --------------------------------

void BattleEngine::skill_down(const std::string& key) {
    // No buttons while a popup stands in place of the view or a relic mode hides them.
    if (!s_._ui_created || s_.skills._skill_buttons_hidden) return;
    // Skill 2 and the normal attack have no hold, so they are ignored here and come in through
    // skill_tap.
    if (key == "skill1")
        _on_skill1_button_down();
    else if (key == "skill3")
        _on_skill3_button_down();
    else
        return;
    _setup_ui();
}

void BattleEngine::skill_up(const std::string& key) {
    if (!s_._ui_created || s_.skills._skill_buttons_hidden) {
        // The buttons went away during the hold: cancel it instead of firing, or the stale press
        // would still count as held once they are back.
        _drop_skill_presses();
        return;
    }
    if (key == "skill1")
        _on_skill1_button_up();
    else if (key == "skill3")
        _on_skill3_button_up();
    else
        return;
    _setup_ui();
}

void BattleEngine::skill_tap(const std::string& key) {
    if (!s_._ui_created || s_.skills._skill_buttons_hidden) return;
    // Skills 1 and 3 are turned away because their action needs the hold measured between down and
    // up.
    if (key != "skill2" && key != "normal_attack") return;
    _on_skill_pressed(key);
    _setup_ui();
}

void BattleEngine::attract() {
    if (!s_._ui_created || !s_._show_attract_button) return;
    _on_attract_pressed();
    _setup_ui();
}

// ---- set-up -----------------------------------------------------------------------------

void BattleEngine::_init_special_resource() {
    SkillState& k = s_.skills;
    const std::string prof = profession();
    const std::string clothing = equipped_first("服饰");
    // One condition for both costume bonuses below: level 30 and a costume with durability left.
    const bool unlocked = player_level() >= 30 && equipment_durability(clothing, 500) > 0;
    const json sheet = _svc.hero.calc_player_attributes(player_level());
    if (prof == "锦衣卫") {
        k._special_resource_name = "诏狱令";
        // With a sheet bonus of 3 and the robe unlocked the limit is 15 + 3 + 15 = 33. This
        // resource starts full; the other two start at 0 and must be earned.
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
    // Runs for every profession, also those without a resource.
    _init_skill_cooldowns();
}

void BattleEngine::_init_skill_cooldowns() {
    const std::string prof = profession();
    Cooldowns base = OTHER_COOLDOWNS;
    for (const Cooldowns& c : COOLDOWNS)
        if (prof == c.profession) base = c;
    const json bonus = _svc.hero.calc_profession_potential_bonuses();
    auto floor_at_min = [](double v) { return std::max(MIN_COOLDOWN, v); };
    auto& cds = s_.skills._skill_cooldowns;
    // Rebuilding the table drops every last_used too, so all four keys are ready afterwards.
    cds.clear();
    cds["skill1"] = {floor_at_min(base.skill1 - get_real(bonus, "skill1_cooldown_reduce", 0.0))};
    // For the 武士 a reduction of 0.5 gives 2.0 - 0.5 = 1.5 s; one of 2.5 would give -0.5 and is
    // raised to 0.1 s.
    cds["skill2"] = {floor_at_min(base.skill2 - get_real(bonus, "skill2_cooldown_reduce", 0.0))};
    cds["skill3"] = {floor_at_min(base.skill3 - get_real(bonus, "skill3_cooldown_reduce", 0.0))};
    // The sheet shows the normal attack's reduction in tenths of a second ("0.4 秒").
    const json sheet = _svc.hero.calc_player_attributes(player_level());
    const auto it = sheet.find("普攻冷却减少");
    const double reduce = it == sheet.end() ? 0.0 : _parse_attr_value(*it);
    // A sheet value of 0.4 leaves 0.6 s; without the entry the full second stays.
    cds["normal_attack"] = {floor_at_min(1.0 - reduce)};
}

// ---- usability and the press handlers ---------------------------------------------------

bool BattleEngine::_can_use_skill(const std::string& key) const {
    const BattleState& s = s_;
    const double t = s._battle_timer;
    // A stun blocks all keys, except for the 特辖军 while _fear_realm_end_time is still ahead.
    if (s.player_stunned_now() &&
        !(profession() == "特辖军" && battle_time::before(t, s._fear_realm_end_time)))
        return false;
    const auto it = s.skills._skill_cooldowns.find(key);
    const SkillCooldown c = it == s.skills._skill_cooldowns.end() ? SkillCooldown{1.0} : it->second;
    // The stored cooldown is bypassed, not changed, so the normal pace returns by itself when the
    // window ends.
    if (key == "normal_attack" && profession() == "武士" && battle_time::before(t, s._no_self_end_time))
        return battle_time::elapsed(t, c.last_used, MIN_COOLDOWN);
    return battle_time::elapsed(t, c.last_used, c.cooldown);
}

// Records the start of the hold; no blow falls and no cooldown starts until the release.
void BattleEngine::_on_skill1_button_down() {
    if (!s_._battle_active || !_can_use_skill("skill1")) return;
    SkillState& k = s_.skills;
    k._skill1_press_start_time = s_._battle_timer;
    k._skill1_is_pressing = true;
    k._skill1_charge_vibrated = false;
}

void BattleEngine::_on_skill1_button_up() {
    SkillState& k = s_.skills;
    if (!k._skill1_is_pressing) return; // the press was ignored
    k._skill1_is_pressing = false;
    // Must be stored before _on_skill_pressed, since the skill reads it there. Pressed at 12.0 and
    // released at 14.5 gives a charge of 2.5 s.
    k._skill1_charge_time = s_._battle_timer - k._skill1_press_start_time;
    _on_skill_pressed("skill1");
}

void BattleEngine::_on_skill3_button_down() {
    if (!s_._battle_active || !_can_use_skill("skill3")) return;
    SkillState& k = s_.skills;
    k._skill3_press_start_time = s_._battle_timer;
    k._skill3_is_pressing = true;
    k._skill3_charge_vibrated = false;
}

void BattleEngine::_on_skill3_button_up() {
    SkillState& k = s_.skills;
    if (!k._skill3_is_pressing) return;
    k._skill3_is_pressing = false;
    // Measured anew at each accepted release, so an earlier long press cannot carry over. Pressed
    // at 20.0, a release at 21.5 is long and one at 20.4 is short.
    k._skill3_is_long_press = battle_time::elapsed(s_._battle_timer, k._skill3_press_start_time, LONG_PRESS);
    _on_skill_pressed("skill3");
}

// With both flags down, a later release returns at once and no charge buzz can come.
void BattleEngine::_drop_skill_presses() {
    s_.skills._skill1_is_pressing = false;
    s_.skills._skill3_is_pressing = false;
}

void BattleEngine::_check_charge_vibration() {
    SkillState& k = s_.skills;
    const double t = s_._battle_timer;
    const std::string prof = profession();
    // The vibrated flag keeps this to one buzz per hold, however many steps follow; the next
    // button down re-arms it.
    if (prof == "武士" && k._skill1_is_pressing && !k._skill1_charge_vibrated &&
        battle_time::elapsed(t, k._skill1_press_start_time, full_charge_time())) {
        k._skill1_charge_vibrated = true;
        vibrate_direct(CHARGE_BUZZ_MS);
    }
    // The robe is asked for because the long press is refused without it, so a buzz would promise
    // a charge that does not exist.
    if (prof == "锦衣卫" && k._skill3_is_pressing && !k._skill3_charge_vibrated &&
        battle_time::elapsed(t, k._skill3_press_start_time, LONG_PRESS) && jinyiwei_robe_unlocked()) {
        k._skill3_charge_vibrated = true;
        vibrate_direct(CHARGE_BUZZ_MS);
    }
}

// ---- one action -------------------------------------------------------------------------

void BattleEngine::_on_skill_pressed(const std::string& key) {
    BattleState& s = s_;
    // Tested again although button down did so: a stun or the end of the fight may have come
    // during the hold.
    if (!s._battle_active || !_can_use_skill(key)) return;
    // Out of reach costs nothing: no cooldown starts, and a pending forced miss stays for the next
    // action.
    if (!s.in_reach()) {
        _add_battle_message("[color=red]敌人不在攻击范围内！[/color]");
        return;
    }
    // The miss is used up by this one action. It starts the cooldown, but the profession's
    // function never runs, so no resource is spent.
    if (s._player_next_attack_miss) {
        s._player_next_attack_miss = false;
        _add_battle_message("[color=red]攻击落空！[/color]");
        start_cooldown(s.skills, key, s._battle_timer);
        _setup_ui();
        return;
    }
    const std::string prof = profession();
    bool ran = false;
    if (prof == "锦衣卫")
        ran = _execute_jinyiwei_skill(key);
    else if (prof == "武士")
        ran = _execute_warrior_skill(key);
    else if (prof == "特辖军")
        ran = _execute_texas_army_skill(key);
    else
        ran = _execute_default_skill(key);
    // A refused action (too few tokens, a refused long press) starts no cooldown.
    if (ran) start_cooldown(s.skills, key, s._battle_timer);
    _setup_ui();
}

// One blow that spends no resource and cannot be refused, so the caller starts the cooldown each
// time.
bool BattleEngine::_execute_default_skill(const std::string& key) {
    const DamageResult r = _calculate_player_damage(key);
    _apply_damage_to_monster(r.damage, r.is_crit);
    _add_battle_message(strf("[color=blue]%s[/color]，造成[color=gold]%lld[/color]伤害%s",
                             _get_skill_name(key).c_str(), ll(r.damage), crit_text(r.is_crit).c_str()));
    // Its own victory test: the 鸠鸠 rules of the death check are not run here.
    if (!s_.outcome._whip_mode && s_._battle_active && s_._monster_hp <= 0.0) _on_monster_defeated();
    _setup_ui();
    return true;
}

std::string BattleEngine::_get_skill_name(const std::string& key) const {
    if (key == "normal_attack") return "普攻";
    const int index = key == "skill1" ? 0 : key == "skill2" ? 1 : key == "skill3" ? 2 : -1;
    // Keeps an unknown key from indexing the name tables with -1.
    if (index < 0) return "未知技能";
    static const char* const JINYIWEI[] = {"飞鱼突袭", "绣春连斩", "鸳鸯断魂"};
    static const char* const WUSHI[] = {"居合·一闪", "龙槌闪", "心之一方"};
    static const char* const TEXIAJUN[] = {"钢铁之躯", "沙皇之鞭", "血色红场"};
    static const char* const OTHER[] = {"技能一", "技能二", "技能三"};
    const std::string prof = get_text(player(), "profession", "锦衣卫");
    if (prof == "锦衣卫") return JINYIWEI[index];
    if (prof == "武士") return WUSHI[index];
    if (prof == "特辖军") return TEXIAJUN[index];
    return OTHER[index];
}

// The order is skill 1, skill 2, skill 3, normal attack.
std::vector<std::string> BattleEngine::skill_names() const {
    const std::string prof = get_text(player(), "profession", "锦衣卫");
    if (prof == "锦衣卫") return {"飞鱼突袭", "绣春连斩", "鸳鸯断魂", "普攻"};
    if (prof == "武士") return {"居合·一闪", "龙槌闪", "心之一方", "普攻"};
    if (prof == "特辖军") return {"钢铁之躯", "沙皇之鞭", "血色红场", "普攻"};
    // Still in development, but its buttons already carry its skills' names.
    if (prof == "符咒术士") return {"符咒攻击", "符咒连锁", "咒术奥义", "普攻"};
    return {"技能1", "技能2", "技能3", "普攻"};
}

// ---- attract ----------------------------------------------------------------------------

void BattleEngine::_on_attract_pressed() {
    BattleState& s = s_;
    // The new distance is drawn from 0.5 up to the attack range, which brings the monster within
    // range of a hit.
    s._enemy_distance = rng().randf_range(0.5, s._attack_range);
    s._enemy_attracted = true;
    // attract() refuses while this is false, so a second press cannot draw another distance.
    s._show_attract_button = false;
    _add_battle_message(strf("[color=blue]成功吸引%s！[/color]", s.monster_name().c_str()));
    _add_battle_message("[color=green]可以打到，开始吧！[/color]");
    // Half of the attracts also anger the monster.
    if (rng().randf() < 0.5) _trigger_monster_anger();
    _setup_ui();
}

// ---- the slash queue --------------------------------------------------------------------

void BattleEngine::_process_skill2_pending_damages(double) {
    SkillState& k = s_.skills;
    if (k._skill2_pending_damages.empty()) return;
    const double t = s_._battle_timer;
    // Take the due slashes out first: a blow may reach rules that queue more.
    std::vector<PendingSlash> due;
    // A cast at 10.0 queues slashes for 10.0, 11.6 and 13.2; a step at 11.7 takes the second and
    // leaves the third. If one step finds several due, they land in queue order.
    std::erase_if(k._skill2_pending_damages, [&](const PendingSlash& p) {
        if (p.time > t) return false;
        due.push_back(p);
        return true;
    });
    if (due.empty()) return;
    for (const PendingSlash& p : due) {
        _add_battle_message(strf("[color=blue]%s[/color]", p.slash_message.c_str()));
        _add_battle_message(strf("造成[color=gold]%lld[/color]伤害%s", ll(p.damage), p.crit_text.c_str()));
        // The crit was rolled when the slash was queued, so it appears here just as text beside
        // the fixed damage.
        _apply_damage_to_monster(p.damage, false);
        // The sum stops at the integer limit instead of overflowing.
        k._skill2_landed_total = saturating_add(k._skill2_landed_total, p.damage);
    }
    // Casts at 10.0 and 12.0 overlap: the first ends at 13.2 while slashes for 13.6 and 15.2 still
    // wait, so a single line comes after 15.2 with the total of all six.
    if (k._skill2_pending_damages.empty()) {
        _add_battle_message(
            strf("绣春连斩完成！总计[color=gold]%lld[/color]伤害", ll(k._skill2_landed_total)));
        k._skill2_landed_total = 0;
    }
    // Runs once per batch, after every due slash has landed and the total is settled.
    _check_monster_death_and_counter();
}

// ---- helpers the kits share -------------------------------------------------------------

bool BattleEngine::main_weapon_counts(const std::string& name) const {
    // A weapon with no durability left stays equipped but loses its special effects.
    return equipped_first("主武器") == name && equipment_durability(name, 0) > 0;
}

// Just the upper end is clamped; spending is done by the skills, which compare the amount held
// with the cost first.
void BattleEngine::gain_special_resource(double amount) {
    SkillState& k = s_.skills;
    k._special_resource_current = std::min(k._special_resource_max, k._special_resource_current + amount);
}

double BattleEngine::full_charge_time() const {
    const double base = main_weapon_counts("打刀") ? 2.0 : 3.0;
    const json bonus = _svc.hero.calc_profession_potential_bonuses();
    // With the 打刀 and a reduction of 0.5 the full charge takes 2.0 - 0.5 = 1.5 s. A reduction
    // larger than the base gives 0, a full charge at once.
    return std::max(0.0, base - get_real(bonus, "skill1_charge_time_reduce", 0.0));
}

// Shared by the charge buzz and the long press of skill 3, so both follow the same condition.
bool BattleEngine::jinyiwei_robe_unlocked() const {
    return equipped_first("服饰") == "飞鱼锦绣袍" && player_level() >= 30 &&
           equipment_durability("飞鱼锦绣袍", 500) > 0;
}

// The leading space lets callers append the result straight after the damage text; without a crit
// nothing is added.
std::string BattleEngine::crit_text(bool is_crit) { return is_crit ? " [color=red]暴击[/color]!" : ""; }

} // namespace sy
