/*
 * Draws the hub from one snapshot of the player record and sends its taps on to other screens or
 * popups. The constructor makes the layers that outlive a rebuild, then build() puts the changing
 * controls in one container below them. After that, frame_step() drives the season banner and the
 * timed rebuild, while season and weather signals write their two labels directly. Popups sit on
 * their own layers: opening or closing one changes its pointer first and then calls sync_layer(),
 * so an empty layer does not cover the menu.
 */
#include "ui/screens/main_game.h"

#include <QLabel>

#include <algorithm>

#include "game/ambience/ambience.h"
#include "game/core/hub_markers.h"
#include "game/core/hub_menu.h"
#include "game/game.h"
#include "game/gear/starter_equipment.h"
#include "game/progression/hero_archive_page.h"
#include "game/training/idle_rewards.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/screen_host.h"
#include "ui/kit/widgets.h"
#include "ui/screens/main_game/hub_popups.h"

namespace sy::ui {

namespace {

using palette::AURA_RED;
using palette::GOLD;
using palette::MUTED_GREY;

constexpr int MENU_BUTTON_W = 105;
constexpr int MENU_BUTTON_H = 42;
constexpr int MENU_GAP = 15;
// The button height of 42 plus a gap of 12 between rows.
constexpr int MENU_ROW_STEP = 54;
constexpr int MENU_FIRST_Y = 280;

// The card: its top-left corner and the transparent tap area over it.
constexpr int CARD_X = 12;
constexpr int CARD_Y = 14;
constexpr int CARD_W = 150;
constexpr int CARD_H = 170;
// Equal to the card's inner width, CARD_W less 5 on each side.
constexpr int EXP_BAR_W = 140;

// Opaque with a clear frame, so a button reads the same over the dark sky and the light
// mist of the backdrop.
StyleBox grey_box(int lighter = 100) {
    // QColor::lighter(100) returns the colour unchanged and 125 makes it a quarter brighter, so
    // one helper serves both the normal and the hover look.
    const QColor fill = QColor(50, 50, 56).lighter(lighter);
    return StyleBox::framed(fill, QColor(164, 146, 106).lighter(lighter), 1, 7);
}

// The menu's grey, and the two highlight fills.
ButtonStyle menu_style(int font_px = 17) {
    ButtonStyle s;
    s.normal = grey_box();
    s.hover = grey_box(125);
    s.pressed = StyleBox::framed(QColor(36, 36, 40, 240), QColor(170, 150, 110), 1, 7);
    s.disabled = s.normal;
    s.text = QColor(236, 232, 222);
    s.font_px = font_px;
    return s;
}

ButtonStyle amber_style(int font_px = 17) {
    // tinted() supplies the fills, and the loop then sets the radius to 7, so a highlighted button
    // keeps the same corners as its grey neighbours.
    ButtonStyle s = ButtonStyle::tinted(QColor(224, 142, 28), font_px, Qt::white);
    for (StyleBox* b : {&s.normal, &s.hover, &s.pressed})
        b->radius = 7;
    return s;
}

ButtonStyle mail_lit_style(int font_px) {
    // Black text, unlike the white of the amber style, to stay readable on bright yellow.
    ButtonStyle s = ButtonStyle::tinted(QColor(255, 226, 0), font_px, Qt::black);
    for (StyleBox* b : {&s.normal, &s.hover, &s.pressed})
        b->radius = 7;
    return s;
}

ButtonStyle relic_style() {
    ButtonStyle s;
    s.normal = StyleBox::framed(QColor(74, 42, 20, 240), QColor(212, 175, 55), 2, 10);
    s.hover = StyleBox::framed(QColor(96, 56, 28, 245), QColor(240, 205, 90), 2, 10);
    s.pressed = StyleBox::framed(QColor(52, 30, 14, 245), QColor(212, 175, 55), 2, 10);
    s.disabled = s.normal;
    s.text = QColor(255, 216, 120);
    s.font_px = 22;
    return s;
}

// Out of the screen at once, deleted when safe (its own button's handler may be running).
void drop_popup(QPointer<QWidget>& popup) {
    // Nothing to drop is a normal case: callers use this before making a popup without checking
    // first.
    if (!popup) return;
    popup->hide();
    // Detaching takes the popup out of the layer's children. sync_layer() counts those, so without
    // this the layer would stay visible until the deferred deletion.
    popup->setParent(nullptr);
    popup->deleteLater();
    // Cleared now rather than at deletion, so the checks for an open popup see the change at once.
    popup = nullptr;
}

// The card's tap area: it draws nothing.
class TapArea : public QAbstractButton {
public:
    explicit TapArea(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

protected:
    // QAbstractButton leaves paintEvent() pure virtual, so an empty override is required even to
    // draw nothing.
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

MainGameScreen::MainGameScreen(const ScreenContext& ctx) : Screen(ctx) {
    // From the first visit on, closing the window no longer ends the game; the way out is
    // the settings menu's exit, which saves first.
    host().set_quit_on_close_request(false);
    if (game().font_manager().has_font_loaded()) game().log().info("main_game: 已应用全局字体主题");

    // The black backdrop, with the picture over it when there is one. The picture never
    // changes, so it is made once and survives the rebuilds.
    if (!set_background_image("assets/images/main_bg.png") && !set_background_image("assets/images/bg.png"))
        set_background_color(Qt::black);

    _banner_layer = make_layer();
    // Lets taps through to the menu while the banner is fading over it.
    _banner_layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Made before the label so that the text lies above the veil. Both start fully transparent,
    // and update_banner() raises their alpha together.
    _banner_veil = new Panel(_banner_layer, StyleBox::flat(QColor(0, 0, 0, 0)));
    _banner_veil->setGeometry(0, 0, WIDTH, HEIGHT);
    _banner_label = make_label(_banner_layer, QString(), 48, QColor(255, 255, 255, 0));
    _banner_label->setGeometry(0, HEIGHT / 2 - 60, WIDTH, 120);
    {
        QFont f = _banner_label->font();
        f.setBold(true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        _banner_label->setFont(f);
    }
    _banner_layer->hide();
    // These two layers are made up front; the unavailable and exit layers are made when first
    // needed.
    _title_layer = make_layer();
    _starter_layer = make_layer();

    rebuild();

    GameManager& manager = gm();
    // Both signals end in on_clock_changed(), which reads the current season and weather itself,
    // so the argument is ignored.
    _season_conn =
        connect_scoped(manager.seasons().season_changed, [this](const std::string&) { on_clock_changed(); });
    _weather_conn =
        connect_scoped(manager.seasons().weather_changed, [this](const std::string&) { on_clock_changed(); });
}

MainGameScreen::~MainGameScreen() = default;

void MainGameScreen::opened() {
    gm().ambience().play_bgm_for_scene(host().shown_scene_path());
    // Runs before the pending check, so a title it queues can be shown straight away instead of
    // waiting for a timed rebuild.
    gm().check_title_unlock_conditions();
    _check_pending_title_unlock();
    _check_starter_equipment_popup();
}

QWidget* MainGameScreen::make_layer() {
    auto* layer = new QWidget(this);
    layer->setGeometry(0, 0, WIDTH, HEIGHT);
    // Exempts the layer from the clearing of a rebuild; otherwise an open popup would vanish with
    // the controls.
    keep_across_rebuilds(layer);
    // Starts hidden, since a full-size visible widget would catch the taps meant for the menu.
    layer->hide();
    return layer;
}

void MainGameScreen::raise_layers() {
    // The order of this list is the stacking order: each raise() goes above the one before, so the
    // exit layer ends on top. Layers not made yet are null and skipped.
    for (QWidget* layer : {_banner_layer.data(), _title_layer.data(), _starter_layer.data(),
                           _unavailable_layer.data(), _exit_layer.data()}) {
        if (layer) layer->raise();
    }
}

// A popup layer is shown only while it holds a popup, so an empty one takes no taps.
void MainGameScreen::sync_layer(QWidget* layer) {
    if (!layer) return;
    bool holds = false;
    // Any child widget counts, even a hidden one, so a popup must be detached from the layer, not
    // just hidden, before this call.
    for (QObject* child : layer->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->parent() == layer) holds = true;
    }
    layer->setVisible(holds);
}

// ---- rebuild ------------------------------------------------------------------------------

MainGameScreen::View MainGameScreen::view() const {
    // The texts and numbers fall back to defaults where one is given, so a record without a level,
    // for instance, is shown as level 1.
    const json& player = game().player();
    View v;
    v.season = get_text(player, "current_season", "春");
    v.weather = get_text(player, "current_weather", "晴");
    v.nickname = get_text(player, "nickname", "无名侠客");
    v.profession = get_text(player, "profession");
    v.title = get_text(player, "current_title");
    v.level = get_int(player, "level", 1);
    v.aura = get_int(gm().calc_player_attributes(v.level), "气场值");
    // The bar sets the current experience against what the present level needs, so it depends on
    // both values.
    v.bar = experience_bar(get_int(player, "experience", 0), gm().get_exp_needed(v.level));
    v.idle_lit = has_pending_idle_rewards(player);
    v.mail_lit = has_unclaimed_mail_rewards(player);
    return v;
}

std::string MainGameScreen::shown_state() const {
    const View v = view();
    // Every field of View has to appear here, or a change to it alone would go unnoticed. The line
    // breaks keep neighbouring texts apart: "ab" then "c" must differ from "a" then "bc". The
    // casts match %lld whatever type std::int64_t is on the platform.
    return strf("%s\n%s\n%s\n%s\n%s\n%lld\n%lld\n%s\n%.6f\n%d%d", v.season.c_str(), v.weather.c_str(),
                v.nickname.c_str(), v.profession.c_str(), v.title.c_str(), static_cast<long long>(v.level),
                static_cast<long long>(v.aura), v.bar.text.c_str(), v.bar.fill, v.idle_lit, v.mail_lit);
}

void MainGameScreen::build() {
    // Every rebuilt control lives in one container, so a rebuild drops a single widget.
    _controls = new QWidget(this);
    _controls->setGeometry(0, 0, WIDTH, HEIGHT);
    // Read once, so that all the parts drawn below agree with each other.
    const View v = view();
    build_season_line(v);
    build_player_card(v);
    build_worn_title(v);
    build_menu(v);
    build_bottom_line();
    build_corner_buttons(v);
    // Made while the screen may be on show, so shown here with all it holds.
    _controls->show();
    // The new container is the youngest child and therefore on top, so the layers have to be
    // lifted above it after each build.
    raise_layers();
}

void MainGameScreen::build_season_line(const View& v) {
    // This label and the weather label are kept in members because on_clock_changed() writes to
    // them between rebuilds.
    _season_label = make_label(_controls, QString::fromUtf8("【%1】").arg(q(v.season)), 30, GOLD);
    _season_label->setGeometry(170, 16, 200, 44);
    QFont f = _season_label->font();
    f.setBold(true);
    _season_label->setFont(f);
    _weather_label = make_label(_controls, q(v.weather), 18, Qt::white);
    _weather_label->setGeometry(170, 60, 200, 28);
}

void MainGameScreen::build_player_card(const View& v) {
    // The labels and the bar are siblings of the card rather than its children. They use screen
    // coordinates and lie above it only because they are made later.
    auto* card =
        new Panel(_controls, StyleBox::framed(QColor(10, 10, 14, 150), QColor(190, 160, 96, 150), 1, 10));
    card->setGeometry(CARD_X, CARD_Y, CARD_W, CARD_H);
    card->setAttribute(Qt::WA_TransparentForMouseEvents);

    const int x = CARD_X + 5;
    const int w = CARD_W - 10;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    QLabel* name = make_label(_controls, QString(), 20, Qt::white, left);
    name->setGeometry(x, CARD_Y + 8, w, 30);
    QFont nf = name->font();
    nf.setBold(true);
    name->setFont(nf);
    // Ten wide characters are more than the card holds at full size.
    fit_label_text(name, q(v.nickname), 13);
    make_label(_controls, q(v.profession), 16, GOLD, left)->setGeometry(x, CARD_Y + 40, w, 24);
    make_label(_controls, QString("Lv.%1").arg(v.level), 16, Qt::white, left)
        ->setGeometry(x, CARD_Y + 66, w, 24);

    const int bar_y = CARD_Y + 96;
    auto* track = new Panel(_controls, StyleBox::framed(QColor(30, 30, 34, 230), QColor(90, 90, 96), 1, 5));
    track->setGeometry(x, bar_y, EXP_BAR_W, 20);
    track->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Adding 0.5 rounds to the nearest pixel: a fill of 0.333 gives 46.62 and becomes 47.
    const int fill_w = static_cast<int>(EXP_BAR_W * v.bar.fill + 0.5);
    // A tiny share can round to zero, as 0.003 does with 0.42, and then no fill is made.
    if (fill_w > 0) {
        auto* fill = new Panel(_controls, StyleBox::flat(QColor(70, 170, 230), 5));
        fill->setGeometry(x, bar_y, fill_w, 20);
        fill->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Made after the track and the fill so that the text stays readable above both.
    make_label(_controls, q(v.bar.text), 13, Qt::white)->setGeometry(x, bar_y, EXP_BAR_W, 20);

    make_label(_controls, QString::fromUtf8("气场：%1").arg(v.aura), 17, AURA_RED, left)
        ->setGeometry(x, CARD_Y + 126, w, 26);

    // Above the card's labels: a tap anywhere on the card opens the attribute overview.
    auto* tap = new TapArea(_controls);
    tap->setGeometry(CARD_X, CARD_Y, CARD_W, CARD_H);
    connect(tap, &QAbstractButton::clicked, this, [this] { on_card_tapped(); });
}

void MainGameScreen::build_worn_title(const View& v) {
    // With no title worn the corner stays empty rather than showing bare brackets.
    if (v.title.empty()) return;
    make_label(_controls, QString::fromUtf8("【%1】").arg(q(v.title)), 18, GOLD,
               Qt::AlignRight | Qt::AlignVCenter)
        ->setGeometry(372, 22, 156, 30);
}

Button* MainGameScreen::make_menu_button(const QString& label, const QRect& geometry, bool highlighted) {
    auto* b = new Button(label, _controls, highlighted ? amber_style() : menu_style());
    b->setGeometry(geometry);
    // The visible text is also the key that hub_route() looks up, so changing a label changes
    // where its button leads. It is captured by value because it must outlive this call.
    connect(b, &QAbstractButton::clicked, this, [this, label] { _on_menu_button_pressed(label); });
    return b;
}

void MainGameScreen::build_menu(const View& v) {
    // The profession decides which rows the menu has, so a change of profession also changes the
    // layout.
    const auto rows = hub_menu_rows(v.profession);
    int y = MENU_FIRST_Y;
    for (const auto& row : rows) {
        const int n = static_cast<int>(row.size());
        // One gap fewer than buttons: three take 3 * 105 + 2 * 15 = 345, and the row is centred by
        // that width. An empty row draws nothing but still uses up its step in y.
        const int row_w = n * MENU_BUTTON_W + (n - 1) * MENU_GAP;
        int x = (WIDTH - row_w) / 2;
        for (const auto& label : row) {
            // Only the idle button can turn amber, and only while the snapshot says rewards are
            // waiting.
            make_menu_button(q(label), QRect(x, y, MENU_BUTTON_W, MENU_BUTTON_H),
                             v.idle_lit && label == HUB_IDLE_LABEL);
            x += MENU_BUTTON_W + MENU_GAP;
        }
        y += MENU_ROW_STEP;
    }

    // Centred, its lower edge 100 above the bottom of the canvas.
    auto* relic = new Button(QString::fromUtf8(HUB_RELIC_LABEL), _controls, relic_style());
    relic->setGeometry((WIDTH - 200) / 2, HEIGHT - 100 - 55, 200, 55);
    connect(relic, &QAbstractButton::clicked, this,
            [this] { _on_menu_button_pressed(QString::fromUtf8(HUB_RELIC_LABEL)); });
}

void MainGameScreen::build_bottom_line() {
    const QString notice = QString::fromUtf8(HUB_NOTICE_LABEL);
    const QString network = QString::fromUtf8(HUB_NETWORK_LABEL);
    auto* a = new Button(notice, _controls, menu_style(16));
    // Ends at HEIGHT - 96, which is 8 above the network button. The mail and settings buttons
    // stand at the same heights on the left.
    a->setGeometry(WIDTH - 12 - 84, HEIGHT - 136, 84, 40);
    connect(a, &QAbstractButton::clicked, this, [this, notice] { _on_menu_button_pressed(notice); });
    auto* n = new Button(network, _controls, menu_style(16));
    n->setGeometry(WIDTH - 12 - 84, HEIGHT - 88, 84, 40);
    connect(n, &QAbstractButton::clicked, this, [this, network] { _on_menu_button_pressed(network); });

    // Fixed text: no connection state is read for it.
    make_label(_controls, QString::fromUtf8("● 离线"), 14, MUTED_GREY)
        ->setGeometry(WIDTH / 2 - 60, HEIGHT - 34, 120, 24);
    make_label(_controls, QString::fromUtf8("版本号：%1").arg(GameManager::GAME_VERSION), 13, MUTED_GREY,
               Qt::AlignRight | Qt::AlignVCenter)
        ->setGeometry(WIDTH - 12 - 160, HEIGHT - 34, 160, 24);
}

void MainGameScreen::build_corner_buttons(const View& v) {
    const QString settings = QString::fromUtf8(HUB_SETTINGS_LABEL);
    const QString mail = QString::fromUtf8(HUB_MAIL_LABEL);
    auto* s = new Button(settings, _controls, menu_style(16));
    s->setGeometry(12, HEIGHT - 88, 84, 40);
    connect(s, &QAbstractButton::clicked, this, [this, settings] { _on_menu_button_pressed(settings); });
    // The colour comes from the snapshot, and mail_lit is part of shown_state(), so the timed
    // check notices when the last reward is claimed or a new one arrives.
    auto* m = new Button(mail, _controls, v.mail_lit ? mail_lit_style(16) : menu_style(16));
    m->setGeometry(12, HEIGHT - 136, 84, 40);
    connect(m, &QAbstractButton::clicked, this, [this, mail] { _on_menu_button_pressed(mail); });
}

// ---- taps ----------------------------------------------------------------------------------

void MainGameScreen::_on_menu_button_pressed(const QString& label) {
    const std::string text = label.toStdString();
    // Logged before routing, so a label that leads nowhere still leaves a trace.
    game().log().info(strf("点击按钮: %s", text.c_str()));
    const HubRoute route = hub_route(text);
    switch (route.kind) {
    case HubRoute::Kind::OpenScreen:
        gm().change_scene_to(route.screen);
        break;
    case HubRoute::Kind::ShowUnavailable:
        _show_unavailable_popup();
        break;
    // The tap leaves a second log line and changes nothing on the screen.
    case HubRoute::Kind::LogOnly:
        game().log().info(HUB_TALISMAN_LOG);
        break;
    case HubRoute::Kind::None:
        break;
    }
}

void MainGameScreen::on_card_tapped() {
    // The page request goes in before the change of screen, so it is already in place when the
    // next screen opens.
    request_archive_page(game().player(), "属性总览");
    gm().change_scene_to("hero_archive");
}

void MainGameScreen::on_back_request() { _show_exit_confirm_popup(); }
// The constructor turned off quitting on close, so a window close request ends here and opens the
// same reminder as the back key.
void MainGameScreen::on_close_request() { _show_exit_confirm_popup(); }

// ---- each frame ----------------------------------------------------------------------------

void MainGameScreen::frame_step(double dt) {
    // Runs on each frame so that the fade is smooth; the title check waits for frames on which
    // rebuild_each_second() returns true.
    update_banner();
    if (rebuild_each_second(dt)) _check_pending_title_unlock();
}

void MainGameScreen::update_banner() {
    GameManager& manager = gm();
    const bool showing = manager.seasons().is_showing_season_change_animation();
    const double alpha =
        showing ? std::clamp(manager.seasons().get_season_change_mask_alpha(), 0.0, 1.0) : 0.0;
    // Set before the early return below, so a new text appears even while the alpha stands still.
    if (showing) _banner_label->setText(q(manager.seasons().get_season_change_text()));
    // Skips restyling when nothing moved. The exact comparison works because the stored value is a
    // copy of an earlier alpha, and the initial -1 lies outside the clamped range, so the first
    // call goes through.
    if (alpha == _banner_alpha_shown) return;
    _banner_alpha_shown = alpha;
    // Maps 0..1 to 0..255 with rounding: 0.5 gives 128. Below about 0.002 the result is 0 and the
    // layer is hidden.
    const int a = static_cast<int>(alpha * 255.0 + 0.5);
    _banner_veil->set_style(StyleBox::flat(QColor(0, 0, 0, a)));
    set_text_color(_banner_label, QColor(255, 255, 255, a));
    _banner_layer->setVisible(a > 0);
}

void MainGameScreen::on_clock_changed() {
    // The labels belong to the rebuilt container, and their QPointers turn null when it is
    // deleted, hence the checks.
    if (_season_label)
        _season_label->setText(QString::fromUtf8("【%1】").arg(q(gm().seasons().get_current_season())));
    if (_weather_label) _weather_label->setText(q(gm().seasons().get_current_weather()));
}

// ---- popups --------------------------------------------------------------------------------

void MainGameScreen::_check_pending_title_unlock() {
    // One title at a time: while a popup is open the others stay in the queue, and none is popped
    // and lost.
    if (_title_popup) return;
    if (!gm().has_pending_title_unlock()) return;
    show_title_popup(gm().pop_title_from_queue());
}

void MainGameScreen::show_title_popup(const std::string& title) {
    _shown_title = title;
    _title_popup = hub::make_title_popup(_title_layer, q(title), [this] { close_title_popup(); });
    sync_layer(_title_layer);
}

void MainGameScreen::close_title_popup() {
    // The order matters. Dropping the popup lets the check at the end pass its guard, and the old
    // title is cleared before that check may store a new one. With two titles queued, confirming
    // the first brings up the second.
    drop_popup(_title_popup);
    _shown_title.clear();
    sync_layer(_title_layer);
    _check_pending_title_unlock();
}

void MainGameScreen::_check_starter_equipment_popup() {
    const StarterCheck check =
        check_starter_equipment(game().game_manager(), game().story_manager().get_completed_chapters(),
                                game().save_manager(), game().log());
    // Any other outcome ends here without a popup.
    if (check.outcome != StarterOutcome::Given) return;
    // The timer dies with the screen: leaving the hub first shows nothing, while the gear,
    // the flag and the save are already done.
    timers().after(
        STARTER_POPUP_DELAY, [this, kit = check.kit] { show_starter_popup(kit.weapon, kit.clothing); }, this);
}

void MainGameScreen::show_starter_popup(const std::string& weapon, const std::string& clothing) {
    // An earlier popup has to go first, or overwriting the pointer would leave it on the layer
    // with nothing to close it.
    drop_popup(_starter_popup);
    // The callback runs inside the click of a button that belongs to the popup, which is why
    // drop_popup() defers the deletion.
    _starter_popup = hub::make_starter_popup(_starter_layer, q(weapon), q(clothing), [this] {
        drop_popup(_starter_popup);
        sync_layer(_starter_layer);
    });
    sync_layer(_starter_layer);
}

void MainGameScreen::_show_unavailable_popup() {
    // Made on first use. A new layer starts on top of its siblings, so raise_layers() must put an
    // exit layer made earlier back above it.
    if (!_unavailable_layer) {
        _unavailable_layer = make_layer();
        raise_layers();
    }
    // Shown again, it is built anew on the same layer.
    drop_popup(_unavailable_popup);
    _unavailable_popup = hub::make_unavailable_popup(_unavailable_layer, [this] {
        drop_popup(_unavailable_popup);
        sync_layer(_unavailable_layer);
    });
    sync_layer(_unavailable_layer);
}

void MainGameScreen::_show_exit_confirm_popup() {
    // Unlike the unavailable popup, an open reminder is left as it is, so repeated back or close
    // requests do not build it again.
    if (_exit_popup) return;
    if (!_exit_layer) {
        _exit_layer = make_layer();
        raise_layers();
    }
    _exit_popup = hub::make_exit_popup(_exit_layer, [this] {
        drop_popup(_exit_popup);
        sync_layer(_exit_layer);
    });
    sync_layer(_exit_layer);
}

} // namespace sy::ui
