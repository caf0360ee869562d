/*
 * Lists the save slots as buttons and deletes one after a confirmation. A tap goes to
 * _on_slot_pressed(), which opens a notice for the slot in play and a confirm popup for the
 * others. The slot waiting for an answer is kept in _pending_delete_slot, where 0 means none,
 * beside one flag for each popup. Whichever way a popup ends, its flag is cleared and
 * close_popup() removes it; a deletion also rebuilds the list.
 */
#include "ui/screens/delete_save.h"

#include <QLabel>
#include <QVBoxLayout>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

DeleteSaveScreen::DeleteSaveScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_image(BACKGROUND);
    // Must be read before build(), since the labels, the button colours and the tap handler all
    // compare against it.
    _current_slot = gm().current_slot();
    build();
}

QString DeleteSaveScreen::slot_text(int slot) const {
    // The current slot is tested first, so it reads " (当前)" whether or not it has a save yet.
    const char* state = slot == _current_slot                  ? " (当前)"
                        : game().save_manager().has_save(slot) ? " (已有存档)"
                                                               : " (空)";
    return QString::fromStdString(strf("存档 %d%s", slot, state));
}

void DeleteSaveScreen::build() {
    QLabel* title = make_label(this, QString::fromUtf8("【删除存档】"), 40, QColor(235, 215, 160));
    title->setGeometry(0, 70, BASE_WIDTH, 70);
    title->show();

    auto* list = new DragScrollArea(this);
    list->setGeometry(70, 180, 400, 600);
    // The cast is unchecked: the content widget has to carry a vertical box layout.
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(16);
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        const bool current = slot == _current_slot;
        auto* b =
            new Button(slot_text(slot), list->content(),
                       current ? ButtonStyle::greyed(26) : ButtonStyle::tinted(QColor(160, 45, 45), 26));
        b->setFixedHeight(90);
        connect(b, &QAbstractButton::clicked, this, [this, slot] { _on_slot_pressed(slot); });
        column->addWidget(b);
    }
    // Takes up the spare height, so the buttons stay together at the top.
    column->addStretch(1);
    list->show();

    auto* back = new Button(QString::fromUtf8("返回设置"), this, ButtonStyle::standard(24));
    back->setGeometry(150, 840, 240, 68);
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
    back->show();
}

void DeleteSaveScreen::_on_slot_pressed(int slot) {
    // The greyed button is still enabled, so its tap arrives here and is answered with the notice
    // instead of a deletion.
    if (slot == _current_slot) {
        if (!_is_showing_current_slot_popup) show_current_slot_popup();
        return;
    }
    // A second tap must not replace the pending slot while the popup on screen still names the
    // first one.
    if (_is_showing_confirm_popup) return;
    _pending_delete_slot = slot;
    show_confirm_popup();
}

void DeleteSaveScreen::show_current_slot_popup() {
    _is_showing_current_slot_popup = true;
    _current_slot_popup = new PopupLayer(this, QSize(400, 240));
    Panel* panel = _current_slot_popup->panel();
    QLabel* text = make_label(panel, QString::fromUtf8("不可选择当前存档！"), 26, QColor(240, 240, 240));
    text->setGeometry(0, 40, panel->width(), 70);
    auto* ok = new Button(QString::fromUtf8("确认"), panel, ButtonStyle::standard(22));
    ok->setGeometry(120, 150, 160, 60);
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_current_slot_popup_ok(); });
    _current_slot_popup->show_controls();
}

void DeleteSaveScreen::show_confirm_popup() {
    _is_showing_confirm_popup = true;
    _confirm_popup = new PopupLayer(this, QSize(440, 320));
    Panel* panel = _confirm_popup->panel();
    const QString message = QString::fromStdString(
        strf("是否要删除存档 %d？\n删除后该存档数据将被销毁且无法恢复！", _pending_delete_slot));
    // Wide enough that the warning's long line keeps its last words together.
    QLabel* text = make_label(panel, message, 21, QColor(240, 240, 240), Qt::AlignCenter, true);
    text->setGeometry(16, 30, panel->width() - 32, 170);

    auto* cancel = new Button(QString::fromUtf8("取消"), panel, ButtonStyle::standard(22));
    cancel->setGeometry(40, 230, 160, 60);
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_cancel_delete(); });
    auto* remove = new Button(QString::fromUtf8("删除"), panel, ButtonStyle::tinted(QColor(170, 40, 40), 22));
    remove->setGeometry(240, 230, 160, 60);
    connect(remove, &QAbstractButton::clicked, this, [this] {
        // Copied before the field is reset to 0, or the deletion would be asked for slot 0.
        const int slot = _pending_delete_slot;
        _is_showing_confirm_popup = false;
        _pending_delete_slot = 0;
        game().save_manager().delete_save(slot);
        close_popup(_confirm_popup);
        // The state in each label is read when its button is made, so the deleted slot shows "
        // (空)" only after the buttons are made again.
        rebuild();
    });
    _confirm_popup->show_controls();
}

void DeleteSaveScreen::_on_current_slot_popup_ok() {
    _is_showing_current_slot_popup = false;
    close_popup(_current_slot_popup);
}

void DeleteSaveScreen::_on_cancel_delete() {
    _is_showing_confirm_popup = false;
    _pending_delete_slot = 0;
    close_popup(_confirm_popup);
}

void DeleteSaveScreen::_on_back_pressed() { gm().change_scene(scene_path_for("settings")); }

// The back button closes a popup as its own 确认 or 取消 would, else leaves as "返回设置".
void DeleteSaveScreen::on_back_request() {
    if (fade_running()) return;
    if (_is_showing_confirm_popup) return _on_cancel_delete();
    if (_is_showing_current_slot_popup) return _on_current_slot_popup_ok();
    _on_back_pressed();
}

// The calls come from buttons inside the popup, whose click is still being delivered. Deleting at
// once would destroy the sender, so deleteLater() waits for the event loop. Taking the popup out
// of the screen's children and clearing the pointer ends its part in the screen right away.
void DeleteSaveScreen::close_popup(QPointer<PopupLayer>& popup) {
    if (!popup) return;
    popup->hide();
    popup->setParent(nullptr);
    popup->deleteLater();
    popup = nullptr;
}

} // namespace sy::ui
