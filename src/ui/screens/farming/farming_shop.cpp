/*
 * Runs the village shop as one screen that draws a single page at a time, chosen by boolean flags.
 * Button handlers change the flags, the selection or the amount and then call rebuild(); build()
 * lets go of the previous page's widgets, draws the head and then the page of the first raised
 * flag. A deeper page leaves its parent's flag raised, so lowering its own flag is enough to step
 * back. Prices, limits and trades go through a VillageShop made for each use, while counts of
 * seeds and goods come from the farm. The three amount pages share put_keypad(), which works on
 * members passed by reference.
 */
#include "ui/screens/farming/farming_shop.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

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
constexpr int ROW_W = W - 56;
// Ends at 800, just above the bottom buttons at 820.
constexpr QRect LIST_RECT(20, 200, W - 40, 600);

struct SeasonButton {
    const char* id;
    const char* name;
};
// The ids are compared with get_current_season() and passed to get_season_crops(), so they have to
// keep the farm's spelling; only the names are for display. The order here is the order of the
// buttons.
constexpr SeasonButton SEASONS[] = {
    {"spring", "春季"}, {"summer", "夏季"}, {"autumn", "秋季"}, {"winter", "冬季"}};

// Turns a season id into its display name. An id missing from SEASONS comes back unchanged, so the
// heading still shows something.
std::string season_name(const std::string& id) {
    for (const SeasonButton& s : SEASONS)
        if (id == s.id) return s.name;
    return id;
}

// The fixed size gives the column layout a height to work with, as the controls inside are placed
// by absolute rectangles.
Panel* list_row(DragScrollArea* list, int height) {
    auto* row = new Panel(list->content(), row_box());
    row->setFixedSize(ROW_W, height);
    list_column(list)->addWidget(row);
    return row;
}

// A framed box of fixed lines under a heading.
void put_note_box(QWidget* screen, int y, const char* heading, const std::vector<const char*>& lines) {
    // The height follows the number of lines: three give 52 + 90 = 142 and five give 202. Lines
    // start 44 below the top at a pitch of 30, which leaves 10 pixels under the last one.
    const int h = 52 + static_cast<int>(lines.size()) * 30;
    put_panel(screen, QRect(30, y, W - 60, h), StyleBox::framed(QColor(30, 40, 30, 220), FIELD_EDGE, 2, 10));
    put_label(screen, q(heading), QRect(30, y + 8, W - 60, 34), 20, palette::GOLD);
    int ly = y + 44;
    for (const char* l : lines) {
        put_label(screen, q(l), QRect(52, ly, W - 104, 28), 17, palette::TEXT,
                  Qt::AlignLeft | Qt::AlignVCenter);
        ly += 30;
    }
}

