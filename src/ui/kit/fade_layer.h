#pragma once
#include <QWidget>

namespace sy::ui {

// The black rectangle of screen fades, above every screen. It only draws: the host
// blocks pointer input itself while a fade runs.
class FadeLayer : public QWidget {
    Q_OBJECT
public:
    explicit FadeLayer(QWidget* canvas);
    void set_alpha(double alpha);
    double alpha() const { return _alpha; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _alpha = 0.0;
};

} // namespace sy::ui
