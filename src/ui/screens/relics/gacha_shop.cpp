// The relic screen's frame, hub, draw page, reveal and result popups.
#include "ui/screens/relics/gacha_shop.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/collection/codex_guide.h"
#include "game/game.h"
#include "game/relics/relic_manager.h"
#include "platform/log.h"
#include "ui/kit/button.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"
#include "ui/screens/relics/gacha_shop_style.h"

namespace sy::ui {

using namespace relic_style;

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;
constexpr const char* BACKGROUND = "assets/images/bg.png";
// Centred across the screen and starting at y 872, just below the shaded panel of _show_semi_mask,
// which ends at y 860. Pages can fill that panel without running into the button.
const QRect BOTTOM_BUTTON(W / 2 - 110, 872, 220, 60);

// Whatever is not of type "relic" is drawn as a material or currency, with a name and an amount
// instead of stars. A ten-draw result is told apart by its own type "multi" before this test is
// used on its rows.
bool is_relic(const json& r) { return get_text(r, "type") == "relic"; }

// A ten-draw row's look, shared by the reveal's list and the result popup.
StyleBox result_row_box(const json& r, int radius) {
    // The five-star test has to come first, because the next one takes a relic of whatever rarity
    // is left. A relic with a rarity other than 5 therefore gets the four-star frame.
    if (is_relic(r) && get_int(r, "rarity") == 5)
        return StyleBox::framed(rgbf(0.3, 0.25, 0.1), FIVE_STAR, 2, radius);
    if (is_relic(r)) return StyleBox::framed(rgbf(0.2, 0.15, 0.25), FOUR_STAR, 2, radius);
    return StyleBox::flat(rgbf(0.15, 0.15, 0.15), radius);
}

std::string amount_name(const json& r) {
    return strf("%s ×%lld", get_text(r, "name", "未知").c_str(), ll(get_int(r, "amount")));
}

} // namespace

GachaShopScreen::GachaShopScreen(const ScreenContext& ctx) : Screen(ctx) {
    game().log().info("遗刻残响界面启动");
    // Every page and popup stands on the picture; without it, on black.
    set_background_image(BACKGROUND);
    // The members hold their starting values by now, which build() needs: it picks what to show
    // from the flags and _current_page.
    rebuild();
}

RelicManager& GachaShopScreen::relics() const { return game().relic_manager(); }

// Undoes one step per call: an open popup is closed first, then a sub-page goes back to the hub,
// and only the hub leaves for the main game. A new popup needs its own branch above the page test,
// or back would change the page while the popup's flag stays set.
void GachaShopScreen::on_back_request() {
    // The reveal and the result popup end only by their "确认".
    if (_show_gacha_animation || _show_gacha_result) return;
    if (_show_upgrade_confirm) return _on_upgrade_cancel();
    if (_show_relic_detail) return _on_detail_back_pressed();
    if (_show_banner_info) {
        _show_banner_info = false;
        return rebuild();
    }
    // Tested before the records flag because the question is asked from the records list and both
    // flags can be set. Closing the question alone brings the list back; the next back request
    // closes the list.
    if (_show_delete_records_confirm) {
        _show_delete_records_confirm = false;
        return rebuild();
    }
    if (_show_gacha_records) {
        _show_gacha_records = false;
        return rebuild();
    }
    // The relic id goes together with the flag, so no earlier choice is left behind in the popup's
    // data or in shown_state().
    if (_show_exchange_confirm) {
        _show_exchange_confirm = false;
        _exchange_relic_id.clear();
        return rebuild();
    }
    if (_current_page != "main") return go_page("main");
    gm().change_scene_to("main_game");
}

// Changes the page name and leaves the popup flags alone. As build() looks at most popups before
// the page, a caller must have closed them for the new page to be seen. A name that build() does
// not know ends up on the hub.
void GachaShopScreen::go_page(const char* page) {
    _current_page = page;
    rebuild();
}

// ---- the frame ---------------------------------------------------------------------------

