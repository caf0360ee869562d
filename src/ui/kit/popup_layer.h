#pragma once
#include <QColor>
#include <QSize>

#include "ui/kit/panel.h"

namespace sy::ui {

// A modal popup: a dim layer over the whole screen that takes every tap, so nothing
// beneath reacts, with a framed panel centred on it. Put the popup's controls on panel().
class PopupLayer : public Panel {
    Q_OBJECT
public:
    PopupLayer(QWidget* screen, QSize panel_size, const StyleBox& panel_box = default_panel_box(),
               const QColor& dim = QColor(0, 0, 0, 160));
    Panel* panel() const { return panel_; }

    static StyleBox default_panel_box();

private:
    Panel* panel_;
};

} // namespace sy::ui
