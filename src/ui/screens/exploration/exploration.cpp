/*
 * Draws the exploration page and answers its taps, while an engine member holds the zone, the
 * difficulty, the found monsters and the elite progress. A handler typically sets a flag or a
 * choice and calls _setup_ui, which brings the carried health up to date and asks for a rebuild;
 * build then draws the popup of the first flag that is set, or else the main page. An explore tap
 * goes through an elite check and an ordinary match to a popup, and the enemy popup's button
 * starts the battle. Going home resets the carried health and ends the redrawing.
 */
#include "ui/screens/exploration/exploration.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "game/core/scene_paths.h"
#include "game/exploration/exploration_screen_rules.h"
#include "game/exploration/zones.h"
#include "game/game.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

constexpr int W = Screen::WIDTH;
constexpr int H = Screen::HEIGHT;

// QColor::lighter takes a percentage, so 135 multiplies the brightness by 1.35. Pure black stays
// black, and a black button would show no hover change in its fill.
QColor lighter(const QColor& c) { return c.lighter(135); }

} // namespace

// The order matters: the zone and difficulty go into the engine and the carried health is set up
// before _setup_ui draws from them. The weather connection comes last, so its handler, which also
// redraws, can't run on a half-prepared page.
ExplorationScreen::ExplorationScreen(const ScreenContext& ctx)
    : Screen(ctx), _engine(ctx.game.game_manager(), ctx.game.data_manager(), ctx.game.rng(), ctx.game.log()) {
    setObjectName(ROOT_NAME); // the story overlay hides and shows the screen by this name
    Log& log = game().log();
    log.info("探索页面已加载");
    set_background_color(Qt::black); // _black_bg
    PlayerRecord& player = gm().get_player_data();
    _engine._current_zone = sy::current_zone(player);
    log.info(strf("探索页面初始化 - 当前区域: %s", _engine._current_zone.c_str()));
    _check_difficulty_unlocks();
    _engine._current_difficulty = get_text(player, "exploration_difficulty", "normal");
    _engine._load_elite_progress();
    _init_player_battle_state();
    _play_weather_audio();
    _setup_ui();
    _weather_conn = connect_scoped(gm().seasons().weather_changed,
                                   [this](const std::string& w) { _on_weather_changed(w); });
}

ExplorationScreen::~ExplorationScreen() = default;

// ---- styles ------------------------------------------------------------------------------

ButtonStyle ExplorationScreen::_create_button_style(const QColor& bg_color) {
    // The tinted style supplies the fields not set here; the boxes for all four states are then
    // replaced. The pressed fill is the base colour with its brightness divided by 1.2, and a
    // disabled button keeps the normal box.
    ButtonStyle s = ButtonStyle::tinted(bg_color, 20);
    s.normal = StyleBox::framed(bg_color, Qt::white, 2, 8);
    s.hover = StyleBox::framed(lighter(bg_color), Qt::white, 2, 8);
    s.pressed = StyleBox::framed(bg_color.darker(120), Qt::white, 2, 8);
    s.disabled = s.normal;
    return s;
}

StyleBox ExplorationScreen::_create_popup_style() {
    return StyleBox::framed(QColor::fromRgbF(0.3f, 0.3f, 0.3f), Qt::white, 3, 15);
}

StyleBox ExplorationScreen::_create_border_style() {
    return StyleBox::framed(Qt::transparent, Qt::white, 2, 10);
}

ButtonStyle ExplorationScreen::_create_transparent_style(const QColor& text, int px) {
    ButtonStyle s;
    // All four states share one default box and both text colours are the same, so hovering,
    // pressing or disabling the button changes nothing in its look.
    s.normal = s.hover = s.pressed = s.disabled = StyleBox{};
    s.text = s.text_disabled = text;
    s.font_px = px;
    return s;
}

// ---- opening -----------------------------------------------------------------------------

void ExplorationScreen::_check_difficulty_unlocks() {
    _unlocked_difficulties = unlocked_difficulties(gm().get_player_data());
}

bool ExplorationScreen::is_difficulty_unlocked(const std::string& difficulty) const {
    // Answers from the set that _check_difficulty_unlocks last filled, not from the record, so a
    // change in the player's progress shows here only after that method runs again.
    return _unlocked_difficulties.count(difficulty) > 0;
}

