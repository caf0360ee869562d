/*
 * Declares the stroll screen, whose state is a set of view flags plus the data of the running
 * event, the last result and an offered mini-game. Input handlers change that state and build()
 * redraws from it, while frame_step() keeps the cooldown current. The public accessors only read
 * it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/exploration/stroll_events.h"
#include "ui/kit/screen.h"

namespace sy::ui {

// "stroll" (【闲逛·烟花村】): a walk to a random spot of the village where an event unfolds,
// rationed by the day's counters; the collectibles panel; the hand-off to a mini-game.
class StrollScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "stroll";
    // Least time between two cooldown refreshes, in the unit of frame_step's dt.
    static constexpr double TICK = 0.5;

    explicit StrollScreen(const ScreenContext& ctx);
    ~StrollScreen() override;

    void on_back_request() override;

    void _show_collectibles_panel();

    bool event_popup_shown() const { return _show_event_popup; }
    bool result_popup_shown() const { return _show_result_popup; }
    bool cooldown_popup_shown() const { return _show_cooldown_popup; }
    bool mini_game_popup_shown() const { return _show_mini_game_transition; }
    bool collectibles_shown() const { return _show_collectibles; }
    const std::string& result_text() const { return _result_text; }
    const std::vector<StrollEvents::RewardLine>& result_rewards() const { return _result_rewards; }
    std::int64_t stage_id() const { return _current_stage_id; }
    // The next-midnight countdown of the main page, "%02d:%02d:%02d".
    std::string _get_next_reset_time() const;

protected:
    void build() override;
    void frame_step(double dt) override;

private:
    void _on_random_stroll_pressed();
    void _on_choice_pressed(std::size_t index);
    void _on_cancel_pressed();
    void _on_result_ok();
    void _on_cooldown_ok();
    void _on_start_mini_game();
    void _on_give_up_mini_game();
    void _on_collectibles_back();
    void _on_back_pressed();

    // The helpers from here to open_result do not redraw; the handlers that use them call
    // rebuild().
    bool any_flag() const;
    void end_event();
    void open_result(const std::string& message, std::vector<StrollEvents::RewardLine> rewards);
    void _show_main_page();
    void _show_event_popup_ui();
    void _show_result_popup_ui();
    void _show_cooldown_popup_ui();
    void _show_mini_game_transition_ui();
    void draw_collectibles();

    std::unique_ptr<StrollEvents> _events;
    std::string _current_location;
    json _current_event = json::object();
    std::int64_t _current_stage_id = 1;
    // The choices of the stage last drawn; a button's index refers to this array, so it must be
    // replaced whenever the popup is redrawn.
    json _shown_choices = json::array();
    // At most one of these five is up. Lower the old one when raising another, since build() and
    // on_back_request() test them in different orders.
    bool _show_event_popup = false;
    bool _show_result_popup = false;
    bool _show_cooldown_popup = false;
    bool _show_mini_game_transition = false;
    bool _show_collectibles = false;
    std::string _result_text;
    std::vector<StrollEvents::RewardLine> _result_rewards;
    // Set when a choice offers a mini-game, together with its reward settings below, and used only
    // once the player starts it.
    std::string _pending_mini_game;
    json _mini_game_rewards_config = json::object();
    double _refresh_timer = 0.0;
    // Cached cooldown in seconds, rounded up only when printed; zero or less reads as ready.
    double _cooldown_display = 0.0;
};

} // namespace sy::ui
