#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "ui/kit/screen.h"

namespace sy::ui {

class Button;

// "still_water_mind": the training hall. The damage test against any monster of the table
// at a chosen test level, meditation that pays 斗气 per full hour, and the way into the
// mini-games. It hands data on only through the player record; it opens on its main page.
class StillWaterMindScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "still_water_mind";

    explicit StillWaterMindScreen(const ScreenContext& ctx);
    void on_back_request() override;

    // What tests look at.
    const std::string& current_page() const { return _current_page; }
    const std::string& selected_monster() const { return _selected_monster; }
    std::int64_t test_monster_level() const { return _test_monster_level; }
    bool picker_shown() const { return _show_damage_test_popup; }
    bool confirm_shown() const { return _show_confirm_battle_popup; }

protected:
    void build() override;
    void frame_step(double dt) override;
    std::string shown_state() const override;

private:
    void _show_page(const std::string& page);
    void _show_back_button(const std::string& target);
    void _show_main_page();
    void _show_damage_test_page();
    void _show_body_training_page();
    void _show_meditation_practice_page();
    void _show_combat_practice_page();
    void _draw_monster_no_attack_toggle();
    void _draw_damage_test_main();
    void _draw_monster_select_popup();
    void _draw_confirm_battle_popup();
    void _on_confirm_battle();
    void _on_play_practice_game(const std::string& game_id);

    // The title and a framed box standing in for a popup on the damage-test page.
    QRect draw_box(const QRect& r);

    std::string _current_page = "main";
    bool _show_confirm_battle_popup = false;
    bool _show_damage_test_popup = false;
    std::string _selected_monster;
    std::string _last_selected_monster;
    std::int64_t _test_monster_level = 1;
    std::map<std::string, bool> _expanded_categories;
    std::int64_t _shown_meditation_pay = 0;
};

} // namespace sy::ui
