/*
 * Runs four small games on one screen and settles each result either as practice or as part of a
 * stroll. _start_game leaves at most one of the optional game objects filled, and that object
 * holds all the state of the running game. Button handlers pass an input to it and then call
 * after_input, which settles a finished game through _end_game and redraws the page. build picks
 * the page from the popup flag, the current id and the filled object, in that order. _settled and
 * _leaving are shared guards that stop a late tap or frame from settling or leaving a second time.
 */
#include "ui/screens/mini_games.h"

#include <array>

#include "game/game.h"
#include "game/training/mini_game_rewards.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
using palette::BOX_GAME_BOX;
using palette::BOX_GAME_BOX_ON_TARGET;
using palette::BOX_GAME_FLOOR;
using palette::BOX_GAME_HERO;
using palette::BOX_GAME_TARGET;
using palette::BOX_GAME_WALL;
using palette::CARD_FACE_DOWN;
using palette::CARD_FACE_UP;
using palette::RHYTHM_BLUE;
using palette::RHYTHM_GREEN;
using palette::RHYTHM_RED;
using palette::RHYTHM_YELLOW;

// The id passes through mini_game_short_id and has to come out as one of the names _start_game
// compares with; otherwise no game object is made for the button.
struct GameEntry {
    const char* id;
    const char* button;
    const char* description;
};
constexpr std::array<GameEntry, 4> GAMES = {{
    {"guess_number", "猜数字", "猜1-100的数字"},
    {"box_pushing", "推箱子", "经典推箱子游戏"},
    {"memory_card", "记忆卡片", "翻牌配对游戏"},
    {"rhythm", "节奏游戏", "跟随节奏点击"},
}};

// The card to be matched and the pads both take their colour from here, so the two always agree.
// The switch has no default, which lets a compiler warn when an action is added without a colour;
// white is only reached by a value outside the four cases.
QColor rhythm_colour(RhythmAction a) {
    switch (a) {
    case RhythmAction::Attack:
        return RHYTHM_YELLOW;
    case RhythmAction::LeftPunch:
        return RHYTHM_RED;
    case RhythmAction::Block:
        return RHYTHM_BLUE;
    case RhythmAction::RightPunch:
        return RHYTHM_GREEN;
    }
    return Qt::white;
}

} // namespace

// The play count, limit and soul powder figures are read once here, and the main page keeps
// showing these opening values. A pending stroll game goes before current_mini_game, which is not
// looked at while one is pending. The game has to be started before rebuild, because build chooses
// the page from it.
MiniGamesScreen::MiniGamesScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    const json& p = gm().get_player_data();
    _played_at_opening = get_int(p, "mini_games_played_today");
    _limit_at_opening = gm().get_max_mini_games_per_day();
    const json status = gm().get_soul_powder_status();
    _soul_powder_used = get_int(status, "used_today");
    _soul_powder_bonus = get_int(status, "bonus");
    if (stroll_game_pending(p)) {
        // A hand-off that names no game settles as lost, so no later practice game is
        // taken for a stroll game.
        if (!_start_game(get_text(get_object(p, "stroll_mini_game"), "game_id"))) _stale_stroll_game = true;
    } else {
        // With an empty request, or one that _start_game refuses, _current_game stays empty and
        // the main page is drawn.
        const std::string request = get_text(p, "current_mini_game");
        if (!request.empty()) _start_game(request);
    }
    rebuild();
}

// Carries out what the constructor could only note in _stale_stroll_game. _leaving is set before
// the fade begins, so a game button tapped meanwhile is ignored by _on_game_selected.
void MiniGamesScreen::opened() {
    if (!_stale_stroll_game) return;
    quit_stroll_game(gm().get_player_data());
    _leaving = true;
    gm().change_scene_to_with_fade("stroll", 0.3);
}

// Works only while an unsettled box game is running. emplace destroys the old puzzle and builds a
// new one in its place, so its progress is gone; the index goes to the game's constructor as it
// is.
void MiniGamesScreen::load_box_level(std::size_t index) {
    if (_current_game != "box_pushing" || _settled) return;
    _box.emplace(index);
    rebuild();
}

// ---- starting, settling, leaving -------------------------------------------------------------

