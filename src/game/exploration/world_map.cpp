/*
 * Converts between the source map picture and the canvas under zoom and pan, and decides which
 * region a pointer hits. layout clamps the pan and rebuilds the scaled polygons; press, move and
 * release then work on that stored result. It therefore has to run again after the scale or offset
 * changes, or hits are tested against the old picture.
 */
#include "game/exploration/world_map.h"

#include <algorithm>
#include <cmath>

#include "game/exploration/zones.h"
#include "platform/text.h"

namespace sy::world_map {

// The picture may shift by half of its growth on either side: at scale 1.5 that is a quarter of
// the display width. Scales up to 1 return early because a negative limit would break std::clamp,
// which needs low <= high.
Point clamp_pan(double scale, Point offset) {
    if (!(scale > 1.0)) return {};
    const double mx = (MAP_DISPLAY_WIDTH * scale - MAP_DISPLAY_WIDTH) / 2.0;
    const double my = (MAP_DISPLAY_HEIGHT * scale - MAP_DISPLAY_HEIGHT) / 2.0;
    return {std::clamp(offset.x, -mx, mx), std::clamp(offset.y, -my, my)};
}

// Zooming keeps the centre fixed, so the corner moves out by half the growth. At the pan limit of
// clamp_pan an edge of the picture just meets the edge of the display.
Rect picture_rect(double scale, Point offset) {
    return {MAP_DISPLAY_X + (MAP_DISPLAY_WIDTH - MAP_DISPLAY_WIDTH * scale) / 2.0 + offset.x,
            MAP_DISPLAY_Y + (MAP_DISPLAY_HEIGHT - MAP_DISPLAY_HEIGHT * scale) / 2.0 + offset.y,
            MAP_DISPLAY_WIDTH * scale, MAP_DISPLAY_HEIGHT * scale};
}

Point source_to_canvas(Point source, double scale, Point offset) {
    const Rect r = picture_rect(scale, offset);
    return {r.x + source.x * (MAP_DISPLAY_WIDTH / ORIGINAL_MAP_WIDTH) * scale,
            r.y + source.y * (MAP_DISPLAY_HEIGHT / ORIGINAL_MAP_HEIGHT) * scale};
}

bool _is_in_map_area(Point p) {
    return !(p.x < MAP_DISPLAY_X || p.x > MAP_DISPLAY_X + MAP_DISPLAY_WIDTH || p.y < MAP_DISPLAY_Y ||
             p.y > MAP_DISPLAY_Y + MAP_DISPLAY_HEIGHT);
}

// Counts edges crossed by a ray towards larger x; an odd count means inside. In a square from 0 to
// 10, (5, 5) crosses only the edge at x = 10, while (-1, 5) crosses two.
bool _is_point_in_polygon(Point p, const std::vector<Point>& polygon) {
    if (polygon.size() < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[j], b = polygon[i];
        if (a.y == b.y) continue;
        // The range excludes the lower y and includes the upper, so a vertex joining edges 0..10
        // and 10..20 counts once at y = 10.
        if (std::min(a.y, b.y) < p.y && p.y <= std::max(a.y, b.y)) {
            const double x_at = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x <= x_at) inside = !inside;
        }
    }
    return inside;
}

// Counts code points, not bytes, and a line break in the text restarts the count.
std::string _wrap_text(const std::string& text, std::size_t n) {
    if (n == 0) return text;
    std::u32string out;
    std::size_t count = 0;
    for (char32_t c : to_u32(text)) {
        out.push_back(c);
        if (c == U'\n') {
            count = 0;
            continue;
        }
        if (++count == n) {
            out.push_back(U'\n');
            count = 0;
        }
    }
    return to_utf8(out);
}

std::string go_to_region(PlayerRecord& player, const json& region) {
    const std::string zone = get_text(region, "name", "");
    set_current_zone(player, zone);
    return zone;
}

// Rounded to the tenth so repeated steps land on 1.2, 1.4 ... exactly.
static double tenth(double v) { return std::round(v * 10.0) / 10.0; }
double zoom_in(double scale) { return std::min(tenth(scale + ZOOM_STEP), MAX_SCALE); }
double zoom_out(double scale) { return std::max(tenth(scale - ZOOM_STEP), MIN_SCALE); }

std::vector<ScaledRegion> _calculate_scaled_polygons(const json& regions, double scale, Point offset) {
    std::vector<ScaledRegion> out;
    if (!regions.is_array()) return out;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const json& polygon = get_list(regions[i], "polygon");
        // Skipped regions leave gaps, so region_index refers to the input list, not to the
        // position in the result.
        if (!polygon.is_array() || polygon.size() < 3) continue;
        ScaledRegion r{i, {}};
        for (const json& pt : polygon)
            r.points.push_back(
                source_to_canvas({get_real(pt, "x", 0.0), get_real(pt, "y", 0.0)}, scale, offset));
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<std::size_t> _check_polygon_click(Point p, const std::vector<ScaledRegion>& scaled) {
    // Zoomed polygons can reach beyond the display, so points outside it are refused first. Where
    // regions overlap, the earlier one wins.
    if (!_is_in_map_area(p)) return std::nullopt;
    for (const auto& r : scaled)
        if (_is_point_in_polygon(p, r.points)) return r.region_index;
    return std::nullopt;
}

void MapView::layout(const json& regions) {
    _map_offset = clamp_pan(_map_scale, _map_offset);
    _scaled_polygons = _calculate_scaled_polygons(regions, _map_scale, _map_offset);
}

MapView::Action MapView::press(Point p) {
    // While zoomed, a press may begin a drag, so the hit test waits for release. Otherwise it is
    // answered at once.
    if (_map_scale > 1.0 && _is_in_map_area(p)) {
        _is_dragging = true;
        _has_moved = false;
        _drag_start_pos = p;
        _drag_start_offset = _map_offset;
        return {};
    }
    return {_check_polygon_click(p, _scaled_polygons), false};
}

MapView::Action MapView::move(Point p) {
    if (!_is_dragging) return {};
    const Point d{p.x - _drag_start_pos.x, p.y - _drag_start_pos.y};
    // Distance is measured from the press point. Once _has_moved is set, returning close to the
    // start doesn't turn the drag back into a click.
    if (std::hypot(d.x, d.y) <= DRAG_THRESHOLD) return {};
    _has_moved = true;
    _map_offset = {_drag_start_offset.x + d.x, _drag_start_offset.y + d.y};
    return {std::nullopt, true};
}

MapView::Action MapView::release(Point p) {
    if (!_is_dragging) return {};
    Action a;
    if (!_has_moved) a.hit = _check_polygon_click(p, _scaled_polygons);
    _is_dragging = false;
    _has_moved = false;
    return a;
}

} // namespace sy::world_map
