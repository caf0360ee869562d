/*
 * Runs the farm's main screen, where plots are planted, watered, harvested and unlocked, and the
 * pages that open over it. A tap changes the farming system or sets a page flag and then redraws;
 * build() picks the one page to draw from those flags. Between redraws the countdowns and growth
 * bars follow the clock by themselves. A periodic refresh compares a text of what is shown and
 * asks for a full redraw only when that text changes. Such a redraw waits until no finger is down,
 * so a button is not replaced in the middle of a press.
 */
#include "ui/screens/farming/farming.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "game/core/currency.h"
#include "game/core/scene_paths.h"
#include "game/farming/farm_view.h"
#include "game/game.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/screen_drag_scroll.h"
#include "ui/kit/widgets.h"
#include "ui/screens/farming/farm_widgets.h"

namespace sy::ui {

using namespace farm_ui;

namespace {

constexpr int W = Screen::WIDTH;
// A row of five cells and four gaps takes 5 * 100 + 4 * 4 = 516 pixels, which has to fit the
// list's width of W - 20.
constexpr int CELL_W = 100;
constexpr int CELL_H = 150;
constexpr int CELL_GAP = 4;
constexpr int TOOLS_H = 40;
constexpr int GRID_TOP = 252;
constexpr int GRID_BOTTOM = 800;
constexpr int BAR_W = CELL_W - 16;
// The share grown from which a sprout shows as a seedling.
constexpr double SEEDLING_SHARE = 0.4;

// The smallest text size that fitted cell texts may shrink to, for fixed lines and countdowns
// alike.
constexpr int CELL_MIN_PX = 10;

// The label is created empty and then fitted, so a long crop name shrinks to the 94 pixels of the
// line. Callers pass an empty text when follow_text is to fill it.
QLabel* cell_line(QWidget* cell, const QString& text, int y, int px, const QColor& color, int h = 18) {
    QLabel* l = put_label(cell, QString(), QRect(3, y, CELL_W - 6, h), px, color);
    fit_label_text(l, text, CELL_MIN_PX);
    return l;
}

// The pixels of a bar of this width that a share fills.
int bar_fill(int width, double share) { return static_cast<int>(width * std::clamp(share, 0.0, 1.0)); }

} // namespace

// The order counts: build() uses _drag, so the helper must exist before rebuild(), and the farm
// data is set up and brought up to date before the first page reads it.
FarmingScreen::FarmingScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    _drag = new ScreenDragScroll(this, DRAG_FACTOR);
    farm().initialize_player_data();
    farm().update_plot_status();
    // The handler captures this, so the connection is kept in a member of the screen.
    _weather_conn =
        connect_scoped(gm().seasons().weather_changed, [this](const std::string&) { _on_weather_changed(); });
    rebuild();
    play_weather_loop(game());
}

FarmingScreen::~FarmingScreen() { _scroll.release(); }

// Accepting the press keeps Qt from handing it on to the parent widget.
void FarmingScreen::mousePressEvent(QMouseEvent* event) { event->accept(); }

FarmingSystem& FarmingScreen::farm() const { return game().farming_system(); }

// ---- the frame -------------------------------------------------------------------------------

bool FarmingScreen::tick_rebuild_held() const {
    // Pages listed here are not redrawn by the periodic refresh. The fertilizer choice is left out
    // on purpose of its texts: shown_state() includes them, so that page is redrawn when one
    // changes.
    return _show_plant_select_flag || _show_inventory_flag || _show_harvest_result_flag ||
           _show_collection_flag || _show_achievements_flag || _show_item_menu_flag;
}

void FarmingScreen::frame_step(double dt) {
    // Plot states are brought up to date first, as both the comparison and the followers read
    // them. A changed page only marks a redraw here; an unchanged or held one just moves its
    // countdowns and bars.
    if (refresh_due(dt)) {
        farm().update_plot_status();
        if (!tick_rebuild_held() && shown_state_changed())
            _rebuild_waits_for_release = true;
        else
            update_followers();
    }
    // A finger on the screen keeps its button until it lets go: the page is drawn anew
    // after the release.
    if (_rebuild_waits_for_release && !_drag->pressing()) redraw();
}

