#pragma once
#include "game/relics/effects/relic_controls.h"
#include "game/relics/effects/relic_effect_base.h"

namespace sy {

// 龙魂: the hero's critical hits gather stacks (10 at level 1); full stacks ready the dragon
// body, which the next lethal blow sets off instead of killing: HP drops to 1 and every blow
// does nothing for the body's time (10 s at level 1, plus a second per 诏狱令 a 锦衣卫
// holds). When the time runs out the hero falls.
class DragonSoulEffect final : public RelicEffectBase {
public:
    static constexpr const char* ID = "dragon_soul";
    explicit DragonSoulEffect(const RelicLookup& relics);

    bool is_profession_match(const BattleEngine& battle) const;
    std::int64_t on_player_attack(BattleEngine& battle, std::int64_t damage, bool is_crit) override;
    std::optional<bool> check_fatal_damage(BattleEngine& battle, std::int64_t damage) override;
    std::int64_t on_player_damage(BattleEngine& battle, std::int64_t damage) override;
    void process(BattleEngine& battle, double delta) override;
    void create_ui(BattleEngine& battle) override;
    void update_ui(BattleEngine& battle) override;
    void cleanup_ui(BattleEngine& battle) override;
    void reset_state() override;
    std::optional<bool> can_trigger_dragon_body() const override;
    std::optional<bool> trigger_dragon_body_save(BattleEngine& battle) override;
    // {"status": {visible, text, rect}, "border": {visible, alpha, color},
    //  "marker": {visible, text, rect}, "stacks", "max_stacks", "ready", "active"};
    // the gold burst comes as a "dragon_gold" event.
    json get_ui_elements() const override;

    std::int64_t get_dragon_soul_stacks() const { return _dragon_soul_stacks; }
    std::int64_t get_max_stacks() const { return _max_stacks; }
    bool is_dragon_body_ready() const { return _dragon_body_ready; }
    bool is_dragon_body_active() const { return _dragon_body_active; }
    double get_dragon_body_duration() const { return _dragon_body_duration; }
    bool has_active_buff() const { return _dragon_body_ready || _dragon_body_active; }

private:
    void _trigger_dragon_body(BattleEngine& battle);
    void _end_dragon_body(BattleEngine& battle);
    void _update_buff_display(BattleEngine& battle) const;
    json _marker_rect() const;

    std::int64_t _dragon_soul_stacks = 0;
    std::int64_t _max_stacks;
    bool _dragon_body_ready = false;
    bool _dragon_body_active = false;
    double _dragon_body_end_time = 0.0;
    bool _dragon_body_triggered = false;
    double _dragon_body_duration;

    // The view's state: a rebuild builds neither the marker nor a shown border.
    bool _marker_built = false;
    bool _border_shown = false;
    double _border_alpha = 0.3;
    std::string _status_text;
    RelicViewCache _view;
};

} // namespace sy
