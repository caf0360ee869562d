/*
 * Lets the player browse accessories, open one and confirm a level-up or a reset. Four members
 * hold the whole view state: the selected id, the detail flag and two confirmation flags. The
 * button handlers change them and call rebuild(), and build() picks the confirmation, the detail
 * or the list from them, in that order. Records are read afresh from the player data on each
 * build, so a confirmed change shows on the page drawn after it.
 */
#include "ui/screens/accessory_screen.h"

#include <QVBoxLayout>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "game/gear/accessories.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
using palette::JADE;
using palette::JADE_ROW_BORDER;

} // namespace

AccessoryScreen::AccessoryScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // Runs before the first rebuild, so the first list already reads the records as this call
    // leaves them.
    Accessories(gm().get_player_data(), game().rng()).give_fallback_accessory();
    rebuild();
}

void AccessoryScreen::on_back_request() {
    // An open confirmation is closed first. The detail flag stays set, so one back request returns
    // to the detail page, the next to the list, and the one after that leaves the screen.
    if (any_confirm()) return _on_cancel();
    if (_detail_page) return _on_back_to_list();
    _on_back_pressed();
}

void AccessoryScreen::build() {
    // A confirmation returns here and so takes the place of the page, which is not drawn beneath
    // it.
    if (_show_upgrade_confirm)
        return _show_confirm("升级确认", "升级消耗: 100银两", &AccessoryScreen::_on_confirm_upgrade);
    if (_show_reforge_confirm)
        return _show_confirm("重铸确认", "重铸消耗: 1000银两", &AccessoryScreen::_on_confirm_reforge);
    if (_detail_page) {
        const json& rec =
            Accessories(gm().get_player_data(), game().rng())._get_accessory_by_id(_selected_accessory_id);
        // An id that yields an empty record falls through to the list instead of drawing a detail
        // page without data.
        if (!rec.empty()) return _show_detail_page(rec);
    }
    _show_list_page();
}

void AccessoryScreen::frame_step(double dt) { rebuild_each_second(dt, any_confirm()); }

void AccessoryScreen::_show_list_page() {
    put_label(this, q("【配饰管理】"), QRect(0, 60, W, 60), 34, palette::PALE_GOLD);
    const json& records = get_list(gm().get_player_data(), "accessories");
    if (records.empty()) put_label(this, q("暂无配饰"), QRect(0, 440, W, 50), 24, palette::MUTED_GREY);
    auto* list = new DragScrollArea(this);
    // The list runs from 140 down to H - 120, which leaves 36 pixels above the back button at H -
    // 84.
    list->setGeometry(40, 140, W - 80, H - 260);
    // The cast is unchecked and relies on the content widget carrying a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(12);
    for (const json& rec : records) {
        // Entries that are not JSON objects get no row, so the name, level and id readers below
        // only meet objects.
        if (!rec.is_object()) continue;
        auto* b =
            new Button(q(strf("%s (Lv.%lld)", accessory_display_name(rec).c_str(), ll(accessory_level(rec)))),
                       list->content(), ButtonStyle::standard(22));
        b->setFixedHeight(70);
        // The lambda keeps its own copy of the id, so a later click does not depend on the record
        // still being in place.
        const std::string id = get_text(rec, "id");
        connect(b, &QAbstractButton::clicked, this, [this, id] { _on_accessory_pressed(id); });
        column->addWidget(b);
    }
    // The stretch takes the spare height, so a few rows stay at the top at their fixed 70 pixels.
    column->addStretch(1);
    follow_finger(list); // the platform's own list scrolling
    list->show();
    // The rows come straight from the Button constructor and not from put_button, so they need
    // showing once the list is complete.
    show_new_children(list->content(), true);
    Button* back =
        put_button(this, q("返回"), QRect(W / 2 - 100, H - 84, 200, 60), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
}

void AccessoryScreen::_show_detail_page(const json& rec) {
    put_label(this, q("【配饰详情】"), QRect(0, 60, W, 60), 34, palette::PALE_GOLD);
    const json& attrs = get_list(rec, "attributes");
    // The frame grows by 42 per attribute. With three it is 266 high, and the last line starts 204
    // below its top and ends at 242, leaving 24 free.
    const QRect box(40, 150, W - 80, 140 + int(attrs.size()) * 42);
    put_panel(this, box, StyleBox::framed(QColor(30, 40, 38, 235), JADE_ROW_BORDER, 2, 12));
    put_label(this, q(accessory_display_name(rec)), QRect(box.x(), box.y() + 20, box.width(), 44), 28,
              palette::TITLE_GOLD);
    put_label(this, q(strf("等级: %lld / %lld", ll(accessory_level(rec)), ll(ACCESSORY_MAX_LEVEL))),
              QRect(box.x(), box.y() + 72, box.width(), 36), 21, palette::TEXT);
    for (std::size_t i = 0; i < attrs.size(); ++i)
        put_label(this, q(accessory_attribute_line(attrs[i])),
                  QRect(box.x(), box.y() + 120 + int(i) * 42, box.width(), 38), 21, JADE);
    // QRect::bottom() is y + height - 1, so with three attributes the frame ends at 415 and both
    // buttons start at 455.
    Button* up =
        put_button(this, q("升级"), QRect(W / 2 - 170, box.bottom() + 40, 150, 64), ButtonStyle::upgrade(24));
    connect(up, &QAbstractButton::clicked, this, [this] { _on_upgrade_pressed(); });
    Button* re = put_button(this, q("重铸"), QRect(W / 2 + 20, box.bottom() + 40, 150, 64),
                            ButtonStyle::tinted(QColor(40, 110, 96), 24));
    connect(re, &QAbstractButton::clicked, this, [this] { _on_reforge_pressed(); });
    Button* back =
        put_button(this, q("返回"), QRect(W / 2 - 100, H - 84, 200, 60), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_to_list(); });
}

