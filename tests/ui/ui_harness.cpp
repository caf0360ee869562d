/*
 * Drives the real screens from a test, with no event loop running: the game and its screen host
 * are stepped by hand, and mouse events are sent straight to the widgets. Start with start() or
 * open(), which bring up a screen; the finders then search only that screen's visible widgets.
 * Positions are in canvas coordinates throughout. Input handlers have run by the time a tap
 * returns, but fades and other timed work move on only through frames() or run_until().
 */
#include "ui_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "game/core/scene_paths.h"
#include "ui/kit/rich_label.h"
#include "ui/screens/all_screens.h"

namespace sy::test {

UiHarness::UiHarness(Content content) : _tg(content) {}

// The host was built on the game and the media backend, so it goes first, while both are still
// alive.
UiHarness::~UiHarness() { _host.reset(); }

ui::ScreenHost& UiHarness::host() {
    if (!_host) {
        // Made on first use, after any content fixture has rebuilt the game.
        _host = std::make_unique<ui::ScreenHost>(_tg.game(), _media);
        // Screens are registered before the game manager gets the host, so that no scene change
        // can come before them.
        ui::register_all_screens(*_host);
        _tg.game().font_manager().set_probe(&_font_probe);
        _tg.gm().set_scene_host(_host.get());
        _host->canvas()->show();
    }
    return *_host;
}

// The host must exist before the game starts, so that a scene change made while starting has
// somewhere to go. The switch is then applied at once instead of waiting for a frame.
void UiHarness::start() {
    host();
    _tg.start();
    _host->apply_pending_switch();
}

void UiHarness::open(const std::string& screen_name, const std::function<void()>& after_start) {
    host();
    _tg.start();
    // Runs on a started game with the switch still to come, so what it sets is there for the
    // screen being opened.
    if (after_start) after_start();
    _tg.gm().change_scene_to(screen_name);
    _host->apply_pending_switch();
}

void UiHarness::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        // The clock moves first, so the frame already sees the new time. For example, frames(2,
        // 30.0) passes a minute in two frames.
        _tg.clock().advance(dt);
        host().frame(dt);
    }
    // Without a running event loop, deleteLater() would leave old widgets alive, so they are
    // deleted here, once after the last frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Checks before each frame, so a condition that already holds costs none. The limit itself is
// included: with 1.0 and a dt of 0.5, frames run at t = 0, 0.5 and 1.0. dt must be above zero for
// the loop to end.
bool UiHarness::run_until(const std::function<bool()>& pred, double max_seconds, double dt) {
    for (double t = 0.0; t <= max_seconds; t += dt) {
        if (pred()) return true;
        frames(1, dt);
    }
    return pred();
}

ui::Screen* UiHarness::screen() { return host().shown_screen(); }

std::string UiHarness::screen_name() { return scene_name_of(host().shown_scene_path()); }

std::vector<QAbstractButton*> UiHarness::buttons() {
    std::vector<QAbstractButton*> out;
    ui::Screen* s = screen();
    if (!s) return out;
    for (QAbstractButton* b : s->findChildren<QAbstractButton*>()) {
        // Asks whether the button and its parents up to the canvas are unhidden; one covered by
        // another widget still counts.
        if (b->isVisibleTo(host().canvas())) out.push_back(b);
    }
    return out;
}

// The whole text must match, and of several equal buttons the first found is taken.
QAbstractButton* UiHarness::button(const QString& text) {
    for (QAbstractButton* b : buttons()) {
        if (b->text() == text) return b;
    }
    return nullptr;
}

QStringList UiHarness::texts() {
    QStringList out;
    ui::Screen* s = screen();
    if (!s) return out;
    for (QWidget* w : s->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(host().canvas())) continue;
        if (auto* rich = qobject_cast<ui::RichLabel*>(w))
            out << rich->plain_text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            out << label->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << b->text();
    }
    return out;
}

// Compares whole texts: 霜雨城 is not found in a label that reads 【地区详情】霜雨城.
bool UiHarness::has_text(const QString& text) { return texts().contains(text); }

QWidget* UiHarness::target_at(QPoint canvas_pos) {
    QWidget* canvas = host().canvas();
    // childAt() passes over widgets that are transparent for mouse events, so overlays of that
    // kind let the tap through.
    QWidget* w = canvas->childAt(canvas_pos);
    return w ? w : canvas;
}

void UiHarness::tap_at(QPoint canvas_pos) {
    QWidget* canvas = host().canvas();
    // Press and release both go to the widget found before the press, so that widget must outlive
    // its press handler.
    QWidget* target = target_at(canvas_pos);
    const QPointF local = target->mapFrom(canvas, QPointF(canvas_pos));
    const QPointF global = canvas->mapToGlobal(QPointF(canvas_pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void UiHarness::press_at(QPoint canvas_pos) {
    QWidget* canvas = host().canvas();
    // The widget is kept so that release() reaches it even if frames run in between have put
    // something else at that point.
    _held = target_at(canvas_pos);
    _held_at = canvas_pos;
    QMouseEvent press(QEvent::MouseButtonPress, _held->mapFrom(canvas, QPointF(canvas_pos)),
                      canvas->mapToGlobal(QPointF(canvas_pos)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(_held, &press);
}

void UiHarness::release() {
    if (!_held) return;
    QWidget* canvas = host().canvas();
    QMouseEvent up(QEvent::MouseButtonRelease, _held->mapFrom(canvas, QPointF(_held_at)),
                   canvas->mapToGlobal(QPointF(_held_at)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(_held, &up);
    _held = nullptr;
}

void UiHarness::double_tap_at(QPoint canvas_pos) {
    QWidget* canvas = host().canvas();
    const QPointF global = canvas->mapToGlobal(QPointF(canvas_pos));
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        // Looked up afresh for each event, since the first click may change what lies under the
        // point.
        QWidget* target = target_at(canvas_pos);
        const QPointF local = target->mapFrom(canvas, QPointF(canvas_pos));
        QMouseEvent e(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Qt reports the second press of a double click as this event, in place of a plain press.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}

void UiHarness::double_tap(QWidget* w) {
    if (!w) return;
    double_tap_at(w->mapTo(host().canvas(), w->rect().center()));
}

void UiHarness::tap(QWidget* w) {
    if (!w) return;
    tap_at(w->mapTo(host().canvas(), w->rect().center()));
}

// True means that the button was found. The tap goes to whatever is topmost at its centre.
bool UiHarness::tap_button(const QString& text) {
    QAbstractButton* b = button(text);
    if (!b) return false;
    tap(b);
    return true;
}

void UiHarness::drag(QPoint from, QPoint to, int steps) {
    QWidget* canvas = host().canvas();
    // The widget pressed gets the whole drag, even when the pointer leaves it, as with Qt's own
    // mouse grab.
    QWidget* target = target_at(from);
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, target->mapFrom(canvas, QPointF(p)), canvas->mapToGlobal(QPointF(p)), button,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, so rounding does not add up and the last one is
        // exactly to. From (270, 430) to (500, 770) in 12 steps, the first is (289, 458).
        const QPoint p = from + (to - from) * i / steps;
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Compares nothing: it writes the canvas as a PNG beside the test program, replacing an earlier
// one of that name, and returns the path whether or not the save worked.
std::string UiHarness::snapshot(const std::string& name) {
    QDir dir(QCoreApplication::applicationDirPath() + "/ui_snapshots");
    dir.mkpath(".");
    const QString path = dir.filePath(QString::fromStdString(name) + ".png");
    host().canvas()->grab().save(path);
    return path.toStdString();
}

} // namespace sy::test
