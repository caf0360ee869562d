/*
 * Shows the hero's gear in three levels, from worn or unworn, to a type, to the items, and lets
 * the player equip, unload or inspect them. What is on screen follows from a few fields: the page
 * level, tab, type, selected entry and two popup flags. Tap handlers that stay on the screen
 * change those fields and then call _setup_ui(), and build() picks the page to draw from them.
 * Changes to the loadout go through Loadout, while names and details are looked up by entry each
 * time they are drawn.
 */
#include "ui/screens/equipment.h"

#include <QBoxLayout>
#include <QLabel>

#include <cmath>

#include "game/game.h"
#include "game/gear/gear_records.h"
#include "game/gear/loadout.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/line_column.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
constexpr int ROW_H = 58;
constexpr int ROW_GAP = 12;

using palette::GEAR_HIGHLIGHT_BLUE;
using palette::GEAR_ROW_FILL;

// The flat row of an item: its text in the row's colour (orange while chosen).
ButtonStyle item_row_style(bool chosen) {
    ButtonStyle s;
    s.normal = StyleBox::framed(chosen ? QColor(255, 160, 50, 40) : GEAR_ROW_FILL,
                                chosen ? palette::ORANGE : QColor(255, 255, 255, 50), 1, 8);
    // Hover and pressed share one lighter fill and keep the border, so a chosen row stays
    // recognisable under the finger.
    s.hover = s.normal;
    s.hover.fill = s.normal.fill.lighter(140);
    s.pressed = s.hover;
    s.disabled = s.normal;
    s.text = chosen ? palette::ORANGE : Qt::white;
    s.font_px = 20;
    return s;
}

ButtonStyle tab_style(bool highlighted) {
    ButtonStyle s = ButtonStyle::standard(26);
    s.text = highlighted ? GEAR_HIGHLIGHT_BLUE : Qt::white;
    // The pressed and disabled boxes keep their standard border; the blue text applies to the
    // whole style.
    if (highlighted) {
        s.normal.border = GEAR_HIGHLIGHT_BLUE;
        s.hover.border = GEAR_HIGHLIGHT_BLUE;
    }
    return s;
}

// Any value other than TAB_UNEQUIPPED reads as 已装备.
QString tab_name(const std::string& tab) {
    return q(tab == EquipmentScreen::TAB_UNEQUIPPED ? "未装备" : "已装备");
}

// A record value in its text form: texts as they are, whole numbers without a fraction.
std::string value_text(const json& v) {
    if (v.is_string()) return v.get_ref<const std::string&>();
    if (v.is_number_integer() || v.is_number_unsigned()) return std::to_string(to_int(v));
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A whole float loses its fraction, so 3.0 gives "3" while 2.5 goes on to %g and stays
        // "2.5". The finite test keeps infinities and NaN away from the integer conversion.
        if (std::isfinite(d) && d == std::trunc(d)) return std::to_string(saturate_to_int(d));
        return strf("%g", d);
    }
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // What remains, such as null, lists and objects, appears as its JSON text.
    return v.dump();
}

// An accessory attribute's value: life, attack and defense whole (halves away from zero),
// the rest with one decimal when they have a fraction.
std::string attribute_value_text(const std::string& name, double value) {
    if (!std::isfinite(value)) return "0";
    // With 12.5, attack reads "13" while an attribute outside these three reads "12.5"; a plain
    // 12.0 reads "12" for both.
    if (name == "生命值" || name == "攻击力" || name == "防御力")
        return std::to_string(saturate_to_int(std::round(value)));
    if (value != std::trunc(value)) return strf("%.1f", value);
    return std::to_string(saturate_to_int(value));
}

} // namespace

EquipmentScreen::EquipmentScreen(const ScreenContext& ctx) : Screen(ctx) {
    // The one background: the page picture, black where it is missing.
    set_background_image("assets/images/bg.png");
    _setup_ui();
}

void EquipmentScreen::frame_step(double dt) {
    // The detail popup keeps its scroll position; a finger on the list is never cut short.
    rebuild_each_second(dt, _show_detail_popup || finger_scrolling(_list_scroll.area()));
}

