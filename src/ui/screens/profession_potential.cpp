/*
 * Draws a fold-out list of the potentials that belong to the player's profession, or one
 * potential's detail popup in its place, and spends fame to raise them. Tap handlers change the
 * fold map, the popup state or the player record and then rebuild, and build picks the view from
 * the popup flag. Because the list widget is replaced on each rebuild, its position lives in
 * _scroll_offset, which the scroll bar writes while the player drags and apply_scroll_offset puts
 * back. Folds and position therefore survive both an upgrade and a visit to the popup.
 */
#include "ui/screens/profession_potential.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>

#include "game/game.h"
#include "game/progression/potentials_and_techniques.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::DIM;
using palette::GOLD;
using palette::GREEN;
using palette::PALE_GOLD;
using palette::RED;
using palette::TEXT;

constexpr int W = Screen::WIDTH;
constexpr int LIST_X = 20;
constexpr int LIST_Y = 112;
constexpr int LIST_W = W - 2 * LIST_X;
// The list ends at 112 + 740 = 852, which leaves 20 pixels above the bottom buttons at 872.
constexpr int LIST_H = 740;
constexpr int HEADER_H = 58;
constexpr int CARD_BODY_H = 160;
constexpr int CARD_STRIP_H = 56;
// 160 for the tappable body plus 56 for the button strip gives a card of 216.
constexpr int CARD_H = CARD_BODY_H + CARD_STRIP_H;
constexpr int BLOCK_GAP = 12;

// Each profession's colour frames its category headers.
const QColor& profession_color(int group_index) {
    // Static, because the function returns a reference that has to outlive the call.
    static const QColor colors[4] = {QColor(214, 70, 64), QColor(86, 150, 230), QColor(214, 160, 60),
                                     QColor(160, 100, 220)};
    // The remainder keeps the index inside the four colours; an index of 4 would wrap to the
    // first.
    return colors[group_index % 4];
}
// The five category fills, the same order for every profession.
const QColor CATEGORY_COLORS[5] = {QColor(96, 40, 40), QColor(36, 70, 104), QColor(34, 88, 58),
                                   QColor(96, 74, 28), QColor(72, 42, 96)};

// The card's tap area: no fill of its own, a faint light while pressed.
ButtonStyle card_body_style() {
    ButtonStyle s;
    s.normal = s.disabled = s.hover = StyleBox::flat(Qt::transparent, 10);
    s.pressed = StyleBox::flat(QColor(255, 255, 255, 18), 10);
    return s;
}

} // namespace

ProfessionPotentialScreen::ProfessionPotentialScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // Runs before the first build, which reads the levels from this same player record.
    init_profession_potentials(game().player(), game().log());
    rebuild();
}

// Looks the button up by the object name given in build_list. The result is null when no such
// button exists, so callers must check it.
QAbstractButton* ProfessionPotentialScreen::category_toggle(const std::string& category_name) const {
    return findChild<QAbstractButton*>(q("toggle:" + category_name));
}

// A card exists only while its category is unfolded; for a folded one this returns null.
QAbstractButton* ProfessionPotentialScreen::card(const std::string& potential_name) const {
    return findChild<QAbstractButton*>(q("card:" + potential_name));
}

// The greyed variants carry the name as well, so a maxed or unaffordable potential still has a
// button to find.
QAbstractButton* ProfessionPotentialScreen::upgrade_button(const std::string& potential_name) const {
    return findChild<QAbstractButton*>(q("upgrade:" + potential_name));
}

bool ProfessionPotentialScreen::is_expanded(const std::string& category_name) const {
    // A category that was never toggled has no entry and counts as folded. find is used because
    // operator[] would insert an entry and cannot be called in a const method.
    const auto it = _expanded_categories.find(category_name);
    return it != _expanded_categories.end() && it->second;
}

// Folds and the popup flag are not part of this state; the handlers that change them call rebuild
// themselves.
std::string ProfessionPotentialScreen::shown_state() const { return record_state(); }

