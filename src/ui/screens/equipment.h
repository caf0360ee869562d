#pragma once
#include <QString>

#include <string>

#include "platform/json.h"
#include "ui/kit/screen.h"
#include "ui/kit/scroll_memory.h"

namespace sy::ui {

// "equipment": the hub's 装备. The worn (已装备) and owned (未装备) tabs lead to the five
// slot types and then to an item list where gear is put on and taken off; each item has a
// detail popup. The loadout rules live in game/gear/loadout.h; this screen draws the
// record and calls them. Every opening starts on the main page with the worn tab chosen.
class EquipmentScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "equipment";
    static constexpr const char* TAB_EQUIPPED = "equipped";
    static constexpr const char* TAB_UNEQUIPPED = "unequipped";

    explicit EquipmentScreen(const ScreenContext& ctx);

    // Page (0 main, 1 slot types, 2 items) and popup flags, in the order drawing tests them.
    int _page_level = 0;
    std::string _current_tab = TAB_EQUIPPED;
    std::string _selected_item;
    bool _show_detail_popup = false;
    bool _show_slot_full_popup = false;

    // The record of an entry in the current slot type (equipment data, or the player's
    // accessory), an empty object when there is none; its name, else the entry itself.
    json _get_item_data_by_id(const std::string& entry) const;
    std::string _get_item_name_by_id(const std::string& entry) const;

    // Escape: the popup closes, else one page up.
    void on_back_request() override;

protected:
    void build() override;
    // The pages draw the record and the gear tables, which stay as loaded.
    std::string shown_state() const override { return record_state(); }
    void frame_step(double dt) override;

private:
    // The chosen slot type, and the item of the detail popup.
    std::string _current_type;
    std::string _detail_item_id;

    void _setup_ui() { rebuild(); }
    void _on_tab_selected(const std::string& tab);
    void _on_type_selected(const std::string& type);
    void _on_item_selected(const std::string& entry);
    void _on_detail_button_pressed(const std::string& entry);
    void _on_close_detail_popup();
    void _on_close_slot_full_popup();
    // Equip also gives a new weapon, shield or clothing its durability (Loadout).
    void _on_equip_item();
    void _on_unload_item();
    void _on_back_to_prev();
    void _on_back_to_main();
    void _on_relic_button_pressed();

    void _show_main_page();
    void _show_type_page();
    void _show_item_page();
    void _show_worn_list(int top);
    void _show_owned_list(int top);
    void _show_detail_popup_ui();
    void _show_slot_full_popup_ui();
    void add_page_frame();
    void add_title(const QString& text);
    void add_hint();
    void add_back_button(const QString& text, void (EquipmentScreen::*on_tap)());
    QString tab_display_name() const;

    // The owned list keeps its place through the rebuild each second.
    ScrollMemory _list_scroll;
};

} // namespace sy::ui
