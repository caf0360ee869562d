/*
 * Runs the blacksmith's pages: a main menu, a buy menu that leads to four offer lists, repairs,
 * clothing upgrades and an item detail popup. The current page's name, the popup flag and a stored
 * scroll offset decide what build() puts on the screen. Taps change that state or ask SmithyRules
 * and SmithyShop to act, and then call rebuild(), so widgets are made afresh instead of being
 * updated in place. The scroll offset is saved from the offer list and put back into its
 * successor, which keeps the player's place across rebuilds.
 */
#include "ui/screens/blacksmith.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "game/core/scene_paths.h"
#include "game/game.h"
#include "game/gear/gear_records.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/screen_drag_scroll.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
// The buy list: rows of 120 with 15 between, in 760 pixels ending 100 above the bottom.
constexpr int ROW_HEIGHT = 120;
constexpr int ROW_SPACING = 15;
constexpr int LIST_TOP = 100;
// A row and its gap take 135, so five full rows and part of a sixth are in view at once.
constexpr int LIST_HEIGHT = 760;

using palette::FORGE_FILL;
using palette::FORGE_ROW_BORDER;
using palette::FORGE_ROW_FILL;

// Pairs a page's name with the equipment type it sells. build() and on_back_request() both search
// this table, so an entry gives a page its list and its way back. The names must match those that
// the buy page's buttons pass to _go_to(); a name not found here ends up on the main page.
struct OfferPage {
    const char* page;
    const char* type;
};
constexpr OfferPage OFFER_PAGES[] = {
    {"sub_weapon", SUB_WEAPON}, {"shield", SHIELD}, {"clothing", CLOTHING}, {"main_weapon", MAIN_WEAPON}};

StyleBox row_box() { return StyleBox::framed(FORGE_ROW_FILL, FORGE_ROW_BORDER, 2, 10); }

// A name that reads as text but takes a tap.
ButtonStyle flat_text(const QColor& ink, int px) {
    ButtonStyle s;
    s.normal = s.hover = s.pressed = s.disabled = StyleBox{};
    // Set after the chained assignment above, which would otherwise clear them; a faint white wash
    // is the only sign that the text can be pressed.
    s.hover.fill = QColor(255, 255, 255, 24);
    s.pressed.fill = QColor(255, 255, 255, 40);
    s.text = s.text_disabled = ink;
    s.font_px = px;
    return s;
}

} // namespace

BlacksmithScreen::BlacksmithScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);
    // A drag anywhere on the screen scrolls the offers; one that moved buys nothing.
    _drag = new ScreenDragScroll(this, DRAG_FACTOR);
    _drag->set_after_drag(AfterDrag::Cancel);
    // build() uses _drag, so the helper has to exist before the first rebuild.
    rebuild();
}

// Made anew for each call, as is the shop below, so the screen keeps neither of them between
// rebuilds.
SmithyRules BlacksmithScreen::rules() const { return SmithyRules(gm(), game().data_manager(), game().log()); }

SmithyShop BlacksmithScreen::shop() const { return SmithyShop(gm(), game().data_manager()); }

// Goes back one level: the popup closes first, the main page leaves the smithy, an offer list
// returns to the buy menu, and the remaining pages return to the main page. The popup has to be
// tested first, because _current_page still names the page it was opened from.
void BlacksmithScreen::on_back_request() {
    if (_show_item_detail) return _on_close_item_detail();
    if (_current_page == "main") return _on_back_pressed();
    for (const OfferPage& p : OFFER_PAGES) {
        if (_current_page == p.page) return _on_back_to_buy();
    }
    _on_back_to_main();
}

void BlacksmithScreen::build() {
    // Both references are dropped before any page is built, so neither outlasts the list it named.
    // Only an offer page sets them again; elsewhere a drag has no list to move.
    _scroll_container_ref = nullptr;
    _drag->set_list(nullptr);
    // The popup is built instead of the page, not on top of it.
    if (_show_item_detail) return _show_item_detail_popup();
    if (_current_page == "buy") return _show_buy_page();
    if (_current_page == "repair") return _show_repair_page();
    if (_current_page == "upgrade") return _show_upgrade_page();
    for (const OfferPage& p : OFFER_PAGES) {
        if (_current_page == p.page) return _show_offer_page(p.type);
    }
    // Reached for main and also for any name that no branch above knows.
    _show_main_page();
}

