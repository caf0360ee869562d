/*
 * Draws the merchant's pages and popups from a small set of state members and carries out the
 * player's choices. build() picks exactly one view: a popup if one of the four popup flags is set,
 * otherwise the page named in _current_page. The button handlers change those members first and
 * then call rebuild(), so what is on screen follows from the state. Prices, balances and stock
 * come from SoulMerchant, which is constructed over the player data each time it is needed, so no
 * amount is kept in the screen itself.
 */
#include "ui/screens/supernatural_merchant.h"

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "game/gear/soul_merchant.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
using palette::SOUL_FILL;
using palette::SOUL_VIOLET;

StyleBox popup_box() { return StyleBox::framed(QColor(30, 28, 36), QColor(150, 120, 200), 2, 14); }
StyleBox box_box() { return StyleBox::framed(QColor(40, 32, 56, 230), QColor(150, 120, 200), 2, 12); }

// Lays the ground for a popup: a veil over the whole screen, then the framed panel. Call it before
// adding the popup's own labels and buttons, because later children are stacked above earlier ones
// and the veil would otherwise cover them.
void popup_frame(QWidget* screen, const QRect& r) {
    auto* veil = put_panel(screen, QRect(0, 0, W, H), StyleBox::flat(palette::SOFT_SCRIM));
    // Veil and panel both stop the pointer, so a tap beside the popup's buttons goes no further
    // than the popup.
    veil->set_stops_pointer(true);
    auto* panel = put_panel(screen, r, popup_box());
    panel->set_stops_pointer(true);
}

} // namespace

SupernaturalMerchantScreen::SupernaturalMerchantScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // The first drawing is started here because a virtual call made inside the base constructor
    // would not reach this class's build().
    rebuild();
}

// Steps back one level at a time: an open popup is closed first, then a sub-page returns to the
// main page, and only from the main page is the screen left. With the detail popup open on the
// medicine page, three presses are needed to get out.
void SupernaturalMerchantScreen::on_back_request() {
    if (any_popup()) return _on_close_popup();
    if (_current_page != "main") return _on_page_back();
    _on_exit_pressed();
}

// The order of the tests is the priority: a popup flag wins over the page. The page is not drawn
// while a popup is up, so its buttons cannot open a second one. A page name other than "exchange"
// or "medicine" falls through to the main page.
void SupernaturalMerchantScreen::build() {
    if (_show_detail)
        _show_item_detail_popup();
    else if (_show_confirm)
        _show_confirm_popup();
    else if (_show_shortfall)
        _show_shortfall_popup();
    else if (_show_submit_popup)
        _show_submit_selection_popup();
    else if (_current_page == "exchange")
        _show_exchange_page();
    else if (_current_page == "medicine")
        _show_medicine_page();
    else
        _show_main_page();
}

void SupernaturalMerchantScreen::frame_step(double dt) { rebuild_each_second(dt, any_popup()); }

// Shared head of the three pages. The balance is read from the player data at each drawing, so a
// purchase or a submission shows up with the next rebuild.
void SupernaturalMerchantScreen::put_title_and_copper(const char* title) {
    put_label(this, q(title), QRect(0, 120, W, 64), 36, SOUL_VIOLET);
    const SoulMerchant m(gm().get_player_data());
    put_label(this, q(strf("魂铜: %lld", ll(m.soul_copper()))), QRect(0, 196, W, 40), 24, palette::GOLD);
}

void SupernaturalMerchantScreen::_show_main_page() {
    put_title_and_copper("【灵异商人】");
    put_label(this, q("夜色里，一盏青灯下，商人压低了嗓音：\n“魂魄之物，我来收；聚魂之散，我来卖。”"),
              QRect(50, 260, W - 100, 120), 19, palette::DIM, Qt::AlignCenter, true);
    Button* ex =
        put_button(this, q("兑换"), QRect(W / 2 - 130, 420, 260, 72), ButtonStyle::tinted(SOUL_FILL, 26));
    connect(ex, &QAbstractButton::clicked, this, [this] { _on_exchange_pressed(); });
    Button* sub =
        put_button(this, q("提交"), QRect(W / 2 - 130, 520, 260, 72), ButtonStyle::tinted(SOUL_FILL, 26));
    connect(sub, &QAbstractButton::clicked, this, [this] { _on_submit_pressed(); });
    Button* out = put_button(this, q("退出"), QRect(W / 2 - 130, 760, 260, 66), ButtonStyle::standard(24));
    connect(out, &QAbstractButton::clicked, this, [this] { _on_exit_pressed(); });
}

