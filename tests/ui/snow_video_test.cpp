#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <memory>
#include <string>

#include "game/ambience/ambience.h"
#include "game/game.h"
#include "ui/audio/qt_media_backend.h"
#include "ui/audio/video_view.h"
#include "ui/kit/fade_layer.h"
#include "ui/snow_video_layer.h"
#include "ui/weather_overlay.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;

QString u(const char* s) { return QString::fromUtf8(s); }

int stacking_index(QWidget* w) { return w->parentWidget()->children().indexOf(w); }

// What the real player makes of a file: its first frame (empty when none came), and
// whether the layer gave up on it. Each step counts frame_dt, or the real time passed when 0.
struct Decoded {
    QImage first;
    bool failed = false;
};
Decoded decode_with_the_real_player(const std::string& path, double frame_dt) {
    QWidget canvas;
    canvas.resize(540, 960);
    ui::QtMediaBackend media;
    ui::SnowVideoLayer layer(&canvas, media);
    Decoded out;
    layer.on_failed = [&] { out.failed = true; };
    if (!layer.play_from_start(path)) return out;
    QElapsedTimer waited;
    waited.start();
    qint64 last_ms = 0;
    while (layer.shown_frame().isNull() && !out.failed && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const qint64 now_ms = waited.elapsed();
        layer.step(frame_dt > 0.0 ? frame_dt : (now_ms - last_ms) / 1000.0);
        last_ms = now_ms;
    }
    out.first = layer.shown_frame();
    return out;
}

// A hub (or another screen) in winter snow with the weather layers over it.
struct SnowyScreen {
    explicit SnowyScreen(const char* screen = "main_game") {
        h.open(screen, [&] {
            h.gm().new_game();
            h.player().set("nickname", "沈孤雁");
            h.player().set("profession", "锦衣卫");
            h.player().set("starter_equipment_shown", true);
        });
        // The titles a first visit hands out.
        while (h.tap_button(u("确认")))
            h.frames(1);
        overlay = std::make_unique<ui::WeatherOverlay>(h.host(), h.game());
        h.gm().seasons().set_season("winter");
        h.gm().seasons().set_weather("snowy");
        h.frames(1);
    }
    ui::SnowVideoLayer* snow() { return overlay->snow_layer(); }
    ui::NullVideoPlayer* decoder() { return snow()->has_decoder() ? h.media().last_video() : nullptr; }
    // Hands the decoder a picture, as the real one does once a frame is decoded.
    void decode(const QImage& frame) {
        auto* view = qobject_cast<ui::VideoView*>(decoder()->view());
        ASSERT_NE(view, nullptr);
        view->set_frame(frame);
    }
    bool run_until_screen(const char* name) {
        return h.run_until([&] { return h.screen_name() == name; }, 5.0);
    }

    UiHarness h;
    std::unique_ptr<ui::WeatherOverlay> overlay;
};

TEST(SnowVideoOnScreen, PlaysOverTheHubLetsTouchesThroughAndStartsAfreshAfterTheSettings) {
    SnowyScreen s;
    ASSERT_TRUE(s.snow()->isVisible());
    ASSERT_NE(s.decoder(), nullptr);
    EXPECT_TRUE(s.decoder()->looping());
    EXPECT_EQ(s.decoder()->plays(), 1);
    EXPECT_TRUE(s.decoder()->path().endsWith(u("assets/video/snow.ogv")));
    EXPECT_EQ(s.snow()->geometry(), QRect(0, 0, 540, 960));

    // Above the screen, under the particles and the fade; it takes no touch.
    QWidget* canvas = s.h.host().canvas();
    EXPECT_LT(stacking_index(s.h.screen()), stacking_index(s.snow()));
    EXPECT_LT(stacking_index(s.snow()), stacking_index(s.overlay->layer()));
    EXPECT_LT(stacking_index(s.overlay->layer()), stacking_index(canvas->findChild<ui::FadeLayer*>()));
    EXPECT_TRUE(s.snow()->testAttribute(Qt::WA_TransparentForMouseEvents));

    QAbstractButton* settings = s.h.button(u("设置"));
    ASSERT_NE(settings, nullptr);
    s.h.tap_at(settings->mapTo(canvas, settings->rect().center()));
    ASSERT_TRUE(s.run_until_screen("settings"))
        << "the tap went through the snow to the hub: " << s.h.texts().join(u(" | ")).toStdString();
    s.h.frames(2);
    EXPECT_FALSE(s.snow()->isVisible());
    EXPECT_FALSE(s.snow()->has_decoder()) << "the decoder goes while the snow is hidden";
    EXPECT_TRUE(s.snow()->frame_demand().is_idle());
    const std::size_t made = s.h.media().videos_made();

    ASSERT_TRUE(s.h.tap_button(u("返回主界面")));
    ASSERT_TRUE(s.run_until_screen("main_game"));
    s.h.frames(2);
    EXPECT_TRUE(s.snow()->isVisible());
    ASSERT_NE(s.decoder(), nullptr);
    EXPECT_EQ(s.h.media().videos_made(), made + 1) << "a new decoder plays from the beginning";
    EXPECT_LT(stacking_index(s.h.screen()), stacking_index(s.snow()));
}

