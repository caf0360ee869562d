/*
 * Draws the player's shop and leads them through naming it, listing an item for sale and claiming
 * silver from sold slots. The view follows from the _show_ flags: a handler changes flags and
 * picked values, then calls rebuild(), and build() draws the one view those flags select. Listing
 * runs as a chain from slot to item to quantity to result, with _selected_slot, _selected_item and
 * _quantity carried between the views. The trading rules sit behind OwnShop, built over the player
 * record wherever one is needed. Between rebuilds, frame_step() rewrites only the countdown
 * labels.
 */
#include "ui/screens/my_shop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "game/core/currency.h"
#include "game/core/scene_paths.h"
#include "game/game.h"
#include "game/gear/inventory.h"
#include "platform/text.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/screen_drag_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;

StyleBox row_box() { return StyleBox::framed(QColor(34, 30, 38, 230), QColor(110, 94, 64), 2, 10); }
StyleBox popup_box() { return StyleBox::framed(QColor(30, 28, 36), QColor(180, 150, 90), 2, 14); }

// A popup drawn alone: the dim veil over the black ground and its framed panel.
Panel* popup_panel(QWidget* screen, const QRect& r) {
    // The veil is made first so that the panel lies above it, and whatever the caller adds
    // afterwards lies above both. Controls put on the screen before this call would end up under
    // the veil.
    auto* veil = put_panel(screen, QRect(0, 0, W, H), StyleBox::flat(palette::SOFT_SCRIM));
    veil->set_stops_pointer(true);
    auto* panel = put_panel(screen, r, popup_box());
    panel->set_stops_pointer(true);
    return panel;
}

// Splits seconds into hours, minutes and seconds: 3725 gives 3725 / 3600 = 1, 3725 / 60 % 60 = 2
// and 3725 % 60 = 5, so "01:02:05". Hours are not wrapped into days, and %02 is only a minimum
// width, so 360000 reads "100:00:00".
QString clock_text(std::int64_t s) {
    return q(strf("%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60)));
}

} // namespace

MyShopScreen::MyShopScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // While the item choice is up a drag anywhere scrolls it, and a moved touch picks nothing.
    _drag = new ScreenDragScroll(this, 1.5);
    _drag->set_after_drag(AfterDrag::Cancel);
    // Set before the first rebuild, so a shop that still needs a name opens on the name popup
    // instead of the main page. Nothing else on this screen tests needs_naming(), so cancelling
    // does lead to the main page.
    if (OwnShop(gm().get_player_data()).needs_naming()) _show_name_popup = true;
    // build() calls through _drag, so the drag helper has to exist before this first call.
    rebuild();
}

std::vector<OwnShop::SlotView> MyShopScreen::slot_views() const {
    // The slots are worked out against the current clock time on each call, so two calls can
    // differ even when the player did nothing in between.
    return OwnShop(gm().get_player_data())._get_shop_slot_views(game().clock().unix_now());
}

std::string MyShopScreen::shown_state() const {
    // The views first: a payout they fix belongs in the record's digest.
    const auto views = slot_views();
    // One character per slot in slot order, followed by the record's own digest. A slot that runs
    // out changes its character and so the whole text, while a countdown that merely loses a
    // second leaves it alone.
    std::string state;
    for (const auto& v : views)
        state += static_cast<char>('0' + static_cast<int>(v.state));
    return state + record_state();
}

// The main page's list and claim handlers do nothing while this holds, and frame_step() hands it
// on to the rebuild check.
bool MyShopScreen::any_popup() const {
    return _show_banned_popup || _show_name_popup || _show_item_select || _show_quantity_popup ||
           _show_result_popup;
}

void MyShopScreen::on_back_request() {
    // Tests the flags in the same order as build(), so back closes the view on show. The order
    // matters when the banned notice is up, because the name popup's flag is still set beneath it
    // and must survive this press.
    if (_show_banned_popup) return _on_banned_ok();
    if (_show_name_popup) return _on_cancel_name();
    if (_show_item_select) return _on_close_item_select();
    if (_show_quantity_popup) return _on_cancel_quantity();
    if (_show_result_popup) return _on_result_ok();
    _on_back_pressed();
}