FrameDemand FarmingScreen::frame_step_demand() const {
    // While a redraw waits, every frame is needed to notice the release of the finger; otherwise
    // this screen asks for none on its own account.
    return _rebuild_waits_for_release ? FrameDemand::every_frame() : FrameDemand::idle();
}

// What the page draws but its countdowns and bars, which follow the clock by themselves:
// the page and its choices, and for the main page the panel's other lines and every
// plot's look.
std::string FarmingScreen::shown_state() const {
    std::string state =
        flag_marks({_show_harvest_result_flag, _harvest_result.has_value(), _show_fertilizer_select_flag,
                    _show_item_menu_flag, _show_plant_select_flag, _show_inventory_flag,
                    _show_collection_flag, _show_achievements_flag});
    state += strf("/%lld", ll(_selected_plot_index));
    // The fertilizer page depends on nothing but its choice texts, so the text ends here.
    if (_show_fertilizer_select_flag) {
        for (const FertilizerEntry& f : farm().get_all_fertilizers())
            state += "/" + fertilizer_choice_text(farm(), f);
        return state;
    }
    if (tick_rebuild_held()) return state;
    // The water line holds a running countdown. It is replaced by a fixed mark, or the page would
    // be rebuilt each time the countdown moved.
    const std::string water = farm_water_line(farm());
    for (const std::string& line : info_lines())
        state += "/" + (line == water ? std::string("~") : line);
    const auto& plots = farm().get_plots();
    const std::int64_t open_plots = farm().get_unlocked_plots_count();
    state += strf("|%zu/%lld", plots.size(), ll(open_plots));
    // Runs over the open plots and one more, the plot on offer, whose price is shown. With 10
    // plots and 6 open it covers positions 0 to 6; the faint ones after that are covered by the
    // two counts above.
    for (std::size_t i = 0; i < plots.size() && static_cast<std::int64_t>(i) <= open_plots; ++i) {
        const std::int64_t index = plots[i].index;
        if (static_cast<std::int64_t>(i) == open_plots) {
            state += strf("/$%lld", ll(farm().get_unlock_price(index)));
            continue;
        }
        const PlotView v = farm().get_plot_view(index);
        // Progress enters only as below or above SEEDLING_SHARE. Going from 0.39 to 0.41 changes
        // the picture and so the text; going from 0.41 to 0.60 does not.
        state += strf("/%lld:%d%d%d:%s:%s:%s", ll(index), static_cast<int>(v.status), v.watered,
                      v.progress < SEEDLING_SHARE, v.crop_id.c_str(), v.crop_name.c_str(),
                      v.fertilizer_id.c_str());
    }
    return state;
}

// Both shown_state() and put_info_panel() take their lines from here, so what is compared is what
// is drawn.
std::vector<std::string> FarmingScreen::info_lines() const {
    return farm_info_lines(farm(), currency_balance(gm().get_player_data(), currency::SILVER),
                           gm().seasons().get_current_season_name(), gm().seasons().get_current_weather_id());
}

void FarmingScreen::redraw() {
    // Any redraw also settles one that was waiting, so the mark is cleared first and the page is
    // not built twice.
    _rebuild_waits_for_release = false;
    rebuild();
}

// Plots are updated before the redraw, and the loop is started again for the new weather.
void FarmingScreen::_on_weather_changed() {
    farm().update_plot_status();
    play_weather_loop(game());
    redraw();
}

