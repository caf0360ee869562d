/*
 * Runs the pawnshop counter, where accessories are bought, upgraded and reforged for silver.
 * _current_page names the page and the _show_ flags lay a popup over that choice, so build() looks
 * at the flags first and closing a popup returns to the page it came from. A row button stores
 * what was picked and raises a confirm flag; the confirm handler lowers it, asks Pawnshop to do
 * the trade and raises a result or shortage popup where one is due. Each handler that changes this
 * state ends in rebuild(), which reads silver and records afresh.
 */
#include "ui/screens/pawnshop.h"

#include <QLabel>
#include <QVBoxLayout>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "game/gear/accessories.h"
#include "game/gear/pawnshop.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
// Room for the two stacked buttons of a row: the lower one starts at 80 and is 52 high, so it ends
// at 132.
constexpr int ROW_HEIGHT = 150;

using palette::JADE;
using palette::JADE_BUTTON_FILL;
using palette::JADE_ROW_BORDER;
using palette::JADE_ROW_FILL;
using palette::SOLD_ROW_FILL;

} // namespace

PawnshopScreen::PawnshopScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    rebuild();
}

void PawnshopScreen::on_back_request() {
    // Back undoes one level at a time: an open popup first, then a sub-page, and only from the
    // main page does it leave. For a confirm popup this amounts to a cancel, since
    // _on_close_popup() lowers those flags too.
    if (any_popup()) return _on_close_popup();
    if (_current_page != "main") return _go_to("main");
    _on_exit_pressed();
}

void PawnshopScreen::build() {
    // Popups come before pages, and each branch returns, so exactly one view is drawn. The page
    // choice at the end is reached only with every popup flag down.
    if (_show_accessory_detail) return _show_detail_popup();
    if (_show_new_accessory_popup) return _show_result_popup();
    const Accessories records(gm().get_player_data(), game().rng());
    if (_show_buy_confirm) {
        // The index needs no check here because _on_buy_pressed() refuses one outside the table
        // before it raises the flag.
        const AccessoryType& t = ACCESSORY_TYPES[_selected_item];
        // The price goes last in the list because _show_confirm_popup() paints the last line gold.
        return _show_confirm_popup("购买确认",
                                   {strf("是否购买【%s】？", t.name), strf("价格: %lld 银两", ll(t.price))},
                                   &PawnshopScreen::_on_confirm_buy);
    }
    if (_show_upgrade_confirm) {
        // The record is looked up again by its id, so the name and the cost shown follow its
        // present level and not a copy taken when the row was drawn.
        const json& rec = records._get_accessory_by_id(_selected_accessory_id);
        return _show_confirm_popup(
            "升级确认",
            {strf("是否升级【%s】？", accessory_display_name(rec).c_str()),
             strf("消耗: %lld 银两", ll(accessory_upgrade_cost(accessory_level(rec))))},
            &PawnshopScreen::_on_confirm_upgrade);
    }
    if (_show_reforge_confirm) {
        const json& rec = records._get_accessory_by_id(_selected_accessory_id);
        return _show_confirm_popup("重铸确认",
                                   {strf("是否重铸【%s】？", accessory_display_name(rec).c_str()),
                                    "重铸将随机改变配饰属性",
                                    strf("消耗: %lld 银两", ll(ACCESSORY_REFORGE_COST))},
                                   &PawnshopScreen::_on_confirm_reforge);
    }
    // Reached after a refused trade because the confirm handlers lower their own flag before
    // raising this one. Were a confirm flag still up, its popup would be drawn instead.
    if (_show_insufficient_silver) return _show_insufficient_popup();
    // Pages are told apart by plain strings, which must match those handed to _go_to(). A name
    // that matches none of these falls through to the main page.
    if (_current_page == "reforge") return _show_record_page(false);
    if (_current_page == "upgrade") return _show_record_page(true);
    if (_current_page == "accessory_buy") return _show_buy_page();
    _show_main_page();
}

