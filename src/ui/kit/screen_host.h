#pragma once
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/core/scene_host.h"
#include "platform/frame_demand.h"
#include "platform/signal.h"
#include "ui/kit/notice_layer.h"
#include "ui/kit/screen.h"
#include "ui/kit/theme.h"

namespace sy::ui {

class FadeLayer;

// Shows one screen at a time on the 540 x 960 canvas and performs the switches that
// routing asks for. Screens are made by name (the screen name of the asked-for path)
// from a registry; a name without a screen keeps the old one shown and logs an error.
//
// Each frame: GameManager::process, the shown screen's tick, then the switch asked for
// during the frame (the newest request wins). The fade layer is drawn above every screen
// at GameManager::fade_alpha(), and no pointer event reaches the canvas while
// GameManager::fade_blocks_input().
class ScreenHost final : public QObject, public SceneHost {
    Q_OBJECT
public:
    using Factory = std::function<Screen*(const ScreenContext&)>;

    ScreenHost(Game& game, MediaBackend& media);
    ~ScreenHost() override;

    void register_screen(const std::string& name, Factory factory);
    template <class S> void register_screen(const std::string& name) {
        register_screen(name, [](const ScreenContext& c) -> Screen* { return new S(c); });
    }
    bool has_screen(const std::string& name) const { return _registry.count(name) > 0; }

    // SceneHost.
    void request_switch(const std::string& scene_path) override;
    std::string shown_scene_path() const override { return _shown_path; }

    // One frame of dt seconds.
    void frame(double dt);
    // Sent each frame after the shown screen's tick (not while the game is paused), for
    // controls that live beside the screens, such as the story dialog.
    Signal<double> frame_ticked;
    // Performs a switch asked for outside a frame (start-up asks before the first one).
    void apply_pending_switch();

    // How soon the next frame is needed (see platform/frame_demand.h): the services'
    // own needs, which count also while the game is paused, a switch or a quit asked for,
    // and, while the game runs, the shown screen and every frame source.
    FrameDemand frame_demand();
    // Lets a part that is not a screen but steps on frame_ticked (an overlay on the
    // canvas, the weather layer) answer the question too, until the connection goes:
    //
    //   _frames = host.add_frame_source([this] { return _typing ? FrameDemand::every_frame()
    //                                                           : FrameDemand::idle(); });
    Connection add_frame_source(std::function<FrameDemand()> source);

    QWidget* canvas() const { return _canvas; }
    // What the screens make their players on; an overlay beside them may too.
    MediaBackend& media() const { return _media; }
    // The short notices the game hands out (a failed save), above every screen.
    NoticeLayer* notice_layer() const { return _notice; }
    Screen* shown_screen() const { return _shown; }
    const Theme& theme();

    // The handset's back button and the window's close request: the shown screen hears of
    // them first; then, while quit on close requests is on (the platform's default), the
    // game ends without saving. close_request() tells whether the window may close.
    void back_request();
    bool close_request();
    void set_quit_on_close_request(bool on) { _quit_on_close_request = on; }
    bool quit_on_close_request() const { return _quit_on_close_request; }
    bool platform_quit_requested() const { return _platform_quit; }
    // The app's loop ends when this is true.
    bool should_quit() const;

    // The tap sound comes after the shown screen has handled a press, and a press the
    // screen marked as its own (Screen::mark_press_handled) makes none. The sound's
    // handler opens each press as it arrives and takes its mark once it is delivered.
    std::uint64_t begin_press();
    void mark_press_handled();
    bool take_press_handled(std::uint64_t press);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void switch_to(const std::string& path);
    void sync_fade_layer();

    Game& _game;
    MediaBackend& _media;
    Theme _theme;
    bool _theme_built = false;
    std::map<std::string, Factory> _registry;
    QPointer<QWidget> _canvas;
    QPointer<FadeLayer> _fade;
    QPointer<NoticeLayer> _notice;
    QPointer<Screen> _shown;
    std::string _shown_path;
    std::optional<std::string> _pending;
    Signal<FrameDemand&> _frame_sources;
    bool _quit_on_close_request = true;
    bool _platform_quit = false;
    // Presses opened and not yet taken, each with its mark; the newest is the one being
    // delivered.
    std::map<std::uint64_t, bool> _open_presses;
    std::uint64_t _last_press = 0;
};

} // namespace sy::ui
