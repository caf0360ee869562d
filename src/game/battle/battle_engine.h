#pragma once
// The fight, headless: a screen feeds it commands, steps it with the frame time, draws its
// snapshot and plays its drained events. Everything a player can feel is decided here.
// The battle screen makes one engine per fight from GameBattleServices (its wiring to the
// game's services); tests hand in fakes.
//
// Where each rule lives (one file per group; each group's state is its own struct in the
// header of the same name, held in BattleState):
//   battle_setup.cpp      set-up from the four sources, the carry-over, the elite bonus,
//                         the distance, the first log lines, the relic effect's creation
//   battle_loop.cpp       step(): fixed 1/60 s rule steps behind the popup gate, the
//                         19-step frame and the timed effects it owns
//   battle_view.cpp       the dispatcher (_setup_ui), the tear-down and its rule side
//                         effects, the build, the layout contract, the snapshot
//   battle_log.cpp        log lines, colour tags, the pending queue, the 100-line cap
//   battle_buffs.cpp      BUFF_DESCRIPTIONS, both buff lists, the buff help
//   attribute_popups.cpp  the attribute popups and the hero's aura
//   player_damage.cpp     the hero's damage formulas, hits on the monster, the death check
//   monster_damage.cpp    the monster's damage formula and the one road of damage to the hero
//   skills.cpp            skill controls, cooldowns, the profession resource, attract,
//                         the slash queue and the default path of other professions
//   skills_jinyiwei.cpp   the kit of 锦衣卫; skills_wushi.cpp of 武士; skills_texiajun.cpp
//                         of 特辖军
//   monster_ai.cpp        monster behaviour by name, mechanisms, summons, _weighted_random
//   sub_weapons.cpp       thrown sub-weapons and their panel
//   parry.cpp             the parry window, cues, presses and the boss sequences
//   gear_wear.cpp         durability lost in battle
//   outcome.cpp           victory, defeat, escape, whip mode, next floor and write-back
//   drops.cpp             drop strings and rewards
//   relic_effect.h        the hooks a relic effect answers; the effect classes and their
//                         registry are the relics' (relics/effects/), handed in by the
//                         services' relic_effects
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/battle/battle_events.h"
#include "game/battle/battle_input.h"
#include "game/battle/battle_log.h"
#include "game/battle/battle_services.h"
#include "game/battle/battle_snapshot.h"
#include "game/battle/battle_state.h"
#include "game/battle/relic_effect.h"
#include "platform/random.h"
#include "platform/timeline.h"

namespace sy {

// Damage of one hero blow.
struct DamageResult {
    std::int64_t damage = 0;
    bool is_crit = false;
};

class BattleEngine {
public:
    using RelicFactory = RelicEffectMaker;

    // Reads the hand-off keys and sets the fight up at once; the first build of the view
    // (and with it the relic effect) follows, as when the battle screen opens. A relic
    // factory of its own takes the place of the services' relic_effects (a test's effects).
    explicit BattleEngine(BattleServices services, RelicFactory relic_factory = {});
    ~BattleEngine();
    BattleEngine(const BattleEngine&) = delete;
    BattleEngine& operator=(const BattleEngine&) = delete;

    // ---- driving (battle_loop.cpp) --------------------------------------------------
    // Real time since the last call. Runs as many fixed rule steps as fit and keeps the
    // rest for the next call; the real-time waits advance on the same steps.
    void step(double real_dt);

    // ---- commands (each answers as the battle screen's control would) ---------------
    void skill_down(const std::string& key); // skills.cpp
    void skill_up(const std::string& key);
    void skill_tap(const std::string& key);
    void attract();
    // The "使用" of a worn slot's row (0..2); nothing while the panel is folded (sub_weapons.cpp).
    void use_sub_weapon(std::size_t slot);
    void toggle_sub_weapons();
    // Ignored unless that button is up (parry.cpp).
    void parry_press(ParryButton button);
    void escape_pressed(); // outcome.cpp ("逃跑", or "结束鞭尸" in whip mode)
    void popup_button(PopupButton button);
    void open_buff_help(const std::string& name); // battle_buffs.cpp
    void close_buff_help();
    void set_overlay(Overlay overlay, bool open); // battle_view.cpp
    void relic_button(const std::string& button);
    // A pointer event before any control sees it; true when the relic effect took it.
    bool pointer(const PointerEvent& event);
    // A press at this canvas point would be taken by the relic effect before any control.
    bool pointer_claims_press(double x, double y) const;

    // ---- outputs (battle_view.cpp) ---------------------------------------------------
    BattleSnapshot snapshot() const;
    std::vector<BattleEvent> drain_events();

