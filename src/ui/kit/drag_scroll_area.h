#pragma once
#include <QEvent>
#include <QPointF>
#include <QPointer>
#include <QScrollArea>

namespace sy::ui {

// What a press that turned into a drag leaves of the control under it.
enum class AfterDrag {
    Cancel, // it lets go and takes no tap: a row that acts only on an unmoved touch
    Tap,    // it stays pressed and takes the release as a tap, as an ordinary button does
};

// A scroll area moved by dragging anywhere on its content, as on a phone. A press that
// moves up or down less than the threshold stays a tap on the control beneath, however
// far it goes sideways; once it moves further it becomes a drag, and that control then
// does what the area's AfterDrag rule (or its own) says. The mouse wheel scrolls as usual.
class DragScrollArea : public QScrollArea {
    Q_OBJECT
public:
    static constexpr double DEFAULT_THRESHOLD = 10.0;

    explicit DragScrollArea(QWidget* parent);
    ~DragScrollArea() override;

    // Canvas units of vertical travel a press must exceed before it counts as a drag.
    void set_drag_threshold(double units) { _threshold = units; }
    // The rule for the controls of the list (Cancel unless set).
    void set_after_drag(AfterDrag rule) { _after_drag = rule; }
    // A control whose rule differs from its list's, such as a group header among rows.
    static void set_after_drag(QWidget* control, AfterDrag rule);
    // Content moved per unit of pointer travel (1 = follows the finger).
    void set_drag_factor(double factor) { _factor = factor; }
    bool is_dragging() const { return _dragging; }

    // The content column, created with the area: add controls to its layout.
    QWidget* content() const { return widget(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool owns(QObject* o) const;
    AfterDrag rule_for(QWidget* pressed) const;

    double _threshold = DEFAULT_THRESHOLD;
    double _factor = 1.0;
    AfterDrag _after_drag = AfterDrag::Cancel;
    AfterDrag _drag_rule = AfterDrag::Cancel; // of the drag under way
    bool _pressing = false;
    bool _dragging = false;
    QPointF _press_pos;
    quint64 _press_time = 0;
    int _start_v = 0;
    int _start_h = 0;
    QPointer<QWidget> _pressed;
};

// The type a drag rule reads an event as: a press soon after a tap reaches the widgets as a
// double click, a press all the same.
QEvent::Type drag_event_type(const QEvent* event);

// Once a touch turns into a scroll, the buttons from w up to (not including) stop let go.
void let_go_of_buttons(QWidget* w, const QWidget* stop);

} // namespace sy::ui