void GachaShopScreen::build() {
    _scroll.release();
    // Exactly one branch draws, so the order is the precedence: the reveal and its result come
    // before everything else, then the popups that can open regardless of page, then the page
    // itself. The exchange question counts only on the shop page, and the two record views only on
    // the draw page.
    if (_show_gacha_animation)
        _show_gacha_animation_screen();
    else if (_show_gacha_result)
        _show_gacha_result_popup();
    else if (_show_relic_detail)
        _show_relic_detail_popup();
    else if (_show_upgrade_confirm)
        _show_upgrade_confirm_popup();
    else if (_show_banner_info)
        _show_banner_info_popup();
    else if (_current_page == "owned")
        _show_owned_page();
    else if (_current_page == "shop")
        _show_exchange_confirm ? _show_exchange_confirm_popup() : _show_shop_page();
    else if (_current_page == "gacha") {
        // The question about deleting wins over the list it belongs to, so the records flag can
        // stay set underneath and the list returns once the question is gone.
        if (_show_delete_records_confirm)
            _show_delete_records_confirm_popup();
        else if (_show_gacha_records)
            _show_gacha_records_page();
        else
            _show_gacha_page();
    } else
        _show_main_page();
}

// The reveal is advanced in place and returns early, so the periodic redraw below does not run
// while it plays.
void GachaShopScreen::frame_step(double dt) {
    // The first frame's time was spent before the reveal existed (on the draw page, which
    // sleeps between its redraws), so the reveal starts counting from the frame after it.
    if (_show_gacha_animation)
        return _update_gacha_animation(std::exchange(_reveal_unstarted, false) ? 0.0 : dt);
    rebuild_each_second(dt, redraw_held());
}

// The page and every popup with what it is about, and what the pages draw of the relics
// and the purse: the balances and the draw's odds on every page, the owned relics on the
// pages that list or open one, the draw history on its own page. Nothing else of the record
// is read, so a long record costs the refresh nothing more.
std::string GachaShopScreen::shown_state() const {
    const RelicManager& r = relics();
    // The slashes keep neighbouring values apart: balances of 12 and 3 give "12/3", while 1 and 23
    // give "1/23". The draw result goes in as a hash, so its names and texts do not swell the
    // string. Anything a page newly draws from changing data has to be added to this state as
    // well.
    std::string state =
        strf("%s/%d/%zu/", _current_page.c_str(), _records_page, std::hash<json>{}(_gacha_result_data));
    state += strf("%lld/%lld/%lld/%lld/%d/", ll(r.get_silver()), ll(r.get_rift_particles()),
                  ll(r.get_soul_copper()), ll(r.get_pity_remaining()), r.is_guaranteed_up_next() ? 1 : 0);
    state += r.get_current_banner_id() + "/" + r.get_equipped_relic() + "/";
    // The condition names the views that list or open an owned relic. Hashing the collection
    // elsewhere would be work for something that is not on screen.
    if (_current_page == "owned" || _current_page == "shop" || _show_relic_detail || _show_upgrade_confirm)
        state += std::to_string(std::hash<json>{}(r.get_owned_relics())) + "/";
    if (_show_gacha_records) state += std::to_string(std::hash<json>{}(r.get_gacha_records())) + "/";
    state += flag_marks({_show_gacha_animation, _show_gacha_result, _show_relic_detail, _show_upgrade_confirm,
                         _show_banner_info, _show_gacha_records, _show_delete_records_confirm,
                         _show_exchange_confirm});
    return state + "/" + _detail_relic_id + "/" + _upgrade_relic_id + "/" + _exchange_relic_id;
}

// The reveal moves by the time passed per frame and needs a steady run of them; the other views
// stand still between redraws.
FrameDemand GachaShopScreen::frame_step_demand() const {
    return _show_gacha_animation ? FrameDemand::every_frame() : FrameDemand::idle();
}

// Black at alpha 128 of 255, about half, keeps text readable over the picture. Pages call this
// first because Qt stacks later siblings on top; called later, it would darken the widgets already
// placed.
void GachaShopScreen::_show_semi_mask() {
    put_panel(this, QRect(25, 30, 490, 830), StyleBox::flat(QColor(0, 0, 0, 128)));
}

void GachaShopScreen::_show_title(const char* title, const QColor& color) {
    put_label(this, q(title), QRect(25, 44, 490, 52), 32, color);
}