void EquipmentScreen::on_back_request() {
    // Same order as in build(), so the back button closes the popup that is drawn before it leaves
    // a page.
    if (_show_slot_full_popup) {
        _on_close_slot_full_popup();
    } else if (_show_detail_popup) {
        _on_close_detail_popup();
    } else {
        _on_back_to_prev();
    }
}

// ---- drawing -------------------------------------------------------------------------------

void EquipmentScreen::build() {
    // Lets go of the list area from the last drawing before the new page is made. Only
    // _show_owned_list() attaches another, so the other pages have none.
    _list_scroll.release();
    add_page_frame();
    // A popup is drawn in place of the page, not over it. The page level, tab and type stay
    // untouched meanwhile, so clearing the flag brings the same page back.
    if (_show_slot_full_popup) {
        _show_slot_full_popup_ui();
    } else if (_show_detail_popup) {
        _show_detail_popup_ui();
    } else if (_page_level == 0) {
        _show_main_page();
    } else if (_page_level == 1) {
        _show_type_page();
    } else {
        _show_item_page();
    }
}

void EquipmentScreen::add_page_frame() {
    put_panel(this, QRect(16, 16, W - 32, H - 32),
              StyleBox::framed(QColor(0, 0, 0, 165), QColor(255, 255, 255, 40), 1, 14));
}

void EquipmentScreen::add_title(const QString& text) {
    put_label(this, text, QRect(20, 44, W - 40, 56), 32, palette::PALE_GOLD);
}

void EquipmentScreen::add_hint() {
    const char* hint = _current_tab == TAB_UNEQUIPPED ? "点击要装备的武器后点击装备按钮以完成对应操作"
                                                      : "点击要卸下的武器后点击卸下按钮以完成对应操作";
    put_label(this, q(hint), QRect(40, 108, W - 80, 56), 17, palette::DIM, Qt::AlignCenter, true);
}

// The handler comes as a member pointer, so one function serves both the step back and the way to
// the main screen. It is captured by value because the tap comes long after this call has
// returned.
void EquipmentScreen::add_back_button(const QString& text, void (EquipmentScreen::*on_tap)()) {
    Button* back = put_button(this, text, QRect((W - 260) / 2, H - 120, 260, 64), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this, on_tap] { (this->*on_tap)(); });
}

QString EquipmentScreen::tab_display_name() const { return tab_name(_current_tab); }

void EquipmentScreen::_show_main_page() {
    add_title(q("【装 备】"));
    int y = 300;
    for (const char* tab : {TAB_EQUIPPED, TAB_UNEQUIPPED}) {
        const std::string t = tab;
        // _current_tab outlives the way back to this page, so the tab opened last is the
        // highlighted one.
        Button* b =
            put_button(this, tab_name(t), QRect((W - 300) / 2, y, 300, 76), tab_style(_current_tab == t));
        connect(b, &QAbstractButton::clicked, this, [this, t] { _on_tab_selected(t); });
        y += 100;
    }
    // The loop places the tabs at 300 and 400 and leaves y at 500, which puts this button at 540,
    // set apart from the two.
    Button* relic = put_button(this, q("遗刻残响"), QRect((W - 300) / 2, y + 40, 300, 76),
                               ButtonStyle::tinted(QColor(96, 60, 130), 26));
    connect(relic, &QAbstractButton::clicked, this, [this] { _on_relic_button_pressed(); });
    add_back_button(q("返回主界面"), &EquipmentScreen::_on_back_to_main);
}

void EquipmentScreen::_show_type_page() {
    add_title(q("【%1 - 装备分类】").arg(tab_display_name()));
    add_hint();
    int y = 210;
    for (const char* type : EQUIPMENT_TYPES) {
        const std::string t = type;
        Button* b = put_button(this, q(t), QRect((W - 320) / 2, y, 320, 72), ButtonStyle::standard(24));
        connect(b, &QAbstractButton::clicked, this, [this, t] { _on_type_selected(t); });
        y += 96;
    }
    add_back_button(q("返回上一页"), &EquipmentScreen::_on_back_to_prev);
}

void EquipmentScreen::_show_item_page() {
    // Both texts go in through a single arg() call, so a percent mark in the first can't be taken
    // for the second's place.
    add_title(q("【%1 - %2】").arg(tab_display_name(), q(_current_type)));
    add_hint();
    if (_current_tab == TAB_UNEQUIPPED) {
        _show_owned_list(190);
    } else {
        _show_worn_list(190);
    }
    add_back_button(q("返回上一页"), &EquipmentScreen::_on_back_to_prev);
}

