/*
 * Runs the gift code page and, behind a special code and a password, a console that grants items
 * and currency. Handlers only change flags and texts and then rebuild, and build turns those flags
 * into exactly one view. Redeeming may lead to the password popup, then to the console, a
 * category, for currency a quantity page, and finally a result popup that returns to the console.
 * The flags of earlier steps stay set underneath, so going back mostly means clearing the top one.
 * The code entry popup is the exception: it is opened over the current page without a rebuild.
 */
#include "ui/screens/redeem_code.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "platform/text.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
using palette::DIM;
using palette::GOLD_FILL;
using palette::PALE_GOLD;
using palette::REDEEM_RESULT_TEXT;
using palette::TEXT;
using palette::TITLE_GOLD;

// Repeats the look of field_style in style sheet form: same border colour, width, radius and fill.
// A change to one has to be made in the other for the two fields to keep matching.
const char* FIELD_STYLE =
    "QLineEdit { background: rgba(255,255,255,20); color: white; border: 2px solid rgb(200,170,105);"
    " border-radius: 10px; padding: 0 12px; selection-background-color: rgb(186,138,34); }";

// Popups are opaque so the page beneath never shows through their text.
StyleBox popup_box() { return StyleBox::framed(QColor(30, 28, 36), QColor(180, 150, 90), 2, 12); }

// Unlike the popup box, this fill has an alpha of 200 out of 255 and lets some of the background
// through.
StyleBox page_box() { return StyleBox::framed(QColor(18, 16, 22, 200), QColor(120, 104, 72), 2, 14); }

// The code field as a tappable box: the code in white, else the grey placeholder.
ButtonStyle field_style(bool empty) {
    ButtonStyle s = ButtonStyle::standard(24);
    const StyleBox box = StyleBox::framed(QColor(255, 255, 255, 20), QColor(200, 170, 105), 2, 10);
    // The hover fill is changed after this shared assignment; the other way round it would be
    // overwritten.
    s.normal = s.hover = s.pressed = box;
    s.hover.fill = QColor(255, 255, 255, 32);
    s.text = empty ? DIM : Qt::white;
    return s;
}

// The field belongs to its parent. It is shown explicitly because Qt keeps a child hidden when it
// is added to a parent that is already visible.
QLineEdit* put_field(QWidget* parent, const QRect& r, const QString& placeholder) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setAlignment(Qt::AlignCenter);
    set_font_px(field, 24);
    field->setStyleSheet(FIELD_STYLE);
    field->setGeometry(r);
    field->show();
    return field;
}

} // namespace

RedeemCodeScreen::RedeemCodeScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // The order matters: the gift codes are built from the config, and the console is given
    // *_codes, so each object must exist before the next one is made.
    _config = GiftCodeConfig::load(game().storage(), game().log());
    _codes = std::make_unique<GiftCodes>(gm(), game().data_manager(), game().log(), _config);
    _console = std::make_unique<GrantingConsole>(gm(), game().relic_manager(), *_codes, game().log());
    rebuild();
}

RedeemCodeScreen::~RedeemCodeScreen() = default;

void RedeemCodeScreen::on_back_request() { _on_back_pressed(); }

// Exactly one view, in this order.
void RedeemCodeScreen::build() {
    // These point into the view that is being replaced. The ones the new view needs are set again
    // when it is drawn.
    _input_popup = nullptr;
    _input_field = nullptr;
    _password_field = nullptr;
    // Later steps are tested before earlier ones, because the earlier flags stay set. On the
    // quantity page the category and console flags are true as well; clearing only the quantity
    // flag makes the next build show the category list again. A special message beats them all and
    // is drawn over the main page.
    if (!_special_message_text.empty()) {
        _show_main_page();
        _draw_special_message_popup();
    } else if (_show_console_result) {
        _show_console_result_popup();
    } else if (_show_quantity_page) {
        _show_quantity_page_ui();
    } else if (_show_console_category_page) {
        _show_category_selection_page();
    } else if (_show_password_popup) {
        _show_password_popup_ui();
    } else if (_show_console_page) {
        _show_console_page_ui();
    } else {
        _show_main_page();
    }
}