QLabel* left_label(QWidget* parent, const std::string& text, const QRect& r, int px, const QColor& c) {
    return put_label(parent, q(text), r, px, c, Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

// The order counts: _drag has to exist before build(), which calls set_list() on it, and the
// player data is initialised before the head and pages read it.
FarmingShopScreen::FarmingShopScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    _drag = new ScreenDragScroll(this, DRAG_FACTOR);
    farm().initialize_player_data();
    _weather_conn =
        connect_scoped(gm().seasons().weather_changed, [this](const std::string&) { _on_weather_changed(); });
    build();
    play_weather_loop(game());
}

// The body runs before the base class deletes the child widgets, so the scroll memory lets go of
// the list while that still exists.
FarmingShopScreen::~FarmingShopScreen() { _scroll.release(); }

// Accepting the press makes this screen the receiver of the moves that follow, so a drag can begin
// on bare page and not only on the list.
void FarmingShopScreen::mousePressEvent(QMouseEvent* event) { event->accept(); }

FarmingSystem& FarmingShopScreen::farm() const { return game().farming_system(); }

// Made anew on each call and returned by value, so the screen keeps no shop object between
// rebuilds.
VillageShop FarmingShopScreen::shop() const {
    return VillageShop(farm(), gm(), game().log(), game().clock());
}

// Runs a growth step before drawing again. The flags, selection and amount are untouched, so the
// same page returns, even a keypad with a number half entered.
void FarmingShopScreen::_on_weather_changed() {
    farm().update_plot_status();
    play_weather_loop(game());
    rebuild();
}

// The elapsed time is not needed because the countdown is worked out afresh by the shop each time.
// Other pages have no text that moves by itself.
void FarmingShopScreen::frame_step(double) {
    if (_show_buy_water_flag) update_reset_time_label();
}

FrameDemand FarmingShopScreen::frame_step_demand() const {
    if (!_show_buy_water_flag || !_reset_time_label) return FrameDemand::idle();
    // The countdown's text turns at each whole second of the wall clock.
    const double now = game().clock().unix_now();
    // Asks for the next step exactly at the turn of the second: at 1000.25 the wait is 0.75, and
    // at 1000.0 it is a full 1.0. The wait is thus above 0 and at most 1, and does not drift.
    return FrameDemand::after(1.0 - (now - std::floor(now)));
}

void FarmingShopScreen::update_reset_time_label() {
    // The label exists only while the lake water page is drawn; build() sets the pointer to null
    // before each page.
    if (!_reset_time_label) return;
    const VillageShop s = shop();
    _reset_time_label->setText(
        q("刷新时间（每日0点）: " + VillageShop::format_reset_time(s.daily_reset_seconds())));
}

void FarmingShopScreen::build() {
    // These three lines drop what still points at the previous page: the scroll memory's list, the
    // drag helper's list and the countdown label. They have to come before any new page is drawn,
    // since the new one may have neither list nor label.
    _scroll.release();
    _drag->set_list(nullptr);
    _reset_time_label = nullptr;
    put_head();
    // The deepest pages are tested first. While a seed amount is being entered, the flags for
    // seeds, season and keypad are all raised, and the keypad has to win. Testing _show_buy_seeds
    // earlier would hide both pages behind it. _drawn is recorded along the way and later tells
    // on_back_request() whether this is the main page.
    if (_show_buy_amount_ui_flag) {
        _drawn = "buy_amount";
        _show_buy_amount_ui();
    } else if (_show_sell_amount_ui_flag) {
        _drawn = "sell_amount";
        _show_sell_amount_ui();
    } else if (_show_fertilizer_amount_ui_flag) {
        _drawn = "fertilizer_amount";
        _show_fertilizer_amount_ui();
    } else if (_show_season_seeds_flag) {
        _drawn = "season_seeds";
        _show_season_seeds();
    } else if (_show_buy_seeds) {
        _drawn = "buy_seeds";
        _show_season_choice();
    } else if (_show_sell_crops_flag) {
        _drawn = "sell_crops";
        _show_sell_crops();
    } else if (_show_buy_water_flag) {
        _drawn = "buy_water";
        _show_buy_water();
    } else if (_show_buy_fertilizers_flag) {
        _drawn = "buy_fertilizers";
        _show_buy_fertilizers();
    } else {
        _drawn = "main";
        _show_main_page();
    }
    // The drag helper gets its list only now, because the page's method creates the list and
    // attaches it to _scroll.
    _drag->set_list(_scroll.area());
}

void FarmingShopScreen::on_back_request() {
    // Steps back one level at a time: from a keypad to its list, from a season's seeds to the
    // season choice, from any other page to the main page, and from there out to the crossroads.
    // For the first two it is enough to lower the deeper flag, as the parent's is still raised.
    if (_show_buy_amount_ui_flag || _show_sell_amount_ui_flag || _show_fertilizer_amount_ui_flag) {
        _show_buy_amount_ui_flag = _show_sell_amount_ui_flag = _show_fertilizer_amount_ui_flag = false;
    } else if (_show_season_seeds_flag) {
        _show_season_seeds_flag = false;
        _selected_season.clear();
    } else if (_drawn != "main") {
        // Returns at once because _on_back_to_main() does its own rebuild.
        return _on_back_to_main();
    } else {
        if (gm().fade_blocks_input()) return;
        return gm().change_scene_to_with_fade("farming_entry");
    }
    rebuild();
}

void FarmingShopScreen::_on_back_to_main() {
    // Every page flag has to be lowered here, since one left raised would make build() draw that
    // page instead of the main one. A new page needs its flag added. The selected ids and amounts
    // may stay, because the buttons that open their pages set them again.
    _show_buy_amount_ui_flag = _show_sell_amount_ui_flag = _show_fertilizer_amount_ui_flag = false;
    _show_season_seeds_flag = _show_buy_seeds = _show_sell_crops_flag = false;
    _show_buy_water_flag = _show_buy_fertilizers_flag = false;
    rebuild();
}

// ---- the head and the main page -------------------------------------------------------------------

void FarmingShopScreen::put_head() {
    // Drawn on every page before its content. Silver and lake water are read at each rebuild, so a
    // trade shows up here once its handler has called rebuild().
    put_title(this, q("[李大娘的店铺]"));
    put_label(this, q("买种子，卖农产品"), QRect(0, 58, W, 30), 18, palette::DIM);
    put_panel(this, QRect(40, 96, W - 80, 48), wood_box());
    put_label(this, q(strf("银两: %lld", ll(shop().silver()))), QRect(60, 96, 220, 48), 20, palette::GOLD,
              Qt::AlignLeft | Qt::AlignVCenter);
    put_label(this, q(strf("影心湖水: %lld次", ll(farm().get_lake_water_count()))), QRect(270, 96, 210, 48),
              20, palette::CYAN, Qt::AlignRight | Qt::AlignVCenter);
}

void FarmingShopScreen::_show_main_page() {
    put_picture(this, game(), "shop", QRect(70, 156, 400, 250));
    struct Entry {
        const char* text;
        // A pointer to the member flag that opens the page, which lets one handler serve all four
        // entries. An entry added here also needs a branch in build() and a reset in
        // _on_back_to_main().
        bool FarmingShopScreen::*flag;
        QColor fill;
    };
    const Entry entries[] = {
        {"购买种子", &FarmingShopScreen::_show_buy_seeds, LEAF_GREEN},
        {"出售农产品", &FarmingShopScreen::_show_sell_crops_flag, HARVEST_GOLD},
        {"购买肥料", &FarmingShopScreen::_show_buy_fertilizers_flag, EARTH},
        {"购买影心湖水", &FarmingShopScreen::_show_buy_water_flag, WATER_BLUE},
    };
    int y = 424;
    for (const Entry& e : entries) {
        put_action(this, q(e.text), QRect(120, y, 300, 66), button(e.fill, 24), [this, flag = e.flag] {
            this->*flag = true;
            rebuild();
        });
        y += 86;
    }
    put_action(this, q("返回"), QRect(170, 790, 200, 60), button(palette::GREY_FILL, 22), [this] {
        if (gm().fade_blocks_input()) return;
        gm().change_scene_to_with_fade("farming_entry");
    });
}

// ---- seeds ------------------------------------------------------------------------------------

void FarmingShopScreen::_show_season_choice() {
    put_label(this, q("选择季节查看种子"), QRect(0, 160, W, 36), 20, palette::TEXT);
    const std::string current = farm().get_current_season();
    int y = 210;
    for (const SeasonButton& s : SEASONS) {
        const bool now = current == s.id;
        // darker(100) leaves the colour as it is, while 135 dims it, so the current season stands
        // out by its fill as well as its yellow text.
        ButtonStyle style = button(LEAF_GREEN.darker(now ? 100 : 135), 22);
        if (now) style.text = palette::CHOSEN_YELLOW;
        put_action(this, q(now ? std::string(s.name) + " [当季]" : std::string(s.name)),
                   QRect(120, y, 300, 60), style, [this, id = std::string(s.id)] {
                       // _show_buy_seeds stays raised beneath the season flag, which is what makes
                       // the way back lead to this choice.
                       _selected_season = id;
                       _show_season_seeds_flag = true;
                       rebuild();
                   });
        y += 76;
    }
    put_note_box(this, 530, "【种植提示】",
                 {"当季作物: 正常生长，品质上限可达传说", "非当季作物: 生长时间+50%，品质上限普通",
                  "建议优先种植当季作物以获得更好收益"});
    put_action(this, q("返回"), QRect(170, 790, 200, 60), button(palette::GREY_FILL, 22),
               [this] { _on_back_to_main(); });
}

void FarmingShopScreen::_show_season_seeds() {
    // Lists the crops of _selected_season, with the price from the shop and the owned count from
    // the farm. The buy button only opens the keypad; nothing is paid until the amount is
    // confirmed.
    put_label(this, q("[" + season_name(_selected_season) + "种子]"), QRect(0, 156, W, 40), 24,
              palette::TITLE_GOLD);
    DragScrollArea* list = put_list(this, LIST_RECT);
    const auto& crops = farm().get_season_crops(_selected_season);
    if (crops.empty()) list_line(list, q("该季节暂无种子"), 20, palette::DIM, 60);
    const VillageShop s = shop();
    for (const CropEntry& c : crops) {
        Panel* row = list_row(list, 84);
        put_picture(row, game(), "crop/" + c.id, QRect(10, 8, 68, 68));
        left_label(row, c.name.empty() ? "未知" : c.name, QRect(88, 8, 200, 34), 21, palette::TEXT);
        left_label(row, strf("%lld两/个", ll(s.seed_price(c.id))), QRect(88, 44, 120, 30), 18, palette::GOLD);
        left_label(row, strf("拥有: %lld", ll(farm().get_seed_count(c.id))), QRect(210, 44, 120, 30), 18,
                   palette::DIM);
        put_action(row, q("购买"), QRect(ROW_W - 108, 18, 92, 48), button(LEAF_GREEN, 19), [this, id = c.id] {
            _selected_seed_id = id;
            // Set on every opening because the seed and fertilizer keypads share _buy_amount;
            // otherwise the number last entered in one would appear in the other.
            _buy_amount = 1;
            _show_buy_amount_ui_flag = true;
            rebuild();
        });
    }
    finish_list(list);
    _scroll.attach(list);
    put_action(this, q("返回选择季节"), QRect(150, 820, 240, 60), button(palette::GREY_FILL, 22), [this] {
        // Only this level is closed. As _show_buy_seeds is still raised, build() goes on to the
        // season choice.
        _show_season_seeds_flag = false;
        _selected_season.clear();
        rebuild();
    });
}

// ---- sale ------------------------------------------------------------------------------------

void FarmingShopScreen::_show_sell_crops() {
    // Starts higher than LIST_RECT because this page has no heading of its own, but still ends at
    // 160 + 640 = 800.
    DragScrollArea* list = put_list(this, QRect(LIST_RECT.x(), 160, LIST_RECT.width(), 640));
    const VillageShop s = shop();
    for (const auto& [key, count] : farm().get_all_crop_inventory()) {
        std::string crop_id, quality;
        // The stock is keyed by crop and quality joined in one string. Entries with no goods left
        // and keys that cannot be split get no row.
        if (count <= 0 || !split_crop_stock_key(key, crop_id, quality)) continue;
        Panel* row = list_row(list, 84);
        put_picture(row, game(), "crop/" + crop_id, QRect(10, 8, 68, 68));
        left_label(row, s.crop_name(crop_id) + " (" + farm_quality_name(quality) + ")", QRect(88, 8, 250, 34),
                   21, quality_color(quality));
        left_label(row, strf("%lld两/个", ll(s.list_price(crop_id, quality))), QRect(88, 44, 120, 30), 18,
                   palette::GOLD);
        left_label(row, strf("数量: %lld", ll(count)), QRect(210, 44, 120, 30), 18, palette::DIM);
        put_action(row, q("出售"), QRect(ROW_W - 108, 18, 92, 48), button(HARVEST_GOLD, 19),
                   [this, crop_id, quality] {
                       // Crop and quality are kept together because both are needed to name the
                       // stock: the cap, the price and the sale each take the pair.
                       _selected_crop_id = crop_id;
                       _selected_quality = quality;
                       _sell_amount = 1;
                       _show_sell_amount_ui_flag = true;
                       rebuild();
                   });
    }
    if (farm().get_all_crop_inventory().empty())
        list_line(list, q("暂无可出售的农产品"), 20, palette::DIM, 60);
    finish_list(list);
    _scroll.attach(list);
    put_action(this, q("返回"), QRect(170, 820, 200, 60), button(palette::GREY_FILL, 22),
               [this] { _on_back_to_main(); });
}

// ---- lake water --------------------------------------------------------------------------------

void FarmingShopScreen::_show_buy_water() {
    const VillageShop s = shop();
    const std::int64_t left = s.lake_water_left_today();
    put_picture(this, game(), "lake_water", QRect(200, 156, 140, 110));
    put_label(this, q(strf("影心湖水 %lld两/次", ll(farm().config().lake_water_buy_price))),
              QRect(0, 272, W, 36), 22, palette::CYAN);
    put_label(this, q(strf("今日还可购买: %lld次", ll(left))), QRect(0, 312, W, 32), 19, palette::TEXT);
    // With nothing left for today the button is not drawn at all; the count and the countdown
    // remain.
    if (left > 0)
        put_action(this, q("购买1次"), QRect(170, 354, 200, 58), button(WATER_BLUE, 22),
                   [this] { _on_buy_water_confirm(); });
    // Created empty, then filled by the same method that frame_step() uses, so the text is
    // formatted in one place. The pointer is kept for those later updates.
    _reset_time_label = put_label(this, QString(), QRect(0, 424, W, 32), 18, palette::DIM);
    update_reset_time_label();
    // These lines are fixed text. The effects and the daily limit they mention are not read from
    // the farm or the shop, so a change of rule has to be repeated here by hand.
    put_note_box(this, 470, "【影心湖水作用】",
                 {"1. 可在任意天气下使用，不受限制", "2. 使用后作物生长速度提升30%",
                  "3. 提升作物品质上限概率+15%", "4. 可在农田页面点击道具按钮使用", "5. 每日购买上限25次"});
    put_action(this, q("返回"), QRect(170, 820, 200, 60), button(palette::GREY_FILL, 22),
               [this] { _on_back_to_main(); });
}

void FarmingShopScreen::_on_buy_water_confirm() {
    // A refused purchase changes nothing on this page, so it is redrawn only after success.
    if (shop().buy_lake_water()) rebuild();
}

// ---- fertilizers --------------------------------------------------------------------------------

void FarmingShopScreen::_show_buy_fertilizers() {
    put_label(this, q("肥料可提升作物品质概率"), QRect(0, 156, W, 36), 20, palette::TEXT);
    int y = 204;
    const VillageShop s = shop();
    for (const FertilizerEntry& f : farm().get_all_fertilizers()) {
        // The rows are placed straight on the screen, not in a scrolling list. With a pitch of 142
        // the fourth one ends at 630 + 130 = 760, and a fifth would reach past the button at 820.
        auto* row = put_panel(this, QRect(28, y, W - 56, 130), row_box());
        const std::string name = f.name.empty() ? f.id : f.name;
        left_label(row, name, QRect(16, 8, 200, 32), 22, palette::TEXT);
        left_label(row, strf("品质+%lld%%", ll(whole_percent(f.quality_bonus))), QRect(190, 8, 120, 32), 19,
                   palette::GREEN);
        put_label(row, q(f.description), QRect(16, 42, W - 210, 54), 15, palette::DIM,
                  Qt::AlignLeft | Qt::AlignTop, true);
        left_label(row, strf("%lld两", ll(s.fertilizer_price(f.id))), QRect(16, 96, 110, 28), 18,
                   palette::GOLD);
        left_label(row, strf("拥有:%lld", ll(farm().get_fertilizer_count(f.id))), QRect(130, 96, 120, 28), 18,
                   palette::DIM);
        put_action(row, q("购买"), QRect(W - 56 - 110, 40, 92, 50), button(LEAF_GREEN, 19),
                   [this, id = f.id] {
                       _selected_fertilizer_id = id;
                       // Shares _buy_amount with the seed keypad, hence the fresh start at 1.
                       _buy_amount = 1;
                       _show_fertilizer_amount_ui_flag = true;
                       rebuild();
                   });
        y += 142;
    }
    put_action(this, q("返回"), QRect(170, 820, 200, 60), button(palette::GREY_FILL, 22),
               [this] { _on_back_to_main(); });
}

// ---- keypads ------------------------------------------------------------------------------------

std::int64_t FarmingShopScreen::seed_cap() const { return shop().seed_cap(_selected_seed_id); }
// The cap methods share one signature so that put_keypad() can take each as a member pointer and
// ask for the limit at the moment of a key press.
std::int64_t FarmingShopScreen::sale_cap() const {
    return shop().sale_cap(_selected_crop_id, _selected_quality);
}
std::int64_t FarmingShopScreen::fertilizer_cap() const {
    return shop().fertilizer_cap(_selected_fertilizer_id);
}

// Draws the text lines, twelve keys and the two buttons for all three amount pages. The handlers
// keep references to amount and flag after this method has returned, so callers have to pass
// members of the screen and never locals.
void FarmingShopScreen::put_keypad(const std::vector<std::string>& lines, std::int64_t& amount,
                                   std::int64_t (FarmingShopScreen::*cap)() const, const char* confirm_text,
                                   void (FarmingShopScreen::*on_confirm)(), bool& flag) {
    const int kw = 110, kh = 62, gap = 12;
    // Adds up the same steps that y takes below, so the two have to change together. Four lines
    // give 14 + 152 + 8 + 296 + 6 + 60 + 24 = 560; the buttons then end at 692 and the panel at
    // 716. Five lines make it 598.
    const int height = 14 + static_cast<int>(lines.size()) * 38 + 8 + 4 * (kh + gap) + 6 + 60 + 24;
    put_panel(this, QRect(40, 156, W - 80, height), wood_box());
    int y = 170;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        put_label(this, q(lines[i]), QRect(50, y, W - 100, 34), i == 0 ? 23 : 19,
                  i == 0 ? palette::TITLE_GOLD : palette::TEXT);
        y += 38;
    }
    // Centres three keys and two gaps: on a page 540 wide this is (540 - 330 - 24) / 2 = 93, with
    // columns at 93, 215 and 337.
    const int kx = (W - 3 * kw - 2 * gap) / 2;
    y += 8;
    for (int k = 0; k < 12; ++k) {
        const std::string key = DigitKeypad::KEYS[k];
        // The keys fill the grid row by row: k = 7 falls in column 7 % 3 = 1 and row 7 / 3 = 2.
        const QRect r(kx + (k % 3) * (kw + gap), y + (k / 3) * (kh + gap), kw, kh);
        // Serves only the colour of the key. What C and the arrow do to the amount is left to
        // DigitKeypad::press().
        const bool digit = key != "C" && key != "←";
        put_action(this, q(key), r, button(digit ? QColor(70, 60, 48) : QColor(110, 60, 40), 26),
                   [this, key, &amount, cap] {
                       // The cap is asked for anew at each press. The rebuild then draws the
                       // amount and the total again, since the lines are plain text made by the
                       // caller.
                       amount = DigitKeypad::press(amount, key, (this->*cap)());
                       rebuild();
                   });
    }
    y += 4 * (kh + gap) + 6;
    put_action(this, q(confirm_text), QRect(70, y, 190, 60), button(LEAF_GREEN, 22),
               [this, &amount, on_confirm] {
                   // With an amount of zero the button does nothing and the keypad stays open.
                   if (amount <= 0) return;
                   (this->*on_confirm)();
               });
    put_action(this, q("取消"), QRect(280, y, 190, 60), button(palette::GREY_FILL, 22), [this, &flag] {
        // Lowers only the keypad's own flag, so the list it was opened from is drawn next.
        flag = false;
        rebuild();
    });
}