// The balances are read anew at each build, so a draw shows its cost as soon as the page is
// rebuilt. Two columns meet at x 270, and the third balance takes a second row that ends at y 168,
// above the banner buttons at 184.
void GachaShopScreen::_show_currency_info() {
    put_label(this, q(strf("银两: %lld", ll(relics().get_silver()))), QRect(45, 104, 225, 32), 20, SILVER,
              Qt::AlignLeft | Qt::AlignVCenter);
    put_label(this, q(strf("裂隙粒子: %lld", ll(relics().get_rift_particles()))), QRect(270, 104, 225, 32),
              20, RIFT, Qt::AlignLeft | Qt::AlignVCenter);
    put_label(this, q(strf("魂铜: %lld", ll(relics().get_soul_copper()))), QRect(45, 136, 225, 32), 20,
              COPPER, Qt::AlignLeft | Qt::AlignVCenter);
}

// Leaves the screen altogether, unlike the button of the same place and look on the sub-pages,
// which goes back to the hub.
void GachaShopScreen::_show_back_button() {
    Button* b = put_button(this, q("返回主界面"), BOTTOM_BUTTON, button(rgbf(0.35, 0.3, 0.25), 22));
    connect(b, &QAbstractButton::clicked, this, [this] { gm().change_scene_to("main_game"); });
}

void GachaShopScreen::_show_back_to_main_button() {
    Button* b = put_button(this, q("返回"), BOTTOM_BUTTON, button(rgbf(0.35, 0.3, 0.25), 22));
    connect(b, &QAbstractButton::clicked, this, [this] { go_page("main"); });
}

// ---- hub -----------------------------------------------------------------------------------

void GachaShopScreen::_show_main_page() {
    _show_semi_mask();
    _show_title("【遗刻残响】", FIVE_STAR);
    _show_currency_info();
    struct Entry {
        const char* text;
        QColor fill;
    };
    // The order is tied to the case numbers in the click handler below. Moving an entry means
    // moving its case, and a fifth one needs a larger loop bound and a case of its own, since
    // default already serves the fourth.
    const Entry entries[] = {{"【抽卡】", rgbf(0.55, 0.38, 0.1)},
                             {"【我的残响】", rgbf(0.3, 0.22, 0.5)},
                             {"【兑换商店】", rgbf(0.12, 0.38, 0.45)},
                             {"【残响图鉴】", rgbf(0.25, 0.4, 0.2)}};
    for (int i = 0; i < 4; ++i) {
        // Steps of 130 with a height of 96 leave gaps of 34: the tops are 236, 366, 496 and 626,
        // and the last button ends at 722.
        Button* b = put_button(this, q(entries[i].text), QRect(W / 2 - 160, 236 + i * 130, 320, 96),
                               button(entries[i].fill, 28));
        // The index is captured by value, because the loop variable is long gone when a click
        // arrives.
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            switch (i) {
            case 0:
                return go_page("gacha");
            case 1:
                return go_page("owned");
            case 2:
                return go_page("shop");
            default:
                // The wanted tab is handed over with the player data before the scene changes, so
                // that the request is in place by the time the guide opens.
                request_codex_tab(gm().get_player_data(), "残响");
                gm().change_scene_to("illustrated_guide");
            }
        });
    }
    _show_back_button();
}

// ---- draw page -----------------------------------------------------------------------------

void GachaShopScreen::_show_gacha_page() {
    _show_semi_mask();
    _show_title("【抽卡】", FIVE_STAR);
    _show_currency_info();
    _show_banner_selection();
    _show_current_banner_info();
    _show_gacha_buttons();
    Button* rec =
        put_button(this, q("抽卡记录"), QRect(W / 2 - 100, 700, 200, 56), button(rgbf(0.3, 0.3, 0.38)));
    // The list opens at its first page each time, whatever page was last looked at.
    connect(rec, &QAbstractButton::clicked, this, [this] {
        _show_gacha_records = true;
        _records_page = 0;
        rebuild();
    });
    _show_back_to_main_button();
}

