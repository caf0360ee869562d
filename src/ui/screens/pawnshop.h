/*
 * Declares a screen whose place is held by one page name and six popup flags, with the current
 * selection and the shortage reason kept beside them so that they outlive a single handler call.
 * The public accessors only read this state. shown_state returns the record state alone, so a
 * change of page or popup flag does not show up in it.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/json.h"
#include "ui/kit/screen.h"

namespace sy::ui {

// "pawnshop" (典当行): accessories bought once per type, upgraded level by level and reforged.
class PawnshopScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "pawnshop";

    explicit PawnshopScreen(const ScreenContext& ctx);

    void on_back_request() override;

    const std::string& current_page() const { return _current_page; }
    // True while at least one of the six popup flags is set. A new popup flag has to be added to
    // this expression too, or the screen will report no popup while that one is open.
    bool any_popup() const {
        return _show_accessory_detail || _show_new_accessory_popup || _show_buy_confirm ||
               _show_upgrade_confirm || _show_reforge_confirm || _show_insufficient_silver;
    }

protected:
    void build() override;
    // The pages draw only the record (the accessory types are a fixed table).
    std::string shown_state() const override { return record_state(); }
    void frame_step(double dt) override;

private:
    void _show_main_page();
    void _show_buy_page();
    void _show_record_page(bool upgrade);
    void _show_detail_popup();
    void _show_result_popup();
    // The action arrives as a pointer to member function, so one drawing routine can serve
    // different confirmations with the same signature.
    void _show_confirm_popup(const char* title, const std::vector<std::string>& lines,
                             void (PawnshopScreen::*confirm)());
    void _show_insufficient_popup();
    void put_page_head(const char* title);
    void put_back(const char* text, void (PawnshopScreen::*handler)());
    QRect popup_frame(int height);

    void _go_to(const char* page);
    void _on_back_to_main() { _go_to("main"); }
    void _on_exit_pressed();
    void _on_buy_pressed(std::size_t type_index);
    void _on_detail_pressed(json record);
    void _on_upgrade_pressed(const std::string& acc_id);
    void _on_reforge_pressed(const std::string& acc_id);
    void _on_confirm_buy();
    void _on_confirm_upgrade();
    void _on_confirm_reforge();
    void _on_cancel();
    void _on_close_popup();

    std::string _current_page = "main";
    bool _show_accessory_detail = false;
    bool _show_new_accessory_popup = false;
    bool _show_buy_confirm = false;
    bool _show_upgrade_confirm = false;
    bool _show_reforge_confirm = false;
    bool _show_insufficient_silver = false;
    // Starts at 0, which is itself a valid-looking index, so the value alone cannot tell whether
    // anything was selected.
    std::size_t _selected_item = 0; // index into the accessory types
    std::string _selected_accessory_id;
    std::string _insufficient_reason;
    json _detail_accessory = json::object();
    json _new_accessory_data = json::object();
};

} // namespace sy::ui
