#pragma once
#include <QPixmap>
#include <QPointer>

#include "game/exploration/world_map.h"
#include "ui/kit/screen.h"

namespace sy::ui {

class MapFrame;

// "map": the world picture in a fixed frame, zoomed with "+", "-" and "还原" and panned by
// dragging; a tap on a region opens its details, and an explorable region can be gone to.
class WorldMapScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "map";
    static constexpr const char* MAP_IMAGE = "assets/images/map-L1.png";

    explicit WorldMapScreen(const ScreenContext& ctx);

    void on_back_request() override;

    // Pointer events of the frame, in canvas coordinates.
    void pointer_pressed(world_map::Point p);
    void pointer_moved(world_map::Point p);
    void pointer_released(world_map::Point p);

    const world_map::MapView& view() const { return _view; }
    bool region_popup_shown() const { return _show_region_popup; }
    bool go_confirm_shown() const { return _show_go_confirm; }
    const json& selected_region() const { return _selected_region; }

protected:
    void build() override;
    // The page draws the zoom and the map tables, none of the record; the frame paints
    // the pan on its own.
    std::string shown_state() const override;
    void frame_step(double dt) override;

private:
    void _on_region_pressed(std::size_t region_index);
    void _on_close_popup();
    void _on_go_pressed();
    void _on_confirm_go();
    void _on_cancel_go();
    void _on_zoom_in();
    void _on_zoom_out();
    void _on_reset_map();
    void _on_back_pressed();

    const json& regions() const;
    bool has_map_data() const;
    void _show_main_page();
    void _show_region_detail_popup();
    void _show_go_confirm_popup();
    void act(const world_map::MapView::Action& a);

    world_map::MapView _view;
    bool _show_region_popup = false;
    bool _show_go_confirm = false;
    json _selected_region = json::object();
    QPixmap _picture;
    QPointer<MapFrame> _frame;
};

} // namespace sy::ui
