#pragma once
#include <QImage>
#include <QWidget>

namespace sy::ui {

// Draws the latest video frame scaled to fill the widget. Lets pointer events pass.
class VideoView : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(QWidget* parent);
    void set_frame(const QImage& frame);
    const QImage& frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
};

} // namespace sy::ui