void FarmingShopScreen::_show_buy_amount_ui() {
    // Lines are made from the current amount on each build: at a price of 12, an amount of 5 shows
    // a total of 60. If the crop has no entry or an empty name, its id is shown.
    const VillageShop s = shop();
    const std::int64_t price = s.seed_price(_selected_seed_id);
    const CropEntry* crop = farm().get_crop_data(_selected_seed_id);
    const std::string name = crop && !crop->name.empty() ? crop->name : _selected_seed_id;
    put_keypad({"购买: " + name, strf("单价: %lld两  |  最多: %lld个", ll(price), ll(seed_cap())),
                strf("数量: %lld", ll(_buy_amount)), strf("总计: %lld两", ll(_buy_amount * price))},
               _buy_amount, &FarmingShopScreen::seed_cap, "确认购买", &FarmingShopScreen::_on_buy_confirm,
               _show_buy_amount_ui_flag);
}

void FarmingShopScreen::_show_sell_amount_ui() {
    const VillageShop s = shop();
    // The price comes from keypad_price(), a different method from the list_price() used in the
    // rows of the sale list.
    const std::int64_t price = s.keypad_price(_selected_crop_id, _selected_quality);
    const CropEntry* crop = farm().get_crop_data(_selected_crop_id);
    const std::string name = crop && !crop->name.empty() ? crop->name : _selected_crop_id;
    put_keypad({"出售: " + name + " (" + _selected_quality + ")",
                strf("单价: %lld两  |  拥有: %lld个", ll(price), ll(sale_cap())),
                strf("数量: %lld", ll(_sell_amount)), strf("获得: %lld两", ll(_sell_amount * price))},
               _sell_amount, &FarmingShopScreen::sale_cap, "确认出售", &FarmingShopScreen::_on_sell_confirm,
               _show_sell_amount_ui_flag);
}

