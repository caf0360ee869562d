#pragma once
#include <QPointer>

#include <array>
#include <string>
#include <vector>

#include "game/gear/own_shop.h"
#include "ui/kit/screen.h"

class QLabel;
class QLineEdit;

namespace sy::ui {

class DragScrollArea;
class ScreenDragScroll;

// "my_shop": eight sale slots that sell the hero's drop materials on the real clock.
// One view at a time: a popup stands alone on the dimmed black ground.
class MyShopScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "my_shop";

    explicit MyShopScreen(const ScreenContext& ctx);

    void on_back_request() override;

    bool name_popup_shown() const { return _show_name_popup; }
    bool banned_popup_shown() const { return _show_banned_popup; }
    bool item_select_shown() const { return _show_item_select; }
    bool quantity_shown() const { return _show_quantity_popup; }
    // The item choice's list while it is up.
    DragScrollArea* item_list() const { return _item_list; }
    bool result_shown() const { return _show_result_popup; }
    std::int64_t picked_quantity() const { return _quantity; }
    QLineEdit* name_field() const { return _name_field; }

protected:
    void build() override;
    // The record and each slot's state; a countdown's seconds are not part of it.
    std::string shown_state() const override;
    void frame_step(double dt) override;

private:
    void _on_list_pressed(int slot);
    void _on_claim_pressed(int slot);
    void _on_rename_pressed();
    void _on_item_chosen(const std::string& item_name);
    void _on_confirm_name();
    void _on_cancel_name();
    void _on_banned_ok();
    void _on_close_item_select();
    void _on_quantity_step(int delta);
    void _on_quantity_max();
    void _on_confirm_quantity();
    void _on_cancel_quantity();
    void _on_result_ok();
    void _on_back_pressed();

    bool any_popup() const;
    // The slots as the main page shows them now (a slot first seen sold fixes its payout).
    std::vector<OwnShop::SlotView> slot_views() const;
    void _show_main_page();
    void _show_name_popup_ui();
    void _show_banned_popup_ui();
    void _show_item_select_popup();
    void _show_quantity_popup_ui();
    void _show_result_popup_ui();

    bool _show_banned_popup = false;
    bool _show_name_popup = false;
    bool _show_item_select = false;
    bool _show_quantity_popup = false;
    bool _show_result_popup = false;
    int _selected_slot = -1;
    std::string _selected_item;
    std::int64_t _quantity = 1;
    std::string _typed_name;
    std::string _result_text;
    int _list_scroll = 0;
    QPointer<QLineEdit> _name_field;
    QPointer<DragScrollArea> _item_list;
    ScreenDragScroll* _drag = nullptr;
    // The countdown of each selling slot, ticked in place.
    std::array<QPointer<QLabel>, OwnShop::SLOT_COUNT> _countdowns;
};

} // namespace sy::ui
