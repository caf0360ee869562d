#pragma once
#include <QString>

#include <functional>

class QWidget;

namespace sy::ui::hub {

// The hub's four modal popups. Each is built on its own full-screen layer: a veil that
// takes every tap, a panel centred on the canvas, a header, centred text and one button.
// The returned widget is the popup; deleting it removes every control it made.

inline constexpr const char* CONFIRM_LABEL = "确认";
inline constexpr const char* EXIT_REMINDER_BUTTON = "我知道了";

QWidget* make_title_popup(QWidget* layer, const QString& title, std::function<void()> on_confirm);
QWidget* make_starter_popup(QWidget* layer, const QString& weapon, const QString& clothing,
                            std::function<void()> on_confirm);
QWidget* make_unavailable_popup(QWidget* layer, std::function<void()> on_confirm);
QWidget* make_exit_popup(QWidget* layer, std::function<void()> on_close);

} // namespace sy::ui::hub
