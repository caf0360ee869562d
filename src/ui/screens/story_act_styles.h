#pragma once
#include <QColor>

#include "ui/kit/button.h"

namespace sy::ui::story_styles {

// The act rows of the story screen and of the journey panel: one family of boxes, corner
// radius 5, that differ only in colours and border width.
inline QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

inline StyleBox act_button() { return StyleBox::framed(rgb(0.2, 0.25, 0.35), rgb(0.4, 0.5, 0.6), 1, 5); }
inline StyleBox act_button_hover() {
    return StyleBox::framed(rgb(0.25, 0.35, 0.45), rgb(0.5, 0.6, 0.7), 1, 5);
}
inline StyleBox current_act() { return StyleBox::framed(rgb(0.5, 0.4, 0.1), rgb(0.9, 0.8, 0.2), 2, 5); }
inline StyleBox current_act_hover() {
    return StyleBox::framed(rgb(0.6, 0.5, 0.15), rgb(1.0, 0.9, 0.3), 2, 5);
}
inline StyleBox locked_act() { return StyleBox::framed(rgb(0.2, 0.2, 0.2), rgb(0.4, 0.4, 0.4), 1, 5); }

// A row button drawn with a normal and a hover box and one text colour.
inline ButtonStyle act_row(const StyleBox& normal, const StyleBox& hover, const QColor& text, int px = 18) {
    ButtonStyle s;
    s.normal = normal;
    s.hover = hover;
    s.pressed = hover;
    s.disabled = normal;
    s.text = text;
    s.text_disabled = text;
    s.font_px = px;
    return s;
}

} // namespace sy::ui::story_styles
