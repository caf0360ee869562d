#include "ui/kit/screen_host.h"

#include <QApplication>
#include <QEvent>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/fade_layer.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {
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

ScreenHost::ScreenHost(Game& game, MediaBackend& media) : game_(game), media_(media) {
    canvas_ = new QWidget;
    canvas_->setFixedSize(Screen::WIDTH, Screen::HEIGHT);
    canvas_->setAttribute(Qt::WA_StyledBackground);
    canvas_->setAutoFillBackground(true);
    // The platform's own look before any theme: light text on black.
    QPalette pal = canvas_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::Base, QColor(20, 20, 24));
    pal.setColor(QPalette::WindowText, QColor(224, 224, 224));
    pal.setColor(QPalette::Text, QColor(224, 224, 224));
    pal.setColor(QPalette::ButtonText, QColor(224, 224, 224));
    pal.setColor(QPalette::Button, QColor(40, 40, 46));
    canvas_->setPalette(pal);
    fade_ = new FadeLayer(canvas_);
    notice_ = new NoticeLayer(canvas_);
    qApp->installEventFilter(this);
}

ScreenHost::~ScreenHost() {
    qApp->removeEventFilter(this);
    if (game_.game_manager().scene_host() == this) game_.game_manager().set_scene_host(nullptr);
    delete shown_.data();
    delete canvas_.data();
}

void ScreenHost::register_screen(const std::string& name, Factory factory) {
    registry_[name] = std::move(factory);
}

const Theme& ScreenHost::theme() {
    if (!theme_built_ && game_.font_manager().is_initialized()) {
        theme_.build(game_.font_manager());
        theme_built_ = true;
    }
    return theme_;
}

void ScreenHost::request_switch(const std::string& scene_path) { pending_ = scene_path; }

void ScreenHost::frame(double dt) {
    game_.game_manager().process(dt);
    // The screens pause with the game; the services never do.
    if (shown_ && !game_.paused) shown_->tick(dt);
    if (!game_.paused) frame_ticked.emit(dt);
    apply_pending_switch();
    sync_fade_layer();
    if (notice_) {
        notice_->step(dt);
        const std::string notice = game_.game_manager().take_notice();
        if (!notice.empty()) notice_->show_notice(q(notice));
    }
}

FrameDemand ScreenHost::frame_demand() {
    FrameDemand d = game_.game_manager().frame_demand();
    if (pending_ || should_quit()) d |= FrameDemand::every_frame();
    if (notice_) d |= notice_->frame_demand();
    if (game_.paused) return d;
    if (shown_) d |= shown_->frame_demand();
    frame_sources_.emit(d);
    return d;
}

Connection ScreenHost::add_frame_source(std::function<FrameDemand()> source) {
    return connect_scoped(frame_sources_, [source = std::move(source)](FrameDemand& d) { d |= source(); });
}

void ScreenHost::apply_pending_switch() {
    // A screen that leaves as soon as it opens is followed within the same frame; the
    // bound only guards against two screens that keep sending each other away.
    for (int hops = 0; pending_ && hops < 16; ++hops) {
        const std::string path = *pending_;
        pending_.reset();
        switch_to(path);
    }
    sync_fade_layer();
}

void ScreenHost::switch_to(const std::string& path) {
    const std::string name = scene_name_of(path);
    const auto it = registry_.find(name);
    if (it == registry_.end()) {
        game_.log().error(strf("无法切换界面，界面不存在: %s", path.c_str()));
        return;
    }
    // The old screen goes with everything it built before the new one is made.
    if (shown_) {
        Screen* old = shown_;
        shown_ = nullptr;
        old->hide();
        delete old;
    }
    const ScreenContext ctx{game_, theme(), media_, *this, canvas_};
    Screen* screen = it->second(ctx);
    shown_ = screen;
    shown_path_ = path;
    screen->setGeometry(0, 0, Screen::WIDTH, Screen::HEIGHT);
    screen->show();
    fade_->raise();
    if (notice_) notice_->raise();
    screen->opened();
}

void ScreenHost::sync_fade_layer() {
    if (fade_) fade_->set_alpha(game_.game_manager().fade_alpha());
}

bool ScreenHost::eventFilter(QObject* watched, QEvent* event) {
    if (!is_pointer_event(event->type()) || !game_.game_manager().fade_blocks_input()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !canvas_ || !(w == canvas_ || canvas_->isAncestorOf(w))) return false;
    event->accept();
    return true;
}

void ScreenHost::back_request() {
    if (shown_) shown_->on_back_request();
    if (quit_on_close_request_) platform_quit_ = true;
}

bool ScreenHost::close_request() {
    if (shown_) shown_->on_close_request();
    if (quit_on_close_request_) platform_quit_ = true;
    return quit_on_close_request_;
}

std::uint64_t ScreenHost::begin_press() {
    open_presses_[++last_press_] = false;
    return last_press_;
}

void ScreenHost::mark_press_handled() {
    // A press given straight to a control, which no sound handler opened, has no mark.
    if (auto it = open_presses_.find(last_press_); it != open_presses_.end()) it->second = true;
}

bool ScreenHost::take_press_handled(std::uint64_t press) {
    const auto it = open_presses_.find(press);
    if (it == open_presses_.end()) return false;
    const bool handled = it->second;
    open_presses_.erase(it);
    return handled;
}

bool ScreenHost::should_quit() const { return platform_quit_ || game_.game_manager().quit_requested(); }

} // namespace sy::ui