void FarmingScreen::build() {
    // The old list is let go and taken from the drag helper before a new page is drawn, so neither
    // keeps hold of a list from the page being replaced.
    _scroll.release();
    _drag->set_list(nullptr);
    // The order of these tests decides which page wins when several flags are set. The result page
    // needs the flag and a stored result; with the flag alone the later tests go on.
    if (_show_harvest_result_flag && _harvest_result) {
        _drawn = "harvest_result";
        _show_harvest_result();
    } else if (_show_fertilizer_select_flag) {
        _drawn = "fertilizer_select";
        _show_fertilizer_select();
    } else if (_show_item_menu_flag) {
        _drawn = "item_menu";
        _show_item_menu();
    } else if (_show_plant_select_flag) {
        _drawn = "plant_select";
        _show_plant_select();
    } else if (_show_inventory_flag) {
        _drawn = "inventory";
        _show_inventory();
    } else if (_show_collection_flag) {
        _drawn = "collection";
        _show_collection();
    } else if (_show_achievements_flag) {
        _drawn = "achievements";
        _show_achievements();
    } else {
        _drawn = "main";
        _show_main_page();
    }
    // Set after the page is drawn, because the page's own code attaches its list to _scroll.
    _drag->set_list(_scroll.area());
}

// Closes one page per request, testing the flags in the order build() does, so it closes the page
// that is on view. With no page open it leaves the farm, and then no redraw follows.
void FarmingScreen::on_back_request() {
    if (_show_harvest_result_flag) {
        _show_harvest_result_flag = false;
        _harvest_result.reset();
    } else if (_show_fertilizer_select_flag) {
        _show_fertilizer_select_flag = false;
    } else if (_show_item_menu_flag) {
        _show_item_menu_flag = false;
    } else if (_show_plant_select_flag) {
        _show_plant_select_flag = false;
        // -1 stands for no plot selected.
        _selected_plot_index = -1;
    } else if (_show_inventory_flag || _show_collection_flag || _show_achievements_flag) {
        _show_inventory_flag = _show_collection_flag = _show_achievements_flag = false;
    } else {
        return _on_back_pressed();
    }
    redraw();
}

// ---- main page -------------------------------------------------------------------------------

void FarmingScreen::_show_main_page() {
    put_title(this, q("[烟花村 - 农田]"));
    put_info_panel();
    put_plot_grid();

    // Makes a tap handler for a page flag given as a pointer to member. The inner lambda copies
    // that pointer, so it stays valid after this function returns.
    auto open = [this](bool FarmingScreen::*flag) {
        return [this, flag] {
            this->*flag = true;
            redraw();
        };
    };
    // Four buttons 122 wide at steps of 130 start at 12, 142, 272 and 402, which leaves 8 pixels
    // between them.
    const int y = 810, w = 122;
    put_action(this, q("作物仓库"), QRect(12, y, w, 52), button(EARTH, 19),
               open(&FarmingScreen::_show_inventory_flag));
    put_action(this, q("作物图鉴"), QRect(12 + 130, y, w, 52), button(EARTH, 19),
               open(&FarmingScreen::_show_collection_flag));
    put_action(this, q("成就"), QRect(12 + 260, y, w, 52), button(EARTH, 19),
               open(&FarmingScreen::_show_achievements_flag));
    put_action(this, q("一键收获"), QRect(12 + 390, y, w, 52), button(HARVEST_GOLD.darker(120), 19),
               [this] { _on_harvest_all(); });
    put_action(this, q("返回"), QRect(170, 878, 200, 56), button(palette::GREY_FILL, 22),
               [this] { _on_back_pressed(); });
}