bool MiniGamesScreen::_start_game(const std::string& game_id) {
    // An id that maps to nothing returns before any reset, so a refused start leaves the state as
    // it was.
    const std::string id = mini_game_short_id(game_id);
    if (id.empty()) return false;
    // All four are emptied before one is filled, because after_input and frame_step test the
    // objects and not the id. A leftover object would be stepped or judged along with the new
    // game.
    _guess.reset();
    _box.reset();
    _memory.reset();
    _rhythm.reset();
    Random& rng = game().rng();
    if (id == "guess_number") _guess.emplace(rng);
    if (id == "box_pushing") _box.emplace(rng);
    if (id == "memory_card") _memory.emplace(rng);
    if (id == "rhythm") _rhythm.emplace(rng);
    _current_game = id;
    _settled = false;
    return true;
}

// A choice counts only on the plain main page: not while leaving, under the popup or with a game
// already running.
void MiniGamesScreen::_on_game_selected(const std::string& game_id) {
    if (_leaving || _show_reward_popup || !_current_game.empty()) return;
    if (_start_game(game_id)) rebuild();
}

// Only the first call for a game gets past _settled, so rewards cannot be given twice. The stroll
// route starts the fade itself; the practice route only fills the popup's fields and relies on the
// rebuild in after_input to show them.
void MiniGamesScreen::_end_game(bool won) {
    if (_settled) return;
    _settled = true;
    if (stroll_game_pending(gm().get_player_data())) {
        StrollGameResult r;
        r.won = won;
        // Only the running game's own figure is filled in; the other fields of the result keep
        // their initial values. The box game adds nothing beyond won.
        if (_guess) r.guesses_used = _guess->guesses_used();
        if (_memory) r.right_answers = _memory->right_answers();
        if (_rhythm) r.score = _rhythm->score();
        settle_stroll_game(gm(), r);
        _leaving = true;
        gm().change_scene_to_with_fade("stroll", 0.3);
        return;
    }
    // Settled against the limit read at the opening, the same one the main page shows, so a limit
    // that changes during the game has no effect on it.
    const PracticeSettlement s = settle_practice_game(gm(), won, _limit_at_opening);
    _reward_amount = s.reward_amount;
    _reward_title = s.title;
    _reward_line = s.line;
    _show_reward_popup = true;
}

// Ignored once the game is settled, so quitting cannot turn a finished game into a lost one.
void MiniGamesScreen::_on_quit_game() {
    if (_leaving || _settled || _current_game.empty()) return;
    if (stroll_game_pending(gm().get_player_data())) {
        // A stroll game left halfway counts as lost and goes back to the stroll, so the
        // hand-off never outlives its game.
        _settled = true;
        quit_stroll_game(gm().get_player_data());
        game().log().info("放弃小游戏");
        _leaving = true;
        gm().change_scene_to_with_fade("stroll", 0.3);
        return;
    }
    // A practice game given up makes no settlement call. The objects are emptied and the main page
    // returns with _settled still false, ready for another choice.
    _current_game.clear();
    _guess.reset();
    _box.reset();
    _memory.reset();
    _rhythm.reset();
    rebuild();
}

// The claim button is connected even when it is greyed, so a tap with nothing pending ends here at
// the amount test, without a log line or a redraw.
void MiniGamesScreen::_on_claim_rewards() {
    const std::int64_t amount = claim_practice_rewards(gm().get_player_data());
    if (amount <= 0) return;
    game().log().info(strf("领取实战演练收益: %lld 斗气", ll(amount)));
    rebuild();
}

// _settled stays true and the game object stays filled, so frame_step does not advance the
// finished game while the scene changes.
void MiniGamesScreen::_on_reward_confirmed() {
    if (_leaving) return;
    _show_reward_popup = false;
    _current_game.clear();
    _leaving = true;
    gm().change_scene_to("still_water_mind");
}

// Steps back by one level: the popup is confirmed, a running game is quit, and only from the main
// page does the screen itself leave. The popup has to be tested first, since _current_game is
// still set while it shows, and _on_quit_game would ignore a settled game.
void MiniGamesScreen::on_back_request() {
    if (_leaving || fade_running()) return;
    if (_show_reward_popup) return _on_reward_confirmed();
    if (!_current_game.empty()) return _on_quit_game();
    leave_practice_games(gm().get_player_data());
    _leaving = true;
    gm().change_scene_to("still_water_mind");
}