void SupernaturalMerchantScreen::_show_exchange_page() {
    put_title_and_copper("【兑换】");
    Button* box =
        put_button(this, q("药物"), QRect(W / 2 - 150, 300, 300, 150), ButtonStyle::tinted(SOUL_FILL, 30));
    connect(box, &QAbstractButton::clicked, this, [this] { _on_medicine_box_pressed(); });
    Button* back = put_button(this, q("返回"), QRect(W / 2 - 130, 760, 260, 66), ButtonStyle::standard(24));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_page_back(); });
}

void SupernaturalMerchantScreen::_show_medicine_page() {
    put_title_and_copper("【药物】");
    put_panel(this, QRect(40, 280, W - 80, 100), box_box());
    Button* name =
        put_button(this, q(SoulMerchant::SOUL_POWDER), QRect(56, 300, 150, 60), ButtonStyle::standard(22));
    connect(name, &QAbstractButton::clicked, this,
            [this] { _on_item_name_pressed(SoulMerchant::SOUL_POWDER); });
    put_label(this, q(strf("%lld魂铜", ll(SoulMerchant::SOUL_POWDER_PRICE))), QRect(216, 300, 130, 60), 21,
              palette::GOLD);
    // The test decides label, style and behaviour together: without enough soul copper the button
    // is grey and gets no click handler at all. The purchase itself reports its own result later,
    // so this test only governs what is offered.
    const bool affordable = SoulMerchant(gm().get_player_data()).can_afford_soul_powder();
    Button* buy =
        put_button(this, affordable ? q("购买") : q("魂铜不足"), QRect(W - 196, 300, 140, 60),
                   affordable ? ButtonStyle::tinted(palette::GOLD_FILL, 22) : ButtonStyle::greyed(20));
    if (affordable) connect(buy, &QAbstractButton::clicked, this, [this] { _on_buy_pressed(); });
    Button* back = put_button(this, q("返回"), QRect(W / 2 - 130, 760, 260, 66), ButtonStyle::standard(24));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_page_back(); });
}

// Shows the lines SoulMerchant gives for _detail_item, the first as a heading and the rest as
// wrapped body text. With no lines, the popup holds just its close button.
void SupernaturalMerchantScreen::_show_item_detail_popup() {
    const QRect r(50, 240, W - 100, 460);
    popup_frame(this, r);
    Button* close = put_button(this, q("×"), QRect(r.right() - 58, r.y() + 12, 46, 46),
                               ButtonStyle::tinted(QColor(176, 48, 44), 26));
    connect(close, &QAbstractButton::clicked, this, [this] { _on_close_popup(); });
    const auto lines = SoulMerchant::item_detail_lines(game().storage(), _detail_item);
    int y = r.y() + 30;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The heading starts at y = 270 and moves the next line down 56, to 326; each body line
        // then moves on by 64, to 390, 454 and so on. The panel ends at 700, so five body lines
        // fit under the heading: the fifth spans 582 to 642, while a sixth would reach 706.
        const bool head = i == 0;
        // The text begins 28 in from the left and is 90 narrower than the panel, so it stops just
        // short of the close button in the corner.
        QLabel* l =
            put_label(this, q(lines[i]), QRect(r.x() + 28, y, r.width() - 90, head ? 46 : 60), head ? 28 : 19,
                      head ? SOUL_VIOLET : palette::DETAIL_TEXT, Qt::AlignLeft | Qt::AlignVCenter, true);
        (void)l;
        y += head ? 56 : 64;
    }
}

