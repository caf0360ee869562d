/*
 * Draws the bag either as balances with a grid of stacks or as a popup for one item, reading the
 * player record anew on each build. The flag _show_item_detail picks the page and
 * _detail_item_name says whose popup it is; the click handlers set both and then rebuild. Between
 * clicks, frame_step drives a refresh each second, and shown_state sums up what the current page
 * depends on. Using the soul powder goes through gm(), and success leads back to the grid.
 */
#include "ui/screens/inventory.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

#include "game/core/currency.h"
#include "game/game.h"
#include "game/gear/inventory.h"
#include "game/gear/item_tables.h"
#include "game/gear/item_text.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/line_column.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
// The four balance lines start at 112 and step by 34, so the last one ends at 214 + 30 = 244, just
// above the grid. A fifth line would run into it.
constexpr int GRID_TOP = 262;
// Matches the label width in put_cell_name, CELL_SIZE - 4 = 66; change the two together.
constexpr int NAME_WIDTH = 66;
constexpr int NAME_PX = 12;
constexpr int DETAIL_PX = 16;
constexpr const char* SOUL_POWDER = "聚魂散";

// Six cells and the five gaps between them: 6 * 70 + 5 * 8 = 460 pixels.
constexpr int GRID_W = InventoryScreen::COLS * InventoryScreen::CELL_SIZE +
                       (InventoryScreen::COLS - 1) * InventoryScreen::CELL_GAP;
constexpr int CELL_COUNT = InventoryScreen::ROWS * InventoryScreen::COLS;

// Hover is copied from normal before its fill is lightened, and pressed then copies hover, so the
// order of these lines matters. Disabled equals normal because empty cells are disabled buttons
// and should keep their plain look.
ButtonStyle cell_style(bool filled) {
    ButtonStyle s;
    s.normal = StyleBox::framed(filled ? QColor(52, 44, 30, 230) : QColor(30, 30, 34, 200),
                                filled ? QColor(190, 160, 96) : QColor(90, 90, 96), filled ? 2 : 1, 6);
    s.hover = s.normal;
    s.hover.fill = s.normal.fill.lighter(130);
    s.pressed = s.hover;
    s.disabled = s.normal;
    return s;
}

// The name's lines as the grid breaks them, drawn smaller when a line would spill out of
// its cell.
void put_cell_name(QWidget* cell, const std::string& name) {
    // The line breaks are fixed here at 12 px; the loop below shrinks the font but never breaks
    // the text again.
    const QString text = q(wrap_item_name(name, NAME_WIDTH, NAME_PX));
    QLabel* label = make_label(cell, text, NAME_PX, palette::TEXT, Qt::AlignHCenter | Qt::AlignTop);
    int px = NAME_PX;
    // Tries 12, 11, 10 and 9 px and stops at the first size whose widest line fits. A name too
    // wide even at 9 stays at 9.
    for (; px > 8; --px) {
        set_font_px(label, px);
        const QFontMetrics fm(label->font());
        int widest = 0;
        for (const QString& line : text.split('\n'))
            widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest <= NAME_WIDTH) break;
    }
    label->setGeometry(2, 6, InventoryScreen::CELL_SIZE - 4, InventoryScreen::CELL_SIZE - 24);
    label->show();
}

// The time left of the day, when the uses of 聚魂散 come back.
QString until_midnight(const LocalDateTime& now) {
    // Counts down to 23:59:59: at 21:30:15 it shows 2, 29 and 44, and in the day's last second all
    // three are zero.
    return q(strf("刷新时间: 今日剩余 %d时%d分%d秒", 23 - now.hour, 59 - now.minute, 59 - now.second));
}

} // namespace

InventoryScreen::InventoryScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_image("assets/images/bg.png");
    _setup_ui();
}

void InventoryScreen::on_back_request() {
    if (_show_item_detail) {
        _on_close_detail();
    } else {
        _on_back_to_main();
    }
}

void InventoryScreen::frame_step(double dt) { rebuild_each_second(dt); }

std::string InventoryScreen::shown_state() const {
    const json& p = game().player();
    const InventoryView bag(p);
    // The popup shows no balances, so they are left out here and a change in them does not alter
    // this state. The soul powder status goes in for whichever item is open.
    if (_show_item_detail) {
        // The item's own texts come from the read-only content folder.
        return strf("item/%lld/", ll(bag.first_quantity(_detail_item_name))) + _detail_item_name + "/" +
               gm().get_soul_powder_status().dump();
    }
    // The total bag.size() is included because the capacity line prints it, even where the stacks
    // listed below stay the same.
    std::string state =
        strf("grid/%lld/%lld/%lld/%lld/%zu", ll(currency_balance(p, currency::SILVER)),
             ll(currency_balance(p, currency::FIGHT_QI)), ll(currency_balance(p, currency::FAME)),
             ll(currency_balance(p, currency::SOUL_COPPER)), bag.size());
    // Each name is preceded by its length in bytes, so a name holding digits or slashes cannot be
    // mistaken for the next entry. Five of 聚魂散 give "/5:9:聚魂散", three characters of three bytes
    // each.
    for (const InventoryView::Stack& s : bag.stacks(CELL_COUNT))
        state += strf("/%lld:%zu:", ll(s.quantity), s.name.size()) + s.name;
    return state;
}