    // ---- what rules and relic effects share ------------------------------------------
    BattleState& state() { return s_; }
    const BattleState& state() const { return s_; }
    BattleServices& services() { return _svc; }
    const BattleServices& services() const { return _svc; }
    PlayerRecord& player() { return _svc.player(); }
    const json& player() const { return _svc.player(); }
    Random& rng() { return _svc.rng; }
    // Real-time waits that go on while the battle clock stands (parry cues, sequence gaps).
    Timeline& real_time() { return _real_time; }
    BattleLog& log() { return _log; }
    const BattleLog& log() const { return _log; }
    RelicEffect* relic_effect() { return _current_relic_effect.get(); }
    const RelicEffect* relic_effect() const { return _current_relic_effect.get(); }
    // Built in place in the event list: a variant moved on the way is what -O3 misreads as
    // an unset string.
    template <class Event> void emit(Event&& event) {
        _events.emplace_back(std::in_place_type<std::remove_cvref_t<Event>>, std::forward<Event>(event));
    }
    // The profession, level and equipment as the record holds them now (gear can break).
    std::string profession() const;
    std::int64_t player_level() const;
    // The first worn item of a slot type ("主武器", "护盾", "服饰"), "无" when empty.
    std::string equipped_first(const std::string& slot_type) const;
    std::int64_t equipment_durability(const std::string& item, std::int64_t def) const;
    // True while the gate is open: the battle runs and no clock-stopping popup is up.
    bool gate_open() const { return s_._battle_active && !s_.popups.stops_clock(); }

    // The log (battle_log.cpp).
    void _add_battle_message(const std::string& msg) { _log._add_battle_message(msg); }
    // Vibration through the parry setting, or whatever the setting says.
    void vibrate_parry(int duration_ms = 100);
    void vibrate_direct(int duration_ms);

    // ---- set-up (battle_setup.cpp) ---------------------------------------------------
    void _init_battle();
    void _reset_buff_states();
    void _init_player_stats();
    void _apply_elite_bonus(double bonus);
    void _init_monster_stats();
    void _init_distance();
    static double _parse_attr_value(const json& value);
    void _init_relic_effect();

    // ---- the frame (battle_loop.cpp) -------------------------------------------------
    void _process_frame(double dt);
    void _update_buffs();
    void _process_bleed_damage(double dt);
    void _process_monster_bleed_damage(double dt);
    void _process_whip_damage(double dt);
    void _process_no_self_life_drain(double dt);
    void _process_special_resource_recovery(double dt);
    void _process_poison_damage(double dt);
    void _process_plague_damage(double dt);
    void _process_blood_rage(double dt);
    void _process_battle_recovery(double dt);
    void _process_sword_haori_recovery(double dt);
    void _process_screen_shake();
    void _update_tween_values(double dt);
    static double _lerp_value(double current, double target, double dt);
    void _process_relic_effect(double dt);
    // The rule side of the view's refresh: parry expiry, the relic's update_ui, the
    // charge vibration.
    void _update_ui();
    bool _is_relic_skill_free() const;

    // ---- the view (battle_view.cpp) --------------------------------------------------
    void _setup_ui();
    void _clear_children_except_bg();
    void _create_ui_once();
    int _get_player_panel_height() const;
    int _get_monster_panel_height() const;
    BattleLayout layout() const;

    // ---- buffs (battle_buffs.cpp) ----------------------------------------------------
    void _on_buff_clicked(const std::string& buff_name, const std::string& buff_desc, bool is_debuff);
    void _on_buff_detail_close();

    // ---- attribute popups and aura (attribute_popups.cpp) ----------------------------
    std::int64_t _calculate_player_aura() const;

    // ---- the hero's damage (player_damage.cpp) ---------------------------------------
    DamageResult _calculate_player_damage(const std::string& skill_key);
    DamageResult _calculate_player_damage_with_multiplier(double multiplier);
    // The fully charged 居合·一闪: defense is ignored, the reduction always divides.
    DamageResult _calculate_player_damage_ignore_defense(double multiplier);
    // One blow: invincibility, the relic hook, a living ghost, shield, life, lifesteal (only
    // the 特辖军 normal attack passes is_normal_attack), 灭族, weapon wear, the 鸠鸠 end.
    void _apply_damage_to_monster(std::int64_t damage, bool is_crit = false, bool is_normal_attack = false);
    // The first ghost with life left, or none.
    Summon* _get_first_alive_summon();
    void _attack_summon(Summon& summon, std::int64_t damage, bool is_crit = false);
    // After each action: the 鸠鸠 end test, then victory on a shown life at 0.
    void _check_monster_death_and_counter();
    // The attract button angers the monster: more attack and more life.
    void _trigger_monster_anger();
    // 破邪 of 断月·云裳: a crit gives back 0.5 of the resource.
    void _apply_duanyue_poxie_crit_bonus(bool is_crit);
    // A damage-over-time tick on the monster's true life; a kill ends the step's work.
    void _damage_monster_over_time(double amount);

