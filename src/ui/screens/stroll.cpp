/*
 * Runs the stroll page as a small state machine: five bool flags pick the one view that build()
 * draws, and with none up the main page appears. Button handlers change the flags and the event
 * state, then call rebuild(), so the draw methods hold almost no logic. A stroll goes from picking
 * a location and an event, through staged choices, to a closed popup, a result popup or a
 * mini-game offer. StrollEvents decides what a choice leads to, while gm().strolls() answers for
 * counters and cooldown. Rewards of a mini-game come back through the player data and are picked
 * up when the screen is constructed.
 */
#include "ui/screens/stroll.h"

#include <cmath>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "game/training/mini_game_rewards.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
using palette::STROLL_CHOICE_FILL;
using palette::STROLL_GO_GREEN;
using palette::STROLL_PLAIN_FILL;
using palette::STROLL_TEXT;

StyleBox border_style() { return StyleBox::framed(QColor(26, 24, 30, 235), QColor(120, 120, 128), 2, 12); }

// Gives the normal, hover and pressed boxes the same thin light border and radius, so the outline
// stays put while the tint alone changes with the pointer.
ButtonStyle stroll_button(const QColor& fill, int px) {
    ButtonStyle s = ButtonStyle::tinted(fill, px);
    for (StyleBox* b : {&s.normal, &s.hover, &s.pressed}) {
        b->border = QColor(255, 255, 255, 200);
        b->border_width = 1;
        b->radius = 10;
    }
    return s;
}

// Lays a full-screen veil and then the framed panel. Call it before adding the popup's labels and
// buttons: sibling widgets created later are stacked above earlier ones, so calling it afterwards
// would cover them.
void popup_ground(QWidget* screen, const QRect& r) {
    auto* veil = put_panel(screen, QRect(0, 0, W, H), StyleBox::flat(palette::SCRIM));
    veil->set_stops_pointer(true);
    auto* panel = put_panel(screen, r, border_style());
    panel->set_stops_pointer(true);
}

} // namespace

// The order matters here: the pending rewards and the cooldown must be read before build(),
// because build() chooses the view from the flags and prints the stored cooldown.
StrollScreen::StrollScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    _events = std::make_unique<StrollEvents>(gm(), game().data_manager(), game().rng(), game().clock(),
                                             game().log());
    // Rewards of a mini-game played from here wait in the record until this screen opens.
    const json pending = take_stroll_pending_rewards(gm().get_player_data());
    // With rewards waiting, the screen opens straight on the result popup instead of the main
    // page. An entry without an amount counts as 0 and is drawn as "+0".
    if (!pending.empty()) {
        std::vector<StrollEvents::RewardLine> lines;
        for (const json& r : pending)
            lines.push_back({get_text(r, "name"), get_int(r, "amount", 0)});
        _result_text = "小游戏完成！";
        _result_rewards = std::move(lines);
        _show_result_popup = true;
    }
    _cooldown_display = gm().strolls().get_stroll_cooldown_remaining();
    build();
}

StrollScreen::~StrollScreen() = default;

// True while a popup or the collectibles panel is up. The handlers that open a view from the main
// page test it first, which keeps at most one flag raised at a time.
bool StrollScreen::any_flag() const {
    return _show_event_popup || _show_result_popup || _show_cooldown_popup || _show_mini_game_transition ||
           _show_collectibles;
}

// Back closes the open view through the same handler as its button, so the state is reset
// identically either way. The page itself is left only when no flag is up. The test order differs
// from build(), which is harmless while at most one flag is raised.
void StrollScreen::on_back_request() {
    if (_show_event_popup) return _on_cancel_pressed();
    if (_show_result_popup) return _on_result_ok();
    if (_show_cooldown_popup) return _on_cooldown_ok();
    if (_show_mini_game_transition) return _on_give_up_mini_game();
    if (_show_collectibles) return _on_collectibles_back();
    _on_back_pressed();
}

// Draws exactly one view per call. The main page is not drawn beneath a popup, so a popup stands
// on the plain background with its own veil.
void StrollScreen::build() {
    if (_show_collectibles) return draw_collectibles();
    if (_show_mini_game_transition)
        _show_mini_game_transition_ui();
    else if (_show_result_popup)
        _show_result_popup_ui();
    else if (_show_event_popup)
        _show_event_popup_ui();
    else if (_show_cooldown_popup)
        _show_cooldown_popup_ui();
    else
        _show_main_page();
}