// Where there is no offer list the stored offset stays as it was, so it survives the time the
// detail popup is open.
void BlacksmithScreen::frame_step(double dt) {
    // The list's offset is taken before the rebuild and set again once the new list is laid out.
    if (_scroll_container_ref) _scroll_position = _scroll_container_ref->verticalScrollBar()->value();
    rebuild_each_second(dt, _show_item_detail);
}

void BlacksmithScreen::put_title(const QString& title, int y) {
    put_label(this, title, QRect(0, y, W, 60), 34, palette::PALE_GOLD);
}

void BlacksmithScreen::put_silver_line() {
    put_label(this, q(strf("银两: %lld", ll(rules()._get_player_silver()))), QRect(24, 18, 300, 36), 22,
              palette::GOLD, Qt::AlignLeft | Qt::AlignVCenter);
}

// Every page's way back goes through here, with the handler given as a member pointer. The button
// starts 84 above the bottom and is 60 high, which leaves 24 below it and 16 between it and the
// offer list.
void BlacksmithScreen::put_back_button(const char* text, bool centred, void (BlacksmithScreen::*handler)()) {
    const QRect r = centred ? QRect(W / 2 - 100, H - 84, 200, 60) : QRect(24, H - 84, 200, 60);
    Button* b = put_button(this, q(text), r, ButtonStyle::standard(22));
    connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
}

// ---- pages ----------------------------------------------------------------------------------

void BlacksmithScreen::_show_main_page() {
    put_title(q("【铁匠铺】"), 220);
    put_label(this, q("炉火正旺，铁锤叮当。\n掌柜抹了把汗：“买家伙、修家伙，都在这儿。”"),
              QRect(50, 300, W - 100, 90), 19, palette::DIM, Qt::AlignCenter, true);
    struct Entry {
        const char* text;
        void (BlacksmithScreen::*handler)();
    };
    const Entry entries[] = {{"购买", &BlacksmithScreen::_on_buy_pressed},
                             {"修理", &BlacksmithScreen::_on_repair_pressed},
                             {"升级", &BlacksmithScreen::_on_upgrade_pressed}};
    for (int i = 0; i < 3; ++i) {
        // Buttons 130 wide at 45, 205 and 365, with 30 between them.
        Button* b = put_button(this, q(entries[i].text), QRect(45 + i * 160, 440, 130, 80),
                               ButtonStyle::tinted(FORGE_FILL, 26));
        // Copied out because the array is gone once this method returns, while the connection
        // lives on.
        const auto handler = entries[i].handler;
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
    put_back_button("退出铁匠铺", false, &BlacksmithScreen::_on_back_pressed);
}

void BlacksmithScreen::_show_buy_page() {
    put_title(q("【装备购买】"), 220);
    struct Entry {
        const char* text;
        const char* page;
    };
    const Entry entries[] = {
        {"副武器", "sub_weapon"}, {"护盾", "shield"}, {"服饰", "clothing"}, {"主武器", "main_weapon"}};
    for (int i = 0; i < 4; ++i) {
        // Two columns and two rows from one index: i = 3 gives column 1 and row 1, so x = 290 and
        // y = 510.
        const QRect r(70 + (i % 2) * 220, 380 + (i / 2) * 130, 180, 96);
        Button* b = put_button(this, q(entries[i].text), r, ButtonStyle::tinted(FORGE_FILL, 26));
        // The pointer outlives the local array, because it names a string literal.
        const char* page = entries[i].page;
        connect(b, &QAbstractButton::clicked, this, [this, page] { _go_to(page); });
    }
    put_back_button("返回铁匠铺", false, &BlacksmithScreen::_on_back_to_main);
}

void BlacksmithScreen::_show_repair_page() {
    put_silver_line();
    put_title(q("【装备修理】"), 70);
    const auto entries = rules()._get_repair_items();
    if (entries.empty()) put_label(this, q("没有需要修理的装备"), QRect(0, 440, W, 50), 24, palette::DIM);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RepairEntry& e = entries[i];
        // Boxes of 170 every 190 pixels leave 20 between neighbours.
        const QRect box(30, 160 + int(i) * 190, W - 60, 170);
        put_panel(this, box, row_box());
        const int x = box.x() + 20;
        put_label(this, q(strf("%s (%s)", e.name.c_str(), e.type.c_str())), QRect(x, box.y() + 12, 320, 36),
                  23, palette::TEXT, Qt::AlignLeft | Qt::AlignVCenter);
        put_label(this, q(strf("耐久: %lld/%lld", ll(e.current_durability), ll(e.max_durability))),
                  QRect(x, box.y() + 52, 320, 30), 19,
                  e.current_durability > 0 ? palette::GREEN : palette::RED, Qt::AlignLeft | Qt::AlignVCenter);
        // A negative value marks an item without this line; zero is a real value and shows in red.
        if (e.current_sturdy >= 0)
            put_label(this, q(strf("坚固: %lld", ll(e.current_sturdy))), QRect(x, box.y() + 84, 320, 30), 19,
                      e.current_sturdy > 0 ? palette::GREEN : palette::RED, Qt::AlignLeft | Qt::AlignVCenter);
        put_label(this, q(strf("修理费: %lld银两", ll(e.repair_cost))), QRect(x, box.y() + 120, 320, 30), 19,
                  palette::GOLD, Qt::AlignLeft | Qt::AlignVCenter);
        Button* b = put_button(this, q("修理"), QRect(box.right() - 140, box.y() + 55, 120, 60),
                               ButtonStyle::tinted(FORGE_FILL, 22));
        // The entry is captured by value, since the list it comes from ends with this method.
        connect(b, &QAbstractButton::clicked, this, [this, e] { _on_repair_item(e); });
    }
    put_back_button("返回铁匠铺", false, &BlacksmithScreen::_on_back_to_main);
}