// An input on a game page: settle the game the moment it ends, else redraw.
void MiniGamesScreen::after_input() {
    bool ended = false, won = false;
    // Read before _end_game, which may settle the stroll. The memory and rhythm games take it into
    // account when they judge a win; the other two do not.
    const bool stroll = stroll_game_pending(gm().get_player_data());
    if (_guess) ended = _guess->ended(), won = _guess->won();
    if (_box) ended = _box->ended(), won = _box->won();
    if (_memory) ended = _memory->ended(), won = _memory->won(stroll);
    if (_rhythm) ended = _rhythm->ended(), won = _rhythm->won(stroll);
    if (ended) _end_game(won);
    // Needed after a finished game as well, because _end_game only sets the popup's fields and
    // this call draws it.
    rebuild();
}

// Advances the two games that run on time and redraws only when step reports a change. Testing
// _memory alone is enough to choose between them, as at most one object is filled. After
// settlement these games fall through to the last line, where the popup or leaving flag is set.
void MiniGamesScreen::frame_step(double dt) {
    if (!_settled && (_memory || _rhythm)) {
        const bool changed = _memory ? _memory->step(dt) : _rhythm->step(dt);
        if (changed) after_input();
        return;
    }
    rebuild_each_second(dt, _show_reward_popup || !_current_game.empty() || _leaving);
}

// The record, and the figures and the game taken at the opening. A game's page is drawn
// again after each input, and no refresh runs under it.
std::string MiniGamesScreen::shown_state() const {
    // Joins the values into one string that differs when one of them does. With no game, 3 of 10
    // plays, 1 powder used and a bonus of 5, the part after the record reads "//000/0/3/10/1/5".
    return strf("%s/%s/%d%d%d/%lld/%lld/%lld/%lld/%lld", record_state().c_str(), _current_game.c_str(),
                _settled, _leaving, _show_reward_popup, ll(_reward_amount), ll(_played_at_opening),
                ll(_limit_at_opening), ll(_soul_powder_used), ll(_soul_powder_bonus));
}

FrameDemand MiniGamesScreen::frame_step_demand() const {
    // A memory question waits for the player without a clock.
    if (!_settled && _memory && _memory->asking()) return FrameDemand::idle();
    // This has to match the condition in frame_step: both games move on by its dt and would stand
    // still without frames. The guess and box games change only on input, so they fall through to
    // idle.
    if (!_settled && (_memory || _rhythm)) return FrameDemand::every_frame();
    return FrameDemand::idle();
}

// ---- drawing --------------------------------------------------------------------------------

void MiniGamesScreen::build() {
    // The popup goes first because the finished game is still current beneath it. The id is tested
    // before the objects, so an empty id gives the main page.
    if (_show_reward_popup) return _show_reward_popup_ui();
    if (_current_game.empty()) return _show_main_page();
    if (_guess) return _show_guess_number_game();
    if (_box) return _show_box_pushing_game();
    if (_memory) return _show_memory_card_game();
    if (_rhythm) return _show_rhythm_game();
}

void MiniGamesScreen::put_title(const char* title) {
    put_label(this, q(title), QRect(0, 40, W, 60), 36, palette::PALE_GOLD);
}

void MiniGamesScreen::put_quit_button(const char* text, const QRect& r) {
    Button* quit = put_button(this, q(text), r, ButtonStyle::standard(22));
    connect(quit, &QAbstractButton::clicked, this, [this] { _on_quit_game(); });
}