// Asks before buying. Nothing is taken from the player until the confirm handler runs; cancelling
// merely clears the flag and returns to the page underneath.
void SupernaturalMerchantScreen::_show_confirm_popup() {
    const QRect r(60, 320, W - 120, 300);
    popup_frame(this, r);
    put_label(this, q("购买确认"), QRect(r.x(), r.y() + 24, r.width(), 44), 26, palette::TITLE_GOLD);
    put_label(this, q(strf("是否购买【%s】？", SoulMerchant::SOUL_POWDER)),
              QRect(r.x(), r.y() + 84, r.width(), 40), 22, palette::TEXT);
    put_label(this, q(strf("价格: %lld 魂铜", ll(SoulMerchant::SOUL_POWDER_PRICE))),
              QRect(r.x(), r.y() + 130, r.width(), 36), 20, palette::GOLD);
    Button* cancel =
        put_button(this, q("取消"), QRect(r.x() + 40, r.bottom() - 90, 150, 60), ButtonStyle::standard(22));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_cancel_buy(); });
    Button* ok = put_button(this, q("确认"), QRect(r.right() - 190, r.bottom() - 90, 150, 60),
                            ButtonStyle::tinted(palette::GOLD_FILL, 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_confirm_buy(); });
}

// Tells why a purchase failed. _shortfall_text has to be set before the flag leads build() here;
// _on_confirm_buy() does both.
void SupernaturalMerchantScreen::_show_shortfall_popup() {
    const QRect r(70, 360, W - 140, 240);
    popup_frame(this, r);
    put_label(this, q("资源不足"), QRect(r.x(), r.y() + 24, r.width(), 44), 26, palette::TITLE_GOLD);
    put_label(this, q(_shortfall_text), QRect(r.x(), r.y() + 84, r.width(), 44), 22, palette::MESSAGE_RED);
    Button* ok =
        put_button(this, q("确定"), QRect(W / 2 - 80, r.bottom() - 84, 160, 60), ButtonStyle::standard(22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_shortfall_ok(); });
}

// Lists each item the merchant accepts with the number held and the reward per piece. Items not
// held stay in the list, greyed and without a submit button, so the player can see what could be
// brought.
void SupernaturalMerchantScreen::_show_submit_selection_popup() {
    const QRect r(40, 250, W - 80, 460);
    popup_frame(this, r);
    put_label(this, q("选择要提交的物品"), QRect(r.x(), r.y() + 24, r.width(), 44), 26, palette::TITLE_GOLD);
    Button* close = put_button(this, q("×"), QRect(r.right() - 58, r.y() + 12, 46, 46),
                               ButtonStyle::tinted(QColor(176, 48, 44), 26));
    connect(close, &QAbstractButton::clicked, this, [this] { _on_close_popup(); });
    const SoulMerchant m(gm().get_player_data());
    const auto& rows = SoulMerchant::_submit_items();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are 110 apart and 94 high, which leaves a gap of 16: row 0 spans y 350 to 444, row
        // 1 starts at 460. The panel ends at 710, so three rows fit (the third ends at 664) and a
        // fourth would run over the edge.
        const QRect row(r.x() + 20, r.y() + 100 + int(i) * 110, r.width() - 40, 94);
        put_panel(this, row, box_box());
        const std::int64_t held = m.held(rows[i].name);
        if (held > 0) {
            put_label(this, q(rows[i].name), QRect(row.x() + 16, row.y(), 130, row.height()), 22,
                      palette::TEXT, Qt::AlignLeft | Qt::AlignVCenter);
            put_label(this, q(strf("×%lld", ll(held))), QRect(row.x() + 140, row.y(), 70, row.height()), 20,
                      palette::TEXT);
            put_label(this, q(strf("%lld魂铜/个", ll(rows[i].soul_copper_reward))),
                      QRect(row.x() + 208, row.y(), 110, row.height()), 18, palette::GOLD);
            Button* b = put_button(this, q("提交"), QRect(row.right() - 104, row.y() + 20, 90, 54),
                                   ButtonStyle::tinted(SOUL_FILL, 20));
            // The handler captures the row index and looks the item up again when clicked, so the
            // index must mean the same entry in _submit_items() then as now.
            connect(b, &QAbstractButton::clicked, this, [this, i] { _on_submit_item_from_popup(i); });
        } else {
            put_label(this, q(rows[i].name), QRect(row.x() + 16, row.y(), 130, row.height()), 22,
                      palette::MUTED_GREY, Qt::AlignLeft | Qt::AlignVCenter);
            put_label(this, q("(无库存)"), QRect(row.x() + 160, row.y(), 150, row.height()), 19,
                      palette::MUTED_GREY);
        }
    }
}