void InventoryScreen::build() {
    _popup_scroll.release();
    put_panel(this, QRect(16, 16, W - 32, H - 32),
              StyleBox::framed(QColor(0, 0, 0, 165), QColor(255, 255, 255, 40), 1, 14));
    if (_show_item_detail) {
        _show_item_popup();
    } else {
        _show_main_page();
    }
}

void InventoryScreen::_show_main_page() {
    put_label(this, q("【背 包】"), QRect(20, 40, W - 40, 56), 32, palette::PALE_GOLD);

    const json& p = game().player();
    const std::string lines[] = {
        strf("银两：%lld 两", ll(currency_balance(p, currency::SILVER))),
        strf("斗气：%lld", ll(currency_balance(p, currency::FIGHT_QI))),
        strf("名望：%lld", ll(currency_balance(p, currency::FAME))),
        strf("魂铜：%lld", ll(currency_balance(p, currency::SOUL_COPPER))),
    };
    int y = 112;
    for (const std::string& line : lines) {
        put_label(this, q(line), QRect(60, y, W - 120, 30), 20, palette::GOLD,
                  Qt::AlignLeft | Qt::AlignVCenter);
        y += 34;
    }

    const InventoryView bag(p);
    const std::vector<InventoryView::Stack> stacks = bag.stacks(CELL_COUNT);
    const int left = (W - GRID_W) / 2;
    for (int k = 0; k < CELL_COUNT; ++k) {
        // Cells fill row by row. For k = 8 the column is 2 and the row 1, so x = left + 156 and cy
        // = 262 + 78 = 340.
        const int x = left + (k % COLS) * (CELL_SIZE + CELL_GAP);
        const int cy = GRID_TOP + (k / COLS) * (CELL_SIZE + CELL_GAP);
        const bool filled = k < static_cast<int>(stacks.size());
        Button* cell = put_button(this, QString(), QRect(x, cy, CELL_SIZE, CELL_SIZE), cell_style(filled));
        // Cells past the last stack are still drawn, so the grid keeps its shape, but they are
        // disabled and get no name or click handler.
        if (!filled) {
            cell->setEnabled(false);
            continue;
        }
        const InventoryView::Stack& s = stacks[static_cast<std::size_t>(k)];
        cell->setObjectName(q("cell:" + s.name));
        put_cell_name(cell, s.name);
        put_label(cell, q(strf("×%lld", ll(s.quantity))), QRect(2, CELL_SIZE - 22, CELL_SIZE - 6, 18), 12,
                  palette::GOLD, Qt::AlignRight | Qt::AlignVCenter);
        // The handler needs its own copy, since s refers into stacks, which is gone when this
        // method returns.
        const std::string name = s.name;
        connect(cell, &QAbstractButton::clicked, this, [this, name] { _on_item_clicked(name); });
    }

    // The last row has no gap after it, hence the final subtraction: 262 + 6 * 78 - 8 = 722.
    const int grid_bottom = GRID_TOP + ROWS * (CELL_SIZE + CELL_GAP) - CELL_GAP;
    put_label(this, q(strf("背包容量：%zu/%d 格", bag.size(), CELL_COUNT)),
              QRect(20, grid_bottom + 16, W - 40, 34), 20, palette::TEXT);

    Button* back =
        put_button(this, q("返回主界面"), QRect((W - 260) / 2, H - 120, 260, 64), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_back_to_main(); });
}

