// The boot road: health advice, the intro video (or the road past it), save selection.
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

#include "paint_watch.h"
#include "real_time.h"
#include "ui/game_window.h"
#include "ui/kit/widgets.h"
#include "ui/screens/health_advice.h"
#include "ui/screens/intro_video.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::HealthAdviceScreen;
using ui::IntroVideoScreen;

void add_video(UiHarness& h, bool with_music) {
    h.tg().write_content(IntroVideoScreen::VIDEO_PATH, "not decoded by the silent test player");
    if (with_music)
        h.tg().write_content(IntroVideoScreen::MUSIC_PATH, "silent");
    else
        h.tg().remove_content(IntroVideoScreen::MUSIC_PATH);
}

TEST(BootRoad, WithoutVideoReachesSaveSelectAfterTheNotice) {
    UiHarness h;
    h.tg().remove_content(IntroVideoScreen::VIDEO_PATH);
    h.start();
    ASSERT_EQ(h.screen_name(), "health_advice");
    EXPECT_EQ(h.gm().get_game_state(), "splash");
    for (const char* line : {"健康游戏忠告", "抵制不良游戏，拒绝盗版游戏。", "注意自我保护，谨防上当受骗。",
                             "适度游戏益脑，沉迷游戏伤身。", "合理安排时间，享受健康生活。"})
        EXPECT_TRUE(h.has_text(QString::fromUtf8(line))) << line;

    h.frames(60); // 1 s: still fading in
    auto* advice = h.screen_as<HealthAdviceScreen>();
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->state(), "fade_in");
    EXPECT_NEAR(advice->alpha(), 0.8, 1e-6);
    h.frames(60); // 2 s: shown in full
    EXPECT_EQ(advice->state(), "display");
    h.snapshot("health_advice");
    // Taps change nothing.
    h.tap_at({270, 480});
    h.tap_at({270, 900});
    EXPECT_EQ(h.screen_name(), "health_advice");

    const bool left = h.run_until([&] { return h.screen_name() != "health_advice"; }, 10.0);
    ASSERT_TRUE(left);
    // The whole notice lasts about 5.5 s (1.25 + 3 + 1.25 and a frame per change of state).
    const double elapsed = h.tg().clock().unix_now() - 1767196800.0;
    EXPECT_NEAR(elapsed, 5.5, 0.1);
    EXPECT_EQ(h.screen_name(), "save_select");
    EXPECT_EQ(h.gm().get_game_state(), "save_select");
    EXPECT_TRUE(h.log().contains("健康游戏公告：跳转到视频场景"));
    EXPECT_TRUE(h.log().contains("视频文件不存在，跳转到存档选择"));
    EXPECT_FALSE(h.log().contains("背景音乐：开始播放"));
    for (const char* line : {"健康游戏公告：开始渐显", "健康游戏公告：渐显完成，开始保持显示",
                             "健康游戏公告：开始渐隐", "健康游戏公告：渐隐完成"})
        EXPECT_EQ(h.log().count(line), 1) << line;
}

// The intro, with its files present: looping video and music, fitted to the width.
struct IntroFixture : ::testing::Test {
    UiHarness h;
    IntroVideoScreen* intro = nullptr;
    void open_intro(bool with_music = true, QSize first_frame = QSize(720, 1280)) {
        add_video(h, with_music);
        h.media().auto_frame = first_frame;
        h.open("intro_video");
        intro = h.screen_as<IntroVideoScreen>();
        ASSERT_NE(intro, nullptr);
    }
};

