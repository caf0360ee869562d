#pragma once
#include "game/relics/effects/relic_effect_base.h"
#include "game/relics/effects/relic_flash.h"

namespace sy {

// 不死鸟: the first lethal blow of a battle becomes a rebirth at a share of the maximum HP
// (80 % at level 1, +2 % a level). Once per battle: only the battle start arms it, so its
// cooldown never comes into play within one fight.
class PhoenixEffect final : public RelicEffectBase {
public:
    static constexpr const char* ID = "phoenix";
    explicit PhoenixEffect(const RelicLookup& relics);

    bool is_profession_match() const { return true; }
    void on_battle_start(BattleEngine& battle) override;
    void on_battle_end(BattleEngine& battle) override;
    // True (and the rebirth has happened) when the blow is lethal and the rebirth is armed.
    std::optional<bool> check_fatal_damage(BattleEngine& battle, std::int64_t damage) override;
    void process(BattleEngine& battle, double delta) override;
    void create_ui(BattleEngine& battle) override;
    void cleanup_ui(BattleEngine& battle) override;
    void reset_state() override;
    // {"flash": {visible, alpha, color}}; the fire burst comes as a "phoenix_fire" event.
    json get_ui_elements() const override;

    double get_cooldown_remaining() const;
    bool is_on_cooldown() const;

private:
    void _trigger_phoenix(BattleEngine& battle);

    double _cooldown;
    double _last_trigger_time = -999.0;
    bool _can_trigger = true;
    RelicFlash _flash{0.8, 0.6, {1.0, 0.3, 0.1}};
};

} // namespace sy
