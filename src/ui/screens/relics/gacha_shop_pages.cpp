// The relic screen's draw records, exchange, owned relics, relic detail and upgrade popup.
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "game/exploration/exploration_screen_rules.h"
#include "game/game.h"
#include "game/relics/relic_manager.h"
#include "game/relics/relic_screen_text.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"
#include "ui/screens/relics/gacha_shop.h"
#include "ui/screens/relics/gacha_shop_style.h"

namespace sy::ui {

using namespace relic_style;

namespace {

// Short names for the screen's size, which the panels and centred buttons below are measured from.
constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
// Characters per line of a relic's description. A full-width glyph is about as wide as its font
// size, so 22 of them at 19 px take some 418 px and fit the 440 px label in the detail popup.
constexpr int DESCRIPTION_CHARS = 22;
// From this level on the upgrade popup shows the relic's present attributes and a lone cancel
// button, with no price and no confirm.
constexpr std::int64_t POPUP_TOP_LEVEL = 5;

QLabel* left_label(QWidget* parent, const std::string& text, const QRect& r, int px, const QColor& color) {
    return put_label(parent, q(text), r, px, color, Qt::AlignLeft | Qt::AlignVCenter);
}

// A confirm panel over the page's ground; returns the panel's rectangle.
QRect confirm_panel(QWidget* screen, int height) {
    // The panel is centred vertically and keeps 60 px free on both sides. Callers parent their
    // labels and buttons to the screen, not to the panel, so they need this rectangle in screen
    // coordinates and must create them after it to have them drawn on top.
    const QRect r(60, (H - height) / 2, W - 120, height);
    put_panel(screen, r, popup_box())->set_stops_pointer(true);
    return r;
}

} // namespace

// ---- draw records --------------------------------------------------------------------------

void GachaShopScreen::_show_gacha_records_page() {
    // Draws one page of the history, taken from the relic service anew at each build. Page turns,
    // the way back and the delete question change a member and rebuild; nothing is deleted here.
    _show_semi_mask();
    _show_title("【抽卡记录】", FIVE_STAR);
    const json records = relics().get_gacha_records();
    const std::size_t n = records.size();
    // An empty history skips the paging altogether, so the clamp below is reached only with at
    // least one record and its upper bound does not drop under 0.
    if (n == 0) {
        put_label(this, q("暂无抽卡记录"), QRect(25, 400, 490, 60), 24, palette::MUTED_GREY);
    } else {
        const int pages = records_page_count(n);
        // The clamped page is written back to the member, so the buttons below count from the page
        // that is really drawn, even if the history has become shorter since the last build.
        _records_page = std::clamp(_records_page, 0, pages - 1);
        const std::size_t first = std::size_t(_records_page) * RECORDS_PER_PAGE;
        // The last page may be partly filled, so the end is cut to the number of records.
        const std::size_t last = std::min(first + RECORDS_PER_PAGE, n);
        for (std::size_t i = first; i < last; ++i) {
            const bool five = get_int(records[i], "rarity") == 5;
            // The position on the page sets the height, 62 px per row, while the printed number is
            // the record's place in the whole history. The third row of any page stands at 120 + 2
            // * 62 = 244, and numbering runs on from page to page.
            left_label(this, record_line(records[i], i + 1), QRect(60, 120 + int(i - first) * 62, 420, 54),
                       22, five ? FIVE_STAR : RELIC_NAME);
        }
        put_label(this, q(strf("第 %d / %d 页", _records_page + 1, pages)), QRect(25, 630, 490, 36), 20,
                  palette::TEXT);
        // The page is counted from 0 in the member and from 1 on the label. On the first page this
        // button is left out, as the next button is on the last.
        if (_records_page > 0) {
            Button* prev =
                put_button(this, q("上一页"), QRect(70, 690, 160, 54), button(rgbf(0.3, 0.3, 0.38)));
            connect(prev, &QAbstractButton::clicked, this, [this] {
                _records_page = std::max(0, _records_page - 1);
                rebuild();
            });
        }
        if (_records_page < pages - 1) {
            Button* next =
                put_button(this, q("下一页"), QRect(310, 690, 160, 54), button(rgbf(0.3, 0.3, 0.38)));
            connect(next, &QAbstractButton::clicked, this, [this] {
                // The pages are counted again at the tap instead of being captured from the build,
                // so the limit follows the history as it stands then.
                const int total = records_page_count(relics().get_gacha_records().size());
                _records_page = std::min(total - 1, _records_page + 1);
                rebuild();
            });
        }
    }
    Button* back = put_button(this, q("返回"), QRect(60, 872, 200, 60), button(rgbf(0.35, 0.3, 0.25), 22));
    connect(back, &QAbstractButton::clicked, this, [this] {
        // Leaves _records_page as it is; only a confirmed deletion sets it back to 0 in these
        // handlers.
        _show_gacha_records = false;
        rebuild();
    });
    Button* del =
        put_button(this, q("删除记录"), QRect(280, 872, 200, 60), button(rgbf(0.6, 0.15, 0.15), 22));
    connect(del, &QAbstractButton::clicked, this, [this] {
        _show_delete_records_confirm = true;
        rebuild();
    });
}

// Asks before the history is cleared. Cancel lowers the popup's flag and touches nothing else, so
// the next build goes back to what lay beneath.
void GachaShopScreen::_show_delete_records_confirm_popup() {
    _show_semi_mask();
    const QRect r = confirm_panel(this, 300);
    put_label(this, q("【确认删除】"), QRect(r.x(), r.y() + 24, r.width(), 44), 28, palette::TITLE_GOLD);
    put_label(this, q("确定要删除所有抽卡记录吗？\n此操作不可撤销！"),
              QRect(r.x(), r.y() + 84, r.width(), 80), 21, palette::CHOSEN_YELLOW);
    Button* cancel = put_button(this, q("取消"), QRect(r.x() + 30, r.bottom() - 90, 160, 60),
                                button(rgbf(0.35, 0.35, 0.38), 22));
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        _show_delete_records_confirm = false;
        rebuild();
    });
    Button* ok = put_button(this, q("确认删除"), QRect(r.right() - 190, r.bottom() - 90, 160, 60),
                            button(rgbf(0.6, 0.15, 0.15), 22));
    connect(ok, &QAbstractButton::clicked, this, [this] {
        // The flag also makes the handler work once per popup: after the first click has lowered
        // it, a further click from the same button does nothing.
        if (!_show_delete_records_confirm) return;
        relics().clear_gacha_records();
        _show_delete_records_confirm = false;
        // The old page number belonged to the list just cleared, so paging starts over.
        _records_page = 0;
        rebuild();
    });
}