void MyShopScreen::build() {
    // The pointers belong to the view being replaced. Each is cleared here and set again only by
    // the view that makes the widget, so a countdown or list from an earlier view is not touched
    // by mistake.
    _name_field = nullptr;
    _item_list = nullptr;
    _drag->set_list(nullptr);
    _countdowns.fill(nullptr);
    // The banned notice must come before the name popup: both flags are set while it shows, and
    // the other order would hide it.
    if (_show_banned_popup)
        _show_banned_popup_ui();
    else if (_show_name_popup)
        _show_name_popup_ui();
    else if (_show_item_select)
        _show_item_select_popup();
    else if (_show_quantity_popup)
        _show_quantity_popup_ui();
    else if (_show_result_popup)
        _show_result_popup_ui();
    else
        _show_main_page();
}

void MyShopScreen::frame_step(double dt) {
    // A false result ends the step here, so the labels below are not looked at on such a frame.
    if (!rebuild_each_second(dt, any_popup())) return;
    // A slot that changed state rebuilt the page; the seconds tick in their own labels.
    const auto views = slot_views();
    // Entries are null for slots that are not counting down, and for all slots while a popup is
    // up, since build() clears the array and only the main page fills it.
    for (std::size_t i = 0; i < _countdowns.size() && i < views.size(); ++i) {
        if (!_countdowns[i]) continue;
        const QString left = clock_text(views[i].seconds_left);
        // Compared first, so a label is written only when its shown second has changed.
        if (_countdowns[i]->text() != left) _countdowns[i]->setText(left);
    }
}

// ---- main page ----------------------------------------------------------------------------

