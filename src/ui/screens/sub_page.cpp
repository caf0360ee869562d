/*
 * Supplies the common parts of simple pages: background, mask, title, way back, scrolling list,
 * switches and volume sliders. Widgets are created as children of the page or of a given parent,
 * so Qt's parent ownership deletes them. Both the back button and the back request end in leave(),
 * which goes to the scene named at construction.
 */
#include "ui/screens/sub_page.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

SubPage::SubPage(const ScreenContext& ctx, std::string back_scene, bool picture_background)
    : Screen(ctx), _back_scene(std::move(back_scene)) {
    if (picture_background)
        set_background_image(BACKGROUND);
    else
        set_background_color(Qt::black);
}

// The back button waits for a running fade, as the page's own taps do.
void SubPage::on_back_request() {
    if (!fade_running()) leave();
}

void SubPage::leave() { go_to(_back_scene.c_str()); }

void SubPage::go_to(const char* scene_name) { gm().change_scene(scene_path_for(scene_name)); }

// Put this before the page's other widgets, as later siblings are stacked above it.
void SubPage::put_mask() { put_panel(this, QRect(0, 0, WIDTH, HEIGHT), StyleBox::flat(palette::SCRIM)); }

QLabel* SubPage::put_title(const QString& text, int y) {
    return put_label(this, text, QRect(0, y, WIDTH, 70), 36, palette::PALE_GOLD);
}

Button* SubPage::put_back_button(const QString& label, const QRect& r) {
    Button* back = put_button(this, label, r, ButtonStyle::standard(24));
    connect(back, &QAbstractButton::clicked, this, [this] { leave(); });
    return back;
}

DragScrollArea* SubPage::put_drag_list(const QRect& r, int spacing) {
    auto* list = new DragScrollArea(this);
    list->set_drag_factor(1.5);
    // Their switches and buttons act on every tap, moved or not.
    list->set_after_drag(AfterDrag::Tap);
    list->setGeometry(r);
    // The cast is unchecked and relies on the list's content having a QVBoxLayout.
    static_cast<QVBoxLayout*>(list->content()->layout())->setSpacing(spacing);
    list->show();
    return list;
}

// Changes looks only. The caller keeps the setting itself and calls this again after each toggle.
void SubPage::show_switch(Button* b, bool on, SwitchTexts texts) {
    b->setText(q(on ? texts.on : texts.off));
    b->set_style(ButtonStyle::tinted(on ? palette::UPGRADE_GREEN : palette::SWITCH_RED, 20));
}

Button* SubPage::put_switch(QWidget* parent, const QRect& r, bool on, SwitchTexts texts) {
    auto* b = new Button(QString(), parent);
    b->setGeometry(r);
    show_switch(b, on, texts);
    // A child added to a parent that is already visible stays hidden until it is shown.
    b->show();
    return b;
}

QSlider* SubPage::put_volume_slider(QWidget* parent, const QRect& r, double volume,
                                    std::function<void(double)> on_change) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    // Rounding matters: 0.29 * 100 comes out just under 29 in binary and would be cut to 28.
    // Values outside 0 to 100 are clamped by the range. This runs before the connect below, so the
    // starting value does not trigger on_change.
    slider->setValue(static_cast<int>(std::lround(volume * 100.0)));
    slider->setGeometry(r);
    slider->setStyleSheet(
        "QSlider::groove:horizontal { height: 8px; background: #3a3a44; border-radius: 4px; }"
        "QSlider::sub-page:horizontal { background: #c9a13a; border-radius: 4px; }"
        "QSlider::handle:horizontal { width: 22px; margin: -8px 0; border-radius: 11px;"
        " background: #f0e0b0; }");
    // Reports the volume as a fraction in steps of 0.01. With the page as context object, the
    // connection ends when the page is destroyed.
    connect(slider, &QSlider::valueChanged, this,
            [on_change = std::move(on_change)](int value) { on_change(value / 100.0); });
    slider->show();
    return slider;
}

} // namespace sy::ui