// ---- exchange ------------------------------------------------------------------------------

void GachaShopScreen::_show_shop_page() {
    // Lists the relics on offer, one button per relic. A tap does not trade yet: it stores the id
    // and raises the confirm popup, and _on_confirm_exchange() does the rest.
    _show_semi_mask();
    _show_title("【兑换商店】", FIVE_STAR);
    put_label(this, q(strf("裂隙粒子: %lld", ll(relics().get_rift_particles()))), QRect(25, 100, 490, 32), 22,
              RIFT);
    put_label(this, q(strf("每个残响需要 %lld 裂隙粒子", ll(EXCHANGE_PRICE))), QRect(25, 132, 490, 28), 18,
              palette::MUTED_GREY);
    // Row index for the layout: 48 px buttons stand 55 px apart, so the third one is at 170 + 2 *
    // 55 = 280.
    int i = 0;
    for (const json& relic : exchange_offer(relics().get_all_relics())) {
        const std::string id = get_text(relic, "id");
        const std::string text = strf("%s [%s]", get_text(relic, "name", "未知").c_str(),
                                      get_text(relic, "profession", "通用").c_str());
        Button* b = put_button(this, q(text), QRect(70, 170 + i * 55, 400, 48),
                               button(rgbf(0.15, 0.15, 0.25), 20, RELIC_NAME));
        // The id is captured by value, since the handler runs long after the loop's variables are
        // gone.
        connect(b, &QAbstractButton::clicked, this, [this, id] {
            _exchange_relic_id = id;
            _show_exchange_confirm = true;
            rebuild();
        });
        ++i;
    }
    _show_back_to_main_button();
}

