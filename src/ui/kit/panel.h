#pragma once
#include <QWidget>

#include "ui/kit/style_box.h"

namespace sy::ui {

// A widget that draws one style box over its whole rectangle: a panel, a frame, a plain
// colour rectangle. Pointer events pass to what lies beneath unless it is made to stop them.
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent, const StyleBox& box = {});
    void set_style(const StyleBox& box);
    const StyleBox& style() const { return _box; }
    // When on, presses on the panel stop here (a modal layer, a card that eats taps).
    void set_stops_pointer(bool on) { _stops_pointer = on; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    StyleBox _box;
    bool _stops_pointer = false;
};

} // namespace sy::ui
