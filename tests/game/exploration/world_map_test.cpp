/*
 * These tests check the world map from plain geometry up to a whole press, move and release.
 * Regions are outlines in source picture coordinates; a view scales them to the canvas for its
 * current zoom and pan, and hit tests run on that scaled list. A view therefore needs a layout
 * before it is pressed, and another after its zoom or pan changes. The last test runs the shipped
 * regions through the same path.
 */
#include <gtest/gtest.h>

#include "game/exploration/world_map.h"
#include "support/test_game.h"

namespace sy::world_map {
namespace {

// A region whose outline is a canvas rectangle at zoom 1 with no pan.
json canvas_rect_region(const std::string& name, double x0, double y0, double x1, double y1) {
    // The inverse of the canvas transform at zoom 1 without pan: canvas x 270 goes back to source
    // x 540, which the view maps to 270 again.
    auto sx = [](double x) { return (x - MAP_DISPLAY_X) * ORIGINAL_MAP_WIDTH / MAP_DISPLAY_WIDTH; };
    auto sy = [](double y) { return (y - MAP_DISPLAY_Y) * ORIGINAL_MAP_HEIGHT / MAP_DISPLAY_HEIGHT; };
    return {{"name", name},
            {"polygon",
             {{{"x", sx(x0)}, {"y", sy(y0)}},
              {{"x", sx(x1)}, {"y", sy(y0)}},
              {{"x", sx(x1)}, {"y", sy(y1)}},
              {{"x", sx(x0)}, {"y", sy(y1)}}}}};
}

TEST(WorldMap, RectangleBordersAndTheFrameEdge) {
    const std::vector<Point> square = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    // The right and bottom borders belong to the shape, the left and top ones do not, so
    // neighbours sharing an edge do not both claim a point on it.
    struct Case {
        Point p;
        bool inside;
    } cases[] = {
        {{200, 150}, true}, {{150, 200}, true}, {{100, 150}, false}, {{150, 100}, false}, {{150, 150}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(_is_point_in_polygon(c.p, square), c.inside) << c.p.x << "," << c.p.y;

    // Unlike a polygon, the frame includes all four of its borders.
    for (Point p : {Point{20, 300}, Point{520, 300}, Point{200, 80}, Point{200, 780}})
        EXPECT_TRUE(_is_in_map_area(p));
    for (Point p : {Point{19.9, 300}, Point{520.1, 300}, Point{200, 79}, Point{200, 781}})
        EXPECT_FALSE(_is_in_map_area(p));
    // Two points enclose no area, so nothing can be inside them.
    EXPECT_FALSE(_is_point_in_polygon({150, 150}, {{100, 100}, {200, 100}}));
}

TEST(WorldMap, StarDrawnAsOneOutlineLeavesItsCentreOut) {
    std::vector<Point> star;
    for (int i = 0; i < 5; ++i) {
        // Starts at the top, as canvas y grows downwards, and turns 144 degrees a step. That
        // visits every second corner, so the outline crosses itself.
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        star.push_back({300 + 100 * std::cos(a), 400 + 100 * std::sin(a)});
    }
    // Crossings are counted as even or odd; the outline goes round the centre twice, which makes
    // the count even and the centre outside.
    EXPECT_FALSE(_is_point_in_polygon({300, 400}, star));
    EXPECT_TRUE(_is_point_in_polygon({300, 320}, star)); // inside the top point
}

TEST(WorldMap, TransformPanClampAndZoomSteps) {
    // With no pan the source centre sits at the frame's centre at every zoom.
    for (double z : {1.0, 1.4, 2.0}) {
        const Point c = source_to_canvas({540, 960}, z, {});
        EXPECT_DOUBLE_EQ(c.x, 270);
        EXPECT_DOUBLE_EQ(c.y, 430);
    }
    EXPECT_EQ(clamp_pan(1.0, {40, -30}), (Point{0, 0}));
    // The limit is half of what the zoom adds: 500 * (2 - 1) / 2 = 250 across and 700 / 2 = 350
    // down. At zoom 1 it is zero.
    EXPECT_EQ(clamp_pan(2.0, {900, 900}), (Point{250, 350}));
    EXPECT_EQ(clamp_pan(2.0, {-900, -900}), (Point{-250, -350}));
    // At the limit the picture's corner lies exactly on the frame's corner, so no blank strip can
    // show.
    const Point corner = source_to_canvas({0, 0}, 2.0, clamp_pan(2.0, {900, 900}));
    EXPECT_DOUBLE_EQ(corner.x, 20);
    EXPECT_DOUBLE_EQ(corner.y, 80);

    double z = 1.0;
    EXPECT_EQ(zoom_out(z), 1.0);
    // Steps of 0.2 need five to get from 1 to 2; the extra ones must be held at the top, which
    // also makes the exact comparison fair.
    for (int i = 0; i < 7; ++i)
        z = zoom_in(z);
    EXPECT_EQ(z, 2.0);
    z = zoom_out(z);
    EXPECT_DOUBLE_EQ(z, 1.8);
}

TEST(WorldMap, WrapCountsCharactersAndRestartsAtBreaks) {
    // A break follows every third character, even the last, hence the trailing newline; "ab" never
    // fills a line and gets none.
    EXPECT_EQ(_wrap_text("一二三四五六", 3), "一二三\n四五六\n");
    EXPECT_EQ(_wrap_text("一二\n三四五", 3), "一二\n三四五\n");
    EXPECT_EQ(_wrap_text("ab", 3), "ab");
}

TEST(WorldMap, FirstListedRegionWinsAnOverlap) {
    // The first two regions share the square from 200 to 300. The two-point region is dropped by
    // the layout and stands last, so the other indexes are not shifted.
    const json regions = {canvas_rect_region("甲", 100, 100, 300, 300),
                          canvas_rect_region("乙", 200, 200, 400, 400),
                          {{"name", "点"}, {"polygon", {{{"x", 1}, {"y", 1}}, {{"x", 2}, {"y", 2}}}}}};
    MapView view;
    view.layout(regions);
    EXPECT_EQ(view.scaled().size(), 2u);
    EXPECT_EQ(view.press({250, 250}).hit, 0u);
    EXPECT_EQ(view.press({350, 350}).hit, 1u);
    EXPECT_FALSE(view.press({500, 700}).hit);
}

TEST(WorldMap, ZoomedPressIsATapUnlessItMovesPastTheThreshold) {
    // The region fills the frame at zoom 1, so any release taken as a tap would hit it; an empty
    // hit must come from the drag.
    const json regions = json::array({canvas_rect_region("甲", 20, 80, 520, 780)});
    MapView view;
    view._on_zoom_in();
    view.layout(regions);

    // At most 5 px of travel: the release point is hit-tested and nothing pans.
    EXPECT_FALSE(view.press({270, 430}).hit);
    // Travel of (3, 4) is exactly 5 px, which still counts as a tap.
    EXPECT_FALSE(view.move({273, 434}).rebuild);
    EXPECT_EQ(view.release({273, 434}).hit, 0u);
    EXPECT_EQ(view.offset(), (Point{0, 0}));

    // Further: the picture follows the finger, is clamped at the rebuild, and opens nothing.
    view.press({270, 430});
    EXPECT_TRUE(view.move({370, 530}).rebuild);
    view.layout(regions);
    // The finger moved by (100, 100), but at zoom 1.2 the limits are 500 * 0.2 / 2 = 50 and 700 *
    // 0.2 / 2 = 70.
    EXPECT_EQ(view.offset(), (Point{50, 70}));
    EXPECT_FALSE(view.move({272, 432}).rebuild); // back within 5 px: nothing changes
    // Once the threshold has been passed the gesture stays a drag, even when it ends 2 px from
    // where it began.
    EXPECT_FALSE(view.release({272, 432}).hit);
    EXPECT_FALSE(view.dragging());

    // Zooming back to 1 recentres; a press then acts at once and motions do nothing.
    view._on_zoom_out();
    view.layout(regions);
    EXPECT_EQ(view.offset(), (Point{0, 0}));
    EXPECT_EQ(view.press({100, 100}).hit, 0u);
    EXPECT_FALSE(view.move({300, 300}).rebuild);
}

TEST(WorldMap, GoingToARegionWritesItsNameOrNothing) {
    PlayerRecord player(json{{"current_zone", "霜雨城"}});
    EXPECT_EQ(go_to_region(player, {{"name", "玫瑰山"}}), "玫瑰山");
    EXPECT_EQ(player["current_zone"], "玫瑰山");
    // A region without a name clears the zone instead of keeping the old one.
    EXPECT_EQ(go_to_region(player, json::object()), "");
    EXPECT_EQ(player["current_zone"], "");
}

// Every region of the shipped map is a zone the exploration screen knows, has an outline,
// and the tap at its outline's centre opens it.
TEST(WorldMap, ShippedRegionsAreZonesAndEachCanBeTapped) {
    test::TestGame g;
    g.start();
    const json& map = get_object(g.game().data_manager().map_data, "L1");
    const json& regions = get_list(map, "regions");
    ASSERT_GE(regions.size(), 7u);
    // The names a region may have; the loop at the end asks for all of them but 影心湖.
    const std::set<std::string> zones = {"霜雨城", "落霞洞",   "烟花村", "玫瑰山",
                                         "落阳山", "落阳山路", "路A",    "影心湖"};
    std::set<std::string> seen;
    MapView view;
    view.layout(regions);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const std::string name = get_text(regions[i], "name");
        EXPECT_TRUE(zones.count(name)) << name;
        seen.insert(name);
        // Uses the same index for both lists, so a region dropped by the layout would make at()
        // throw or pair a name with the wrong outline.
        const auto& pts = view.scaled().at(i).points;
        Point c{};
        // The mean of the corners. A strongly hollow outline could have it outside itself, and
        // such a region would fail the tap below.
        for (const auto& p : pts)
            c = {c.x + p.x / pts.size(), c.y + p.y / pts.size()};
        // The first listed region wins, so this also fails when an earlier region covers the
        // centre of a later one.
        EXPECT_EQ(_check_polygon_click(c, view.scaled()), i) << name;
    }
    for (const char* z : {"霜雨城", "落霞洞", "烟花村", "玫瑰山", "落阳山", "落阳山路", "路A"})
        EXPECT_TRUE(seen.count(z)) << z;
}

} // namespace
} // namespace sy::world_map
