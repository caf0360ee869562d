#pragma once
#include "platform/signal.h"
#include "ui/kit/screen.h"

namespace sy::ui {

// "farming_entry": the crossroads of farming in 烟花村, leading to the farm and to 李大娘's
// shop. It keeps no state; a weather change runs one growth step of the farm.
class FarmingEntryScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "farming_entry";

    explicit FarmingEntryScreen(const ScreenContext& ctx);

    void on_back_request() override { leave("exploration"); }

protected:
    void build() override { _setup_ui(); }

private:
    void _setup_ui();
    void _on_weather_changed();
    void leave(const char* screen_name);

    Connection _weather_conn;
};

} // namespace sy::ui