void ExplorationScreen::_init_player_battle_state() {
    // Only the life maximum is passed on; the shield maximum comes in later, when
    // _refresh_player_stats reconciles the two. A record without a level counts as level 1 in both
    // places.
    const std::int64_t level = get_int(gm().get_player_data(), "level", 1);
    init_carried_health(gm().get_player_data(), sheet_max_life(gm().calc_player_attributes(level)));
}

// Works out both maxima afresh, life from the attributes at the current level and shield from the
// worn gear, and reconciles the carried values in the record with them. A change of level or gear
// therefore reaches the page at the next redraw.
void ExplorationScreen::_refresh_player_stats() {
    PlayerRecord& player = gm().get_player_data();
    const double max_hp = sheet_max_life(gm().calc_player_attributes(get_int(player, "level", 1)));
    const double max_shield = worn_shield_maximum(player, game().data_manager().equipment_data);
    const CarriedHealth c = reconcile_carried_health(player, max_hp, max_shield);
    // The page and the engine each keep a copy of health and shield. Setting both in one statement
    // keeps the bars and the battle on the same numbers; the maxima are kept for the page alone.
    _player_hp = _engine._player_hp = c.hp;
    _player_shield = _engine._player_shield = c.shield;
    _player_max_hp = c.max_hp;
    _player_max_shield = c.max_shield;
}

// ---- weather ambience --------------------------------------------------------------------

void ExplorationScreen::_play_weather_audio() {
    const WeatherAudioChoice c = exploration_weather_audio(gm().get_player_data());
    // Without this return a weather that has no ambience, or a choice not to play, would still
    // reach the audio manager and the log. The volume is a fraction: 0.35 is logged as 35%.
    if (!c.play || !c.has_ambience) return;
    game().audio_manager().play_weather_audio(c.weather, c.volume);
    game().log().info(strf("探索页面播放天气音频: %s, 音量: %.0f%%", c.weather.c_str(), c.volume * 100.0));
}

void ExplorationScreen::_stop_weather_audio() {
    game().audio_manager().stop_ambient();
    game().log().info("探索页面停止天气音频");
}

void ExplorationScreen::_on_weather_changed(const std::string& weather_name) {
    game().log().info(strf("探索页面收到天气更换信号: %s", weather_name.c_str()));
    _play_weather_audio();
    _setup_ui();
}

// ---- the frame ---------------------------------------------------------------------------

bool ExplorationScreen::rebuild_paused() const {
    return _show_nothing_popup || _show_found_enemy_popup || _show_home_confirm_popup ||
           _show_zero_hp_popup || _show_equip_detail_popup || _show_player_attr_popup ||
           _show_coming_soon_popup || _show_elite_popup || _show_unlock_hint || _show_relic_detail_popup;
}

void ExplorationScreen::frame_step(double dt) {
    // The second argument holds back the timed rebuild while a popup listed in rebuild_paused is
    // open, during the story fade and after going home. The journey panel and the act-locked and
    // completed hints are not in that list, so they keep refreshing. Handlers can still redraw at
    // once through _setup_ui.
    rebuild_each_second(dt, _going_home || rebuild_paused() || _story_fade);
}

void ExplorationScreen::_setup_ui() {
    // Gone home: the reset keys stay reset for the next visit, so nothing is redrawn.
    if (_going_home) return;
    // The carried health is set in the record before the page says what it shows.
    _refresh_player_stats();
    rebuild();
}

// The record, the worn relic, the story's place, the zone's state and every flag and
// choice of the page and its popups.
std::string ExplorationScreen::shown_state() const {
    const RelicManager& relics = game().relic_manager();
    const std::string relic = relics.get_equipped_relic();
    const StoryManager& story = game().story_manager();
    // JSON values go in as hashes, which keeps the string short however large the chapter list or
    // monster data is. Anything a page draws that is neither in the record nor added here can't
    // make two states differ, so a new flag or choice needs its place in this method.
    std::string state =
        strf("%s/%s/%lld/%s/%lld/%zu/%s/%s", record_state().c_str(), relic.c_str(),
             static_cast<long long>(relics.get_relic_level(relic)), story.current_chapter().c_str(),
             static_cast<long long>(story.current_scene_index()),
             std::hash<json>{}(story.get_completed_chapters()), _engine._current_zone.c_str(),
             _engine._current_difficulty.c_str());
    state += strf("/%lld/%.9g/%zu/%zu/", static_cast<long long>(_engine._elite_consecutive_misses),
                  _engine._elite_current_probability, std::hash<json>{}(_engine._found_monster),
                  std::hash<json>{}(_engine._elite_monster_data));
    state += flag_marks({_show_elite_popup, _show_relic_detail_popup, _show_equip_detail_popup,
                         _show_player_attr_popup, _show_coming_soon_popup, _show_nothing_popup,
                         _show_found_enemy_popup, _show_home_confirm_popup, _show_zero_hp_popup,
                         _show_unlock_hint, _show_act_locked_hint, _show_completed_hint,
                         _show_continue_journey_panel, _equipment_expanded});
    for (const std::string& s : _unlocked_difficulties)
        state += "/" + s;
    // The chapter name goes in with its open mark, so opening one chapter and closing another
    // still changes the string.
    for (const auto& [chapter, open] : _expanded_chapters_journey)
        state += strf("/%s=%d", chapter.c_str(), open);
    for (const std::string* s : {&_detail_equip_type, &_detail_equip_name, &_equipment_detail_type,
                                 &_detail_relic_id, &_unlock_hint_message})
        state += "/" + *s;
    return state;
}