void BlacksmithScreen::_show_upgrade_page() {
    put_silver_line();
    put_title(q("【服饰升级】"), 70);
    const SmithyRules r = rules();
    const std::string clothing = r._get_equipped_clothing();
    // With nothing worn there is no level or cost to work out, so the page shows only the hint and
    // the way back.
    if (clothing == EMPTY_SLOT) {
        put_label(this, q("请先装备一件服饰"), QRect(0, 440, W, 50), 24, palette::DIM);
    } else {
        const std::int64_t level = r._get_clothing_level(clothing);
        const auto lines = SmithyRules::_get_clothing_attributes(clothing, level);
        // The box grows by 40 for each attribute line: three lines make it 210 high, with the last
        // one starting at 150. The cost and the button are placed from its bottom edge and move
        // down with it.
        const QRect box(40, 180, W - 80, 90 + int(lines.size()) * 40);
        put_panel(this, box, row_box());
        put_label(this, q(strf("%s (Lv.%lld)", clothing.c_str(), ll(level))),
                  QRect(box.x(), box.y() + 16, box.width(), 44), 26, palette::TITLE_GOLD);
        for (std::size_t i = 0; i < lines.size(); ++i)
            put_label(this, q(lines[i]), QRect(box.x(), box.y() + 70 + int(i) * 40, box.width(), 36), 21,
                      palette::TEXT);
        const std::int64_t cost = SmithyRules::clothing_upgrade_cost(level);
        put_label(this, q(strf("升级消耗: %lld 银两", ll(cost))), QRect(0, box.bottom() + 20, W, 36), 21,
                  palette::GOLD);
        const QRect br(W / 2 - 100, box.bottom() + 76, 200, 66);
        // The level is tested before the silver, so a piece at the top level says so even when the
        // purse is empty.
        if (level >= MAX_CLOTHING_LEVEL) {
            put_button(this, q("已满级"), br, ButtonStyle::greyed(24))->setEnabled(false);
        } else if (r._get_player_silver() < cost) {
            put_button(this, q("银两不足"), br, ButtonStyle::greyed(24))->setEnabled(false);
        } else {
            Button* b = put_button(this, q("升级"), br, ButtonStyle::upgrade(24));
            // The handler carries the name and cost as they were shown, so the rules are asked for
            // the very upgrade the player saw.
            connect(b, &QAbstractButton::clicked, this,
                    [this, clothing, cost] { _on_upgrade_clothing(clothing, cost); });
        }
    }
    put_back_button("返回", true, &BlacksmithScreen::_on_back_to_main);
}