// The result is not needed: no label on this screen ticks by itself between rebuilds.
void PawnshopScreen::frame_step(double dt) { rebuild_each_second(dt, any_popup()); }

void PawnshopScreen::put_page_head(const char* title) {
    // Silver is read at each drawing, so the head is right again after a trade as soon as the page
    // is rebuilt.
    put_label(this, q(strf("银两: %lld", ll(Pawnshop(gm(), game().rng()).silver()))), QRect(24, 18, 300, 36),
              22, palette::GOLD, Qt::AlignLeft | Qt::AlignVCenter);
    put_label(this, q(title), QRect(0, 60, W, 60), 34, palette::PALE_GOLD);
}

void PawnshopScreen::put_back(const char* text, void (PawnshopScreen::*handler)()) {
    Button* b = put_button(this, q(text), QRect(W / 2 - 100, H - 84, 200, 60), ButtonStyle::standard(22));
    // The member pointer is captured by value and called on this screen, which lets one helper
    // serve both the exit and the return button.
    connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
}

// ---- pages ----------------------------------------------------------------------------------

void PawnshopScreen::_show_main_page() {
    put_label(this, q("【典当行】"), QRect(0, 220, W, 60), 34, palette::PALE_GOLD);
    put_label(this, q("柜台高过人头，朝奉隔着栅栏打量你：\n“配饰买卖、升级重铸，价钱公道。”"),
              QRect(50, 300, W - 100, 90), 19, palette::DIM, Qt::AlignCenter, true);
    struct Entry {
        const char* text;
        const char* page;
    };
    // The second string of each entry is the page name that build() compares against; the first is
    // only the caption.
    const Entry entries[] = {{"购买", "accessory_buy"}, {"重铸", "reforge"}, {"升级", "upgrade"}};
    for (int i = 0; i < 3; ++i) {
        // The buttons start at 45, 205 and 365 and are 130 wide, so 30 lies between neighbours.
        Button* b = put_button(this, q(entries[i].text), QRect(45 + i * 160, 440, 130, 80),
                               ButtonStyle::tinted(JADE_BUTTON_FILL, 26));
        // The array ends with this method, but the pointer copied here leads to a string literal,
        // which lasts for the whole run.
        const char* page = entries[i].page;
        connect(b, &QAbstractButton::clicked, this, [this, page] { _go_to(page); });
    }
    put_back("退出典当行", &PawnshopScreen::_on_exit_pressed);
}