void MyShopScreen::_show_main_page() {
    // Held by reference: the shop and the silver label read the same live record.
    PlayerRecord& player = gm().get_player_data();
    OwnShop shop(player);
    put_label(this, q(strf("【%s】", shop.title_name().c_str())), QRect(0, 24, W, 56), 32,
              palette::PALE_GOLD);
    put_label(this, q(strf("银两: %lld", ll(currency_balance(player, currency::SILVER)))),
              QRect(0, 82, W, 34), 22, palette::GOLD);

    // Taken once for the whole page, so a row's text, its countdown and its button agree on the
    // slot's state even if a sale runs out during the drawing.
    const auto views = slot_views();
    for (int i = 0; i < OwnShop::SLOT_COUNT; ++i) {
        const auto& v = views[static_cast<std::size_t>(i)];
        // Rows are 76 high at a step of 84, which leaves 8 between them. With eight slots the last
        // one starts at 128 + 7 * 84 = 716 and ends at 792, clear of the bottom buttons at 820.
        const QRect r(24, 128 + i * 84, W - 48, 76);
        put_panel(this, r, row_box());
        // A height of 48 set 14 down in a 76 high row leaves 14 below as well, so the button sits
        // in the middle.
        const QRect button_r(r.right() - 112, r.y() + 14, 100, 48);
        if (v.state == OwnShop::SlotState::Empty) {
            put_label(this, q("空槽位"), QRect(r.x() + 18, r.y(), 300, r.height()), 22, palette::DIM,
                      Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            put_label(this, q(v.item_name), QRect(r.x() + 16, r.y() + 6, 150, 32), 22, palette::TEXT,
                      Qt::AlignLeft | Qt::AlignVCenter);
            put_label(this, q(strf("数量: %lld", ll(v.quantity))), QRect(r.x() + 16, r.y() + 40, 120, 28), 16,
                      palette::DIM, Qt::AlignLeft | Qt::AlignVCenter);
            put_label(this, q(strf("单价: %lld银两", ll(v.unit_price))),
                      QRect(r.x() + 150, r.y() + 6, 140, 28), 16, palette::DIM,
                      Qt::AlignLeft | Qt::AlignVCenter);
            put_label(this, q(strf("总计: %lld银两", ll(v.total))), QRect(r.x() + 150, r.y() + 40, 150, 28),
                      16, palette::DIM, Qt::AlignLeft | Qt::AlignVCenter);
            // The label is kept under its slot's index, which is how frame_step() matches it to
            // the view with the new seconds.
            if (v.state == OwnShop::SlotState::CountingDown)
                _countdowns[static_cast<std::size_t>(i)] =
                    put_label(this, clock_text(v.seconds_left), QRect(r.x() + 280, r.y(), 96, r.height()), 19,
                              palette::CYAN);
            else
                // On one line beside the unit price, clear of the total below; smaller when the
                // payout is long.
                fit_label_text(put_label(this, QString(), QRect(r.x() + 262, r.y() + 6, 112, 28), 15,
                                         palette::GREEN, Qt::AlignRight | Qt::AlignVCenter),
                               q(strf("已出售 +%lld银两", ll(v.payout))), 11);
        }
        // Only a sold slot offers the claim. Empty and counting slots both get the listing button,
        // and OwnShop::_list_item has the last word on what such a slot takes.
        if (v.state == OwnShop::SlotState::Sold) {
            Button* b =
                put_button(this, q("领取"), button_r, ButtonStyle::tinted(palette::UPGRADE_GREEN, 20));
            // The slot number is captured by value, since the loop variable is long gone when the
            // click arrives.
            connect(b, &QAbstractButton::clicked, this, [this, i] { _on_claim_pressed(i); });
        } else {
            Button* b = put_button(this, q("上架"), button_r, ButtonStyle::tinted(palette::GOLD_FILL, 20));
            connect(b, &QAbstractButton::clicked, this, [this, i] { _on_list_pressed(i); });
        }
    }
    Button* rename = put_button(this, q("更改商铺名称"), QRect(40, 820, 220, 60), ButtonStyle::standard(20));
    connect(rename, &QAbstractButton::clicked, this, [this] { _on_rename_pressed(); });
    Button* back = put_button(this, q("返回"), QRect(W - 260, 820, 220, 60), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
}

void MyShopScreen::_on_list_pressed(int slot) {
    if (any_popup()) return;
    // The slot is remembered here and used only in _on_confirm_quantity(), after the item and
    // quantity views have come and gone.
    _selected_slot = slot;
    _show_item_select = true;
    rebuild();
}

void MyShopScreen::_on_claim_pressed(int slot) {
    if (any_popup()) return;
    // OwnShop does the claiming and returns the amount, which here serves only the log. The
    // rebuild then shows the new balance and slot state.
    const std::int64_t amount = OwnShop(gm().get_player_data())._on_claim_shop_reward(slot);
    game().log().info(strf("领取店铺收益: %lld 银两", ll(amount)));
    rebuild();
}

void MyShopScreen::_on_rename_pressed() {
    // Cleared so that renaming starts with an empty field showing its placeholder, not with text
    // left from an earlier try.
    _typed_name.clear();
    _show_name_popup = true;
    rebuild();
}

void MyShopScreen::_on_back_pressed() {
    // While a fade blocks input, another press must not start a second scene change.
    if (gm().fade_blocks_input()) return;
    gm().change_scene_with_fade(scene_path_for("exploration"));
}

// ---- naming -------------------------------------------------------------------------------

void MyShopScreen::_show_name_popup_ui() {
    Panel* p = popup_panel(this, QRect(50, 330, W - 100, 300));
    (void)p;
    put_label(this, q("请输入商铺名称"), QRect(50, 360, W - 100, 44), 26, palette::TITLE_GOLD);
    // A plain Qt child, not made by one of the put_ helpers, so it needs its own geometry and the
    // show() below: Qt does not show a child added to a parent that is already visible.
    _name_field = new QLineEdit(this);
    _name_field->setPlaceholderText(q("最多10个字"));
    _name_field->setAlignment(Qt::AlignCenter);
    set_font_px(_name_field, 24);
    _name_field->setStyleSheet(
        "QLineEdit { background: rgba(255,255,255,20); color: white; border: 2px solid "
        "rgb(200,170,105); border-radius: 10px; padding: 0 12px; }");
    _name_field->setGeometry(90, 424, W - 180, 62);
    // Brings back what was typed before a rebuild, for example when the banned notice closes and
    // this popup is drawn anew.
    _name_field->setText(q(_typed_name));
    // The field takes at most ten characters (code points, whatever their width).
    connect(_name_field, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Twelve pasted characters leave the first ten. The member takes the cut text at once, so
        // a rebuild in mid-typing loses nothing.
        const std::string cut = utf8_left(t.toStdString(), OwnShop::NAME_MAX_CHARS);
        _typed_name = cut;
        // Written back only when something was cut, because setText() moves the cursor to the end
        // and would disturb typing in the middle of the name. It does not emit textEdited, so this
        // handler is not entered again.
        if (cut != t.toStdString() && _name_field) _name_field->setText(q(cut));
    });
    // Enter takes the same path as the confirm button, including the check that the popup is still
    // up.
    connect(_name_field, &QLineEdit::returnPressed, this, [this] { _on_confirm_name(); });
    _name_field->show();
    Button* cancel = put_button(this, q("取消"), QRect(90, 530, 160, 60), ButtonStyle::standard(22));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_cancel_name(); });
    Button* ok = put_button(this, q("确认"), QRect(W - 250, 530, 160, 60),
                            ButtonStyle::tinted(palette::GOLD_FILL, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_confirm_name(); });
    _name_field->setFocus();
}