// Shows the price against the balance at the time of the build. Too small a balance adds a red
// line and disables the confirm button.
void GachaShopScreen::_show_exchange_confirm_popup() {
    _show_semi_mask();
    const std::int64_t have = relics().get_rift_particles();
    const bool enough = have >= EXCHANGE_PRICE;
    const QRect r = confirm_panel(this, 360);
    put_label(this, q("【确认兑换】"), QRect(r.x(), r.y() + 24, r.width(), 44), 28, palette::TITLE_GOLD);
    // The id itself stands in when no name is found.
    const std::string name =
        get_text(relics().get_relic_by_id(_exchange_relic_id), "name", _exchange_relic_id);
    put_label(this,
              q(strf("确定要兑换残响【%s】吗？\n需要 %lld 裂隙粒子\n当前拥有: %lld", name.c_str(),
                     ll(EXCHANGE_PRICE), ll(have))),
              QRect(r.x() + 10, r.y() + 80, r.width() - 20, 110), 21, RIFT, Qt::AlignCenter, true);
    if (!enough)
        put_label(this, q("裂隙粒子不足！"), QRect(r.x(), r.y() + 196, r.width(), 34), 21, palette::RED);
    Button* cancel = put_button(this, q("取消"), QRect(r.x() + 30, r.bottom() - 90, 160, 60),
                                button(rgbf(0.35, 0.35, 0.38), 22));
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        _show_exchange_confirm = false;
        _exchange_relic_id.clear();
        rebuild();
    });
    Button* ok = put_button(this, q("确认兑换"), QRect(r.right() - 190, r.bottom() - 90, 160, 60),
                            button(enough ? rgbf(0.2, 0.5, 0.2) : SHORT_GREY, 22));
    // The grey fill alone would not stop a tap; disabling does. Exactly the price is enough, as
    // the comparison is >=.
    ok->setEnabled(enough);
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_confirm_exchange(); });
}

void GachaShopScreen::_on_confirm_exchange() {
    // The balance is checked again here because the button's state dates from the last build.
    // Nothing is spent once the popup's flag is down, so a repeated click cannot pay twice.
    if (!_show_exchange_confirm || relics().get_rift_particles() < EXCHANGE_PRICE) return;
    // The price is taken first, then the relic is granted. A relic already owned is reported by
    // own_relic() as a duplicate with the particles it was converted into, and the log line tells
    // the two outcomes apart.
    relics()._spend_currency(RelicManager::RIFT_PARTICLE, EXCHANGE_PRICE);
    const json own = relics().own_relic(_exchange_relic_id);
    const std::string name =
        get_text(relics().get_relic_by_id(_exchange_relic_id), "name", _exchange_relic_id);
    if (get_bool(own, "is_duplicate"))
        game().log().info(strf("重复获得残响 %s，转换为 %lld 裂隙粒子", name.c_str(),
                               ll(get_int(own, "converted_particles"))));
    else
        game().log().info(strf("兑换成功: %s", name.c_str()));
    // The popup's state is cleared only now, because the grant and the name lookup above still
    // need the id.
    _show_exchange_confirm = false;
    _exchange_relic_id.clear();
    _current_page = "shop";
    rebuild();
}

// ---- owned relics --------------------------------------------------------------------------

