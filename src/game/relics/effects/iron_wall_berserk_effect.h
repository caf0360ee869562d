#pragma once
#include "game/relics/effects/relic_controls.h"
#include "game/relics/effects/relic_effect_base.h"

namespace sy {

// 铁壁·狂战: two stances the player switches with the relic's own button. 铁壁 raises the
// defense, lowers the attack and mends a little of the first worn-down layer on every hit
// taken; 狂战 raises the attack, lowers the defense and costs a little of the first layer
// left on every hit dealt. Both buttons share one switch cooldown.
class IronWallBerserkEffect final : public RelicEffectBase {
public:
    static constexpr const char* ID = "iron_wall_berserk";
    // The view's button names for relic_button.
    static constexpr const char* BUTTON_STANCE = "stance";
    static constexpr const char* BUTTON_EXIT = "exit";
    enum class Stance { NONE, IRON_WALL, BERSERK };

    explicit IronWallBerserkEffect(const RelicLookup& relics);

    bool is_profession_match(const BattleEngine& battle) const;
    std::int64_t on_player_attack(BattleEngine& battle, std::int64_t damage, bool is_crit) override;
    std::int64_t on_player_damage(BattleEngine& battle, std::int64_t damage) override;
    void process(BattleEngine& battle, double delta) override;
    void create_ui(BattleEngine& battle) override;
    void update_ui(BattleEngine& battle) override;
    void cleanup_ui(BattleEngine& battle) override;
    void reset_state() override;
    void on_button(BattleEngine& battle, const std::string& button) override;
    std::optional<double> get_attack_modifier() const override;
    std::optional<double> get_defense_modifier() const override;
    // {"main_btn": {visible, enabled, rect, text, style, cooling, cooldown_text,
    //  cooldown_visible}, "exit_btn": {visible, enabled, rect, text},
    //  "stance_label": {visible, text, style, rect}, "tint": {visible, color, alpha}, "stance"}
    json get_ui_elements() const override;

    Stance stance() const { return _current_stance; }
    double cooldown() const { return _cooldown; }

private:
    void _on_stance_switch_pressed(BattleEngine& battle);
    void _on_exit_stance_pressed(BattleEngine& battle);
    bool _switch_allowed(BattleEngine& battle);
    void _pay_berserk_cost(BattleEngine& battle);
    void _regen_iron_wall(BattleEngine& battle);

    Stance _current_stance = Stance::NONE;
    double _cooldown_end_time = 0.0;
    double _cooldown;
    double _defense_bonus, _attack_penalty, _regen_on_hit;
    double _attack_bonus, _defense_penalty, _cost_per_attack;
    bool _ui_built = false;
    RelicViewCache _view;
};

} // namespace sy
