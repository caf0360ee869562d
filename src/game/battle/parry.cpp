/*
 * Turns a monster's blow into a chance to parry and settles the result. A blow is either refused,
 * and lands at once, or stored as pending; a cue then runs in real time, after which the button
 * appears and a window in battle time opens. A press in the window leads to _parry_success,
 * running out of time to _parry_fail. While a boss sequence runs it takes either outcome in place
 * of the usual counter or damage, and a won step asks for the next one after a pause. One parry
 * can be pending at a time.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "game/battle/battle_engine.h"
#include "game/battle/battle_time.h"
#include "platform/log.h"

// The parry: cues (real time), windows (battle time), presses, counters, rewards, 杀意 and
// the three boss sequences, whose real-time continuations check their run numbers.
namespace sy {

namespace {
constexpr double CUE_DELAY = 0.8;      // real seconds from the offer to the button
constexpr double SEQUENCE_PAUSE = 0.3; // real seconds between two steps of a sequence
constexpr int RIGHT_X = 340, LEFT_X = 20, BUTTON_Y = 560;

// These bosses have their own offer chance for ordinary blows, take a doubled counter and are not
// stunned by it. 希 is absent: her skill1 is a boss skill, but a counter treats her like a common
// monster.
bool parry_boss(std::string_view monster) {
    return monster == "铁面千户" || monster == "鸠鸠" || monster == "鸟嘴医生";
}

// Offered whenever nothing is pending: no gap, no chance, no 杀意.
bool boss_skill_blow(std::string_view monster, std::string_view kind) {
    if (kind == "skill1") return monster == "希" || parry_boss(monster);
    if (kind == "skill2") return monster == "鸠鸠" || monster == "鸟嘴医生";
    return false;
}

// Needs both buttons. Such a blow skips the chance roll but still has to pass the low-life and
// cooldown gates.
bool dual_blow(std::string_view monster, std::string_view kind) {
    return monster == "山贼" && kind == "skill1";
}

// The line of a blow that lands unparried. The crit form puts "暴击" in red before the
// closing "！"; 毒蛇's coil has one form for both.
struct LandingLine {
    // The line is handed to strf through data(), so it must be a whole string literal with its
    // terminating zero, not a slice of one.
    std::string_view kind, monster, line;
    bool crit_form = true;
};
// A row's line takes one argument, the damage as %lld. A row is found by kind and monster
// together, so a new one needs both spelled exactly as the attack type and the monster name.
constexpr std::array<LandingLine, 13> LANDING_LINES = {{
    {"skill1", "土匪", "土匪劈砍，造成[color=red]%lld[/color]伤害！"},
    {"skill1", "盐枭", "盐枭护卫，造成[color=red]%lld[/color]伤害！"},
    {"skill1", "熊", "熊冲击扑杀，造成[color=red]%lld[/color]伤害！"},
    {"skill1", "野猪", "野猪冲撞，造成[color=red]%lld[/color]伤害！"},
    {"skill1", "毒蛇", "毒蛇缠绕！造成%lld伤害！", false},
    {"skill1", "凑企鹅", "凑企鹅嘎嘎怪叫着扑上来！造成[color=red]%lld[/color]伤害！"},
    {"skill1", "山贼", "山贼连斩，造成[color=red]%lld[/color]伤害！"},
    {"skill1", "孤魂", "阴散，造成[color=red]%lld[/color]伤害！"},
    {"skill1", "疫鬼", "疫病攻击，造成[color=red]%lld[/color]伤害！"},
    {"skill1", "鸟嘴医生", "[color=pink]黑死病[/color]，造成[color=red]%lld[/color]伤害！"},
    {"skill1", "鸠鸠", "“咕咕！破绽百出！”造成[color=red]%lld[/color]伤害！"},
    {"skill2", "凑企鹅", "凑企鹅念起古怪的企鹅咒，造成[color=red]%lld[/color]伤害！"},
    {"skill2", "鸟嘴医生", "药瓶破碎，造成[color=red]%lld[/color]伤害！"},
}};
// Every normal blow, and any blow without a row of its own.
constexpr LandingLine NORMAL_LANDING{"normal", "", NORMAL_BLOW_LINE};

// An unknown type gives null, and _play_parry_sound then stays silent.
const char* sound_path(std::string_view sound_type) {
    if (sound_type == "hint") return "assets/audio/bgm/parry_hint.mp3";
    if (sound_type == "success") return "assets/audio/bgm/parry_success.mp3";
    if (sound_type == "fail") return "assets/audio/bgm/parry_fail.mp3";
    return nullptr;
}

json rgb(double r, double g, double b) { return json::array({r, g, b}); }
} // namespace

// ---- the offer ---------------------------------------------------------------------------

void BattleEngine::_trigger_parry(const std::string& attack_type, double window_duration,
                                  double damage_multiplier, std::int64_t pending_damage, bool is_crit) {
    // The gates come in order: parry already pending, low life, cooldown, chance. A refusal at any
    // of them lands the blow at once with its full pending damage and returns. Boss skills pass
    // all but the first.
    BattleState& s = s_;
    ParryState& p = s.parry;
    const std::string& monster = s.monster_name();
    // Several actions fell due in one turn: the later ones find the parry taken.
    if (p._parry_active) {
        _apply_parry_failed_damage(attack_type, pending_damage, is_crit);
        return;
    }
    const bool boss_skill = boss_skill_blow(monster, attack_type);
    const bool dual = dual_blow(monster, attack_type);

    bool desperate = false;
    // At a fifth of the maximum life or less, 200 of 1000 for example, an ordinary blow can be
    // parried only by paying a stack. The stack is spent at the offer, so a failed parry does not
    // give it back.
    if (!boss_skill && s._player_hp <= 0.2 * s._player_max_hp) {
        if (!_consume_kill_intent_stack()) {
            _apply_parry_failed_damage(attack_type, pending_damage, is_crit);
            return;
        }
        desperate = true;
    }
    // A paid parry skips both the cooldown and the roll, so a spent stack is sure to bring an
    // offer.
    if (!desperate && !boss_skill) {
        const double t = s._battle_timer;
        if (!battle_time::elapsed(t, p._parry_last_trigger_time, ParryState::_parry_cooldown)) {
            _apply_parry_failed_damage(attack_type, pending_damage, is_crit);
            return;
        }
        const double chance =
            parry_boss(monster) ? ParryState::_parry_boss_trigger_chance : ParryState::_parry_trigger_chance;
        // The two-button blow is exempt from the roll: once off cooldown it is offered with
        // certainty.
        if (!dual && rng().randf() > chance) {
            _apply_parry_failed_damage(attack_type, pending_damage, is_crit);
            return;
        }
    }
    // The left button covers the open sub-weapon panel.
    if (dual) s.sub_weapons._sub_weapon_expanded = false;

    ParrySequence* seq = nullptr;
    int total = 0;
    const char* start_line = nullptr;
    if (monster == "希" && attack_type == "skill1") {
        seq = &p._xi_parry;
        total = ParryState::_xi_parry_total;
        start_line = "[color=purple]希开始唤鬼！需要连续振刀3次！[/color] (%d/3)";
    } else if (monster == "铁面千户" && attack_type == "skill1") {
        seq = &p._tie_mian_parry;
        total = ParryState::_tie_mian_parry_total;
        start_line = "[color=purple]铁面千户施展闻风丧胆！需要连续振刀5次！[/color] (%d/5)";
    } else if (monster == "鸠鸠" && attack_type == "skill2") {
        seq = &p._pigeon_parry;
        total = ParryState::_pigeon_parry_total;
        start_line = "[color=purple]鸠鸠施展鸠占鹊巢！需要连续振刀4次！[/color] (%d/4)";
    }
    if (seq) {
        // Step 0 means that no run is under way, so this offer opens one at step 1. Later steps
        // come back through the same method with the step already raised and just announce the
        // progress.
        if (seq->step == 0) {
            seq->step = 1;
            seq->success_count = 0;
            // 希's summoning has just given its sequence a new run.
            if (seq != &p._xi_parry) ++seq->run;
            if (seq == &p._pigeon_parry) p._pigeon_current_button_index = 0;
            _add_battle_message(strf(start_line, seq->step));
        } else {
            _add_battle_message(strf("[color=purple]继续振刀！[/color] (%d/%d)", seq->step, total));
        }
        // A step of a sequence carries no damage of its own; what a miss costs is decided by the
        // sequence branches in _parry_fail.
        pending_damage = 0;
    }

    // The blow is stored whole, because after a miss _parry_fail must land it with the same type,
    // damage and crit that were rolled before the offer.
    p._parry_active = true;
    p._parry_attack_type = attack_type;
    p._parry_window_duration = window_duration;
    // Zero marks a window that has not opened. It gets its real value when the cue is over, and
    // until then the parry cannot time out.
    p._parry_window_end_time = 0.0;
    p._parry_damage_multiplier = damage_multiplier;
    p._parry_pending_damage = pending_damage;
    p._parry_is_crit = is_crit;
    // The cooldown counts from the offer, whatever comes of it; a success moves this stamp further
    // on.
    p._parry_last_trigger_time = s._battle_timer;
    p._parry_dual_mode = dual;
    p._parry_desperate_mode = desperate;
    p._parry_button1_pressed = p._parry_button2_pressed = false;
    p._parry_button1_press_time = p._parry_button2_press_time = 0.0;
    _show_parry_ui();
}

void BattleEngine::_apply_parry_failed_damage(const std::string& attack_type, std::int64_t damage,
                                              bool is_crit) {
    // The damage goes in before the line is written, so messages from invincibility, relics or
    // reflection stand above it. The line shows the blow as rolled, not what was left after
    // barrier and shield.
    _apply_damage_to_player(damage);
    const std::string& monster = s_.monster_name();
    const LandingLine* row = &NORMAL_LANDING;
    for (const LandingLine& l : LANDING_LINES)
        if (l.kind == attack_type && l.monster == monster) row = &l;
    // The fallback line takes the monster's name before the damage, while table rows have the name
    // written in and take the damage alone. Mixing up the two argument lists would feed a pointer
    // to %lld.
    const std::string line = row == &NORMAL_LANDING ? strf(row->line.data(), monster.c_str(), ll(damage))
                                                    : strf(row->line.data(), ll(damage));
    _add_battle_message(with_crit(line, row->crit_form && is_crit));
}

// ---- the cue and the window ------------------------------------------------------------

void BattleEngine::_show_parry_ui() {
    ParryState& p = s_.parry;
    p._parry_button_shown = p._parry_button2_shown = false;
    _show_parry_cross_particles();
}

void BattleEngine::_show_parry_cross_particles() {
    _create_screen_flash_effect();
    _create_edge_glow_lines();
    // A cue still running from before is dropped, or it would show the button and set the window
    // of the new parry too early.
    _real_time.cancel(s_.parry._parry_cue_timer);
    s_.parry._parry_cue_timer = _real_time.after(CUE_DELAY, [this] {
        // The timer has fired, so its id is cleared and a later cancel does not name a finished
        // timer.
        s_.parry._parry_cue_timer = 0;
        _show_parry_button_with_window();
    });
}

void BattleEngine::_show_parry_button_with_window() {
    ParryState& p = s_.parry;
    // A fight that stopped meanwhile shows nothing; the next clearing of the view ends it.
    if (!s_._battle_active || !p._parry_active) return;
    _show_parry_button();
    // The cue ran in real time, but the window is measured on the battle timer. Opened at 12.0
    // with a duration of 1.5, it ends at 13.5.
    p._parry_window_end_time = s_._battle_timer + p._parry_window_duration;
}

void BattleEngine::_show_parry_button() {
    ParryState& p = s_.parry;
    // While the pigeon sequence is under way the button shows that step's label, even if the parry
    // came from an ordinary blow, since the sequence takes the outcome anyway.
    if (p._pigeon_parry.step > 0) {
        const int index = std::clamp(p._pigeon_current_button_index, 0, 3);
        p._parry_button_text =
            std::string(ParryState::_pigeon_parry_buttons[static_cast<std::size_t>(index)]);
        // Odd indexes go left, so steps 2 and 4 appear on the left and steps 1 and 3 on the right.
        // Only the place changes: it is still the right button to parry_press and parry_view.
        p._parry_button_on_left = index % 2 == 1;
        if (p._parry_button_on_left) s_.sub_weapons._sub_weapon_expanded = false;
    } else {
        p._parry_button_text = "振刀";
        p._parry_button_on_left = false;
    }
    p._parry_button_shown = true;
    emit(VisualEvent{"parry_button_pop",
                     {{"button", "right"}, {"scale", 1.1}, {"grow", 0.08}, {"shrink", 0.08}}});
    if (p._parry_dual_mode) {
        p._parry_button2_shown = true;
        emit(VisualEvent{"parry_button_pop",
                         {{"button", "left"}, {"scale", 1.1}, {"grow", 0.08}, {"shrink", 0.08}}});
    }
}

void BattleEngine::_update_parry_ui() {
    const ParryState& p = s_.parry;
    // The test for a positive end time keeps a parry still in its cue from counting as expired.
    if (p._parry_active && p._parry_window_end_time > 0.0 &&
        battle_time::reached(s_._battle_timer, p._parry_window_end_time))
        _parry_fail();
}

void BattleEngine::_hide_parry_ui() {
    ParryState& p = s_.parry;
    // The hide event goes out only if a button was up, so calling this again has no visible
    // effect.
    if (p._parry_button_shown || p._parry_button2_shown)
        emit(VisualEvent{"parry_buttons_hide", {{"fade", 0.1}}});
    p._parry_button_shown = p._parry_button2_shown = false;
}

// ---- presses -----------------------------------------------------------------------------

void BattleEngine::parry_press(ParryButton button) {
    const ParryState& p = s_.parry;
    // A press at the window's end finds it closed; only a button that is up can be pressed.
    _update_parry_ui();
    // A button the relic hides cannot be pressed either; parry_view uses the same test to keep it
    // off the screen.
    if (_current_relic_effect && _current_relic_effect->hides_parry_buttons()) return;
    if (button == ParryButton::Right && p._parry_button_shown)
        _on_parry_button_pressed();
    else if (button == ParryButton::Left && p._parry_button2_shown)
        _on_parry_button2_pressed();
    else
        return;
    _setup_ui();
}

void BattleEngine::_on_parry_button_pressed() {
    ParryState& p = s_.parry;
    if (!p._parry_active || !s_._battle_active) return;
    // With two buttons a press just notes its time, and the outcome waits for the other one.
    // Pressing the same button again moves its noted time.
    if (p._parry_dual_mode) {
        p._parry_button1_pressed = true;
        p._parry_button1_press_time = s_._battle_timer;
        _check_dual_parry();
        return;
    }
    // The moment the window opened is worked back from its end: with an end of 13.5 and a duration
    // of 1.5, a press at 12.2 comes 0.2 after the button appeared.
    const double since_shown = s_._battle_timer - (p._parry_window_end_time - p._parry_window_duration);
    _parry_success(battle_time::at_most(since_shown, ParryState::_parry_perfect_threshold));
}

void BattleEngine::_on_parry_button2_pressed() {
    ParryState& p = s_.parry;
    // The left button belongs to the two-button blow; a sequence button drawn on the left does not
    // arrive here.
    if (!p._parry_active || !s_._battle_active || !p._parry_dual_mode) return;
    p._parry_button2_pressed = true;
    p._parry_button2_press_time = s_._battle_timer;
    _check_dual_parry();
}

void BattleEngine::_check_dual_parry() {
    const ParryState& p = s_.parry;
    // Until both are pressed nothing is decided, and the window goes on running: one press alone
    // ends in a miss.
    if (!p._parry_button1_pressed || !p._parry_button2_pressed) return;
    const double since_shown = s_._battle_timer - (p._parry_window_end_time - p._parry_window_duration);
    const double apart = std::abs(p._parry_button1_press_time - p._parry_button2_press_time);
    // Perfect asks for two things: the second press soon after the window opened and both presses
    // close together. Missing either still gives a normal success, not a failure.
    _parry_success(battle_time::at_most(since_shown, ParryState::_parry_perfect_threshold) &&
                   battle_time::at_most(apart, ParryState::_parry_dual_tolerance));
}

// ---- winning -----------------------------------------------------------------------------

ParrySequence* BattleEngine::running_sequence() {
    ParryState& p = s_.parry;
    if (p._xi_parry.running(ParryState::_xi_parry_total)) return &p._xi_parry;
    if (p._tie_mian_parry.running(ParryState::_tie_mian_parry_total)) return &p._tie_mian_parry;
    if (p._pigeon_parry.running(ParryState::_pigeon_parry_total)) return &p._pigeon_parry;
    return nullptr;
}

void BattleEngine::_parry_success(bool is_perfect) {
    ParryState& p = s_.parry;
    // The pending parry is closed before its outcome is worked out, so the same blow cannot be
    // settled twice.
    p._parry_active = false;
    p._parry_window_end_time = 0.0;
    // A running sequence takes the outcome, whatever blow the parry came from.
    if (ParrySequence* seq = running_sequence()) {
        const int total = seq == &p._xi_parry         ? ParryState::_xi_parry_total
                          : seq == &p._tie_mian_parry ? ParryState::_tie_mian_parry_total
                                                      : ParryState::_pigeon_parry_total;
        // The sequence branch returns before counter_and_reward, where these two flags are
        // otherwise cleared, so they are dropped here.
        p._parry_dual_mode = p._parry_desperate_mode = false;
        win_sequence_step(*seq, total, is_perfect);
        return;
    }
    // The stamp is set ahead of the present, so the wait before the next ordinary offer is the
    // success cooldown plus the usual one.
    p._parry_last_trigger_time = s_._battle_timer + ParryState::_parry_success_cooldown;
    _hide_parry_ui();
    _play_parry_sound("success");
    counter_and_reward(is_perfect);
}

void BattleEngine::counter_and_reward(bool is_perfect) {
    BattleState& s = s_;
    ParryState& p = s.parry;
    const std::string& monster = s.monster_name();
    const double multiplier = is_perfect ? 2.5 : 1.5;
    const double stun = is_perfect ? 3.0 : 2.0;
    _add_battle_message(is_perfect ? "[color=gold]完美振刀！[/color]" : "[color=yellow]振刀成功！[/color]");

    // The counter ignores defense, reduction, crits, invincibility, ghosts and relic hooks.
    const bool boss = parry_boss(monster);
    // The product is truncated before a boss doubles it: attack 101 with a perfect parry gives
    // 252, and 504 against a boss.
    double counter = std::trunc(static_cast<double>(s._player_attack) * multiplier);
    if (boss) counter *= 2.0;
    bool life_hit = false;
    if (s._target_monster_hp > 0.0) {
        if (s._target_monster_shield > 0.0) {
            const double taken = std::min(counter, std::trunc(s._target_monster_shield));
            // A counter of 252 on a shield of 100.5 breaks it, reports 100 and sends 152 on to
            // life. A counter no larger than the shield stops there, and life is not touched.
            if (counter <= s._target_monster_shield) {
                s._target_monster_shield -= counter;
                counter = 0.0;
            } else {
                counter -= std::trunc(s._target_monster_shield);
                s._target_monster_shield = 0.0;
            }
            _add_battle_message(strf("反击对护盾造成[color=cyan]%.0f[/color]伤害！", taken));
        }
        if (counter > 0.0) {
            life_hit = true;
            s._target_monster_hp = std::max(0.0, s._target_monster_hp - counter);
            if (s._target_monster_hp <= 0.0) s._monster_hp = 0.0;
            _add_battle_message(strf("反击造成[color=red]%.0f[/color]伤害！", counter));
        }
    }
    if (boss) {
        if (life_hit) _add_battle_message("[color=cyan]Boss受到双倍反击伤害！[/color]");
    } else {
        // The stun is counted from now and replaces an earlier end time instead of adding to it.
        s._monster_stunned_until = s._battle_timer + stun;
        _add_battle_message(strf("[color=cyan]%s眩晕%.1f秒[/color]", monster.c_str(), stun));
    }
    give_parry_reward();
    // A 绝境振刀 was bought with a stack and earns none back.
    if (!p._parry_desperate_mode) _add_kill_intent_stack();
    // Cleared only after the stack above has been decided, which depends on it.
    p._parry_desperate_mode = false;
    p._parry_dual_mode = false;

    s._screen_shake_intensity = 15;
    s._screen_shake_end_time = s._battle_timer + 0.3;
    vibrate_parry(200);
    _show_parry_flash_effect();
    // The death check comes last, so a counter that kills still brings the reward and the stack.
    _check_monster_death_and_counter();
}

// The reward depends on the monster's name alone, not on how good the parry was; monsters without
// a branch give none.
void BattleEngine::give_parry_reward() {
    BattleState& s = s_;
    const std::string& monster = s.monster_name();
    const double t = s._battle_timer;
    auto clear_plague = [&] {
        if (battle_time::before(t, s._player_plague_end_time)) {
            s._player_plague_end_time = 0.0;
            _add_battle_message("[color=green]清除了瘟疫标记！[/color]");
        }
    };
    if (monster == "凑企鹅") {
        if (battle_time::before(t, s._monster_invincible_until)) {
            s._monster_invincible_until = 0.0;
            _add_battle_message("[color=gold]清除了凑企鹅的无敌状态！[/color]");
        }
    } else if (monster == "反叛军") {
        // _calculate_monster_damage applies this share until the end time: an attack of 100 counts
        // as 80.
        s._monster_attack_debuff = 0.2;
        s._monster_attack_debuff_end_time = t + 10.0;
        _add_battle_message("[color=cyan]缴械！反叛军攻击力-20%持续10秒[/color]");
    } else if (monster == "孤魂") {
        // A maximum life of 1250 gives 62, and the heal stops at the maximum.
        const double heal = std::trunc(0.05 * s._player_max_hp);
        s._target_player_hp = std::min(s._player_max_hp, s._target_player_hp + heal);
        _add_battle_message(strf("[color=green]吸收残魂，恢复%.0f生命值！[/color]", heal));
    } else if (monster == "疫鬼") {
        clear_plague();
    } else if (monster == "铁面千户") {
        s._player_pojun_buff = true;
        _add_battle_message("[color=gold]破军！下次攻击必定暴击！[/color]");
    } else if (monster == "鸠鸠") {
        s._pigeon_reward_end_time = t + 10.0;
        _add_battle_message("[color=gold]识破！看穿鸠鸠的招式，10秒内对鸠鸠的伤害提升15%！[/color]");
    } else if (monster == "鸟嘴医生") {
        clear_plague();
        // The mark already on the hero is cleared first; the immunity is meant for the next one
        // and is granted even if there was none to clear.
        s._player_plague_immune = true;
        _add_battle_message("[color=gold]免疫！免疫下次瘟疫标记！[/color]");
    }
}

void BattleEngine::win_sequence_step(ParrySequence& seq, int total, bool is_perfect) {
    BattleState& s = s_;
    ParryState& p = s.parry;
    const bool pigeon = &seq == &p._pigeon_parry;
    // Counted before the message, so the first won step of three already reads 1/3.
    ++seq.success_count;
    const char* verdict = is_perfect ? "[color=gold]完美振刀！" : "[color=yellow]振刀成功！";
    if (pigeon) {
        const auto letter = ParryState::_pigeon_parry_buttons[static_cast<std::size_t>(
            std::clamp(p._pigeon_current_button_index, 0, 3))];
        _add_battle_message(strf("%s%.*s[/color] (%d/%d)", verdict, static_cast<int>(letter.size()),
                                 letter.data(), seq.success_count, total));
    } else {
        _add_battle_message(strf("%s[/color] (%d/%d)", verdict, seq.success_count, total));
    }
    _hide_parry_ui();
    _play_parry_sound("success");
    s._screen_shake_intensity = 8;
    s._screen_shake_end_time = s._battle_timer + 0.15;
    vibrate_parry(80);

    // Before the last step the sequence just moves on: no counter, reward or stack until the whole
    // run is settled.
    if (seq.step < total) {
        ++seq.step;
        if (pigeon) ++p._pigeon_current_button_index;
        continue_sequence_after_pause(seq);
        return;
    }
    // The result is read before the counters go back to zero; step 0 is what lets the same skill
    // open a new run later.
    const bool completed = seq.success_count >= total;
    seq.step = seq.success_count = 0;
    if (pigeon) p._pigeon_current_button_index = 0;
    if (&seq == &p._xi_parry) {
        if (!completed) {
            _add_battle_message("[color=purple]希成功召唤野鬼！[/color]");
            _xi_summon_ghosts();
            return;
        }
        _add_battle_message("[color=purple]成功打断希的唤鬼！[/color]");
    } else if (&seq == &p._tie_mian_parry) {
        if (!completed) {
            _add_battle_message("[color=gray]铁面千户稳住身形！[/color]");
            return;
        }
        _add_battle_message("[color=purple]铁面千户露出破绽！[/color]");
        // A won sequence is how this boss gets stunned by a parry, since the ordinary counter
        // leaves bosses on their feet.
        s._monster_stunned_until = s._battle_timer + 8.0;
        _add_battle_message("[color=cyan]铁面千户眩晕8秒！[/color]");
    } else {
        if (!completed) {
            _add_battle_message("[color=gray]振刀失败，未能完成连招！[/color]");
            return;
        }
        _add_battle_message("[color=purple]鸠占鹊巢被你一一识破，鸠鸠阵脚大乱！[/color]");
        // Both life values are filled at once. The invincibility below needs its flag and its end
        // time together, as _apply_damage_to_player tests both.
        s._player_hp = s._target_player_hp = s._player_max_hp;
        s._player_invincible = true;
        s._player_invincible_end_time = s._battle_timer + 2.0;
        _add_battle_message("[color=green]恢复满血！无敌2秒！[/color]");
    }
    // From here a completed sequence is paid like a parry: the longer cooldown, a stack and the
    // strong shake and flash. It deals no counter damage.
    p._parry_last_trigger_time = s._battle_timer + ParryState::_parry_success_cooldown;
    _add_kill_intent_stack();
    s._screen_shake_intensity = 15;
    s._screen_shake_end_time = s._battle_timer + 0.3;
    vibrate_parry(200);
    _show_parry_flash_effect();
}

// The next step comes after a real-time pause, unless the sequence was ended meanwhile, a
// parry is pending or the fight stopped; then the step waits and the next parry outcome
// counts as it.
void BattleEngine::continue_sequence_after_pause(ParrySequence& seq) {
    // The run number is copied now and compared when the pause is over. If it has changed by then,
    // the run this step belonged to has ended, and the callback must not push a newer one forward.
    const std::int64_t run = seq.run;
    // The pointer leads into the engine's own parry state, so that state must outlive the timer.
    ParrySequence* target = &seq;
    _real_time.after(SEQUENCE_PAUSE, [this, target, run] {
        const ParryState& p = s_.parry;
        if (target->run != run || p._parry_active || !s_._battle_active) return;
        // The sequence tells which skill to ask for and how long its window is: 1.5 for 希, 0.45
        // for 铁面千户 and 0.4 for 鸠鸠. The pending damage is 0, as for any step.
        if (target == &p._xi_parry)
            _trigger_parry("skill1", 1.5, 1.0, 0, false);
        else if (target == &p._tie_mian_parry)
            _trigger_parry("skill1", 0.45, 2.0, 0, false);
        else
            _trigger_parry("skill2", 0.4, 3.0, 0, false);
    });
}

// ---- losing ------------------------------------------------------------------------------

void BattleEngine::_parry_fail() {
    BattleState& s = s_;
    ParryState& p = s.parry;
    // With nothing pending there is nothing to lose, so a second report of the same miss ends
    // here.
    if (!p._parry_active) return;
    p._parry_active = false;
    p._parry_window_end_time = 0.0;
    p._parry_dual_mode = false;
    _hide_parry_ui();
    _play_parry_sound("fail");

    // One miss ends a whole sequence, however many steps were won. 希 then summons her ghosts,
    // while the other two runs end without damage. The success count is printed before abandon is
    // called on the run.
    if (p._xi_parry.running(ParryState::_xi_parry_total)) {
        _add_battle_message(strf("[color=gray]振刀失败！[/color] (%d/%d成功)", p._xi_parry.success_count,
                                 ParryState::_xi_parry_total));
        _add_battle_message("[color=purple]希成功召唤野鬼！[/color]");
        p._xi_parry.abandon();
        _xi_summon_ghosts();
    } else if (p._tie_mian_parry.running(ParryState::_tie_mian_parry_total)) {
        _add_battle_message(strf("[color=gray]振刀失败！[/color] (%d/%d成功)",
                                 p._tie_mian_parry.success_count, ParryState::_tie_mian_parry_total));
        _add_battle_message("[color=gray]铁面千户稳住身形！[/color]");
        p._tie_mian_parry.abandon();
    } else if (p._pigeon_parry.running(ParryState::_pigeon_parry_total)) {
        const auto letter = ParryState::_pigeon_parry_buttons[static_cast<std::size_t>(
            std::clamp(p._pigeon_current_button_index, 0, 3))];
        _add_battle_message(strf("[color=gray]振刀失败！%.*s[/color] (%d/%d成功)",
                                 static_cast<int>(letter.size()), letter.data(),
                                 p._pigeon_parry.success_count, ParryState::_pigeon_parry_total));
        _add_battle_message("[color=gray]振刀失败，未能完成连招！[/color]");
        p._pigeon_parry.abandon();
        p._pigeon_current_button_index = 0;
    } else if (p._parry_desperate_mode) {
        p._parry_desperate_mode = false;
        // A missed desperate parry lands twice the stored damage, 240 for 120, saturating instead
        // of wrapping. It takes the usual road through barrier and shield, and the stun follows
        // even if they absorb it all.
        const std::int64_t doubled = saturating_add(p._parry_pending_damage, p._parry_pending_damage);
        _add_battle_message("[color=red]绝境振刀失败！[/color]");
        _apply_damage_to_player(doubled);
        s._player_stunned = true;
        s._player_stun_end_time = s._battle_timer + 2.0;
        _add_battle_message(strf("[color=red]承受%lld伤害！眩晕2秒！[/color]", ll(doubled)));
    } else {
        _add_battle_message("[color=gray]振刀失败[/color]");
        // The ordinary miss lands the stored blow with the same method that handles blows refused
        // at the offer, so both read alike in the log.
        _apply_parry_failed_damage(p._parry_attack_type, p._parry_pending_damage, p._parry_is_crit);
    }
}

// Drops the pending parry without success, miss or damage. The cue timer goes first, so no button
// can appear afterwards. Sequence progress is left alone.
void BattleEngine::_cancel_pending_parry() {
    ParryState& p = s_.parry;
    _real_time.cancel(p._parry_cue_timer);
    p._parry_cue_timer = 0;
    p._parry_active = false;
    p._parry_window_end_time = 0.0;
    p._parry_attack_type.clear();
    p._parry_pending_damage = 0;
    p._parry_is_crit = false;
    p._parry_desperate_mode = false;
    p._parry_dual_mode = false;
    _hide_parry_ui();
}

// Ends all three runs, whichever is under way. It is the counterpart of _cancel_pending_parry: a
// fight that is over needs both, as in _trigger_pigeon_end.
void BattleEngine::_abandon_parry_sequences() {
    ParryState& p = s_.parry;
    p._xi_parry.abandon();
    p._tie_mian_parry.abandon();
    p._pigeon_parry.abandon();
    p._pigeon_current_button_index = 0;
}

// ---- 杀意 --------------------------------------------------------------------------------

void BattleEngine::_add_kill_intent_stack() {
    BattleState& s = s_;
    // At the cap nothing is added and no message is shown.
    if (s._kill_intent_stacks >= s._kill_intent_max_stacks) return;
    ++s._kill_intent_stacks;
    _add_battle_message(strf("[color=orange]杀意+%lld[/color] (绝境振刀资源)", ll(s._kill_intent_stacks)));
}

bool BattleEngine::_consume_kill_intent_stack() {
    BattleState& s = s_;
    // False tells _trigger_parry that the desperate parry cannot be paid for, and the blow lands.
    if (s._kill_intent_stacks <= 0) return false;
    --s._kill_intent_stacks;
    _add_battle_message(strf("[color=gray]杀意消耗，剩余%lld层[/color]", ll(s._kill_intent_stacks)));
    return true;
}

// ---- sounds and effects, played by the screen ----------------------------------------

void BattleEngine::_play_parry_sound(const std::string& sound_type) {
    if (const char* path = sound_path(sound_type)) emit(SoundEvent{path});
}

void BattleEngine::_create_screen_flash_effect() {
    // The hint sound is tied to the flash, so an offered parry is heard as soon as its cue starts.
    _play_parry_sound("hint");
    emit(VisualEvent{"parry_cue_flash",
                     {{"color", rgb(1.0, 0.9, 0.4)},
                      {"alpha", 0.3},
                      {"fade_in", 0.05},
                      {"hold", 0.05},
                      {"fade_out", 0.15}}});
}

void BattleEngine::_create_edge_glow_lines() {
    emit(VisualEvent{"parry_edge_glow",
                     {{"color", rgb(1.0, 0.85, 0.2)},
                      {"thickness", 8},
                      {"fade_in", 0.05},
                      {"hold", 0.08},
                      {"fade_out", 0.12}}});
}

void BattleEngine::_show_parry_flash_effect() {
    emit(VisualEvent{"parry_success_flash",
                     {{"color", rgb(1.0, 1.0, 1.0)}, {"alpha", 0.5}, {"fade_out", 0.2}}});
    // The burst comes along with the flash, so callers ask for the flash alone.
    _show_parry_particle_effect();
}

void BattleEngine::_show_parry_particle_effect() {
    emit(VisualEvent{"parry_burst",
                     {{"color", rgb(1.0, 0.84, 0.0)},
                      {"count", 20},
                      {"size", 8},
                      {"end_size", 2},
                      {"x", 270},
                      {"y", 430},
                      {"min_distance", 80},
                      {"max_distance", 200},
                      {"duration", 0.4}}});
}

ParryView BattleEngine::parry_view() const {
    const ParryState& p = s_.parry;
    ParryView v;
    v.phase = p.phase();
    const bool hidden = _current_relic_effect && _current_relic_effect->hides_parry_buttons();
    v.right.shown = p._parry_button_shown && !hidden;
    // This is the one place where the side chosen in _show_parry_button becomes a position.
    v.right.x = p._parry_button_on_left ? LEFT_X : RIGHT_X;
    v.right.y = BUTTON_Y;
    v.right.text = p._parry_button_text;
    v.left.shown = p._parry_button2_shown && !hidden;
    v.left.x = LEFT_X;
    v.left.y = BUTTON_Y;
    // The mode flags are reported only while a parry is pending, so a flag that outlasts its parry
    // does not reach the screen.
    v.dual = p._parry_active && p._parry_dual_mode;
    v.desperate = p._parry_active && p._parry_desperate_mode;
    // Time left is filled in just for an open window; during the cue the end time is still 0 and
    // would say nothing. A window already past its end shows 0, not a negative time.
    if (v.phase == ParryPhase::Open)
        v.window_left = std::max(0.0, p._parry_window_end_time - s_._battle_timer);
    return v;
}

} // namespace sy