// Lays the banners out three to a row. The fifth, i = 4, falls in column 1 of row 1, at x 45 + 152
// = 197 and y 184 + 64 = 248. Two rows end at y 302, above the banner's details at 330, so six
// banners fit.
void GachaShopScreen::_show_banner_selection() {
    const json& banners = relics().get_all_banners();
    const std::string current = relics().get_current_banner_id();
    int i = 0;
    for (const json& banner : banners) {
        const std::string id = get_text(banner, "id");
        const QRect r(45 + (i % 3) * 152, 184 + (i / 3) * 64, 144, 54);
        const bool chosen = id == current;
        // The chosen banner is gold whatever its type; only the others are coloured by type, and
        // one without a type counts as permanent. The black text below goes with the gold fill.
        const QColor fill = chosen                                          ? palette::GOLD_FILL
                            : get_text(banner, "type", "permanent") == "up" ? rgbf(0.45, 0.28, 0.15)
                                                                            : rgbf(0.3, 0.3, 0.3);
        Button* b = put_button(this, q(get_text(banner, "name")), r,
                               button(fill, 19, chosen ? QColor(Qt::black) : QColor(Qt::white)));
        // The id is copied into the handler, since the loop's string does not live until the
        // click. The rebuild then moves the highlight and draws the details and the guarantee for
        // the new banner.
        connect(b, &QAbstractButton::clicked, this, [this, id] {
            relics().set_current_banner(id);
            rebuild();
        });
        ++i;
    }
}

// The lines have fixed places, 36 apart from y 330: name, featured relic, remaining draws,
// guarantee. A banner without a featured relic leaves its line blank instead of pulling the others
// up. The info button ends at y 528, clear of the draw buttons at 580.
void GachaShopScreen::_show_current_banner_info() {
    const json banner = relics().get_current_banner();
    const bool up = get_text(banner, "type", "permanent") == "up";
    const std::string up_relic = get_text(banner, "up_relic");
    constexpr int Y = 330;
    put_label(this, q(strf("当前: %s", get_text(banner, "name", "常驻池").c_str())), QRect(25, Y, 490, 34),
              22, palette::CYAN);
    // Both conditions are needed: a banner can be of type "up" and still name no relic, and then
    // there is nothing to look up.
    if (up && !up_relic.empty())
        put_label(this, q(strf("UP残响: %s", get_text(relics().get_relic_by_id(up_relic), "name").c_str())),
                  QRect(25, Y + 36, 490, 32), 20, FIVE_STAR);
    put_label(this, q(strf("距离天铭保底: %lld 抽", ll(relics().get_pity_remaining()))),
              QRect(25, Y + 72, 490, 32), 20, FIVE_STAR);
    if (up && relics().is_guaranteed_up_next())
        put_label(this, q("【大保底】下次天铭必出UP！"), QRect(25, Y + 108, 490, 32), 20, palette::RED);
    Button* info = put_button(this, q("卡池信息"), QRect(W / 2 - 80, Y + 150, 160, 48),
                              button(rgbf(0.25, 0.3, 0.4), 19));
    connect(info, &QAbstractButton::clicked, this, [this] {
        _show_banner_info = true;
        rebuild();
    });
}

// A purse that is too small only turns a button grey. It can still be clicked, and the handler
// tests the price again. The labels spell the prices out as text while the tests use the constants
// of RelicManager, so a change of price has to be made in both.
void GachaShopScreen::_show_gacha_buttons() {
    const std::int64_t silver = relics().get_silver();
    const bool one = silver >= RelicManager::GACHA_SINGLE_PRICE;
    const bool ten = silver >= RelicManager::GACHA_TEN_PRICE;
    Button* single = put_button(this, q("单抽 (500银两)"), QRect(50, 580, 210, 80),
                                button(one ? rgbf(0.2, 0.5, 0.2) : SHORT_GREY, 22));
    connect(single, &QAbstractButton::clicked, this, [this] { _on_single_gacha_pressed(); });
    Button* multi = put_button(this, q("十连 (4500银两)"), QRect(280, 580, 210, 80),
                               button(ten ? rgbf(0.6, 0.35, 0.12) : SHORT_GREY, 22));
    connect(multi, &QAbstractButton::clicked, this, [this] { _on_ten_gacha_pressed(); });
}