TEST_F(IntroFixture, PlaysLoopingVideoFittedToTheWidth) {
    open_intro(true, QSize(640, 360));
    ui::NullVideoPlayer* video = h.media().last_video();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->is_playing());
    EXPECT_TRUE(video->looping());
    EXPECT_TRUE(h.log().contains("视频播放：开始循环播放"));
    EXPECT_TRUE(h.log().contains("背景音乐：开始播放"));
    h.frames(1);
    EXPECT_TRUE(intro->is_fitted());
    // 540 / 640 = 0.84375: 303.75 high, its top at (960 - 303.75) / 2.
    EXPECT_EQ(intro->video_view()->geometry(), QRect(0, 328, 540, 304));
    EXPECT_EQ(intro->start_label()->geometry(), QRect(0, 860, 540, 50));
    EXPECT_EQ(h.gm().current_scene, "scenes/intro_video");
    h.snapshot("intro_video");
}

TEST_F(IntroFixture, LabelBlinksBetweenHalfAndFull) {
    open_intro();
    double lo = 1.0, hi = 0.0;
    for (int i = 0; i < 100; ++i) {
        h.frames(1);
        lo = std::min(lo, ui::opacity(intro->start_label()));
        hi = std::max(hi, ui::opacity(intro->start_label()));
    }
    EXPECT_LT(lo, 0.02);
    EXPECT_GT(hi, 0.98);
}

// Waiting for the tap, the screen asks for no more frames than the video has; the fade
// after the tap runs at the display rate.
TEST_F(IntroFixture, WaitingAsksForFramesAtTheVideosRate) {
    open_intro();
    h.frames(1);
    const double interval = 1.0 / IntroVideoScreen::FALLBACK_FRAME_RATE; // the silent player tells no rate
    EXPECT_NEAR(intro->frame_demand().wait(), interval, 1e-9);
    h.frames(2);
    EXPECT_NEAR(intro->frame_demand().wait(), interval - 2.0 / 60.0, 1e-9);
    const double shown = ui::opacity(intro->start_label());
    h.frames(1);
    EXPECT_EQ(ui::opacity(intro->start_label()), shown) << "an early frame leaves the label";
    h.tap_at({270, 480});
    EXPECT_TRUE(intro->frame_demand().is_every_frame());
}

// A player that tells of its frames blinks the label in the same paint as each frame, by
// the clock, and the screen asks for no frames of its own while it waits for the tap.
TEST_F(IntroFixture, WithAPlayerThatTellsOfItsFramesTheLabelBlinksWithThem) {
    open_intro();
    ui::NullVideoPlayer* video = h.media().last_video();
    ASSERT_NE(video, nullptr);
    h.frames(1);
    video->show_frame();
    EXPECT_TRUE(intro->frame_demand().is_idle());
    const double shown = ui::opacity(intro->start_label());
    h.frames(10);
    EXPECT_EQ(ui::opacity(intro->start_label()), shown) << "frames between the video's leave the label";
    run_events_for(70);
    video->show_frame();
    EXPECT_NE(ui::opacity(intro->start_label()), shown);

    h.tap_at({270, 480});
    EXPECT_TRUE(intro->frame_demand().is_every_frame());
    const double fading = ui::opacity(intro->start_label());
    video->show_frame();
    EXPECT_EQ(ui::opacity(intro->start_label()), fading) << "the fade is no time to blink";
}

// The brightest grey in the label's band of what the window shows.
int brightest_in_label_band(const ui::GameWindow& window) {
    const QImage shown = window.viewport()->grab().toImage();
    const QRect band = QRect(window.mapFromScene(QPointF(0, 860)), window.mapFromScene(QPointF(540, 910)))
                           .intersected(shown.rect());
    int brightest = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            brightest = std::max(brightest, qGray(shown.pixel(x, y)));
    return brightest;
}