void GachaShopScreen::_show_owned_page() {
    // Collects the owned relics that the catalogue knows, sorts them and draws them as a scrolling
    // list of buttons. A tap on a row opens the detail popup.
    _show_semi_mask();
    _show_title("【我的残响】", Qt::white);
    // An empty id means that no relic is equipped; then the line is left out and the rows keep
    // their rarity colours.
    const std::string equipped = relics().get_equipped_relic();
    if (!equipped.empty())
        put_label(this, q(strf("当前装备: %s", get_text(relics().get_relic_by_id(equipped), "name").c_str())),
                  QRect(25, 100, 490, 34), 21, palette::GREEN);
    std::vector<json> rows;
    // Kept in a named variable because items() refers to the object it is called on, which must
    // live as long as the loop.
    const json owned = relics().get_owned_relics();
    for (const auto& [id, entry] : owned.items()) {
        (void)entry;
        json record = relics().get_relic_by_id(id);
        // An owned id without a catalogue record gets no row, since there would be no name or
        // rarity to draw.
        if (record.is_object() && !record.empty()) rows.push_back(std::move(record));
    }
    // Rarity high to low, then name in code-point order (UTF-8 bytes sort the same way).
    std::stable_sort(rows.begin(), rows.end(), [](const json& a, const json& b) {
        // A record without a rarity counts as 0 here and sorts last, while the drawing below
        // treats it as four stars.
        const std::int64_t ra = get_int(a, "rarity", 0);
        const std::int64_t rb = get_int(b, "rarity", 0);
        if (ra != rb) return ra > rb;
        return get_text(a, "name") < get_text(b, "name");
    });
    // Leaves before any list is made, so the way back has to be added here too.
    if (rows.empty()) {
        put_label(this, q("暂无残响，快去抽卡吧！"), QRect(25, 400, 490, 60), 24, palette::MUTED_GREY);
        _show_back_to_main_button();
        return;
    }
    auto* list = new DragScrollArea(this);
    list->set_drag_threshold(DragScrollArea::DEFAULT_THRESHOLD);
    list->set_drag_factor(DRAG_FACTOR);
    list->setGeometry(20, 146, 500, 600);
    // The cast relies on the list's content using a vertical box layout.
    auto* column = static_cast<QVBoxLayout*>(list->content()->layout());
    column->setSpacing(12);
    for (const json& relic : rows) {
        const std::string id = get_text(relic, "id");
        const std::int64_t rarity = get_int(relic, "rarity", 4);
        const bool is_equipped = id == equipped;
        QColor fill = rarity == 5 ? rgbf(0.25, 0.18, 0.08) : rgbf(0.15, 0.15, 0.25);
        QColor text = rarity == 5 ? FIVE_STAR : RELIC_NAME;
        QColor border = rarity == 5 ? FIVE_STAR : rgbf(0.3, 0.7, 1.0);
        // Being equipped outranks rarity: an equipped five-star relic is green, not gold.
        if (is_equipped) {
            fill = rgbf(0.15, 0.4, 0.15);
            text = palette::GREEN;
            border = rgbf(0.3, 1.0, 0.3);
        }
        ButtonStyle style = button(fill, 20, text);
        // button() derives the border from the fill; here the border carries its own colour and
        // must be the same in all three states, or it would change under the pointer.
        style.normal.border = style.hover.border = style.pressed.border = border;
        const std::string label = strf("%s Lv.%lld%s", get_text(relic, "name").c_str(),
                                       ll(relics().get_relic_level(id)), is_equipped ? " [已装备]" : "");
        auto* row = new Button(q(label), list->content(), style);
        // With the 12 px spacing, eight rows take 8 * 64 + 7 * 12 = 596 px, just inside the list's
        // 600 px, the layout's own margins not counted.
        row->setFixedSize(460, 64);
        connect(row, &QAbstractButton::clicked, this, [this, id] { _on_relic_pressed(id); });
        column->addWidget(row, 0, Qt::AlignHCenter);
    }
    // The stretch takes up the height left over, so a short list stays at the top instead of
    // spreading out.
    column->addStretch(1);
    list->show();
    show_new_children(list->content(), true);
    // The list is new at each build while _scroll lives as long as the screen, so every new list
    // has to be handed to it. That happens once the rows are in place.
    _scroll.attach(list);
    _show_back_to_main_button();
}

void GachaShopScreen::_on_relic_pressed(const std::string& relic_id) {
    // A tap is ignored while the detail or upgrade popup is up.
    if (_show_relic_detail || _show_upgrade_confirm) return;
    // Copied before the rebuild, because the reference points into the tapped row's own handler,
    // and that row belongs to the list being replaced.
    _detail_relic_id = relic_id;
    _show_relic_detail = true;
    rebuild();
}

// ---- relic detail --------------------------------------------------------------------------

