// The head of every zone page and the pages themselves: the city's shops, the cave, the
// village, and the explore page with its difficulty bar and elite bar.
#include "game/exploration/exploration_screen_rules.h"
#include "game/exploration/zones.h"
#include "game/game.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"
#include "ui/screens/exploration/exploration.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
// Top of the area below the page head. The special, city and explore pages place their rows
// relative to it.
constexpr int PAGE_TOP = 440;

using palette::DIFFICULTY_CURRENT;
using palette::DIFFICULTY_LOCKED;
using palette::DIFFICULTY_OPEN;
using palette::ZONE_BAR_TRACK;
using palette::ZONE_EXPLORE_BUTTON;
using palette::ZONE_HOME_BUTTON;
using palette::ZONE_PAGE_BUTTON;

// The return after the switch only serves a value outside the enum, as the four cases cover the
// named fills used here.
QColor elite_colour(EliteFill f) {
    switch (f) {
    case EliteFill::Red:
        return QColor::fromRgbF(0.9f, 0.2f, 0.2f);
    case EliteFill::Orange:
        return QColor::fromRgbF(1.0f, 0.55f, 0.1f);
    case EliteFill::Yellow:
        return QColor::fromRgbF(0.95f, 0.85f, 0.2f);
    case EliteFill::Blue:
        return QColor::fromRgbF(0.25f, 0.5f, 0.95f);
    }
    return Qt::blue;
}

// Going home and exploring have colours of their own. Any other action, a shop's included, shares
// the page colour.
QColor fill_for(const std::string& action) {
    if (action == "home") return ZONE_HOME_BUTTON;
    if (action == "explore") return ZONE_EXPLORE_BUTTON;
    return ZONE_PAGE_BUTTON;
}

} // namespace

void ExplorationScreen::_show_zone_title() {
    // Filled only when empty, so a zone already held by the engine is not overwritten. The sy::
    // prefix is needed because the member function current_zone would otherwise hide the free
    // function of the same name.
    if (_engine._current_zone.empty()) _engine._current_zone = sy::current_zone(gm().get_player_data());
    put_label(this, q("【" + _engine._current_zone + "】"), QRect(90, 18, 360, 50), 32, palette::PALE_GOLD);
}

// Two right-aligned rows of 28 px, the second starting at 42 where the first ends. 春 and 晴 are
// shown when the player data has no season or weather.
void ExplorationScreen::_show_season_info() {
    const json& p = gm().get_player_data();
    put_label(this, q(get_text(p, "current_season", "春")), QRect(420, 14, 110, 28), 18, palette::TEXT,
              Qt::AlignRight | Qt::AlignVCenter);
    put_label(this, q(get_text(p, "current_weather", "晴")), QRect(420, 42, 110, 28), 18, palette::CYAN,
              Qt::AlignRight | Qt::AlignVCenter);
}

// Turns the action string of a zone button into a handler call. A string that matches none of the
// six names is passed on as a button id, so a new special action needs its own test above that
// last line.
void ExplorationScreen::press_zone_action(const std::string& action) {
    if (action == "explore") return _on_explore_pressed();
    if (action == "home") return _on_home_pressed();
    if (action == "stroll") return _on_stroll_pressed();
    if (action == "farming") return _on_farming_entry_pressed();
    if (action == "journey") return _on_continue_journey_pressed();
    if (action == "cave") return _on_enter_luoxia_cave();
    _on_zone_button_pressed(action);
}

void ExplorationScreen::_show_special_page(const std::string& page_name) {
    // Each special page asks the story for its progress, which may fold the slot's
    // progress file into the story state.
    game().story_manager().get_story_progress();
    const std::vector<ZoneButton> buttons = zone_page_buttons({ZonePageKind::Special, page_name});
    int y = PAGE_TOP + 20;
    // The first button is at y 460. They are 68 high and 86 apart, which leaves gaps of 18 px and
    // puts the third at 632.
    for (const ZoneButton& b : buttons) {
        // Copied because the handler outlives the local button list.
        const std::string action = b.action;
        Button* btn = put_button(this, q(b.label), QRect((W - 300) / 2, y, 300, 68),
                                 _create_button_style(fill_for(action)));
        connect(btn, &QAbstractButton::clicked, this, [this, action] { press_zone_action(action); });
        y += 86;
    }
}

