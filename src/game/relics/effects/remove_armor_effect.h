#pragma once
#include <map>

#include "game/relics/effects/relic_controls.h"
#include "game/relics/effects/relic_effect_base.h"
#include "game/relics/effects/relic_flash.h"

namespace sy {

// 卸甲归乡: the hero's own protection turned into damage. In the mode a tap on the action
// square spends 10 % of the layer in force for one hit; a hold drains 2 % of its maximum a
// tick and lets the gathered damage go in one blow on release. Layers go barrier, shield,
// life, and life never below 1: when it would run out, 家 gives 5 s of invincibility and
// the mode ends.
class RemoveArmorEffect final : public RelicEffectBase {
public:
    static constexpr const char* ID = "remove_armor";
    static constexpr const char* BUTTON_MAIN = "main";
    static constexpr const char* BUTTON_EXIT = "exit";
    static constexpr double CONSUME_INTERVAL_BARRIER = 0.1;
    static constexpr double CONSUME_INTERVAL_SHIELD = 0.15;
    static constexpr double CONSUME_INTERVAL_HP = 0.2;
    static constexpr double CONSUME_PER_INTERVAL = 0.02;
    static constexpr double TAP_SHARE = 0.1;
    static constexpr double TAP_THRESHOLD = 0.2;
    static constexpr double HOME_DURATION = 5.0;
    // The press square: 150 x 150 around the action square's centre.
    static constexpr double HIT_SIZE = 150.0;

    explicit RemoveArmorEffect(const RelicLookup& relics);

    bool is_profession_match(const BattleEngine& battle) const;
    std::int64_t on_player_damage(BattleEngine& battle, std::int64_t damage) override;
    void process(BattleEngine& battle, double delta) override;
    void create_ui(BattleEngine& battle) override;
    void update_ui(BattleEngine& battle) override;
    void cleanup_ui(BattleEngine& battle) override;
    void reset_state() override;
    void on_button(BattleEngine& battle, const std::string& button) override;
    std::optional<bool> handle_input(BattleEngine& battle, const PointerEvent& event) override;
    bool claims_press(const BattleEngine& battle, double x, double y) const override;
    std::optional<double> get_damage_bonus_modifier() const override;
    // The square takes the parry buttons' place: a window that opens in the mode fails.
    bool hides_parry_buttons() const override { return _active; }
    // {"main_btn": {...}, "action_container": {visible, square: {rect, hit_rect, text},
    //  exit_btn: {rect, text}, bar: {rect, layer, text, fill}, drain: {visible, text},
    //  holding}, "flash": {visible, alpha, color}}; the release burst comes as a
    // "remove_armor_burst" event.
    json get_ui_elements() const override;

    bool is_mode_active() const { return _active; }
    bool is_holding() const { return _is_holding; }
    double accumulated_value() const { return _accumulated_value; }
    std::int64_t accumulated_damage() const { return _accumulated_damage; }
    double cooldown() const { return _cooldown; }
    // The action square's centre in canvas pixels.
    static double square_centre_x();
    static double square_centre_y(const BattleLayout& layout);

private:
    HeroLayer _layer_in_force(BattleEngine& battle) const;
    double _hold_multiplier(const HeroLayer& layer) const;
    double _tap_multiplier(const HeroLayer& layer) const;
    void _on_main_btn_pressed(BattleEngine& battle);
    void _on_exit_btn_pressed(BattleEngine& battle);
    void _start_hold();
    void _process_hold(BattleEngine& battle);
    void _end_hold(BattleEngine& battle);
    void _execute_hold_release(BattleEngine& battle);
    void _execute_tap(BattleEngine& battle);
    void _trigger_home_buff(BattleEngine& battle);
    void _end_state(BattleEngine& battle);
    void _reset_tallies();
    void _show_action_ui();

    bool _active = false;
    double _cooldown_end_time = 0.0;
    double _cooldown;
    bool _is_holding = false;
    double _hold_start_time = 0.0;
    double _last_consume_time = 0.0;
    double _accumulated_value = 0.0;
    std::int64_t _accumulated_damage = 0;
    std::map<std::string, double> _consumed_resources;
    double _vibration_intensity = 0.0;

    bool _ui_built = false;
    bool _action_built = false;
    std::string _drain_text;
    RelicFlash _flash{0.5, 0.8, {0.8, 0.8, 0.8}};
    std::string _flash_layer = "barrier";
    json _bar = json::object();
    RelicViewCache _view;
};

} // namespace sy