    // ---- the monster's damage (monster_damage.cpp) -----------------------------------
    DamageResult _calculate_monster_damage(double multiplier);
    // The one road of damage to the hero: invincibility, the relic's save and hook, barrier
    // (blood rage), shield, life, reflection, the low-life warning, the 鸠鸠 end, death.
    void _apply_damage_to_player(std::int64_t damage);
    void _add_blood_rage_stacks(double barrier_lost);
    void _reflect_damage(std::int64_t taken);
    void _warn_low_life();

    // ---- skills and the profession resource (skills.cpp) -----------------------------
    void _init_special_resource();
    void _init_skill_cooldowns();
    bool _can_use_skill(const std::string& key) const;
    void _on_skill1_button_down();
    void _on_skill1_button_up();
    void _on_skill3_button_down();
    void _on_skill3_button_up();
    // A tap of skill 2 or the normal attack, and the end of every skill 1 and 3 press.
    void _on_skill_pressed(const std::string& key);
    // The buttons went away under the finger (a tear-down, a relic mode): held presses end
    // without an action, so no release or charge buzz comes from a button no longer there.
    void _drop_skill_presses();
    void _check_charge_vibration();
    bool _execute_default_skill(const std::string& key);
    // The skill's name in the default path's log lines.
    std::string _get_skill_name(const std::string& key) const;
    void _on_attract_pressed();
    void _process_skill2_pending_damages(double dt);
    // The four button labels of the profession ("skill1" .. "skill3", then "普攻").
    std::vector<std::string> skill_names() const;
    // The worn main weapon is this one and has durability left (no entry counts as 0).
    bool main_weapon_counts(const std::string& name) const;
    // Raises the profession resource, never above its maximum.
    void gain_special_resource(double amount);
    // The hold after which 居合·一闪 is a full charge.
    double full_charge_time() const;
    // 飞鱼锦绣袍 worn at level 30 with durability left: the long 鸳鸯断魂 and 15 more 诏狱令.
    bool jinyiwei_robe_unlocked() const;
    // " [color=red]暴击[/color]!" on a crit, else empty.
    static std::string crit_text(bool is_crit);

    // 锦衣卫 (skills_jinyiwei.cpp)
    bool _execute_jinyiwei_skill(const std::string& key);
    bool _jinyiwei_skill1();
    bool _jinyiwei_skill2();
    bool _jinyiwei_skill3();
    bool _jinyiwei_normal_attack();

    // 武士 (skills_wushi.cpp)
    bool _execute_warrior_skill(const std::string& key);
    bool _warrior_skill1();
    bool _warrior_skill2();
    bool _warrior_skill3();
    bool _warrior_normal_attack();

    // 特辖军 (skills_texiajun.cpp)
    bool _execute_texas_army_skill(const std::string& key);
    bool _texas_army_skill1();
    bool _texas_army_skill2();
    bool _texas_army_skill3();
    bool _texas_army_normal_attack();

    // ---- the monster (monster_ai.cpp) ------------------------------------------------
    // The monster's turn: the holds, its mechanism, then every due action in the order
    // skill 3, skill 2, skill 1, normal attack.
    void _process_monster_attack(double dt);
    void _process_monster_special_mechanisms();
    void _tie_mian_qian_hu_mechanism();
    void _mountain_bandit_mechanism();
    void _penguin_mechanism();
    void _pigeon_mechanism();
    void _plague_mechanism();
    void _monster_normal_attack();
    void _monster_skill1();
    void _monster_skill2();
    void _monster_skill3();
    // Fills the ghost list up to two.
    void _xi_summon_ghosts();
    // The ghosts strike on their own once a second, whatever holds the monster.
    void _process_summon_attack(double dt);
    json _weighted_random(const json& items);

    // ---- sub-weapons (sub_weapons.cpp) -----------------------------------------------
    void _init_sub_weapons();
    void _on_sub_weapon_toggle();
    // A press on a row's "使用": the refusals of stock and cooldown, then the throw.
    void _on_sub_weapon_slot_pressed(const std::string& sub_weapon_name);
    void _use_sub_weapon(const std::string& sub_weapon_name);
    // The worn sub-weapons in slot order, "无" for an empty slot.
    std::vector<std::string> equipped_sub_weapons() const;
    SubWeaponPanelView sub_weapon_panel() const;

