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
    void set_after_drag(AfterDrag rule) { after_drag_ = rule; }
    // A finger is down on the screen.
    bool pressing() const { return pressing_; }
    // The touch under way, or the last one, went beyond the threshold.
    bool moved() const { return moved_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool cancels_tap() const;

    QWidget* screen_;
    double factor_;
    AfterDrag after_drag_ = AfterDrag::Tap;
    QPointer<QScrollArea> list_;
    QPointer<QScrollArea> dragged_; // the list the drag began on
    QPointer<QWidget> pressed_;     // the control the finger went down on
    bool pressing_ = false;
    bool moved_ = false;
    double press_y_ = 0.0;
    double moved_from_y_ = 0.0; // the press height, for the threshold (a rebuild keeps it)
    int start_value_ = 0;
};

} // namespace sy::ui
