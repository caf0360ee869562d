#pragma once
#include <cstdint>
#include <string>

#include "game/exploration/abyss_screen_rules.h"
#include "ui/kit/screen.h"

namespace sy::ui {

// "abyss": the 200 floors of the week, ten to a page. The level page (层级选择) offers the
// one floor next in line; the rewards page (层级奖励) pays each floor won once. The page a
// visit opens with holds until it leaves; each page's number is remembered in the record.
class AbyssScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "abyss";

    explicit AbyssScreen(const ScreenContext& ctx);
    ~AbyssScreen() override;

    AbyssPageMode page_mode() const { return _visit.mode; }
    std::int64_t shown_page() const;
    bool confirm_shown() const { return _confirm_open; }
    std::int64_t selected_floor() const { return _selected_floor; }
    void on_back_request() override;

protected:
    void build() override;
    void frame_step(double dt) override;
    std::string shown_state() const override;

private:
    void _on_floor_pressed(std::int64_t floor);
    void _on_page_step(std::int64_t delta);
    void _on_claim_pressed(std::int64_t floor);
    void _on_start_challenge();
    void _on_cancel_challenge();
    void _on_back_pressed();

    void draw_level_page();
    void draw_rewards_page();
    void draw_page_bar(int y);
    void draw_footer();
    void draw_confirm();

    AbyssVisit _visit;
    std::int64_t _selected_floor = 1;
    bool _confirm_open = false;
};

} // namespace sy::ui