void MyShopScreen::_on_confirm_name() {
    if (!_show_name_popup) return;
    // Reads the field itself and cuts again, so the limit also holds for text that did not come
    // through textEdited. If the field is gone, the last typed text is used.
    if (_name_field) _typed_name = utf8_left(_name_field->text().toStdString(), OwnShop::NAME_MAX_CHARS);
    const auto& words = game().sensitive_word_manager();
    const auto outcome =
        OwnShop(gm().get_player_data())._on_confirm_name(_typed_name, [&words](const std::string& t) {
            return words.contains_sensitive_word(t);
        });
    // No rebuild here: the popup, its field and the cursor stay just as they are, and the player
    // can go on typing.
    if (outcome == OwnShop::Naming::Ignored) return;
    if (outcome == OwnShop::Naming::Banned) {
        // _show_name_popup and _typed_name are left alone on purpose of the return path: once the
        // notice closes, the same popup comes back with the refused text ready to edit.
        _show_banned_popup = true;
    } else {
        _show_name_popup = false;
        _typed_name.clear();
    }
    rebuild();
}

void MyShopScreen::_on_cancel_name() {
    // Nothing reaches OwnShop on this path, so the stored name stays as it was.
    _show_name_popup = false;
    _typed_name.clear();
    rebuild();
}

void MyShopScreen::_show_banned_popup_ui() {
    popup_panel(this, QRect(70, 360, W - 140, 240));
    put_label(this, q("提示"), QRect(70, 384, W - 140, 44), 26, palette::TITLE_GOLD);
    put_label(this, q("当前内容不可输入！"), QRect(70, 440, W - 140, 50), 22, palette::MESSAGE_RED);
    Button* ok = put_button(this, q("确认"), QRect(W / 2 - 80, 516, 160, 60), ButtonStyle::standard(22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_banned_ok(); });
}

void MyShopScreen::_on_banned_ok() {
    // Clears only its own flag. The name popup's flag is still set, so the rebuild leads back to
    // the naming view.
    _show_banned_popup = false;
    rebuild();
}

// ---- listing ------------------------------------------------------------------------------

