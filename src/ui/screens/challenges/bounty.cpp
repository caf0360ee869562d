/*
 * Draws the day's bounties and turns presses on them into changes of the board, the player record
 * and the scene. Two flags decide what build() draws: the accept popup, the claim popup or, with
 * both down, the main page. Handlers set the flags and call rebuild(), and while a flag is up the
 * main page's handlers refuse to act. A new bounty and a retried one both end in start_battle(),
 * which writes the handoff before the scene changes. A claimed reward waits in _pending_reward
 * until its popup is left.
 */
#include "ui/screens/challenges/bounty.h"

#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"
#include "ui/screens/challenges/challenge_style.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int BOX_H = 300;
constexpr int POPUP_W = 440;

struct StatusLook {
    QColor line;
    QColor fill;
};

// Claimed and LimitReached break out to the muted look after the switch. With no default case, a
// compiler with enum warnings on can point out a status added later, which would otherwise turn
// grey unnoticed.
StatusLook look_of(BountyBoxStatus status) {
    switch (status) {
    case BountyBoxStatus::Available:
        return {palette::TEXT, palette::GREY_FILL};
    case BountyBoxStatus::InProgress:
        return {palette::CYAN, palette::UPGRADE_GREEN};
    case BountyBoxStatus::Claimable:
        return {palette::GOLD, palette::CLAIM_YELLOW};
    case BountyBoxStatus::Failed:
        return {palette::RED, palette::DARK_RED_FILL};
    case BountyBoxStatus::NoReward:
        return {palette::ORANGE, palette::ORANGE_FILL};
    case BountyBoxStatus::Claimed:
    case BountyBoxStatus::LimitReached:
        break;
    }
    return {palette::MUTED_GREY, palette::GREY_FILL};
}

} // namespace

BountyScreen::BountyScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // Comes before the first rebuild(), so that whatever it changes on the board is already in the
    // boxes drawn.
    game().bounty_system().check_daily_refresh();
    rebuild();
}

BountyScreen::~BountyScreen() = default;

void BountyScreen::frame_step(double dt) { rebuild_each_second(dt, _show_confirm || _show_claim); }

// The record, the board's day and the popups; the countdown to the next day follows the
// clock on its own.
std::string BountyScreen::shown_state() const {
    // The faction data goes in as a hash, which keeps the text short however large the json grows.
    // With the accept popup up, the end reads "/10/" followed by the pending type.
    return strf("%s/%zu/%d%d/%s", record_state().c_str(),
                std::hash<json>{}(game().bounty_system().player_faction_data), _show_confirm, _show_claim,
                _pending_type.c_str());
}

void BountyScreen::on_back_request() {
    // An open popup takes the back request first; _on_back_pressed() would refuse it anyway while
    // either flag is up.
    if (_show_confirm) return _on_cancel_accept();
    // The reward is already the board's to pay: leaving the popup pays it as "确定" does.
    if (_show_claim) return _on_claim_confirm();
    _on_back_pressed();
}

void BountyScreen::build() {
    if (_show_confirm)
        draw_confirm();
    else if (_show_claim)
        draw_claim();
    else
        draw_main_page();
}

// ---- main page -----------------------------------------------------------------------------

