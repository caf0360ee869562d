/*
 * Plays a list of taps against the running game from a repeating timer on the event loop. The
 * first entry of _texts is the tap being waited for; it stays there until its control is found,
 * then is removed and sent as a mouse press and release. _waited_ms counts the wait for that entry
 * alone and restarts with each tap.
 */
#include "app/tap_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>

#include "game/game.h"
#include "platform/log.h"
#include "ui/game_app.h"
#include "ui/kit/screen_host.h"

namespace sy {

namespace {
constexpr int POLL_MS = 100;
constexpr int GIVE_UP_MS = 30000;

QString text_of(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    return {};
}
} // namespace

TapScript::TapScript(ui::GameApp& app, const QString& script) : _app(app) {
    for (const QString& t : script.split('|'))
        if (!t.trimmed().isEmpty()) _texts << t.trimmed();
    connect(&_timer, &QTimer::timeout, this, [this] { step(); });
    _timer.start(POLL_MS);
}

// The text must match exactly. A button wins over a label found earlier; the first matching label
// is returned only when no button matches.
QWidget* TapScript::find_control(const QString& text) const {
    QWidget* canvas = _app.host().canvas();
    QWidget* label = nullptr;
    for (QWidget* w : canvas->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(canvas) || text_of(w) != text) continue;
        if (qobject_cast<QAbstractButton*>(w)) return w;
        if (!label) label = w;
    }
    return label;
}

void TapScript::step() {
    if (_texts.isEmpty()) {
        _timer.stop();
        return;
    }
    _waited_ms += POLL_MS;
    // The 300th poll reaches 30000 and still looks; the 301st gives up. Time spent behind a fade
    // counts too, as the sum is made before that check.
    if (_waited_ms > GIVE_UP_MS) {
        _app.game().log().error("TapScript: 找不到控件: " + _texts.front().toStdString());
        _timer.stop();
        QCoreApplication::exit(GAVE_UP);
        return;
    }
    if (_app.game().game_manager().fade_blocks_input()) return;
    QWidget* control = find_control(_texts.front());
    if (!control) return;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (auto* list = qobject_cast<QScrollArea*>(p)) list->ensureWidgetVisible(control);
    QWidget* canvas = _app.host().canvas();
    // Computed after the scrolling above, which moves the control on the canvas.
    const QPoint at = control->mapTo(canvas, control->rect().center());
    QWidget* target = canvas->childAt(at);
    if (!target) target = canvas;
    const QPointF local = target->mapFrom(canvas, QPointF(at));
    const QPointF global = canvas->mapToGlobal(QPointF(at));
    _app.game().log().info("TapScript: 点击 " + _texts.front().toStdString());
    // Removed before the press is sent: a handler may run its own event loop, where the timer
    // calls step again and would repeat this tap.
    _texts.removeFirst();
    _waited_ms = 0;
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QPointer<QWidget> pressed = target;
    QApplication::sendEvent(target, &press);
    // The press may have switched the screen and taken the control with it.
    if (!pressed) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pressed, &release);
}

} // namespace sy