void ProfessionPotentialScreen::frame_step(double dt) {
    // The list is rebuilt under the finger; it keeps where the player had scrolled to.
    const int offset = _list ? _list->verticalScrollBar()->value() : _scroll_offset;
    // The offset is read above, before a rebuild can replace the list. The detail popup holds the
    // periodic rebuild off, and a false return leaves the stored offset untouched.
    if (!rebuild_each_second(dt, _show_detail_popup)) return;
    _scroll_offset = offset;
    apply_scroll_offset();
}

void ProfessionPotentialScreen::build() {
    // The old list is on its way out; it must not write its position any more.
    if (_list) _list->verticalScrollBar()->disconnect(this);
    // Cleared before the branch, so while the popup is shown list() is null and
    // apply_scroll_offset does nothing. _scroll_offset keeps its value for the next list.
    _list = nullptr;
    if (_show_detail_popup)
        _show_potential_detail_popup();
    else
        build_main_page();
}

// ---- taps --------------------------------------------------------------------------------

void ProfessionPotentialScreen::_on_toggle_category(const std::string& category_name) {
    // The first tap finds no entry, reads that as folded and stores true; the second stores false.
    _expanded_categories[category_name] = !is_expanded(category_name);
    rebuild();
}

void ProfessionPotentialScreen::_on_show_detail(const std::string& potential_name) {
    _detail_potential_name = potential_name;
    _show_detail_popup = true;
    rebuild();
}

void ProfessionPotentialScreen::_on_upgrade_potential(const std::string& potential_name) {
    // An upgrade that did not happen changes nothing on the page, so the list is left as it is.
    if (upgrade_profession_potential(game().game_manager(), game().log(), potential_name).upgraded) rebuild();
}

void ProfessionPotentialScreen::_on_upgrade_from_popup() {
    // The name must be used before it is cleared below. The result is ignored on purpose of flow:
    // the popup closes either way, and the rebuilt list shows the level as it now stands.
    upgrade_profession_potential(game().game_manager(), game().log(), _detail_potential_name);
    _show_detail_popup = false;
    _detail_potential_name.clear();
    rebuild();
}

void ProfessionPotentialScreen::_on_close_detail() {
    _show_detail_popup = false;
    _detail_potential_name.clear();
    rebuild();
}

void ProfessionPotentialScreen::_on_one_click_upgrade() {
    // No title check here: the hub's check picks up what this earns.
    if (one_click_upgrade_profession_potentials(game().player(), game().log()).ran) rebuild();
}

// Back undoes one step at a time: with the popup open it only closes the popup, and from the list
// it leaves the screen. During a fade the request is dropped.
void ProfessionPotentialScreen::on_back_request() {
    if (fade_running()) return;
    if (_show_detail_popup) return _on_close_detail();
    _on_back_pressed();
}

void ProfessionPotentialScreen::_on_back_pressed() { gm().change_scene_to("main_game"); }

// ---- pages -------------------------------------------------------------------------------

void ProfessionPotentialScreen::apply_scroll_offset() {
    // There is no list while the popup is open or when the profession has no potentials.
    if (!_list) return;
    // Lay the new list out now, so its range is known before the position is set.
    if (QLayout* l = _list->content()->layout()) l->activate();
    // Sent directly rather than posted, so the scroll area handles it before the next line runs. A
    // scroll bar clamps values to its range: with the range of a new list still at 0, a stored
    // offset of 300 would end up as 0.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(_list, &relayout);
    // Keeps the valueChanged handler from storing a clamped value. If 300 is stored and the list
    // now scrolls only to 200, the bar stops at 200 while _scroll_offset stays 300, ready for when
    // the list grows again.
    _restoring_scroll = true;
    _list->verticalScrollBar()->setValue(_scroll_offset);
    _restoring_scroll = false;
}

