#pragma once
#include <QPointF>
#include <QPointer>
#include <QScrollArea>

namespace sy::ui {

// A scroll area moved by dragging anywhere on its content, as on a phone. A press that
// moves less than the threshold stays a tap on the control beneath; once it moves
// further it becomes a drag, and that control neither stays pressed nor gets the tap.
// The mouse wheel scrolls as usual.
class DragScrollArea : public QScrollArea {
    Q_OBJECT
public:
    static constexpr double DEFAULT_THRESHOLD = 10.0;

    explicit DragScrollArea(QWidget* parent);
    ~DragScrollArea() override;

    // Canvas units a press must travel before it counts as a drag.
    void set_drag_threshold(double units) { threshold_ = units; }
    // Content moved per unit of pointer travel (1 = follows the finger).
    void set_drag_factor(double factor) { factor_ = factor; }
    bool is_dragging() const { return dragging_; }

    // The content column, created with the area: add controls to its layout.
    QWidget* content() const { return widget(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool owns(QObject* o) const;

    double threshold_ = DEFAULT_THRESHOLD;
    double factor_ = 1.0;
    bool pressing_ = false;
    bool dragging_ = false;
    QPointF press_pos_;
    quint64 press_time_ = 0;
    int start_v_ = 0;
    int start_h_ = 0;
    QPointer<QWidget> pressed_;
};

} // namespace sy::ui