void MyShopScreen::_show_item_select_popup() {
    popup_panel(this, QRect(30, 110, W - 60, 760));
    put_label(this, q("选择要上架的物品"), QRect(30, 130, W - 60, 48), 26, palette::TITLE_GOLD);
    _item_list = new DragScrollArea(this);
    // Hands the new list to the screen-wide drag. build() took the previous one away, so outside
    // this view a drag has no list to move.
    _drag->set_list(_item_list);
    _item_list->setGeometry(50, 190, W - 100, 580);
    // static_cast checks nothing at run time: the list's content must carry a QVBoxLayout, and a
    // change of layout there has to be followed here.
    auto* column = static_cast<QVBoxLayout*>(_item_list->content()->layout());
    column->setSpacing(10);
    const InventoryView bag(gm().get_player_data());
    // Goes through all sellable items, not just the owned ones. Those with a count of zero appear
    // in grey and without a pick button, which shows the player what could be sold.
    for (const auto& item : OwnShop::sellable_items()) {
        const std::int64_t owned = bag.count(item.name);
        auto* row = new Panel(_item_list->content(), row_box());
        row->setFixedHeight(78);
        const QColor ink = owned > 0 ? palette::TEXT : palette::MUTED_GREY;
        put_label(row, q(item.name), QRect(16, 0, 170, 78), 21, ink, Qt::AlignLeft | Qt::AlignVCenter);
        put_label(row, q(strf("%lld银两/个", ll(item.price))), QRect(180, 0, 110, 78), 17,
                  owned > 0 ? palette::GOLD : palette::MUTED_GREY);
        put_label(row, q(strf("x%lld", ll(owned))), QRect(290, 0, 60, 78), 18, ink);
        if (owned > 0) {
            // The lambda keeps its own copy of the name, so the button does not depend on the
            // loop's reference.
            const std::string name = item.name;
            Button* pick = put_button(row, q("选择"), QRect(350, 15, 70, 48),
                                      ButtonStyle::tinted(palette::GOLD_FILL, 18));
            connect(pick, &QAbstractButton::clicked, this, [this, name] { _on_item_chosen(name); });
        }
        column->addWidget(row);
    }
    // The stretch takes up spare height, which keeps a short list packed at the top.
    column->addStretch(1);
    _item_list->show();
    show_new_children(_item_list->content(), true);
    // A scroll bar clamps a value to its range, so the old position is restored only after the
    // rows are in and shown. The connection below comes later still, so a value clamped here does
    // not overwrite the remembered one.
    _item_list->verticalScrollBar()->setValue(_list_scroll);
    // The guarded pointer turns null when the list is destroyed, so a late signal cannot change
    // the position kept for the next opening.
    QPointer<DragScrollArea> list = _item_list;
    connect(_item_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, list](int v) {
        if (list) _list_scroll = v;
    });
    Button* close = put_button(this, q("关闭"), QRect(W / 2 - 90, 790, 180, 58), ButtonStyle::standard(22));
    connect(close, &QAbstractButton::clicked, this, [this] { _on_close_item_select(); });
}

void MyShopScreen::_on_item_chosen(const std::string& item_name) {
    if (!_show_item_select) return;
    _selected_item = item_name;
    // Each pick starts again at one, so a number chosen for another item is not carried over. The
    // slot from _on_list_pressed() stays.
    _quantity = 1;
    _show_item_select = false;
    _show_quantity_popup = true;
    rebuild();
}

void MyShopScreen::_on_close_item_select() {
    _show_item_select = false;
    rebuild();
}

