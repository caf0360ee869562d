/*
 * Runs the rules of four small games without drawing or paying anything: guessing a number,
 * pushing boxes, remembering letters and following a sequence of actions. Random choices are made
 * at construction, and in the memory game again during play. Player input drives all four, while
 * the memory and rhythm games also need step with the elapsed seconds, which returns true when a
 * phase, an action or the feedback has changed. Once a game has ended, or the boxes are solved,
 * further input is ignored.
 */
#include "game/training/mini_games.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/random.h"

namespace sy {

// Accepts an id with or without the _game suffix: rhythm_game and rhythm both give rhythm. Other
// text gives an empty string, for which settle_stroll_game has no payment.
std::string mini_game_short_id(std::string_view id) {
    static constexpr std::array<std::string_view, 4> ids = {"guess_number", "box_pushing", "memory_card",
                                                            "rhythm"};
    for (std::string_view s : ids) {
        if (id == s) return std::string(s);
        // 5 is the length of _game; testing the size first rules out longer ids and keeps both
        // substr calls within the text.
        if (id.size() == s.size() + 5 && id.substr(0, s.size()) == s && id.substr(s.size()) == "_game")
            return std::string(s);
    }
    return "";
}

// ---- guess the number -----------------------------------------------------------------

GuessNumberGame::GuessNumberGame(Random& rng) : _target(static_cast<int>(rng.randi_range(1, 100))) {}

void GuessNumberGame::press_digit(int digit) {
    // Leading zeros take up places like other digits, and submit reads 007 as 7.
    if (_ended || digit < 0 || digit > 9 || _input.size() >= MAX_DIGITS) return;
    _input.push_back(static_cast<char>('0' + digit));
}

void GuessNumberGame::submit() {
    if (_ended) return;
    if (_input.empty()) {
        _feedback = "请输入一个数字！";
        return;
    }
    const int guess = std::stoi(_input); // at most three digits, so always in range
    _input.clear();
    // Reached with 0 or a number above 100: the entry is cleared but costs no guess, since
    // _guesses rises only further down.
    if (guess < 1 || guess > 100) {
        _feedback = "数字必须在1-100之间！";
        return;
    }
    ++_guesses;
    if (guess == _target) {
        _feedback = "猜中了！恭喜！";
        _won = true;
        _ended = true;
        return;
    }
    _feedback = guess < _target ? "太小了！再试试" : "太大了！再试试";
    // A hit has returned by now, so a right answer on the last guess still wins; otherwise this
    // text replaces the hint set just above.
    if (_guesses >= MAX_GUESSES) {
        _feedback = strf("游戏结束！答案是 %d", _target);
        _ended = true;
    }
}

// ---- box pushing ----------------------------------------------------------------------

const std::vector<BoxLevel>& box_levels() {
    // The codes as load and is_wall read them: 0 floor, 1 wall, 2 the player's start, 3 a box, 4 a
    // target. A level needs at least as many targets as boxes, because a win asks for every box to
    // stand on one.
    static const std::vector<BoxLevel> levels = {
        {"入门",
         {{1, 1, 1, 1, 1, 1, 1},
          {1, 0, 0, 0, 0, 0, 1},
          {1, 0, 2, 3, 0, 0, 1},
          {1, 0, 0, 0, 4, 0, 1},
          {1, 0, 0, 0, 0, 0, 1},
          {1, 1, 1, 1, 1, 1, 1}}},
        {"双箱入门",
         {{1, 1, 1, 1, 1, 1, 1, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 0, 2, 0, 3, 0, 0, 1},
          {1, 0, 0, 0, 0, 3, 0, 1},
          {1, 0, 0, 4, 0, 4, 0, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 1, 1, 1, 1, 1, 1, 1}}},
        {"转角",
         {{1, 1, 1, 1, 1, 1, 1, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 0, 2, 0, 0, 3, 0, 1},
          {1, 0, 0, 1, 1, 0, 0, 1},
          {1, 0, 0, 1, 1, 0, 0, 1},
          {1, 0, 4, 0, 0, 0, 0, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 1, 1, 1, 1, 1, 1, 1}}},
        {"三角形",
         {{1, 1, 1, 1, 1, 1, 1, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 0, 2, 3, 0, 3, 0, 1},
          {1, 0, 0, 0, 3, 0, 0, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 0, 4, 0, 4, 0, 4, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 1, 1, 1, 1, 1, 1, 1}}},
        {"走廊",
         {{1, 1, 1, 1, 1, 1, 1, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 0, 2, 0, 0, 0, 0, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 0, 0, 1, 3, 1, 0, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 0, 0, 0, 0, 4, 0, 1},
          {1, 0, 0, 0, 0, 0, 0, 1},
          {1, 1, 1, 1, 1, 1, 1, 1}}},
    };
    return levels;
}

BoxPushingGame::BoxPushingGame(Random& rng) {
    // randi_range includes its upper bound, hence the last index and not the size.
    load(static_cast<std::size_t>(rng.randi_range(0, static_cast<std::int64_t>(box_levels().size()) - 1)));
}

BoxPushingGame::BoxPushingGame(std::size_t level_index) {
    // An index past the end picks the last level.
    load(std::min(level_index, box_levels().size() - 1));
}

// Player, boxes and targets are lifted out of the grid into cells of their own. The grid keeps its
// starting codes, and moves consult it only for bounds and walls, so a code 3 there does not mean
// that a box still stands on that cell.
void BoxPushingGame::load(std::size_t index) {
    const BoxLevel& level = box_levels()[index];
    _level = index;
    _name = level.name;
    _grid = level.grid;
    _boxes.clear();
    _targets.clear();
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < static_cast<int>(_grid[static_cast<std::size_t>(r)].size()); ++c) {
            const int code = _grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (code == 2) _player = {c, r};
            if (code == 3) _boxes.push_back({c, r});
            if (code == 4) _targets.push_back({c, r});
        }
    _moves = 0;
    _won = false;
}

