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
    // Before the QApplication is made. Every screen paints with the raster engine and the
    // videos are turned into pictures by the game itself, so on X11 the game asks for no
    // OpenGL context, which would cost tens of MiB (often a software renderer) for nothing. A
    // choice made in the environment is kept. Also starts reading the font configuration.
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
    std::unique_ptr<Parts> _parts;
    std::unique_ptr<ClickSoundFilter> _click_filter;
};

} // namespace sy::ui
