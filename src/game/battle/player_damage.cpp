/*
 * Three thin entry points feed one formula, which reads the hero's stats, timed buffs and stacks
 * and returns a damage number with its crit flag. The formula spends stacks as it runs, so calling
 * it just to preview a number changes the next blow. A hit then passes invincibility, the relic
 * and any living summon before it reaches shield and life. Hits lower _target_monster_hp while the
 * death check reads _monster_hp, so outside whip mode a kill sets both to 0. In whip mode the hit
 * itself handles defeat.
 */
#include <algorithm>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

// The hero's damage formulas, hits on the monster (summons, shield, life, anger) and the
// death check after every damaging action.
namespace sy {

// An unlisted key, "normal_attack" included, keeps the multiplier at 1.0. The flag passed on
// matters only for the chain lock stacks, which a normal attack leaves unspent.
DamageResult BattleEngine::_calculate_player_damage(const std::string& skill_key) {
    double multiplier = 1.0;
    if (skill_key == "skill1")
        multiplier = 1.5;
    else if (skill_key == "skill2")
        multiplier = 2.0;
    else if (skill_key == "skill3")
        multiplier = 3.5;
    return compute_player_damage(DamageFormula::ByKey, multiplier, skill_key == "normal_attack");
}

DamageResult BattleEngine::_calculate_player_damage_with_multiplier(double multiplier) {
    return compute_player_damage(DamageFormula::WithMultiplier, multiplier, false);
}

// Besides skipping defence, this formula gets no 武士 crit bonus and no minimum of 1, and the
// monster's damage reduction still applies to it during true damage.
DamageResult BattleEngine::_calculate_player_damage_ignore_defense(double multiplier) {
    return compute_player_damage(DamageFormula::IgnoreDefense, multiplier, false);
}

DamageResult BattleEngine::compute_player_damage(DamageFormula formula, double multiplier,
                                                 bool normal_attack) {
    BattleState& s = s_;
    const double now = s._battle_timer;
    const bool by_key = formula == DamageFormula::ByKey;
    const bool ignore_defense = formula == DamageFormula::IgnoreDefense;
    const bool true_damage = battle_time::before(now, s._true_damage_end_time);

    double attack = static_cast<double>(s._player_attack);
    if (const RelicEffect* relic = relic_effect())
        if (const auto factor = relic->get_attack_modifier()) attack = std::trunc(attack * *factor);

    double base = attack;
    // Defence can take away at most about nine tenths of the attack: attack 100 against defence 95
    // leaves max(5, 10) = 10.
    if (!ignore_defense && !true_damage)
        base = std::max(attack - static_cast<double>(s._monster_defense), std::trunc(0.1 * attack));

    double crit_rate = s._player_crit_rate;
    if (battle_time::before(now, s._sub_weapon_crit_buff_end_time)) crit_rate += s._sub_weapon_crit_buff;

    double crit_damage = s._player_crit_damage;
    if (battle_time::before(now, s._sub_weapon_bone_nail_crit_damage_buff_end_time))
        crit_damage += s._sub_weapon_bone_nail_crit_damage_buff;
    if (battle_time::before(now, s._no_self_end_time)) crit_damage += s._no_self_crit_bonus;
    if (battle_time::before(now, s._fear_realm_end_time)) crit_damage += 80.0;
    if (!ignore_defense && profession() == "武士") crit_damage += 50.0 * s.skills._special_resource_current;
    if (formula != DamageFormula::WithMultiplier)
        crit_damage += 15.0 * static_cast<double>(s._blood_rage_stacks);

    // The stacks are spent by the reckoning itself, whatever becomes of the blow.
    double damage_add = s._player_damage_add + 25.0 * static_cast<double>(s._sleeve_arrow_damage_stacks);
    s._sleeve_arrow_damage_stacks = 0;
    // Only a keyed normal attack keeps these stacks for later; two of them add 60 percentage
    // points to the next other blow.
    if (s._chain_lock_skill_damage_stacks > 0 && !(by_key && normal_attack)) {
        damage_add += 30.0 * static_cast<double>(s._chain_lock_skill_damage_stacks);
        s._chain_lock_skill_damage_stacks = 0;
    }

    bool is_crit = rng().randf() < crit_rate / 100.0;
    // The buff is used up even when the roll above had already given a crit.
    if (by_key && s._player_pojun_buff) {
        is_crit = true;
        s._player_pojun_buff = false;
    }
    if (by_key && battle_time::before(now, s._pigeon_reward_end_time) && s._monster &&
        s._monster->name == "鸠鸠")
        damage_add += 15.0;

    // Additive bonuses are summed first, then each group multiplies. Base 100, multiplier 1.5 and
    // damage_add 25 give 187.5; a crit with crit_damage 50 makes it 281.25; a reduction of 25
    // divides it by 1.25, so 225 is returned.
    double f = base * multiplier * (1.0 + damage_add / 100.0);
    if (is_crit) f *= 1.0 + crit_damage / 100.0;
    // Dividing means a reduction of 100 halves the damage, and no value brings it to zero.
    if (s._monster_damage_reduction > 0.0 && (ignore_defense || !true_damage))
        f /= 1.0 + s._monster_damage_reduction / 100.0;
    if (!ignore_defense) f = std::max(f, 1.0);
    return {saturate_to_int(std::trunc(f)), is_crit};
}

namespace {
// A kill outside whip mode shows the bar empty at once, so the death check sees it.
void clamp_monster_life(BattleState& s) {
    if (s.outcome._whip_mode || s._target_monster_hp > 0.0) return;
    s._target_monster_hp = 0.0;
    s._monster_hp = 0.0;
}

// A share of a maximum, 0 when bad content left the maximum at 0.
double share(double value, double max) { return max > 0.0 ? value / max : 0.0; }
} // namespace

void BattleEngine::_apply_damage_to_monster(std::int64_t damage, bool is_crit, bool is_normal_attack) {
    BattleState& s = s_;
    const double now = s._battle_timer;
    if (battle_time::before(now, s._monster_invincible_until)) {
        _add_battle_message("[color=yellow]" + s.monster_name() + "[/color]处于无敌状态，免疫伤害！");
        return;
    }
    // The relic may change the number before the target is chosen, so summons take the changed
    // damage too. An invincible monster returns earlier, and the relic is not called.
    if (RelicEffect* relic = relic_effect()) damage = relic->on_player_attack(*this, damage, is_crit);

    const bool whip = s.outcome._whip_mode;
    if (!whip) {
        // A living summon takes the whole blow. Damage beyond its life does not carry over to the
        // monster, and the lifesteal, repeat hit and wear below are skipped.
        if (Summon* ghost = _get_first_alive_summon()) {
            _attack_summon(*ghost, damage, is_crit);
            return;
        }
    }

    const double full = static_cast<double>(damage);
    double life_damage = full;
    // Whip mode and true damage go past the shield and leave it intact.
    if (!whip && s._target_monster_shield > 0.0 && battle_time::reached(now, s._true_damage_end_time)) {
        if (life_damage >= s._target_monster_shield) {
            // Only the whole part of the shield is subtracted: a shield of 30.5 against 100 damage
            // lets 70 through.
            life_damage -= std::trunc(s._target_monster_shield);
            s._target_monster_shield = 0.0;
        } else {
            s._target_monster_shield -= life_damage;
            life_damage = 0.0;
        }
    }
    s._target_monster_hp -= life_damage;
    if (whip) s.outcome._whip_total_damage += saturate_to_int(life_damage);
    clamp_monster_life(s);

    if (profession() == "特辖军" && battle_time::before(now, s._fear_realm_end_time) && is_normal_attack &&
        life_damage > 0.0) {
        // Healing counts only what got past the shield and is rounded down: 57 heals 11, and
        // anything under 5 heals nothing.
        const double heal = std::trunc(0.2 * life_damage);
        if (heal > 0.0) {
            s._target_player_hp = std::min(s._player_max_hp, s._target_player_hp + heal);
            _add_battle_message(strf("[color=green]恐惧领域吸血！恢复%.0f生命值[/color]", heal));
        }
    }

    if (equipped_first("主武器") == "裁决·轻语" && equipment_durability("裁决·轻语", 0) > 0 && full > 0.0 &&
        rng().randf() < 0.3 && s._target_monster_hp > 0.0) {
        // The repeat uses the full blow and ignores the shield, so a hit of 80 that the shield
        // swallowed whole still costs 80 life here.
        s._target_monster_hp -= full;
        _add_battle_message(
            strf("[color=green]灭族！再次造成%lld伤害[/color]", static_cast<long long>(damage)));
        clamp_monster_life(s);
    }

    _on_player_hit_wear();

    // _check_monster_death_and_counter returns at once in whip mode, so defeat has to be raised
    // here.
    if (whip) {
        if (s._target_monster_hp <= 0.0) _on_monster_defeated();
        return;
    }
    if (_can_trigger_pigeon_end() && share(s._target_monster_hp, s._monster_max_hp) < 0.3)
        _trigger_pigeon_end();
}

Summon* BattleEngine::_get_first_alive_summon() {
    // List order decides who shields the monster; the pointer refers to the stored summon, so
    // damage done through it lasts.
    for (Summon& g : s_.monster_ai._summons)
        if (g.hp > 0.0) return &g;
    return nullptr;
}

void BattleEngine::_attack_summon(Summon& summon, std::int64_t damage, bool is_crit) {
    double left = static_cast<double>(damage);
    if (summon.shield > 0.0) {
        if (left <= summon.shield) {
            summon.shield -= left;
            left = 0.0;
        } else {
            left -= std::trunc(summon.shield);
            summon.shield = 0.0;
        }
    }
    summon.hp = std::max(0.0, summon.hp - left);
    const std::string name = summon.name.empty() ? "野鬼" : summon.name;
    const auto shown = static_cast<long long>(damage);
    if (is_crit)
        _add_battle_message(
            strf("你对%s造成了[color=gold]%lld[/color][color=red]暴击[/color]伤害！", name.c_str(), shown));
    else
        _add_battle_message(strf("你对%s造成了[color=gold]%lld[/color]伤害！", name.c_str(), shown));
    if (summon.hp <= 0.0) _add_battle_message(name + "已被击败！");
}

void BattleEngine::_check_monster_death_and_counter() {
    const BattleState& s = s_;
    if (s.outcome._whip_mode || !s._battle_active) return;
    // This comes before the plain death test because a monster at 0 life is also below 0.3; while
    // the pigeon end is available, it replaces the defeat.
    if (_can_trigger_pigeon_end()) {
        if (share(s._monster_hp, s._monster_max_hp) < 0.3 || share(s._player_hp, s._player_max_hp) < 0.2) {
            _trigger_pigeon_end();
            return;
        }
    }
    if (s._monster_hp <= 0.0) _on_monster_defeated();
}

void BattleEngine::_trigger_monster_anger() {
    BattleState& s = s_;
    s._monster_angry = true;
    s._monster_angry_attack_bonus = saturate_to_int(std::trunc(0.2 * static_cast<double>(s._monster_attack)));
    // The bonus is taken from the old maximum, then added to both maximum and current target: 400
    // of 1000 becomes 700 of 1300.
    s._monster_angry_hp_bonus = saturate_to_int(std::trunc(0.3 * s._monster_max_hp));
    s._monster_max_hp += static_cast<double>(s._monster_angry_hp_bonus);
    s._target_monster_hp += static_cast<double>(s._monster_angry_hp_bonus);
    _add_battle_message("[color=red]糟了！" + s.monster_name() + "很愤怒！[/color]");
    _add_battle_message(strf("[color=red]攻击力+%lld，生命值+%lld！[/color]",
                             static_cast<long long>(s._monster_angry_attack_bonus),
                             static_cast<long long>(s._monster_angry_hp_bonus)));
}

void BattleEngine::_apply_duanyue_poxie_crit_bonus(bool is_crit) {
    if (!is_crit || equipped_first("主武器") != "断月·云裳" || equipment_durability("断月·云裳", 0) <= 0)
        return;
    SkillState& k = s_.skills;
    // The gain stops at the maximum, so 2.8 of 3 becomes 3. For a 武士, a gained half unit adds 25
    // points of crit damage in compute_player_damage, except when defence is ignored.
    k._special_resource_current = std::min(k._special_resource_max, k._special_resource_current + 0.5);
    _add_battle_message("[color=green]断月·云裳破邪生效！暴击恢复0.5诏狱令[/color]");
}

} // namespace sy