void EquipmentScreen::_show_worn_list(int top) {
    // The list has an entry for each slot, with EMPTY_SLOT where nothing is worn. The position
    // therefore gives the slot number: index 0 is 槽位 1.
    const std::vector<std::string> worn =
        Loadout(gm(), game().data_manager(), game().log()).shape_worn_list(_current_type);
    int y = top;
    for (std::size_t i = 0; i < worn.size(); ++i) {
        const std::string entry = worn[i];
        const int slot = static_cast<int>(i) + 1;
        if (entry == EMPTY_SLOT) {
            put_label(this, q(strf("槽位 %d：暂无装备", slot)), QRect(50, y, W - 100, ROW_H), 20,
                      palette::MUTED_GREY, Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            Button* row = put_button(this, q(strf("槽位 %d：%s", slot, _get_item_name_by_id(entry).c_str())),
                                     QRect(40, y, W - 190, ROW_H), item_row_style(entry == _selected_item));
            // The entry is captured by copy, as the list it comes from is gone once this function
            // returns. The row ends at W - 150 and 详情 begins at W - 140, so the two tap areas
            // don't touch.
            connect(row, &QAbstractButton::clicked, this, [this, entry] { _on_item_selected(entry); });
            Button* detail =
                put_button(this, q("详情"), QRect(W - 140, y + 4, 100, ROW_H - 8), ButtonStyle::standard(18));
            connect(detail, &QAbstractButton::clicked, this,
                    [this, entry] { _on_detail_button_pressed(entry); });
        }
        y += ROW_H + ROW_GAP;
    }
    // Drawn even when nothing is chosen or worn; _on_unload_item() then returns without doing
    // anything.
    Button* unload = put_button(this, q("【卸下】"), QRect((W - 220) / 2, y + 24, 220, 64),
                                ButtonStyle::tinted(QColor(150, 60, 50), 22));
    connect(unload, &QAbstractButton::clicked, this, [this] { _on_unload_item(); });
}

void EquipmentScreen::_show_owned_list(int top) {
    GearRecords gear(game().player());
    const std::vector<std::string> owned = gear.owned(_current_type);
    // With nothing owned there is no list to attach and nothing to equip, so the page ends with
    // this notice.
    if (owned.empty()) {
        put_label(this, q("暂无可用装备"), QRect(40, top + 120, W - 80, 50), 22, palette::MUTED_GREY);
        return;
    }
    // The list scrolls; the action under it stays in place.
    const int list_h = 520;
    auto* area = new DragScrollArea(this);
    area->setGeometry(30, top, W - 60, list_h);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sheet = new QWidget;
    sheet->setAttribute(Qt::WA_TranslucentBackground);
    // Rows are measured from this width: the name button ends at inner_w - 120, 详情 starts at
    // inner_w - 110, and 10 units stay free at the right.
    const int inner_w = W - 72;
    int y = 0;
    for (const std::string& entry : owned) {
        Button* row = put_button(sheet, q(_get_item_name_by_id(entry)), QRect(10, y, inner_w - 130, ROW_H),
                                 item_row_style(entry == _selected_item));
        connect(row, &QAbstractButton::clicked, this, [this, entry] { _on_item_selected(entry); });
        Button* detail = put_button(sheet, q("详情"), QRect(inner_w - 110, y + 4, 100, ROW_H - 8),
                                    ButtonStyle::standard(18));
        connect(detail, &QAbstractButton::clicked, this, [this, entry] { _on_detail_button_pressed(entry); });
        y += ROW_H + ROW_GAP;
    }
    // The rows are placed by hand, without a layout that could report their size, so the sheet
    // must state it. Each row adds 70 units, so three rows make 210, the last gap included.
    sheet->setFixedSize(inner_w, y);
    area->content()->layout()->addWidget(sheet);
    // The stretch keeps a short list at the top of the area. The cast is unchecked and relies on
    // the content having a box layout.
    static_cast<QBoxLayout*>(area->content()->layout())->addStretch(1);
    // The loadout's lists scroll as the platform's lists do.
    follow_finger(area);
    area->show();
    // frame_step() asks this holder for the area to learn whether a finger is on the list.
    _list_scroll.attach(area);

    if (_selected_item.empty()) return;
    // With top at 190 the list ends at 710, and the action takes 724 to 788, outside the scrolling
    // area.
    const QRect action((W - 220) / 2, top + list_h + 14, 220, 64);
    // The owned list can contain an item that is already worn; it gets a label here, so it can't
    // be equipped from this page again.
    if (GearRecords(game().player()).is_worn(_current_type, _selected_item)) {
        put_label(this, q("【已装备】"), action, 24, palette::GREEN);
    } else {
        Button* equip = put_button(this, q("【装备】"), action, ButtonStyle::upgrade(22));
        connect(equip, &QAbstractButton::clicked, this, [this] { _on_equip_item(); });
    }
}

void EquipmentScreen::_show_slot_full_popup_ui() {
    const QRect r(60, 330, W - 120, 280);
    put_popup_frame(this, r, [this] { _on_close_slot_full_popup(); });
    put_label(this, q("提示"), QRect(r.x(), r.y() + 24, r.width(), 44), 28, palette::TITLE_GOLD);
    put_label(this, q("当前槽位已满！"), QRect(r.x(), r.y() + 96, r.width(), 50), 24, palette::TEXT);
    // QRect::bottom() is the last row inside the rectangle, 330 + 280 - 1 = 609, so the button
    // runs from y 523 to 583.
    Button* ok = put_button(this, q("确定"), QRect(r.x() + (r.width() - 160) / 2, r.bottom() - 86, 160, 60),
                            ButtonStyle::standard(22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_close_slot_full_popup(); });
}

// Works with two sources. The record comes from _get_item_data_by_id() and supplies the durability
// and sturdiness limits as well as an accessory's own level and attributes. The encyclopedia
// entry, looked up by type and name, supplies owner, stats and descriptions. Lines whose data is
// absent are left out, so the column grows only as long as the item needs.
void EquipmentScreen::_show_detail_popup_ui() {
    const QRect r(30, 90, W - 60, H - 180);

    const json record = _get_item_data_by_id(_detail_item_id);
    // An item without a record or a name goes by its entry, which then also serves as the key for
    // the encyclopedia and the wear lookups.
    const std::string name =
        has_key(record, "name") ? get_text(record, "name", _detail_item_id) : _detail_item_id;
    json shown = game().data_manager().get_encyclopedia_item(_current_type, name);
    // Without an encyclopedia entry the record stands in for it, so the code below can read shown
    // in either case.
    if (shown.empty()) shown = record;

    LineColumn col(this, QRect(r.x() + 30, r.y() + 64, r.width() - 50, r.height() - 84));
    col.line(q(name), 30, palette::GOLD, 14);
    col.line(q(strf("类型：%s", _current_type.c_str())), 19, palette::TEXT);
    if (has_key(shown, "owner")) col.line(q("专属：" + value_text(shown["owner"])), 19, palette::TEXT);
    if (has_key(shown, "level")) col.line(q("等级：" + value_text(shown["level"])), 19, palette::TEXT);

    // Holds the column by reference, which is fine only because it is called within this function
    // and never stored.
    auto heading_and_text = [&col](const char* heading, const std::string& text) {
        col.space(6);
        col.line(q(heading), 20, palette::TITLE_GOLD, 4);
        col.line(q(text), 18, palette::DETAIL_TEXT);
    };

    // An empty record means the hero has no such accessory, since accessories are looked up in the
    // player's own list.
    if (_current_type == ACCESSORY) {
        // The accessory record itself (by id, or by name), when the hero owns one.
        const json* accessory = record.empty() ? nullptr : &record;
        if (accessory) {
            col.line(q(strf("配饰等级：%lld", static_cast<long long>(get_int(*accessory, "level", 1)))), 19,
                     palette::TEXT);
            const json& attrs = get_list(*accessory, "attributes");
            if (!attrs.empty()) {
                col.space(6);
                col.line(q("当前属性："), 20, palette::TITLE_GOLD, 4);
                for (const json& a : attrs) {
                    const std::string attr_name = get_text(a, "name");
                    // The unit is passed as text, so a "%" in it is printed as it is: a value of
                    // 3.5 with that unit ends in "+3.5%".
                    col.line(q(strf("- %s +%s%s", attr_name.c_str(),
                                    attribute_value_text(attr_name, get_real(a, "value")).c_str(),
                                    get_text(a, "unit").c_str())),
                             19, palette::GREEN, 4);
                }
            }
        } else {
            col.line(q("（你还未拥有此配饰）"), 19, palette::DIM);
        }
        std::string desc = accessory ? get_text(*accessory, "desc") : std::string();
        // The accessory's own text comes first, then the encyclopedia's desc, then its
        // description; if all are empty the heading is dropped too.
        if (desc.empty()) desc = get_text(shown, "desc");
        if (desc.empty()) desc = get_text(shown, "description");
        if (!desc.empty()) heading_and_text("介绍：", desc);
    } else {
        GearRecords gear(game().player());
        // The record holds the maximum, and the player's data holds what is left, keyed by name. A
        // missing or zero maximum hides the line.
        const std::int64_t max_durability = get_int(record, "durability", 0);
        if (max_durability > 0) {
            // With no wear noted yet the item counts as full: a maximum of 100 reads 100/100 in
            // green, and a noted 0 reads 0/100 in red.
            const std::int64_t current = gear.durability_or(name, max_durability);
            col.line(q(strf("耐久：%lld/%lld", static_cast<long long>(current),
                            static_cast<long long>(max_durability))),
                     19, current > 0 ? palette::GREEN : palette::RED);
        }
        if (_current_type != SUB_WEAPON) {
            const std::int64_t max_sturdy = get_int(record, "sturdy_value", 0);
            if (max_sturdy > 0) {
                // Presence is asked first, so that a noted 0 stays 0 and only a missing value
                // falls back to the maximum.
                const std::int64_t current = gear.has_sturdiness(name) ? gear.sturdiness(name) : max_sturdy;
                col.line(q(strf("坚固：%lld/%lld", static_cast<long long>(current),
                                static_cast<long long>(max_sturdy))),
                         19, current > 0 ? palette::GREEN : palette::RED);
            }
        }
        struct StatLine {
            const char* key;
            const char* format;
        };
        // The table's order is the order on screen. "atk" and "attack" are two spellings under one
        // label, and each format must take exactly one %lld.
        for (const StatLine& s :
             {StatLine{"atk", "攻击力：%lld"}, StatLine{"attack", "攻击力：%lld"},
              StatLine{"def", "防御力：%lld"}, StatLine{"shield_value", "护盾值：%lld"}}) {
            if (has_key(shown, s.key))
                col.line(q(strf(s.format, static_cast<long long>(get_int(shown, s.key)))), 19, palette::TEXT);
        }
        const json& attrs = get_object(shown, "attrs");
        if (!attrs.empty()) {
            col.space(6);
            col.line(q("属性加成："), 20, palette::TITLE_GOLD, 4);
            // The doubled percent signs print as one, so a damage_reduce of 5 reads 伤害减免+5%.
            for (const StatLine& s :
                 {StatLine{"life", "生命值+%lld"}, StatLine{"attack", "攻击力+%lld"},
                  StatLine{"defense", "防御力+%lld"}, StatLine{"damage_reduce", "伤害减免+%lld%%"},
                  StatLine{"crit_damage", "暴击伤害+%lld%%"}, StatLine{"damage_add", "伤害加成+%lld%%"}}) {
                if (has_key(attrs, s.key))
                    col.line(q(strf(s.format, static_cast<long long>(get_int(attrs, s.key)))), 19,
                             palette::GREEN, 4);
            }
        }
        if (!get_text(shown, "effect").empty()) heading_and_text("效果：", get_text(shown, "effect"));
        if (!get_text(shown, "special").empty()) heading_and_text("专属效果：", get_text(shown, "special"));
        if (!get_text(shown, "desc").empty()) heading_and_text("描述：", get_text(shown, "desc"));
    }

    col.space(16);
    Button* back = col.button(q("返回"), 160, 58, ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_close_detail_popup(); });
    col.space(12);
    // The column is finished only after its last line is in, and the popup's own way of closing
    // does the same as 返回.
    follow_finger(col.finish_in_popup(r, [this] { _on_close_detail_popup(); }));
}