// Re-reads the cooldown once TICK has built up. The timer restarts from zero and drops the excess:
// steps of 0.3 and 0.3 fire at 0.6 and lose 0.1, which does not add up to an error because the
// cooldown is read afresh and not counted down here.
void StrollScreen::frame_step(double dt) {
    _refresh_timer += dt;
    if (_refresh_timer < TICK) return;
    _refresh_timer = 0.0;
    _cooldown_display = gm().strolls().get_stroll_cooldown_remaining();
    // An open popup is left alone, so the cooldown popup keeps the number it was drawn with, while
    // the main page's countdowns move on.
    if (!any_flag()) rebuild();
}

// Subtracts the seconds since local midnight from a full day. At 21:30:15 that is 86400 - 77415 =
// 8985, giving "02:29:45"; at exactly midnight it gives "24:00:00", not zero.
std::string StrollScreen::_get_next_reset_time() const {
    const LocalDateTime t = game().clock().local_at(game().clock().unix_now());
    const std::int64_t s = 86400 - (t.hour * 3600 + t.minute * 60 + t.second);
    return strf("%02lld:%02lld:%02lld", ll(s / 3600), ll(s % 3600 / 60), ll(s % 60));
}

// ---- main page ----------------------------------------------------------------------------

void StrollScreen::_show_main_page() {
    Strolls& g = gm().strolls();
    put_label(this, q("【闲逛·烟花村】"), QRect(0, 60, W, 64), 36, palette::PALE_GOLD);
    put_panel(this, QRect(50, 160, W - 100, 250), border_style());
    const std::int64_t remaining = g.get_stroll_remaining_times();
    put_label(this,
              q(strf("今日闲逛: %lld/%lld (剩余%lld次)", ll(g.get_stroll_times_today()),
                     ll(g.get_stroll_daily_limit()), ll(remaining))),
              QRect(74, 180, W - 148, 46), 22, remaining > 0 ? STROLL_TEXT : palette::RED,
              Qt::AlignLeft | Qt::AlignVCenter);
    put_label(this, q(strf("刷新: %s", _get_next_reset_time().c_str())), QRect(74, 236, W - 148, 46), 22,
              STROLL_TEXT, Qt::AlignLeft | Qt::AlignVCenter);
    // Full or better rewards show in green, anything below 100 percent in red.
    const std::int64_t percent = _events->multiplier_percent();
    put_label(this, q(strf("奖励倍率: %lld%%", ll(percent))), QRect(74, 292, W - 148, 46), 22,
              percent >= 100 ? palette::GREEN : palette::RED, Qt::AlignLeft | Qt::AlignVCenter);
    // Rounding up keeps the label from reading 0 while a wait is still running: 0.2 seconds left
    // shows as 1, and 3.2 as 4.
    if (_cooldown_display > 0)
        put_label(this, q(strf("冷却中: %lld秒", ll(saturate_to_int(std::ceil(_cooldown_display))))),
                  QRect(74, 348, W - 148, 46), 22, palette::RED, Qt::AlignLeft | Qt::AlignVCenter);
    else
        put_label(this, q("可以闲逛"), QRect(74, 348, W - 148, 46), 22, palette::GREEN,
                  Qt::AlignLeft | Qt::AlignVCenter);

    Button* go =
        put_button(this, q("随便逛逛"), QRect(W / 2 - 150, 470, 300, 84), stroll_button(STROLL_GO_GREEN, 30));
    connect(go, &QAbstractButton::clicked, this, [this] { _on_random_stroll_pressed(); });
    put_label(this, q("随机探索烟花村的各个角落"), QRect(0, 562, W, 32), 18, palette::DIM);
    Button* codex = put_button(this, q("收集图鉴"), QRect(W / 2 - 130, 640, 260, 70),
                               stroll_button(STROLL_PLAIN_FILL, 24));
    connect(codex, &QAbstractButton::clicked, this, [this] { _show_collectibles_panel(); });
    Button* back =
        put_button(this, q("返回"), QRect(W / 2 - 130, 800, 260, 70), stroll_button(STROLL_PLAIN_FILL, 24));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
}