void ExplorationScreen::build() {
    _refresh_player_stats();
    // The attribute popup is not drawn on every build. Clearing the pointer first means a drag on
    // any other page finds no list to scroll.
    _attr_scroll_container = nullptr;
    struct Entry {
        bool flag;
        const char* name;
        void (ExplorationScreen::*draw)();
    };
    // Order is priority: the first entry whose flag is set is drawn and the rest wait. With the
    // act-locked hint open over the journey panel both flags are set and the hint is drawn; once
    // it closes, the next build reaches the journey entry. on_back_request tests its flags in the
    // same order, so a popup added here needs a matching place there.
    const Entry order[] = {
        {_show_elite_popup, "elite", &ExplorationScreen::_show_elite_popup_ui},
        {_show_relic_detail_popup, "relic", &ExplorationScreen::_show_relic_detail_popup_ui},
        {_show_equip_detail_popup, "equip", &ExplorationScreen::_show_equip_detail_popup_ui},
        {_show_player_attr_popup, "attr", &ExplorationScreen::_show_player_attr_popup_ui},
        {_show_coming_soon_popup, "coming_soon", &ExplorationScreen::_show_main_page},
        {_show_nothing_popup, "nothing", &ExplorationScreen::_show_nothing_popup_ui},
        {_show_found_enemy_popup, "found_enemy", &ExplorationScreen::_show_found_enemy_popup_ui},
        {_show_home_confirm_popup, "home_confirm", &ExplorationScreen::_show_home_confirm_popup_ui},
        {_show_zero_hp_popup, "zero_hp", &ExplorationScreen::_show_zero_hp_popup_ui},
        {_show_unlock_hint, "unlock_hint", &ExplorationScreen::_show_unlock_hint_ui},
        {_show_act_locked_hint, "act_locked_hint", &ExplorationScreen::_show_act_locked_hint_ui},
        {_show_completed_hint, "completed_hint", &ExplorationScreen::_show_completed_hint_ui},
        {_show_continue_journey_panel, "journey", &ExplorationScreen::_show_continue_journey_panel_ui},
    };
    _drawn = "main";
    void (ExplorationScreen::*draw)() = &ExplorationScreen::_show_main_page;
    for (const Entry& e : order)
        if (e.flag) {
            _drawn = e.name;
            draw = e.draw;
            break;
        }
    (this->*draw)();
    // Qt does not show a child added to a parent that is already visible until it is told to, so
    // without this call the rebuilt widgets would stay hidden.
    show_new_children(this, true);
    // New siblings are stacked above older ones, so a fade that is still running has to be lifted
    // back over the page just built.
    if (_story_fade) _story_fade->raise();
}

void ExplorationScreen::_show_main_page() {
    _show_zone_title();
    _show_season_info();
    _show_player_status();
    // The title, season and player status are common to all zones; the page kind decides only what
    // follows. A kind that is neither Special nor City gets the explore buttons.
    const ZonePage page = zone_page(_engine._current_zone);
    if (page.kind == ZonePageKind::Special)
        _show_special_page(page.special_page);
    else if (page.kind == ZonePageKind::City)
        _show_shuangyu_buttons();
    else
        _show_explore_buttons();
}

// ---- the small popups --------------------------------------------------------------------

