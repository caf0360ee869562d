#pragma once
#include <optional>
#include <string>

#include "game/exploration/bounty_board.h"
#include "ui/kit/screen.h"

namespace sy::ui {

// "bounty" (【江湖悬赏】): the black-market and the official bounty of the day, each in its
// box; accepting one matches a target and goes straight into the fight, a bounty in
// progress can be retried, and a won one claimed.
class BountyScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "bounty";

    explicit BountyScreen(const ScreenContext& ctx);
    ~BountyScreen() override;

    bool confirm_shown() const { return _show_confirm; }
    bool claim_shown() const { return _show_claim; }
    const std::string& pending_type() const { return _pending_type; }
    void on_back_request() override;

protected:
    void build() override;
    void frame_step(double dt) override;
    std::string shown_state() const override;

private:
    void _on_box_pressed(const std::string& bounty_type);
    void _on_confirm_accept();
    void _on_cancel_accept();
    void _on_claim_confirm();
    void _on_back_pressed();

    void draw_main_page();
    void draw_box(const BountyBox& box, int y);
    void draw_confirm();
    void draw_claim();
    void start_battle(const std::string& bounty_type);

    bool _show_confirm = false;
    bool _show_claim = false;
    std::string _pending_type;
    std::optional<BountyReward> _pending_reward;
};

} // namespace sy::ui