// The running y places each section below the one before, so the lists may grow or shrink. The
// rates take it from 182 to 310 and the first five-star name stands at 358; with three names the
// four-star text starts at 358 + 96 + 12 + 36 = 502.
void GachaShopScreen::_show_banner_info_popup() {
    _show_semi_mask();
    _show_title("【卡池信息】", FIVE_STAR);
    const json banner = relics().get_current_banner();
    put_label(this, q(get_text(banner, "name", "常驻池")), QRect(25, 100, 490, 32), 22, palette::CYAN);
    int y = 146;
    put_label(this, q("【概率】"), QRect(60, y, 420, 32), 22, palette::TITLE_GOLD,
              Qt::AlignLeft | Qt::AlignVCenter);
    y += 36;
    const json& probs = get_object(relics().get_gacha_config(), "probabilities");
    struct Rate {
        const char* label;
        const char* key;
        double def;
        QColor color;
    };
    // The third value stands in when the configuration lacks that key. The four defaults add up to
    // 1, but a configuration that gives only some of the keys can show rates that do not.
    const Rate rates[] = {{"五星残响", "5star", 0.02, FIVE_STAR},
                          {"四星残响", "4star", 0.1, FOUR_STAR},
                          {"裂隙粒子", "material", 0.23, RIFT},
                          {"魂铜", "currency", 0.65, COPPER}};
    for (const Rate& r : rates) {
        // Shown in whole percent: 0.23 reads 23%, while 0.004 would read 0%. Rounding beforehand
        // takes halves upwards, so 2.5 becomes 3 and does not depend on how the formatting treats
        // a tie.
        put_label(this, q(strf("%s: %.0f%%", r.label, std::round(get_real(probs, r.key, r.def) * 100.0))),
                  QRect(80, y, 400, 30), 20, r.color, Qt::AlignLeft | Qt::AlignVCenter);
        y += 32;
    }
    y += 12;
    put_label(this, q("【五星池】"), QRect(60, y, 420, 32), 22, palette::TITLE_GOLD,
              Qt::AlignLeft | Qt::AlignVCenter);
    y += 36;
    const std::string up = get_text(banner, "up_relic");
    // This pool belongs to the current banner, whereas the four-star pool further down comes from
    // the shared configuration. A relic without a name is listed by its id.
    for (const json& id_value : get_list(banner, "pool_5star")) {
        const std::string id = to_text(id_value);
        const std::string name = get_text(relics().get_relic_by_id(id), "name", id);
        // The test for an empty id keeps a banner without a featured relic from marking an entry
        // by an empty match.
        const bool featured = !up.empty() && id == up;
        put_label(this, q(strf("· %s%s", name.c_str(), featured ? " [UP]" : "")), QRect(80, y, 400, 30), 20,
                  featured ? FIVE_STAR : SILVER, Qt::AlignLeft | Qt::AlignVCenter);
        y += 32;
    }
    y += 12;
    put_label(this, q("【四星池】(通用)"), QRect(60, y, 420, 32), 22, palette::TITLE_GOLD,
              Qt::AlignLeft | Qt::AlignVCenter);
    y += 36;
    std::string four;
    for (const json& id_value : get_list(relics().get_gacha_config(), "pool_4star")) {
        const std::string id = to_text(id_value);
        // The separator goes before every name but the first, so none trails at the end.
        if (!four.empty()) four += "、";
        four += get_text(relics().get_relic_by_id(id), "name", id);
    }
    // The text gets the room left down to y 840, but at least 40: from y 502 that is 338, from y
    // 820 it is 40 instead of 20.
    put_label(this, q(four), QRect(80, y, 400, std::max(40, 840 - y)), 19, LIGHT_GREY,
              Qt::AlignLeft | Qt::AlignTop, true);
    Button* back = put_button(this, q("返回"), BOTTOM_BUTTON, button(rgbf(0.35, 0.3, 0.25), 22));
    connect(back, &QAbstractButton::clicked, this, [this] {
        _show_banner_info = false;
        rebuild();
    });
}

void GachaShopScreen::_on_single_gacha_pressed() {
    // A second tap of a double tap lands on the reveal, which ignores it.
    if (_show_gacha_animation || _show_gacha_result) return;
    if (relics().get_silver() < RelicManager::GACHA_SINGLE_PRICE) {
        game().log().info("银两不足");
        return;
    }
    json result = relics().perform_gacha();
    // Only a "success" that is present and false counts as failure; a result without the key is
    // taken as a draw. On failure the page stays as it is and the reason goes to the log alone.
    if (has_key(result, "success") && !get_bool(result, "success", true)) {
        game().log().info(strf("抽卡失败: %s", get_text(result, "error", "未知错误").c_str()));
        return;
    }
    _start_gacha_animation(std::move(result));
}