void PawnshopScreen::_show_buy_page() {
    put_page_head("【配饰购买】");
    const Pawnshop shop(gm(), game().rng());
    auto* list = new DragScrollArea(this);
    // Starts at 130 and is H - 240 high, so it ends at H - 110. The return button begins at H -
    // 84, which leaves 26 between them.
    list->setGeometry(24, 130, W - 48, H - 240);
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(14);
    for (std::size_t i = 0; i < ACCESSORY_TYPES.size(); ++i) {
        const AccessoryType& t = ACCESSORY_TYPES[i];
        // Decides the row's colours as well as its button, so a bought type looks spent as a
        // whole.
        const bool bought = shop.is_purchased(t.id);
        auto* row =
            new Panel(list->content(), bought ? StyleBox::framed(SOLD_ROW_FILL, palette::GREY_FILL, 2, 10)
                                              : StyleBox::framed(JADE_ROW_FILL, JADE_ROW_BORDER, 2, 10));
        row->setFixedHeight(ROW_HEIGHT);
        put_label(row, q(t.name), QRect(18, 10, 300, 36), 24, bought ? palette::MUTED_GREY : palette::TEXT,
                  Qt::AlignLeft | Qt::AlignVCenter);
        put_label(row, q(strf("价格: %lld 银两", ll(t.price))), QRect(18, 48, 300, 28), 19,
                  bought ? palette::MUTED_GREY : palette::GOLD, Qt::AlignLeft | Qt::AlignVCenter);
        put_label(row, q(t.desc), QRect(18, 78, 330, 64), 16, bought ? palette::MUTED_GREY : palette::DIM,
                  Qt::AlignLeft | Qt::AlignTop, true);
        // The rows are laid out for a width of W - 48, so a button 112 wide that starts 130 from
        // the end leaves 18 at the right, the same as the labels' margin at the left.
        Button* detail =
            put_button(row, q("详情"), QRect(W - 48 - 130, 14, 112, 52), ButtonStyle::standard(20));
        const std::string name = t.name;
        connect(detail, &QAbstractButton::clicked, this, [this, name] {
            // A type on sale has no record of its own yet, so a stand-alone one is put together at
            // level 1 with no attributes. That lets the detail popup treat shop goods and owned
            // accessories alike.
            _on_detail_pressed({{"name", name}, {"level", 1}, {"attributes", json::array()}});
        });
        const QRect br(W - 48 - 130, 80, 112, 52);
        // Bought is tested before silver, so a type already owned says so even when the player
        // could not pay for it. Silver equal to the price is enough to buy.
        if (bought) {
            put_button(row, q("已购买"), br, ButtonStyle::greyed(20))->setEnabled(false);
        } else if (shop.silver() < t.price) {
            put_button(row, q("银两不足"), br, ButtonStyle::greyed(19))->setEnabled(false);
        } else {
            Button* b = put_button(row, q("购买"), br, ButtonStyle::tinted(palette::GOLD_FILL, 21));
            // Passes the index in ACCESSORY_TYPES, which the confirm popup and the purchase both
            // use to find the type.
            connect(b, &QAbstractButton::clicked, this, [this, i] { _on_buy_pressed(i); });
        }
        column->addWidget(row);
    }
    // Spare height goes below the last row, so the rows do not spread apart.
    column->addStretch(1);
    follow_finger(list); // the platform's own list scrolling
    list->show();
    show_new_children(list->content(), true);
    put_back("返回", &PawnshopScreen::_on_back_to_main);
}

void PawnshopScreen::_show_record_page(bool upgrade) {
    put_page_head(upgrade ? "【配饰升级】" : "【配饰重铸】");
    // Read once, so all the rows are judged against the same balance.
    const std::int64_t silver = Pawnshop(gm(), game().rng()).silver();
    int top = 130;
    if (!upgrade) {
        put_label(this, q(strf("重铸消耗: %lld 银两", ll(ACCESSORY_REFORGE_COST))), QRect(0, 122, W, 34), 21,
                  palette::GOLD);
        // Makes room for the reforge cost line, which runs from 122 to 156; the list then starts
        // 10 below it. The upgrade page has no such line, as its cost differs by level and stands
        // in each row.
        top = 166;
    }
    auto* list = new DragScrollArea(this);
    // Taking top off the height keeps the lower edge at H - 110 in both modes, above the return
    // button.
    list->setGeometry(24, top, W - 48, H - 110 - top);
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(14);
    for (const json& rec : get_list(gm().get_player_data(), "accessories")) {
        // Entries that are not objects are passed over, since the calls below read fields from the
        // record.
        if (!rec.is_object()) continue;
        const std::string id = get_text(rec, "id");
        const std::int64_t level = accessory_level(rec);
        auto* row = new Panel(list->content(), StyleBox::framed(JADE_ROW_FILL, JADE_ROW_BORDER, 2, 10));
        row->setFixedHeight(ROW_HEIGHT);
        put_label(row, q(strf("%s (Lv.%lld)", accessory_display_name(rec).c_str(), ll(level))),
                  QRect(18, 10, 320, 36), 23, palette::TEXT, Qt::AlignLeft | Qt::AlignVCenter);
        put_label(row, q(accessory_attribute_lines(rec, " | ")), QRect(18, 48, 330, 58), 16, JADE,
                  Qt::AlignLeft | Qt::AlignTop, true);
        Button* detail =
            put_button(row, q("详情"), QRect(W - 48 - 130, 14, 112, 52), ButtonStyle::standard(20));
        // The lambda holds a copy of the whole record, so the popup does not rely on a reference
        // into the player's list.
        connect(detail, &QAbstractButton::clicked, this, [this, rec] { _on_detail_pressed(rec); });
        const QRect br(W - 48 - 130, 80, 112, 52);
        if (upgrade) {
            const std::int64_t cost = accessory_upgrade_cost(level);
            // Green and red follow the same comparison of silver and cost that chooses the button
            // below.
            put_label(row, q(strf("消耗: %lld", ll(cost))), QRect(18, 110, 300, 30), 19,
                      silver >= cost ? palette::GREEN : palette::RED, Qt::AlignLeft | Qt::AlignVCenter);
            // The top level is tested before silver, so a finished accessory reads as full and not
            // as too dear.
            if (level >= ACCESSORY_MAX_LEVEL) {
                put_button(row, q("已满级"), br, ButtonStyle::greyed(20))->setEnabled(false);
            } else if (silver < cost) {
                put_button(row, q("银两不足"), br, ButtonStyle::greyed(19))->setEnabled(false);
            } else {
                Button* b = put_button(row, q("升级"), br, ButtonStyle::upgrade(21));
                connect(b, &QAbstractButton::clicked, this, [this, id] { _on_upgrade_pressed(id); });
            }
        } else if (silver >= ACCESSORY_REFORGE_COST) {
            // Reforging costs the same for every accessory and has no level limit here, so silver
            // alone decides between the two buttons.
            Button* b = put_button(row, q("重铸"), br, ButtonStyle::tinted(JADE_BUTTON_FILL, 21));
            connect(b, &QAbstractButton::clicked, this, [this, id] { _on_reforge_pressed(id); });
        } else {
            put_button(row, q("银两不足"), br, ButtonStyle::greyed(19))->setEnabled(false);
        }
        column->addWidget(row);
    }
    column->addStretch(1);
    follow_finger(list);
    list->show();
    show_new_children(list->content(), true);
    put_back("返回", &PawnshopScreen::_on_back_to_main);
}