// Fight qi and the pending reward are read from the record at each drawing, while the play count,
// limit and powder figures are those of the opening. A claim therefore shows up in the first two
// after its rebuild.
void MiniGamesScreen::_show_main_page() {
    const json& p = gm().get_player_data();
    put_title("【实战演练】");
    put_label(this, q(strf("斗气: %lld", ll(get_int(p, "fight_qi")))), QRect(0, 110, W, 40), 26,
              palette::GOLD);
    put_label(this, q(strf("今日已游玩: %lld/%lld次", ll(_played_at_opening), ll(_limit_at_opening))),
              QRect(0, 152, W, 34), 21, palette::TEXT);
    const std::int64_t pending = get_int(p, "combat_pending_rewards");
    put_label(this, q(strf("当前收益: %lld斗气", ll(pending))), QRect(0, 188, W, 34), 21, palette::TEXT);
    put_label(
        this,
        q(strf("聚魂散: 今日已用%lld/2次，收益次数+%lld", ll(_soul_powder_used), ll(_soul_powder_bonus))),
        QRect(0, 224, W, 32), 18, palette::DIM);
    // Each entry takes 118 pixels: a 70-pixel button, then its description 74 below the top. The
    // four start at 280, 398, 516 and 634, which leaves y at 752 and the claim button at 760; a
    // fifth entry would push that button to 878.
    int y = 280;
    for (const GameEntry& g : GAMES) {
        Button* b = put_button(this, q(g.button), QRect(W / 2 - 150, y, 300, 70), ButtonStyle::standard(26));
        const std::string id = g.id;
        connect(b, &QAbstractButton::clicked, this, [this, id] { _on_game_selected(id); });
        put_label(this, q(g.description), QRect(0, y + 74, W, 28), 17, palette::MUTED_GREY);
        y += 118;
    }
    Button* claim = put_button(this, q("领取收益"), QRect(W / 2 - 130, y + 8, 260, 66),
                               pending > 0 ? ButtonStyle::tinted(palette::CLAIM_YELLOW, 24, Qt::black)
                                           : ButtonStyle::greyed(24));
    connect(claim, &QAbstractButton::clicked, this, [this] { _on_claim_rewards(); });
    Button* back =
        put_button(this, q("返回"), QRect(W / 2 - 100, H - 96, 200, 60), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { on_back_request(); });
}

// Draws only what _end_game stored, so it can be rebuilt at any time without settling again. A
// reward above zero turns the title green. show_controls comes last, when all the controls exist.
void MiniGamesScreen::_show_reward_popup_ui() {
    constexpr int PW = 440, PH = 300;
    auto* popup = new PopupLayer(this, QSize(PW, PH));
    Panel* panel = popup->panel();
    put_label(panel, q(_reward_title), QRect(0, 30, PW, 54), 32,
              _reward_amount > 0 ? palette::GREEN : palette::TITLE_GOLD);
    put_label(panel, q(_reward_line), QRect(20, 104, PW - 40, 70), 22, palette::TEXT, Qt::AlignCenter, true);
    Button* ok = put_button(panel, q("确定"), QRect(PW / 2 - 90, 208, 180, 62), ButtonStyle::upgrade(24));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_reward_confirmed(); });
    popup->show_controls();
}

void MiniGamesScreen::_show_guess_number_game() {
    const GuessNumberGame& g = *_guess;
    put_title("【猜数字】");
    put_label(this, q(strf("猜测次数: %d/%d", g.guesses_used(), GuessNumberGame::MAX_GUESSES)),
              QRect(0, 120, W, 40), 24, palette::TEXT);
    put_label(this, q("当前输入: " + (g.input().empty() ? std::string("_") : g.input())),
              QRect(0, 170, W, 50), 30, palette::GOLD);
    put_label(this, q(g.feedback()), QRect(20, 230, W - 40, 44), 24, palette::CYAN);
    constexpr int BW = 130, BH = 90, GAP = 16;
    // Centres three keys and two gaps, 3 * 130 + 2 * 16 = 422 pixels in all.
    const int x0 = (W - 3 * BW - 2 * GAP) / 2;
    // Keys 0 to 8 are the digits 1 to 9, then come clear, zero and submit. For i = 4 the column
    // and row are both 1, so digit 5 stands at x0 + 146, 406.
    for (int i = 0; i < 12; ++i) {
        const QRect r(x0 + (i % 3) * (BW + GAP), 300 + (i / 3) * (BH + GAP), BW, BH);
        if (i < 9) {
            Button* b = put_button(this, q(std::to_string(i + 1)), r, ButtonStyle::standard(34));
            connect(b, &QAbstractButton::clicked, this, [this, i] {
                // The handlers use the game object without testing it, which holds because build
                // draws this page only while _guess is filled. Code that empties it must also
                // redraw; the other game pages follow the same rule.
                _guess->press_digit(i + 1);
                after_input();
            });
        } else if (i == 9) {
            Button* b = put_button(this, q("清除"), r, ButtonStyle::tinted(palette::GREY_FILL, 26));
            connect(b, &QAbstractButton::clicked, this, [this] {
                _guess->clear();
                after_input();
            });
        } else if (i == 10) {
            Button* b = put_button(this, q("0"), r, ButtonStyle::standard(34));
            connect(b, &QAbstractButton::clicked, this, [this] {
                _guess->press_digit(0);
                after_input();
            });
        } else {
            Button* b = put_button(this, q("确定"), r, ButtonStyle::upgrade(26));
            connect(b, &QAbstractButton::clicked, this, [this] {
                _guess->submit();
                after_input();
            });
        }
    }
    put_quit_button("退出游戏", QRect(W / 2 - 100, H - 110, 200, 62));
}