// Starts a stroll if the counters allow it. If no location or no event comes back, it returns
// before changing the event, the stage or a flag, so the main page stays as it was.
void StrollScreen::_on_random_stroll_pressed() {
    if (any_flag()) return;
    game().log().info("点击随便逛逛");
    if (!gm().strolls().can_stroll()) {
        // The stored value is only refreshed every TICK, so it is read again to give the popup the
        // current wait. The same popup serves the daily limit and works out for itself which of
        // the two to report.
        _cooldown_display = gm().strolls().get_stroll_cooldown_remaining();
        _show_cooldown_popup = true;
        rebuild();
        return;
    }
    const auto location = _events->pick_location();
    if (!location) return;
    _current_location = *location;
    auto event = _events->_trigger_random_event(_current_location);
    if (!event) return;
    _current_event = std::move(*event);
    // Each event starts at stage 1; a NextStage outcome moves it on from there.
    _current_stage_id = 1;
    _show_event_popup = true;
    rebuild();
}

// ---- event ---------------------------------------------------------------------------------

void StrollScreen::_show_event_popup_ui() {
    const QRect r(30, 150, W - 60, 660);
    popup_ground(this, r);
    const auto p = _events->popup(_current_event, _current_stage_id);
    // Keeps the choices exactly as drawn, because the buttons carry only an index.
    // _on_choice_pressed looks that index up here, so it resolves to the choice the player saw.
    _shown_choices = p.choices;
    put_label(this, q(strf("【%s】", _events->location_name(_current_location).c_str())),
              QRect(r.x(), r.y() + 20, r.width(), 40), 24, palette::PALE_GOLD);
    if (!p.stage_indicator.empty())
        put_label(this, q(p.stage_indicator), QRect(r.right() - 130, r.y() + 22, 110, 36), 17, palette::DIM);
    put_label(this, q(p.event_name), QRect(r.x(), r.y() + 66, r.width(), 44), 28, palette::TITLE_GOLD);
    put_label(this, q(p.text), QRect(r.x() + 30, r.y() + 120, r.width() - 60, 200), 21, palette::DETAIL_TEXT,
              Qt::AlignLeft | Qt::AlignTop, true);
    // At most four choices get a button. The full list is still kept in _shown_choices, and an
    // empty one leaves just the leave button.
    const std::size_t shown = std::min<std::size_t>(p.choices.size(), 4);
    for (std::size_t i = 0; i < shown; ++i) {
        Button* b = put_button(this, q(get_text(p.choices[i], "text", "选择")),
                               QRect(r.x() + 40, r.y() + 330 + int(i) * 72, r.width() - 80, 60),
                               stroll_button(STROLL_CHOICE_FILL, 21));
        // The index is captured by value; a reference to the loop variable would dangle by the
        // time of the click.
        connect(b, &QAbstractButton::clicked, this, [this, i] { _on_choice_pressed(i); });
    }
    Button* leave = put_button(this, q("离开"), QRect(W / 2 - 90, r.bottom() - 74, 180, 56),
                               stroll_button(STROLL_PLAIN_FILL, 22));
    connect(leave, &QAbstractButton::clicked, this, [this] { _on_cancel_pressed(); });
}

// Drops the event and returns to stage 1 without redrawing. Callers must follow it with rebuild(),
// possibly after opening another view.
void StrollScreen::end_event() {
    _show_event_popup = false;
    _current_event = json::object();
    _current_stage_id = 1;
}

// Swaps the event popup for the result popup by setting state alone; the caller redraws.
void StrollScreen::open_result(const std::string& message, std::vector<StrollEvents::RewardLine> rewards) {
    _result_text = message;
    _result_rewards = std::move(rewards);
    _show_event_popup = false;
    _show_result_popup = true;
}

// Hands the choice to StrollEvents and turns the outcome into flags and state. A press that
// arrives after the popup has closed, or with an index beyond the shown choices, is ignored.
void StrollScreen::_on_choice_pressed(std::size_t index) {
    if (!_show_event_popup || index >= _shown_choices.size()) return;
    const json choice = _shown_choices[index];
    auto out = _events->_on_choice_pressed(_current_event, _current_stage_id, choice);
    using Kind = StrollEvents::Outcome::Kind;
    switch (out.kind) {
    // The popup flag stays up, so the rebuild below draws the same event at its new stage.
    case Kind::NextStage:
        _current_stage_id = out.next_stage;
        break;
    case Kind::EndSilently:
        end_event();
        break;
    // Only the game and its reward settings are stored here. The stroll is counted for this path
    // when the player starts the game, not at this point.
    case Kind::MiniGame:
        _pending_mini_game = out.mini_game;
        _mini_game_rewards_config = out.mini_game_rewards;
        _show_event_popup = false;
        _show_mini_game_transition = true;
        break;
    case Kind::Result:
        end_event();
        open_result(out.message, std::move(out.rewards));
        break;
    }
    // One redraw serves all outcomes, after the flags have settled.
    rebuild();
}