void ExplorationScreen::_show_shuangyu_buttons() {
    const std::vector<ZoneButton> buttons = zone_page_buttons({ZonePageKind::City, ""});
    put_label(this, q("城中商铺"), QRect(20, PAGE_TOP, 500, 30), 18, palette::DIM);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string action = buttons[i].action;
        // Fills two columns row by row. Index 3 gives column 1 and row 1, which is x 280 and y 440
        // + 40 + 92 = 572.
        const int col = int(i % 2), row = int(i / 2);
        Button* btn =
            put_button(this, q(buttons[i].label), QRect(30 + col * 250, PAGE_TOP + 40 + row * 92, 230, 72),
                       _create_button_style(fill_for(action)));
        connect(btn, &QAbstractButton::clicked, this, [this, action] { press_zone_action(action); });
    }
}

// Stacks the page downwards from 440: the difficulty bar, the elite bar at 532 which the
// difficulty bar draws itself, the action buttons at 630 and the durability note at 724.
void ExplorationScreen::_show_explore_buttons() {
    _show_difficulty_bar(PAGE_TOP);
    int x = 40;
    for (const ZoneButton& b : zone_page_buttons({ZonePageKind::Explore, ""})) {
        const std::string action = b.action;
        Button* btn = put_button(this, q(b.label), QRect(x, PAGE_TOP + 190, 210, 76),
                                 _create_button_style(fill_for(action)));
        connect(btn, &QAbstractButton::clicked, this, [this, action] { press_zone_action(action); });
        // Buttons are 210 wide with a gap of 40, so the second runs from 290 to 500.
        x += 250;
    }
    put_label(this, q("[探索战斗装备耐久消耗降低90%]"), QRect(20, PAGE_TOP + 284, 500, 30), 17,
              palette::GREEN);
}

void ExplorationScreen::_show_difficulty_bar(int y) {
    put_label(this, q("难度"), QRect(20, y, 500, 26), 17, palette::DIM, Qt::AlignLeft | Qt::AlignVCenter);
    int x = 20;
    for (const DifficultyEntry& d : DIFFICULTIES) {
        const std::string id = d.id;
        const bool open = is_difficulty_unlocked(id);
        ButtonStyle style;
        // The current difficulty is tested before the lock, so it keeps its highlight whatever
        // is_difficulty_unlocked says.
        if (id == _engine._current_difficulty) {
            style = _create_button_style(DIFFICULTY_CURRENT);
            style.text = Qt::black;
        } else if (open) {
            style = _create_button_style(DIFFICULTY_OPEN);
        } else {
            style = _create_button_style(DIFFICULTY_LOCKED);
            // Keeps a locked button from reacting to the pointer. It stays connected all the same,
            // and its tap reaches the handler with open as false.
            style.hover = style.normal;
            style.text = palette::MUTED_GREY;
        }
        // Set after the branches, because each of them replaces the whole style.
        style.font_px = 18;
        Button* btn = put_button(this, q(difficulty_label(id, open)), QRect(x, y + 30, 116, 48), style);
        connect(btn, &QAbstractButton::clicked, this,
                [this, id, open] { _on_difficulty_btn_clicked(id, open); });
        // 116 px of button and a gap of 11. The fourth button would start at 401 and end at 517.
        x += 127;
    }
    _show_elite_progress_bar(y + 92);
}

// elite_bar works out the texts, the fill colour and the progress from the engine's miss count,
// its current chance and the guarantee setting. This method only places them. The order of drawing
// matters: track, then fill, then text, so that the text lies on top of both.
void ExplorationScreen::_show_elite_progress_bar(int y) {
    const EliteBar bar = elite_bar(_engine._elite_consecutive_misses, _engine._elite_current_probability,
                                   _engine.elite_settings().guaranteed_after);
    put_label(this, q("[精英] 遭遇进度"), QRect(20, y, 240, 28), 18, palette::ORANGE,
              Qt::AlignLeft | Qt::AlignVCenter);
    put_label(this, q(bar.chance_line), QRect(240, y, 280, 28), 17, palette::TEXT,
              Qt::AlignRight | Qt::AlignVCenter);
    const QRect track(20, y + 34, 500, 28);
    put_panel(this, track, StyleBox::framed(ZONE_BAR_TRACK, QColor(120, 120, 130), 1, 6));
    // Rounds down to whole pixels: a progress of 0.5 gives 250 of the 500 px, and 0.001 gives 0. A
    // width of 0 adds no fill panel, so an empty bar shows just its track. Progress has to stay at
    // or below 1 for the fill to end inside the track.
    const int filled = int(bar.progress * track.width());
    if (filled > 0)
        put_panel(this, QRect(track.x(), track.y(), filled, track.height()),
                  StyleBox::flat(elite_colour(bar.fill), 6));
    put_label(this, q(bar.track_text), track, 16, Qt::white);
}

} // namespace sy::ui