// ---- taps ----------------------------------------------------------------------------------

void EquipmentScreen::_on_tab_selected(const std::string& tab) {
    game().log().info(strf("选择标签: %s", tab.c_str()));
    _current_tab = tab;
    _page_level = 1;
    _setup_ui();
}

void EquipmentScreen::_on_type_selected(const std::string& type) {
    game().log().info(strf("选择装备类型: %s", type.c_str()));
    _current_type = type;
    // An entry belongs to its type, so the choice must not carry over to another one. The list's
    // scroll state is dropped for the same reason.
    _selected_item.clear();
    _list_scroll.reset();
    _page_level = 2;
    _setup_ui();
}

void EquipmentScreen::_on_item_selected(const std::string& entry) {
    game().log().info(strf("选择物品: %s", entry.c_str()));
    _selected_item = entry;
    _setup_ui();
}

void EquipmentScreen::_on_detail_button_pressed(const std::string& entry) {
    game().log().info(strf("查看详情: %s", entry.c_str()));
    // Kept apart from _selected_item: looking at one item leaves the choice of another as it was
    // when the popup closes.
    _detail_item_id = entry;
    _show_detail_popup = true;
    _setup_ui();
}

void EquipmentScreen::_on_close_detail_popup() {
    _show_detail_popup = false;
    _detail_item_id.clear();
    _setup_ui();
}