std::string RedeemCodeScreen::shown_state() const {
    // Covers the texts of the main page and its notice. Console state is left out; its handlers
    // call rebuild themselves.
    return "code:" + _typed_code + "\nresult:" + _result_text + "\nnotice:" + _special_message_text;
}

// Only the idle main page is redrawn, so an open popup or its field is never lost.
void RedeemCodeScreen::frame_step(double dt) {
    rebuild_each_second(dt, _input_open || !_result_text.empty() || _show_password_popup || console_shown());
}

// ---- main page ----------------------------------------------------------------------------

void RedeemCodeScreen::_show_main_page() {
    put_panel(this, QRect(40, 150, W - 80, 640), page_box());
    put_label(this, q("【兑换码】"), QRect(0, 180, W, 60), 38, PALE_GOLD);
    put_label(this, q("输入兑换码，领取江湖赠礼"), QRect(0, 242, W, 30), 18, DIM);

    const bool empty = _typed_code.empty();
    // This is a button that looks like a field: the text is edited in the popup it opens, and the
    // page only displays _typed_code.
    Button* field = put_button(this, empty ? q("请输入兑换码") : q(_typed_code), QRect(80, 300, W - 160, 66),
                               field_style(empty));
    connect(field, &QAbstractButton::clicked, this, [this] { open_input_popup(); });

    Button* redeem =
        put_button(this, q("确认兑换"), QRect(80, 396, 180, 62), ButtonStyle::tinted(GOLD_FILL, 24));
    connect(redeem, &QAbstractButton::clicked, this, [this] { _on_redeem_clicked(); });
    Button* clear = put_button(this, q("清空"), QRect(W - 260, 396, 180, 62), ButtonStyle::standard(24));
    connect(clear, &QAbstractButton::clicked, this, [this] { _on_clear_clicked(); });

    // The result stays up across rebuilds until it is replaced by another one or cleared with the
    // button.
    if (!_result_text.empty()) {
        put_panel(this, QRect(70, 486, W - 140, 280), StyleBox::flat(QColor(255, 255, 255, 12), 10));
        // Inset 16 pixels on each side of the panel: 86 - 70 = 16, and the width is 32 less than
        // the panel's.
        put_label(this, q(_result_text), QRect(86, 496, W - 172, 260), 20, REDEEM_RESULT_TEXT,
                  Qt::AlignHCenter | Qt::AlignTop, true);
    }

    Button* back =
        put_button(this, q("返回主界面"), QRect(W / 2 - 130, 830, 260, 66), ButtonStyle::standard(24));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
}

void RedeemCodeScreen::open_input_popup() {
    // Keeps a second tap from stacking another popup on the first and losing the pointer to it.
    if (_input_open) return;
    _input_open = true;
    _input_popup = new PopupLayer(this, QSize(460, 300), popup_box());
    Panel* panel = _input_popup->panel();
    put_label(panel, q("请输入兑换码："), QRect(0, 30, panel->width(), 40), 24, TITLE_GOLD);
    _input_field = put_field(panel, QRect(40, 92, panel->width() - 80, 64), q("输入兑换码"));
    // Starts from the current code, so it can be corrected instead of typed again.
    _input_field->setText(q(_typed_code));
    Button* ok = put_button(panel, q("确认"), QRect(50, 200, 160, 60), ButtonStyle::tinted(GOLD_FILL, 22));
    Button* cancel = put_button(panel, q("取消"), QRect(250, 200, 160, 60), ButtonStyle::standard(22));
    // A QPointer turns null when the field is destroyed, so the lambdas below fall back to empty
    // text instead of reading a dead widget.
    QPointer<QLineEdit> f = _input_field;
    connect(ok, &QAbstractButton::clicked, this, [this, f] { confirm_input(f ? f->text() : QString()); });
    connect(_input_field, &QLineEdit::returnPressed, this,
            [this, f] { confirm_input(f ? f->text() : QString()); });
    connect(cancel, &QAbstractButton::clicked, this, [this] { cancel_input(); });
    _input_popup->show_controls();
    _input_field->setFocus();
}