void BlacksmithScreen::_show_offer_page(const char* type) {
    put_silver_line();
    put_title(q(strf("【%s购买】", type)), 40);
    const std::string type_s = type;
    // Read once, so every row is judged against the same amount.
    const std::int64_t silver = rules()._get_player_silver();
    const SmithyShop s = shop();

    auto* list = new DragScrollArea(this);
    list->setGeometry(24, LIST_TOP, W - 48, LIST_HEIGHT);
    // The cast is unchecked: it relies on the scroll area's content having a vertical box layout.
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(ROW_SPACING);
    // The selection depends on the player's profession as well as on the type.
    for (const SmithyOffer& offer : smithy_offers(type, get_text(gm().get_player_data(), "profession"))) {
        const bool owned = s._check_item_owned(type, offer.name);
        auto* row = new Panel(list->content(), row_box());
        row->setFixedHeight(ROW_HEIGHT);
        Button* name = put_button(row, q(offer.name), QRect(12, 8, 260, 44),
                                  flat_text(owned ? palette::MUTED_GREY : Qt::white, 24));
        connect(name, &QAbstractButton::clicked, this,
                [this, type_s, n = offer.name] { _on_item_name_clicked(type_s, n); });
        put_label(row, q(strf("价格: %lld 银两", ll(offer.price))), QRect(20, 54, 260, 28), 19,
                  owned ? palette::MUTED_GREY : palette::GOLD, Qt::AlignLeft | Qt::AlignVCenter);
        put_label(row, q(offer.desc), QRect(20, 84, 280, 26), 17, palette::DIM,
                  Qt::AlignLeft | Qt::AlignVCenter);
        // W - 48 is the width of the list; starting 150 before its right edge leaves 20 beside a
        // button 130 wide.
        const QRect br(W - 48 - 150, 30, 130, 60);
        // Ownership outranks money: an owned item is greyed out however much silver there is.
        // Silver equal to the price is enough to buy.
        if (owned) {
            put_button(row, q("已拥有"), br, ButtonStyle::greyed(21))->setEnabled(false);
        } else if (silver >= offer.price) {
            Button* b = put_button(row, q("购买"), br, ButtonStyle::tinted(palette::GOLD_FILL, 22));
            connect(b, &QAbstractButton::clicked, this,
                    [this, type_s, offer] { _on_buy_item(type_s, offer); });
        } else {
            put_button(row, q("银两不足"), br, ButtonStyle::greyed(21))->setEnabled(false);
        }
        column->addWidget(row);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    column->addStretch(1);
    list->show();
    show_new_children(list->content(), true);
    // Must be set before _restore_scroll_position(), which works on this reference.
    _scroll_container_ref = list;
    _drag->set_list(list);
    _restore_scroll_position();
    // Connected after the restore, so putting the old offset back is not itself recorded. build()
    // clears the reference first, so a value change from a list on its way out fails the
    // comparison and cannot overwrite the stored offset.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, guard = QPointer(list)](int v) {
                if (guard && guard == _scroll_container_ref) _scroll_position = v;
            });
    put_back_button("返回", false, &BlacksmithScreen::_on_back_to_buy);
}

void BlacksmithScreen::_restore_scroll_position() {
    DragScrollArea* list = _scroll_container_ref;
    if (!list) return;
    // Lay the list out now so its range is known, then clamp the stored offset into it.
    list->content()->layout()->activate();
    // A pending layout request is normally handled later, from the event loop. Delivering it now
    // updates the bar's range; against the range of an empty list, the offset would be cut to the
    // top.
    QCoreApplication::sendPostedEvents(list, QEvent::LayoutRequest);
    QScrollBar* bar = list->verticalScrollBar();
    // The new list may be shorter than the old one: a stored 400 against a maximum of 250 becomes
    // 250.
    bar->setValue(std::clamp(_scroll_position, bar->minimum(), bar->maximum()));
}

// ---- the detail popup -------------------------------------------------------------------