void ProfessionPotentialScreen::build_main_page() {
    const json& p = game().player();
    put_label(this, q("【职业潜能】"), QRect(0, 16, W, 50), 34, PALE_GOLD);
    put_label(this, q(strf("当前名望：%lld 点", static_cast<long long>(fame_balance(p)))),
              QRect(0, 68, W, 30), 20, GOLD);

    // Without a matching group only a notice replaces the list; the two bottom buttons are still
    // drawn, so the player can always leave.
    const PotentialGroup* group = find_potential_group(get_text(p, "profession"));
    if (!group) {
        put_label(this, q("当前职业暂无职业潜能"), QRect(0, 400, W, 40), 22, DIM);
    } else {
        int index = 0;
        for (std::size_t i = 0; i < PROFESSION_POTENTIAL_CATEGORIES.size(); ++i) {
            // Compares addresses, not contents, so it relies on find_potential_group returning a
            // pointer into this same table. The index only selects the header colour and stays 0
            // if nothing matches.
            if (&PROFESSION_POTENTIAL_CATEGORIES[i] == group) index = int(i);
        }
        build_list(*group, index);
    }

    Button* one_click = put_button(this, q("一键升级"), QRect(40, 872, 210, 60), ButtonStyle::upgrade(22));
    connect(one_click, &QAbstractButton::clicked, this, [this] { _on_one_click_upgrade(); });
    Button* back = put_button(this, q("返回主界面"), QRect(W - 250, 872, 210, 60), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
}

// Lays everything out by hand on one sheet, with y as the running top edge. A folded category
// takes 58 + 6 + 12 = 76 pixels and an unfolded one with a card 58 + 6 + 216 + 6 + 12 = 298. Two
// unfolded and three folded would need 824, more than the 740 visible, and the list scrolls.
void ProfessionPotentialScreen::build_list(const PotentialGroup& group, int group_index) {
    const json& p = game().player();
    auto* area = new DragScrollArea(this);
    area->setGeometry(LIST_X, LIST_Y, LIST_W, LIST_H);
    area->set_drag_factor(DRAG_FACTOR);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Has no parent yet; adding it to the content's layout below hands over ownership.
    auto* sheet = new QWidget;
    sheet->setAttribute(Qt::WA_TranslucentBackground);
    const int inner_w = LIST_W - 12; // room for the scroll bar
    int y = 0;
    for (std::size_t c = 0; c < group.categories.size(); ++c) {
        // A copy, because the toggle's lambda captures the name and runs long after this loop has
        // ended.
        const std::string category = group.categories[c];
        const bool open = is_expanded(category);
        put_panel(sheet, QRect(0, y, inner_w, HEADER_H),
                  StyleBox::framed(CATEGORY_COLORS[c % 5], profession_color(group_index), 3, 10));
        put_label(sheet, q(category), QRect(20, y, inner_w - 100, HEADER_H), 22, Qt::white,
                  Qt::AlignLeft | Qt::AlignVCenter);
        Button* toggle = put_button(sheet, q(open ? "▼" : "▶"), QRect(inner_w - 70, y + 8, 58, HEADER_H - 16),
                                    ButtonStyle::tinted(CATEGORY_COLORS[c % 5].lighter(150), 20));
        toggle->setObjectName(q("toggle:" + category));
        connect(toggle, &QAbstractButton::clicked, this, [this, category] { _on_toggle_category(category); });
        y += HEADER_H + 6;

        if (open) {
            // Each category holds the one potential of its own name.
            const ProfessionPotentialRow* row = find_profession_potential(category);
            // A category with no potential of its name still unfolds, but shows nothing under its
            // header.
            if (row) {
                const std::string name = row->name;
                const std::int64_t level = profession_potential_level(p, name);
                // Uses >= so that a level beyond the maximum also counts as maxed.
                const bool maxed = level >= row->max_level;
                const bool can = can_upgrade_profession_potential(p, *row);
                const std::int64_t cost = profession_potential_step_cost(*row, level);

                const QRect card_rect(10, y, inner_w - 20, CARD_H);
                put_panel(sheet, card_rect,
                          StyleBox::framed(QColor(30, 28, 34), maxed ? GOLD : QColor(120, 110, 96), 2, 10));
                // Only the upper 160 pixels open the details. The labels below are children of
                // this button, so their coordinates start at its corner and not at the sheet's.
                Button* body =
                    put_button(sheet, QString(), QRect(card_rect.x(), y, card_rect.width(), CARD_BODY_H),
                               card_body_style());
                body->setObjectName(q("card:" + name));
                connect(body, &QAbstractButton::clicked, this, [this, name] { _on_show_detail(name); });
                const int tx = 18;
                const int tw = card_rect.width() - 36;
                put_label(body, q(name), QRect(tx, 10, tw, 32), 22, maxed ? GOLD : PALE_GOLD,
                          Qt::AlignLeft | Qt::AlignVCenter);
                // Shares the name's rectangle: the name sits at its left edge and the level at its
                // right, on one line.
                put_label(body, q(strf("等级：%lld/%d", static_cast<long long>(level), row->max_level)),
                          QRect(tx, 10, tw, 32), 18, TEXT, Qt::AlignRight | Qt::AlignVCenter);
                put_label(body, q(strf("消耗：%lld 名望", static_cast<long long>(cost))),
                          QRect(tx, 44, tw, 26), 17, can ? GREEN : RED, Qt::AlignLeft | Qt::AlignVCenter);
                put_label(body, q(row->description), QRect(tx, 72, tw, 26), 16, DIM,
                          Qt::AlignLeft | Qt::AlignVCenter);
                // Two lines are all that fit: they start at 100 and 126, and the second ends at
                // 152 of the body's 160. The detail popup lists all effects.
                for (std::size_t e = 0; e < 2 && e < row->effect_count(); ++e) {
                    put_label(body, q(strf("· %s", row->effects[e])), QRect(tx, 100 + int(e) * 26, tw, 26),
                              16, TEXT, Qt::AlignLeft | Qt::AlignVCenter);
                }

                // The strip that holds the button takes its own taps, never the card's.
                auto* strip = put_panel(
                    sheet, QRect(card_rect.x() + 2, y + CARD_BODY_H, card_rect.width() - 4, CARD_STRIP_H - 2),
                    StyleBox::flat(QColor(22, 20, 26), 8));
                strip->set_stops_pointer(true);
                // Measured from the strip's right edge, 18 pixels in; the height is 56 - 18 = 38.
                const QRect button_rect(strip->width() - 150, 8, 132, CARD_STRIP_H - 18);
                Button* up = nullptr;
                // Only the affordable case connects a handler. Maxed is tested first, so a
                // finished potential reads as full rather than as too expensive.
                if (maxed) {
                    up = put_button(strip, q("满级"), button_rect, ButtonStyle::greyed(18));
                } else if (can) {
                    up = put_button(strip, q("升级"), button_rect, ButtonStyle::upgrade(18));
                    connect(up, &QAbstractButton::clicked, this,
                            [this, name] { _on_upgrade_potential(name); });
                } else {
                    up = put_button(strip, q("升级"), button_rect, ButtonStyle::greyed(18));
                }
                up->setObjectName(q("upgrade:" + name));
                y += CARD_H + 6;
            }
        }
        y += BLOCK_GAP;
    }
    // The children are placed by hand, so no layout can work out the height; the final y supplies
    // it, and with it the scroll range.
    sheet->setFixedSize(inner_w, y);
    area->content()->layout()->addWidget(sheet);
    // The stretch takes up spare height, which keeps a short sheet at the top. The cast needs the
    // content's layout to be a box layout.
    static_cast<QBoxLayout*>(area->content()->layout())->addStretch(1);
    area->show();

    // Set before apply_scroll_offset, which works on _list and would return at once on null.
    _list = area;
    apply_scroll_offset();
    // Connected only after the position is restored. Passing this as the context is what lets
    // build cut the connection with disconnect(this).
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!_restoring_scroll) _scroll_offset = v;
    });
}

