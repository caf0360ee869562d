#pragma once
#include <vector>

#include "game/relics/effects/relic_controls.h"
#include "game/relics/effects/relic_effect_base.h"
#include "game/relics/effects/relic_flash.h"

namespace sy {

// 剑随我心: a timed mode of sword paths shown one at a time mid-screen; a slide along the
// path shown (70 % of its 330-px run) strikes with a multiple of the hero's attack. A 武士
// who finishes the whole set fills 气, and a mode with a completed path leaves a 剑心
// stack, which spares the life cost of one 武士 third skill.
class SwordHeartEffect final : public RelicEffectBase {
public:
    static constexpr const char* ID = "sword_heart";
    static constexpr const char* BUTTON_MAIN = "main";
    static constexpr double SLIDE_LENGTH = 330.0;
    static constexpr double COMPLETE_SHARE = 0.7;
    static constexpr double NEXT_PATH_DELAY = 0.3; // real seconds the completed bar stays

    struct SwordPath {
        double damage = 2.0;
        std::string direction = "right";
    };

    explicit SwordHeartEffect(const RelicLookup& relics);

    bool is_profession_match(const BattleEngine& battle) const;
    void process(BattleEngine& battle, double delta) override;
    void create_ui(BattleEngine& battle) override;
    void update_ui(BattleEngine& battle) override;
    void cleanup_ui(BattleEngine& battle) override;
    void reset_state() override;
    void on_button(BattleEngine& battle, const std::string& button) override;
    std::optional<bool> handle_input(BattleEngine& battle, const PointerEvent& event) override;
    bool claims_press(const BattleEngine& battle, double x, double y) const override;
    std::optional<double> get_damage_bonus_modifier() const override;
    // {"main_btn": {...}, "status_label": {visible, text, rect}, "path_container": {visible,
    //  name, damage_text, centre: [x, y], angle, size: [w, h], border, start_marker: [x, y],
    //  slide_marker: {visible, pos: [x, y]}}, "red_glow": {visible, alpha},
    //  "flash": {visible, alpha, color}}; the completion burst comes as "sword_heart_burst".
    json get_ui_elements() const override;

    bool is_mode_active() const { return _active; }
    bool has_active_buff() const { return _active; }
    std::int64_t paths_completed() const { return _paths_completed; }
    std::size_t current_path_index() const { return _current_path_index; }
    double slide_progress() const { return _slide_progress; }
    double duration() const { return _duration; }
    double cooldown() const { return _cooldown; }
    const std::vector<SwordPath>& paths() const { return _paths; }
    // "一斩之退邪" .. "四斩之神退", then "剑斩".
    static std::string path_name(std::size_t index);

private:
    void _on_main_btn_pressed(BattleEngine& battle);
    void _show_current_path();
    void _update_slide_progress(double x, double y);
    void _complete_current_path(BattleEngine& battle);
    void _end_sword_path(BattleEngine& battle);
    void _stop_vibration();
    void _advance_vibration(BattleEngine& battle, double delta);
    const SwordPath* _path_shown() const;

    bool _active = false;
    double _end_time = 0.0;
    double _cooldown_end_time = 0.0;
    std::size_t _current_path_index = 0;
    std::int64_t _paths_completed = 0;
    bool _is_sliding = false;
    double _slide_start_x = 0.0, _slide_start_y = 0.0;
    double _slide_progress = 0.0;
    std::string _slide_direction = "right";
    double _duration;
    double _cooldown;
    std::vector<SwordPath> _paths;
    double _vibration_timer = 0.0;
    bool _is_vibrating = false;

    // The view's state.
    bool _ui_built = false;
    bool _awaiting_next_path = false; // the completed bar stays until the next one shows
    std::string _border = "normal";
    bool _glow_built = false; // made at the mode's start only; a rebuild drops it
    double _glow_start = 0.0;
    std::int64_t _next_path_serial = 0;
    RelicFlash _flash{0.5, 0.8, {1.0, 0.9, 0.6}};
    RelicViewCache _view;
};

} // namespace sy
