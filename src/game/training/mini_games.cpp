#include "game/training/mini_games.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/random.h"

namespace sy {

std::string mini_game_short_id(std::string_view id) {
    static constexpr std::array<std::string_view, 4> ids = {"guess_number", "box_pushing", "memory_card",
                                                            "rhythm"};
    for (std::string_view s : ids) {
        if (id == s) return std::string(s);
        if (id.size() == s.size() + 5 && id.substr(0, s.size()) == s && id.substr(s.size()) == "_game")
            return std::string(s);
    }
    return "";
}

// ---- guess the number -----------------------------------------------------------------

GuessNumberGame::GuessNumberGame(Random& rng) : target_(static_cast<int>(rng.randi_range(1, 100))) {}

void GuessNumberGame::press_digit(int digit) {
    if (ended_ || digit < 0 || digit > 9 || input_.size() >= MAX_DIGITS) return;
    input_.push_back(static_cast<char>('0' + digit));
}

void GuessNumberGame::submit() {
    if (ended_) return;
    if (input_.empty()) {
        feedback_ = "请输入一个数字！";
        return;
    }
    const int guess = std::stoi(input_); // at most three digits, so always in range
    input_.clear();
    if (guess < 1 || guess > 100) {
        feedback_ = "数字必须在1-100之间！";
        return;
    }
    ++guesses_;
    if (guess == target_) {
        feedback_ = "猜中了！恭喜！";
        won_ = true;
        ended_ = true;
        return;
    }
    feedback_ = guess < target_ ? "太小了！再试试" : "太大了！再试试";
    if (guesses_ >= MAX_GUESSES) {
        feedback_ = strf("游戏结束！答案是 %d", target_);
        ended_ = true;
    }
}

// ---- box pushing ----------------------------------------------------------------------

const std::vector<BoxLevel>& box_levels() {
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
    load(static_cast<std::size_t>(rng.randi_range(0, static_cast<std::int64_t>(box_levels().size()) - 1)));
}

BoxPushingGame::BoxPushingGame(std::size_t level_index) {
    load(std::min(level_index, box_levels().size() - 1));
}

void BoxPushingGame::load(std::size_t index) {
    const BoxLevel& level = box_levels()[index];
    level_ = index;
    name_ = level.name;
    grid_ = level.grid;
    boxes_.clear();
    targets_.clear();
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < static_cast<int>(grid_[static_cast<std::size_t>(r)].size()); ++c) {
            const int code = grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (code == 2) player_ = {c, r};
            if (code == 3) boxes_.push_back({c, r});
            if (code == 4) targets_.push_back({c, r});
        }
    moves_ = 0;
    won_ = false;
}

bool BoxPushingGame::inside(Cell c) const {
    return c.row >= 0 && c.row < rows() && c.col >= 0 &&
           c.col < static_cast<int>(grid_[static_cast<std::size_t>(c.row)].size());
}

bool BoxPushingGame::is_wall(Cell c) const {
    return inside(c) && grid_[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)] == 1;
}

bool BoxPushingGame::has_box(Cell c) const {
    return std::find(boxes_.begin(), boxes_.end(), c) != boxes_.end();
}

bool BoxPushingGame::is_target(Cell c) const {
    return std::find(targets_.begin(), targets_.end(), c) != targets_.end();
}

bool BoxPushingGame::move(BoxMove direction) {
    if (won_) return false;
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
    const Cell ahead{player_.col + d.col, player_.row + d.row};
    if (!inside(ahead) || is_wall(ahead)) return false;
    const auto box = std::find(boxes_.begin(), boxes_.end(), ahead);
    if (box != boxes_.end()) {
        const Cell beyond{ahead.col + d.col, ahead.row + d.row};
        if (!inside(beyond) || is_wall(beyond) || has_box(beyond)) return false;
        *box = beyond;
    }
    player_ = ahead;
    ++moves_;
    won_ = std::all_of(boxes_.begin(), boxes_.end(), [this](const Cell& b) { return is_target(b); });
    return true;
}

// ---- memory ---------------------------------------------------------------------------

MemoryGame::MemoryGame(Random& rng) : rng_(rng) { start_round(); }

void MemoryGame::start_round() {
    for (char& c : letters_)
        c = static_cast<char>('A' + rng_.randi_range(0, 25));
    showing_ = true;
    show_left_ = SHOW_SECONDS;
    asking_ = false;
    waiting_ = false;
    feedback_ = strf("第%d轮：记住这些字母！", round_ + 1);
}

bool MemoryGame::step(double dt) {
    if (ended_ || dt <= 0.0) return false;
    if (showing_) {
        show_left_ -= dt;
        if (show_left_ > 0.0) return false;
        showing_ = false;
        asking_ = true;
        asked_ = static_cast<int>(rng_.randi_range(0, CARDS - 1));
        feedback_ = strf("第%d张牌是什么？", asked_ + 1);
        return true;
    }
    if (waiting_) {
        wait_left_ -= dt;
        if (wait_left_ > 0.0) return false;
        waiting_ = false;
        ++round_;
        if (round_ >= TOTAL_ROUNDS) {
            round_ = TOTAL_ROUNDS - 1; // the last round stays on show
            ended_ = true;
        } else {
            start_round();
        }
        return true;
    }
    return false;
}

void MemoryGame::answer(char letter) {
    if (ended_ || !asking_) return;
    const char right = letters_[static_cast<std::size_t>(asked_)];
    if (letter == right) {
        feedback_ = "正确！";
        ++right_;
    } else {
        feedback_ = strf("错误！正确答案是 %c", right);
    }
    asking_ = false;
    waiting_ = true;
    wait_left_ = PAUSE_SECONDS;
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

const RhythmText& rhythm_text(RhythmAction a) { return RHYTHM_TEXTS[static_cast<std::size_t>(a)]; }

} // namespace

const char* rhythm_action_id(RhythmAction a) { return rhythm_text(a).id; }
const char* rhythm_action_shown(RhythmAction a) { return rhythm_text(a).shown; }
const char* rhythm_action_button(RhythmAction a) { return rhythm_text(a).button; }

RhythmGame::RhythmGame(Random& rng) {
    for (RhythmAction& a : actions_)
        a = RHYTHM_ACTIONS[static_cast<std::size_t>(rng.randi_range(0, 3))];
}

void RhythmGame::advance() {
    window_ = 0.0;
    if (++index_ >= TOTAL) {
        index_ = TOTAL - 1;
        ended_ = true;
    }
}

bool RhythmGame::step(double dt) {
    if (ended_ || dt <= 0.0) return false;
    bool changed = false;
    if (!feedback_.empty()) {
        feedback_left_ -= dt;
        if (feedback_left_ <= 0.0) {
            feedback_.clear();
            changed = true;
        }
    }
    window_ += dt;
    if (window_ >= INTERVAL) {
        advance();
        changed = true;
    }
    return changed;
}

void RhythmGame::press(RhythmAction action) {
    if (ended_) return;
    feedback_right_ = action == current();
    if (feedback_right_) ++score_;
    feedback_ = feedback_right_ ? "正确！" : "错误！";
    feedback_left_ = FEEDBACK_SECONDS;
    advance();
}

} // namespace sy
