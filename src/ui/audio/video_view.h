#pragma once
#include <QImage>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace sy::ui {

// Draws the latest video frame scaled to fill the widget. Lets pointer events pass.
// A frame may come already made for where the view shows on its device (see place()):
// it is then laid down as it is, with nothing scaled on the painting thread.
class VideoView : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(QWidget* parent);
    // A frame at the video's own size.
    void set_frame(const QImage& frame);
    // A frame made for `made_for`, a rectangle in the device's pixels (see
    // ycbcr_to_rgb32_fitted); a null rectangle is the video's own size.
    void set_frame(const QImage& frame, const QRectF& made_for);
    const QImage& frame() const { return _frame; }
    // Where the view last showed on its device, in the device's pixels; none before its
    // first paint, or where the device turns or mirrors it.
    std::optional<QRectF> place() const { return _place; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _frame;
    QRectF _made_for;
    std::optional<QRectF> _place;
};

} // namespace sy::ui