void EquipmentScreen::_on_close_slot_full_popup() {
    _show_slot_full_popup = false;
    // The refused item is let go here, so the page returns with no row chosen and no equip button.
    _selected_item.clear();
    _setup_ui();
}

void EquipmentScreen::_on_equip_item() {
    if (_selected_item.empty()) return;
    const EquipResult result =
        Loadout(gm(), game().data_manager(), game().log()).equip_item(_current_type, _selected_item);
    // Only a full slot keeps the selection, until its popup is closed. Any other result clears it
    // at once, and the redrawn list shows the outcome.
    if (result == EquipResult::SlotFull) {
        _show_slot_full_popup = true;
    } else {
        _selected_item.clear();
    }
    _setup_ui();
}

void EquipmentScreen::_on_unload_item() {
    // The button is there without a choice too, so this test is what stops an empty entry from
    // reaching Loadout.
    if (_selected_item.empty()) return;
    Loadout(gm(), game().data_manager(), game().log()).unload_item(_current_type, _selected_item);
    _selected_item.clear();
    _setup_ui();
}

void EquipmentScreen::_on_back_to_prev() {
    // Goes from the items to the types, then to the main page, and from there leaves the screen.
    // Clearing the choice on each step keeps it from outliving the item page.
    if (_page_level > 0) {
        --_page_level;
        _selected_item.clear();
        _setup_ui();
        return;
    }
    _on_back_to_main();
}

