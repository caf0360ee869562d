/*
 * Draws a grid of technique cards with an upgrade button under each, or a detail popup in place of
 * the grid, and turns taps into calls on the game's upgrade functions. The popup flag and the
 * technique name decide what build() draws. Handlers change those two or the player record, then
 * call rebuild() so the widgets are made anew from the current state. Levels and the fight qi
 * balance are read from the record on each build, never kept here.
 */
#include "ui/screens/body_technique.h"

#include <QLabel>

#include "game/game.h"
#include "game/progression/potentials_and_techniques.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

using palette::DIM;
using palette::GOLD;
using palette::GREEN;
using palette::PALE_GOLD;
using palette::TEXT;

constexpr int W = Screen::WIDTH;

// Each category's heading colour, in display order.
const QColor CATEGORY_COLORS[5] = {QColor(255, 140, 90), QColor(110, 200, 255), QColor(170, 180, 255),
                                   QColor(255, 105, 105), QColor(120, 225, 150)};

// A card: white on dark grey, gold on dark olive at the maximum level.
ButtonStyle card_style(bool maxed) {
    // One box serves as the base for all states: hover and pressed change only its fill, so border
    // and corners stay still under the finger. lighter(125) raises the brightness by a quarter and
    // darker(125) divides it by 1.25; for the dark grey, a brightest channel of 48 becomes 60 or
    // about 38.
    const StyleBox box = maxed ? StyleBox::framed(QColor(58, 54, 18), GOLD, 2, 10)
                               : StyleBox::framed(QColor(44, 44, 48), QColor(225, 225, 225), 2, 10);
    ButtonStyle s;
    s.normal = s.disabled = box;
    s.hover = box;
    s.hover.fill = box.fill.lighter(125);
    s.pressed = box;
    s.pressed.fill = box.fill.darker(125);
    return s;
}

} // namespace

BodyTechniqueScreen::BodyTechniqueScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // Has to come before rebuild(), since the first build already reads technique levels from the
    // record.
    init_body_techniques(game().player(), game().log());
    rebuild();
}

QAbstractButton* BodyTechniqueScreen::card(const std::string& tech_name) const {
    // Finds the card by the object name build_main_page() gave it, so the "card:" prefix must
    // match there. The result is null when no child has that name.
    return findChild<QAbstractButton*>(q("card:" + tech_name));
}

QAbstractButton* BodyTechniqueScreen::upgrade_button(const std::string& tech_name) const {
    return findChild<QAbstractButton*>(q("upgrade:" + tech_name));
}

// Covers the record alone. The popup flag and technique name are left out, and the handlers that
// change them call rebuild() themselves.
std::string BodyTechniqueScreen::shown_state() const { return record_state(); }

void BodyTechniqueScreen::frame_step(double dt) { rebuild_each_second(dt, _show_detail_popup); }

void BodyTechniqueScreen::build() {
    if (_show_detail_popup)
        _show_tech_detail_popup();
    else
        build_main_page();
}

// ---- taps --------------------------------------------------------------------------------

void BodyTechniqueScreen::_on_show_detail(const std::string& tech_name) {
    _detail_tech_name = tech_name;
    _show_detail_popup = true;
    rebuild();
}

void BodyTechniqueScreen::_on_upgrade_technique(const std::string& tech_name) {
    // A refused upgrade changes nothing on the page, so the widgets are kept.
    if (upgrade_body_technique(game().player(), tech_name, game().log()).upgraded) rebuild();
}

void BodyTechniqueScreen::_on_upgrade_from_popup() {
    // The name must be used before it is cleared below. The popup closes whether or not the
    // upgrade went through, and the rebuilt grid shows the resulting level.
    upgrade_body_technique(game().player(), _detail_tech_name, game().log());
    _show_detail_popup = false;
    _detail_tech_name.clear();
    rebuild();
}

void BodyTechniqueScreen::_on_close_detail() {
    _show_detail_popup = false;
    _detail_tech_name.clear();
    rebuild();
}

void BodyTechniqueScreen::_on_one_click_upgrade() {
    one_click_upgrade_body_techniques(game().player(), game().log());
    rebuild();
}

