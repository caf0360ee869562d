#pragma once
#include <QRect>
#include <QString>

#include <functional>
#include <string>

#include "ui/kit/screen.h"

class QLabel;
class QSlider;

namespace sy::ui {

class Button;
class DragScrollArea;

// A reading or settings page behind the settings menu (or the hub): one way back, which
// the handset's back button takes as well.
class SubPage : public Screen {
    Q_OBJECT
public:
    static constexpr const char* BACKGROUND = "assets/images/bg.png";

    // back_scene: the screen "back" opens. With the picture, the shared backdrop lies under
    // a 70 % black mask (drawn by put_mask); without it the page is black.
    SubPage(const ScreenContext& ctx, std::string back_scene, bool picture_background = true);

    void on_back_request() override;

protected:
    // What the page's back button does; by default it opens the back screen.
    virtual void leave();
    void go_to(const char* scene_name);

    void put_mask();
    QLabel* put_title(const QString& text, int y = 50);
    Button* put_back_button(const QString& label, const QRect& r);
    // A column scrolled by dragging anywhere on it, moving 1.5 times the finger.
    DragScrollArea* put_drag_list(const QRect& r, int spacing);

public:
    // A switch shows its state as text: green when on, red when off.
    struct SwitchTexts {
        const char* on;
        const char* off;
    };
    static constexpr SwitchTexts ENABLE_TEXTS{"启用", "禁用"};

protected:
    static void show_switch(Button* b, bool on, SwitchTexts texts = ENABLE_TEXTS);
    Button* put_switch(QWidget* parent, const QRect& r, bool on, SwitchTexts texts = ENABLE_TEXTS);
    // A volume slider from 0 to 1 in steps of 0.01; on_change gets the new volume.
    QSlider* put_volume_slider(QWidget* parent, const QRect& r, double volume,
                               std::function<void(double)> on_change);

private:
    std::string _back_scene;
};

} // namespace sy::ui