    // ---- parry (parry.cpp) -----------------------------------------------------------
    // A monster blow asks for a parry: offered (the outcome comes later) or landed at once.
    void _trigger_parry(const std::string& attack_type, double window_duration, double damage_multiplier,
                        std::int64_t pending_damage, bool is_crit);
    // Lands a blow that was not parried, with its line.
    void _apply_parry_failed_damage(const std::string& attack_type, std::int64_t damage, bool is_crit);
    void _show_parry_ui();
    void _show_parry_cross_particles();
    void _show_parry_button_with_window();
    void _show_parry_button();
    void _on_parry_button_pressed();
    void _on_parry_button2_pressed();
    void _check_dual_parry();
    void _parry_success(bool is_perfect);
    void _parry_fail();
    // Loses a pending parry whose window has run out.
    void _update_parry_ui();
    void _hide_parry_ui();
    void _play_parry_sound(const std::string& sound_type);
    void _create_screen_flash_effect();
    void _create_edge_glow_lines();
    void _show_parry_flash_effect();
    void _show_parry_particle_effect();
    void _add_kill_intent_stack();
    bool _consume_kill_intent_stack();
    // Closes a pending parry unresolved: its blow does nothing and nothing is logged; the
    // cue delay dies and the buttons go.
    void _cancel_pending_parry();
    // Every sequence ends with neither reward nor penalty; their pending steps never come.
    void _abandon_parry_sequences();
    ParryView parry_view() const;

    // ---- gear wear (gear_wear.cpp) ---------------------------------------------------
    void _on_player_hit_wear(); // a blow dealt by the hero
    // A blow taken by the hero wears the shield, then (after life and reflection) the clothing.
    void _consume_shield_durability();
    void _consume_clothing_durability();
    void _consume_sub_weapon_durability(const std::string& sub_weapon_name);
    // The loss of one event of a type by the fight's source; counter is that type's count.
    std::int64_t _calculate_durability_loss(std::int64_t base_loss, std::int64_t& counter);

    // ---- outcome (outcome.cpp) -------------------------------------------------------
    void _on_monster_defeated();
    void _on_player_defeated();
    // The 鸠鸠 end: at most once a fight, the fight stops and its popup opens.
    bool _can_trigger_pigeon_end() const;
    void _trigger_pigeon_end();
    void _on_escape_pressed();
    void _on_end_whip_pressed();
    void _on_escape_battle();
    void _on_confirm_escape();
    void _on_victory_confirm();
    void _on_defeat_confirm();
    // "确定" (next) or "退出" of the next-floor popup.
    void _on_floor_next(bool next);
    void _on_confirm_whip();
    void _save_battle_state();
    // The fade back to a screen; the screen takes no more presses from then on.
    void leave_for(const std::string& screen);
    void _on_popup_button(PopupButton button);
    // Title and lines of the popup in force, for the snapshot.
    void _describe_popup(BattleSnapshot& snap) const;

    // ---- drops (drops.cpp) -----------------------------------------------------------
    // Rolls the monster's drop text, credits what drops at once and fills the drop list.
    void _process_drop_rewards();
    void _process_currency_drop(const std::string& drop_info, const std::string& currency_name,
                                const std::string& data_key);
    void _process_item_drops(const std::string& drop_info);
    void _add_item_to_inventory(const std::string& item_name, std::int64_t quantity);
    // "确定" of the drop list and of the nothing-dropped notice.
    void _on_drop_reward_confirm();

private:
    enum class DamageFormula { ByKey, WithMultiplier, IgnoreDefense };
    // The core the three formulas share; normal_attack only matters to ByKey.
    DamageResult compute_player_damage(DamageFormula formula, double multiplier, bool normal_attack);
    // One wear event of the first worn piece of a one-slot type.
    void wear_worn_piece(const char* slot_type, std::int64_t& counter);
    // The monster's side (monster_ai.cpp): one skill or normal blow dealt by its row, and a
    // mechanism step of "every period seconds".
    void deal_monster_blow(const MonsterBlow& blow, const char* kind);
    bool special_due(double period);
    // The parry's side (parry.cpp).
    ParrySequence* running_sequence();
    void win_sequence_step(ParrySequence& seq, int total, bool is_perfect);
    void counter_and_reward(bool is_perfect);
    void give_parry_reward();
    void continue_sequence_after_pause(ParrySequence& seq);

    BattleServices _svc;
    RelicFactory _relic_factory;
    BattleState s_;
    BattleLog _log;
    Timeline _real_time;
    std::vector<BattleEvent> _events;
    std::unique_ptr<RelicEffect> _current_relic_effect;
    double _step_leftover = 0.0;
    int _shake_x = 0, _shake_y = 0;
    // Shake offsets draw from their own source so visuals never shift the rules' draws.
    SeededRandom _cosmetic_rng{0x5a4b};
};

} // namespace sy
