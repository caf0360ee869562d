#pragma once
#include <QObject>
#include <QPointer>

class QScrollArea;
class QWidget;

namespace sy::ui {

// Scrolls a screen's current list by a drag anywhere on the screen, the content
// following the finger at `factor` times its vertical travel (cut to whole pixels). It
// takes no event away from the controls: a press that ends on a button still taps it.
// The list may be replaced by a rebuild in the middle of a drag; the drag goes on with
// the new one from where the finger is.
class ScreenDragScroll : public QObject {
    Q_OBJECT
public:
    ScreenDragScroll(QWidget* screen, double factor);
    ~ScreenDragScroll() override;

    // The list a drag moves now (nullptr for a page without one).
    void set_list(QScrollArea* list);
    // A finger is down on the screen.
    bool pressing() const { return pressing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* screen_;
    double factor_;
    QPointer<QScrollArea> list_;
    QPointer<QScrollArea> dragged_; // the list the drag began on
    bool pressing_ = false;
    double press_y_ = 0.0;
    int start_value_ = 0;
};

} // namespace sy::ui