Panel* ExplorationScreen::_show_popup_base(const std::string& title_text, int height) {
    // The mask covers the whole screen and is made before the panel, so it lies above anything
    // drawn earlier and below the popup itself.
    auto* mask = put_panel(this, QRect(0, 0, W, H), StyleBox::flat(palette::SCRIM));
    (void)mask;
    const int top = (H - height) / 2;
    Panel* panel = put_panel(this, QRect(70, top, 400, height), _create_popup_style());
    panel->set_stops_pointer(true);
    // The colour follows the wording: a title containing 发现, such as 发现敌人！, is yellow, while
    // 没有探索到任何东西 is white. Rewording a title can therefore change its colour.
    const bool found = title_text.find("发现") != std::string::npos;
    // A popup with only a title and its buttons sets the title lower, in the middle of the space.
    const int title_y = height <= 220 ? 40 : 26;
    put_label(panel, q(title_text), QRect(10, title_y, 380, 40), 26,
              found ? palette::STORY_YELLOW : Qt::white);
    return panel;
}

Button* ExplorationScreen::popup_button(QWidget* parent, const char* text, const QRect& r, const QColor& fill,
                                        std::function<void()> on_press) {
    Button* b = put_button(parent, q(text), r, _create_button_style(fill));
    // Passing the screen as context ties the connection to the lifetime of both objects: Qt drops
    // it when either the button or the screen is destroyed, so the stored function can't run on a
    // screen that is gone.
    connect(b, &QAbstractButton::clicked, this, std::move(on_press));
    return b;
}

namespace {
using palette::ELITE_FIGHT_RED;
using palette::ELITE_FLEE_GREY;
using palette::EXPLORE_CANCEL_GREY;
using palette::EXPLORE_OK_GREEN;
} // namespace

void ExplorationScreen::_show_nothing_popup_ui() {
    Panel* p = _show_popup_base("没有探索到任何东西", 220);
    popup_button(p, "确定", QRect(130, 130, 140, 52), EXPLORE_OK_GREEN,
                 [this] { _on_popup_confirm("nothing"); });
}

void ExplorationScreen::_show_found_enemy_popup_ui() {
    Panel* p = _show_popup_base("发现敌人！");
    // The elite path puts its monster in the same place, so this popup serves both kinds of fight.
    // A missing name or level falls back to 未知怪物 and 1.
    const json& m = _engine._found_monster;
    put_label(p,
              q(strf("%s（等级 %lld）", get_text(m, "name", "未知怪物").c_str(),
                     static_cast<long long>(get_int(m, "level", 1)))),
              QRect(10, 84, 380, 36), 22, Qt::white);
    put_label(p, q("即将前往战斗"), QRect(10, 122, 380, 30), 18, palette::DIM);
    popup_button(p, "确定", QRect(130, 180, 140, 52), EXPLORE_OK_GREEN,
                 [this] { _on_popup_confirm("found_enemy"); });
}

void ExplorationScreen::_show_home_confirm_popup_ui() {
    // Asks first because confirming resets the carried health, which cancelling leaves alone.
    Panel* p = _show_popup_base("是否回家？", 220);
    popup_button(p, "确定", QRect(50, 130, 130, 52), EXPLORE_OK_GREEN,
                 [this] { _on_popup_confirm("home_confirm"); });
    popup_button(p, "取消", QRect(220, 130, 130, 52), EXPLORE_CANCEL_GREY,
                 [this] { _on_popup_confirm("home_cancel"); });
}

void ExplorationScreen::_show_zero_hp_popup_ui() {
    Panel* p = _show_popup_base("你没有力气探索了！", 220);
    popup_button(p, "确定", QRect(130, 130, 140, 52), EXPLORE_OK_GREEN,
                 [this] { _on_popup_confirm("zero_hp"); });
}

