#include "ui/kit/popup_layer.h"

#include "ui/kit/widgets.h"

namespace sy::ui {

StyleBox PopupLayer::default_panel_box() {
    // Opaque, so the screen beneath never shows through the popup's own text.
    return StyleBox::framed(QColor(30, 28, 36), QColor(180, 150, 90), 2, 12);
}

PopupLayer::PopupLayer(QWidget* screen, QSize panel_size, const StyleBox& panel_box, const QColor& dim)
    : Panel(screen, StyleBox::flat(dim)) {
    setGeometry(screen->rect());
    set_stops_pointer(true);
    _panel = new Panel(this, panel_box);
    _panel->set_stops_pointer(true);
    _panel->setGeometry((width() - panel_size.width()) / 2, (height() - panel_size.height()) / 2,
                        panel_size.width(), panel_size.height());
    raise();
    show();
}

} // namespace sy::ui

namespace sy::ui {

void PopupLayer::show_controls() { show_new_children(this, true); }

} // namespace sy::ui