// Leaves the event at whatever stage it has reached, with no result popup and no change to the
// counters here.
void StrollScreen::_on_cancel_pressed() {
    end_event();
    rebuild();
}

// ---- popups --------------------------------------------------------------------------------

void StrollScreen::_show_result_popup_ui() {
    const int lines = static_cast<int>(_result_rewards.size());
    // The panel grows by 40 per reward line up to 640: three lines give 380, while ten would need
    // 660 and are held at 640.
    const int h = std::min(640, 260 + lines * 40);
    const QRect r(50, (H - h) / 2, W - 100, h);
    popup_ground(this, r);
    put_label(this, q("【闲逛结果】"), QRect(r.x(), r.y() + 22, r.width(), 44), 28, palette::TITLE_GOLD);
    put_label(this, q(_result_text), QRect(r.x() + 24, r.y() + 76, r.width() - 48, 60), 21, palette::TEXT,
              Qt::AlignCenter, true);
    int y = r.y() + 144;
    for (const auto& line : _result_rewards) {
        QString text;
        QColor colour = palette::GREEN;
        // rfind with position 0 can match only at the very start, so this is a prefix test. Such a
        // line shows its name alone, without an amount.
        if (line.name.rfind("【收集品】", 0) == 0) {
            text = q(line.name);
        } else if (line.amount < 0) {
            // No sign in the format, since a negative number prints its own minus; the gain below
            // has to add its plus by hand.
            text = q(strf("%s %lld", line.name.c_str(), ll(line.amount)));
            colour = palette::RED;
        } else {
            text = q(strf("%s +%lld", line.name.c_str(), ll(line.amount)));
        }
        put_label(this, text, QRect(r.x(), y, r.width(), 36), 22, colour);
        y += 40;
        // Keeps lines clear of the button once the height is capped. Measured from the panel top,
        // y is 144 + 10 * 40 = 544 after the tenth line, past the limit of 539, so further rewards
        // are not listed. Uncapped panels have room for all their lines.
        if (y > r.bottom() - 100) break;
    }
    Button* ok = put_button(this, q("确定"), QRect(W / 2 - 90, r.bottom() - 80, 180, 58),
                            stroll_button(STROLL_GO_GREEN, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_result_ok(); });
}

// Clears the shown rewards along with the event, so nothing of this stroll carries over into the
// next one.
void StrollScreen::_on_result_ok() {
    _show_result_popup = false;
    _current_event = json::object();
    _result_rewards.clear();
    _current_stage_id = 1;
    rebuild();
}

void StrollScreen::_show_cooldown_popup_ui() {
    const QRect r(60, 340, W - 120, 280);
    popup_ground(this, r);
    // Asked when drawing, and it decides both title and message. If the limit is reached while a
    // cooldown also runs, the limit is what the player reads, since waiting out the seconds would
    // not help.
    const bool limit = gm().strolls().is_stroll_limit_reached();
    put_label(this, limit ? q("【今日已达上限】") : q("【冷却中】"), QRect(r.x(), r.y() + 26, r.width(), 44),
              28, palette::TITLE_GOLD);
    const QString message =
        limit ? q("今日闲逛次数已用完，请明天再来！")
              : q(strf("还需要等待 %lld 秒才能再次闲逛", ll(saturate_to_int(std::ceil(_cooldown_display)))));
    put_label(this, message, QRect(r.x() + 24, r.y() + 90, r.width() - 48, 80), 21, palette::TEXT,
              Qt::AlignCenter, true);
    Button* ok = put_button(this, q("确定"), QRect(W / 2 - 90, r.bottom() - 80, 180, 58),
                            stroll_button(STROLL_PLAIN_FILL, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_cooldown_ok(); });
}

void StrollScreen::_on_cooldown_ok() {
    _show_cooldown_popup = false;
    rebuild();
}

