/*
 * Shows the floors of a visit on a level page or a rewards page, with a confirmation popup that
 * takes the place of either while it is open. The visit opened in the constructor holds the mode
 * and a page number for each mode; handlers change it, the popup flag or the player record and
 * then rebuild. Tapping the current floor stores it and opens the popup, and confirming passes
 * that floor on and fades to the battle scene. Floor music starts with the screen and is stopped
 * both on going back and on starting a fight.
 */
#include "ui/screens/challenges/abyss.h"

#include <QLabel>

#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"
#include "ui/screens/challenges/challenge_style.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int LIST_Y = 166;
constexpr int FLOOR_H = 50;
constexpr int FLOOR_GAP = 8;
constexpr int ROW_H = 52;
constexpr int ROW_GAP = 6;
// Both lists have to end above this line. Either one advances 58 pixels an entry, so ten floor
// buttons from 166 end at 738 and ten reward rows from 160 end at 734; an eleventh would run into
// the bar.
constexpr int PAGE_BAR_Y = 764;

ButtonStyle floor_style(FloorButtonState state) {
    switch (state) {
    case FloorButtonState::Completed:
        return ButtonStyle::outlined(palette::CLAIM_YELLOW, 20, palette::DARK_INK);
    case FloorButtonState::Current:
        return ButtonStyle::outlined(palette::GREY_FILL, 20);
    case FloorButtonState::Locked:
        // Locked leaves the switch for the return below, which also serves any value outside the
        // enum. Without a default case, compilers can warn when a new state is not handled.
        break;
    }
    return ButtonStyle::outlined(palette::NEAR_BLACK_FILL, 20, palette::MUTED_GREY);
}

} // namespace

AbyssScreen::AbyssScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    PlayerRecord& player = gm().get_player_data();
    // Must precede rebuild(), as build() picks the page from the visit's mode and page numbers.
    _visit = open_abyss_visit(player);
    start_floor_music(player, game().audio_manager(), game().log());
    rebuild();
}

AbyssScreen::~AbyssScreen() = default;

std::int64_t AbyssScreen::shown_page() const {
    // Each mode keeps its own page number, so this has to follow the same choice as
    // _on_page_step().
    return _visit.mode == AbyssPageMode::Rewards ? _visit.rewards_page : _visit.level_page;
}

void AbyssScreen::frame_step(double dt) { rebuild_each_second(dt, _confirm_open); }

// The record, the visit's pages and the popup; the week's countdown follows the clock
// on its own.
std::string AbyssScreen::shown_state() const {
    // The slashes keep neighbouring numbers apart: pages 1 and 12 give "1/12" and pages 11 and 2
    // give "11/2", which would otherwise both read "112".
    return strf("%s/%d/%lld/%lld/%lld/%d", record_state().c_str(), static_cast<int>(_visit.mode),
                static_cast<long long>(_visit.level_page), static_cast<long long>(_visit.rewards_page),
                static_cast<long long>(_selected_floor), _confirm_open);
}

void AbyssScreen::on_back_request() {
    // The popup has to be handled first, because _on_back_pressed() does nothing while it is open.
    // Both handlers check for a running fade themselves.
    if (_confirm_open) return _on_cancel_challenge();
    _on_back_pressed();
}

void AbyssScreen::build() {
    if (_confirm_open)
        draw_confirm();
    else if (_visit.mode == AbyssPageMode::Rewards)
        draw_rewards_page();
    else
        draw_level_page();
}

// ---- level page ----------------------------------------------------------------------------