void BountyScreen::draw_main_page() {
    put_label(this, q("【江湖悬赏】"), QRect(0, 34, W, 60), 34, palette::PALE_GOLD);
    put_label(this, q(bounty_purse_line(gm().get_player_data())), QRect(0, 100, W, 40), 21, palette::GOLD);
    const BountySystem& bounties = game().bounty_system();
    int y = 156;
    for (const char* type : BOUNTY_TYPES) {
        // Box tops step by 320: 156, then 476. The second box ends at 776, just above the
        // countdown at 800, so a third would run over that line and the back button.
        draw_box(bounty_box(bounties, type), y);
        y += BOX_H + 20;
    }
    follow_text(put_label(this, QString(), QRect(0, 800, W, 40), 20, palette::GOLD),
                [this] { return "悬赏刷新时间: " + game().bounty_system().get_refresh_time(); });
    Button* back =
        put_button(this, q("返回"), QRect(30, 868, 150, 56), ButtonStyle::outlined(palette::GREY_FILL, 22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
}

void BountyScreen::draw_box(const BountyBox& box, int y) {
    const StatusLook look = look_of(box.status);
    const int x = 30;
    const int w = W - 60;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    put_panel(this, QRect(x, y, w, BOX_H), challenge_box());
    put_label(this, q(box.title), QRect(x, y + 12, w, 44), 26, palette::TITLE_GOLD);
    put_label(this, q(box.status_line), QRect(x + 28, y + 62, w - 56, 34), 20, look.line, left);
    put_label(this, q(box.reward_line), QRect(x + 28, y + 98, w - 56, 34), 20, palette::TEXT, left);
    int line_y = y + 134;
    // An empty chance line gives up its place: the target line sits at y + 170 below a chance line
    // and moves up to y + 134 without one.
    if (!box.chance_line.empty()) {
        put_label(this, q(box.chance_line), QRect(x + 28, line_y, w - 56, 34), 20, palette::GOLD, left);
        line_y += 36;
    }
    if (!box.target_line.empty())
        put_label(this, q(box.target_line), QRect(x + 28, line_y, w - 56, 34), 20, palette::CYAN, left);
    Button* action =
        put_button(this, q(bounty_button_label(box.status)), QRect(x + (w - 220) / 2, y + 226, 220, 56),
                   ButtonStyle::outlined(look.fill, 22));
    action->setEnabled(bounty_button_enabled(box.status));
    // Copied for the lambda, because box is only a reference and need not outlive this call.
    const std::string type = box.type;
    connect(action, &QAbstractButton::clicked, this, [this, type] { _on_box_pressed(type); });
}

void BountyScreen::_on_box_pressed(const std::string& bounty_type) {
    // Drops a press that comes during a fade or with a popup up, so a double press cannot start
    // two fights or claim twice.
    if (fade_running() || _show_confirm || _show_claim) return;
    // The status is read afresh rather than taken from the drawn box, since the board may have
    // changed after the page was built.
    switch (bounty_box_status(game().bounty_system().player_faction_data, bounty_type)) {
    case BountyBoxStatus::Available:
        // Nothing is accepted yet: the type only waits here for _on_confirm_accept().
        _pending_type = bounty_type;
        _show_confirm = true;
        rebuild();
        return;
    case BountyBoxStatus::InProgress:
        return start_battle(bounty_type);
    case BountyBoxStatus::Claimable:
        // The reward is taken from the board before the popup is shown, and this member holds it
        // until _on_claim_confirm() credits it.
        _pending_reward = claim_bounty(game().bounty_system(), bounty_type);
        _show_claim = true;
        rebuild();
        return;
    default:
        return;
    }
}

void BountyScreen::_on_back_pressed() {
    if (fade_running() || _show_confirm || _show_claim) return;
    gm().change_scene_to_with_fade("exploration");
}

void BountyScreen::start_battle(const std::string& bounty_type) {
    // Has to come before the scene change, so that the handoff is in place when the battle scene
    // is set up.
    write_bounty_handoff(gm().get_player_data(), game().bounty_system().player_faction_data, bounty_type);
    gm().change_scene_to_with_fade("battle");
}

// ---- accept confirmation -------------------------------------------------------------------

void BountyScreen::draw_confirm() {
    PopupLayer* popup = challenge_popup(this, QSize(POPUP_W, 330), palette::DEEP_SCRIM);
    Panel* p = popup->panel();
    put_label(p, q("确认接取"), QRect(0, 26, POPUP_W, 50), 30, palette::TITLE_GOLD);
    put_label(p, q("是否接取此悬赏？"), QRect(20, 100, POPUP_W - 40, 44), 23, palette::TEXT);
    put_label(p, q("每日只可接取一种悬赏！"), QRect(20, 150, POPUP_W - 40, 40), 20, palette::GOLD);
    Button* cancel =
        put_button(p, q("取消"), QRect(40, 236, 170, 60), ButtonStyle::outlined(palette::GREY_FILL, 22));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_cancel_accept(); });
    Button* ok =
        put_button(p, q("确认"), QRect(230, 236, 170, 60), ButtonStyle::outlined(palette::UPGRADE_GREEN, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_confirm_accept(); });
    popup->show_controls();
}

void BountyScreen::_on_cancel_accept() {
    // The button and the back request both land here; once the flag is down a repeated call does
    // nothing.
    if (fade_running() || !_show_confirm) return;
    _show_confirm = false;
    _pending_type.clear();
    rebuild();
}

void BountyScreen::_on_confirm_accept() {
    if (fade_running() || !_show_confirm) return;
    // A copy, because _pending_type is cleared below before start_battle() gets the type.
    const std::string type = _pending_type;
    accept_bounty(game().bounty_system(), gm().get_player_data(), type);
    _show_confirm = false;
    _pending_type.clear();
    // Straight into the fight: the board is not drawn again under the fade.
    start_battle(type);
}

// ---- claim popup ---------------------------------------------------------------------------

void BountyScreen::draw_claim() {
    PopupLayer* popup = challenge_popup(this, QSize(POPUP_W, 280), palette::DEEP_SCRIM);
    Panel* p = popup->panel();
    put_label(p, q("领取奖励"), QRect(0, 26, POPUP_W, 50), 30, palette::TITLE_GOLD);
    // With no reward pending an empty one is shown; _on_claim_confirm() then skips the credit.
    put_label(p, q(bounty_reward_line(_pending_reward.value_or(BountyReward{}))),
              QRect(20, 104, POPUP_W - 40, 44), 22, palette::GOLD);
    Button* ok = put_button(p, q("确定"), QRect((POPUP_W - 180) / 2, 190, 180, 60),
                            ButtonStyle::outlined(palette::UPGRADE_GREEN, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_claim_confirm(); });
    popup->show_controls();
}

void BountyScreen::_on_claim_confirm() {
    // Unlike the other handlers this one also runs during a fade, so a reward already taken from
    // the board is not held up.
    if (!_show_claim) return;
    if (_pending_reward) credit_bounty_reward(gm(), *_pending_reward);
    // Reset together with the flag, so one claim is credited once.
    _pending_reward.reset();
    _show_claim = false;
    rebuild();
}

} // namespace sy::ui