// Works like the single draw but recognises success by the type "multi", the same mark by which
// the reveal and the popup choose their ten-row layout. Any other answer is logged as a failure.
void GachaShopScreen::_on_ten_gacha_pressed() {
    if (_show_gacha_animation || _show_gacha_result) return;
    if (relics().get_silver() < RelicManager::GACHA_TEN_PRICE) {
        game().log().info("银两不足");
        return;
    }
    json result = relics().perform_ten_gacha();
    if (get_text(result, "type") != "multi") {
        game().log().info(strf("抽卡失败: %s", get_text(result, "error", "未知错误").c_str()));
        return;
    }
    _start_gacha_animation(std::move(result));
}

// ---- reveal --------------------------------------------------------------------------------

void GachaShopScreen::_start_gacha_animation(json result_data) {
    // The draw itself is already done; from here on it is only shown. The result has to be stored
    // first, because both the choice of light and the rebuilt screen read it. The fresh
    // RevealState keeps the previous draw's progress from carrying over.
    _gacha_result_data = std::move(result_data);
    _show_gacha_animation = true;
    _reveal = RevealState{};
    _reveal_unstarted = true;
    _reveal_light = reveal_light_for(_gacha_result_data);
    rebuild();
}

// Builds all parts of the reveal at once, from back to front: dark ground, coloured light, text,
// result. Light, text and result start out invisible, and _update_gacha_animation changes only
// their opacity and colour.
void GachaShopScreen::_show_gacha_animation_screen() {
    put_panel(this, QRect(0, 0, W, H), StyleBox::flat(QColor(0, 0, 0, 230)));
    _animation_light = put_panel(this, QRect(0, 0, W, H), StyleBox::flat(QColor(255, 255, 255, 0)));
    _animation_text = put_label(this, q("残响共鸣..."), QRect(0, 0, W, H), 44, Qt::white);
    set_opacity(_animation_text, 0.0);
    // Stars, names and the button become children of this one widget, so a single opacity fades
    // them together. The screen is its parent and deletes it.
    auto* layer = new QWidget(this);
    layer->setGeometry(0, 0, W, H);
    layer->setAttribute(Qt::WA_TranslucentBackground);
    if (get_text(_gacha_result_data, "type") == "multi")
        _create_multi_result_display(layer);
    else
        _create_single_result_display(layer);
    // Qt does not show a child added to a parent that is already visible until it is told to,
    // hence the explicit call.
    layer->show();
    show_new_children(layer, true);
    set_opacity(layer, 0.0);
    _animation_result_container = layer;
    // A step of zero seconds puts the stored reveal state onto the new widgets, so a rebuild in
    // the middle of the reveal carries on from there. It must follow the three assignments above,
    // through which it reaches the widgets.
    _update_gacha_animation(0.0);
}

void GachaShopScreen::_create_single_result_display(QWidget* layer) {
    const json& r = _gacha_result_data;
    const bool relic = is_relic(r);
    // A material gets rarity 0, so none of the rarity tests below can take it for a relic.
    const std::int64_t rarity = relic ? get_int(r, "rarity") : 0;
    const QRect box(80, 290, 380, 380);
    // The grey frame is the one for materials; at most one of the two tests that follow replaces
    // it.
    StyleBox look = StyleBox::framed(rgbf(0.12, 0.12, 0.15), palette::MUTED_GREY, 3, 15);
    if (relic && rarity == 5) look = StyleBox::framed(rgbf(0.2, 0.15, 0.05), FIVE_STAR, 3, 15);
    if (relic && rarity != 5) look = StyleBox::framed(rgbf(0.15, 0.1, 0.2), FOUR_STAR, 3, 15);
    put_panel(layer, box, look);
    const char* stars = !relic ? "◆◆◆" : rarity == 5 ? "★★★★★" : "★★★★";
    put_label(layer, q(stars), QRect(box.x(), box.y() + 40, box.width(), 60), 44,
              !relic ? palette::CYAN : rarity_color(rarity));
    const std::string name = relic ? get_text(r, "name", "未知") : amount_name(r);
    put_label(layer, q(name), QRect(box.x() + 10, box.y() + 120, box.width() - 20, 60), 34,
              relic ? relic_name_color(rarity) : QColor(Qt::white));
    put_label(layer, relic ? q(strf("【%s】", get_text(r, "rarity_name").c_str())) : q("材料/货币"),
              QRect(box.x(), box.y() + 190, box.width(), 40), 22,
              relic ? rarity_color(rarity) : palette::MUTED_GREY);
    Button* ok = put_button(layer, q("确认"), QRect(W / 2 - 90, box.y() + 280, 180, 64),
                            button(rgbf(0.3, 0.3, 0.4), 24));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_animation_confirm(); });
}