void AbyssScreen::draw_level_page() {
    const json& player = gm().get_player_data();
    put_label(this, q("层级选择"), QRect(0, 34, W, 60), 34, palette::PALE_GOLD);
    put_label(this, q(strf("当前层级：%lld层", static_cast<long long>(current_abyss_floor(player)))),
              QRect(0, 100, W, 44), 24, palette::GOLD);
    int y = LIST_Y;
    for (const FloorButton& f : level_page_buttons(player, _visit.level_page)) {
        Button* b = put_button(this, q(f.label), QRect(90, y, W - 180, FLOOR_H), floor_style(f.state));
        // Copied for the handler, since f is gone once the loop moves on.
        const std::int64_t floor = f.floor;
        if (f.state == FloorButtonState::Current)
            connect(b, &QAbstractButton::clicked, this, [this, floor] { _on_floor_pressed(floor); });
        y += FLOOR_H + FLOOR_GAP;
    }
    draw_page_bar(PAGE_BAR_Y);
    draw_footer();
}

void AbyssScreen::_on_floor_pressed(std::int64_t floor) {
    // The floor is compared again at the tap: the button reflects the record as it was at the last
    // build, and the current floor may have changed since.
    if (fade_running() || _confirm_open || floor != current_abyss_floor(gm().get_player_data())) return;
    // draw_confirm() reads this for its question and reward line, so it is set before the rebuild.
    _selected_floor = floor;
    _confirm_open = true;
    rebuild();
}

// ---- rewards page --------------------------------------------------------------------------

void AbyssScreen::draw_rewards_page() {
    const json& player = gm().get_player_data();
    put_label(this, q("层级奖励"), QRect(0, 34, W, 60), 34, palette::PALE_GOLD);
    put_label(this, q(abyss_purse_line(player)), QRect(0, 100, W, 44), 21, palette::GOLD);
    int y = LIST_Y - 6;
    for (const FloorRewardRow& r : rewards_page_rows(player, _visit.rewards_page)) {
        put_panel(this, QRect(24, y, W - 48, ROW_H), challenge_box());
        put_label(this, q(r.title), QRect(40, y, 140, ROW_H), 19, palette::TEXT,
                  Qt::AlignLeft | Qt::AlignVCenter);
        QLabel* reward = put_label(this, QString(), QRect(176, y, 230, ROW_H), 17, palette::GOLD,
                                   Qt::AlignLeft | Qt::AlignVCenter);
        fit_label_text(reward, q(r.reward), 13);
        // Decides the button's colours and whether it gets a handler; rows in other states still
        // show a button, but a tap on it claims nothing.
        const bool claimable = r.state == FloorRewardState::Claimable;
        Button* b = put_button(this, q(r.button), QRect(W - 132, y + 7, 96, ROW_H - 14),
                               ButtonStyle::outlined(claimable ? palette::UPGRADE_GREEN : palette::GREY_FILL,
                                                     18, claimable ? QColor(Qt::white) : palette::HINT_GREY));
        const std::int64_t floor = r.floor;
        if (claimable)
            connect(b, &QAbstractButton::clicked, this, [this, floor] { _on_claim_pressed(floor); });
        y += ROW_H + ROW_GAP;
    }
    draw_page_bar(PAGE_BAR_Y);
    draw_footer();
}

void AbyssScreen::_on_claim_pressed(std::int64_t floor) {
    if (fade_running() || _confirm_open) return;
    // The page is rebuilt whatever the claim gave, so the purse line and the row's button are read
    // afresh from the record.
    claim_floor_reward(gm().get_player_data(), floor, game().log());
    rebuild();
}

// ---- shared parts ----------------------------------------------------------------------------

void AbyssScreen::draw_page_bar(int y) {
    struct Step {
        const char* label;
        std::int64_t delta;
    };
    // The null label marks the middle cell, which shows the page number; its delta of 0 is not
    // used.
    constexpr Step steps[] = {{"-5", -5}, {"-", -1}, {nullptr, 0}, {"+", 1}, {"+5", 5}};
    constexpr int bw = 84;
    constexpr int gap = 12;
    // Centres five cells and four gaps, 5 * 84 + 4 * 12 = 468 pixels.
    int x = (W - (5 * bw + 4 * gap)) / 2;
    for (const Step& s : steps) {
        const QRect r(x, y, bw, 50);
        if (s.label) {
            Button* b = put_button(this, q(s.label), r, ButtonStyle::outlined(palette::GREY_FILL, 22));
            const std::int64_t delta = s.delta;
            connect(b, &QAbstractButton::clicked, this, [this, delta] { _on_page_step(delta); });
        } else {
            // The page shown: highlighted, and no button.
            put_panel(this, r, StyleBox::framed(palette::GOLD_FILL, palette::FRAME_WHITE, 2, 10));
            put_label(this, QString::number(static_cast<qlonglong>(shown_page())), r, 22, palette::DARK_INK);
        }
        x += bw + gap;
    }
}