void InventoryScreen::_show_item_popup() {
    const QRect r(30, 110, W - 60, H - 220);

    const json& p = game().player();
    const std::int64_t quantity = InventoryView(p).first_quantity(_detail_item_name);
    const json info = load_item_data_from_files(game().storage(), _detail_item_name);
    // An item without data gets a short popup with just a message. Everything after this return
    // can count on info being non-empty.
    if (info.empty()) {
        put_popup_frame(this, QRect(r.x(), 340, r.width(), 280), [this] { _on_close_detail(); });
        put_label(this, q("物品不存在"), QRect(r.x(), 455, r.width(), 50), 24, palette::TEXT);
        return;
    }

    LineColumn col(this, QRect(r.x() + 30, r.y() + 60, r.width() - 50, r.height() - 80));
    col.line(q(get_text(info, "name")), 30, palette::GOLD, 16);
    col.line(q("物品类型：" + get_text(info, "type", "药物")), 19, palette::TEXT);
    col.line(q(strf("持有数量：%lld", ll(quantity))), 19, palette::TEXT);
    if (has_key(info, "max_stack"))
        col.line(q(strf("最大堆叠：%lld", ll(get_int(info, "max_stack")))), 19, palette::TEXT);
    if (has_key(info, "price"))
        col.line(q(strf("价格：%lld %s", ll(get_int(info, "price")), item_currency_name(info))), 19,
                 palette::TEXT);
    // Optional fields that are absent draw no line at all instead of a zero. A use_limit of 2
    // without a limit_duration reads as 2次/24小时.
    if (has_key(info, "use_limit"))
        col.line(q(strf("使用限制：%lld次/%lld小时", ll(get_int(info, "use_limit")),
                        ll(get_int(info, "limit_duration", 24)))),
                 19, palette::TEXT);
    for (const auto& [key, heading] :
         {std::pair{"effect", "物品效果："}, std::pair{"description", "物品描述："}}) {
        if (!has_key(info, key)) continue;
        col.space(8);
        col.line(q(heading), 20, palette::TITLE_GOLD, 4);
        _create_wrapped_labels(col, get_text(info, key), DETAIL_PX, palette::DETAIL_TEXT);
    }

    // Tests the name from the item's data, not the tapped one. With none held, the counter,
    // countdown and button are all left out.
    if (get_text(info, "name") == SOUL_POWDER && quantity > 0) {
        const json status = gm().get_soul_powder_status();
        const std::int64_t used = get_int(status, "used_today");
        col.space(12);
        col.line(q(strf("今日已使用: %lld/2次", ll(used))), 19, palette::CYAN);
        // The line updates its own text. Were the time part of shown_state, that state would
        // differ every second.
        follow_text(col.line(until_midnight(game().clock().local_now()), 19, palette::DIM),
                    [this] { return until_midnight(game().clock().local_now()).toStdString(); });
        col.space(10);
        if (get_bool(status, "can_use")) {
            Button* use = col.button(q("使用"), 200, 60, ButtonStyle::upgrade(22));
            connect(use, &QAbstractButton::clicked, this, [this] { _on_use_soul_powder(); });
        } else {
            // The reason is worked out from the count: used = 2 gives 今日已达上限, while used = 1 with
            // can_use false gives 数量不足. This button has no handler connected.
            col.button(q(used >= 2 ? "今日已达上限" : "数量不足"), 200, 60, ButtonStyle::greyed(20));
        }
        col.space(12);
    }
    // The bag's popup scrolls as the platform's lists do.
    follow_finger(col.finish_in_popup(
        r, [this] { _on_close_detail(); }, &_popup_scroll));
}

std::vector<std::string> InventoryScreen::_auto_line_break(const std::string& text, int width,
                                                           int size) const {
    // Works on a copy, so setting the pixel size leaves the screen's own font alone.
    QFont font = this->font();
    font.setPixelSize(size);
    // Fractional widths keep rounding errors from adding up over a long line. Measuring by
    // char32_t treats a character outside the basic plane as one, not as two surrogates.
    const QFontMetricsF fm(font);
    return auto_line_break(text, width,
                           [&fm](char32_t c) { return fm.horizontalAdvance(QString::fromUcs4(&c, 1)); });
}

void InventoryScreen::_create_wrapped_labels(LineColumn& col, const std::string& text, int size,
                                             const QColor& colour) {
    // The text is broken to the column's own width, so each piece takes exactly one row; at 16 px
    // the rows are 22 apart.
    for (const std::string& line : _auto_line_break(text, col.width(), size))
        col.row(q(line), size, colour, size + 6);
    col.space(8);
}

// Both fields must be set before the rebuild, because build() reads them to choose the page. The
// scroll memory is reset so that a newly opened item does not start at the place left by the one
// before.
void InventoryScreen::_on_item_clicked(const std::string& name) {
    game().log().info(strf("点击物品: %s", name.c_str()));
    _detail_item_name = name;
    _show_item_detail = true;
    _popup_scroll.reset();
    _setup_ui();
}

void InventoryScreen::_on_close_detail() {
    _show_item_detail = false;
    _detail_item_name.clear();
    _setup_ui();
}

void InventoryScreen::_on_use_soul_powder() {
    // A refused use returns early and leaves the popup open as it was.
    if (!gm().use_soul_powder()) return;
    _show_item_detail = false;
    _detail_item_name.clear();
    _setup_ui();
}

void InventoryScreen::_on_back_to_main() { gm().change_scene_to("main_game"); }

} // namespace sy::ui