// ---- popups ---------------------------------------------------------------------------------

QRect PawnshopScreen::popup_frame(int height) {
    // Covers the full screen and stops the pointer. It is made before the frame, which therefore
    // lies on top of it.
    auto* veil = put_panel(this, QRect(0, 0, W, H), StyleBox::flat(QColor(0, 0, 0, 204)));
    veil->set_stops_pointer(true);
    // Half of the leftover height goes above the frame, so popups of different heights stay
    // centred. Callers place their contents from the returned rectangle and need no screen
    // positions of their own.
    const QRect r(50, (H - height) / 2, W - 100, height);
    put_panel(this, r, StyleBox::framed(QColor(30, 36, 34), JADE_ROW_BORDER, 3, 15))->set_stops_pointer(true);
    return r;
}

void PawnshopScreen::_show_confirm_popup(const char* title, const std::vector<std::string>& lines,
                                         void (PawnshopScreen::*confirm)()) {
    // Each line adds 44: two lines give 288 and three give 332. For two, the text ends at 84 + 44
    // + 40 = 168 and the buttons start at 201, because QRect::bottom() is one less than top plus
    // height.
    const QRect r = popup_frame(200 + int(lines.size()) * 44);
    put_label(this, q(title), QRect(r.x(), r.y() + 24, r.width(), 44), 26, palette::TITLE_GOLD);
    for (std::size_t i = 0; i < lines.size(); ++i)
        put_label(this, q(lines[i]), QRect(r.x() + 10, r.y() + 84 + int(i) * 44, r.width() - 20, 40), 21,
                  i + 1 == lines.size() ? palette::GOLD : palette::TEXT);
    Button* ok = put_button(this, q("确认"), QRect(r.x() + 40, r.bottom() - 86, 150, 60),
                            ButtonStyle::tinted(palette::GOLD_FILL, 22));
    // Each question brings its own handler as a member pointer, so this popup knows nothing about
    // the trade it confirms.
    connect(ok, &QAbstractButton::clicked, this, [this, confirm] { (this->*confirm)(); });
    Button* cancel = put_button(this, q("取消"), QRect(r.right() - 190, r.bottom() - 86, 150, 60),
                                ButtonStyle::standard(22));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_cancel(); });
}