void RedeemCodeScreen::close_input_popup() {
    // Cleared before the null check, so the flag is reset even if the popup is already gone.
    _input_open = false;
    if (!_input_popup) return;
    _input_popup->hide();
    // Deletion is deferred because this runs inside a signal from a button or field in the popup;
    // deleting at once would destroy the sender while it is still emitting. hide() takes the popup
    // off the screen in the meantime.
    _input_popup->deleteLater();
    _input_popup = nullptr;
    _input_field = nullptr;
}

void RedeemCodeScreen::confirm_input(const QString& text) {
    // Confirming by key and by button both end here; whichever comes second finds the popup closed
    // and does nothing.
    if (!_input_open) return;
    // Surrounding blanks are dropped, so " abc " is stored as "abc". Text of blanks alone becomes
    // empty, and the page shows the placeholder again.
    _typed_code = trim(text.toStdString());
    close_input_popup();
    rebuild();
}

// Leaves _typed_code as it was before the popup opened; the edited text is dropped with the field.
void RedeemCodeScreen::cancel_input() {
    if (!_input_open) return;
    close_input_popup();
    rebuild();
}

void RedeemCodeScreen::_on_redeem_clicked() {
    const auto result = _codes->redeem(_typed_code);
    switch (result.outcome) {
    case GiftCodes::Outcome::ConsoleCode:
        // The console code is wiped from the page before the password is asked for, and no result
        // text is set.
        _typed_code.clear();
        _show_password_popup = true;
        break;
    case GiftCodes::Outcome::Redeemed:
        // A used code is removed, so another tap does not send it again. If special_message is not
        // empty, the next build puts it over the main page.
        _typed_code.clear();
        _result_text = result.text;
        _special_message_text = result.special_message;
        break;
    default:
        // On any other outcome the typed code stays in place for the player to correct.
        _result_text = result.text;
        break;
    }
    rebuild();
}

void RedeemCodeScreen::_on_clear_clicked() {
    _typed_code.clear();
    _result_text.clear();
    rebuild();
}

void RedeemCodeScreen::_on_back_pressed() { gm().change_scene(scene_path_for("main_game")); }

// No flag of its own: a non-empty _special_message_text is what makes build call this.
void RedeemCodeScreen::_draw_special_message_popup() {
    auto* popup = new PopupLayer(this, QSize(440, 360), popup_box());
    Panel* panel = popup->panel();
    put_label(panel, q("【温馨提示】"), QRect(0, 28, panel->width(), 44), 28, TITLE_GOLD);
    put_label(panel, q(_special_message_text), QRect(30, 90, panel->width() - 60, 170), 21, TEXT,
              Qt::AlignCenter, true);
    Button* ok =
        put_button(panel, q("我知道了"), QRect(130, 280, 180, 60), ButtonStyle::tinted(GOLD_FILL, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_special_message_closed(); });
    popup->show_controls();
}

void RedeemCodeScreen::_on_special_message_closed() {
    // Emptying the text is what closes the popup, since build tests nothing else for it.
    _special_message_text.clear();
    rebuild();
}

// ---- password -----------------------------------------------------------------------------

void RedeemCodeScreen::_show_password_popup_ui() {
    auto* popup = new PopupLayer(this, QSize(460, 300), popup_box());
    Panel* panel = popup->panel();
    put_label(panel, q("请输入密码："), QRect(0, 30, panel->width(), 40), 24, TITLE_GOLD);
    _password_field = put_field(panel, QRect(40, 92, panel->width() - 80, 64), q("输入密码"));
    // Typed characters appear as mask symbols; text() still returns the real input.
    _password_field->setEchoMode(QLineEdit::Password);
    Button* ok = put_button(panel, q("确认"), QRect(50, 200, 160, 60), ButtonStyle::tinted(GOLD_FILL, 22));
    Button* cancel = put_button(panel, q("取消"), QRect(250, 200, 160, 60), ButtonStyle::standard(22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_password_confirmed(); });
    connect(_password_field, &QLineEdit::returnPressed, this, [this] { _on_password_confirmed(); });
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_password_cancelled(); });
    popup->show_controls();
    _password_field->setFocus();
}

