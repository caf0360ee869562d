#pragma once
#include <string>

#include "platform/json.h"
#include "ui/kit/screen.h"

namespace sy::ui {

// "accessory" (配饰管理): the hero's accessories, each with a plain level-up and a reset.
// No route of the game leads here; it returns to the hub.
class AccessoryScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "accessory";

    explicit AccessoryScreen(const ScreenContext& ctx);

    void on_back_request() override;

    bool detail_shown() const { return _detail_page; }

protected:
    void build() override;
    // The list and the detail draw only the record.
    std::string shown_state() const override { return record_state(); }
    void frame_step(double dt) override;

private:
    bool any_confirm() const { return _show_upgrade_confirm || _show_reforge_confirm; }
    void _show_list_page();
    void _show_detail_page(const json& record);
    void _show_confirm(const char* title, const char* cost_line, void (AccessoryScreen::*confirm)());

    void _on_accessory_pressed(const std::string& acc_id);
    void _on_back_to_list();
    void _on_back_pressed();
    void _on_upgrade_pressed();
    void _on_reforge_pressed();
    void _on_confirm_upgrade();
    void _on_confirm_reforge();
    void _on_cancel();

    std::string _selected_accessory_id;
    bool _detail_page = false;
    bool _show_upgrade_confirm = false;
    bool _show_reforge_confirm = false;
};

} // namespace sy::ui
