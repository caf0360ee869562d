// The hero panel under the zone title: name line, carried health and shield, the worn gear
// with its fold-out corner lists, the equipped relic, and the relic's detail popup.
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "game/exploration/exploration_screen_rules.h"
#include "game/game.h"
#include "game/gear/gear_records.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"
#include "ui/screens/exploration/exploration.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
// The children are placed by offsets from these values, so a change of height has to be checked
// against the lowest one. The gear block starts 164 below the top and the relic row 100 below
// that. With its 40 pixels the row ends at 304 of 318.
constexpr int PANEL_X = 20, PANEL_Y = 86, PANEL_W = 500, PANEL_H = 318;

using palette::EXPLORE_BAR_TRACK;
using palette::EXPLORE_HP_RED;
using palette::EXPLORE_LIST_FILL;
using palette::EXPLORE_RELIC_PURPLE;
using palette::EXPLORE_SHIELD_BLUE;

// Entries may be empty or EMPTY_SLOT; callers that list them must filter those out, as fold_out
// does. The list comes back by value, so it does not depend on the temporary GearRecords.
std::vector<std::string> worn_list(PlayerRecord& player, const char* type) {
    return GearRecords(player).worn(type);
}

} // namespace

// Draws from the top down, and the order matters because Qt stacks later siblings above earlier
// ones. It reads the saved player record for the name line, while the two bars use the screen's
// own health and shield fields.
void ExplorationScreen::_show_player_status() {
    put_panel(this, QRect(PANEL_X, PANEL_Y, PANEL_W, PANEL_H), _create_border_style());
    const json& p = gm().get_player_data();
    const std::string line =
        strf("【%s】 %s  Lv.%lld", get_text(p, "profession", "").c_str(),
             get_text(p, "nickname", "无名侠客").c_str(), static_cast<long long>(get_int(p, "level", 1)));
    put_label(this, q(line), QRect(PANEL_X + 10, PANEL_Y + 40, PANEL_W - 20, 34), 22, palette::GOLD);
    // Centres both bars in the panel: 20 + (500 - 420) / 2 puts their left edge at 60.
    const int bar_w = 420, bar_x = PANEL_X + (PANEL_W - bar_w) / 2;
    _draw_hp_bar(bar_x, PANEL_Y + 84, bar_w, 32);
    _draw_shield_bar(bar_x, PANEL_Y + 124, bar_w, 24);
    _draw_equipment_info(PANEL_X, PANEL_Y + 164, PANEL_W);
    _draw_equipment_corners(PANEL_X, PANEL_Y, PANEL_W); // last: its lists fold out over the rest
}

// Three layers make the bar: track, fill, then an outline with a transparent inside, so the border
// stays visible over the fill. A transparent button of the same size goes on top and carries the
// numbers as its caption, which makes the whole bar the tap target.
void ExplorationScreen::_draw_hp_bar(int x, int y, int width, int height) {
    // A maximum of zero gives an empty bar instead of a division by zero, and the clamp keeps the
    // fill inside the track. Health 150 of 200 gives 0.75, so 315 of 420 pixels; 300 of 200 is
    // held at 1.0.
    const double ratio = _player_max_hp > 0.0 ? std::clamp(_player_hp / _player_max_hp, 0.0, 1.0) : 0.0;
    put_panel(this, QRect(x, y, width, height), StyleBox::flat(EXPLORE_BAR_TRACK, 4));
    if (ratio > 0.0)
        put_panel(this, QRect(x, y, int(ratio * width), height), StyleBox::flat(EXPLORE_HP_RED, 4));
    put_panel(this, QRect(x, y, width, height), StyleBox::framed(Qt::transparent, Qt::white, 1, 4));
    // Casting a double outside the 64-bit range straight to an integer is undefined in C++, so
    // both values pass through saturate_to_int first.
    const std::string text = strf("%lld/%lld", static_cast<long long>(saturate_to_int(_player_hp)),
                                  static_cast<long long>(saturate_to_int(_player_max_hp)));
    Button* hit =
        put_button(this, q(text), QRect(x, y, width, height), _create_transparent_style(Qt::white, 18));
    connect(hit, &QAbstractButton::clicked, this, [this] { _on_hp_bar_clicked(); });
}

