// The two detail popups of the hero panel: a worn item, and the hero's attribute sheet.
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "game/exploration/exploration_screen_rules.h"
#include "game/game.h"
#include "game/gear/gear_records.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"
#include "ui/screens/exploration/exploration.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
// Screen coordinates, spanning x 40 to 500 and y 110 to 850. The children of the popup are placed
// relative to its own corner.
const QRect POPUP(40, 110, 460, 740);
using palette::CLOSE_RED;
using palette::EXPLORE_POPUP_BACK_GREY;

void _add_spacer(QVBoxLayout* list, int height) { list->addSpacing(height); }

// Adds one label to the list. It is created without a parent and gets one from addWidget, so
// nobody has to delete it. Callers pass only the horizontal alignment, since vertical centring is
// added here.
QLabel* add_line(QVBoxLayout* list, const QString& text, int px, const QColor& colour, bool wrap = true,
                 Qt::Alignment align = Qt::AlignLeft) {
    QLabel* l = make_label(nullptr, text, px, colour, align | Qt::AlignVCenter, wrap);
    list->addWidget(l);
    return l;
}

// Kinds without a colour of their own fall to the plain text colour. Space does not get this far,
// because the popup's loop turns it into a gap first.
QColor line_colour(DetailLineKind k) {
    switch (k) {
    case DetailLineKind::Title:
        return palette::GOLD;
    case DetailLineKind::Heading:
        return palette::TITLE_GOLD;
    case DetailLineKind::Good:
        return palette::GREEN;
    case DetailLineKind::Bad:
        return palette::RED;
    case DetailLineKind::Grey:
        return palette::MUTED_GREY;
    default:
        return palette::TEXT;
    }
}

} // namespace

// The scrim is put down before the popup so that the popup stacks above it. Everything after that
// is a child of the popup, except that both close buttons connect to the screen as receiver.
DragScrollArea* ExplorationScreen::detail_popup_frame(QVBoxLayout*& list, std::function<void()> on_close,
                                                      bool button_below) {
    put_panel(this, QRect(0, 0, W, H), StyleBox::flat(palette::SCRIM));
    // Presses beside the list reach the screen, whose drag handler scrolls the open list.
    Panel* p = put_panel(this, POPUP, _create_popup_style());
    Button* x = put_button(p, q("×"), QRect(POPUP.width() - 58, 10, 46, 46), _create_button_style(CLOSE_RED));
    // on_close is copied here and not moved, because the 返回 button below may need it as well.
    connect(x, &QAbstractButton::clicked, this, on_close);
    auto* area = new DragScrollArea(p);
    // The list starts 60 px down and leaves room for the lower button if there is one. With the
    // button it is 740 - 150 = 590 high and ends at 650, above the button's top at 662. Without it
    // the height is 660 and the end is at 720.
    area->setGeometry(24, 60, POPUP.width() - 48, POPUP.height() - (button_below ? 150 : 80));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cast is unchecked, so it relies on DragScrollArea giving its content widget a
    // QVBoxLayout.
    list = static_cast<QVBoxLayout*>(area->content()->layout());
    list->setContentsMargins(4, 4, 4, 4);
    list->setSpacing(4);
    if (button_below) {
        Button* back =
            put_button(p, q("返回"), QRect((POPUP.width() - 160) / 2, POPUP.height() - 78, 160, 54),
                       _create_button_style(EXPLORE_POPUP_BACK_GREY));
        connect(back, &QAbstractButton::clicked, this, on_close);
    }
    return area;
}

// Merges two sources: the record of the worn item and the codex entry found under its shown name.
// equipment_detail_lines turns them into typed lines, and the loop only maps the kind of a line to
// size, colour and alignment.
void ExplorationScreen::_show_equip_detail_popup_ui() {
    QVBoxLayout* list = nullptr;
    // No drag handler of the screen's: the list scrolls by the toolkit's own means.
    follow_finger(detail_popup_frame(
        list, [this] { _on_close_equip_detail(); }, true));
    const json& equipment = game().data_manager().equipment_data;
    const json data = exploration_equipment_record(equipment, gm().get_player_data(), _detail_equip_type,
                                                   _detail_equip_name);
    // The stored name serves both when the record has no name and when the name is there but
    // blank. The second case is why the result is tested with empty() although a default is
    // passed.
    const std::string shown_name = get_text(data, "name", _detail_equip_name).empty()
                                       ? _detail_equip_name
                                       : get_text(data, "name", _detail_equip_name);
    // Accessories are filed in the codex under 饰品. Other equipment types use their own type string
    // as the category.
    const char* category = _detail_equip_type == ACCESSORY ? "饰品" : _detail_equip_type.c_str();
    const json& codex = game().data_manager().get_encyclopedia_item(category, shown_name);
    for (const DetailLine& line : equipment_detail_lines(equipment, codex, gm().get_player_data(),
                                                         _detail_equip_type, _detail_equip_name)) {
        // A spacing line carries a height in place of text, so it must not become a label.
        if (line.kind == DetailLineKind::Space) {
            _add_spacer(list, line.space);
            continue;
        }
        const bool title = line.kind == DetailLineKind::Title;
        add_line(list, q(line.text), title ? 28 : 19, line_colour(line.kind), true,
                 title ? Qt::AlignHCenter : Qt::AlignLeft);
    }
    // Takes up the spare height, so a short description stays at the top and its lines are not
    // spread over the list.
    list->addStretch(1);
}