void FarmingScreen::put_info_panel() {
    const std::vector<std::string> lines = info_lines();
    const std::string water = farm_water_line(farm());
    const int line_h = 25;
    // The panel grows with its lines and starts at 62, while the grid's frame begins at 246. Six
    // lines give 164 pixels and end at 226; a seventh would reach 251 and run into the grid.
    const int h = static_cast<int>(lines.size()) * line_h + 14;
    put_panel(this, QRect(14, 62, W - 28, h), wood_box());
    int y = 69;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QColor c = i == 0 ? palette::GOLD : palette::TEXT;
        QLabel* l = put_label(this, q(lines[i]), QRect(32, y, W - 64, line_h), 18, c,
                              Qt::AlignLeft | Qt::AlignVCenter);
        // The water line is found by its text and then follows the clock, which is why
        // shown_state() can leave its countdown out.
        if (lines[i] == water) follow_text(l, [this] { return farm_water_line(farm()); });
        y += line_h;
    }
}

// Builds the list row by row: a widget of plot cells, then a row of tool buttons if the row is
// complete. Cells are placed by hand inside their row widget, so both kinds of row need a fixed
// height for the column layout.
void FarmingScreen::put_plot_grid() {
    put_panel(this, QRect(6, GRID_TOP - 6, W - 12, GRID_BOTTOM - GRID_TOP + 12), field_box());
    DragScrollArea* list = put_list(this, QRect(10, GRID_TOP, W - 20, GRID_BOTTOM - GRID_TOP), 6);
    const auto& plots = farm().get_plots();
    const auto count = static_cast<std::int64_t>(plots.size());
    const std::int64_t open_plots = farm().get_unlocked_plots_count();
    for (std::int64_t row = 0; row * COLS < count; ++row) {
        auto* cells = new QWidget(list->content());
        cells->setFixedHeight(CELL_H);
        const std::int64_t first = row * COLS;
        // The last row may be short: 12 plots in rows of five start at 0, 5 and 10, and the last
        // row holds 2.
        const std::int64_t in_row = std::min<std::int64_t>(COLS, count - first);
        for (std::int64_t c = 0; c < in_row; ++c) {
            // Position and index are kept apart: the position in the list decides place and lock
            // state, while the plot's own index is what the farming system is asked with.
            const std::int64_t index = plots[static_cast<std::size_t>(first + c)].index;
            const QRect r(static_cast<int>(c) * (CELL_W + CELL_GAP), 0, CELL_W, CELL_H);
            // With 6 plots open, positions 0 to 5 are real plots, position 6 offers the unlock,
            // and later ones are only a faint picture. put_picture may return null, so the opacity
            // is set only on a picture that exists.
            if (first + c < open_plots)
                put_plot_cell(cells, r, index);
            else if (first + c == open_plots)
                put_unlock_cell(cells, r, index);
            else if (QLabel* wild = put_picture(cells, game(), "soil_locked", r.adjusted(8, 22, -8, -62)))
                set_opacity(wild, 0.3); // land still to be won: a faint field, nothing to tap
        }
        list_column(list)->addWidget(cells);
        // A tools row under every complete row of five.
        if (in_row < COLS) continue;
        auto* tools = new QWidget(list->content());
        tools->setFixedHeight(TOOLS_H);
        for (std::int64_t c = 0; c < in_row; ++c) {
            // Locked plots get no tool button, but the row keeps its height, so the spacing of the
            // grid stays even.
            if (first + c >= open_plots) continue;
            const std::int64_t index = plots[static_cast<std::size_t>(first + c)].index;
            put_action(tools, q("道具"),
                       QRect(static_cast<int>(c) * (CELL_W + CELL_GAP) + 8, 2, CELL_W - 16, 34),
                       button(WATER_BLUE.darker(140), 16), [this, index] { _on_tools_pressed(index); });
        }
        list_column(list)->addWidget(tools);
    }
    finish_list(list);
    // Attached once the rows are in place; build() then hands this same list to the drag helper.
    _scroll.attach(list);
}