void MyShopScreen::_show_quantity_popup_ui() {
    // Asked again on every drawing, because the limit depends on the item and the player's record
    // and is not stored on the screen.
    const std::int64_t max = OwnShop(gm().get_player_data())._get_max_quantity(_selected_item);
    popup_panel(this, QRect(50, 250, W - 100, 460));
    put_label(this, q("输入上架数量"), QRect(50, 274, W - 100, 46), 26, palette::TITLE_GOLD);
    put_label(this, q(strf("物品: %s", _selected_item.c_str())), QRect(50, 330, W - 100, 34), 21,
              palette::TEXT);
    put_label(this, q(strf("最大数量: %lld", ll(max))), QRect(50, 368, W - 100, 30), 18, palette::DIM);
    put_label(this, q(strf("%lld", ll(_quantity))), QRect(W / 2 - 70, 420, 140, 64), 36, Qt::white);
    Button* minus = put_button(this, q("-"), QRect(90, 424, 70, 56), ButtonStyle::standard(28));
    connect(minus, &QAbstractButton::clicked, this, [this] { _on_quantity_step(-1); });
    Button* plus = put_button(this, q("+"), QRect(W - 160, 424, 70, 56), ButtonStyle::standard(28));
    connect(plus, &QAbstractButton::clicked, this, [this] { _on_quantity_step(1); });
    Button* most = put_button(this, q("最大"), QRect(W / 2 - 60, 500, 120, 52), ButtonStyle::standard(20));
    connect(most, &QAbstractButton::clicked, this, [this] { _on_quantity_max(); });
    Button* cancel = put_button(this, q("取消"), QRect(90, 600, 160, 60), ButtonStyle::standard(22));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_cancel_quantity(); });
    Button* ok = put_button(this, q("确认上架"), QRect(W - 250, 600, 160, 60),
                            ButtonStyle::tinted(palette::GOLD_FILL, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_confirm_quantity(); });
}

void MyShopScreen::_on_quantity_step(int delta) {
    const std::int64_t max = OwnShop(gm().get_player_data())._get_max_quantity(_selected_item);
    // With a limit of 5, a step up from 5 stays at 5 and a step down from 1 stays at 1. std::clamp
    // needs its low bound not above its high one, so a limit of 0 is raised to 1 and the quantity
    // shown never drops below 1.
    _quantity = std::clamp<std::int64_t>(_quantity + delta, 1, std::max<std::int64_t>(1, max));
    rebuild();
}

void MyShopScreen::_on_quantity_max() {
    // The same floor of 1 as in _on_quantity_step(), for when the limit comes back as 0.
    _quantity = std::max<std::int64_t>(1, OwnShop(gm().get_player_data())._get_max_quantity(_selected_item));
    rebuild();
}

void MyShopScreen::_on_confirm_quantity() {
    // Once the popup's flag is cleared, a further press returns here and lists nothing more.
    if (!_show_quantity_popup) return;
    const std::int64_t added =
        OwnShop(gm().get_player_data())
            ._list_item(_selected_slot, _selected_item, _quantity, game().clock().unix_now(), game().rng());
    _show_quantity_popup = false;
    // The message uses the amount OwnShop reports as added, not the amount asked for. With nothing
    // added there is no result popup, and the rebuild goes straight back to the main page.
    if (added > 0) {
        _result_text = strf("%s x%lld 已上架！", _selected_item.c_str(), ll(added));
        _show_result_popup = true;
    }
    rebuild();
}

void MyShopScreen::_on_cancel_quantity() {
    _show_quantity_popup = false;
    rebuild();
}

void MyShopScreen::_show_result_popup_ui() {
    popup_panel(this, QRect(70, 360, W - 140, 240));
    put_label(this, q("操作成功"), QRect(70, 384, W - 140, 44), 26, palette::TITLE_GOLD);
    put_label(this, q(_result_text), QRect(80, 440, W - 160, 50), 22, palette::TEXT, Qt::AlignCenter, true);
    Button* ok = put_button(this, q("确定"), QRect(W / 2 - 80, 516, 160, 60),
                            ButtonStyle::tinted(palette::GOLD_FILL, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_result_ok(); });
}

void MyShopScreen::_on_result_ok() {
    _show_result_popup = false;
    // The text lives only as long as its popup; the next successful listing writes its own.
    _result_text.clear();
    rebuild();
}

} // namespace sy::ui