bool BoxPushingGame::inside(Cell c) const {
    return c.row >= 0 && c.row < rows() && c.col >= 0 &&
           c.col < static_cast<int>(_grid[static_cast<std::size_t>(c.row)].size());
}

bool BoxPushingGame::is_wall(Cell c) const {
    return inside(c) && _grid[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)] == 1;
}

bool BoxPushingGame::has_box(Cell c) const {
    return std::find(_boxes.begin(), _boxes.end(), c) != _boxes.end();
}

bool BoxPushingGame::is_target(Cell c) const {
    return std::find(_targets.begin(), _targets.end(), c) != _targets.end();
}

bool BoxPushingGame::move(BoxMove direction) {
    if (_won) return false;
    // Cells are {column, row} with rows counted downwards, so Up is row - 1.
    Cell d;
    switch (direction) {
    case BoxMove::Up:
        d = {0, -1};
        break;
    case BoxMove::Down:
        d = {0, 1};
        break;
    case BoxMove::Left:
        d = {-1, 0};
        break;
    case BoxMove::Right:
        d = {1, 0};
        break;
    }
    const Cell ahead{_player.col + d.col, _player.row + d.row};
    if (!inside(ahead) || is_wall(ahead)) return false;
    const auto box = std::find(_boxes.begin(), _boxes.end(), ahead);
    if (box != _boxes.end()) {
        const Cell beyond{ahead.col + d.col, ahead.row + d.row};
        // The cell behind the box must be free, so two boxes in a line cannot be pushed. In the
        // first level, Right moves the box from column 3 to 4 and the player from 2 to 3. A
        // refused move changes nothing and is not counted.
        if (!inside(beyond) || is_wall(beyond) || has_box(beyond)) return false;
        *box = beyond;
    }
    _player = ahead;
    ++_moves;
    _won = std::all_of(_boxes.begin(), _boxes.end(), [this](const Cell& b) { return is_target(b); });
    return true;
}

// ---- memory ---------------------------------------------------------------------------

MemoryGame::MemoryGame(Random& rng) : _rng(rng) { start_round(); }

// A round passes through three phases with one flag each: _showing until the time is up, _asking
// until an answer comes, _waiting during the pause. Letters are drawn independently, so two cards
// may show the same one. _round starts from 0 and is shown plus one.
void MemoryGame::start_round() {
    for (char& c : _letters)
        c = static_cast<char>('A' + _rng.randi_range(0, 25));
    _showing = true;
    _show_left = SHOW_SECONDS;
    _asking = false;
    _waiting = false;
    _feedback = strf("第%d轮：记住这些字母！", _round + 1);
}

