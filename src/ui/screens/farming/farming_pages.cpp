// The farm's sub-pages: the seed choice, the warehouse, the harvest result, the crop
// collection and the achievements. The once-a-second tick leaves them as drawn.
#include <QLabel>
#include <QVBoxLayout>

#include "game/farming/farm_view.h"
#include "game/game.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"
#include "ui/screens/farming/farm_widgets.h"
#include "ui/screens/farming/farming.h"

namespace sy::ui {

using namespace farm_ui;

namespace {

constexpr int W = Screen::WIDTH;
// The list ends at 122 + 670 = 792, which leaves 28 pixels above the bottom buttons at 820.
constexpr QRect LIST_RECT(20, 122, W - 40, 670);
// Rows are 16 pixels narrower than LIST_RECT, and controls at a row's right edge are placed by
// counting back from this width.
constexpr int ROW_W = W - 56;

// A list row: a framed panel of the given height whose controls are placed inside.
Panel* list_row(DragScrollArea* list, int height) {
    // The row is a child of the list's content and is placed by its column layout. The fixed size
    // matters because the controls inside use absolute rectangles, which give the layout no height
    // to work from.
    auto* row = new Panel(list->content(), row_box());
    row->setFixedSize(ROW_W, height);
    list_column(list)->addWidget(row);
    return row;
}

} // namespace

void FarmingScreen::put_sub_page_head(const char* heading) {
    put_title(this, q("[烟花村 - 农田]"));
    put_label(this, q(heading), QRect(0, 64, W, 44), 26, palette::TITLE_GOLD);
}

// ---- seed choice -------------------------------------------------------------------------------

void FarmingScreen::_show_plant_select() {
    // Offers the seeds for the plot in _selected_plot_index, which has to be set before this page
    // is opened. Seeds in season come first, then the others in dimmer colours; both groups are
    // drawn by put_offers and plant in the same way.
    put_sub_page_head("选择要种植的种子");
    DragScrollArea* list = put_list(this, LIST_RECT);
    const SeedChoice choice = seed_choice(farm());
    auto put_offers = [&](const std::vector<SeedOffer>& offers, bool dim) {
        for (const SeedOffer& s : offers) {
            Panel* row = list_row(list, 84);
            put_picture(row, game(), "crop/" + s.crop_id, QRect(10, 8, 68, 68));
            put_label(row, q(strf("%s (拥有: %lld)", s.name.c_str(), ll(s.count))), QRect(88, 10, 250, 32),
                      20, dim ? palette::DIM : palette::TEXT, Qt::AlignLeft | Qt::AlignVCenter);
            put_label(row, q("生长: " + farm_time_text(s.grow_time)), QRect(88, 44, 250, 28), 17,
                      dim ? palette::MUTED_GREY : palette::CYAN, Qt::AlignLeft | Qt::AlignVCenter);
            // The handler owns a copy of the crop id, since the offers vanish when this method
            // returns. The plot index is read through this at the press, not at drawing time.
            put_action(row, q("种植"), QRect(ROW_W - 112, 18, 96, 48), button(LEAF_GREEN, 19),
                       [this, id = s.crop_id] {
                           // A refused planting leaves the page and the chosen plot as they are,
                           // so another seed can be tried. Only after success is the selection set
                           // back to -1, the value for no plot.
                           if (!farm().plant_crop(_selected_plot_index, id)) return;
                           _show_plant_select_flag = false;
                           _selected_plot_index = -1;
                           redraw();
                       });
        }
    };
    // With no seeds at all a single hint replaces both headings. Otherwise both headings stand,
    // and an empty group gets its own line, so a player with only winter seeds in spring still
    // sees why the first group is bare.
    if (!choice.any_seeds) {
        list_line(list, q("没有种子，请前往李大娘的店铺购买"), 20, palette::DIM, 60);
    } else {
        list_line(list, q("[当季作物]"), 20, palette::GOLD);
        if (choice.in_season.empty()) list_line(list, q("无当季种子"), 18, palette::DIM);
        put_offers(choice.in_season, false);
        list_column(list)->addSpacing(12);
        list_line(list, q("[其他季节作物](生长时间+50%,品质上限普通)"), 18, palette::ORANGE);
        if (choice.other_seasons.empty()) list_line(list, q("无其他季节种子"), 18, palette::DIM);
        put_offers(choice.other_seasons, true);
    }
    finish_list(list);
    _scroll.attach(list);
    put_action(this, q("取消"), QRect(170, 820, 200, 60), button(palette::GREY_FILL, 22), [this] {
        _show_plant_select_flag = false;
        _selected_plot_index = -1;
        redraw();
    });
}

// ---- warehouse ---------------------------------------------------------------------------------

void FarmingScreen::_show_inventory() {
    // Lists the stored lots, one row for each lot that warehouse_lots() returns, with its quality,
    // count and unit price. Every sale ends in redraw(), which reads the lots again, so the rows
    // do not have to be kept up to date by hand.
    put_sub_page_head("作物仓库");
    DragScrollArea* list = put_list(this, LIST_RECT);
    const std::vector<WarehouseLot> lots = warehouse_lots(farm());
    if (farm().get_all_crop_inventory().empty()) list_line(list, q("仓库空空如也"), 20, palette::DIM, 60);
    for (const WarehouseLot& lot : lots) {
        Panel* row = list_row(list, 80);
        put_picture(row, game(), "crop/" + lot.crop_id, QRect(10, 8, 64, 64));
        put_label(row, q(lot.name + " [" + farm_quality_name(lot.quality) + "]"), QRect(84, 8, 260, 32), 20,
                  quality_color(lot.quality), Qt::AlignLeft | Qt::AlignVCenter);
        put_label(row, q(strf("x%lld  %lld两", ll(lot.count), ll(lot.unit_price))), QRect(84, 42, 260, 28),
                  18, palette::GOLD, Qt::AlignLeft | Qt::AlignVCenter);
        // The lot is captured by value and sold whole: a row showing x7 passes 7 to sell_crop(),
        // with no choice of amount.
        put_action(row, q("出售"), QRect(ROW_W - 110, 16, 94, 48), button(HARVEST_GOLD, 19), [this, lot] {
            farm().sell_crop(lot.crop_id, lot.quality, lot.count);
            redraw();
        });
    }
    finish_list(list);
    _scroll.attach(list);
    put_action(this, q("全部出售"), QRect(60, 820, 200, 60), button(HARVEST_GOLD.darker(115), 22), [this] {
        farm().sell_all_crops();
        redraw();
    });
    put_action(this, q("返回"), QRect(280, 820, 200, 60), button(palette::GREY_FILL, 22), [this] {
        _show_inventory_flag = false;
        redraw();
    });
}

// ---- harvest result -----------------------------------------------------------------------------

void FarmingScreen::_show_harvest_result() {
    // Needs a value in _harvest_result, because it is dereferenced here without a test. The flag
    // and the value therefore have to be set together, just as close clears them together.
    put_veil(this);
    const HarvestResult& r = *_harvest_result;
    const QRect box(60, 230, W - 120, 470);
    put_panel(this, box, wood_box())->set_stops_pointer(true);
    put_label(this, q("[收获成功]"), QRect(box.x(), box.y() + 18, box.width(), 44), 28, palette::GOLD);
    put_picture(this, game(), "crop/" + r.crop_id, QRect(box.center().x() - 55, box.y() + 70, 110, 110));
    const struct {
        std::string text;
        QColor color;
    } lines[] = {
        {r.crop_name, palette::TEXT},
        {"品质: " + farm_quality_name(r.quality), quality_color(r.quality)},
        {strf("数量: %lld 个", ll(r.amount)), palette::TEXT},
        {strf("单价: %lld 两", ll(r.price)), palette::GOLD},
    };
    // The four lines start at 420 and step by 38, so the last ends at 570. The buttons start at
    // box.bottom() - 86 = 613, which leaves room for one more line.
    int y = box.y() + 190;
    for (const auto& l : lines) {
        put_label(this, q(l.text), QRect(box.x(), y, box.width(), 36), 22, l.color);
        y += 38;
    }
    // Shared by both buttons. Resetting the optional destroys the result that r refers to, so the
    // handlers read the member through this instead of capturing r.
    auto close = [this] {
        _show_harvest_result_flag = false;
        _harvest_result.reset();
        redraw();
    };
    put_action(this, q("出售"), QRect(box.x() + 30, box.bottom() - 86, 160, 60), button(HARVEST_GOLD, 22),
               [this, close] {
                   // The sale has to come before close(), which empties _harvest_result.
                   farm().sell_crop(_harvest_result->crop_id, _harvest_result->quality,
                                    _harvest_result->amount);
                   close();
               });
    // Keeping the harvest only closes the box; no stock call is made here.
    put_action(this, q("放入仓库"), QRect(box.right() - 190, box.bottom() - 86, 160, 60), button(EARTH, 22),
               close);
}

// ---- collection and achievements -----------------------------------------------------------------

void FarmingScreen::_show_collection() {
    // Shows the progress count and then the lines from collection_lines(), where headings and
    // crops come mixed in one sequence and line.heading tells them apart. The page only reads the
    // farm.
    put_sub_page_head("作物图鉴");
    put_label(this, q(strf("收集进度: %lld/%d", ll(farm().get_collected_crops_count()), COLLECTION_TOTAL)),
              QRect(0, 104, W, 30), 19, palette::GOLD);
    // The list starts lower to make room for the progress line, and its height of 652 keeps the
    // bottom edge at 792 as on the other pages.
    DragScrollArea* list = put_list(this, QRect(LIST_RECT.x(), 140, LIST_RECT.width(), 652), 4);
    for (const CollectionLine& line : collection_lines(farm())) {
        if (line.heading) {
            list_column(list)->addSpacing(8);
            list_line(list, q(line.text), 21, palette::TITLE_GOLD, 36);
        } else {
            // Crop lines are left-aligned with an indent of 150, so their names begin in one
            // column whatever their length. Those not yet collected are drawn in a darker grey.
            list_line(list, q(line.text), 19,
                      line.collected ? palette::TEXT : palette::MUTED_GREY.darker(130), 30,
                      Qt::AlignLeft | Qt::AlignVCenter)
                ->setIndent(150);
        }
    }
    finish_list(list);
    _scroll.attach(list);
    put_action(this, q("返回"), QRect(170, 820, 200, 60), button(palette::GREY_FILL, 22), [this] {
        _show_collection_flag = false;
        redraw();
    });
}

void FarmingScreen::_show_achievements() {
    put_sub_page_head("种植成就");
    DragScrollArea* list = put_list(this, LIST_RECT);
    for (const AchievementEntry& a : farm().get_all_achievements()) {
        const std::string status = achievement_status_text(farm(), a);
        // The state is recognised by its text, so this literal has to match what
        // achievement_status_text() returns for an unlocked entry. If the wording changes there
        // alone, unlocked entries lose their gold name and green status.
        const bool granted = status == "[已解锁]";
        Panel* row = list_row(list, 96);
        put_label(row, q(a.name), QRect(18, 8, ROW_W - 36, 32), 21, granted ? palette::GOLD : palette::TEXT,
                  Qt::AlignLeft | Qt::AlignVCenter);
        // The description wraps within ROW_W - 150 and so stops short of the status, which begins
        // at ROW_W - 140 and ends 16 pixels before the row's edge.
        put_label(row, q(a.desc), QRect(18, 40, ROW_W - 150, 46), 16, palette::DIM,
                  Qt::AlignLeft | Qt::AlignTop, true);
        put_label(row, q(status), QRect(ROW_W - 140, 40, 124, 32), 18,
                  granted ? palette::GREEN : palette::CYAN, Qt::AlignRight | Qt::AlignVCenter);
    }
    finish_list(list);
    _scroll.attach(list);
    put_action(this, q("返回"), QRect(170, 820, 200, 60), button(palette::GREY_FILL, 22), [this] {
        _show_achievements_flag = false;
        redraw();
    });
}

} // namespace sy::ui
