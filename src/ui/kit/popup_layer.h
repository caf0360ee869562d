#pragma once
#include <QColor>
#include <QSize>

#include "ui/kit/panel.h"

namespace sy::ui {

// A modal popup: a dim layer over the whole screen that takes every tap, so nothing
// beneath reacts, with a framed panel centred on it. It shows itself at once; put the
// popup's controls on panel(), then call show_controls() (Qt leaves controls added to a
// shown widget hidden).
class PopupLayer : public Panel {
    Q_OBJECT
public:
    PopupLayer(QWidget* screen, QSize panel_size, const StyleBox& panel_box = default_panel_box(),
               const QColor& dim = QColor(0, 0, 0, 160));
    Panel* panel() const { return _panel; }
    // Shows every control added since the layer appeared (not those hidden on purpose).
    void show_controls();

    static StyleBox default_panel_box();

private:
    Panel* _panel;
};

} // namespace sy::ui
