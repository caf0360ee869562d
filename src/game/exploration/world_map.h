#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The geometry and pointer rules of the world map, on the 540 x 960 canvas. The picture and
// the region outlines live in a 1080 x 1920 source space stretched onto a 500 x 700 frame.
namespace world_map {

inline constexpr double MAP_DISPLAY_X = 20.0;
inline constexpr double MAP_DISPLAY_Y = 80.0;
inline constexpr double MAP_DISPLAY_WIDTH = 500.0;
inline constexpr double MAP_DISPLAY_HEIGHT = 700.0;
inline constexpr double ORIGINAL_MAP_WIDTH = 1080.0;
inline constexpr double ORIGINAL_MAP_HEIGHT = 1920.0;
inline constexpr double MIN_SCALE = 1.0;
inline constexpr double MAX_SCALE = 2.0;
inline constexpr double ZOOM_STEP = 0.2;
inline constexpr double DRAG_THRESHOLD = 5.0;

struct Point {
    double x = 0.0, y = 0.0;
    bool operator==(const Point&) const = default;
};
struct Rect {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
};

// The pan kept within what lets the picture cover the whole frame; (0, 0) at zoom 1.
Point clamp_pan(double scale, Point offset);
// The zoomed picture on the canvas, before clipping to the frame.
Rect picture_rect(double scale, Point offset);
// A source-space point on the canvas.
Point source_to_canvas(Point source, double scale, Point offset);
// The frame, border lines included.
bool _is_in_map_area(Point p);
// Even-odd crossing rule; right and bottom borders of a rectangle are inside.
bool _is_point_in_polygon(Point p, const std::vector<Point>& polygon);
// A line break after every n-th character (code points) since the last break.
std::string _wrap_text(const std::string& text, std::size_t n);

// Going to a region makes its name the current zone ("" for a region without one); the
// exploration screen opens on it. Returns the zone written.
std::string go_to_region(PlayerRecord& player, const json& region);

double zoom_in(double scale);
double zoom_out(double scale);

struct ScaledRegion {
    std::size_t region_index = 0; // into the file's regions
    std::vector<Point> points;
};
// Every region with at least three points, in file order, on the canvas.
std::vector<ScaledRegion> _calculate_scaled_polygons(const json& regions, double scale, Point offset);
// The index of the first region whose outline holds p, when p is inside the frame.
std::optional<std::size_t> _check_polygon_click(Point p, const std::vector<ScaledRegion>& scaled);

// The map's pointer handling: a press while zoomed in inside the frame may become a drag
// (the picture follows the finger) or stay a tap, hit-tested on release; otherwise the
// press is hit-tested at once.
class MapView {
public:
    double scale() const { return _map_scale; }
    Point offset() const { return _map_offset; }
    bool dragging() const { return _is_dragging; }

    // Clamps the pan and recomputes the outlines, as every build of the main page does.
    void layout(const json& regions);
    const std::vector<ScaledRegion>& scaled() const { return _scaled_polygons; }

    // What a pointer event asks of the screen.
    struct Action {
        std::optional<std::size_t> hit;
        bool rebuild = false;
    };
    Action press(Point p);
    Action move(Point p);
    Action release(Point p);

    void _on_zoom_in() { _map_scale = zoom_in(_map_scale); }
    void _on_zoom_out() { _map_scale = zoom_out(_map_scale); }
    void _on_reset_map() {
        _map_scale = 1.0;
        _map_offset = {};
    }

private:
    double _map_scale = 1.0;
    Point _map_offset;
    std::vector<ScaledRegion> _scaled_polygons;
    bool _is_dragging = false;
    Point _drag_start_pos;
    Point _drag_start_offset;
    bool _has_moved = false;
};

} // namespace world_map
} // namespace sy
