/*
 * Works out the silver and experience earned while the player was away, shows them and pays them
 * on a tap. Two flags choose which of three views build() draws: the reward page, the popup after
 * a payment, or the popup when there is nothing to pay. The claim and popup handlers change a flag
 * and then call rebuild(), so the flag must be set first. _pending_rewards is both what the page
 * shows and what a claim pays.
 */
#include "ui/screens/idle_rewards.h"

#include "game/game.h"
#include "game/training/idle_rewards.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::DIM;
using palette::GOLD;
using palette::IDLE_EXP_TEXT;
using palette::IDLE_SILVER_TEXT;
using palette::TEXT;

constexpr int W = Screen::WIDTH;

} // namespace

IdleRewardsScreen::IdleRewardsScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // Every opening records what a claim would pay now, for save-and-quit to mail.
    _pending_rewards = idle_reward(game().player());
    record_pending_idle_rewards(game().player(), _pending_rewards, game().clock().unix_now());
    build();
}

// ---- taps ----------------------------------------------------------------------------------

void IdleRewardsScreen::_on_claim_pressed() {
    // With either popup up a claim is ignored, so a second tap that still reaches the button
    // cannot pay again.
    if (_is_show_claim_popup || _is_show_no_rewards) return;
    if (!_pending_rewards.pays()) {
        _is_show_no_rewards = true;
        rebuild();
        return;
    }
    const IdleReward paid = _pending_rewards;
    // A refused claim leaves both flags alone: no log line, no popup, and the page stays as it
    // was.
    if (!claim_idle_rewards(gm(), paid, game().clock().unix_now())) return;
    game().log().info(strf("领取离线奖励: 银两 %lld, 经验 %lld", ll(paid.silver), ll(paid.experience)));
    // The text is fixed here from the amounts paid, because build_main_page() overwrites
    // _pending_rewards the next time it runs.
    _reward_text = strf("获得银两: %lld | 经验: %lld", ll(paid.silver), ll(paid.experience));
    _is_show_claim_popup = true;
    rebuild();
}

void IdleRewardsScreen::_on_claim_popup_closed() {
    _is_show_claim_popup = false;
    // Comes before rebuild(), which draws the reward page and reads the offline seconds from the
    // same player record again.
    note_idle_claim(game().player(), game().clock().unix_now());
    rebuild();
}

void IdleRewardsScreen::_on_no_rewards_closed() {
    _is_show_no_rewards = false;
    rebuild();
}

void IdleRewardsScreen::_on_leave_pressed() { gm().change_scene_to("main_game"); }

// A popup closes as its 确定 does; the page leaves as 退出 does.
void IdleRewardsScreen::on_back_request() {
    // During a fade the request is dropped, so it neither closes a popup nor asks for a second
    // scene change.
    if (fade_running()) return;
    if (_is_show_claim_popup) return _on_claim_popup_closed();
    if (_is_show_no_rewards) return _on_no_rewards_closed();
    _on_leave_pressed();
}

// ---- drawing -------------------------------------------------------------------------------

void IdleRewardsScreen::build() {
    // The flags are never both set: _on_claim_pressed() is the one place that raises them, and it
    // returns early if either is up.
    if (_is_show_claim_popup)
        build_message_popup(q("领取成功"), q(_reward_text), &IdleRewardsScreen::_on_claim_popup_closed);
    else if (_is_show_no_rewards)
        build_message_popup(q("暂无奖励"), q("请稍后再来领取"), &IdleRewardsScreen::_on_no_rewards_closed);
    else
        build_main_page();
}

void IdleRewardsScreen::build_main_page() {
    const json& p = game().player();
    // The span is read once and used for both the time line and the reward, so the two agree on
    // the page.
    const std::int64_t offline = offline_seconds(p);
    _pending_rewards = idle_reward_for(offline);

    put_label(this, q("【挂机奖励】"), QRect(0, 110, W, 64), 38, GOLD);
    put_panel(this, QRect(W / 2 - 120, 182, 240, 2), StyleBox::flat(QColor(150, 125, 80, 200)));
    put_label(this, q(offline_time_text(offline)), QRect(0, 222, W, 40), 24, TEXT);
    put_label(this, q(strf("(最多计算%lld小时)", ll(MAX_IDLE_HOURS))), QRect(0, 264, W, 30), 18, DIM);

    const QRect card(60, 330, W - 120, 250);
    put_panel(this, card, StyleBox::framed(QColor(26, 24, 30, 235), QColor(150, 125, 80), 2, 14));
    put_label(this, q("可领取奖励"), QRect(card.x(), card.y() + 22, card.width(), 40), 26, GOLD);
    put_label(this, q(strf("银两: %lld", ll(_pending_rewards.silver))),
              QRect(card.x(), card.y() + 82, card.width(), 40), 26, IDLE_SILVER_TEXT);
    put_label(this, q(strf("经验: %lld", ll(_pending_rewards.experience))),
              QRect(card.x(), card.y() + 128, card.width(), 40), 26, IDLE_EXP_TEXT);
    put_label(this, q(strf("每分钟可获得: %.0f银两, %.0f经验", SILVER_PER_MINUTE, EXP_PER_MINUTE)),
              QRect(card.x(), card.y() + 192, card.width(), 32), 18, DIM);

    Button* claim =
        put_button(this, q("领取奖励"), QRect(W / 2 - 130, 650, 260, 72), ButtonStyle::upgrade(26));
    connect(claim, &QAbstractButton::clicked, this, [this] { _on_claim_pressed(); });
    Button* leave = put_button(this, q("退出"), QRect(W / 2 - 100, 770, 200, 60), ButtonStyle::standard(22));
    connect(leave, &QAbstractButton::clicked, this, [this] { _on_leave_pressed(); });
}

// The button runs the handler passed in, the same one on_back_request() uses. That handler clears
// its flag and rebuilds, which is what takes the popup off the screen.
void IdleRewardsScreen::build_message_popup(const QString& heading, const QString& text,
                                            void (IdleRewardsScreen::*on_ok)()) {
    constexpr int PW = 420, PH = 260;
    auto* popup = new PopupLayer(this, QSize(PW, PH));
    Panel* panel = popup->panel();
    put_label(panel, heading, QRect(0, 28, PW, 50), 30, GOLD);
    put_label(panel, text, QRect(20, 92, PW - 40, 50), 22, TEXT, Qt::AlignCenter, true);
    // Clear of where "领取奖励" stands, so a double tap does not close the popup unread.
    Button* ok = put_button(panel, q("确定"), QRect(PW / 2 - 90, 172, 180, 58), ButtonStyle::upgrade(22));
    connect(ok, &QAbstractButton::clicked, this, [this, on_ok] { (this->*on_ok)(); });
    popup->show_controls();
}

} // namespace sy::ui
