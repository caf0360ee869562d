#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace sy {

class Random;

// The four small games of the training hall and the strolls. Each model draws from the
// injected random source and advances only by the frame time it is handed; once a game has
// ended its inputs and timers do nothing, so the screen settles it exactly once.

// "guess_number", "box_pushing", "memory_card" or "rhythm" for the short id or the same id
// with "_game" appended; "" for anything else.
std::string mini_game_short_id(std::string_view id);

// ---- guess the number -----------------------------------------------------------------

class GuessNumberGame {
public:
    static constexpr int MAX_GUESSES = 10;
    static constexpr std::size_t MAX_DIGITS = 3;

    explicit GuessNumberGame(Random& rng);

    void press_digit(int digit);
    void clear() { input_.clear(); }
    void submit();

    int target() const { return target_; }
    int guesses_used() const { return guesses_; }
    const std::string& input() const { return input_; }
    const std::string& feedback() const { return feedback_; }
    bool ended() const { return ended_; }
    bool won() const { return won_; }

private:
    int target_ = 1;
    int guesses_ = 0;
    std::string input_;
    std::string feedback_ = "请输入1-100之间的数字";
    bool won_ = false;
    bool ended_ = false;
};

// ---- box pushing ----------------------------------------------------------------------

struct Cell {
    int col = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

struct BoxLevel {
    const char* name;
    std::vector<std::vector<int>> grid; // 0 floor, 1 wall, 2 start, 3 box, 4 target
};
const std::vector<BoxLevel>& box_levels();

enum class BoxMove { Up, Down, Left, Right };

class BoxPushingGame {
public:
    static constexpr int CELL_SIZE = 50;

    // A level drawn at random.
    explicit BoxPushingGame(Random& rng);
    explicit BoxPushingGame(std::size_t level_index);
    void restart() { load(level_); }

    // False when the step was refused (wall, edge, blocked box, or the level is won).
    bool move(BoxMove direction);

    std::size_t level_index() const { return level_; }
    const std::string& level_name() const { return name_; }
    int columns() const { return grid_.empty() ? 0 : static_cast<int>(grid_[0].size()); }
    int rows() const { return static_cast<int>(grid_.size()); }
    bool is_wall(Cell c) const;
    bool inside(Cell c) const;
    bool has_box(Cell c) const;
    bool is_target(Cell c) const;
    const Cell& player() const { return player_; }
    const std::vector<Cell>& boxes() const { return boxes_; }
    const std::vector<Cell>& targets() const { return targets_; }
    int moves() const { return moves_; }
    bool ended() const { return won_; }
    bool won() const { return won_; }

private:
    void load(std::size_t index);

    std::size_t level_ = 0;
    std::string name_;
    std::vector<std::vector<int>> grid_;
    Cell player_;
    std::vector<Cell> boxes_;
    std::vector<Cell> targets_;
    int moves_ = 0;
    bool won_ = false;
};

// ---- memory ---------------------------------------------------------------------------

class MemoryGame {
public:
    static constexpr int TOTAL_ROUNDS = 5;
    static constexpr int CARDS = 9;
    static constexpr double SHOW_SECONDS = 2.0;
    static constexpr double PAUSE_SECONDS = 1.0;
    static constexpr int PRACTICE_WIN_RIGHT = 3;

    explicit MemoryGame(Random& rng);

    // True when what is shown changed (the cards turned, the next round began, the end).
    bool step(double dt);
    // Counts only while a question waits.
    void answer(char letter);

    const std::array<char, CARDS>& letters() const { return letters_; }
    int round() const { return round_; }
    int right_answers() const { return right_; }
    bool showing() const { return showing_; }
    bool asking() const { return asking_; }
    int asked_card() const { return asked_; }
    const std::string& feedback() const { return feedback_; }
    bool ended() const { return ended_; }
    bool won(bool stroll) const { return stroll || right_ >= PRACTICE_WIN_RIGHT; }

private:
    void start_round();

    Random& rng_;
    std::array<char, CARDS> letters_{};
    int round_ = 0;
    int right_ = 0;
    int asked_ = 0;
    bool showing_ = false;
    double show_left_ = 0.0;
    bool asking_ = false;
    bool waiting_ = false;
    double wait_left_ = 0.0;
    std::string feedback_;
    bool ended_ = false;
};

// ---- rhythm ---------------------------------------------------------------------------

enum class RhythmAction { Attack, LeftPunch, Block, RightPunch };
inline constexpr std::array<RhythmAction, 4> RHYTHM_ACTIONS = {RhythmAction::Attack, RhythmAction::LeftPunch,
                                                               RhythmAction::Block, RhythmAction::RightPunch};
const char* rhythm_action_id(RhythmAction a);
// "攻击 (W)" and the like.
const char* rhythm_action_shown(RhythmAction a);
// "W\n攻击" and the like.
const char* rhythm_action_button(RhythmAction a);

class RhythmGame {
public:
    static constexpr int TOTAL = 20;
    static constexpr double INTERVAL = 2.0;
    static constexpr double FEEDBACK_SECONDS = 0.5;
    static constexpr int PRACTICE_WIN_SCORE = 12;

    explicit RhythmGame(Random& rng);

    // True when what is shown changed.
    bool step(double dt);
    void press(RhythmAction action);

    int index() const { return index_; }
    RhythmAction current() const {
        return actions_[static_cast<std::size_t>(index_ < TOTAL ? index_ : TOTAL - 1)];
    }
    int score() const { return score_; }
    // "" when none is on show; else "正确！" or "错误！".
    const std::string& feedback() const { return feedback_; }
    bool feedback_right() const { return feedback_right_; }
    double window_time() const { return window_; }
    bool ended() const { return ended_; }
    bool won(bool stroll) const { return stroll || score_ >= PRACTICE_WIN_SCORE; }

private:
    void advance();

    std::array<RhythmAction, TOTAL> actions_{};
    int index_ = 0;
    int score_ = 0;
    std::string feedback_;
    bool feedback_right_ = false;
    double feedback_left_ = 0.0;
    double window_ = 0.0;
    bool ended_ = false;
};

} // namespace sy
