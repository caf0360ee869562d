// The whole game as main() builds it, on a data folder of the test's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <optional>
#include <string>

#include "game/game.h"
#include "support/test_game.h"
#include "ui/game_app.h"
#include "ui/kit/screen_host.h"
#include "ui/kit/weather_particles.h"

namespace sy {
namespace {

// Points the platform's data folder at a temporary one while it lives.
class DataFolderAt {
public:
    explicit DataFolderAt(const std::filesystem::path& dir) {
        if (const char* was = std::getenv("XDG_DATA_HOME")) was_ = was;
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    ~DataFolderAt() {
        if (was_)
            setenv("XDG_DATA_HOME", was_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

private:
    std::optional<std::string> was_;
};

// The first screen shows no weather, so the weather layer waits for the first paint and
// comes right after it; start-up itself runs as before.
TEST(GameApp, WeatherLayerFollowsTheFirstPaint) {
    test::TempDir data("sy-app");
    DataFolderAt at(data.path());
    ui::GameApp app;
    app.start();
    QWidget* canvas = app.host().canvas();
    EXPECT_EQ(canvas->findChild<ui::WeatherParticleLayer*>(), nullptr);
    EXPECT_NE(app.host().shown_scene_path().find("health_advice"), std::string::npos);
    QElapsedTimer t;
    t.start();
    while (!canvas->findChild<ui::WeatherParticleLayer*>() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_NE(canvas->findChild<ui::WeatherParticleLayer*>(), nullptr);
    EXPECT_TRUE(app.game().data_manager().is_data_loaded());
}

} // namespace
} // namespace sy
