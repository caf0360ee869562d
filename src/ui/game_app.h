#pragma once
#include <memory>

namespace sy {
class Game;
} // namespace sy

namespace sy::ui {

class ClickSoundFilter;
class FrameLoop;
class GameWindow;
class ScreenHost;

// The whole game on this machine: the platform, the services, the media, every screen,
// the window and the frame loop, wired in start-up order. Needs a QApplication.
class GameApp {
public:
    // Before the QApplication is made. Every screen paints with the raster engine, so on
    // X11 the game asks for no OpenGL context: its only user would be the colour conversion
    // of video frames, and it costs tens of MiB (often a software renderer). A choice made
    // in the environment is kept.
    static void prepare_platform();

    GameApp();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Shows the window, runs start-up and the first screen, and starts the frame loop.
    void start();
    // start(), then the event loop until the game ends; a save still being written is
    // finished before it returns.
    int run();

    Game& game();
    ScreenHost& host();
    GameWindow& window();
    FrameLoop& loop();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<ClickSoundFilter> click_filter_;
};

} // namespace sy::ui