void PawnshopScreen::_show_insufficient_popup() {
    const QRect r = popup_frame(250);
    put_label(this, q("银两不足"), QRect(r.x(), r.y() + 24, r.width(), 44), 26, palette::TITLE_GOLD);
    // The reason is written by the confirm handler that raised the flag, which is how one popup
    // serves buying, upgrading and reforging.
    put_label(this, q(_insufficient_reason), QRect(r.x(), r.y() + 90, r.width(), 44), 22,
              palette::MESSAGE_RED);
    Button* ok =
        put_button(this, q("确定"), QRect(W / 2 - 80, r.bottom() - 86, 160, 60), ButtonStyle::standard(22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_close_popup(); });
}

// The name, an optional level line and one line per attribute, as the detail and result
// popups show a record.
void PawnshopScreen::_show_detail_popup() {
    const json& attrs = get_list(_detail_accessory, "attributes");
    // Grows by 40 per attribute, the same step as the lines below. Three attributes give 410: the
    // last line ends at 166 + 80 + 36 = 282 and the button starts at 323. Goods still on sale have
    // none and get the bare 290.
    const QRect r = popup_frame(290 + int(attrs.size()) * 40);
    put_label(this, q("配饰详情"), QRect(r.x(), r.y() + 24, r.width(), 44), 26, palette::TITLE_GOLD);
    put_label(this, q(accessory_display_name(_detail_accessory)), QRect(r.x(), r.y() + 80, r.width(), 40), 24,
              palette::TEXT);
    put_label(this, q(strf("等级: %lld", ll(accessory_level(_detail_accessory)))),
              QRect(r.x(), r.y() + 124, r.width(), 34), 20, palette::DIM);
    for (std::size_t i = 0; i < attrs.size(); ++i)
        put_label(this, q(accessory_attribute_line(attrs[i])),
                  QRect(r.x(), r.y() + 166 + int(i) * 40, r.width(), 36), 21, JADE);
    Button* close =
        put_button(this, q("关闭"), QRect(W / 2 - 80, r.bottom() - 86, 160, 60), ButtonStyle::standard(22));
    connect(close, &QAbstractButton::clicked, this, [this] { _on_close_popup(); });
}

void PawnshopScreen::_show_result_popup() {
    const json& attrs = get_list(_new_accessory_data, "attributes");
    // There is no level line here, so the attributes start at 128 instead of 166 and the base
    // height is 40 less than in the detail popup.
    const QRect r = popup_frame(250 + int(attrs.size()) * 40);
    put_label(this, q("购买成功"), QRect(r.x(), r.y() + 24, r.width(), 44), 26, palette::TITLE_GOLD);
    put_label(this, q(strf("获得配饰: %s", accessory_display_name(_new_accessory_data).c_str())),
              QRect(r.x(), r.y() + 80, r.width(), 40), 23, palette::TEXT);
    for (std::size_t i = 0; i < attrs.size(); ++i)
        put_label(this, q(accessory_attribute_line(attrs[i])),
                  QRect(r.x(), r.y() + 128 + int(i) * 40, r.width(), 36), 21, JADE);
    Button* ok =
        put_button(this, q("确定"), QRect(W / 2 - 80, r.bottom() - 86, 160, 60), ButtonStyle::standard(22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_close_popup(); });
}

// ---- actions ------------------------------------------------------------------------------

void PawnshopScreen::_go_to(const char* page) {
    _current_page = page;
    rebuild();
}

void PawnshopScreen::_on_exit_pressed() {
    // Keeps a repeated press from starting another scene change while the fade holds input.
    if (gm().fade_blocks_input()) return;
    gm().change_scene_with_fade(scene_path_for("exploration"));
}

void PawnshopScreen::_on_buy_pressed(std::size_t type_index) {
    // This check covers the later uses too: build() and _on_confirm_buy() index the table with
    // _selected_item without testing it again.
    if (any_popup() || type_index >= ACCESSORY_TYPES.size()) return;
    _selected_item = type_index;
    _show_buy_confirm = true;
    rebuild();
}