// The view is a snapshot that fixes the cell's layout and buttons. Times and growth are asked for
// again by index through the followers, so they move on without a rebuild. The soil is drawn first
// and the plant goes over it in the same rectangle.
void FarmingScreen::put_plot_cell(QWidget* parent, const QRect& r, std::int64_t index) {
    const PlotView v = farm().get_plot_view(index);
    auto* cell = put_panel(parent, r, StyleBox::framed(QColor(52, 36, 20), QColor(96, 70, 40), 2, 8));
    const QRect pic(8, 22, CELL_W - 16, 66);
    put_picture(cell, game(), v.watered ? "soil_wet" : "soil", pic);
    switch (v.status) {
    case PlotStatus::Empty:
        cell_line(cell, q("空地"), 92, 16, palette::DIM);
        put_action(cell, q("种植"), QRect(10, 114, CELL_W - 20, 30), button(LEAF_GREEN, 16),
                   [this, index] { _on_plant_pressed(index); });
        break;
    case PlotStatus::Planted:
    // Planted and growing plots look alike; the picture depends on the progress, not on which of
    // the two states it is.
    case PlotStatus::Growing: {
        cell_line(cell, q(v.crop_name), 2, 15, palette::TEXT);
        put_picture(cell, game(), v.progress < SEEDLING_SHARE ? "sprout" : "seedling", pic);
        put_growth_bar(cell, QRect(8, 91, BAR_W, 7), index);
        follow_text(
            cell_line(cell, QString(), 99, 13, palette::TEXT, 16),
            [this, index] { return farm_time_text(farm().get_plot_remaining_time(index)); }, CELL_MIN_PX);
        if (v.watered)
            follow_text(
                cell_line(cell, QString(), 115, 12, palette::CYAN, 16),
                [this, index] {
                    return "已浇水 " + farm_time_text(farm().get_water_remaining_seconds(index));
                },
                CELL_MIN_PX);
        else
            cell_line(cell, q("未浇水"), 115, 12, palette::DIM, 16);
        if (!v.fertilizer_id.empty()) {
            // An id without an entry gives null, and the line then shows a general word in place
            // of the fertilizer's name.
            const FertilizerEntry* f = farm().get_fertilizer_info(v.fertilizer_id);
            cell_line(cell, q("✦" + (f ? f->name : std::string("施肥"))), 131, 12, palette::GOLD, 16);
        }
        break;
    }
    case PlotStatus::Mature:
        cell_line(cell, q(v.crop_name), 2, 15, palette::TEXT);
        // The picture is chosen by the crop's id, so a ripe crop without an image file shows bare
        // soil, while its name and harvest button still appear.
        put_picture(cell, game(), "crop/" + v.crop_id, pic);
        cell_line(cell, q("已成熟"), 92, 15, palette::GOLD);
        put_action(cell, q("收获"), QRect(10, 114, CELL_W - 20, 30), button(HARVEST_GOLD, 16),
                   [this, index] { _on_harvest_pressed(index); });
        break;
    case PlotStatus::Withered:
        put_picture(cell, game(), "withered", pic);
        cell_line(cell, q("已枯萎"), 92, 15, WITHER_GREY.lighter(150));
        put_action(cell, q("铲除"), QRect(10, 114, CELL_W - 20, 30), button(WITHER_GREY, 16),
                   [this, index] { _on_remove_pressed(index); });
        break;
    }
}

// A thin bar: the track, and the part grown, which follows the clock.
void FarmingScreen::put_growth_bar(QWidget* cell, const QRect& r, std::int64_t index) {
    put_panel(cell, r, StyleBox::flat(QColor(20, 16, 10), 3));
    // The filled part starts at width zero. QPointer turns null when the panel is deleted, so a
    // later clock call finds nothing to draw and returns.
    const QPointer<Panel> grown =
        put_panel(cell, QRect(r.x(), r.y(), 0, r.height()), StyleBox::flat(palette::GREEN.darker(115), 3));
    follow_clock([this, grown, index, width = r.width()] {
        if (!grown) return;
        const int w = bar_fill(width, farm().get_plot_progress(index));
        // Nothing is touched while the whole-pixel width is the same: on an 84-pixel bar the
        // shares 0.500 and 0.505 both give 42. The second test makes sure that a bar of width zero
        // is also hidden.
        if (w == grown->width() && grown->isHidden() == (w <= 0)) return;
        grown->resize(w, grown->height());
        grown->setVisible(w > 0);
    });
}

