// The popups of the fight: the dispatcher's popups drawn alone, and those drawn over the
// running view (the buff help, the attribute popups, the equipment and relic details).
#include <QLabel>

#include "game/battle/battle_popup_views.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"
#include "ui/screens/battle/battle_view_parts.h"

namespace sy::ui {

namespace {
constexpr int POPUP_BUTTON_W = 150;
constexpr int POPUP_BUTTON_H = 52;

// Confirm leaves the switch and takes the green below it, as would a value outside the
// enumerators. With no default label, a compiler's switch warnings can point out a face added
// later.
QColor face_colour(PopupButtonFace f) {
    switch (f) {
    case PopupButtonFace::Cancel:
        return palette::SKILL_GREY;
    case PopupButtonFace::Whip:
        return palette::WHIP_BROWN;
    case PopupButtonFace::Exit:
        return palette::SWITCH_RED;
    case PopupButtonFace::Confirm:
        break;
    }
    return palette::POPUP_GREEN;
}

// A layer over the whole screen that takes every tap that reaches it.
Panel* veil(QWidget* parent, const QColor& colour) {
    auto* v = new Panel(parent, StyleBox::flat(colour));
    // The size is read from the parent once, at this moment, so the parent must already have its
    // final geometry.
    v->setGeometry(0, 0, parent->width(), parent->height());
    v->set_stops_pointer(true);
    return v;
}

// A wrapped label of the width of its column, as tall as its text needs.
QLabel* text_block(QWidget* parent, const QString& text, int x, int y, int w, int px, const QColor& c,
                   Qt::Alignment align = Qt::AlignHCenter | Qt::AlignTop) {
    QLabel* l = make_label(parent, text, px, c, align, true);
    l->setFixedWidth(w);
    // The height comes from wrapping the text at w, so callers read height() off the returned
    // label to place whatever comes beneath it.
    l->setGeometry(x, y, w, l->heightForWidth(w));
    return l;
}

// The frame is given in the parent's own coordinates. For a frame at x 30 and 480 wide, right() is
// 509, so the cross starts at 465.
Button* close_cross(QWidget* parent, const QRect& frame, std::function<void()> on_close) {
    Button* b = put_button(parent, q("×"), QRect(frame.right() - 44, frame.y() + 8, 36, 36),
                           ButtonStyle::tinted(palette::SWITCH_RED, 24));
    // The parent is the connection's context object: once it is destroyed, the handler can no
    // longer run.
    QObject::connect(b, &QAbstractButton::clicked, parent, std::move(on_close));
    return b;
}
} // namespace

// ---- the dispatcher's popups -----------------------------------------------------------

void BattleScreen::draw_dispatcher_popup() {
    veil(this, QColor(0, 0, 0, 179));
    const bool drops = _snap.popup == BattlePopup::DropReward;
    const int inner = 380;
    // Title, lines and buttons are stacked first, then the frame is sized around them.
    auto* sheet = new QWidget(this);
    // y runs in the sheet's own coordinates and ends up as the height of the frame. The sheet gets
    // its geometry only after everything on it has been measured.
    int y = 24;
    if (!_snap.popup_title.empty()) {
        QLabel* t = text_block(sheet, q(_snap.popup_title), 30, y, inner, 22, palette::BATTLE_GOLD);
        y += t->height() + 18;
    }
    for (const std::string& line : _snap.popup_lines) {
        QLabel* l =
            text_block(sheet, q(line), 30, y, inner, drops ? 18 : 16, drops ? palette::GOLD : Qt::white);
        y += l->height() + 8;
    }
    y += 20;
    const int n = static_cast<int>(_snap.popup_buttons.size());
    const int gap = 24;
    // Two buttons take 2 * 150 + 24 = 324, so the row starts at 30 + (380 - 324) / 2 = 58. The max
    // keeps an empty row at 0 instead of -24.
    const int row_w = n * POPUP_BUTTON_W + std::max(0, n - 1) * gap;
    int x = 30 + (inner - row_w) / 2;
    for (const PopupButtonView& b : _snap.popup_buttons) {
        Button* btn = put_button(sheet, q(b.text), QRect(x, y, POPUP_BUTTON_W, POPUP_BUTTON_H),
                                 battle_button_style(face_colour(b.face), 18));
        // Copied out because b refers into _snap, which sync() replaces with a new snapshot while
        // the button may still be waiting for its click.
        const PopupButton which = b.button;
        connect(btn, &QAbstractButton::clicked, this,
                [this, which] { command([which](BattleEngine& e) { e.popup_button(which); }); });
        x += POPUP_BUTTON_W + gap;
    }
    y += POPUP_BUTTON_H + 24;
    // The 60 added to the inner width is the margin of 30 on either side of the texts. The frame
    // is centred vertically from the measured height.
    const QRect frame(50, (HEIGHT - y) / 2, inner + 60, y);
    auto* panel = put_panel(this, frame, battle_popup_style());
    panel->set_stops_pointer(true);
    sheet->setGeometry(frame);
    // The panel was made after the sheet and Qt stacks a later sibling on top, so without this the
    // frame would cover the texts and take the taps meant for the buttons.
    sheet->raise();
}

// Reached in two ways: from build(), and from sync() when the help opens over a view that stays as
// it is. The second way has no rebuild behind it, so the layer shows and raises itself at the end.
void BattleScreen::draw_buff_help() {
    if (_buff_help) _buff_help->deleteLater();
    Panel* layer = veil(this, QColor(0, 0, 0, 179));
    _buff_help = layer;
    const BuffDetail& d = _snap.buff_detail;
    const QRect frame(60, 330, 420, 280);
    auto* panel = new Panel(layer, battle_popup_style());
    panel->setGeometry(frame);
    const std::string title = "【" + d.name + "】" + (d.is_debuff ? "(负面)" : "");
    put_label(layer, q(title), QRect(frame.x() + 20, frame.y() + 24, frame.width() - 40, 30), 20,
              palette::BATTLE_GOLD);
    text_block(layer, q(d.desc.empty() ? "暂无描述" : d.desc), frame.x() + 30, frame.y() + 80,
               frame.width() - 60, 16, Qt::white);
    Button* close = put_button(layer, q("关闭"), QRect(frame.center().x() - 70, frame.bottom() - 76, 140, 50),
                               battle_button_style(palette::SKILL_GREY, 18));
    connect(close, &QAbstractButton::clicked, this,
            [this] { command([](BattleEngine& e) { e.close_buff_help(); }); });
    show_new_children(layer, true);
    // Qt keeps a child hidden when it is created under a parent that is already visible, until it
    // is shown explicitly.
    layer->show();
    layer->raise();
}

// ---- the attribute popups --------------------------------------------------------------

void BattleScreen::open_player_attributes() {
    if (input_blocked()) return;
    // The attribute popup and the equipment details share one place: one replaces the other.
    if (_player_popup) close_player_popup();
    // Has to follow the close above: closing an attribute popup switches this same overlay off,
    // and in the other order it would undo the flag just set.
    _engine->set_overlay(Overlay::PlayerAttributes, true);
    const std::vector<AttributeRowView> rows = player_attribute_rows(*_engine);
    const int row_h = 30;
    // Two rows share a line, and the + 1 rounds an odd count up: 7 rows make 4 lines, so h = 70 +
    // 4 * 30 + 20 = 210.
    const int h = 70 + static_cast<int>((rows.size() + 1) / 2) * row_h + 20;
    const QRect frame(30, 236, 480, h);
    auto* panel = new Panel(this, battle_popup_style());
    panel->set_stops_pointer(true);
    panel->setGeometry(frame);
    put_label(panel, q("玩家属性"), QRect(0, 16, frame.width(), 30), 22, palette::BATTLE_GOLD);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int col = static_cast<int>(i % 2), line = static_cast<int>(i / 2);
        put_label(panel, q(rows[i].text), QRect(30 + col * 220, 66 + line * row_h, 210, row_h), 14,
                  rows[i].marked ? palette::RED : Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The cross is a child of the panel, so its frame starts at 0, 0 and not at the panel's place
    // on the screen.
    close_cross(panel, QRect(0, 0, frame.width(), frame.height()), [this] { close_player_popup(); });
    show_new_children(panel, true);
    panel->show();
    // Stored before sync(), because a sync() that redraws the screen ends in build(), which resets
    // the popup pointers to null.
    _player_popup = panel;
    _player_popup_is_attributes = true;
    raise_parry();
    sync();
}

// Unlike the player's popup, the height here is known only after the last line is placed, so the
// geometry is set at the end from the running y.
void BattleScreen::open_monster_attributes() {
    if (input_blocked()) return;
    if (_monster_popup) close_monster_popup();
    _engine->set_overlay(Overlay::MonsterAttributes, true);
    const MonsterAttributeView v = monster_attribute_view(*_engine);
    auto* panel = new Panel(this, battle_popup_style());
    panel->set_stops_pointer(true);
    const int w = 480;
    put_label(panel, q("怪物属性"), QRect(0, 16, w, 30), 22, palette::BATTLE_GOLD);
    int y = 62;
    for (std::size_t i = 0; i < v.rows.size(); ++i) {
        const int col = static_cast<int>(i % 2);
        put_label(panel, q(v.rows[i]), QRect(30 + col * 220, y, 210, 26), 16, Qt::white,
                  Qt::AlignLeft | Qt::AlignVCenter);
        // y moves down after a right-hand cell or after the last row, so an odd count still closes
        // its line: 5 rows advance it three times, from 62 to 146.
        if (col == 1 || i + 1 == v.rows.size()) y += 28;
    }
    if (v.has_monster) {
        // The lambda captures y by reference and moves it on, so the order of the two calls is the
        // order on the panel. An empty list still takes one line of 22, for the grey placeholder.
        auto block = [&](const char* heading, const std::vector<std::string>& lines, const char* none) {
            y += 10;
            put_label(panel, q(heading), QRect(30, y, w - 60, 26), 18, palette::CYAN,
                      Qt::AlignLeft | Qt::AlignVCenter);
            y += 30;
            if (lines.empty()) {
                put_label(panel, q(none), QRect(30, y, w - 60, 20), 14, palette::MUTED_GREY,
                          Qt::AlignLeft | Qt::AlignVCenter);
                y += 22;
            }
            for (const std::string& line : lines) {
                put_label(panel, q(line), QRect(30, y, w - 40, 20), 14, Qt::white,
                          Qt::AlignLeft | Qt::AlignVCenter);
                y += 22;
            }
        };
        block("【技能】", v.skill_lines, "无特殊技能");
        block("【机制】", v.mechanism_lines, "无特殊机制");
    }
    y += 16;
    // The top sits at 236 when the panel fits, and moves up for a taller one to keep 40 free at
    // the bottom, but never above 150.
    panel->setGeometry(30, std::max(150, std::min(236, HEIGHT - 40 - y)), w, y);
    close_cross(panel, QRect(0, 0, w, y), [this] { close_monster_popup(); });
    show_new_children(panel, true);
    panel->show();
    _monster_popup = panel;
    raise_parry();
    sync();
}

// Serves both the attribute popup and the equipment details, which share the pointer. Only the
// attributes switched an engine overlay on, so the flag decides whether one is switched off.
void BattleScreen::close_player_popup() {
    if (_player_popup) {
        // Hidden at once, because deleteLater() destroys the popup only when control is back in
        // the event loop. An immediate delete would destroy the cross while its own click is still
        // being handled.
        _player_popup->hide();
        _player_popup->deleteLater();
    }
    _player_popup = nullptr;
    if (_player_popup_is_attributes) _engine->set_overlay(Overlay::PlayerAttributes, false);
    _player_popup_is_attributes = false;
}

void BattleScreen::close_monster_popup() {
    if (_monster_popup) {
        _monster_popup->hide();
        _monster_popup->deleteLater();
    }
    _monster_popup = nullptr;
    // Switched off without a condition, since this popup has its pointer to itself and its opening
    // always switches the overlay on.
    _engine->set_overlay(Overlay::MonsterAttributes, false);
}

// ---- the equipment and relic details ---------------------------------------------------

void BattleScreen::open_equipment_label(const std::string& slot_type) {
    // A slot type other than the two named here reads the clothing line.
    const std::string& line = slot_type == "主武器" ? _snap.equip_main
                              : slot_type == "护盾" ? _snap.equip_shield
                                                    : _snap.equip_clothing;
    const std::string prefix = slot_type + ": ";
    // The match must be at position 0: for slot 护盾, the line "护盾: 木盾" yields "木盾". A line without
    // the prefix yields an empty name, and nothing opens.
    const std::string item = line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : std::string();
    if (item.empty() || item == "无") return;
    open_equipment_detail(slot_type, item);
}

// Sets no engine overlay and does not call sync(). It borrows the player popup's pointer with the
// attributes flag off, so closing it leaves the overlays alone.
void BattleScreen::open_equipment_detail(const std::string& slot_type, const std::string& item_name) {
    if (input_blocked()) return;
    if (_player_popup) close_player_popup();
    const std::vector<DetailRowView> rows = equipment_detail_rows(*_engine, slot_type, item_name);
    Panel* layer = veil(this, QColor(0, 0, 0, 204));
    const QRect frame(30, 100, 480, 700);
    // Made before the labels, which are its siblings on the layer, so it stays behind them. That
    // is also why the text positions below start from the frame's corner.
    auto* panel = new Panel(layer, battle_popup_style());
    panel->setGeometry(frame);
    int y = frame.y() + 24;
    const int x = frame.x() + 20, w = frame.width() - 40;
    for (const DetailRowView& r : rows) {
        switch (r.kind) {
        case DetailRowKind::Name:
            // The name is 60 narrower to stay clear of the cross: it ends at 50 + 380 = 430, and
            // the cross starts at 465. The label is placed at the old y before its height is
            // added.
            y += text_block(layer, q(r.text), x, y, w - 60, 24, palette::BATTLE_GOLD)->height() + 14;
            break;
        case DetailRowKind::Heading:
            y += 6;
            y += text_block(layer, q(r.text), x, y, w, 16, palette::TITLE_GOLD)->height() + 4;
            break;
        case DetailRowKind::Good:
        case DetailRowKind::Bad:
            y += text_block(layer, q(r.text), x, y, w, 16,
                            r.kind == DetailRowKind::Good ? palette::GREEN : palette::RED)
                     ->height() +
                 6;
            break;
        case DetailRowKind::Plain:
        case DetailRowKind::Text:
            y += text_block(layer, q(r.text), x, y, w, r.kind == DetailRowKind::Text ? 15 : 16, palette::TEXT)
                     ->height() +
                 6;
            break;
        }
    }
    close_cross(layer, frame, [this] { close_player_popup(); });
    show_new_children(layer, true);
    layer->show();
    _player_popup = layer;
    _player_popup_is_attributes = false;
    raise_parry();
}

void BattleScreen::open_relic_detail() {
    if (input_blocked()) return;
    const std::string id = _engine->services().relics.get_equipped_relic();
    if (id.empty()) return;
    if (_relic_popup) close_relic_popup();
    const RelicDetailView v = relic_detail_view(*_engine, id);
    if (!v.found) return;
    // Set only after the early returns, so a missing relic does not leave the overlay switched on
    // with no popup to close.
    _engine->set_overlay(Overlay::RelicDetail, true);
    Panel* layer = veil(this, QColor(0, 0, 0, 204));
    const int fx = 30, fy = 150, fw = 480;
    const QColor rim = v.five_star ? palette::BATTLE_GOLD : palette::RELIC_PURPLE;
    auto* panel = new Panel(layer, StyleBox::framed(palette::BATTLE_RELIC_FILL, rim, 3, 10));
    const int cx = fx + 20, cw = fw - 40;
    text_block(layer, q(v.name), cx, fy + 22, cw - 40, 26,
               v.five_star ? palette::BATTLE_GOLD : palette::CYAN);
    put_label(layer, q(v.rarity_text), QRect(cx, fy + 66, cw, 26), 18,
              v.five_star ? palette::GOLD : palette::RELIC_PURPLE);
    put_label(layer, q(v.profession_line), QRect(cx, fy + 102, cw, 24), 16, palette::TEXT);
    put_label(layer, q(v.level_line), QRect(cx, fy + 134, cw, 24), 16, palette::TEXT);
    put_label(layer, q("【效果描述】"), QRect(cx, fy + 176, cw, 26), 18, palette::TITLE_GOLD);
    QLabel* desc = text_block(layer, q(v.description), cx, fy + 215, cw, 15, palette::DETAIL_TEXT);
    // With a description 60 tall, d is 80: the mechanic heading lands at 150 + 215 + 80 + 10 =
    // 455, and the panel is 215 + 80 + 120 + 60 = 475 high, or 355 without a mechanic.
    const int d = desc->height() + 20;
    const int m = v.has_mechanic ? 120 : 0;
    if (v.has_mechanic) {
        put_label(layer, q("【机制详情】"), QRect(cx, fy + 215 + d + 10, cw, 26), 18, palette::TITLE_GOLD);
        QString text = q(v.mechanic_text);
        // A trailing newline would give the label an empty last line.
        if (text.endsWith('\n')) text.chop(1);
        text_block(layer, text, cx, fy + 215 + d + 40, cw, 15, palette::TEXT);
    }
    // The height depends on the measured description, so the panel is sized last. The cross needs
    // this geometry and is made after it.
    panel->setGeometry(fx, fy, fw, 215 + d + m + 60);
    panel->lower();
    close_cross(layer, panel->geometry(), [this] { close_relic_popup(); });
    show_new_children(layer, true);
    layer->show();
    _relic_popup = layer;
    raise_parry();
    sync();
}

// Also called by open_relic_detail() to clear an older popup. The overlay it switches off there is
// switched on again once the new relic is found.
void BattleScreen::close_relic_popup() {
    if (_relic_popup) {
        _relic_popup->hide();
        _relic_popup->deleteLater();
    }
    _relic_popup = nullptr;
    _engine->set_overlay(Overlay::RelicDetail, false);
}

} // namespace sy::ui