void PawnshopScreen::_on_detail_pressed(json record) {
    if (any_popup()) return;
    // The record arrives by value and is moved in, so the screen owns what the popup shows until
    // _on_close_popup() empties it.
    _detail_accessory = std::move(record);
    _show_accessory_detail = true;
    rebuild();
}

void PawnshopScreen::_on_upgrade_pressed(const std::string& acc_id) {
    if (any_popup()) return;
    // acc_id refers to the string held by the row button's lambda. The member copy is what the
    // popup and the confirm handler use once the row has been replaced.
    _selected_accessory_id = acc_id;
    _show_upgrade_confirm = true;
    rebuild();
}

void PawnshopScreen::_on_reforge_pressed(const std::string& acc_id) {
    if (any_popup()) return;
    // Shares the member with upgrading; the raised flag tells which of the two trades the id is
    // meant for.
    _selected_accessory_id = acc_id;
    _show_reforge_confirm = true;
    rebuild();
}

void PawnshopScreen::_on_confirm_buy() {
    // A second press finds the flag already down and returns, so one confirmation buys once.
    if (!_show_buy_confirm) return;
    _show_buy_confirm = false;
    Pawnshop::Purchase p = Pawnshop(gm(), game().rng())._on_confirm_buy(ACCESSORY_TYPES[_selected_item].id);
    // Silver is judged again by Pawnshop at this point, whatever the row button showed. A result
    // that is neither of the two handled here raises no popup, and the page simply comes back.
    if (p.result == Pawnshop::Trade::ShortOfSilver) {
        _insufficient_reason = "银两不足，无法购买";
        _show_insufficient_silver = true;
    } else if (p.result == Pawnshop::Trade::Done) {
        // The finished record is taken from the purchase result, so the popup shows the attributes
        // this very accessory received.
        _new_accessory_data = std::move(p.record);
        _show_new_accessory_popup = true;
    }
    rebuild();
}

void PawnshopScreen::_on_confirm_upgrade() {
    if (!_show_upgrade_confirm) return;
    _show_upgrade_confirm = false;
    // Only a shortage raises a popup. After any other result the rebuilt page, with its fresh
    // level, cost and silver, is the player's only answer.
    if (Pawnshop(gm(), game().rng())._on_confirm_upgrade(_selected_accessory_id) ==
        Pawnshop::Trade::ShortOfSilver) {
        _insufficient_reason = "银两不足，无法升级";
        _show_insufficient_silver = true;
    }
    rebuild();
}

void PawnshopScreen::_on_confirm_reforge() {
    if (!_show_reforge_confirm) return;
    _show_reforge_confirm = false;
    // Works like the upgrade: the new attributes are seen in the redrawn row and not in a popup.
    if (Pawnshop(gm(), game().rng())._on_confirm_reforge(_selected_accessory_id) ==
        Pawnshop::Trade::ShortOfSilver) {
        _insufficient_reason = "银两不足，无法重铸";
        _show_insufficient_silver = true;
    }
    rebuild();
}

void PawnshopScreen::_on_cancel() {
    // At most one of these is up, but lowering all three lets the same cancel button serve every
    // confirm popup. _current_page is untouched, so the player is back among the same rows.
    _show_buy_confirm = _show_upgrade_confirm = _show_reforge_confirm = false;
    rebuild();
}

void PawnshopScreen::_on_close_popup() {
    // Also serves the back request, which may come with any popup open, so every flag is lowered
    // and not just those of the popups with a close button.
    _show_accessory_detail = _show_new_accessory_popup = _show_insufficient_silver = false;
    _show_buy_confirm = _show_upgrade_confirm = _show_reforge_confirm = false;
    // Both shown records are emptied along with their flags. _insufficient_reason can stay,
    // because it is rewritten each time its popup is raised.
    _detail_accessory = json::object();
    _new_accessory_data = json::object();
    rebuild();
}

} // namespace sy::ui
