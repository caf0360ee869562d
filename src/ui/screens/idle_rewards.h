#pragma once
#include <string>

#include "game/training/idle_rewards.h"
#include "ui/kit/screen.h"

namespace sy::ui {

// "idle_rewards": the offline span and what it pays, recorded as pending when the screen
// opens; "领取奖励" pays it and closes the span. No timed refresh: only its buttons change
// what it shows.
class IdleRewardsScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "idle_rewards";

    explicit IdleRewardsScreen(const ScreenContext& ctx);
    void on_back_request() override;

    // What tests look at.
    bool claim_popup_shown() const { return _is_show_claim_popup; }
    bool no_rewards_popup_shown() const { return _is_show_no_rewards; }
    const IdleReward& pending_rewards() const { return _pending_rewards; }

protected:
    void build() override;

private:
    void _on_claim_pressed();
    void _on_claim_popup_closed();
    void _on_no_rewards_closed();
    void _on_leave_pressed();

    void build_main_page();
    void build_message_popup(const QString& heading, const QString& text, void (IdleRewardsScreen::*on_ok)());

    bool _is_show_claim_popup = false;
    bool _is_show_no_rewards = false;
    IdleReward _pending_rewards;
    std::string _reward_text;
};

} // namespace sy::ui