// Shows each row by name and stars only. Which relics were duplicates, and what they turned into,
// appears in the popup after the confirmation.
void GachaShopScreen::_create_multi_result_display(QWidget* layer) {
    put_label(layer, q("十连结果"), QRect(0, 96, W, 56), 34, FIVE_STAR);
    const json& results = get_list(_gacha_result_data, "results");
    const std::size_t shown = std::min<std::size_t>(results.size(), 10);
    for (std::size_t i = 0; i < shown; ++i) {
        const json& r = results[i];
        // Rows are 62 apart, so the tenth starts at 166 + 9 * 62 = 724 and ends at 778.
        const QRect row(70, 166 + int(i) * 62, 400, 54);
        put_panel(layer, row, result_row_box(r, 8));
        const bool relic = is_relic(r);
        const std::int64_t rarity = get_int(r, "rarity");
        const char* stars = rarity == 5 ? "★★★★★" : relic ? "★★★★" : "◆◆◆";
        const std::string text = relic ? strf("%s %s", stars, get_text(r, "name", "未知").c_str())
                                       : strf("%s %s", stars, amount_name(r).c_str());
        put_label(layer, q(text), row, 21, relic ? relic_name_color(rarity) : QColor(Qt::white));
    }
    // Placed for ten rows, at y 798, even when fewer are shown.
    Button* ok = put_button(layer, q("确认"), QRect(W / 2 - 90, 166 + 10 * 62 + 12, 180, 64),
                            button(rgbf(0.3, 0.3, 0.4), 24));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_animation_confirm(); });
}

// Called with the frame's time while the reveal plays and with 0 right after its widgets are made.
// It changes those widgets directly, with no rebuild.
void GachaShopScreen::_update_gacha_animation(double dt) {
    _reveal = reveal_step(_reveal, dt, _reveal_light);
    if (_animation_light) {
        const RevealColor& c = _reveal.light;
        // The alpha is held between 0 and 1 before it becomes a colour: a value of 1.2 is drawn as
        // 1.0.
        _animation_light->set_style(
            StyleBox::flat(rgbf(c.r, c.g, c.b, std::clamp(_reveal.light_alpha, 0.0, 1.0))));
    }
    if (_animation_text) set_opacity(_animation_text, _reveal.text_alpha);
    if (_animation_result_container) set_opacity(_animation_result_container, _reveal.result_alpha);
}

// Swaps the reveal for the popup in one rebuild. The result data is kept, because the popup draws
// from it. A repeated click finds the flag already cleared and does nothing.
void GachaShopScreen::_on_animation_confirm() {
    if (!_show_gacha_animation) return;
    _show_gacha_animation = false;
    _show_gacha_result = true;
    rebuild();
}

// ---- result popups -------------------------------------------------------------------------

void GachaShopScreen::_show_gacha_result_popup() {
    // Made before the box and its button, which therefore lie above it and still receive their
    // clicks.
    auto* veil = put_panel(this, QRect(0, 0, W, H), StyleBox::flat(palette::SCRIM));
    veil->set_stops_pointer(true);
    if (get_text(_gacha_result_data, "type") == "multi")
        _show_multi_gacha_result();
    else
        _show_single_gacha_result();
}