void BodyTechniqueScreen::on_back_request() {
    // Back is ignored during a fade. Otherwise it undoes one step at a time: an open popup closes
    // first, and only a second request leaves the screen.
    if (fade_running()) return;
    if (_show_detail_popup) return _on_close_detail();
    _on_back_pressed();
}

void BodyTechniqueScreen::_on_back_pressed() { gm().change_scene_to("main_game"); }

// ---- pages -------------------------------------------------------------------------------

void BodyTechniqueScreen::build_main_page() {
    const json& p = game().player();
    put_label(this, q("【体 术】"), QRect(0, 16, W, 50), 34, PALE_GOLD);
    put_label(this, q(strf("当前斗气：%lld 点", static_cast<long long>(fight_qi_balance(p)))),
              QRect(0, 68, W, 30), 20, GOLD);

    constexpr int CARD_W = 162;
    constexpr int CARD_H = 80;
    constexpr int GAP = 12;
    // Centres a row of three cards, which is 3 * 162 + 2 * 12 = 510 pixels wide.
    constexpr int LEFT = (W - 3 * CARD_W - 2 * GAP) / 2;
    // Height of one category: the cards start 26 below the heading's top, are 80 high, and the
    // upgrade button sits 4 lower and is 28 high, 138 in all, which leaves 12 before the next
    // heading. With five categories the last block starts at 708 and ends at 846, above the bottom
    // buttons at 870.
    constexpr int BLOCK = 150;
    int y = 108;
    // The index also picks the heading colour, so there must be no more categories than the five
    // entries of CATEGORY_COLORS.
    for (std::size_t c = 0; c < BODY_TECHNIQUE_CATEGORIES.size(); ++c) {
        const auto& category = BODY_TECHNIQUE_CATEGORIES[c];
        put_label(this, q(strf("【%s】", category.name)), QRect(LEFT, y, 300, 24), 19, CATEGORY_COLORS[c],
                  Qt::AlignLeft | Qt::AlignVCenter);
        for (std::size_t i = 0; i < category.techniques.size(); ++i) {
            const BodyTechniqueRow* row = find_body_technique(category.techniques[i]);
            // A name without a table row leaves its place empty; the other cards do not move up,
            // because x comes from the index i.
            if (!row) continue;
            // Captured by value in the click handlers, which run long after this loop has ended.
            const std::string name = row->name;
            const std::int64_t level = body_technique_level(p, name);
            // A level above the maximum counts as maxed too.
            const bool maxed = level >= row->max_level;
            const int x = LEFT + int(i) * (CARD_W + GAP);

            Button* card = put_button(this, QString(), QRect(x, y + 26, CARD_W, CARD_H), card_style(maxed));
            card->setObjectName(q("card:" + name));
            connect(card, &QAbstractButton::clicked, this, [this, name] { _on_show_detail(name); });
            put_label(card, q(name), QRect(0, 5, CARD_W, 26), 19, maxed ? GOLD : TEXT);
            put_label(card, q(strf("等级：%lld/%d", static_cast<long long>(level), row->max_level)),
                      QRect(0, 31, CARD_W, 22), 15, TEXT);
            put_label(card, q(maxed ? "已满级" : "可升级"), QRect(0, 52, CARD_W, 22), 15,
                      maxed ? GOLD : GREEN);

            const QRect under(x + 16, y + 26 + CARD_H + 4, CARD_W - 32, 28);
            Button* up = nullptr;
            // Three cases: maxed, affordable now, and not yet possible. Only the middle one gets a
            // click handler; the last keeps the same caption but is greyed.
            if (maxed) {
                up = put_button(this, q("满级"), under, ButtonStyle::greyed(16));
            } else if (can_upgrade_body_technique(p, *row)) {
                up = put_button(this, q("升级"), under, ButtonStyle::upgrade(16));
                connect(up, &QAbstractButton::clicked, this, [this, name] { _on_upgrade_technique(name); });
            } else {
                up = put_button(this, q("升级"), under, ButtonStyle::greyed(16));
            }
            // Set for all three cases, so upgrade_button() finds the button in whatever state it
            // is.
            up->setObjectName(q("upgrade:" + name));
        }
        y += BLOCK;
    }

    Button* one_click = put_button(this, q("一键升级"), QRect(40, 870, 210, 60), ButtonStyle::upgrade(22));
    connect(one_click, &QAbstractButton::clicked, this, [this] { _on_one_click_upgrade(); });
    Button* back = put_button(this, q("返回主界面"), QRect(W - 250, 870, 210, 60), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
}

void BodyTechniqueScreen::_show_tech_detail_popup() {
    const QRect panel_rect(40, 180, W - 80, 600);
    // The frame and its close callback come before the lookup, so a name without a row still gives
    // a popup, just an empty one.
    put_popup_frame(this, panel_rect, [this] { _on_close_detail(); });

    const BodyTechniqueRow* row = find_body_technique(_detail_tech_name);
    if (!row) return;
    const json& p = game().player();
    const std::int64_t level = body_technique_level(p, row->name);
    const bool maxed = level >= row->max_level;
    // Price of the step up from the present level; the cost line and the button's check below
    // share it.
    const std::int64_t cost = body_technique_step_cost(*row, level);

    const int x = panel_rect.x() + 30;
    const int w = panel_rect.width() - 60;
    int y = panel_rect.y() + 30;
    put_label(this, q(row->name), QRect(x, y, w, 52), 34, maxed ? GOLD : PALE_GOLD);
    y += 64;
    put_label(this, q(strf("类别：%s", row->category)), QRect(x, y, w, 30), 19, TEXT,
              Qt::AlignLeft | Qt::AlignVCenter);
    y += 34;
    put_label(this, q(strf("等级：%lld / %d", static_cast<long long>(level), row->max_level)),
              QRect(x, y, w, 30), 19, TEXT, Qt::AlignLeft | Qt::AlignVCenter);
    y += 46;
    put_label(this, q("效果（每级）："), QRect(x, y, w, 30), 19, PALE_GOLD, Qt::AlignLeft | Qt::AlignVCenter);
    y += 34;
    for (const char* effect : row->effects) {
        put_label(this, q(strf("· %s", effect)), QRect(x + 16, y, w - 16, 28), 18, TEXT,
                  Qt::AlignLeft | Qt::AlignVCenter);
        y += 30;
    }
    // At level 0 there is no gain to show, so the section is skipped and the cost line moves up.
    if (level > 0) {
        y += 14;
        put_label(this, q("当前等级增益："), QRect(x, y, w, 30), 19, PALE_GOLD,
                  Qt::AlignLeft | Qt::AlignVCenter);
        y += 34;
        for (const char* effect : row->effects) {
            put_label(this, q("· " + body_technique_effect_value(effect, level)),
                      QRect(x + 16, y, w - 16, 28), 18, GREEN, Qt::AlignLeft | Qt::AlignVCenter);
            y += 30;
        }
    }
    y += 20;
    put_label(this, q(strf("升级消耗：%lld 斗气", static_cast<long long>(cost))), QRect(x, y, w, 30), 19,
              GOLD, Qt::AlignLeft | Qt::AlignVCenter);

    // The button hangs from the panel's bottom and does not follow y. QRect::bottom() is the last
    // row inside, 180 + 600 - 1 = 779, so the button starts at 689. With three effects and the
    // gains section the cost line ends at 666; a fourth effect would push it into the button.
    const QRect button_rect(panel_rect.center().x() - 110, panel_rect.bottom() - 90, 220, 62);
    // A balance equal to the cost is enough. In the other branch the maxed caption takes
    // precedence over the one for too little qi.
    if (!maxed && fight_qi_balance(p) >= cost) {
        Button* up = put_button(this, q("升级"), button_rect, ButtonStyle::upgrade(24));
        connect(up, &QAbstractButton::clicked, this, [this] { _on_upgrade_from_popup(); });
    } else {
        put_button(this, q(maxed ? "满级" : "斗气不足"), button_rect, ButtonStyle::greyed(24));
    }
}

} // namespace sy::ui