// The flag has to fall before _setup_ui, since the redraw chooses what to show from the flags.
// With the flag still up the popup would be drawn again, with an empty type and name.
void ExplorationScreen::_on_close_equip_detail() {
    _show_equip_detail_popup = false;
    _detail_equip_name.clear();
    _detail_equip_type.clear();
    _setup_ui();
}

void ExplorationScreen::_on_hp_bar_clicked() {
    _show_player_attr_popup = true;
    _setup_ui();
}

// Asks for a frame without the lower button, because this sheet puts its 返回 button at the end of
// the scrolled list.
void ExplorationScreen::_show_player_attr_popup_ui() {
    QVBoxLayout* list = nullptr;
    DragScrollArea* area = detail_popup_frame(
        list, [this] { _on_close_player_attr_popup(); }, false);
    // The screen's own drag handler moves this list at one and a half times the finger.
    area->set_drag_factor(1.5);
    area->set_drag_threshold(0.0);
    _attr_scroll_container = area;
    const json& p = gm().get_player_data();
    const std::int64_t level = get_int(p, "level", 1);
    add_line(list, q(strf("当前等级：Lv.%lld", static_cast<long long>(level))), 24, palette::GOLD, false,
             Qt::AlignHCenter);
    _add_spacer(list, 15);
    add_line(list, q("【" + get_text(p, "profession", "锦衣卫") + "】" + get_text(p, "nickname", "无名侠客")),
             21, Qt::white, false, Qt::AlignHCenter);
    _add_spacer(list, 20);
    add_line(list, q("基础属性："), 20, palette::TITLE_GOLD, false);
    _add_spacer(list, 8);
    // Attributes are computed for the level shown in the heading, and all rows read from this one
    // result.
    const json sheet = gm().calc_player_attributes(level);
    for (std::size_t g = 0; g < ATTRIBUTE_POPUP_GROUPS.size(); ++g) {
        for (const AttributeRow& row : ATTRIBUTE_POPUP_GROUPS[g]) {
            auto* line = new QWidget;
            auto* h = new QHBoxLayout(line);
            h->setContentsMargins(8, 0, 8, 0);
            h->addWidget(make_label(nullptr, q(std::string(row.key) + "："), 19, palette::DIM,
                                    Qt::AlignLeft | Qt::AlignVCenter));
            // row.key is both the visible caption and the key into the sheet. row.fallback is
            // shown when the sheet has no such entry.
            h->addWidget(make_label(nullptr, q(get_text(sheet, row.key, row.fallback)), 19, Qt::white,
                                    Qt::AlignRight | Qt::AlignVCenter));
            // Lets presses on the row and its two labels pass through to what lies beneath, so a
            // drag can begin on top of a row.
            line->setAttribute(Qt::WA_TransparentForMouseEvents);
            list->addWidget(line);
            _add_spacer(list, 5);
        }
        // Comes on top of the 5 px already added after the group's last row. Groups are set apart
        // by 10 more, and the last one by 20 before the button.
        _add_spacer(list, g + 1 == ATTRIBUTE_POPUP_GROUPS.size() ? 20 : 10);
    }
    Button* back = new Button(q("返回"), nullptr, _create_button_style(EXPLORE_POPUP_BACK_GREY));
    back->setFixedSize(160, 54);
    connect(back, &QAbstractButton::clicked, this, [this] { _on_close_player_attr_popup(); });
    list->addWidget(back, 0, Qt::AlignHCenter);
}

void ExplorationScreen::_on_close_player_attr_popup() {
    _show_player_attr_popup = false;
    // Dropped before the redraw, so that attr_scroll reports no open list once the sheet is
    // closed.
    _attr_scroll_container = nullptr;
    _setup_ui();
}

} // namespace sy::ui