void FarmingShopScreen::_show_fertilizer_amount_ui() {
    const VillageShop s = shop();
    const std::int64_t price = s.fertilizer_price(_selected_fertilizer_id);
    // The entry may be null; the id then stands in for the name and the bonus is shown as 0%.
    const FertilizerEntry* f = farm().get_fertilizer_info(_selected_fertilizer_id);
    const std::string name = f && !f->name.empty() ? f->name : _selected_fertilizer_id;
    put_keypad({"购买: " + name, strf("品质提升: +%lld%%", ll(whole_percent(f ? f->quality_bonus : 0.0))),
                strf("单价: %lld两  |  最多: %lld个", ll(price), ll(fertilizer_cap())),
                strf("数量: %lld", ll(_buy_amount)), strf("总计: %lld两", ll(_buy_amount * price))},
               _buy_amount, &FarmingShopScreen::fertilizer_cap, "确认购买",
               &FarmingShopScreen::_on_fertilizer_confirm, _show_fertilizer_amount_ui_flag);
}

void FarmingShopScreen::_on_buy_confirm() {
    if (!shop().buy_seeds(_selected_seed_id, _buy_amount)) return; // the keypad stays with its amount
    _show_buy_amount_ui_flag = false;
    rebuild();
}

void FarmingShopScreen::_on_sell_confirm() {
    // The keypad closes whatever comes of the sale, unlike the two purchases, which keep it open
    // when refused. The sale list drawn next reads the stock again.
    shop().sell(_selected_crop_id, _selected_quality, _sell_amount);
    _show_sell_amount_ui_flag = false;
    rebuild();
}

void FarmingShopScreen::_on_fertilizer_confirm() {
    // A refused purchase keeps the keypad open with the amount as entered, so it can be lowered
    // and tried again.
    if (!shop().buy_fertilizer(_selected_fertilizer_id, _buy_amount)) return;
    _show_fertilizer_amount_ui_flag = false;
    rebuild();
}

} // namespace sy::ui
