#pragma once
#include <QColor>
#include <QSize>

#include "ui/kit/palette.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/style_box.h"

namespace sy::ui {

// The look the cave, the floor screen and the bounty board share: dark grey boxes and
// popup panels with a white frame and rounded corners.
inline StyleBox challenge_box() { return StyleBox::framed(palette::PANEL_GREY, palette::FRAME_WHITE, 2, 12); }

// A popup over the whole screen in that look, the screen dimmed by dim.
inline PopupLayer* challenge_popup(QWidget* screen, QSize size, const QColor& dim) {
    return new PopupLayer(screen, size, challenge_box(), dim);
}

} // namespace sy::ui