void AccessoryScreen::_show_confirm(const char* title, const char* cost_line,
                                    void (AccessoryScreen::*confirm)()) {
    // Later siblings lie on top in Qt, so the order is veil, frame, texts, buttons. Made earlier,
    // the buttons would be covered by the panels that stop the pointer.
    auto* veil = put_panel(this, QRect(0, 0, W, H), StyleBox::flat(QColor(0, 0, 0, 204)));
    veil->set_stops_pointer(true);
    const QRect r(60, 340, W - 120, 260);
    put_panel(this, r, StyleBox::framed(QColor(30, 36, 34), JADE_ROW_BORDER, 3, 15))->set_stops_pointer(true);
    put_label(this, q(title), QRect(r.x(), r.y() + 24, r.width(), 44), 26, palette::TITLE_GOLD);
    put_label(this, q(cost_line), QRect(r.x(), r.y() + 90, r.width(), 40), 21, palette::GOLD);
    Button* ok = put_button(this, q("确认"), QRect(r.x() + 40, r.bottom() - 86, 150, 60),
                            ButtonStyle::tinted(palette::GOLD_FILL, 22));
    // The member pointer is captured by value, so one dialog serves both actions and calls
    // whichever handler build() passed in.
    connect(ok, &QAbstractButton::clicked, this, [this, confirm] { (this->*confirm)(); });
    Button* cancel = put_button(this, q("取消"), QRect(r.right() - 190, r.bottom() - 86, 150, 60),
                                ButtonStyle::standard(22));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_cancel(); });
}

void AccessoryScreen::_on_accessory_pressed(const std::string& acc_id) {
    // The id is copied before rebuild(), because acc_id refers to the string held by the pressed
    // button's own lambda.
    _selected_accessory_id = acc_id;
    _detail_page = true;
    rebuild();
}

void AccessoryScreen::_on_back_to_list() {
    _detail_page = false;
    rebuild();
}

void AccessoryScreen::_on_back_pressed() { gm().change_scene(scene_path_for("main_game")); }

void AccessoryScreen::_on_upgrade_pressed() {
    _show_upgrade_confirm = true;
    rebuild();
}

void AccessoryScreen::_on_reforge_pressed() {
    _show_reforge_confirm = true;
    rebuild();
}

void AccessoryScreen::_on_confirm_upgrade() {
    // The flag works as a one-time ticket: it is tested and cleared before the level-up, so a
    // second click that still arrives from the same dialog does nothing.
    if (!_show_upgrade_confirm) return;
    _show_upgrade_confirm = false;
    game().log().info(strf("确认升级配饰: %s", _selected_accessory_id.c_str()));
    Accessories(gm().get_player_data(), game().rng()).level_up_plain(_selected_accessory_id);
    // The detail flag is still set, so this returns to the detail page with the record as it now
    // stands.
    rebuild();
}

void AccessoryScreen::_on_confirm_reforge() {
    // The same one-time test as for the upgrade keeps one confirmation from resetting the
    // accessory twice.
    if (!_show_reforge_confirm) return;
    _show_reforge_confirm = false;
    game().log().info(strf("确认重铸配饰: %s", _selected_accessory_id.c_str()));
    Accessories(gm().get_player_data(), game().rng()).reset_plain(_selected_accessory_id);
    rebuild();
}

void AccessoryScreen::_on_cancel() {
    // Neither action has run at this point, so clearing both flags is all that cancelling takes,
    // whichever dialog was open.
    _show_upgrade_confirm = _show_reforge_confirm = false;
    rebuild();
}

} // namespace sy::ui
