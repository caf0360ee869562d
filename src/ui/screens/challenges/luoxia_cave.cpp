/*
 * Draws a two-page menu that leads home or on to the abyss screen. _page decides both which page
 * build() draws and which handlers respond; moving between the pages sets it and rebuilds, while
 * leave_to() changes the scene. Both abyss buttons open the same screen, but the rewards button
 * first leaves a request in the player record.
 */
#include "ui/screens/challenges/luoxia_cave.h"

#include <QLabel>

#include "game/exploration/abyss_screen_rules.h"
#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/widgets.h"
#include "ui/screens/challenges/challenge_style.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int BUTTON_W = 300;
constexpr int BUTTON_H = 76;

} // namespace

LuoxiaCaveScreen::LuoxiaCaveScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    rebuild();
}

LuoxiaCaveScreen::~LuoxiaCaveScreen() = default;

void LuoxiaCaveScreen::frame_step(double dt) { rebuild_each_second(dt); }

// Its fixed texts and the page: nothing else changes what it draws.
std::string LuoxiaCaveScreen::shown_state() const { return _page == Page::CaveExploration ? "cave" : "main"; }

void LuoxiaCaveScreen::on_back_request() {
    // Back undoes one step at a time: from the cave page to the main page, and from there home.
    if (_page == Page::CaveExploration) return _on_back_pressed();
    _on_home_pressed();
}

void LuoxiaCaveScreen::build() {
    if (_page == Page::CaveExploration)
        draw_cave_exploration_page();
    else
        draw_main_page();
}

void LuoxiaCaveScreen::draw_main_page() {
    put_label(this, q("落霞洞"), QRect(0, 150, W, 80), 46, palette::PALE_GOLD);
    // The panel runs from 320 to 620 and the buttons from 372 to 568, which leaves 52 above and
    // below them.
    put_panel(this, QRect(70, 320, W - 140, 300), challenge_box());
    Button* cave = put_button(this, q("洞穴探索"), QRect((W - BUTTON_W) / 2, 372, BUTTON_W, BUTTON_H),
                              ButtonStyle::outlined(palette::UPGRADE_GREEN, 26));
    connect(cave, &QAbstractButton::clicked, this, [this] { _on_cave_exploration_pressed(); });
    Button* home = put_button(this, q("回家"), QRect((W - BUTTON_W) / 2, 492, BUTTON_W, BUTTON_H),
                              ButtonStyle::outlined(palette::GREY_FILL, 26));
    connect(home, &QAbstractButton::clicked, this, [this] { _on_home_pressed(); });
}

void LuoxiaCaveScreen::draw_cave_exploration_page() {
    put_label(this, q("洞穴探索"), QRect(0, 150, W, 80), 42, palette::PALE_GOLD);
    // The buttons step by 116: 336, 452, 568. A fourth at 684 would reach past the panel's lower
    // edge at 700.
    put_panel(this, QRect(70, 290, W - 140, 410), challenge_box());
    Button* levels = put_button(this, q("层级选择"), QRect((W - BUTTON_W) / 2, 336, BUTTON_W, BUTTON_H),
                                ButtonStyle::outlined(palette::UPGRADE_GREEN, 26));
    connect(levels, &QAbstractButton::clicked, this, [this] { _on_level_select_pressed(); });
    Button* rewards = put_button(this, q("层级奖励"), QRect((W - BUTTON_W) / 2, 452, BUTTON_W, BUTTON_H),
                                 ButtonStyle::outlined(palette::CLAIM_YELLOW, 26, palette::DARK_INK));
    connect(rewards, &QAbstractButton::clicked, this, [this] { _on_level_rewards_pressed(); });
    Button* back = put_button(this, q("返回"), QRect((W - BUTTON_W) / 2, 568, BUTTON_W, BUTTON_H),
                              ButtonStyle::outlined(palette::GREY_FILL, 26));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_pressed(); });
    QLabel* tip = put_label(this, QString(), QRect(16, 830, W - 32, 44), 19, palette::GOLD);
    fit_label_text(tip, q("层级战斗里，主武器，副武器，服饰，护盾耐久消耗降低80%"), 14);
}

void LuoxiaCaveScreen::_on_cave_exploration_pressed() {
    // The page check drops a press that no longer fits the page shown, so a repeated call changes
    // nothing.
    if (fade_running() || _page != Page::Main) return;
    _page = Page::CaveExploration;
    rebuild();
}

void LuoxiaCaveScreen::_on_back_pressed() {
    if (fade_running() || _page != Page::CaveExploration) return;
    _page = Page::Main;
    rebuild();
}

void LuoxiaCaveScreen::_on_home_pressed() {
    // No fade check is needed here, as leave_to() makes it before acting.
    if (_page == Page::Main) leave_to("main_game");
}

void LuoxiaCaveScreen::_on_level_select_pressed() {
    if (_page == Page::CaveExploration) leave_to("abyss");
}

void LuoxiaCaveScreen::_on_level_rewards_pressed() {
    // The fade is checked here as well as in leave_to(): otherwise a press during a fade would
    // write the request although the scene change is then refused.
    if (fade_running() || _page != Page::CaveExploration) return;
    // Written before the scene change, so the record already holds the request when the abyss
    // screen is made.
    request_abyss_rewards_page(gm().get_player_data());
    leave_to("abyss");
}

void LuoxiaCaveScreen::leave_to(const char* screen) {
    // The home and level buttons rely on this check to ignore presses while a fade runs.
    if (fade_running()) return;
    gm().change_scene_to(screen);
}

} // namespace sy::ui