void ExplorationScreen::_show_elite_popup_ui() {
    // Draws its own mask and a larger red-framed panel instead of using _show_popup_base. An alpha
    // of 204 out of 255 makes the mask 80% opaque.
    put_panel(this, QRect(0, 0, W, H), StyleBox::flat(QColor(0, 0, 0, 204)));
    Panel* p = put_panel(this, QRect(60, 290, 420, 380),
                         StyleBox::framed(QColor::fromRgbF(0.12f, 0.06f, 0.06f), QColor(220, 50, 40), 3, 12));
    p->set_stops_pointer(true);
    const json& e = _engine._elite_monster_data;
    put_label(p, q("[精英怪出现!]"), QRect(10, 24, 400, 44), 30, palette::RED);
    put_label(p, q("【" + get_text(e, "name", "未知") + "】"), QRect(10, 86, 400, 40), 26, palette::GOLD);
    put_label(p, q(strf("等级：%lld级", static_cast<long long>(get_int(e, "level", 1)))),
              QRect(10, 136, 400, 32), 20, Qt::white);
    put_label(p, q(strf("气场值：%lld", static_cast<long long>(get_int(e, "aura", 0)))),
              QRect(10, 172, 400, 32), 20, palette::AURA_RED);
    // The bonus is a multiplier shown as a percentage: 1.5 reads 150%, and a monster without the
    // field reads 100%.
    put_label(p,
              q(strf("[奖励加成: %lld%%]",
                     static_cast<long long>(saturate_to_int(get_real(e, "exp_bonus", 1.0) * 100.0)))),
              QRect(10, 212, 400, 32), 20, palette::GREEN);
    popup_button(p, "迎战", QRect(50, 290, 140, 56), ELITE_FIGHT_RED, [this] { _on_elite_fight_pressed(); });
    popup_button(p, "逃跑", QRect(230, 290, 140, 56), ELITE_FLEE_GREY, [this] { _on_elite_flee_pressed(); });
}

void ExplorationScreen::_on_elite_fight_pressed() {
    // The first tap clears the flag, so a second one arriving before the redraw can't count the
    // encounter twice.
    if (!_show_elite_popup) return;
    _engine._on_elite_encountered();
    _show_elite_popup = false;
    // The data must be copied before the next line empties it. The battle does not start here: the
    // enemy popup opens next, and its button starts it.
    _engine._found_monster = _engine._elite_monster_data;
    _engine._elite_monster_data = json::object();
    _show_found_enemy_popup = true;
    _setup_ui();
}

void ExplorationScreen::_on_elite_flee_pressed() {
    if (!_show_elite_popup) return;
    // Fleeing counts as an encounter just as fighting does, so the engine's elite progress moves
    // on either way.
    _engine._on_elite_encountered();
    _show_elite_popup = false;
    _engine._elite_monster_data = json::object();
    _setup_ui();
}

void ExplorationScreen::_on_popup_confirm(const std::string& popup_type) {
    // The ids are the strings the popup buttons and on_back_request pass in. One that matches no
    // branch closes nothing and only redraws.
    if (popup_type == "nothing") {
        _show_nothing_popup = false;
    } else if (popup_type == "home_cancel") {
        _show_home_confirm_popup = false;
    } else if (popup_type == "zero_hp") {
        _show_zero_hp_popup = false;
    } else if (popup_type == "found_enemy") {
        if (!_show_found_enemy_popup) return; // a second tap before the switch
        _show_found_enemy_popup = false;
        // Hands the engine the health and shield the page last showed, so the fight begins with
        // the values the player saw.
        _engine._player_hp = _player_hp;
        _engine._player_shield = _player_shield;
        _engine._start_battle_with_monster();
    } else if (popup_type == "home_confirm") {
        if (!_show_home_confirm_popup) return;
        _show_home_confirm_popup = false;
        _stop_weather_audio();
        reset_carried_health(gm().get_player_data());
        // Set after the reset and before the fade: from here _setup_ui and the timed rebuild both
        // hold still, so no redraw reconciles the health that was just reset.
        _going_home = true;
        game().log().info("退出探索页面，重置探索战斗状态");
        gm().change_scene_with_fade(scene_path_for("main_game"));
        return; // leaving: the page under the fade stays as it is
    }
    _setup_ui();
}

// ---- the explore flow and the buttons ----------------------------------------------------

void ExplorationScreen::_on_explore_pressed() {
    game().log().info("点击探索");
    // Tested before the elite check, so a tap with no health left neither rolls for an elite nor
    // counts as a miss.
    if (_player_hp <= 0.0) {
        _show_zero_hp_popup = true;
        return _setup_ui();
    }
    if (_engine._check_elite_trigger()) {
        json elite = _engine._generate_elite_monster();
        // An elite check can succeed and still yield no monster. The tap then carries on as an
        // ordinary exploration instead of opening an empty popup.
        if (!elite.empty()) {
            _engine._elite_monster_data = std::move(elite);
            _show_elite_popup = true;
            return _setup_ui();
        }
    }
    json found = _engine._match_monster_for_exploration();
    // Runs for each tap that ends without an elite, whether an ordinary monster was found or
    // nothing was.
    _engine._on_elite_missed();
    if (found.empty()) {
        _show_nothing_popup = true;
    } else {
        _engine._found_monster = std::move(found);
        _show_found_enemy_popup = true;
    }
    _setup_ui();
}