void RedeemCodeScreen::_on_password_confirmed() {
    // The flag drops on the first confirmation, so a second signal from key or button is ignored
    // and the password is checked once.
    if (!_show_password_popup) return;
    std::string typed = _password_field ? _password_field->text().toStdString() : std::string();
    // The secret leaves the field at once; it is never logged or kept.
    if (_password_field) _password_field->clear();
    const bool right = _codes->check_console_password(typed);
    // The popup closes whether the password was right or wrong. After a wrong one the main page
    // shows the error, and another try starts with redeeming the console code again.
    _show_password_popup = false;
    if (right) {
        _show_console_page = true;
        // The console starts without a category or a quantity left over from an earlier visit.
        _console_category.clear();
        _keypad.reset();
    } else {
        _result_text = "密码错误！";
    }
    rebuild();
}

// Returns to the main page without touching _result_text, so an earlier result is still shown.
void RedeemCodeScreen::_on_password_cancelled() {
    if (_password_field) _password_field->clear();
    _show_password_popup = false;
    rebuild();
}

// ---- console ------------------------------------------------------------------------------

void RedeemCodeScreen::_show_console_page_ui() {
    put_panel(this, QRect(40, 120, W - 80, 720), page_box());
    put_label(this, q("【控制台】"), QRect(0, 150, W, 60), 36, TITLE_GOLD);
    const auto& cats = GrantingConsole::categories();
    for (std::size_t i = 0; i < cats.size(); ++i) {
        // Fills three columns row by row. Index 4 gives column 1 and row 1, which puts the button
        // at x = 70 + 138 = 208 and y = 250 + 120 = 370.
        const int col = static_cast<int>(i % 3), row = static_cast<int>(i / 3);
        const std::string id = cats[i].id;
        Button* b = put_button(this, q(cats[i].name), QRect(70 + col * 138, 250 + row * 120, 124, 96),
                               ButtonStyle::standard(22));
        connect(b, &QAbstractButton::clicked, this, [this, id] { _on_console_category_selected(id); });
    }
    Button* back = put_button(this, q("返回"), QRect(W / 2 - 110, 740, 220, 64), ButtonStyle::standard(24));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_console_back(); });
}

void RedeemCodeScreen::_on_console_category_selected(const std::string& id) {
    // An unknown id is ignored, so the category page is not opened for it. _show_console_page
    // stays set and is where the back button returns to.
    if (!GrantingConsole::category(id)) return;
    _console_category = id;
    _show_console_category_page = true;
    rebuild();
}

void RedeemCodeScreen::_on_console_back() {
    // Leaves the console for the main page. Coming back takes the code and the password again, as
    // nothing remembers the earlier login.
    _show_console_page = false;
    _console_category.clear();
    rebuild();
}

void RedeemCodeScreen::_show_category_selection_page() {
    const GrantingConsole::Category* cat = GrantingConsole::category(_console_category);
    put_panel(this, QRect(40, 90, W - 80, 780), page_box());
    // An unknown category gets a blank title instead of a null access.
    put_label(this, q(cat ? cat->title : ""), QRect(0, 110, W, 56), 30, TITLE_GOLD);

    auto* list = new DragScrollArea(this);
    list->set_drag_factor(1.5);
    list->setGeometry(70, 180, W - 140, 560);
    // The rows are added through the content's own layout; the cast needs it to be a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(10);
    const auto entries = _console->entries(_console_category);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An entry without a name gets a single space as its caption and keeps its row, so row
        // numbers still match entry indices.
        auto* row = new Button(q(entries[i].name.empty() ? std::string(" ") : entries[i].name),
                               list->content(), ButtonStyle::standard(22));
        row->setFixedHeight(64);
        // Only the index is captured; the handler fetches the entries again, so both calls must
        // give them in the same order.
        connect(row, &QAbstractButton::clicked, this, [this, i] { _on_console_item_selected(i); });
        column->addWidget(row);
    }
    column->addStretch(1);
    list->show();

    Button* back = put_button(this, q("返回"), QRect(W / 2 - 110, 770, 220, 64), ButtonStyle::standard(24));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_console_category_back(); });
}

void RedeemCodeScreen::_on_console_category_back() {
    _show_console_category_page = false;
    _console_category.clear();
    rebuild();
}

