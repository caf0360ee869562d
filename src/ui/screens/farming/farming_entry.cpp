/*
 * Draws a title, a picture and three buttons that each lead to another screen. The constructor
 * lays the page out once and starts the weather loop. After a weather change the plots are updated
 * first, then the loop is chosen again and the page is rebuilt through build(), which runs the
 * same _setup_ui().
 */
#include "ui/screens/farming/farming_entry.h"

#include "game/game.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"
#include "ui/screens/farming/farm_widgets.h"

namespace sy::ui {

using namespace farm_ui;

FarmingEntryScreen::FarmingEntryScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    _weather_conn =
        connect_scoped(gm().seasons().weather_changed, [this](const std::string&) { _on_weather_changed(); });
    _setup_ui();
    play_weather_loop(game());
}

void FarmingEntryScreen::_on_weather_changed() {
    game().farming_system().update_plot_status();
    play_weather_loop(game());
    rebuild();
}

void FarmingEntryScreen::leave(const char* screen_name) {
    // While a fade blocks input the press is dropped, so a second tap cannot ask for another scene
    // change.
    if (gm().fade_blocks_input()) return;
    gm().change_scene_to_with_fade(screen_name);
}

void FarmingEntryScreen::_setup_ui() {
    put_title(this, q("[烟花村 - 种植]"), 40);
    put_picture(this, game(), "village", QRect(30, 100, 480, 300));
    put_label(this, q("选择你要前往的地方"), QRect(0, 420, 540, 40), 22, palette::TEXT);

    struct Way {
        const char* text;
        const char* line;
        const char* log;
        const char* screen;
        QColor fill;
    };
    const Way ways[] = {
        {"农田", "种植作物，收获农产品", "点击农田", "farming", LEAF_GREEN.darker(130)},
        {"李大娘的店铺", "购买种子，出售农产品", "点击李大娘的店铺", "farming_shop", EARTH},
    };
    int y = 490;
    for (const Way& w : ways) {
        // The handler copies w because the ways array is gone once _setup_ui() returns.
        put_action(this, q(w.text), QRect(120, y, 300, 72), button(w.fill, 26), [this, w] {
            game().log().info(w.log);
            leave(w.screen);
        });
        put_label(this, q(w.line), QRect(0, y + 78, 540, 30), 18, palette::DIM);
        y += 150;
    }
    put_action(this, q("返回"), QRect(170, 820, 200, 60), button(palette::GREY_FILL, 24),
               [this] { leave("exploration"); });
}

} // namespace sy::ui