// Ends at most one phase per call and drops the time left over, so one long frame cannot run
// through several phases.
bool MemoryGame::step(double dt) {
    if (_ended || dt <= 0.0) return false;
    if (_showing) {
        _show_left -= dt;
        if (_show_left > 0.0) return false;
        _showing = false;
        _asking = true;
        _asked = static_cast<int>(_rng.randi_range(0, CARDS - 1));
        _feedback = strf("第%d张牌是什么？", _asked + 1);
        return true;
    }
    if (_waiting) {
        _wait_left -= dt;
        if (_wait_left > 0.0) return false;
        _waiting = false;
        ++_round;
        if (_round >= TOTAL_ROUNDS) {
            _round = TOTAL_ROUNDS - 1; // the last round stays on show
            _ended = true;
        } else {
            start_round();
        }
        return true;
    }
    // Reached while a question is open: no timer runs then, and only answer moves the game on.
    return false;
}

void MemoryGame::answer(char letter) {
    if (_ended || !_asking) return;
    const char right = _letters[static_cast<std::size_t>(_asked)];
    // The letters are capitals and compared as they are, so a lower-case letter counts as wrong.
    if (letter == right) {
        _feedback = "正确！";
        ++_right;
    } else {
        _feedback = strf("错误！正确答案是 %c", right);
    }
    // Closing the question before the pause keeps a second answer from scoring in the same round.
    _asking = false;
    _waiting = true;
    _wait_left = PAUSE_SECONDS;
}

// ---- rhythm ---------------------------------------------------------------------------

namespace {

struct RhythmText {
    const char* id;
    const char* shown;
    const char* button;
};
// In the order of RhythmAction.
constexpr std::array<RhythmText, 4> RHYTHM_TEXTS = {{
    {"attack", "攻击 (W)", "W\n攻击"},
    {"left_punch", "左拳 (A)", "A\n左拳"},
    {"block", "格挡 (S)", "S\n格挡"},
    {"right_punch", "右拳 (D)", "D\n右拳"},
}};

// The enum's value is the index, with no bounds check; a further action needs its own row in the
// table and a wider draw in the RhythmGame constructor.
const RhythmText& rhythm_text(RhythmAction a) { return RHYTHM_TEXTS[static_cast<std::size_t>(a)]; }

} // namespace

const char* rhythm_action_id(RhythmAction a) { return rhythm_text(a).id; }
const char* rhythm_action_shown(RhythmAction a) { return rhythm_text(a).shown; }
const char* rhythm_action_button(RhythmAction a) { return rhythm_text(a).button; }

RhythmGame::RhythmGame(Random& rng) {
    for (RhythmAction& a : _actions)
        a = RHYTHM_ACTIONS[static_cast<std::size_t>(rng.randi_range(0, 3))];
}

// Gives the next action a full INTERVAL by restarting the window. After the last action _index
// stays at TOTAL - 1, so it remains a valid position once the game has ended.
void RhythmGame::advance() {
    _window = 0.0;
    if (++_index >= TOTAL) {
        _index = TOTAL - 1;
        _ended = true;
    }
}

bool RhythmGame::step(double dt) {
    if (_ended || dt <= 0.0) return false;
    bool changed = false;
    // The feedback runs on its own timer, apart from the window, so it can stay visible while the
    // next action is already due.
    if (!_feedback.empty()) {
        _feedback_left -= dt;
        if (_feedback_left <= 0.0) {
            _feedback.clear();
            changed = true;
        }
    }
    _window += dt;
    // An action that runs out of time is passed over without a point and without feedback.
    if (_window >= INTERVAL) {
        advance();
        changed = true;
    }
    return changed;
}

void RhythmGame::press(RhythmAction action) {
    if (_ended) return;
    // Judged before advance moves on to the next action. A press uses up its action whether right
    // or wrong, so the score cannot exceed TOTAL.
    _feedback_right = action == current();
    if (_feedback_right) ++_score;
    _feedback = _feedback_right ? "正确！" : "错误！";
    _feedback_left = FEEDBACK_SECONDS;
    advance();
}

} // namespace sy