void StrollScreen::_show_mini_game_transition_ui() {
    const QRect r(60, 320, W - 120, 320);
    popup_ground(this, r);
    put_label(this, q("【触发小游戏】"), QRect(r.x(), r.y() + 26, r.width(), 44), 28, palette::TITLE_GOLD);
    put_label(this, q(strf("即将开始: %s", StrollEvents::_get_mini_game_name(_pending_mini_game).c_str())),
              QRect(r.x(), r.y() + 88, r.width(), 40), 24, palette::TEXT);
    put_label(this, q("小游戏奖励不受闲逛递减影响"), QRect(r.x(), r.y() + 136, r.width(), 32), 18,
              palette::DIM);
    Button* start = put_button(this, q("开始游戏"), QRect(r.x() + 30, r.bottom() - 90, 180, 60),
                               stroll_button(STROLL_GO_GREEN, 22));
    connect(start, &QAbstractButton::clicked, this, [this] { _on_start_mini_game(); });
    Button* give_up = put_button(this, q("放弃"), QRect(r.right() - 210, r.bottom() - 90, 180, 60),
                                 stroll_button(STROLL_PLAIN_FILL, 22));
    connect(give_up, &QAbstractButton::clicked, this, [this] { _on_give_up_mini_game(); });
}

// Counts the stroll, hands the game and its reward settings over through the player data, then
// changes scene. The hand-over must come before the scene change so that the data is in place for
// the next scene. Lowering the flag makes a second tap return at the guard, so the stroll is
// counted once.
void StrollScreen::_on_start_mini_game() {
    if (!_show_mini_game_transition) return;
    gm().strolls().increment_stroll_times();
    hand_over_stroll_game(gm().get_player_data(), _pending_mini_game, _mini_game_rewards_config);
    _show_mini_game_transition = false;
    gm().change_scene(scene_path_for("mini_games"));
}

// Declining forgets the offered game and its rewards and returns to the main page. The counter is
// not raised here.
void StrollScreen::_on_give_up_mini_game() {
    _show_mini_game_transition = false;
    _pending_mini_game.clear();
    _mini_game_rewards_config = json::object();
    _current_stage_id = 1;
    rebuild();
}

// ---- collectibles --------------------------------------------------------------------------

void StrollScreen::_show_collectibles_panel() {
    if (any_flag()) return;
    _show_collectibles = true;
    rebuild();
}

void StrollScreen::draw_collectibles() {
    put_label(this, q("【收集图鉴】"), QRect(0, 20, W, 52), 32, palette::PALE_GOLD);
    const auto panel = _events->collectibles_panel();
    int y = 82;
    // The panel has a fixed layout without scrolling and shows the first four categories at most.
    for (std::size_t c = 0; c < panel.size() && c < 4; ++c) {
        const auto& cat = panel[c];
        // Items sit in two columns, so an odd count rounds up. Five items make 3 rows and a height
        // of 64 + 78 + 10 = 152, and the next category starts 162 further down.
        const int rows = int(cat.items.size() + 1) / 2;
        const int h = 64 + rows * 26 + 10;
        put_panel(this, QRect(24, y, W - 48, h), border_style());
        put_label(this, q(strf("%s (%lld/%lld)", cat.name.c_str(), ll(cat.collected), ll(cat.total))),
                  QRect(40, y + 6, W - 80, 30), 20, palette::TITLE_GOLD, Qt::AlignLeft | Qt::AlignVCenter);
        put_label(this, q(cat.description), QRect(40, y + 34, W - 80, 26), 14, palette::DIM,
                  Qt::AlignLeft | Qt::AlignVCenter);
        for (std::size_t i = 0; i < cat.items.size(); ++i) {
            const auto& item = cat.items[i];
            // Fills row by row: item 3 goes to the right column of row 1, item 4 to the left
            // column of row 2.
            const int col = int(i % 2), row = int(i / 2);
            // Items not yet owned keep their place in the grid but hide their name.
            put_label(this, item.owned ? q("● " + item.name) : q("○ ???"),
                      QRect(44 + col * 236, y + 62 + row * 26, 230, 26), 16,
                      item.owned ? palette::GREEN : palette::MUTED_GREY, Qt::AlignLeft | Qt::AlignVCenter);
        }
        y += h + 10;
    }
    Button* back = put_button(this, q("返回"), QRect(W / 2 - 110, H - 84, 220, 60),
                              stroll_button(STROLL_PLAIN_FILL, 22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_collectibles_back(); });
}

void StrollScreen::_on_collectibles_back() {
    _show_collectibles = false;
    rebuild();
}

void StrollScreen::_on_back_pressed() {
    // A tap during a blocking fade is dropped, so it cannot ask for a second scene change.
    if (gm().fade_blocks_input()) return;
    gm().change_scene_with_fade(scene_path_for("exploration"));
}

} // namespace sy::ui