// ---- actions ------------------------------------------------------------------------------

void SupernaturalMerchantScreen::_on_exchange_pressed() {
    _current_page = "exchange";
    rebuild();
}

void SupernaturalMerchantScreen::_on_medicine_box_pressed() {
    _current_page = "medicine";
    rebuild();
}

void SupernaturalMerchantScreen::_on_submit_pressed() {
    _show_submit_popup = true;
    rebuild();
}

// The name is kept in a member because build() takes no arguments and needs it again whenever the
// popup is redrawn.
void SupernaturalMerchantScreen::_on_item_name_pressed(const std::string& name) {
    _detail_item = name;
    _show_detail = true;
    rebuild();
}

void SupernaturalMerchantScreen::_on_buy_pressed() {
    if (any_popup()) return;
    _show_confirm = true;
    rebuild();
}

// Clears the confirm flag before buying, so a second call finds it false and returns without
// buying again. A successful purchase sets no other flag and the rebuild goes back to the page
// that opened the popup. Each failure sets its text and opens the shortfall popup in place of the
// confirmation.
void SupernaturalMerchantScreen::_on_confirm_buy() {
    if (!_show_confirm) return;
    _show_confirm = false;
    switch (SoulMerchant(gm().get_player_data())._on_confirm_buy()) {
    case SoulMerchant::Purchase::Bought:
        break;
    case SoulMerchant::Purchase::ShortOfCopper:
        _shortfall_text = "魂铜不足";
        _show_shortfall = true;
        break;
    case SoulMerchant::Purchase::StackFull:
        _shortfall_text = "聚魂散已达上限";
        _show_shortfall = true;
        break;
    }
    rebuild();
}

void SupernaturalMerchantScreen::_on_cancel_buy() {
    _show_confirm = false;
    rebuild();
}

void SupernaturalMerchantScreen::_on_shortfall_ok() {
    _show_shortfall = false;
    rebuild();
}

// Acts only while the submit popup is open and the index lies inside the list, so a late or
// repeated click hands nothing in. Afterwards the popup closes and the main page shows the
// balance.
void SupernaturalMerchantScreen::_on_submit_item_from_popup(std::size_t row) {
    if (!_show_submit_popup) return;
    const auto& rows = SoulMerchant::_submit_items();
    if (row >= rows.size()) return;
    SoulMerchant(gm().get_player_data())._on_submit_item_from_popup(rows[row]);
    _show_submit_popup = false;
    _current_page = "main";
    rebuild();
}

// Clears the four flags at once, whichever popup was open. _current_page is left alone, so closing
// the detail popup returns to the medicine page and closing the submit popup to the main page.
void SupernaturalMerchantScreen::_on_close_popup() {
    _show_detail = _show_confirm = _show_shortfall = _show_submit_popup = false;
    rebuild();
}

// Goes straight to the main page from either sub-page: back from "medicine" does not stop at
// "exchange".
void SupernaturalMerchantScreen::_on_page_back() {
    _current_page = "main";
    rebuild();
}

void SupernaturalMerchantScreen::_on_exit_pressed() {
    // A press during a fade that blocks input is dropped, so a repeated tap does not ask for the
    // scene change again.
    if (gm().fade_blocks_input()) return;
    gm().change_scene_with_fade(scene_path_for("exploration"));
}

} // namespace sy::ui