// The window shows the label and its blink at its own size, scaled down to fit a desktop
// and scaled up for a phone's screen.
TEST_F(IntroFixture, TheWindowShowsTheLabelBlinking) {
    for (const QSize size : {QSize(540, 960), QSize(496, 882), QSize(1080, 1920)}) {
        SCOPED_TRACE(size.width());
        open_intro();
        ui::GameWindow window(h.host());
        window.resize(size);
        window.show();
        h.frames(1); // the blink has begun
        const auto show_when = [&](auto opacity_reached) {
            ASSERT_TRUE(h.run_until([&] { return opacity_reached(ui::opacity(intro->start_label())); }, 2.0));
            paint_pass();
        };
        show_when([](double o) { return o > 0.95; });
        EXPECT_GT(brightest_in_label_band(window), 200) << "the label is on";
        show_when([](double o) { return o < 0.05; });
        EXPECT_LT(brightest_in_label_band(window), 40) << "the label is off";
        show_when([](double o) { return o > 0.95; });
        EXPECT_GT(brightest_in_label_band(window), 200) << "and on again";
    }
}

// Two taps in quick succession give one fade and one screen change; the fade takes
// about 0.67 s to black.
TEST_F(IntroFixture, TapFadesOnceToSaveSelect) {
    open_intro();
    h.frames(2);
    h.tap_at({270, 480});
    h.tap_at({100, 100});
    EXPECT_TRUE(intro->is_fading());
    EXPECT_EQ(h.log().count("视频播放：鼠标点击开始游戏"), 1);
    EXPECT_FALSE(h.media().last_video()->is_playing());
    EXPECT_FALSE(h.media().last_music()->is_playing());
    EXPECT_EQ(h.gm().get_game_state(), "splash"); // the intro was opened directly here

    const double before = h.tg().clock().unix_now();
    ASSERT_TRUE(h.run_until([&] { return h.screen_name() == "save_select"; }, 2.0));
    EXPECT_NEAR(h.tg().clock().unix_now() - before, 0.67, 0.05);
    EXPECT_EQ(h.gm().get_game_state(), "save_select");
    EXPECT_EQ(h.gm().current_scene, "scenes/save_select");
    h.frames(30);
    EXPECT_EQ(h.gm().current_scene, "scenes/save_select"); // one change, nothing after it
    EXPECT_EQ(h.media().last_video(), nullptr) << "the intro's players are gone";
    EXPECT_EQ(h.media().last_music(), nullptr);
}

TEST_F(IntroFixture, TapBeforeTheFirstFrameStillStartsTheFade) {
    open_intro(true, QSize()); // the first frame never arrives
    h.tap_at({270, 480});
    EXPECT_TRUE(intro->is_fading());
    EXPECT_FALSE(intro->is_fitted());
    EXPECT_TRUE(h.run_until([&] { return h.screen_name() == "save_select"; }, 2.0));
}

TEST_F(IntroFixture, MusicStartsAgainEachTimeItEnds) {
    open_intro();
    ui::NullMusicPlayer* music = h.media().last_music();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->path().endsWith("intro_theme.ogg"));
    music->finish();
    EXPECT_TRUE(music->is_playing());
    music->finish();
    EXPECT_EQ(music->plays(), 3);
}

TEST_F(IntroFixture, WithoutMusicTheVideoPlaysSilently) {
    open_intro(false);
    EXPECT_TRUE(h.media().last_video()->is_playing());
    EXPECT_EQ(h.media().last_music()->plays(), 0);
    EXPECT_FALSE(h.log().contains("背景音乐：开始播放"));
}

// The whole road with the shipped video: game_state is "video" while the intro plays.
TEST(BootRoad, WithVideoWaitsForTheTap) {
    UiHarness h;
    h.start();
    ASSERT_TRUE(h.run_until([&] { return h.screen_name() == "intro_video"; }, 10.0));
    EXPECT_EQ(h.gm().get_game_state(), "video");
    h.frames(600);
    EXPECT_EQ(h.screen_name(), "intro_video");
    EXPECT_TRUE(h.log().contains("视频播放：开始循环播放"));
    EXPECT_TRUE(h.log().contains("背景音乐：开始播放"));
    h.tap_at({270, 700});
    ASSERT_TRUE(h.run_until([&] { return h.screen_name() == "save_select"; }, 2.0));
    EXPECT_EQ(h.gm().get_game_state(), "save_select");
}

} // namespace
} // namespace sy::test