void EquipmentScreen::_on_back_to_main() {
    game().log().info("返回主界面");
    gm().change_scene_to("main_game");
}

void EquipmentScreen::_on_relic_button_pressed() {
    game().log().info("点击遗刻残响按钮");
    gm().change_scene_to("gacha_shop");
}

// ---- records -------------------------------------------------------------------------------

json EquipmentScreen::_get_item_data_by_id(const std::string& entry) const {
    // Accessories are records of the player's own, while the other types are found in the game's
    // shared equipment data. The result is a copy, so a caller can keep it while the player's data
    // changes.
    if (_current_type == ACCESSORY) {
        for (const json& acc : get_list(game().player(), "accessories")) {
            if (!acc.is_object()) continue;
            // An entry may be an id or a name; the first accessory in list order that matches
            // either is taken.
            if (get_text(acc, "id") == entry || (has_key(acc, "name") && get_text(acc, "name") == entry))
                return acc;
        }
        // An empty object means not found, which callers notice through empty() or has_key().
        return json::object();
    }
    return find_equipment_record(game().data_manager().equipment_data, _current_type, entry);
}

// Falls back to the entry itself, so an item without a record still shows something in its row.
std::string EquipmentScreen::_get_item_name_by_id(const std::string& entry) const {
    const json record = _get_item_data_by_id(entry);
    return has_key(record, "name") ? get_text(record, "name", entry) : entry;
}

} // namespace sy::ui