void BlacksmithScreen::_show_item_detail_popup() {
    auto* veil = put_panel(this, QRect(0, 0, W, H), StyleBox::flat(QColor(0, 0, 0, 204)));
    // The veil covers the whole screen and takes the pointer, so taps beside the box reach nothing
    // beneath it.
    veil->set_stops_pointer(true);
    const QRect r(40, 130, W - 80, 700);
    put_panel(this, r, StyleBox::framed(QColor(40, 34, 30), QColor(200, 160, 110), 3, 15))
        ->set_stops_pointer(true);
    Button* close = put_button(this, q("×"), QRect(r.right() - 56, r.y() + 10, 46, 46),
                               ButtonStyle::tinted(QColor(176, 48, 44), 26));
    connect(close, &QAbstractButton::clicked, this, [this] { _on_close_item_detail(); });

    auto* list = new DragScrollArea(this);
    // The list leaves 60 above for the close button and 100 below for the way back: it runs from
    // 190 to 730, and the lower button starts at 745.
    list->setGeometry(r.x() + 24, r.y() + 60, r.width() - 48, r.height() - 160);
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    for (const DetailLine& line : smithy_detail_lines(_detail_item, _detail_equip_type)) {
        using K = DetailLine::Kind;
        // A gap is spacing in the column and gets no label.
        if (line.kind == K::Gap) {
            column->addSpacing(line.gap);
            continue;
        }
        const bool title = line.kind == K::Title;
        // Only these two kinds are set to the left; titles and the rest are centred, and of all
        // kinds only Wrapped breaks its lines.
        const bool left = line.kind == K::Left || line.kind == K::Wrapped;
        QLabel* l =
            make_label(list->content(), q(line.text), title ? 30 : 20,
                       title ? palette::TITLE_GOLD : palette::DETAIL_TEXT,
                       left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter, line.kind == K::Wrapped);
        l->setMinimumHeight(title ? 44 : 32);
        column->addWidget(l);
    }
    column->addStretch(1);
    // The detail popup scrolls as the platform's lists do; only the offer list has a rule.
    follow_finger(list);
    list->show();
    show_new_children(list->content(), true);
    Button* back =
        put_button(this, q("返回"), QRect(W / 2 - 90, r.bottom() - 84, 180, 60), ButtonStyle::standard(22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_close_item_detail(); });
}

// ---- actions ------------------------------------------------------------------------------

void BlacksmithScreen::_go_to(const char* page) {
    _current_page = page;
    rebuild();
}

void BlacksmithScreen::_on_back_pressed() {
    // While a fade blocks input, another tap must not start a second change of scene.
    if (gm().fade_blocks_input()) return;
    gm().change_scene_with_fade(scene_path_for("exploration"));
}

void BlacksmithScreen::_on_buy_item(const std::string& type, const SmithyOffer& offer) {
    // Nothing can be bought while the detail popup is open.
    if (_show_item_detail) return;
    // Only a completed purchase redraws the page, which then shows the item as owned and the
    // silver that remains.
    if (shop()._on_buy_item(type, offer)) rebuild();
}

void BlacksmithScreen::_on_item_name_clicked(const std::string& type, const std::string& name) {
    _detail_equip_type = type;
    // Fetched once on opening and kept, so each rebuild of the popup draws from this stored copy.
    _detail_item = rules()._get_full_equipment_data(type, name);
    _show_item_detail = true;
    rebuild();
}

void BlacksmithScreen::_on_close_item_detail() {
    // _current_page was never changed, so the rebuild returns to the same offer list at its stored
    // offset.
    _show_item_detail = false;
    _detail_item = json::object();
    rebuild();
}

void BlacksmithScreen::_on_repair_item(const RepairEntry& entry) {
    // A refused repair leaves the page as it is; a completed one redraws the entries and the
    // silver.
    if (rules()._on_repair_item(entry)) rebuild();
}

void BlacksmithScreen::_on_upgrade_clothing(const std::string& name, std::int64_t cost) {
    // After a success the new level brings new attributes and a new cost, so the page and the cost
    // held by its button have to be made again.
    if (rules()._on_upgrade_clothing(name, cost)) rebuild();
}

} // namespace sy::ui