void GachaShopScreen::_show_single_gacha_result() {
    const json& r = _gacha_result_data;
    const bool relic = is_relic(r);
    const std::int64_t rarity = relic ? get_int(r, "rarity") : 0;
    const bool dup = get_bool(r, "is_duplicate");
    // A duplicate needs the extra 50 for its conversion line at y 510 to 546. The button hangs
    // from the bottom edge: it stands at 579 in the tall box and at 529 in the short one, where it
    // would cover that line.
    const QRect box(60, 300, 420, dup ? 380 : 330);
    const QColor border = !relic ? palette::MUTED_GREY : rarity_color(rarity);
    put_panel(this, box, StyleBox::framed(rgbf(0.12, 0.12, 0.15), border, 3, 10))->set_stops_pointer(true);
    put_label(this, relic ? q("获得残响！") : q("获得物品"), QRect(box.x(), box.y() + 30, box.width(), 50),
              32, relic ? rarity_color(rarity) : QColor(Qt::white));
    const std::string name =
        relic ? strf("%s [%s]", get_text(r, "name", "未知").c_str(), get_text(r, "rarity_name").c_str())
              : amount_name(r);
    put_label(this, q(name), QRect(box.x() + 10, box.y() + 100, box.width() - 20, 50), 28,
              relic ? relic_name_color(rarity) : QColor(Qt::white));
    put_label(this, relic ? q(rarity_text(rarity)) : q("材料/货币"),
              QRect(box.x(), box.y() + 160, box.width(), 36), 22,
              relic ? rarity_color(rarity) : palette::MUTED_GREY);
    // This only reports the particles named in the result; nothing is credited to the purse here.
    if (dup)
        put_label(this,
                  q(strf("%s 转化：%lld裂隙粒子", get_text(r, "name", "未知").c_str(),
                         ll(get_int(r, "converted_particles")))),
                  QRect(box.x(), box.y() + 210, box.width(), 36), 21, RIFT);
    Button* ok = put_button(this, q("确认"), QRect(W / 2 - 90, box.bottom() - 100, 180, 64),
                            button(rgbf(0.3, 0.3, 0.4), 24));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_gacha_result_confirm(); });
}

void GachaShopScreen::_show_multi_gacha_result() {
    const json& results = get_list(_gacha_result_data, "results");
    const QRect box(30, 60, 480, 840);
    put_panel(this, box, StyleBox::framed(rgbf(0.12, 0.12, 0.15), FIVE_STAR, 3, 10))->set_stops_pointer(true);
    put_label(this, q("十连抽卡结果"), QRect(box.x(), box.y() + 20, box.width(), 50), 30, FIVE_STAR);
    // Ten rows fit the panel; a longer list would only come from a hand-made result.
    const std::size_t shown = std::min<std::size_t>(results.size(), 10);
    for (std::size_t i = 0; i < shown; ++i) {
        const json& r = results[i];
        // The first row starts at y 150 and the tenth ends at 762, which leaves room for the
        // button at 809.
        const QRect row(box.x() + 20, box.y() + 90 + int(i) * 62, box.width() - 40, 54);
        put_panel(this, row, result_row_box(r, 5));
        const bool relic = is_relic(r);
        const std::int64_t rarity = get_int(r, "rarity");
        std::string text;
        QColor color = Qt::white;
        // Duplicates are relics too, so they must be tested before the plain relic case, which
        // would otherwise swallow them and drop the particles. The third row, i = 2, is numbered
        // 3.
        if (relic && get_bool(r, "is_duplicate")) {
            text = strf("%zu. %s %s → %lld粒子", i + 1, rarity_text(rarity),
                        get_text(r, "name", "未知").c_str(), ll(get_int(r, "converted_particles")));
            color = RIFT;
        } else if (relic) {
            text = strf("%zu. %s %s", i + 1, rarity_text(rarity), get_text(r, "name", "未知").c_str());
            color = relic_name_color(rarity);
        } else {
            text = strf("%zu. %s", i + 1, amount_name(r).c_str());
        }
        put_label(this, q(text), row.adjusted(16, 0, -10, 0), 20, color, Qt::AlignLeft | Qt::AlignVCenter);
    }
    Button* ok = put_button(this, q("确认"), QRect(W / 2 - 90, box.bottom() - 90, 180, 64),
                            button(rgbf(0.3, 0.3, 0.4), 24));
    connect(ok, &QAbstractButton::clicked, this, [this] { _on_gacha_result_confirm(); });
}

// Ends the draw. _current_page was never touched, so the draw page comes back with the new
// balances. The result is emptied so that no old draw stays in the screen or in shown_state(), and
// a repeated click stops at the flag.
void GachaShopScreen::_on_gacha_result_confirm() {
    if (!_show_gacha_result) return;
    _show_gacha_result = false;
    _gacha_result_data = json::object();
    rebuild();
}

} // namespace sy::ui
