#pragma once
#include <QPointer>

#include <cstdint>
#include <string>

#include "game/farming/village_shop.h"
#include "platform/signal.h"
#include "ui/kit/screen.h"
#include "ui/kit/scroll_memory.h"

class QLabel;

namespace sy::ui {

class DragScrollArea;
class ScreenDragScroll;

// "farming_shop": 李大娘's shop in 烟花村. Seeds of every season, fertilizers and lake water
// are bought with digit keypads, crops are sold. It draws anew only when the player changes
// something or the weather turns; the lake-water page counts down to local midnight.
// Exactly one page is drawn: the first raised flag in the order of build().
class FarmingShopScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "farming_shop";

    explicit FarmingShopScreen(const ScreenContext& ctx);
    ~FarmingShopScreen() override;

    void on_back_request() override;

    // ---- state, for tests ----------------------------------------------------------------
    // "buy_amount", "sell_amount", "fertilizer_amount", "season_seeds", "buy_seeds",
    // "sell_crops", "buy_water", "buy_fertilizers" or "main".
    const std::string& drawn() const { return _drawn; }
    std::int64_t buy_amount() const { return _buy_amount; }
    std::int64_t sell_amount() const { return _sell_amount; }
    DragScrollArea* list() const { return _scroll.area(); }

protected:
    void build() override;
    void frame_step(double dt) override;
    // Taking a press nothing else took keeps the moves coming here while the finger is
    // down (the window's scene sends them only to a taker), so a drag scrolls from anywhere.
    void mousePressEvent(QMouseEvent* event) override;
    FrameDemand frame_step_demand() const override;

private:
    VillageShop shop() const;
    FarmingSystem& farm() const;
    void _on_weather_changed();
    void _on_back_to_main();

    void put_head();
    void _show_main_page();
    void _show_season_choice();
    void _show_season_seeds();
    void _show_sell_crops();
    void _show_buy_water();
    void _show_buy_fertilizers();
    // The three keypads: their lines over the twelve keys and the two buttons.
    void put_keypad(const std::vector<std::string>& lines, std::int64_t& amount,
                    std::int64_t (FarmingShopScreen::*cap)() const, const char* confirm_text,
                    void (FarmingShopScreen::*on_confirm)(), bool& flag);
    void _show_buy_amount_ui();
    void _show_sell_amount_ui();
    void _show_fertilizer_amount_ui();
    std::int64_t seed_cap() const;
    std::int64_t sale_cap() const;
    std::int64_t fertilizer_cap() const;
    void _on_buy_confirm();
    void _on_sell_confirm();
    void _on_fertilizer_confirm();
    void _on_buy_water_confirm();
    void update_reset_time_label();

    bool _show_buy_amount_ui_flag = false;
    bool _show_sell_amount_ui_flag = false;
    bool _show_fertilizer_amount_ui_flag = false;
    bool _show_season_seeds_flag = false;
    bool _show_buy_seeds = false;
    bool _show_sell_crops_flag = false;
    bool _show_buy_water_flag = false;
    bool _show_buy_fertilizers_flag = false;
    std::string _selected_season;
    std::string _selected_seed_id;
    std::string _selected_crop_id, _selected_quality;
    std::string _selected_fertilizer_id;
    std::int64_t _buy_amount = 0;
    std::int64_t _sell_amount = 0;
    QPointer<QLabel> _reset_time_label;

    ScrollMemory _scroll;
    ScreenDragScroll* _drag = nullptr;
    std::string _drawn;
    Connection _weather_conn;
};

} // namespace sy::ui
