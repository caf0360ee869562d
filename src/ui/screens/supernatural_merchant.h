/*
 * Declares the merchant screen, whose view is chosen by a page name and four popup flags. The
 * handlers alter these and have the screen rebuilt, and build() hands over to the _show_ method
 * that fits.
 */
#pragma once
#include <string>

#include "ui/kit/screen.h"

namespace sy::ui {

// "supernatural_merchant" (灵异商人): soul items handed in for 魂铜, and 聚魂散 bought with it.
class SupernaturalMerchantScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "supernatural_merchant";

    explicit SupernaturalMerchantScreen(const ScreenContext& ctx);

    void on_back_request() override;

    const std::string& current_page() const { return _current_page; }
    const std::string& shortfall_text() const { return _shortfall_text; }

protected:
    void build() override;
    // The pages draw only the record (soul copper and the soul items held).
    std::string shown_state() const override { return record_state(); }
    void frame_step(double dt) override;

private:
    void _on_exchange_pressed();
    void _on_medicine_box_pressed();
    void _on_submit_pressed();
    void _on_item_name_pressed(const std::string& name);
    void _on_buy_pressed();
    void _on_confirm_buy();
    void _on_cancel_buy();
    void _on_shortfall_ok();
    void _on_submit_item_from_popup(std::size_t row);
    void _on_close_popup();
    void _on_page_back();
    void _on_exit_pressed();

    // Has to name every popup flag: back handling, the buy guard and the periodic rebuild rely on
    // it, so a new popup needs its flag here, in build() and in _on_close_popup().
    bool any_popup() const { return _show_detail || _show_confirm || _show_shortfall || _show_submit_popup; }
    void _show_main_page();
    void _show_exchange_page();
    void _show_medicine_page();
    void _show_item_detail_popup();
    void _show_confirm_popup();
    void _show_shortfall_popup();
    void _show_submit_selection_popup();
    void put_title_and_copper(const char* title);

    // One of "main", "exchange" or "medicine"; it keeps its value while a popup is shown, which is
    // how closing one finds the way back.
    std::string _current_page = "main";
    bool _show_detail = false;
    bool _show_confirm = false;
    bool _show_shortfall = false;
    bool _show_submit_popup = false;
    std::string _detail_item;
    std::string _shortfall_text;
};

} // namespace sy::ui
