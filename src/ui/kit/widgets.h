#pragma once
#include <QColor>
#include <QString>
#include <Qt>

class QLabel;
class QWidget;

namespace sy::ui {

// Small helpers every screen repeats.

// Font size in canvas pixels; the family stays the theme's.
void set_font_px(QWidget* w, int px);
// Colour of a label's (or any widget's) text.
void set_text_color(QWidget* w, const QColor& color);

// A plain label: text, size, colour, alignment, wrapped at word boundaries when asked.
// Labels let pointer events pass to what lies beneath.
QLabel* make_label(QWidget* parent, const QString& text, int font_px = 18, const QColor& color = Qt::white,
                   Qt::Alignment align = Qt::AlignCenter, bool wrap = false);

// Shows the children made after parent appeared (Qt leaves them hidden), all the way
// down when recursive; a child hidden on purpose stays hidden.
void show_new_children(QWidget* parent, bool recursive = false);

// Opacity of a widget and everything in it, 0..1 (an opacity effect, made on first use).
void set_opacity(QWidget* w, double opacity);
double opacity(const QWidget* w);

} // namespace sy::ui