void RedeemCodeScreen::_on_console_item_selected(std::size_t index) {
    const auto entries = _console->entries(_console_category);
    // The list is read afresh on the tap, so the index is checked against its present size.
    if (index >= entries.size()) return;
    if (_console_category == "currency") {
        // Currency needs an amount first, so the entry is stored for the quantity page; entries
        // itself ends with this call. The category flag stays set, which lets the back button
        // return to this list.
        _current_currency_item = entries[index];
        _show_quantity_page = true;
        rebuild();
        return;
    }
    // Everything but currency is granted by this one call, and its text goes to the result popup.
    _console_result_text = _console->choose(_console_category, entries[index]);
    _show_console_category_page = false;
    _show_console_result = true;
    rebuild();
}

void RedeemCodeScreen::_show_quantity_page_ui() {
    put_panel(this, QRect(40, 90, W - 80, 720), page_box());
    put_label(this, q("【输入数量】"), QRect(0, 110, W, 56), 32, TITLE_GOLD);
    put_label(this, q(strf("物品: %s", _current_currency_item.name.c_str())), QRect(0, 178, W, 36), 22, TEXT);
    // Read from the keypad on each build, which is why every key handler ends in a rebuild.
    put_label(this, q(strf("数量: %lld", static_cast<long long>(_keypad.value()))),
              QRect(60, 222, W - 120, 56), 30, Qt::white);

    const char* keys[4][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"清空", "0", "退格"}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            const std::string key = keys[r][c];
            // The last row starts at 300 + 3 * 96 = 588 and ends at 670, clear of the buttons at
            // 712.
            Button* b = put_button(this, q(key), QRect(100 + c * 118, 300 + r * 96, 104, 82),
                                   ButtonStyle::standard(26));
            connect(b, &QAbstractButton::clicked, this, [this, key] {
                if (key == "清空")
                    _on_qty_clear();
                else if (key == "退格")
                    _on_qty_backspace();
                else
                    _on_num_key_pressed(key[0] - '0');
            });
        }
    }
    Button* ok = put_button(this, q("确认获取"), QRect(90, 712, 170, 64), ButtonStyle::tinted(GOLD_FILL, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_qty_confirmed(); });
    Button* back = put_button(this, q("返回"), QRect(W - 260, 712, 170, 64), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_qty_back(); });
}

void RedeemCodeScreen::_on_num_key_pressed(int digit) {
    _keypad.digit(digit);
    rebuild();
}

void RedeemCodeScreen::_on_qty_clear() {
    _keypad.clear();
    rebuild();
}

void RedeemCodeScreen::_on_qty_backspace() {
    _keypad.backspace();
    rebuild();
}

void RedeemCodeScreen::_on_qty_confirmed() {
    // The flag is cleared below, so a second tap cannot grant the same amount twice.
    if (!_show_quantity_page) return;
    // Must come before the reset, which would discard the amount being granted.
    _console_result_text = _console->grant_currency(_current_currency_item, _keypad.value());
    _keypad.reset();
    _show_quantity_page = false;
    _show_console_category_page = false;
    _show_console_result = true;
    rebuild();
}

void RedeemCodeScreen::_on_qty_back() {
    // The entered amount is dropped, so the next currency does not start with it. Only the
    // quantity flag is cleared, and the category list comes back.
    _keypad.reset();
    _show_quantity_page = false;
    rebuild();
}

void RedeemCodeScreen::_show_console_result_popup() {
    auto* popup = new PopupLayer(this, QSize(440, 300), popup_box());
    Panel* panel = popup->panel();
    put_label(panel, q("获取成功"), QRect(0, 30, panel->width(), 48), 30, TITLE_GOLD);
    put_label(panel, q(_console_result_text), QRect(30, 96, panel->width() - 60, 100), 22, TEXT,
              Qt::AlignCenter, true);
    Button* ok = put_button(panel, q("确认"), QRect(140, 216, 160, 60), ButtonStyle::tinted(GOLD_FILL, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_console_result_close(); });
    popup->show_controls();
}

// Both ways into the result popup end here. The quantity and category flags are cleared and the
// console flag set, so the player lands on the category grid, not in the list the item came from.
void RedeemCodeScreen::_on_console_result_close() {
    _console_result_text.clear();
    _show_console_result = false;
    _show_console_category_page = false;
    _show_quantity_page = false;
    _show_console_page = true;
    rebuild();
}

} // namespace sy::ui
