/*
 * Drives the rules for the winter snow video and checks them against a layer that plays nothing
 * and just records its calls. A test sets season and weather, reports a screen, and the ambience
 * object then raises or lowers its visible flag and starts or stops the layer. The flag and the
 * layer's own state are compared separately, because a failed load or a video that ends by itself
 * can set them apart. The layer has to be attached for any start to be recorded, and a failure to
 * play is remembered for the rest of the game object's life.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ambience/ambience.h"
#include "game/ambience/snow_video_output.h"
#include "game/game.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Remembers what the rules told it; a video plays until stopped.
struct RecordingSnowLayer final : SnowVideoOutput {
    // The path is noted before the answer is given, so a refused start counts as a try too; the
    // tests read the length of starts to see whether a video was tried again.
    bool play_from_start(const std::string& abs_path) override {
        starts.push_back(abs_path);
        playing = accepts;
        return accepts;
    }
    // Counts calls even when nothing is playing, which makes a needless second stop visible.
    void stop() override {
        playing = false;
        ++stops;
    }
    bool is_playing() const override { return playing; }

    bool accepts = true;
    // Tests also clear this by hand to act out a video that ended or broke off without a stop()
    // call.
    bool playing = false;
    std::vector<std::string> starts;
    int stops = 0;
};

struct SnowFixture {
    // The order matters: a missing file is logged while this constructor runs, so the content is
    // removed first, and the layer is attached before the start. Season and weather are set last,
    // so the video waits for the first show().
    explicit SnowFixture(bool with_video = true) {
        if (!with_video) g.remove_content("assets/video/snow.ogv");
        g.gm().ambience().attach_snow_video(&layer);
        g.start();
        weather("冬季", "snowy");
    }
    // Writes the two fields directly instead of calling set_weather, so nothing starts or stops
    // until the next screen is reported.
    void weather(const char* season, const char* id) {
        g.gm().seasons()._current_season_name = season;
        g.gm().seasons()._current_weather_id = id;
    }
    void show(const std::string& scene) { g.gm().ambience().update_snow_video_for_scene("scenes/" + scene); }
    bool shown() { return g.gm().ambience().state().snow_video_visible; }
    std::string video_path() { return g.storage().content_path("assets/video/snow.ogv"); }

    TestGame g;
    RecordingSnowLayer layer;
};

TEST(SnowVideo, ShowsOnlyInWinterSnowOnScreensThatAreNotExcluded) {
    struct Case {
        const char* why;
        const char* season;
        const char* weather;
        bool enabled;
        const char* scene;
        bool shown;
    };
    // Each refused case breaks one condition. An excluded screen is found by part of its path, so
    // "story_dialog_extra" and "background_settings" are refused as well.
    const Case cases[] = {
        {"winter snow on the hub", "冬季", "snowy", true, "main_game", true},
        {"winter snow on exploration", "冬季", "snowy", true, "exploration", true},
        {"snow in spring", "春季", "snowy", true, "main_game", false},
        {"snow in summer", "夏季", "snowy", true, "main_game", false},
        {"snow in autumn", "秋季", "snowy", true, "main_game", false},
        {"winter without snow", "冬季", "cloudy", true, "main_game", false},
        {"an unknown weather", "冬季", "blizzard", true, "main_game", false},
        {"the switch off", "冬季", "snowy", false, "main_game", false},
        {"the settings menu", "冬季", "snowy", true, "settings", false},
        {"an excluded name inside a longer path", "冬季", "snowy", true, "story_dialog_extra", false},
        {"the weather-effect switches", "冬季", "snowy", true, "background_settings", false},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps starts free of earlier entries, so the list must hold
        // exactly one path.
        SnowFixture f;
        f.weather(c.season, c.weather);
        f.g.gm().ambience()._snow_video_enabled = c.enabled;
        f.show(c.scene);
        EXPECT_EQ(f.shown(), c.shown) << c.why;
        EXPECT_EQ(f.layer.playing, c.shown) << c.why;
        if (c.shown) {
            EXPECT_EQ(f.layer.starts, std::vector<std::string>{f.video_path()}) << c.why;
        }
    }
}

TEST(SnowVideo, LeavingForAnExcludedScreenStopsItAndComingBackStartsItAfresh) {
    SnowFixture f;
    f.show("main_game");
    f.show("main_game");
    // Asking for playback directly must also leave a running video alone, just like reporting the
    // same screen twice.
    f.g.gm().ambience().play_snow_video();
    EXPECT_EQ(f.layer.starts.size(), 1u) << "a video already playing goes on unbroken";

    f.show("settings");
    EXPECT_FALSE(f.shown());
    EXPECT_EQ(f.layer.stops, 1);
    f.show("settings");
    f.g.gm().ambience().stop_snow_video();
    EXPECT_EQ(f.layer.stops, 1) << "a hidden video is not stopped again";

    f.show("main_game");
    EXPECT_TRUE(f.layer.playing);
    EXPECT_EQ(f.layer.starts.size(), 2u) << "shown again, it starts from its beginning";

    // A layer that stopped by itself while shown is started again.
    f.layer.playing = false;
    f.show("main_game");
    EXPECT_EQ(f.layer.starts.size(), 3u);
}

TEST(SnowVideo, TheSwitchAndTheWeatherStopItAtOnce) {
    SnowFixture f;
    f.show("main_game");
    f.g.gm().ambience().set_snow_video_enabled(false);
    EXPECT_FALSE(f.shown());
    EXPECT_FALSE(f.layer.playing);
    f.g.gm().ambience().set_snow_video_enabled(true);
    EXPECT_FALSE(f.shown()) << "turned on, it waits for the next screen";
    f.show("main_game");
    EXPECT_TRUE(f.shown());

    // set_weather is given no path, so the screen to judge by is set here. Unlike the switch, a
    // change of weather takes effect at once in both directions.
    f.g.gm().current_scene = "scenes/main_game";
    f.g.gm().seasons().set_weather("sunny");
    EXPECT_FALSE(f.layer.playing) << "the weather turned";
    f.g.gm().seasons().set_weather("snowy");
    EXPECT_TRUE(f.layer.playing);
}

TEST(SnowVideo, AMissingOrUnplayableFileIsLoggedAndNothingShows) {
    {
        SnowFixture f(false);
        EXPECT_TRUE(f.g.log().contains("雪景视频文件不存在: " + f.video_path()));
        f.show("main_game");
        EXPECT_FALSE(f.shown());
        EXPECT_TRUE(f.layer.starts.empty());
    }
    {
        SnowFixture f;
        EXPECT_TRUE(f.g.log().contains("雪景视频系统初始化完成，视频路径: " + f.video_path()));
        f.layer.accepts = false;
        f.show("main_game");
        EXPECT_TRUE(f.g.log().contains("雪景视频加载失败: " + f.video_path()));
        EXPECT_FALSE(f.shown());
        // The layer would now accept, so a count that stays at 1 shows that the ambience remembers
        // the failure and does not merely get refused again.
        f.layer.accepts = true;
        f.show("settings");
        f.show("main_game");
        EXPECT_EQ(f.layer.starts.size(), 1u) << "an unplayable video is not tried again";
    }
    {
        // The layer finds out only once the decoder has run.
        SnowFixture f;
        f.show("main_game");
        f.layer.playing = false;
        // The start was accepted and the flag raised, and the failure comes afterwards through
        // this call. It must hide the video and block later starts just as an immediate refusal
        // does.
        f.g.gm().ambience()._on_snow_video_load_failed();
        EXPECT_TRUE(f.g.log().contains("雪景视频加载失败: " + f.video_path()));
        EXPECT_FALSE(f.shown());
        f.show("main_game");
        EXPECT_EQ(f.layer.starts.size(), 1u);
    }
}

TEST(SnowVideo, ALayerAttachedWhileItShowsStartsIt) {
    // The fixture is not used because it attaches its layer before the start; here the flag is
    // already up when the layer arrives, with no further screen change to trigger playback.
    TestGame g;
    g.start();
    g.gm().seasons()._current_season_name = "冬季";
    g.gm().seasons()._current_weather_id = "snowy";
    g.gm().ambience().update_snow_video_for_scene("scenes/main_game");
    ASSERT_TRUE(g.gm().ambience().state().snow_video_visible);
    RecordingSnowLayer layer;
    g.gm().ambience().attach_snow_video(&layer);
    EXPECT_TRUE(layer.playing);
    // The layer is declared after the game and so is destroyed first; detaching it leaves no
    // pointer to a dead object.
    g.gm().ambience().attach_snow_video(nullptr);
}

} // namespace
} // namespace sy