void AbyssScreen::_on_page_step(std::int64_t delta) {
    if (fade_running() || _confirm_open) return;
    // A reference into the visit, so the assignment below moves only the page of the mode on
    // screen and the other mode keeps its place.
    std::int64_t& page = _visit.mode == AbyssPageMode::Rewards ? _visit.rewards_page : _visit.level_page;
    page = step_abyss_page(gm().get_player_data(), _visit.mode, page, delta);
    rebuild();
}

void AbyssScreen::draw_footer() {
    Button* back = put_button(this, q("返回"), QRect((W - 200) / 2, 832, 200, 54),
                              ButtonStyle::outlined(palette::GREY_FILL, 22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
    // The text is given as a function, so the countdown can be read again without rebuilding the
    // page.
    follow_text(put_label(this, QString(), QRect(0, 898, W, 36), 18, palette::DIM),
                [this] { return "刷新时间：" + game().abyss_system().get_refresh_time_string(); });
}

void AbyssScreen::_on_back_pressed() {
    // An open confirmation blocks leaving; it has to be cancelled first.
    if (fade_running() || _confirm_open) return;
    stop_floor_music(game().audio_manager(), game().log());
    gm().change_scene_to("luoxia_cave");
}

// ---- challenge confirmation ------------------------------------------------------------------

void AbyssScreen::draw_confirm() {
    // The controls below are children of the panel, so their positions count from its corner. The
    // two buttons span 40 to 210 and 230 to 400 of its 440 pixels, with equal margins of 40.
    PopupLayer* popup = challenge_popup(this, QSize(440, 340), palette::SCRIM);
    Panel* p = popup->panel();
    put_label(p, q("挑战确认"), QRect(0, 26, 440, 50), 30, palette::TITLE_GOLD);
    put_label(p, q(strf("是否挑战第 %lld 层？", static_cast<long long>(_selected_floor))),
              QRect(20, 100, 400, 44), 23, palette::TEXT);
    put_label(p, q(floor_challenge_reward_line(_selected_floor)), QRect(20, 150, 400, 44), 20, palette::GOLD);
    Button* start = put_button(p, q("开始挑战"), QRect(40, 240, 170, 60),
                               ButtonStyle::outlined(palette::UPGRADE_GREEN, 22));
    connect(start, &QAbstractButton::clicked, this, [this] { _on_start_challenge(); });
    Button* cancel =
        put_button(p, q("取消"), QRect(230, 240, 170, 60), ButtonStyle::outlined(palette::GREY_FILL, 22));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_cancel_challenge(); });
    popup->show_controls();
}

void AbyssScreen::_on_start_challenge() {
    if (fade_running() || !_confirm_open) return;
    // Cleared at once, so a second tap on start is turned away by the check above, and the last
    // rebuild() draws the level page instead of the popup while the scene fades.
    _confirm_open = false;
    // The chosen floor goes to the record's side before the scene change is asked for, so it is in
    // place when the battle begins.
    start_floor_challenge(gm().get_player_data(), _selected_floor);
    stop_floor_music(game().audio_manager(), game().log());
    gm().change_scene_to_with_fade("battle");
    rebuild();
}

void AbyssScreen::_on_cancel_challenge() {
    if (fade_running() || !_confirm_open) return;
    // _selected_floor keeps its old value, which draws nothing while the popup is closed and is
    // overwritten by the next floor tap.
    _confirm_open = false;
    rebuild();
}

} // namespace sy::ui