void ProfessionPotentialScreen::_show_potential_detail_popup() {
    const QRect panel_rect(30, 110, W - 60, 740);
    put_popup_frame(this, panel_rect, [this] { _on_close_detail(); });

    const ProfessionPotentialRow* row = find_profession_potential(_detail_potential_name);
    // An unknown name leaves just the empty frame, which still carries its close callback.
    if (!row) return;
    const json& p = game().player();
    const std::int64_t level = profession_potential_level(p, row->name);
    const bool maxed = level >= row->max_level;
    const std::int64_t cost = profession_potential_step_cost(*row, level);

    const int x = panel_rect.x() + 30;
    const int w = panel_rect.width() - 60;
    auto left = Qt::AlignLeft | Qt::AlignVCenter;
    // A wrapped line as tall as its text needs.
    auto wrapped = [&](const QString& text, int indent, int y, int px, const QColor& color) {
        QLabel* l = make_label(this, text, px, color, Qt::AlignLeft | Qt::AlignTop, true);
        // Returns the top of the next line. Text 40 pixels high placed at y = 200 gives 200 + 40 +
        // 4 = 244; shorter text is given at least 26. The indent is taken off the width, so the
        // right edge stays the same.
        const int h = std::max(26, l->heightForWidth(w - indent));
        l->setGeometry(x + indent, y, w - indent, h);
        l->show();
        return y + h + 4;
    };

    int y = panel_rect.y() + 28;
    put_label(this, q(row->name), QRect(x, y, w, 52), 34, maxed ? GOLD : PALE_GOLD);
    y += 64;
    // Category and potential share one name, so the row's name serves for both.
    put_label(this, q(strf("类别：%s", row->name)), QRect(x, y, w, 30), 19, TEXT, left);
    y += 34;
    put_label(this, q(strf("等级：%lld / %d", static_cast<long long>(level), row->max_level)),
              QRect(x, y, w, 30), 19, TEXT, left);
    y += 40;
    put_label(this, q("描述："), QRect(x, y, w, 30), 19, PALE_GOLD, left);
    y += 32;
    y = wrapped(q(row->description), 16, y, 18, DIM) + 10;
    put_label(this, q("效果（每级）："), QRect(x, y, w, 30), 19, PALE_GOLD, left);
    y += 32;
    for (std::size_t e = 0; e < row->effect_count(); ++e)
        y = wrapped(q(strf("· %s", row->effects[e])), 16, y, 17, TEXT);
    // At level 0 there is no bonus to show yet, so the whole section is left out.
    if (level > 0) {
        y += 10;
        put_label(this, q("当前等级增益："), QRect(x, y, w, 30), 19, PALE_GOLD, left);
        y += 32;
        for (std::size_t e = 0; e < row->effect_count(); ++e) {
            y = wrapped(q("· " + profession_potential_effect_value(row->effects[e], level)), 16, y, 17,
                        GREEN);
        }
    }
    y += 14;
    put_label(this, q(strf("升级消耗：%lld 名望", static_cast<long long>(cost))), QRect(x, y, w, 30), 19,
              GOLD, left);

    // Anchored to the panel and not to y, so the button does not move with the length of the text.
    // QRect::bottom() is 110 + 740 - 1 = 849, which puts the button's top at 763.
    const QRect button_rect(panel_rect.center().x() - 110, panel_rect.bottom() - 86, 220, 62);
    if (!maxed && fame_balance(p) >= cost) {
        Button* up = put_button(this, q("升级"), button_rect, ButtonStyle::upgrade(24));
        connect(up, &QAbstractButton::clicked, this, [this] { _on_upgrade_from_popup(); });
    } else {
        // Reached for two reasons, and the caption tells them apart: maximum level, or too little
        // fame. Neither button gets a handler.
        put_button(this, q(maxed ? "满级" : "名望不足"), button_rect, ButtonStyle::greyed(24));
    }
}

} // namespace sy::ui