// The button needs no index, because unlock_plot() takes none and the grid draws this cell just
// for the first plot after the open ones.
void FarmingScreen::put_unlock_cell(QWidget* parent, const QRect& r, std::int64_t index) {
    auto* cell = put_panel(parent, r, StyleBox::framed(QColor(30, 26, 22), QColor(80, 72, 60), 2, 8));
    put_picture(cell, game(), "soil_locked", QRect(8, 22, CELL_W - 16, 66));
    cell_line(cell, q("未解锁"), 2, 15, palette::DIM);
    cell_line(cell, q(strf("%lld两", ll(farm().get_unlock_price(index)))), 92, 15, palette::GOLD);
    put_action(cell, q("解锁"), QRect(10, 114, CELL_W - 20, 30), button(palette::GOLD_FILL, 16),
               [this] { _on_unlock_pressed(); });
}

// ---- taps on the main page ----------------------------------------------------------------

void FarmingScreen::_on_plant_pressed(std::int64_t index) {
    _selected_plot_index = index;
    _show_plant_select_flag = true;
    redraw();
}

void FarmingScreen::_on_harvest_pressed(std::int64_t index) {
    auto result = farm().harvest_crop(index);
    // No result means there is nothing to show, so the page stays as it is.
    if (!result) return;
    // Value and flag are set together, as build() shows the result page only when both are there.
    _harvest_result = std::move(result);
    _show_harvest_result_flag = true;
    redraw();
}

void FarmingScreen::_on_remove_pressed(std::int64_t index) {
    farm().remove_crop(index);
    redraw();
}

void FarmingScreen::_on_unlock_pressed() {
    // The grid is redrawn only if the unlock went through; a refusal leaves the page unchanged.
    if (farm().unlock_plot()) redraw();
}

void FarmingScreen::_on_tools_pressed(std::int64_t index) {
    _selected_plot_index = index;
    _show_item_menu_flag = true;
    redraw();
}

void FarmingScreen::_on_harvest_all() {
    // Walks over a copy of the plots, since harvest_crop() works on the farm's own plots while the
    // loop runs. The single results are dropped, so no result page opens.
    for (const Plot& p : std::vector<Plot>(farm().get_plots()))
        if (p.status == PlotStatus::Mature) farm().harvest_crop(p.index);
    redraw();
}

void FarmingScreen::_on_back_pressed() {
    // The farm is saved before the scene changes.
    farm().save_farming_data();
    gm().change_scene(scene_path_for("farming_entry"));
}

// ---- tools menu and fertilizer choice ---------------------------------------------------------

void FarmingScreen::close_item_menu_after(bool (FarmingSystem::*rule)(std::int64_t)) {
    (farm().*rule)(_selected_plot_index);
    // The menu closes whether or not the rule did anything; its return value is not looked at.
    _show_item_menu_flag = false;
    redraw();
}

