/*
 * Shows the settings entries as a draggable column built from SETTINGS_OPTIONS, with a back button
 * below. A tap carries the entry's label to _on_option_pressed(), which looks the option up again
 * and acts on its action: a notice popup, save and quit, or a change of scene. The notice is the
 * one piece of state that changes after the build, and a back request closes it before it leaves
 * the screen.
 */
#include "ui/screens/settings.h"

#include <QLabel>
#include <QVBoxLayout>

#include "game/ambience/settings_menu.h"
#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/screen_host.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::DEVELOPER_INFO_YELLOW;
using palette::SETTINGS_ENTRY_GREY;
using palette::SETTINGS_POPUP_FILL;
using palette::TUTORIAL_BLUE;

// Picks the fill by label, grey unless one of the two named labels matches, and derives the other
// states from it: hover is 15% brighter, and pressed divides the brightness by 1.25, so 200
// becomes 160. A renamed label falls back to grey without any error.
ButtonStyle entry_style(const std::string& label) {
    ButtonStyle style = ButtonStyle::standard(22);
    QColor fill = SETTINGS_ENTRY_GREY;
    QColor text = Qt::white;
    if (label == "教程") fill = TUTORIAL_BLUE;
    if (label == "开发信息") {
        fill = DEVELOPER_INFO_YELLOW;
        text = Qt::black;
    }
    style.normal = StyleBox::framed(fill, Qt::white, 2, 8);
    style.hover = StyleBox::framed(fill.lighter(115), Qt::white, 2, 8);
    style.pressed = StyleBox::framed(fill.darker(125), Qt::white, 2, 8);
    style.text = text;
    return style;
}

} // namespace

SettingsScreen::SettingsScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_image(BACKGROUND);
    build();
}

// The order matters: a request during a fade is ignored, an open popup takes the next one, and
// only then does the screen go back.
void SettingsScreen::on_back_request() {
    if (fade_running()) return;
    if (_unavailable_popup) return _on_unavailable_popup_close();
    _on_back_pressed();
}

void SettingsScreen::build() {
    put_panel(this, QRect(0, 0, WIDTH, HEIGHT), StyleBox::flat(palette::SCRIM));
    put_label(this, q("【设置】"), QRect(0, 50, WIDTH, 70), 40, palette::PALE_GOLD);

    // About ten entries show at once; the rest come into view by dragging.
    _list = new DragScrollArea(this);
    _list->set_drag_factor(DRAG_FACTOR);
    // Each entry acts on its own tap, whether or not the touch moved before it.
    _list->set_after_drag(AfterDrag::Tap);
    // Ten entries have nine gaps between them, so one ENTRY_GAP is taken off again; 8 pixels are
    // added on top.
    _list->setGeometry(70, 140, 400, 10 * (ENTRY_HEIGHT + ENTRY_GAP) - ENTRY_GAP + 8);
    // The cast is unchecked and relies on the content widget's layout being a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(_list->content()->layout());
    column->setSpacing(ENTRY_GAP);
    for (const SettingsOption& option : SETTINGS_OPTIONS) {
        const QString label = q(option.label);
        auto* b = new Button(label, _list->content(), entry_style(option.label));
        b->setFixedHeight(ENTRY_HEIGHT);
        connect(b, &QAbstractButton::clicked, this, [this, label] { _on_option_pressed(label); });
        column->addWidget(b);
    }
    // Takes up spare height at the end, so the entries stay packed at the top.
    column->addStretch(1);
    _list->show();

    Button* back =
        put_button(this, q(SETTINGS_BACK_LABEL), QRect(150, 852, 240, 68), ButtonStyle::standard(24));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
}

void SettingsScreen::_on_option_pressed(const QString& label) {
    const std::string text = label.toStdString();
    game().log().info(strf("=== 设置选项被点击: %s ===", text.c_str()));
    const SettingsOption* option = settings_option(text);
    // A label with no matching option is logged above and otherwise ignored.
    if (!option) return;
    switch (option->action) {
    case SettingsAction::ShowUnavailable:
        _show_unavailable_popup();
        return;
    case SettingsAction::SaveAndQuit:
        _save_and_quit();
        return;
    case SettingsAction::OpenScreen:
        // A screen still to come answers as the music entries do.
        if (host().has_screen(option->screen))
            gm().change_scene(scene_path_for(option->screen));
        else
            _show_unavailable_popup();
        return;
    }
}

void SettingsScreen::_show_unavailable_popup() {
    // Closes a popup still open, so that at most one exists and the pointer is not overwritten
    // while in use.
    _on_unavailable_popup_close();
    _unavailable_popup = new PopupLayer(
        this, QSize(380, 220), StyleBox::framed(SETTINGS_POPUP_FILL, palette::GOLD, 2, 12), palette::SCRIM);
    _unavailable_popup->setObjectName(UNAVAILABLE_POPUP_NAME);
    Panel* panel = _unavailable_popup->panel();
    make_label(panel, q(SETTINGS_UNAVAILABLE_TEXT), 24, palette::TEXT)
        ->setGeometry(0, 40, panel->width(), 70);
    auto* ok = new Button(q("确认"), panel, ButtonStyle::standard(22));
    // Centred in the panel: at a width of 380 the button starts at 110.
    ok->setGeometry((panel->width() - 160) / 2, 140, 160, 56);
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_unavailable_popup_close(); });
    _unavailable_popup->show_controls();
}

// Does nothing when no popup is open, so callers need not check. The pointer is cleared first, so
// the next back request leaves the screen.
void SettingsScreen::_on_unavailable_popup_close() {
    if (!_unavailable_popup) return;
    PopupLayer* popup = _unavailable_popup;
    _unavailable_popup = nullptr;
    popup->hide();
    // Deferred because the popup's own button may be the caller, and its click signal is still
    // running.
    popup->deleteLater();
}

void SettingsScreen::_save_and_quit() {
    save_and_quit(game().game_manager(), game().save_manager(), game().log());
}

void SettingsScreen::_on_back_pressed() { gm().change_scene(scene_path_for("main_game")); }

} // namespace sy::ui