void GachaShopScreen::_show_relic_detail_popup() {
    const json relic = relics().get_relic_by_id(_detail_relic_id);
    if (!relic.is_object() || relic.empty()) {
        // An id the catalogue lost: back to the list at once.
        _show_relic_detail = false;
        // The list is drawn within the build already under way, so no second rebuild is needed.
        return _show_owned_page();
    }
    _show_semi_mask();
    const std::int64_t rarity = get_int(relic, "rarity", 4);
    put_label(this, q(strf("【%s】", get_text(relic, "name").c_str())), QRect(25, 50, 490, 48), 32,
              relic_name_color(rarity));
    put_label(this, q(rarity_text(rarity)), QRect(25, 100, 490, 30), 21, rarity_color(rarity));
    put_label(this, q(strf("等级: %lld", ll(relics().get_relic_level(_detail_relic_id)))),
              QRect(25, 130, 490, 30), 21, Qt::white);
    const std::string profession = get_text(relic, "profession", "通用");
    // Three cases follow: a relic for everyone, one for the player's own profession, and one for
    // another profession. The last is only a warning in yellow; the equip button stays usable.
    const std::string mine = get_text(gm().get_player_data(), "profession");
    if (profession == "通用")
        put_label(this, q("[通用残响]"), QRect(25, 160, 490, 30), 20, LIGHT_GREY);
    else if (profession == mine)
        put_label(this, q(strf("[%s专属 - 最佳适配]", profession.c_str())), QRect(25, 160, 490, 30), 20,
                  palette::GREEN);
    else
        put_label(this, q(strf("[%s专属 - 可装备但效果欠佳]", profession.c_str())), QRect(25, 160, 490, 30),
                  20, palette::CHOSEN_YELLOW);
    // The description's height is known as soon as it is laid out at its width, so the
    // buttons stand under it in the same build.
    QLabel* desc = make_label(this, q(wrap_text_hard(get_text(relic, "description"), DESCRIPTION_CHARS)), 19,
                              LIGHT_GREY, Qt::AlignHCenter | Qt::AlignTop, true);
    // Measured at 440 px, which has to stay the width set on the next line, or the text would wrap
    // differently and the height would be wrong.
    const int h = desc->heightForWidth(440);
    desc->setGeometry(50, 200, 440, h);
    desc->show();
    // The buttons stand 40 px under the text but no lower than 700. A description 120 px high puts
    // them at 360; one of 480 px would give 720 and is held at 700, so the back button below ends
    // at 840.
    const int row_y = std::min(200 + (h + 20) + 20, 700);
    const bool is_equipped = relics().get_equipped_relic() == _detail_relic_id;
    Button* equip = put_button(this, is_equipped ? q("卸下") : q("装备"), QRect(80, row_y, 170, 64),
                               button(is_equipped ? rgbf(0.5, 0.3, 0.3) : rgbf(0.2, 0.5, 0.2), 24));
    // The state drawn on the button is captured with it, so the tap does what its label says.
    connect(equip, &QAbstractButton::clicked, this, [this, is_equipped] { _on_equip_pressed(is_equipped); });
    Button* up = put_button(this, q("升级"), QRect(290, row_y, 170, 64), button(rgbf(0.3, 0.3, 0.5), 24));
    connect(up, &QAbstractButton::clicked, this, [this] { _on_upgrade_pressed(); });
    Button* back = put_button(this, q("返回"), QRect(W / 2 - 85, row_y + 70 + 10, 170, 60),
                              button(rgbf(0.35, 0.35, 0.38), 22));
    connect(back, &QAbstractButton::clicked, this, [this] { _on_detail_back_pressed(); });
}

void GachaShopScreen::_on_equip_pressed(bool is_equipped) {
    // The detail flag guards this and the next two handlers: once one of them has lowered it, a
    // late click does nothing. After equipping or unequipping the popup closes, and the list is
    // drawn with the new state.
    if (!_show_relic_detail) return;
    if (is_equipped)
        relics().unequip_relic();
    else
        relics().equip_relic(_detail_relic_id);
    _show_relic_detail = false;
    rebuild();
}

void GachaShopScreen::_on_upgrade_pressed() {
    if (!_show_relic_detail) return;
    // The id moves to the upgrade popup and the flags change places, so only one of the two popups
    // is up at a time. _on_upgrade_cancel() makes the same swap in reverse.
    _upgrade_relic_id = _detail_relic_id;
    _show_relic_detail = false;
    _show_upgrade_confirm = true;
    rebuild();
}

void GachaShopScreen::_on_detail_back_pressed() {
    if (!_show_relic_detail) return;
    _show_relic_detail = false;
    _detail_relic_id.clear();
    rebuild();
}

// ---- upgrade -------------------------------------------------------------------------------

