/*
 * Draws the mail list and the popup of one mail, and turns taps into claims and removals on
 * _mailbox. The handlers change only the selection, the popup flag or the mailbox; build() then
 * makes all the widgets again from that state. A mail is known by its index, held in _selected
 * while its popup is open. Since a rebuild replaces the list widget, the scroll position is kept
 * in _saved_scroll_position and given to the next list.
 */
#include "ui/screens/mailbox.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "game/game.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::GOLD;
using palette::GREEN;
using palette::MUTED_GREY;
using palette::TEXT;
// The mark of a mail still to claim, bright on its gold-brown row.
using palette::MAIL_CLAIMED_FILL;
using palette::MAIL_WAITING_FILL;
using palette::MAIL_WAITING_YELLOW;

constexpr int W = Screen::WIDTH;
constexpr int LIST_X = 30;
// The list ends at 118 + 720 = 838, which leaves 26 above the back button at 864.
constexpr int LIST_Y = 118;
constexpr int LIST_W = W - 2 * LIST_X;
constexpr int LIST_H = 720;
constexpr int ROW_H = 78;
constexpr int POPUP_W = 500;

// A mail row: a flat button carrying the title on the left and the state on the right.
Button* make_mail_row(QWidget* parent, const MailView& mail) {
    const QColor fill = mail.claimed ? MAIL_CLAIMED_FILL : MAIL_WAITING_FILL;
    ButtonStyle style = ButtonStyle::tinted(fill, 20);
    style.normal.radius = style.hover.radius = style.pressed.radius = 10;
    auto* row = new Button(QString(), parent, style);
    row->setFixedHeight(ROW_H);
    auto* title = make_label(row, q(mail.title), 22, TEXT, Qt::AlignLeft | Qt::AlignVCenter);
    title->setGeometry(22, 0, LIST_W - 160, ROW_H);
    // A QLabel detects rich text by itself, so plain text is forced to show markup in a title as
    // typed.
    title->setTextFormat(Qt::PlainText);
    auto* mark = make_label(row, q(mail.claimed ? "已领取" : "待领取"), 20,
                            mail.claimed ? GREEN : MAIL_WAITING_YELLOW, Qt::AlignRight | Qt::AlignVCenter);
    // The right edge falls at LIST_W - 140 + 118 = LIST_W - 22, matching the title's left margin
    // of 22.
    mark->setGeometry(LIST_W - 140, 0, 118, ROW_H);
    return row;
}

} // namespace

MailboxScreen::MailboxScreen(const ScreenContext& ctx)
    : Screen(ctx), _mailbox(gm(), game().save_manager(), game().log()) {
    set_background_color(Qt::black);
    set_background_image("assets/images/bg.png");
    // Called from this constructor because build() is virtual and would not reach this class from
    // the base constructor. _mailbox is already initialised by now.
    rebuild();
}

int MailboxScreen::scroll_position() const { return _list ? _list->verticalScrollBar()->value() : 0; }

std::string MailboxScreen::shown_state() const {
    // Covers the whole mail list of the record, so a mail added, removed or marked as claimed
    // alters the result. The hash keeps the compared string short however many mails there are.
    return std::to_string(std::hash<json>{}(get_list(gm().get_player_data(), "mailbox")));
}

void MailboxScreen::frame_step(double dt) {
    // Where the list stands is remembered whether or not the refresh finds a change.
    if (!detail_shown()) remember_scroll_position();
    rebuild_each_second(dt, detail_shown());
}

void MailboxScreen::remember_scroll_position() {
    // With no list the earlier value is kept. _list is a QPointer, so it turns null by itself when
    // the widget is deleted.
    if (_list) _saved_scroll_position = _list->verticalScrollBar()->value();
}

void MailboxScreen::refresh() {
    // Must come before the rebuild, because build_list() reads the saved value when it fills the
    // new list.
    remember_scroll_position();
    rebuild();
}

// ---- taps ----------------------------------------------------------------------------------

void MailboxScreen::_on_mail_pressed(std::size_t index) {
    // A row carries the index it had when it was built, and the mailbox may have shrunk since, so
    // the index is checked again here.
    if (detail_shown() || index >= _mailbox.size()) return;
    _selected = index;
    _show_mail_detail = true;
    // The last chance to note the position: from here on detail_shown() is true and frame_step()
    // stops recording it.
    refresh();
}

void MailboxScreen::_on_confirm_mail_pressed() {
    if (!_selected) return;
    // When nothing was claimed the popup stays open with the same mail selected.
    if (!_mailbox.claim(*_selected).claimed) return;
    close_detail();
}

void MailboxScreen::_on_delete_mail_pressed() {
    if (!_selected) return;
    // On success close_detail() forgets the index before the redraw, so it cannot point at another
    // mail that has moved into its place.
    if (!_mailbox.remove(*_selected)) return;
    close_detail();
}

void MailboxScreen::_on_cancel_pressed() { close_detail(); }

void MailboxScreen::_on_back_pressed() { gm().change_scene_to("main_game"); }

void MailboxScreen::on_back_request() {
    // Back is ignored during a fade. Otherwise it undoes one step at a time: the first press
    // closes an open popup, the next one leaves the screen.
    if (fade_running()) return;
    if (detail_shown()) return _on_cancel_pressed();
    _on_back_pressed();
}

void MailboxScreen::close_detail() {
    // Both parts of the selection are cleared before the rebuild, or build() would draw the popup
    // again.
    _selected.reset();
    _show_mail_detail = false;
    rebuild(); // the position was remembered when the popup opened
}

// ---- drawing -------------------------------------------------------------------------------

