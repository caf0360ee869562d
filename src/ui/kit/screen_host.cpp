/*
 * Holds the one shown screen on a fixed-size canvas and swaps it when a path is requested. A
 * request is only stored; frame() applies it after the services and the shown screen have run, so
 * a screen isn't replaced in the middle of its own tick. The same class gathers the frame demand
 * of its parts, filters pointer input during a fade and tracks which presses a screen has claimed.
 */
#include "ui/kit/screen_host.h"

#include <QApplication>
#include <QEvent>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/fade_layer.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {
// Key events are not listed, so a fade that blocks input still lets the keyboard through.
bool is_pointer_event(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
} // namespace

ScreenHost::ScreenHost(Game& game, MediaBackend& media) : _game(game), _media(media) {
    _canvas = new QWidget;
    _canvas->setFixedSize(Screen::WIDTH, Screen::HEIGHT);
    _canvas->setAttribute(Qt::WA_StyledBackground);
    _canvas->setAutoFillBackground(true);
    // The platform's own look before any theme: light text on black.
    QPalette pal = _canvas->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::Base, QColor(20, 20, 24));
    pal.setColor(QPalette::WindowText, QColor(224, 224, 224));
    pal.setColor(QPalette::Text, QColor(224, 224, 224));
    pal.setColor(QPalette::ButtonText, QColor(224, 224, 224));
    pal.setColor(QPalette::Button, QColor(40, 40, 46));
    _canvas->setPalette(pal);
    _fade = new FadeLayer(_canvas);
    _notice = new NoticeLayer(_canvas);
    qApp->installEventFilter(this);
}

ScreenHost::~ScreenHost() {
    qApp->removeEventFilter(this);
    // Another host may have registered since, so the pointer is cleared only while it is still
    // this one.
    if (_game.game_manager().scene_host() == this) _game.game_manager().set_scene_host(nullptr);
    delete _shown.data();
    delete _canvas.data();
}

void ScreenHost::register_screen(const std::string& name, Factory factory) {
    _registry[name] = std::move(factory);
}

// Until the fonts are ready this returns the unbuilt theme, and each later call tries again; once
// built, it stays.
const Theme& ScreenHost::theme() {
    if (!_theme_built && _game.font_manager().is_initialized()) {
        _theme.build(_game.font_manager());
        _theme_built = true;
    }
    return _theme;
}

// A second request before the switch overwrites the first.
void ScreenHost::request_switch(const std::string& scene_path) { _pending = scene_path; }

void ScreenHost::frame(double dt) {
    _game.game_manager().process(dt);
    // The screens pause with the game; the services never do.
    if (_shown && !_game.paused) _shown->tick(dt);
    if (!_game.paused) frame_ticked.emit(dt);
    apply_pending_switch();
    sync_fade_layer();
    if (_notice) {
        _notice->step(dt);
        const std::string notice = _game.game_manager().take_notice();
        if (!notice.empty()) _notice->show_notice(q(notice));
    }
}

FrameDemand ScreenHost::frame_demand() {
    FrameDemand d = _game.game_manager().frame_demand();
    // Without this an idle screen could leave a stored switch or quit waiting for a frame.
    if (_pending || should_quit()) d |= FrameDemand::every_frame();
    if (_notice) d |= _notice->frame_demand();
    if (_game.paused) return d;
    if (_shown) d |= _shown->frame_demand();
    // Sources receive d by reference and merge their own need into it.
    _frame_sources.emit(d);
    return d;
}

Connection ScreenHost::add_frame_source(std::function<FrameDemand()> source) {
    return connect_scoped(_frame_sources, [source = std::move(source)](FrameDemand& d) { d |= source(); });
}

void ScreenHost::apply_pending_switch() {
    // A screen that leaves as soon as it opens is followed within the same frame; the
    // bound only guards against two screens that keep sending each other away.
    for (int hops = 0; _pending && hops < 16; ++hops) {
        const std::string path = *_pending;
        // Cleared before the switch, because opened() may store a new request that a later reset
        // would lose. After 16 hops a remaining request waits for the next call.
        _pending.reset();
        switch_to(path);
    }
    sync_fade_layer();
}

void ScreenHost::switch_to(const std::string& path) {
    const std::string name = scene_name_of(path);
    const auto it = _registry.find(name);
    if (it == _registry.end()) {
        _game.log().error(strf("无法切换界面，界面不存在: %s", path.c_str()));
        return;
    }
    // The old screen goes with everything it built before the new one is made.
    if (_shown) {
        Screen* old = _shown;
        // Cleared first, so anything that runs during the deletion finds no shown screen.
        _shown = nullptr;
        old->hide();
        delete old;
    }
    const ScreenContext ctx{_game, theme(), _media, *this, _canvas};
    Screen* screen = it->second(ctx);
    _shown = screen;
    _shown_path = path;
    screen->setGeometry(0, 0, Screen::WIDTH, Screen::HEIGHT);
    screen->show();
    // A new child widget is stacked on top of its siblings, so the fade and then the notices are
    // raised above it again.
    _fade->raise();
    if (_notice) _notice->raise();
    // Last, so the screen is already shown and recorded if it asks to leave at once.
    screen->opened();
}

void ScreenHost::sync_fade_layer() {
    if (_fade) _fade->set_alpha(_game.game_manager().fade_alpha());
}

// Returning true stops the event before the target widget sees it.
bool ScreenHost::eventFilter(QObject* watched, QEvent* event) {
    if (!is_pointer_event(event->type()) || !_game.game_manager().fade_blocks_input()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !_canvas || !(w == _canvas || _canvas->isAncestorOf(w))) return false;
    event->accept();
    return true;
}

void ScreenHost::back_request() {
    if (_shown) _shown->on_back_request();
    // Read after the screen's handler, which may have just changed the setting.
    if (_quit_on_close_request) _platform_quit = true;
}

bool ScreenHost::close_request() {
    if (_shown) _shown->on_close_request();
    if (_quit_on_close_request) _platform_quit = true;
    return _quit_on_close_request;
}

std::uint64_t ScreenHost::begin_press() {
    // Numbers start at 1 and aren't reused: the first two presses get 1 and 2, and a mark then
    // goes to 2.
    _open_presses[++_last_press] = false;
    return _last_press;
}

void ScreenHost::mark_press_handled() {
    // A press given straight to a control, which no sound handler opened, has no mark.
    if (auto it = _open_presses.find(_last_press); it != _open_presses.end()) it->second = true;
}

// Taking a press removes it, so a second take of the same number returns false.
bool ScreenHost::take_press_handled(std::uint64_t press) {
    const auto it = _open_presses.find(press);
    if (it == _open_presses.end()) return false;
    const bool handled = it->second;
    _open_presses.erase(it);
    return handled;
}

bool ScreenHost::should_quit() const { return _platform_quit || _game.game_manager().quit_requested(); }

} // namespace sy::ui