void GachaShopScreen::_show_upgrade_confirm_popup() {
    // Replaces the detail popup. Below the top level it shows the price and what the next level
    // brings; at the top level, only the present attributes.
    _show_semi_mask();
    const json relic = relics().get_relic_by_id(_upgrade_relic_id);
    const std::int64_t level = relics().get_relic_level(_upgrade_relic_id);
    const std::int64_t rarity = get_int(relic, "rarity", 4);
    put_label(this, q("【升级残响】"), QRect(25, 50, 490, 48), 32, Qt::white);
    put_label(this,
              q(strf("%s [%s]", get_text(relic, "name", "未知").c_str(),
                     get_text(relic, "rarity_name", "凡铭").c_str())),
              QRect(25, 110, 490, 36), 24, relic_name_color(rarity));
    put_label(this, q(strf("%s | %s", rarity_text(rarity), get_text(relic, "profession", "通用").c_str())),
              QRect(25, 148, 490, 30), 20, palette::MUTED_GREY);
    const json& mechanic = get_object(relic, "mechanic");
    const std::string id = get_text(relic, "id");
    int y = 200;
    std::vector<std::string> lines;
    if (level >= POPUP_TOP_LEVEL) {
        put_label(this, q("已达到最高等级！"), QRect(25, y, 490, 40), 26, FIVE_STAR);
        put_label(this, q("—— 当前属性 ——"), QRect(25, y + 56, 490, 32), 21, FIVE_STAR);
        lines = current_detail_lines(mechanic, level, id);
    } else {
        // The cost is looked up by the present level, so at level 2 it is the price of the step
        // from 2 to 3.
        const std::int64_t price = relics().upgrade_config().cost(rarity, level);
        const std::int64_t have = relics().get_rift_particles();
        put_label(this, q(strf("当前等级: Lv.%lld → Lv.%lld", ll(level), ll(level + 1))),
                  QRect(25, y, 490, 36), 23, Qt::white);
        // Red marks a price above the balance; the same amount still shows white.
        put_label(this, q(strf("消耗: %lld 裂隙粒子 (当前: %lld)", ll(price), ll(have))),
                  QRect(25, y + 38, 490, 32), 21, have >= price ? QColor(Qt::white) : palette::RED);
        put_label(this, q("—— 升级详情 ——"), QRect(25, y + 86, 490, 32), 21, FIVE_STAR);
        lines = upgrade_detail_lines(mechanic, level, id);
        // This branch's heading stands 30 px lower than the other's, at 286 instead of 256, so its
        // lines start at 326 instead of 296. Both leave 8 px under the heading.
        y += 30;
    }
    y += 96;
    for (const std::string& line : lines) {
        put_label(this, q(line), QRect(25, y, 490, 24), 19, LIGHT_GREEN);
        y += 24;
    }
    // The buttons keep 40 px from the last line and never rise above 520. Below the top level,
    // five lines end at 446 and give 520; ten end at 566 and give 606.
    const int button_y = std::max(y + 40, 520);
    if (level >= POPUP_TOP_LEVEL) {
        Button* cancel = put_button(this, q("取消"), QRect(W / 2 - 85, button_y, 170, 60),
                                    button(rgbf(0.35, 0.35, 0.38), 22));
        connect(cancel, &QAbstractButton::clicked, this, [this] { _on_upgrade_cancel(); });
        return;
    }
    Button* ok =
        put_button(this, q("确认升级"), QRect(80, button_y, 170, 60), button(rgbf(0.2, 0.5, 0.2), 22));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_upgrade_confirm(); });
    Button* cancel =
        put_button(this, q("取消"), QRect(290, button_y, 170, 60), button(rgbf(0.35, 0.35, 0.38), 22));
    connect(cancel, &QAbstractButton::clicked, this, [this] { _on_upgrade_cancel(); });
}

void GachaShopScreen::_on_upgrade_confirm() {
    if (!_show_upgrade_confirm) return;
    // Whatever the upgrade does, the player returns to the detail popup, which reads the level
    // anew. The flag must still be up at this point, as _on_upgrade_cancel() does nothing without
    // it.
    relics().upgrade_relic(_upgrade_relic_id);
    _on_upgrade_cancel();
}

void GachaShopScreen::_on_upgrade_cancel() {
    if (!_show_upgrade_confirm) return;
    _show_upgrade_confirm = false;
    // Gives the detail popup its id back, so closing the upgrade popup returns to the relic it was
    // opened from.
    _detail_relic_id = _upgrade_relic_id;
    _show_relic_detail = true;
    rebuild();
}

} // namespace sy::ui