void MailboxScreen::build() {
    // Qt stacks later siblings above earlier ones, so the backdrop is made first and the popup
    // last.
    build_backdrop();
    put_label(this, q("【邮 箱】"), QRect(0, 34, W, 60), 34, GOLD);
    build_list();
    Button* back = put_button(this, q("返回主界面"), QRect(W / 2 - 120, 864, 240, 62),
                              ButtonStyle::tinted(QColor(120, 40, 36), 22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
    if (detail_shown()) build_detail_popup();
}

void MailboxScreen::build_backdrop() {
    put_panel(this, QRect(0, 0, W, HEIGHT), StyleBox::flat(palette::SCRIM));
}

void MailboxScreen::build_list() {
    // Cleared first because the empty mailbox returns without a list; scroll_position() then gives
    // 0.
    _list = nullptr;
    const std::size_t count = _mailbox.size();
    if (count == 0) {
        put_label(this, q("暂无邮件"), QRect(0, LIST_Y, W, LIST_H), 24, MUTED_GREY);
        return;
    }
    auto* list = new DragScrollArea(this);
    list->set_drag_threshold(DragScrollArea::DEFAULT_THRESHOLD);
    list->set_drag_factor(DRAG_FACTOR);
    list->setGeometry(LIST_X, LIST_Y, LIST_W, LIST_H);
    // The cast is unchecked and relies on the content widget having a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(14);
    for (std::size_t i = 0; i < count; ++i) {
        Button* row = make_mail_row(list->content(), _mailbox.view(i));
        // The index is captured by value, since i changes with each turn of the loop.
        connect(row, &QAbstractButton::clicked, this, [this, i] { _on_mail_pressed(i); });
        column->addWidget(row);
    }
    // Keeps a short list at the top instead of spreading its rows. Margins aside, seven rows take
    // 7 * 78 + 6 * 14 = 630 and fit in 720, while eight take 722 and scroll.
    column->addStretch(1);
    list->show();
    _list = list;
    // Lay the column out now, so the remembered position is within the scroll range.
    column->activate();
    // Delivers the pending layout events now rather than on the next turn of the event loop, the
    // content's before those of the area around it.
    QApplication::sendPostedEvents(list->content(), QEvent::LayoutRequest);
    QApplication::sendPostedEvents(list, QEvent::LayoutRequest);
    // The scroll bar clamps the value to its range, so a list that has become shorter lands at its
    // end.
    list->verticalScrollBar()->setValue(_saved_scroll_position);
}

void MailboxScreen::build_detail_popup() {
    // Needs _selected to be set; build() ensures it by testing detail_shown() first.
    const MailView mail = _mailbox.view(*_selected);

    // Measure the wrapped content so the panel fits what it holds.
    constexpr int INNER_W = POPUP_W - 50;
    QLabel* probe = make_label(nullptr, q(mail.content), 19, TEXT, Qt::AlignCenter, true);
    probe->setTextFormat(Qt::PlainText);
    // The probe has the same font size and wrapping as the real label, so its height holds for
    // that one too. The floor of 28 keeps room for a line when the content is empty.
    const int content_h = std::max(28, probe->heightForWidth(INNER_W));
    delete probe;
    const int lines_h = static_cast<int>(mail.reward_lines.size()) * 32;
    // The terms follow the steps of y below, so a change to one needs the other. With content of
    // 28 and two reward lines the panel is 362 high and the buttons start at 274.
    const int panel_h = 30 + 50 + 16 + content_h + 22 + 34 + lines_h + 30 + 60 + 28;

    auto* popup = new PopupLayer(this, QSize(POPUP_W, panel_h));
    Panel* panel = popup->panel();
    int y = 30;
    auto* title = put_label(panel, q(mail.title), QRect(20, y, POPUP_W - 40, 50), 28, GOLD);
    title->setTextFormat(Qt::PlainText);
    y += 50 + 16;
    auto* content =
        put_label(panel, q(mail.content), QRect(25, y, INNER_W, content_h), 19, TEXT, Qt::AlignCenter, true);
    content->setTextFormat(Qt::PlainText);
    y += content_h + 22;
    put_label(panel, q("奖励："), QRect(40, y, INNER_W, 34), 21, GOLD, Qt::AlignLeft | Qt::AlignVCenter);
    y += 34;
    for (const std::string& line : mail.reward_lines) {
        auto* l = put_label(panel, q(line), QRect(40, y, INNER_W, 32), 20,
                            mail.has_rewards ? TEXT : MUTED_GREY, Qt::AlignLeft | Qt::AlignVCenter);
        l->setTextFormat(Qt::PlainText);
        y += 32;
    }
    y += 30;

    constexpr int BW = 128, GAP = 17;
    // Centres the three buttons: (500 - 384 - 34) / 2 = 41, so they start at 41, 186 and 331 and
    // leave 41 on the right.
    const int x0 = (POPUP_W - 3 * BW - 2 * GAP) / 2;
    Button* claim = put_button(panel, q(mail.claimed ? "已领取" : "领取奖励"), QRect(x0, y, BW, 56),
                               ButtonStyle::upgrade(20));
    claim->setEnabled(!mail.claimed);
    connect(claim, &QAbstractButton::clicked, this, [this] { _on_confirm_mail_pressed(); });
    Button* del = put_button(panel, q("删除邮件"), QRect(x0 + BW + GAP, y, BW, 56),
                             ButtonStyle::tinted(QColor(140, 48, 40), 20));
    // The opposite of the claim button's condition: a mail has to be claimed before it can be
    // deleted here.
    del->setEnabled(mail.claimed);
    connect(del, &QAbstractButton::clicked, this, [this] { _on_delete_mail_pressed(); });
    Button* cancel =
        put_button(panel, q("取消"), QRect(x0 + 2 * (BW + GAP), y, BW, 56), ButtonStyle::standard(20));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_cancel_pressed(); });
    popup->show_controls();
}

} // namespace sy::ui
