#pragma once
#include <QPointer>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/farming/farming_system.h"
#include "platform/signal.h"
#include "ui/kit/screen.h"
#include "ui/kit/scroll_memory.h"

namespace sy::ui {

class DragScrollArea;
class ScreenDragScroll;

// "farming": the plots of 烟花村's farm. Once a second the farm takes a growth step (and so
// saves); the countdowns follow, and the page is drawn again when more than they changed,
// unless a sub-page or the tools menu is up. Exactly
// one page is drawn: the first raised flag in the order of build().
class FarmingScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "farming";
    static constexpr int COLS = 5;

    explicit FarmingScreen(const ScreenContext& ctx);
    ~FarmingScreen() override;

    void on_back_request() override;

    // ---- state, for tests ----------------------------------------------------------------
    // The page drawn last: "harvest_result", "fertilizer_select", "item_menu",
    // "plant_select", "inventory", "collection", "achievements" or "main".
    const std::string& drawn() const { return _drawn; }
    std::int64_t selected_plot() const { return _selected_plot_index; }
    DragScrollArea* list() const { return _scroll.area(); }

protected:
    void build() override;
    void frame_step(double dt) override;
    FrameDemand frame_step_demand() const override;
    std::string shown_state() const override;
    // Taking a press nothing else took keeps the moves coming here while the finger is
    // down (the window's scene sends them only to a taker), so a drag scrolls from anywhere.
    void mousePressEvent(QMouseEvent* event) override;

private:
    FarmingSystem& farm() const;
    bool tick_rebuild_held() const;
    void _on_weather_changed();
    void redraw();
    std::vector<std::string> info_lines() const;

    // main page, tools menu and fertilizer choice (farming.cpp)
    void _show_main_page();
    void put_info_panel();
    void put_plot_grid();
    void put_plot_cell(QWidget* parent, const QRect& r, std::int64_t index);
    void put_unlock_cell(QWidget* parent, const QRect& r, std::int64_t index);
    void put_growth_bar(QWidget* cell, const QRect& r, std::int64_t index);
    void _show_item_menu();
    void _show_fertilizer_select();
    void _on_plant_pressed(std::int64_t index);
    void _on_harvest_pressed(std::int64_t index);
    void _on_remove_pressed(std::int64_t index);
    void _on_unlock_pressed();
    void _on_tools_pressed(std::int64_t index);
    void _on_harvest_all();
    void _on_back_pressed();
    void close_item_menu_after(bool (FarmingSystem::*rule)(std::int64_t));

    // sub-pages (farming_pages.cpp)
    void _show_plant_select();
    void _show_inventory();
    void _show_harvest_result();
    void _show_collection();
    void _show_achievements();
    void put_sub_page_head(const char* heading);

    bool _show_harvest_result_flag = false;
    bool _show_fertilizer_select_flag = false;
    bool _show_item_menu_flag = false;
    bool _show_plant_select_flag = false;
    bool _show_inventory_flag = false;
    bool _show_collection_flag = false;
    bool _show_achievements_flag = false;
    std::int64_t _selected_plot_index = -1;
    std::optional<HarvestResult> _harvest_result;

    ScrollMemory _scroll;
    ScreenDragScroll* _drag = nullptr;
    bool _rebuild_waits_for_release = false;
    std::string _drawn;
    Connection _weather_conn;
};

} // namespace sy::ui
