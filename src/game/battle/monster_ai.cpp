/*
 * Plays the monster's side of a fight from a table of rows looked up by name, with a plain row for
 * names not listed. _process_monster_attack leaves early while the monster is held or a parry is
 * pending; otherwise it runs the name's mechanism, then the third, second and first skill and the
 * normal attack, each with its own time stamp. A blow with a parry window is handed to
 * _trigger_parry with its damage already computed, and one without lands at once. Ghosts are kept
 * in monster_ai and strike on their own timers. Since a step may end the battle, _battle_active is
 * read again between steps.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

// The monster's turn by name: attacks, skills, mechanisms and summons.
namespace sy {

namespace {
// Clock differences summed from rule steps land a hair off whole seconds.
using battle_time::before;
using battle_time::elapsed;
// A life's share of its maximum, 0 when bad content left the maximum at 0 (as the
// hero's blows read it).
double share(double value, double max) { return max > 0.0 ? value / max : 0.0; }

using Extra = MonsterBlow::Extra;
constexpr MonsterBlow DEFAULT_SKILL1{1.5, 0.0, "怪物技能！造成%lld伤害！"};
constexpr MonsterBlow DEFAULT_SKILL2{2.5, 0.0, "怪物强力技能！造成%lld伤害！"};
// Gives no message, because a blow with a window never prints one in deal_monster_blow. A row
// whose window is 0 must supply a line with one %lld for the damage.
constexpr MonsterBlow parry(double multiplier, double window) { return {multiplier, window}; }

// The normal attack has no parry window here, so it lands at once and can stun.
constexpr MonsterBehaviour PLAIN{"", 1, 4, 20, 70, 0.0, DEFAULT_SKILL1, DEFAULT_SKILL2};

// Intervals, the normal attack's parry window and the two skills of every monster with
// rules of its own.
constexpr std::array<MonsterBehaviour, 14> BEHAVIOURS = {{
    {"毒蛇",
     1,
     15,
     20,
     70,
     0.5,
     parry(3.0, 0.45),
     {1.0, 0.0, "毒蛇放毒！造成%lld伤害！你中了蛇毒！", false, Extra::SnakePoison}},
    {"铁面千户",
     1,
     10,
     30,
     70,
     0.4,
     parry(2.0, 0.45),
     {3.0, 0.0, "无法观察[color=yellow]铁面千户[/color]的神色，被突袭造成[color=red]%lld[/color]伤害！",
      true}},
    {"鸟嘴医生", 1, 20, 15, 70, 0.4, parry(3.0, 0.35), parry(2.5, 0.35)},
    {"疫鬼", 1, 15, 20, 70, 0.5, {2.2, 0.4, nullptr, false, Extra::PlagueBoost}, DEFAULT_SKILL2},
    {"希", 1, 20, 20, 70, 0.0, {1.0, 1.5, nullptr, false, Extra::Summon}, DEFAULT_SKILL2},
    {"凑企鹅", 1, 15, 10, 70, 0.5, parry(3.0, 0.45), parry(2.0, 0.5)},
    {"鸠鸠", 1, 15, 20, 70, 0.4, parry(2.0, 0.45), parry(3.0, 0.4)},
    {"山贼", 1, 10, 20, 70, 0.5, parry(2.0, 1.5), DEFAULT_SKILL2},
    {"野猪", 1, 15, 20, 70, 0.5, parry(3.0, 0.45), DEFAULT_SKILL2},
    {"熊", 1, 15, 20, 70, 0.5, parry(3.0, 0.45), DEFAULT_SKILL2},
    {"土匪", 1, 4, 20, 70, 0.5, parry(1.1, 0.45), DEFAULT_SKILL2},
    {"盐枭", 1, 4, 20, 70, 0.5, parry(1.4, 0.45), DEFAULT_SKILL2},
    {"反叛军",
     1,
     60,
     20,
     70,
     0.5,
     {5.0, 0.0, "反叛军拿出火铳，造成[color=red]%lld[/color]伤害！", true},
     DEFAULT_SKILL2},
    {"孤魂", 1, 15, 20, 70, 0.5, parry(2.0, 0.4), DEFAULT_SKILL2},
}};

} // namespace

std::string with_crit(std::string line, bool is_crit) {
    static const std::string bang = "！";
    // The mark goes in front of the closing "！", so "造成150伤害！" becomes
    // "造成150伤害[color=red]暴击[/color]！". The position is counted in bytes, which is why the size of
    // the mark is used and not 1. A line with another ending stays as it is.
    if (is_crit && line.ends_with(bang)) line.insert(line.size() - bang.size(), "[color=red]暴击[/color]");
    return line;
}

const MonsterBehaviour& monster_behaviour(std::string_view name) {
    // Names are matched exactly. The returned reference points into static tables, so it can be
    // held freely.
    for (const MonsterBehaviour& b : BEHAVIOURS)
        if (b.name == name) return b;
    return PLAIN;
}

std::size_t MonsterAiState::living_summons() const {
    // Dead ghosts stay in the list until the next _process_summon_attack, so the size of the list
    // can be larger than this count.
    return static_cast<std::size_t>(
        std::count_if(_summons.begin(), _summons.end(), [](const Summon& g) { return g.alive(); }));
}

void BattleEngine::_process_monster_attack(double) {
    BattleState& s = s_;
    const double t = s._battle_timer;
    if (!s._monster || s.outcome._whip_mode) return;
    if (s._battle_source == "damage_test" && s._monster_no_attack) return;
    if (s._monster_hp <= 0.0 || s._player_hp <= 0.0) return;
    if (battle_time::before(t, s._monster_kneeling_until) ||
        battle_time::before(t, s._monster_stunned_until) ||
        battle_time::before(t, s._monster_disabled_by_skill2_until))
        return;
    // While a parry is pending nothing new starts, mechanisms included.
    if (s.parry._parry_active) return;

    _process_monster_special_mechanisms();
    // Held turns leave the timers alone, so whatever fell due while held runs now, one
    // action after the other, until one of them stops the battle.
    const MonsterBehaviour& row = monster_behaviour(s.monster_name());
    MonsterAiState& ai = s.monster_ai;
    // A mechanism can already have ended the battle, for instance when hunger kills 凑企鹅 or the
    // storm of 鸠鸠 kills the hero.
    if (!s._battle_active) return;
    // The third skill stamps its time only when it really heals, so once its interval is over it
    // stays ready and is tried on each free call until its condition holds.
    if (elapsed(t, ai._monster_last_skill3_time, row.skill3_interval)) _monster_skill3();
    if (!s._battle_active) return;
    if (elapsed(t, ai._monster_last_skill2_time, row.skill2_interval)) _monster_skill2();
    if (!s._battle_active) return;
    if (elapsed(t, ai._monster_last_skill1_time, row.skill1_interval)) _monster_skill1();
    if (!s._battle_active) return;
    if (elapsed(t, ai._monster_last_attack_time, row.normal_interval)) _monster_normal_attack();
}

void BattleEngine::_monster_normal_attack() {
    BattleState& s = s_;
    const MonsterBehaviour& row = monster_behaviour(s.monster_name());
    const DamageResult blow = _calculate_monster_damage(1.0);
    if (row.normal_window > 0.0) {
        // The damage and the critical roll are fixed now and travel with the parry. The stamp is
        // set when the window opens, so the interval does not wait for the outcome.
        _trigger_parry("normal", row.normal_window, 1.0, blow.damage, blow.is_crit);
        s.monster_ai._monster_last_attack_time = s._battle_timer;
        return;
    }
    _apply_damage_to_player(blow.damage);
    // Only a blow that lands at once can stun.
    const double stun_chance = s._monster->stun_chance;
    // The chance is in percent: 15 stuns when the draw times 100 is below 15.
    if (stun_chance > 0.0 && rng().randf() * 100.0 < stun_chance) {
        // The immunity needs both the profession and a fear realm still running. The roll has been
        // made by then, so immunity changes the result but not the sequence of random draws.
        if (profession() == "特辖军" && battle_time::before(s._battle_timer, s._fear_realm_end_time)) {
            _add_battle_message("[color=green]恐惧领域生效，免疫眩晕！[/color]");
        } else {
            s._player_stunned = true;
            s._player_stun_end_time = s._battle_timer + 5.0;
            _add_battle_message("[color=red]\"该死！头好晕。\"[/color]");
        }
    }
    _add_battle_message(
        with_crit(strf(NORMAL_BLOW_LINE, s.monster_name().c_str(), ll(blow.damage)), blow.is_crit));
    s.monster_ai._monster_last_attack_time = s._battle_timer;
}

void BattleEngine::deal_monster_blow(const MonsterBlow& blow, const char* kind) {
    BattleState& s = s_;
    double multiplier = blow.multiplier;
    // The plague mark raises 疫鬼's skill here, and the damage formula raises it once more.
    if (blow.extra == Extra::PlagueBoost && battle_time::before(s._battle_timer, s._player_plague_end_time))
        multiplier *= 1.3;
    const DamageResult hit = _calculate_monster_damage(multiplier);
    if (blow.window > 0.0) {
        _trigger_parry(kind, blow.window, multiplier, hit.damage, hit.is_crit);
        return;
    }
    _apply_damage_to_player(hit.damage);
    if (blow.extra == Extra::SnakePoison) {
        s._player_poison_end_time = s._battle_timer + 5.0;
        // Two percent of maximum life per second, cut to a whole number: 1230 gives 24, and below
        // 50 it comes to 0. A new bite restarts the five seconds and does not stack.
        s._player_poison_damage_per_second = saturate_to_int(std::trunc(0.02 * s._player_max_hp));
    }
    // Without crit_form the line stays plain even if the hit was critical; the damage still
    // includes the critical.
    _add_battle_message(with_crit(strf(blow.line, ll(hit.damage)), blow.crit_form && hit.is_crit));
}

void BattleEngine::_monster_skill1() {
    BattleState& s = s_;
    MonsterAiState& ai = s.monster_ai;
    const MonsterBlow& blow = monster_behaviour(s.monster_name()).skill1;
    if (blow.extra != Extra::Summon) {
        deal_monster_blow(blow, "skill1");
        ai._monster_last_skill1_time = s._battle_timer;
        return;
    }
    // 希 calls its ghosts through a three-step parry; no blow is computed.
    const std::size_t living = ai.living_summons();
    if (living >= MonsterAiState::MAX_SUMMONS) {
        _add_battle_message(strf(
            "[color=pink]鬼差借道[/color]！[color=yellow]希[/color]已有%zu只鬼魂存活，不再召唤！", living));
        // A refused summon also restarts the interval, otherwise the message would repeat on each
        // free call.
        ai._monster_last_skill1_time = s._battle_timer;
        return;
    }
    // An earlier three-step sequence is dropped before the new parry opens, so its progress cannot
    // carry over. The damage passed on is 0 because this skill only calls ghosts.
    s.parry._xi_parry.abandon();
    _trigger_parry("skill1", blow.window, blow.multiplier, 0, false);
    ai._monster_last_skill1_time = s._battle_timer;
}

void BattleEngine::_monster_skill2() {
    deal_monster_blow(monster_behaviour(s_.monster_name()).skill2, "skill2");
    s_.monster_ai._monster_last_skill2_time = s_._battle_timer;
}

// Only 鸟嘴医生 has a third skill: a heal once its shown life is under a tenth.
void BattleEngine::_monster_skill3() {
    BattleState& s = s_;
    if (s.monster_name() != "鸟嘴医生" || !(share(s._monster_hp, s._monster_max_hp) < 0.1)) return;
    const double heal = std::trunc(0.2 * s._monster_max_hp);
    // The condition reads the shown life, but the heal goes to the target life, capped at the
    // maximum. With a maximum of 5000 it needs a shown life below 500 and adds up to 1000; the
    // message names the full 1000 even when the cap cuts it.
    s._target_monster_hp = std::min(s._monster_max_hp, s._target_monster_hp + heal);
    _add_battle_message(strf("医者！鸟嘴医生恢复%.0f生命值！", heal));
    s.monster_ai._monster_last_skill3_time = s._battle_timer;
}

// ---- mechanisms ------------------------------------------------------------------------

bool BattleEngine::special_due(double period) {
    // One stamp serves all mechanisms. This works because a monster has only one mechanism and
    // each asks with a single period; a second period in the same mechanism would need a stamp of
    // its own.
    double& last = s_.monster_ai._monster_last_special_time;
    if (!elapsed(s_._battle_timer, last, period)) return false;
    // A true answer uses up the period, so ask only when ready to act on it.
    last = s_._battle_timer;
    return true;
}

void BattleEngine::_process_monster_special_mechanisms() {
    const std::string& name = s_.monster_name();
    if (name == "铁面千户")
        _tie_mian_qian_hu_mechanism();
    else if (name == "山贼")
        _mountain_bandit_mechanism();
    else if (name == "凑企鹅")
        _penguin_mechanism();
    else if (name == "鸠鸠")
        _pigeon_mechanism();
    else if (name == "疫鬼" || name == "鸟嘴医生")
        _plague_mechanism();
}

void BattleEngine::_tie_mian_qian_hu_mechanism() {
    if (!special_due(40.0)) return;
    // A flag, not a counter: a second trigger before the hero's next attack adds no further miss.
    s_._player_next_attack_miss = true;
    _add_battle_message("[color=yellow]我，就是你的囚笼！[/color]");
    _add_battle_message("[color=red]下次攻击必定落空！[/color]");
}

void BattleEngine::_mountain_bandit_mechanism() {
    if (!special_due(20.0)) return;
    BattleState& s = s_;
    // Kept apart from the snake's poison fields, so neither effect overwrites the other.
    s._player_poison_arrow_end_time = s._battle_timer + 5.0;
    s._player_poison_arrow_damage_per_second = saturate_to_int(std::trunc(0.02 * s._player_max_hp));
    _add_battle_message("[color=red]山贼毒箭飞来！[/color]");
}

void BattleEngine::_penguin_mechanism() {
    BattleState& s = s_;
    MonsterAiState& ai = s.monster_ai;
    const double t = s._battle_timer;
    // The period is spent even when the 80 percent roll fails, so the next chance comes 30 seconds
    // later.
    if (special_due(30.0) && rng().randf() < 0.8) {
        s._monster_hunger_until = t + 5.0;
        // Starting the tick timer now puts the first loss a full second after the message.
        ai._penguin_hunger_last_damage_time = t;
        _add_battle_message("[color=orange]凑企鹅饿得肚子咕咕叫，每秒流失体力！[/color]");
    }
    // Hunger hurts only on free turns: a stun or a pending parry loses its ticks.
    if (before(t, s._monster_hunger_until) && elapsed(t, ai._penguin_hunger_last_damage_time, 1.0)) {
        ai._penguin_hunger_last_damage_time = t;
        // Taken straight from the target life, five percent of the maximum per tick, such as 200
        // of 4000. The stone armour's invincibility is not consulted here, so hunger works through
        // it.
        s._target_monster_hp -= std::trunc(0.05 * s._monster_max_hp);
        if (s._target_monster_hp <= 0.0) {
            // Shown and target life are both set to 0 before the defeat is handled, and the return
            // keeps a dead penguin from throwing its stone.
            s._target_monster_hp = s._monster_hp = 0.0;
            _on_monster_defeated();
            return;
        }
    }
    // The stone has its own timer and needs no hunger; its damage is a flat 150, whatever the
    // attack value.
    if (elapsed(t, ai._penguin_last_stone_throw_time, 50.0)) {
        ai._penguin_last_stone_throw_time = t;
        s._monster_invincible_until = t + 5.0;
        _apply_damage_to_player(150);
        _add_battle_message("凑企鹅掷出飞石，造成[color=red]150[/color]伤害，缩进石甲无敌5秒！");
    }
}

void BattleEngine::_pigeon_mechanism() {
    BattleState& s = s_;
    if (special_due(60.0)) {
        const std::int64_t loss = saturate_to_int(std::trunc(0.3 * s._player_max_hp));
        _apply_damage_to_player(loss);
        _add_battle_message(strf("[color=red]鸠鸠振翅卷起狂风，夺走你%lld点生命！[/color]", ll(loss)));
        if (!s._battle_active) return;
    }
    // Checked on each free call, not just when the storm is due. Either side being low is enough:
    // the monster under 30 percent or the hero under 20.
    if (_can_trigger_pigeon_end() &&
        (share(s._monster_hp, s._monster_max_hp) < 0.3 || share(s._player_hp, s._player_max_hp) < 0.2))
        _trigger_pigeon_end();
}

void BattleEngine::_plague_mechanism() {
    if (!special_due(30.0)) return;
    BattleState& s = s_;
    if (s._player_plague_immune) {
        // Immunity blocks one mark and is then gone. The period was already spent, so the next
        // mark is 30 seconds away.
        s._player_plague_immune = false;
        _add_battle_message("[color=green]免疫效果抵挡了瘟疫标记！[/color]");
        return;
    }
    s._player_plague_end_time = s._battle_timer + 5.0;
    _add_battle_message("施加瘟疫标记！持续5秒！");
}

// ---- 希's ghosts ------------------------------------------------------------------------

void BattleEngine::_xi_summon_ghosts() {
    BattleState& s = s_;
    MonsterAiState& ai = s.monster_ai;
    const std::size_t living = ai.living_summons();
    // Fills up to the limit: with one ghost alive, MAX_SUMMONS - 1 are added. The comparison comes
    // first because the unsigned subtraction would wrap around if the limit were exceeded.
    const std::size_t count = living < MonsterAiState::MAX_SUMMONS ? MonsterAiState::MAX_SUMMONS - living : 0;
    for (std::size_t i = 0; i < count; ++i) {
        Summon g;
        g.id = static_cast<std::int64_t>(ai._summons.size()) + 1;
        g.name = "野鬼";
        // Life, shield, attack and defence are 80 percent of the summoner's values at this moment,
        // cut to whole numbers, so 5000 life gives 4000. The critical values are taken over in
        // full.
        g.hp = g.max_hp = std::trunc(0.8 * s._monster_max_hp);
        g.shield = std::trunc(0.8 * s._monster_shield);
        g.attack = saturate_to_int(std::trunc(0.8 * static_cast<double>(s._monster_attack)));
        g.defense = saturate_to_int(std::trunc(0.8 * static_cast<double>(s._monster_defense)));
        g.crit_rate = s._monster_crit_rate;
        g.crit_damage = s._monster_crit_damage;
        g.summon_time = s._battle_timer;
        ai._summons.push_back(std::move(g));
    }
    _add_battle_message(
        strf("[color=pink]鬼差借道[/color]！[color=yellow]希[/color]召唤了%zu只野鬼！", count));
}

void BattleEngine::_process_summon_attack(double) {
    BattleState& s = s_;
    std::vector<Summon>& ghosts = s.monster_ai._summons;
    // The dead are removed before the loop, so indexes stay valid while the ghosts strike.
    std::erase_if(ghosts, [](const Summon& g) { return !g.alive(); });
    if (ghosts.empty() || s._player_hp <= 0.0) return;
    const double t = s._battle_timer;
    for (std::size_t i = 0; i < ghosts.size(); ++i) {
        if (!elapsed(t, ghosts[i].last_attack_time, ghosts[i].normal_attack_cooldown)) continue;
        // Stamped before the hit roll, so a miss costs the whole cooldown too.
        ghosts[i].last_attack_time = t;
        const Summon g = ghosts[i]; // the blow below may change the list's owner's state
        const json ev = _svc.hero.sheet_evasion(player_level());
        const double evasion = ev.is_null() ? 0.0 : _parse_attr_value(ev);
        // If base_hit and hit add up to 40 and evasion is 20, the chance is 70 percent. The limits
        // keep at least a 5 percent chance to hit and to miss, however far apart the values are.
        const double hit_chance = std::clamp(g.base_hit + g.hit - evasion + 50.0, 5.0, 95.0);
        if (rng().randf() * 100.0 > hit_chance) {
            _add_battle_message(
                strf("[color=yellow]%s[/color]失手，[color=red]未击中[/color]！", g.name.c_str()));
            continue;
        }
        const bool crit = rng().randf() * 100.0 < g.crit_rate;
        const double attack = static_cast<double>(g.attack);
        const double raw = std::trunc(crit ? attack * (1.0 + g.crit_damage / 100.0) : attack);
        const double defense = std::max(0.0, 0.5 * static_cast<double>(s._player_defense));
        // Half the hero's defence is subtracted and at least 1 remains. Attack 100 with 50
        // critical damage makes 150; against 60 defence, 120 gets through.
        const std::int64_t damage = std::max<std::int64_t>(1, saturate_to_int(std::trunc(raw - defense)));
        _apply_damage_to_player(damage);
        _add_battle_message(with_crit(strf("[color=yellow]%s[/color]一击，造成[color=red]%lld[/color]伤害！",
                                           g.name.c_str(), ll(damage)),
                                      crit));
        // If this blow ended the battle, the remaining ghosts do not strike.
        if (!s._battle_active) return;
    }
}

// Chance proportional to each item's whole "weight": a draw r in 1..sum picks the first
// item whose running sum reaches r.
json BattleEngine::_weighted_random(const json& items) {
    if (!items.is_array() || items.empty()) return json::object();
    std::int64_t total = 0;
    for (const json& it : items)
        total = saturating_add(total, std::max<std::int64_t>(0, get_int(it, "weight", 0)));
    // Without a positive weight there is nothing to draw from, so the first item is taken and no
    // random number is used.
    if (total <= 0) return items.front();
    const std::int64_t r = _svc.rng.randi_range(1, total);
    std::int64_t run = 0;
    for (const json& it : items) {
        run = saturating_add(run, std::max<std::int64_t>(0, get_int(it, "weight", 0)));
        // With weights 2, 0 and 3 the total is 5: draws 1 and 2 pick the first item and 3 to 5 the
        // third. A weight of 0 never raises the sum, so it is never picked. Both loops must clamp
        // alike, or the running sum would not match the total.
        if (run >= r) return it;
    }
    return items.back();
}

} // namespace sy
