// The world map played with taps and drags: each region opens its popup, an explorable one
// can be gone to, and zoom and pan keep the picture inside the frame.
#include <QAbstractButton>

#include <gtest/gtest.h>

#include "ui/screens/world_map_screen.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::WorldMapScreen;
namespace wm = world_map;

// Each test starts on a freshly opened map of a new game. screen() and view() are asked anew on
// each use, so no test holds a pointer to a screen that a scene switch may have replaced.
struct MapFixture : ::testing::Test {
    UiHarness h;
    void SetUp() override {
        // The lambda runs after the game has started but before the switch to the map, so the
        // player's data is in place when the screen comes up.
        h.open("map", [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
        });
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use screen()
        // without a null check of their own.
        ASSERT_NE(screen(), nullptr);
    }
    WorldMapScreen* screen() { return h.screen_as<WorldMapScreen>(); }
    // Takes the mean of the outline's corners, with i counting in the order of scaled(), not in
    // the order of the map data. The mean must fall inside the outline for a tap there to hit the
    // region.
    QPoint centre_of(std::size_t i) {
        const auto& pts = screen()->view().scaled().at(i).points;
        wm::Point c{};
        for (const auto& p : pts)
            c = {c.x + p.x / pts.size(), c.y + p.y / pts.size()};
        return QPoint(int(c.x), int(c.y));
    }
    bool tap(const char* text) { return h.tap_button(QString::fromUtf8(text)); }
};

TEST_F(MapFixture, EveryRegionOpensItsPopupAndTheCrossReturns) {
    h.snapshot("map_zoom_1");
    const json regions = get_list(get_object(h.game().data_manager().map_data, "L1"), "regions");
    for (std::size_t i = 0; i < screen()->view().scaled().size(); ++i) {
        // The view's order need not be the data's, so the expected name is looked up through
        // region_index, not through i.
        const std::size_t index = screen()->view().scaled()[i].region_index;
        h.tap_at(centre_of(i));
        ASSERT_TRUE(screen()->region_popup_shown()) << i;
        const std::string name = get_text(regions[index], "name");
        EXPECT_TRUE(h.has_text(QString::fromStdString("【地区详情】" + name))) << name;
        EXPECT_TRUE(h.log().contains("点击区域: " + name));
        if (name == "影心湖") {
            EXPECT_TRUE(h.has_text(QString::fromUtf8("不可前往")));
            h.snapshot("map_region_closed");
        }
        if (name == "霜雨城") h.snapshot("map_region_popup");
        // Taps beside the popup's buttons do nothing; the page is not rebuilt under it.
        h.tap_at(QPoint(20, 930));
        h.frames(70);
        EXPECT_TRUE(screen()->region_popup_shown());
        // The popup has to be closed before the next round, whose tap is meant for the map.
        ASSERT_TRUE(tap("×"));
        EXPECT_FALSE(screen()->region_popup_shown());
    }
}

TEST_F(MapFixture, GoingToARegionSetsTheZoneAndFadesToExploration) {
    h.tap_at(centre_of(0));
    ASSERT_TRUE(tap("前往"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("是否前往霜雨城？")));
    h.snapshot("map_go_confirm");
    // Cancelling goes back one step, to the region's popup and not to the map, which is why 前往 can
    // be tapped again below.
    ASSERT_TRUE(tap("取消"));
    EXPECT_TRUE(screen()->region_popup_shown());
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【地区详情】霜雨城")));
    ASSERT_TRUE(tap("前往"));
    ASSERT_TRUE(tap("确定"));
    // The zone is set by the tap itself: no frame has run yet, and the scene changes only in the
    // frames that follow.
    EXPECT_EQ(h.player()["current_zone"], "霜雨城");
    EXPECT_TRUE(h.log().contains("设置当前区域: 霜雨城"));
    EXPECT_TRUE(h.gm().fade_blocks_input());
    // A second tap during the fade starts nothing new.
    tap("确定");
    h.frames(60);
    EXPECT_NE(h.gm().current_scene.find("exploration"), std::string::npos);
}

TEST_F(MapFixture, ZoomAndDragStayWithinTheFrame) {
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(tap("+"));
    EXPECT_EQ(screen()->view().scale(), 2.0);
    h.snapshot("map_zoom_2");
    // At scale 2.0 the picture follows the pointer one to one: (500, 770) less (270, 430) gives
    // the offset (230, 340). A press that moves this far must not count as a tap on a region.
    h.drag(QPoint(270, 430), QPoint(500, 770), 12);
    EXPECT_FALSE(screen()->region_popup_shown());
    EXPECT_EQ(screen()->view().offset(), (wm::Point{230, 340}));
    // This drag adds (300, 400), which would make (530, 740), but the offset stops at its limit of
    // (250, 350).
    h.drag(QPoint(100, 100), QPoint(400, 500), 12);
    EXPECT_EQ(screen()->view().offset(), (wm::Point{250, 350}));
    h.snapshot("map_zoom_2_panned");
    ASSERT_TRUE(tap("-"));
    EXPECT_DOUBLE_EQ(screen()->view().scale(), 1.8);
    ASSERT_TRUE(tap("还原"));
    EXPECT_EQ(screen()->view().scale(), 1.0);
    EXPECT_EQ(screen()->view().offset(), (wm::Point{0, 0}));
}

TEST_F(MapFixture, BackLeavesForTheHub) {
    ASSERT_TRUE(tap("返回主界面"));
    h.frames(60);
    EXPECT_NE(h.gm().current_scene.find("main_game"), std::string::npos);
}

TEST(MapWithoutData, ShowsTheLoadingLineAndHitsNothing) {
    UiHarness h;
    // The file has to go before open(), which starts the game.
    h.tg().remove_content("data/map/map-L1.json");
    h.open("map", [&] { h.gm().new_game(); });
    auto* s = h.screen_as<WorldMapScreen>();
    ASSERT_NE(s, nullptr);
    h.tap_at(QPoint(270, 430));
    EXPECT_FALSE(s->region_popup_shown());
    EXPECT_NE(h.button(QString::fromUtf8("返回主界面")), nullptr);
    h.snapshot("map_no_data");
}

} // namespace
} // namespace sy::test
