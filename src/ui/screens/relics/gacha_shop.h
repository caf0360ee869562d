#pragma once
#include <QPointer>

#include <string>

#include "game/relics/relic_reveal.h"
#include "platform/json.h"
#include "ui/kit/screen.h"
#include "ui/kit/scroll_memory.h"

class QLabel;

namespace sy {
class RelicManager;
}

namespace sy::ui {

class Panel;

// "gacha_shop" (遗刻残响): draw relics on banners, watch the reveal, read and delete the
// draw history, trade rift particles for four-star relics, and equip and upgrade the relics
// owned. All relic rules are the relic service's; the screen holds only which page or popup
// is drawn, and every change of it rebuilds the screen. It always opens on its hub page.
class GachaShopScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "gacha_shop";
    static constexpr double DRAG_FACTOR = 1.5;

    explicit GachaShopScreen(const ScreenContext& ctx);

    void on_back_request() override;

    // What tests look at.
    const std::string& current_page() const { return _current_page; }
    bool animation_shown() const { return _show_gacha_animation; }
    bool result_shown() const { return _show_gacha_result; }
    const RevealState& reveal() const { return _reveal; }
    const json& result_data() const { return _gacha_result_data; }
    int records_page() const { return _records_page; }
    DragScrollArea* owned_list() const { return _scroll.area(); }

protected:
    void build() override;
    void frame_step(double dt) override;
    FrameDemand frame_step_demand() const override;
    std::string shown_state() const override;

private:
    // The buttons' handlers.
    void _on_single_gacha_pressed();
    void _on_ten_gacha_pressed();
    void _on_animation_confirm();
    void _on_gacha_result_confirm();
    void _on_relic_pressed(const std::string& relic_id);
    void _on_equip_pressed(bool is_equipped);
    void _on_upgrade_pressed();
    void _on_detail_back_pressed();
    void _on_upgrade_confirm();
    void _on_upgrade_cancel();
    void _on_confirm_exchange();

    RelicManager& relics() const;
    void go_page(const char* page);

    // Frame pieces.
    void _show_semi_mask();
    void _show_title(const char* title, const QColor& color);
    void _show_currency_info();
    void _show_back_button();
    void _show_back_to_main_button();

    // Pages and popups.
    void _show_main_page();
    void _show_gacha_page();
    void _show_banner_selection();
    void _show_current_banner_info();
    void _show_gacha_buttons();
    void _show_banner_info_popup();
    void _start_gacha_animation(json result_data);
    void _show_gacha_animation_screen();
    void _create_single_result_display(QWidget* layer);
    void _create_multi_result_display(QWidget* layer);
    void _update_gacha_animation(double dt);
    void _show_gacha_result_popup();
    void _show_single_gacha_result();
    void _show_multi_gacha_result();
    void _show_gacha_records_page();
    void _show_delete_records_confirm_popup();
    void _show_shop_page();
    void _show_exchange_confirm_popup();
    void _show_owned_page();
    void _show_relic_detail_popup();
    void _show_upgrade_confirm_popup();
    bool redraw_held() const { return _show_gacha_result || _show_relic_detail || _show_upgrade_confirm; }

    std::string _current_page = "main";
    bool _show_gacha_animation = false;
    json _gacha_result_data = json::object();
    bool _show_gacha_result = false;
    bool _show_relic_detail = false;
    std::string _detail_relic_id;
    bool _show_upgrade_confirm = false;
    std::string _upgrade_relic_id;
    bool _show_banner_info = false;
    bool _show_gacha_records = false;
    int _records_page = 0;
    bool _show_delete_records_confirm = false;
    bool _show_exchange_confirm = false;
    std::string _exchange_relic_id;

    // The reveal: its state and the three layers it paints (gone with the next rebuild).
    RevealState _reveal;
    RevealLight _reveal_light = RevealLight::White;
    bool _reveal_unstarted = false;
    QPointer<Panel> _animation_light;
    QPointer<QLabel> _animation_text;
    QPointer<QWidget> _animation_result_container;

    // The owned list's offset survives rebuilds and visits to other pages of the screen.
    ScrollMemory _scroll;
};

} // namespace sy::ui
