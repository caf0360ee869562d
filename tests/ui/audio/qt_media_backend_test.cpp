// The game's real video player, as the backend makes it.
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <string>

#include "real_time.h"
#include "ui/audio/qt_media_backend.h"
#include "ui/audio/video_view.h"

namespace sy {
namespace {

using test::wait_until;

// The game's video player runs the intro on frame after frame, looped, and a second
// player plays as the first did.
TEST(QtMediaBackend, IntroVideoPlaysFrameAfterFrameAndASecondPlayerPlaysAsTheFirst) {
    const QString video =
        QString::fromStdString(std::string(SHUANGYU_CONTENT_DIR) + "/assets/video/start.ogv");
    ui::QtMediaBackend backend;
    QWidget screen;
    for (int round = 0; round < 2; ++round) {
        auto player = backend.create_video(&screen);
        auto* view = static_cast<ui::VideoView*>(player->view());
        ASSERT_TRUE(player->load(video));
        player->play(true);
        ASSERT_TRUE(wait_until([&] { return !view->frame().isNull(); })) << round;
        EXPECT_EQ(player->frame_size(), QSize(540, 960));
        const qint64 first = view->frame().cacheKey();
        EXPECT_TRUE(wait_until([&] { return view->frame().cacheKey() != first; })) << round;
        EXPECT_TRUE(player->is_playing());
        player->stop();
    }
}

} // namespace
} // namespace sy
