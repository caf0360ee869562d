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
    void clear() { _input.clear(); }
    void submit();

    int target() const { return _target; }
    int guesses_used() const { return _guesses; }
    const std::string& input() const { return _input; }
    const std::string& feedback() const { return _feedback; }
    bool ended() const { return _ended; }
    bool won() const { return _won; }

private:
    int _target = 1;
    int _guesses = 0;
    std::string _input;
    std::string _feedback = "请输入1-100之间的数字";
    bool _won = false;
    bool _ended = false;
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
    void restart() { load(_level); }

    // False when the step was refused (wall, edge, blocked box, or the level is won).
    bool move(BoxMove direction);

    std::size_t level_index() const { return _level; }
    const std::string& level_name() const { return _name; }
    int columns() const { return _grid.empty() ? 0 : static_cast<int>(_grid[0].size()); }
    int rows() const { return static_cast<int>(_grid.size()); }
    bool is_wall(Cell c) const;
    bool inside(Cell c) const;
    bool has_box(Cell c) const;
    bool is_target(Cell c) const;
    const Cell& player() const { return _player; }
    const std::vector<Cell>& boxes() const { return _boxes; }
    const std::vector<Cell>& targets() const { return _targets; }
    int moves() const { return _moves; }
    bool ended() const { return _won; }
    bool won() const { return _won; }

private:
    void load(std::size_t index);

    std::size_t _level = 0;
    std::string _name;
    std::vector<std::vector<int>> _grid;
    Cell _player;
    std::vector<Cell> _boxes;
    std::vector<Cell> _targets;
    int _moves = 0;
    bool _won = false;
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

    const std::array<char, CARDS>& letters() const { return _letters; }
    int round() const { return _round; }
    int right_answers() const { return _right; }
    bool showing() const { return _showing; }
    bool asking() const { return _asking; }
    int asked_card() const { return _asked; }
    const std::string& feedback() const { return _feedback; }
    bool ended() const { return _ended; }
    bool won(bool stroll) const { return stroll || _right >= PRACTICE_WIN_RIGHT; }

private:
    void start_round();

    Random& _rng;
    std::array<char, CARDS> _letters{};
    int _round = 0;
    int _right = 0;
    int _asked = 0;
    bool _showing = false;
    double _show_left = 0.0;
    bool _asking = false;
    bool _waiting = false;
    double _wait_left = 0.0;
    std::string _feedback;
    bool _ended = false;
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

    int index() const { return _index; }
    RhythmAction current() const {
        return _actions[static_cast<std::size_t>(_index < TOTAL ? _index : TOTAL - 1)];
    }
    int score() const { return _score; }
    // "" when none is on show; else "正确！" or "错误！".
    const std::string& feedback() const { return _feedback; }
    bool feedback_right() const { return _feedback_right; }
    double window_time() const { return _window; }
    bool ended() const { return _ended; }
    bool won(bool stroll) const { return stroll || _score >= PRACTICE_WIN_SCORE; }

private:
    void advance();

    std::array<RhythmAction, TOTAL> _actions{};
    int _index = 0;
    int _score = 0;
    std::string _feedback;
    bool _feedback_right = false;
    double _feedback_left = 0.0;
    double _window = 0.0;
    bool _ended = false;
};

} // namespace sy
