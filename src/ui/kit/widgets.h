#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <Qt>

#include <functional>
#include <string>

class QLabel;
class QWidget;

namespace sy::ui {

class Button;
class Panel;
struct ButtonStyle;
struct StyleBox;

// Small helpers every screen repeats.

// Our strings are UTF-8.
inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline QString q(const char* s) { return QString::fromUtf8(s); }

// Font size in canvas pixels; the family stays the theme's.
void set_font_px(QWidget* w, int px);
// Sets a one-line text that fits the label's width: the font shrinks from its size
// down to min_px, and a text still too wide ends in "…".
void fit_label_text(QLabel* label, const QString& text, int min_px);
// Colour of a label's (or any widget's) text.
void set_text_color(QWidget* w, const QColor& color);

// A plain label: text, size, colour, alignment, wrapped at word boundaries when asked.
// Labels let pointer events pass to what lies beneath.
QLabel* make_label(QWidget* parent, const QString& text, int font_px = 18, const QColor& color = Qt::white,
                   Qt::Alignment align = Qt::AlignCenter, bool wrap = false);

// The same, placed at r and shown (screens lay out on the fixed canvas).
QLabel* put_label(QWidget* parent, const QString& text, const QRect& r, int px, const QColor& color,
                  Qt::Alignment align = Qt::AlignCenter, bool wrap = false);
Button* put_button(QWidget* parent, const QString& text, const QRect& r, const ButtonStyle& style);
Panel* put_panel(QWidget* parent, const QRect& r, const StyleBox& box);

// A popup that stands in for the page: a dim veil over the whole canvas that takes every
// tap, a framed panel at r and its "×" button in the top right corner calling on_close.
void put_popup_frame(QWidget* parent, const QRect& r, std::function<void()> on_close);

// Shows the children made after parent appeared (Qt leaves them hidden), all the way
// down when recursive; a child hidden on purpose stays hidden.
void show_new_children(QWidget* parent, bool recursive = false);

// Whether a control its parent holds above it (a later child, not a window of its own) shows
// over any part of it.
bool sibling_above_shows(const QWidget& w);

// Opacity of a widget and everything in it, 0..1 (an opacity effect, made on first use).
void set_opacity(QWidget* w, double opacity);
double opacity(const QWidget* w);

} // namespace sy::ui
