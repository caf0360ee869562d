#pragma once
#include "ui/kit/screen.h"

namespace sy::ui {

// "luoxia_cave" (落霞洞): the way into the abyss floors. Its main page leads home or into
// the cave; the cave page opens the floor screen on its level or its rewards page.
class LuoxiaCaveScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "luoxia_cave";
    enum class Page { Main, CaveExploration };

    explicit LuoxiaCaveScreen(const ScreenContext& ctx);
    ~LuoxiaCaveScreen() override;

    Page page() const { return _page; }
    void on_back_request() override;

protected:
    void build() override;
    void frame_step(double dt) override;
    std::string shown_state() const override;

private:
    void _on_cave_exploration_pressed();
    void _on_home_pressed();
    void _on_level_select_pressed();
    void _on_level_rewards_pressed();
    void _on_back_pressed();

    void draw_main_page();
    void draw_cave_exploration_page();
    void leave_to(const char* screen);

    Page _page = Page::Main;
};

} // namespace sy::ui