void MiniGamesScreen::_show_box_pushing_game() {
    const BoxPushingGame& g = *_box;
    put_title("【推箱子】");
    put_label(this, q(strf("关卡: %s | 步数: %d", g.level_name().c_str(), g.moves())), QRect(0, 110, W, 40),
              24, palette::TEXT);
    constexpr int C = BoxPushingGame::CELL_SIZE;
    // Levels may differ in width, so the board is centred from its own column count.
    const int x0 = (W - g.columns() * C) / 2, y0 = 160;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.columns(); ++c) {
            // A cell takes the column first and the row second, the reverse of the loop order.
            const Cell cell{c, r};
            const QRect sq(x0 + c * C, y0 + r * C, C, C);
            // The order matters, since later sibling widgets lie on top: ground, target, box, then
            // hero. A box is inset by 6 and a target by 15, so the box hides the target completely
            // and has to show by its own colour that it stands on one.
            put_panel(this, sq.adjusted(1, 1, -1, -1),
                      StyleBox::flat(g.is_wall(cell) ? BOX_GAME_WALL : BOX_GAME_FLOOR, 3));
            if (g.is_target(cell))
                put_panel(this, sq.adjusted(15, 15, -15, -15), StyleBox::flat(BOX_GAME_TARGET, 3));
            if (g.has_box(cell))
                put_panel(this, sq.adjusted(6, 6, -6, -6),
                          StyleBox::framed(g.is_target(cell) ? BOX_GAME_BOX_ON_TARGET : BOX_GAME_BOX,
                                           QColor(60, 40, 10), 2, 4));
            if (g.player() == cell)
                put_panel(this, sq.adjusted(9, 9, -9, -9), StyleBox::flat(BOX_GAME_HERO, 16));
        }
    const int hint_y = y0 + g.rows() * C + 12;
    put_label(this, q("使用方向键移动，把所有箱子推到绿色目标点"), QRect(10, hint_y, W - 20, 30), 18,
              palette::DIM);
    constexpr int AW = 96, AH = 64;
    const struct {
        const char* text;
        BoxMove move;
        int col, row;
    } arrows[] = {{"↑", BoxMove::Up, 1, 0},
                  {"←", BoxMove::Left, 0, 1},
                  {"↓", BoxMove::Down, 1, 1},
                  {"→", BoxMove::Right, 2, 1}};
    // The two arrow rows take 64 + 8 + 64 = 136 pixels. Capping their top at H - 250 ends them at
    // H - 114 at the lowest, 18 above the reset and quit buttons. With hint_y at H - 230, for
    // example, the cap replaces H - 190.
    const int ax = (W - 3 * AW - 2 * 10) / 2, ay = std::min(hint_y + 40, H - 250);
    for (const auto& a : arrows) {
        Button* b = put_button(this, q(a.text), QRect(ax + a.col * (AW + 10), ay + a.row * (AH + 8), AW, AH),
                               ButtonStyle::standard(30));
        const BoxMove m = a.move;
        connect(b, &QAbstractButton::clicked, this, [this, m] {
            // A move that returns false changes nothing on the page, so neither the end check nor
            // the redraw runs.
            if (_box->move(m)) after_input();
        });
    }
    Button* reset =
        put_button(this, q("重置关卡"), QRect(W / 2 - 210, H - 96, 200, 60), ButtonStyle::standard(22));
    connect(reset, &QAbstractButton::clicked, this, [this] {
        if (_settled) return;
        _box->restart();
        // Goes straight to rebuild instead of after_input, so a reset never settles a game.
        rebuild();
    });
    put_quit_button("退出", QRect(W / 2 + 10, H - 96, 200, 60));
}

