#pragma once
#include <QString>
#include <QWidget>

#include "platform/frame_demand.h"

namespace sy::ui {

// A short message at the top of the canvas that goes by itself and never takes a tap,
// so the player reads it without stopping what they do.
class NoticeLayer : public QWidget {
    Q_OBJECT
public:
    static constexpr double SHOW_SECONDS = 3.0;
    static constexpr double FADE_SECONDS = 0.5;

    explicit NoticeLayer(QWidget* canvas);
    // Shows text anew (a notice already shown is replaced).
    void show_notice(const QString& text);
    // Advances the notice's own clock by dt seconds.
    void step(double dt);
    bool showing() const { return isVisible(); }
    // One frame when the notice starts to fade, then every frame until it is gone.
    FrameDemand frame_demand() const;
    const QString& text() const { return _text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    double _age = 0.0;
};

} // namespace sy::ui
