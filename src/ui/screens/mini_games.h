#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/training/mini_games.h"
#include "ui/kit/screen.h"

namespace sy::ui {

// "mini_games": the four small games and their settlement. A game ends in the practice
// settlement (counted against the day's limit, 斗气 waiting to be claimed, a reward popup,
// back to the training hall) or, while a stroll handed one over, the stroll settlement
// (paid at once, faded back to the stroll). Every game is settled exactly once.
class MiniGamesScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "mini_games";

    explicit MiniGamesScreen(const ScreenContext& ctx);
    void opened() override;
    void on_back_request() override;

    // What tests look at and drive.
    const std::string& current_game() const { return _current_game; }
    bool reward_popup_shown() const { return _show_reward_popup; }
    std::int64_t reward_amount() const { return _reward_amount; }
    const GuessNumberGame* guess_game() const { return _guess ? &*_guess : nullptr; }
    const BoxPushingGame* box_game() const { return _box ? &*_box : nullptr; }
    const MemoryGame* memory_game() const { return _memory ? &*_memory : nullptr; }
    const RhythmGame* rhythm_game() const { return _rhythm ? &*_rhythm : nullptr; }
    // A box level of the player's choice instead of a drawn one.
    void load_box_level(std::size_t index);

protected:
    void build() override;
    void frame_step(double dt) override;
    FrameDemand frame_step_demand() const override;
    std::string shown_state() const override;

private:
    bool _start_game(const std::string& game_id);
    void _on_game_selected(const std::string& game_id);
    void _end_game(bool won);
    void _on_quit_game();
    void _on_claim_rewards();
    void _on_reward_confirmed();
    void after_input();

    void _show_main_page();
    void _show_reward_popup_ui();
    void _show_guess_number_game();
    void _show_box_pushing_game();
    void _show_memory_card_game();
    void _show_rhythm_game();
    void put_title(const char* title);
    void put_quit_button(const char* text, const QRect& r);

    std::string _current_game;
    bool _settled = false;
    bool _leaving = false;
    bool _stale_stroll_game = false;
    bool _show_reward_popup = false;
    std::int64_t _reward_amount = 0;
    std::string _reward_title;
    std::string _reward_line;
    std::int64_t _played_at_opening = 0;
    std::int64_t _limit_at_opening = 0;
    std::int64_t _soul_powder_used = 0;
    std::int64_t _soul_powder_bonus = 0;

    std::optional<GuessNumberGame> _guess;
    std::optional<BoxPushingGame> _box;
    std::optional<MemoryGame> _memory;
    std::optional<RhythmGame> _rhythm;
};

} // namespace sy::ui