TEST(SnowVideoOnScreen, AsksForFramesAtTheVideosRateOnlyWhileItShows) {
    SnowyScreen s;
    s.h.frames(2, 30.0); // the game slept before the first picture came
    ASSERT_TRUE(s.snow()->has_decoder()) << "a long sleep is no wait for the picture";
    QImage frame(540, 960, QImage::Format_RGB32);
    frame.fill(QColor(110, 124, 146));
    s.decode(frame);
    s.h.frames(1);
    EXPECT_EQ(s.snow()->shown_frame().cacheKey(), frame.cacheKey());
    const FrameDemand d = s.snow()->frame_demand();
    EXPECT_FALSE(d.is_every_frame());
    EXPECT_LE(d.wait(), 1.0 / ui::SnowVideoLayer::FALLBACK_FRAME_RATE + 1e-9);
    EXPECT_GT(d.wait(), 1.0 / 60.0);
    EXPECT_FALSE(s.h.host().frame_demand().is_every_frame()) << "the idle hub under the snow";

    s.h.gm().ambience().set_snow_video_enabled(false);
    s.h.frames(1);
    EXPECT_FALSE(s.snow()->isVisible());
    EXPECT_TRUE(s.snow()->frame_demand().is_idle());
    EXPECT_TRUE(s.snow()->shown_frame().isNull());
}

TEST(SnowVideoOnScreen, OtherSeasonsAndAMissingOrUnplayableVideoShowNothing) {
    {
        UiHarness h;
        h.open("main_game");
        ui::WeatherOverlay overlay(h.host(), h.game());
        const std::size_t made = h.media().videos_made();
        for (const char* season : {"春季", "夏季", "秋季"}) {
            h.gm().seasons()._current_season_name = season;
            h.gm().seasons()._current_weather_id = "snowy";
            h.gm().ambience().update_snow_video_for_scene(h.gm().current_scene);
            h.frames(1);
            EXPECT_FALSE(overlay.snow_layer()->isVisible()) << season;
        }
        EXPECT_EQ(h.media().videos_made(), made) << "no decoder is made for snow that does not show";
    }
    {
        UiHarness h;
        h.tg().remove_content("assets/video/snow.ogv");
        h.open("main_game");
        ui::WeatherOverlay overlay(h.host(), h.game());
        const std::size_t made = h.media().videos_made();
        h.gm().seasons()._current_season_name = "冬季";
        h.gm().seasons()._current_weather_id = "snowy";
        h.gm().ambience().update_snow_video_for_scene(h.gm().current_scene);
        h.frames(1);
        EXPECT_TRUE(h.log().contains("雪景视频文件不存在: "));
        EXPECT_FALSE(overlay.snow_layer()->isVisible());
        EXPECT_EQ(h.media().videos_made(), made);
    }
    for (const bool stops : {true, false}) {
        // The decoder gives up on the file once it has looked at it, or never shows a picture.
        SnowyScreen s;
        ASSERT_NE(s.decoder(), nullptr);
        if (stops) {
            s.decoder()->stop();
            s.h.frames(1);
        } else {
            s.h.frames(60 * 4);
            EXPECT_TRUE(s.snow()->has_decoder()) << "still waiting for its first picture";
            s.h.frames(60 * 2);
        }
        EXPECT_TRUE(s.h.log().contains("雪景视频加载失败: "));
        EXPECT_FALSE(s.snow()->isVisible());
        EXPECT_FALSE(s.snow()->has_decoder());
        s.h.gm().ambience().update_snow_video_for_scene("scenes/settings");
        s.h.gm().ambience().update_snow_video_for_scene("scenes/main_game");
        s.h.frames(1);
        EXPECT_FALSE(s.snow()->isVisible()) << "not tried again";
    }
}

// Pictures to look at: the shipped video's first frame over the hub and exploration.
TEST(SnowVideoOnScreen, TheShippedVideoDecodesAndShowsOverTheHubAndExploration) {
    UiHarness probe;
    probe.start();
    const Decoded shipped =
        decode_with_the_real_player(probe.game().storage().content_path("assets/video/snow.ogv"), 0.0);
    const QImage& first = shipped.first;
    ASSERT_FALSE(first.isNull()) << "the shipped snow video gave no frame";
    EXPECT_FALSE(shipped.failed);
    EXPECT_EQ(first.size(), QSize(540, 960));
    // The sky it was painted with (mid cool grey-blue) halfway down: a decoder reading
    // the colours wrongly tints it green or purple, or darkens or washes it out.
    const QColor sky_painted(110, 124, 146);
    const QColor sky_decoded = first.pixelColor(270, 480);
    EXPECT_NEAR(sky_decoded.red(), sky_painted.red(), 4);
    EXPECT_NEAR(sky_decoded.green(), sky_painted.green(), 4);
    EXPECT_NEAR(sky_decoded.blue(), sky_painted.blue(), 4);

    // Bytes that are no video: the real decoder gives no picture and the layer gives up.
    test::TempDir dir;
    std::string noise;
    for (int i = 0; i < 65536; ++i)
        noise += static_cast<char>((i * 7919) ^ (i >> 3));
    dir.write("snow.ogv", noise);
    const Decoded broken = decode_with_the_real_player((dir.path() / "snow.ogv").string(), 0.5);
    EXPECT_TRUE(broken.failed);
    EXPECT_TRUE(broken.first.isNull());

    for (const char* screen : {"main_game", "exploration"}) {
        SnowyScreen s(screen);
        ASSERT_NE(s.decoder(), nullptr) << screen;
        s.decode(first);
        s.h.frames(1);
        const QImage shot(QString::fromStdString(s.h.snapshot(std::string("snow_") + screen)));
        ASSERT_FALSE(shot.isNull());
        // The sky sits at 30 % over the screen: it shifts a black pixel only part of the way.
        const QColor sky = first.pixelColor(270, 480);
        QImage alone(540, 960, QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::black);
        s.snow()->render(&alone);
        const QColor mixed = alone.pixelColor(270, 480);
        EXPECT_NEAR(mixed.blue(), sky.blue() * ui::SnowVideoLayer::OPACITY, 3) << screen;
    }
}

} // namespace
} // namespace sy