void MiniGamesScreen::_show_memory_card_game() {
    const MemoryGame& g = *_memory;
    put_title("【记忆卡片】");
    put_label(this,
              q(strf("轮数: %d/%d | 正确: %d", g.round() + 1, MemoryGame::TOTAL_ROUNDS, g.right_answers())),
              QRect(0, 106, W, 36), 22, palette::TEXT);
    put_label(this, q(g.feedback()), QRect(10, 146, W - 20, 40), 24, palette::CYAN);
    constexpr int CW = 120, CH = 76, GAP = 22;
    const int x0 = (W - 3 * CW - 2 * GAP) / 2;
    for (int i = 0; i < MemoryGame::CARDS; ++i) {
        // Rows are 110 apart to leave room for the captions. QRect::bottom is the last row inside
        // the card: a card at 198 ends at 273, its caption starts at 275, and the next card at
        // 308.
        const QRect r(x0 + (i % 3) * (CW + GAP), 198 + (i / 3) * (CH + 34), CW, CH);
        // One flag serves all the cards, so they are turned up and down together.
        const bool up = g.showing();
        put_panel(this, r, StyleBox::framed(up ? CARD_FACE_UP : CARD_FACE_DOWN, palette::FRAME_WHITE, 2, 8));
        put_label(this, q(up ? std::string(1, g.letters()[static_cast<std::size_t>(i)]) : std::string("?")),
                  r, 34, Qt::white);
        put_label(this, q(strf("第%d张", i + 1)), QRect(r.x(), r.bottom() + 2, CW, 26), 16, palette::DIM);
    }
    // The letter keys exist only during a question, so no answer can be given while the cards are
    // still being shown.
    if (g.asking()) {
        constexpr int KW = 62, KH = 58, KG = 8;
        const int kx = (W - 7 * KW - 6 * KG) / 2;
        for (int i = 0; i < 26; ++i) {
            const char letter = static_cast<char>('A' + i);
            // Seven keys to a row gives rows of 7, 7, 7 and 5. For J, i is 9, so it stands in
            // column 2 of row 1, at kx + 140, 602.
            const QRect r(kx + (i % 7) * (KW + KG), 536 + (i / 7) * (KH + KG), KW, KH);
            Button* b = put_button(this, q(std::string(1, letter)), r, ButtonStyle::standard(24));
            connect(b, &QAbstractButton::clicked, this, [this, letter] {
                _memory->answer(letter);
                after_input();
            });
        }
    }
    put_quit_button("退出游戏", QRect(W / 2 - 100, H - 96, 200, 60));
}

void MiniGamesScreen::_show_rhythm_game() {
    const RhythmGame& g = *_rhythm;
    put_title("【节奏游戏】");
    put_label(this, q(strf("得分: %d/%d", g.score(), RhythmGame::TOTAL)), QRect(0, 112, W, 40), 26,
              palette::GOLD);
    put_label(this, q(strf("第%d/%d个", g.index() + 1, RhythmGame::TOTAL)), QRect(0, 152, W, 30), 18,
              palette::DIM);
    const QRect card(W / 2 - 150, 200, 300, 120);
    put_panel(this, card, StyleBox::framed(QColor(30, 30, 36, 240), palette::FRAME_WHITE, 2, 12));
    put_label(this, q(rhythm_action_shown(g.current())), card, 40, rhythm_colour(g.current()));
    constexpr int BS = 130, GAP = 14;
    // The attack pad stands alone above the middle of a row of three. Pads are 130 + 14 = 144
    // apart, which puts the lower row at 524.
    const int cx = W / 2 - BS / 2;
    const struct {
        RhythmAction action;
        int x, y;
    } pads[] = {{RhythmAction::Attack, cx, 380},
                {RhythmAction::LeftPunch, cx - BS - GAP, 380 + BS + GAP},
                {RhythmAction::Block, cx, 380 + BS + GAP},
                {RhythmAction::RightPunch, cx + BS + GAP, 380 + BS + GAP}};
    for (const auto& pad : pads) {
        Button* b =
            put_button(this, q(rhythm_action_button(pad.action)), QRect(pad.x, pad.y, BS, BS),
                       ButtonStyle::outlined(rhythm_colour(pad.action), 26,
                                             pad.action == RhythmAction::Attack ? Qt::black : Qt::white));
        // Copied because the handler runs long after the local pads array is gone.
        const RhythmAction a = pad.action;
        connect(b, &QAbstractButton::clicked, this, [this, a] {
            _rhythm->press(a);
            after_input();
        });
    }
    if (!g.feedback().empty())
        put_label(this, q(g.feedback()), QRect(0, 700, W, 50), 32,
                  g.feedback_right() ? palette::GREEN : palette::RED);
    put_quit_button("退出游戏", QRect(W / 2 - 100, H - 96, 200, 60));
}

} // namespace sy::ui
