#pragma once
#include <QObject>
#include <QPointer>

#include "ui/kit/drag_scroll_area.h"

class QScrollArea;
class QWidget;

namespace sy::ui {

// Scrolls a screen's current list by a drag anywhere on the screen, the content
// following the finger at `factor` times its vertical travel (cut to whole pixels). A
// touch that has gone more than THRESHOLD up or down has moved; by default that changes
// nothing and a press that ends on a button still taps it, while with AfterDrag::Cancel
// the controls inside the list take no tap from a moved touch. The list may be replaced
// by a rebuild in the middle of a drag; the drag goes on with the new one from where the
// finger is.
class ScreenDragScroll : public QObject {
    Q_OBJECT
public:
    static constexpr double THRESHOLD = DragScrollArea::DEFAULT_THRESHOLD;

    ScreenDragScroll(QWidget* screen, double factor);
    ~ScreenDragScroll() override;

    // The list a drag moves now (nullptr for a page without one). A DragScrollArea given
    // here no longer drags by itself: the screen's drag moves it.
    void set_list(QScrollArea* list);
    // What a moved touch leaves of the control it pressed inside the list (Tap unless set).
    void set_after_drag(AfterDrag rule) { _after_drag = rule; }
    // A finger is down on the screen.
    bool pressing() const { return _pressing; }
    // The touch under way, or the last one, went beyond the threshold.
    bool moved() const { return _moved; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool cancels_tap() const;

    QWidget* _screen;
    double _factor;
    AfterDrag _after_drag = AfterDrag::Tap;
    QPointer<QScrollArea> _list;
    QPointer<QScrollArea> _dragged; // the list the drag began on
    QPointer<QWidget> _pressed;     // the control the finger went down on
    bool _pressing = false;
    bool _moved = false;
    double _press_y = 0.0;
    double _moved_from_y = 0.0; // the press height, for the threshold (a rebuild keeps it)
    int _start_value = 0;
};

} // namespace sy::ui
