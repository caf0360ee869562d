// The whole game as main() builds it, on a data folder of the test's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>

#include <string>

#include "data_folder_at.h"
#include "game/game.h"
#include "support/test_game.h"
#include "ui/game_app.h"
#include "ui/kit/screen_host.h"
#include "ui/kit/weather_particles.h"

namespace sy {
namespace {

// The first screen shows no weather, so the weather layer and the kept picture of the canvas
// it is laid over wait until that screen's fade-in is done; start-up itself runs as before,
// and the first frames are drawn straight into the window.
TEST(GameApp, WeatherLayerAndTheCanvasPictureFollowTheFirstScreensFadeIn) {
    test::TempDir data("sy-app");
    test::DataFolderAt at(data.path());
    ui::GameApp app;
    app.start();
    QWidget* canvas = app.host().canvas();
    EXPECT_EQ(canvas->findChild<ui::WeatherParticleLayer*>(), nullptr);
    ASSERT_NE(canvas->graphicsProxyWidget(), nullptr);
    EXPECT_EQ(canvas->graphicsProxyWidget()->cacheMode(), QGraphicsItem::NoCache);
    EXPECT_NE(app.host().shown_scene_path().find("health_advice"), std::string::npos);
    QElapsedTimer t;
    t.start();
    while (!canvas->findChild<ui::WeatherParticleLayer*>() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_NE(canvas->findChild<ui::WeatherParticleLayer*>(), nullptr);
    EXPECT_EQ(canvas->graphicsProxyWidget()->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    EXPECT_TRUE(app.game().data_manager().is_data_loaded());
}

} // namespace
} // namespace sy