void ExplorationScreen::_on_home_pressed() {
    game().log().info("点击回家");
    _show_home_confirm_popup = true;
    _setup_ui();
}

void ExplorationScreen::leave_with_fade(const std::string& screen_name) {
    // Stops a second tap from starting another scene change while a fade is already blocking
    // input.
    if (gm().fade_blocks_input()) return;
    gm().change_scene_with_fade(scene_path_for(screen_name));
}

void ExplorationScreen::_on_stroll_pressed() {
    game().log().info("点击闲逛");
    leave_with_fade("stroll");
}

void ExplorationScreen::_on_farming_entry_pressed() {
    game().log().info("点击种植");
    leave_with_fade("farming_entry");
}

void ExplorationScreen::_on_continue_journey_pressed() {
    game().log().info("点击继续旅途");
    _show_continue_journey_panel = true;
    _setup_ui();
}

void ExplorationScreen::_on_zone_button_pressed(const std::string& button_id) {
    game().log().info(strf("点击按钮: %s", button_id.c_str()));
    // The button id doubles as the screen name, so a shop's id must be one that scene_path_for
    // knows. Other ids are only logged.
    if (is_city_shop(button_id)) leave_with_fade(button_id);
}

void ExplorationScreen::_on_enter_luoxia_cave() { gm().change_scene(scene_path_for("luoxia_cave")); }

void ExplorationScreen::_on_difficulty_btn_clicked(const std::string& difficulty, bool is_unlocked) {
    // A tap on a locked difficulty only explains how to unlock it; the current choice and the
    // record stay as they were.
    if (!is_unlocked) {
        _unlock_hint_message = difficulty_unlock_hint(difficulty);
        _show_unlock_hint = true;
        return _setup_ui();
    }
    // The engine's copy serves this visit, and the record carries the choice to the next opening.
    // The elite probability is recalculated once both hold the new difficulty.
    _engine._current_difficulty = difficulty;
    set_exploration_difficulty(gm().get_player_data(), difficulty);
    _engine._calculate_elite_probability();
    _setup_ui();
}

void ExplorationScreen::on_back_request() {
    if (_story_fade || gm().fade_blocks_input()) return;
    // Back is swallowed here because an elite has to be answered with fight or flee, both of which
    // count the encounter. The found-enemy popup below likewise closes only by its own button.
    // With no popup or panel open, back does nothing.
    if (_show_elite_popup) return;
    if (_show_relic_detail_popup) return _on_relic_detail_close();
    if (_show_equip_detail_popup) return _on_close_equip_detail();
    if (_show_player_attr_popup) return _on_close_player_attr_popup();
    if (_show_nothing_popup) return _on_popup_confirm("nothing");
    if (_show_found_enemy_popup) return;
    if (_show_home_confirm_popup) return _on_popup_confirm("home_cancel");
    if (_show_zero_hp_popup) return _on_popup_confirm("zero_hp");
    if (_show_unlock_hint) return _on_unlock_hint_confirmed();
    if (_show_act_locked_hint) {
        _show_act_locked_hint = false;
        return _setup_ui();
    }
    if (_show_completed_hint) return _on_completed_hint_confirmed();
    if (_show_continue_journey_panel) return _on_continue_journey_back();
}

// ---- touch drag: the open attribute list follows the finger at 1.5 times ------------------

void ExplorationScreen::mousePressEvent(QMouseEvent* event) {
    _is_dragging = true;
    _drag_last_y = int(event->position().y());
}

void ExplorationScreen::mouseMoveEvent(QMouseEvent* event) {
    if (!_is_dragging) return;
    const int y = int(event->position().y());
    const int dy = y - _drag_last_y;
    // Moved on with each event, so dy is the step since the last one and not the distance from the
    // first press.
    _drag_last_y = y;
    if (DragScrollArea* area = _attr_scroll_container) {
        QScrollBar* bar = area->verticalScrollBar();
        // The sign is reversed so that the content follows the finger: 10 pixels down lowers the
        // bar by 15, towards the top of the list. The cast drops the fraction, so a step of 1
        // pixel scrolls 1. QScrollBar keeps the value within its range, so dragging past either
        // end is harmless.
        bar->setValue(bar->value() - int(1.5 * dy));
    }
}

void ExplorationScreen::mouseReleaseEvent(QMouseEvent*) { _is_dragging = false; }

} // namespace sy::ui
