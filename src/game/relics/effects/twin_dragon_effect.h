#pragma once
#include "game/relics/effects/relic_controls.h"
#include "game/relics/effects/relic_effect_base.h"

namespace sy {

// 双龙戏珠: "龙吟" starts a timed twin-blade mode. The skill row gives way to "快斩" and
// "重斩", every blow on the hero is cut by a fraction, and every slash counts a combo. At
// the end the hero heals per combo, a 锦衣卫 gets 诏狱令 back in full, and for 10 s the
// 锦衣卫's skills spend none.
class TwinDragonEffect final : public RelicEffectBase {
public:
    static constexpr const char* ID = "twin_dragon";
    static constexpr const char* BUTTON_MAIN = "main";
    static constexpr const char* BUTTON_LEFT = "left";
    static constexpr const char* BUTTON_RIGHT = "right";
    static constexpr double FREE_SKILL_SECONDS = 10.0;
    // Content that would make a blow heal is held below a whole reduction.
    static constexpr double MAX_REDUCTION = 0.95;

    explicit TwinDragonEffect(const RelicLookup& relics);

    bool is_profession_match(const BattleEngine& battle) const;
    std::int64_t on_player_damage(BattleEngine& battle, std::int64_t damage) override;
    void process(BattleEngine& battle, double delta) override;
    void create_ui(BattleEngine& battle) override;
    void update_ui(BattleEngine& battle) override;
    void cleanup_ui(BattleEngine& battle) override;
    void reset_state() override;
    void on_button(BattleEngine& battle, const std::string& button) override;
    std::optional<double> get_damage_reduction_modifier() const override;
    std::optional<bool> is_skill_free() const override;
    // {"main_btn": {...}, "left_btn"/"right_btn": {visible, enabled, text, rect},
    //  "status_label": {visible, text, rect}, "golden_border": {alpha}}
    json get_ui_elements() const override;

    bool is_mode_active() const { return _active; }
    bool has_active_buff() const { return _active; }
    std::int64_t combo_count() const { return _combo_count; }
    double damage_reduction() const { return _damage_reduction; }
    double duration() const { return _duration; }
    double cooldown() const { return _cooldown; }
    std::int64_t heal_per_combo() const { return _heal_per_combo; }

private:
    struct Slash {
        double damage_mult;
        double cd_time;
        double cd = 0.0;
    };
    void _on_main_btn_pressed(BattleEngine& battle);
    void _on_slash_pressed(BattleEngine& battle, bool heavy);
    void _end_twin_dragon(BattleEngine& battle);
    json _slash_view(const Slash& slash, const char* name, double x) const;

    bool _active = false;
    double _end_time = 0.0;
    double _cooldown_end_time = 0.0;
    std::int64_t _combo_count = 0;
    double _free_skill_end_time = 0.0;
    double _damage_reduction;
    double _duration;
    double _cooldown;
    std::int64_t _heal_per_combo;
    Slash _left, _right;

    bool _ui_built = false;
    RelicViewCache _view;
};

} // namespace sy