void FarmingScreen::_show_item_menu() {
    put_veil(this);
    // The height is 76 for the heading, five rows of 76 and 8 below, 464 in all. A sixth row needs
    // the 5 raised with it.
    const QRect r(60, 240, W - 120, 76 + 5 * (60 + 16) + 8);
    put_panel(this, r, wood_box())->set_stops_pointer(true);
    put_label(this, q("选择道具"), QRect(r.x(), r.y() + 16, r.width(), 44), 26, palette::TITLE_GOLD);

    const std::int64_t i = _selected_plot_index;
    const PlotView v = farm().get_plot_view(i);
    const bool watered = farm().is_plot_watered(i);
    const std::int64_t charges = farm().get_lake_water_count();
    const std::string fert = fertilizer_button_text(farm(), i);
    const bool can_shovel = v.status != PlotStatus::Empty && v.status != PlotStatus::Withered;

    const int bx = r.x() + 30, bw = r.width() - 60, bh = 60;
    int y = r.y() + 76;
    // Places a button and moves y down for the next. It captures the local values by reference,
    // which works because it is called only inside this function; the handlers passed in hold
    // their own copies.
    auto row = [&](const std::string& text, bool available, const QColor& fill, std::function<void()> fn) {
        put_action(this, q(text), QRect(bx, y, bw, bh), available ? button(fill, 20) : greyed(20),
                   std::move(fn));
        y += bh + 16;
    };
    // The greyed water, lake-water and shovel buttons still act; the rules refuse.
    row(watered ? "浇水(普通浇水) - 已浇水" : "浇水(普通浇水)", !watered, WATER_BLUE,
        [this] { close_item_menu_after(&FarmingSystem::water_plot); });
    row(strf("影心湖水 (%lld次)", ll(charges)), charges > 0 && !watered, WATER_BLUE.darker(125),
        [this] { close_item_menu_after(&FarmingSystem::use_lake_water); });
    // The text doubles as the state: only when it equals FERTILIZE_TEXT does the button lead on to
    // the fertilizer choice.
    const bool fert_acts = fert == FERTILIZE_TEXT;
    row(fert, fert_acts, LEAF_GREEN, [this, fert_acts] {
        if (!fert_acts) return;
        // The menu flag is dropped as the choice opens. Left set, it would bring the tools menu
        // back once the choice is cancelled.
        _show_item_menu_flag = false;
        _show_fertilizer_select_flag = true;
        redraw();
    });
    row("铲子(铲除作物)", can_shovel, EARTH, [this] {
        if (farm().get_plot_view(_selected_plot_index).status != PlotStatus::Empty)
            farm().remove_crop(_selected_plot_index);
        _show_item_menu_flag = false;
        redraw();
    });
    row("取消", true, palette::GREY_FILL, [this] {
        _show_item_menu_flag = false;
        redraw();
    });
}

void FarmingScreen::_show_fertilizer_select() {
    put_veil(this);
    const auto& all = farm().get_all_fertilizers();
    const int bh = 60, gap = 14;
    // The extra row is the cancel button. Three fertilizers give 76 + 4 * 74 + 10 = 382 pixels and
    // a top edge at 289; a very tall panel is held at 80 so that its heading stays on view.
    const int h = 76 + static_cast<int>(all.size() + 1) * (bh + gap) + 10;
    const QRect r(50, std::max(80, (960 - h) / 2), W - 100, h);
    put_panel(this, r, wood_box())->set_stops_pointer(true);
    put_label(this, q("选择肥料"), QRect(r.x(), r.y() + 16, r.width(), 44), 26, palette::TITLE_GOLD);
    int y = r.y() + 76;
    for (const FertilizerEntry& f : all) {
        // Decides the look only. The handler counts again at the tap, so a fertilizer used up
        // since the page was drawn does nothing, and the page stays open.
        const bool held = farm().get_fertilizer_count(f.id) > 0;
        put_action(this, q(fertilizer_choice_text(farm(), f)), QRect(r.x() + 30, y, r.width() - 60, bh),
                   held ? button(LEAF_GREEN, 19) : greyed(19), [this, id = f.id] {
                       if (farm().get_fertilizer_count(id) <= 0) return;
                       farm().fertilize_plot(_selected_plot_index, id);
                       _show_fertilizer_select_flag = false;
                       redraw();
                   });
        y += bh + gap;
    }
    put_action(this, q("取消"), QRect(r.x() + 30, y, r.width() - 60, bh), button(palette::GREY_FILL, 20),
               [this] {
                   // Returns to the main page and not to the tools menu, whose flag was cleared
                   // when this page opened.
                   _show_fertilizer_select_flag = false;
                   redraw();
               });
}

} // namespace sy::ui