// Built like the health bar, but its text is a plain label, so a tap here starts nothing.
void ExplorationScreen::_draw_shield_bar(int x, int y, int width, int height) {
    const double ratio =
        _player_max_shield > 0.0 ? std::clamp(_player_shield / _player_max_shield, 0.0, 1.0) : 0.0;
    put_panel(this, QRect(x, y, width, height), StyleBox::flat(EXPLORE_BAR_TRACK, 4));
    if (_player_max_shield > 0.0 && ratio > 0.0)
        put_panel(this, QRect(x, y, int(ratio * width), height), StyleBox::flat(EXPLORE_SHIELD_BLUE, 4));
    put_panel(this, QRect(x, y, width, height), StyleBox::framed(Qt::transparent, Qt::white, 1, 4));
    // std::round takes halves away from zero, so 12.5 reads 13; the format alone would normally
    // round that tie to the even 12.
    put_label(this, q(strf("护盾: %.0f/%.0f", std::round(_player_shield), std::round(_player_max_shield))),
              QRect(x, y, width, height), 15, Qt::white);
}

// Draws the two counters, then the list of the one that is open. Both open tests compare the same
// _equipment_detail_type, so at most one list is folded out at a time.
void ExplorationScreen::_draw_equipment_corners(int panel_x, int panel_y, int panel_w) {
    PlayerRecord& player = gm().get_player_data();
    const std::vector<std::string> accessories = worn_list(player, ACCESSORY);
    const std::vector<std::string> subs = worn_list(player, SUB_WEAPON);
    const std::size_t acc_n = worn_count(accessories), sub_n = worn_count(subs);
    // These two literals must stay equal to the ones _on_accessories_clicked and
    // _on_sub_weapons_clicked pass to toggle_corner, or a tap would no longer open its list.
    const bool acc_open = _equipment_expanded && _equipment_detail_type == "配饰";
    const bool sub_open = _equipment_expanded && _equipment_detail_type == "副武器";
    const auto arrow = [](std::size_t n, bool open) { return n == 0 ? "" : open ? "▼" : "▶"; };
    const QRect left(panel_x + 10, panel_y + 8, 150, 28),
        right(panel_x + panel_w - 170, panel_y + 8, 160, 28);
    const QString left_text = q(strf("配饰: %zu件 %s", acc_n, arrow(acc_n, acc_open)));
    const QString right_text = q(strf("副武器: %zu件 %s", sub_n, arrow(sub_n, sub_open)));
    // With nothing worn the counter is a dim label that cannot be pressed; otherwise it is a
    // button that calls the given member function. The connection copies the handler pointer, as
    // the click comes after this call has returned.
    const auto counter = [&](const QString& text, const QRect& r, Qt::Alignment align, bool pressable,
                             void (ExplorationScreen::*handler)()) {
        if (!pressable) return (void)put_label(this, text, r, 17, palette::DIM, align | Qt::AlignVCenter);
        ButtonStyle s = _create_transparent_style(palette::CYAN, 17);
        Button* b = put_button(this, text, r, s);
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    counter(left_text, left, Qt::AlignLeft, acc_n > 0, &ExplorationScreen::_on_accessories_clicked);
    counter(right_text, right, Qt::AlignRight, sub_n > 0, &ExplorationScreen::_on_sub_weapons_clicked);

    const auto fold_out = [&](const std::vector<std::string>& worn, const QRect& under, bool accessory) {
        // Keeps the slot number next to the entry, so gaps do not renumber the gear: a worn first
        // and third slot with an empty second are listed as 1 and 3.
        std::vector<std::pair<std::size_t, std::string>> rows;
        for (std::size_t i = 0; i < worn.size(); ++i)
            if (!worn[i].empty() && worn[i] != EMPTY_SLOT) rows.emplace_back(i + 1, worn[i]);
        // A row takes 30 pixels and the frame adds 8, so three rows make 98. The panel stops the
        // pointer because it lies over bars and gear that have buttons of their own.
        put_panel(this,
                  QRect(under.x() - 4, under.bottom() + 2, under.width() + 8, int(rows.size()) * 30 + 8),
                  StyleBox::framed(EXPLORE_LIST_FILL, QColor(120, 120, 140), 1, 6))
            ->set_stops_pointer(true);
        int y = under.bottom() + 6;
        for (const auto& [slot, entry] : rows) {
            // Only the caption uses the display name of an accessory. The click handler gets the
            // stored entry, which the detail popup is opened with.
            const std::string shown = accessory ? accessory_display_name(player, entry) : entry;
            Button* b = put_button(this, q(strf("%zu.%s", slot, shown.c_str())),
                                   QRect(under.x(), y, under.width(), 28),
                                   _create_transparent_style(palette::TEXT, 17));
            // The click comes long after rows is gone, so the connection needs a string of its
            // own.
            const std::string id = entry;
            if (accessory)
                connect(b, &QAbstractButton::clicked, this, [this, id] { _on_accessory_item_clicked(id); });
            else
                connect(b, &QAbstractButton::clicked, this,
                        [this, id] { _on_equipment_clicked(SUB_WEAPON, id); });
            y += 30;
        }
    };
    if (acc_open && acc_n > 0) fold_out(accessories, left, true);
    if (sub_open && sub_n > 0) fold_out(subs, right, false);
}

// Three columns for main weapon, shield and clothing, with the relic row under them. A third of
// 500 is 166 in whole pixels, so columns start at 20, 186 and 352 and two pixels stay free on the
// right.
void ExplorationScreen::_draw_equipment_info(int x, int y, int width) {
    PlayerRecord& player = gm().get_player_data();
    const char* types[] = {MAIN_WEAPON, SHIELD, CLOTHING};
    const int col_w = width / 3;
    for (int i = 0; i < 3; ++i) {
        const QRect head(x + i * col_w, y, col_w, 26), item(x + i * col_w + 6, y + 28, col_w - 12, 54);
        put_label(this, q(types[i]), head, 16, palette::DIM);
        const std::string name = GearRecords(player).first_worn(types[i]);
        // An empty string and EMPTY_SLOT both mean nothing is worn; the column then shows a grey
        // label and gets no button.
        if (name == EMPTY_SLOT || name.empty()) {
            put_label(this, q(EMPTY_SLOT), item, 19, palette::MUTED_GREY);
            continue;
        }
        Button* b = put_button(this, q(name), item, _create_transparent_style(palette::TEXT, 19));
        const std::string type = types[i];
        connect(b, &QAbstractButton::clicked, this,
                [this, type, name] { _on_equipment_clicked(type, name); });
    }
    _draw_relic_info_horizontal(x, y + 100, width);
}

void ExplorationScreen::_draw_relic_info_horizontal(int x, int y, int width) {
    RelicManager& relics = game().relic_manager();
    const std::string id = relics.get_equipped_relic();
    const QRect r(x + 10, y, width - 20, 40);
    // A faint one-pixel line, six pixels above the row, parts the relic from the gear.
    put_panel(this, QRect(x + 30, y - 6, width - 60, 1), StyleBox::flat(QColor(255, 255, 255, 60)));
    if (id.empty()) return (void)put_label(this, q("残响: 未装备"), r, 19, palette::MUTED_GREY);
    const json rec = relics.get_relic_by_id(id);
    // A record without a rarity counts as 4, so it gets the cyan name and not the gold one.
    const bool five = get_int(rec, "rarity", 4) == 5;
    Button* b = put_button(this, q("残响: " + get_text(rec, "name", "未知")), r,
                           _create_transparent_style(five ? palette::GOLD : palette::CYAN, 19));
    connect(b, &QAbstractButton::clicked, this, [this, id] { _on_relic_clicked(id); });
}

void ExplorationScreen::_show_relic_detail_popup_ui() {
    RelicManager& relics = game().relic_manager();
    const json rec = relics.get_relic_by_id(_detail_relic_id);
    if (rec.empty()) {
        // The flag drops before the rebuild, so the rebuild does not find a popup still asked for
        // with no record to show.
        _show_relic_detail_popup = false;
        return _setup_ui();
    }
    const bool five = get_int(rec, "rarity", 4) == 5;
    put_panel(this, QRect(0, 0, W, H), StyleBox::flat(palette::SCRIM));
    // The description is measured first, then the popup takes its height.
    auto* desc = new QLabel(q(wrap_text_hard(get_text(rec, "description"), 22)));
    // The label has no parent yet and so inherits no font. Font, pixel size and word wrap must all
    // be set before heightForWidth, since the measured height depends on them.
    desc->setFont(font());
    set_font_px(desc, 18);
    set_text_color(desc, palette::DETAIL_TEXT);
    desc->setWordWrap(true);
    desc->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    desc->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int inner = 420;
    const int desc_h = desc->heightForWidth(inner);
    // The 295 pixels cover all but the description, which starts at 160. With a description of 105
    // the popup is 400 high, the text ends at 265 and the close button begins at 320.
    const int height = desc_h + 295, top = (H - height) / 2, left = (W - 460) / 2;
    Panel* p =
        put_panel(this, QRect(left, top, 460, height),
                  StyleBox::framed(QColor(28, 26, 34), five ? palette::GOLD : EXPLORE_RELIC_PURPLE, 3, 10));
    p->set_stops_pointer(true);
    put_label(p, q(get_text(rec, "name", "未知")), QRect(10, 26, 440, 44), 30,
              five ? palette::GOLD : palette::CYAN);
    // Only rarity 5 reads as five stars; any other value is shown as four.
    put_label(p, q(five ? "【五星】" : "【四星】"), QRect(10, 78, 440, 30), 20,
              five ? palette::GOLD : EXPLORE_RELIC_PURPLE);
    put_label(p, q(strf("等级: %lld", static_cast<long long>(relics.get_relic_level(_detail_relic_id)))),
              QRect(10, 114, 440, 30), 19, Qt::white);
    // From here the popup panel owns the label and deletes it with itself. The geometry that
    // follows is relative to the panel, not to the screen.
    desc->setParent(p);
    desc->setGeometry(20, 160, inner, desc_h);
    Button* close =
        put_button(p, q("关闭"), QRect(160, height - 80, 140, 52), _create_button_style(QColor(90, 90, 96)));
    connect(close, &QAbstractButton::clicked, this, [this] { _on_relic_detail_close(); });
}

// ---- presses -----------------------------------------------------------------------------

void ExplorationScreen::_on_equipment_clicked(const std::string& equip_type, const std::string& equip_name) {
    game().log().info(strf("点击装备: %s - %s", equip_type.c_str(), equip_name.c_str()));
    // Type and name are stored before the flag is raised and the screen rebuilt, so the popup is
    // drawn for the gear just pressed.
    _detail_equip_type = equip_type;
    _detail_equip_name = equip_name;
    _show_equip_detail_popup = true;
    _setup_ui();
}

void ExplorationScreen::_on_accessory_item_clicked(const std::string& item_id) {
    game().log().info(strf("点击配饰: %s", item_id.c_str()));
    // Accessory rows pass only their entry, so the type is filled in here; the two fields together
    // name the gear to show.
    _detail_equip_type = ACCESSORY;
    _detail_equip_name = item_id;
    _show_equip_detail_popup = true;
    _setup_ui();
}

namespace {
// Pressing the open corner closes it and clears the type. Pressing the other one while a list is
// open switches straight over: expanded stays true and only the type changes.
void toggle_corner(bool& expanded, std::string& type, const char* which) {
    if (expanded && type == which) {
        expanded = false;
        type.clear();
    } else {
        expanded = true;
        type = which;
    }
}
} // namespace

void ExplorationScreen::_on_accessories_clicked() {
    toggle_corner(_equipment_expanded, _equipment_detail_type, "配饰");
    _setup_ui();
}

void ExplorationScreen::_on_sub_weapons_clicked() {
    toggle_corner(_equipment_expanded, _equipment_detail_type, "副武器");
    _setup_ui();
}

void ExplorationScreen::_on_relic_clicked(const std::string& relic_id) {
    // relic_id refers to the string held by the pressed button's connection, so it is copied into
    // the field before the rebuild.
    _detail_relic_id = relic_id;
    _show_relic_detail_popup = true;
    _setup_ui();
}

void ExplorationScreen::_on_relic_detail_close() {
    _show_relic_detail_popup = false;
    // The id is cleared together with the flag, so no old relic stays selected once the popup is
    // closed.
    _detail_relic_id.clear();
    _setup_ui();
}

} // namespace sy::ui
