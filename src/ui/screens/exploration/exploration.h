/*
 * Draws the page of the zone the hero stands in and swaps it for popups by means of boolean flags.
 * A tap handler typically records the choice, raises or lowers flags and calls _setup_ui, which
 * draws again from that state, so whatever must outlast a redraw belongs in a member and not in a
 * widget. Zone, difficulty and elite counters live in the encounter engine, which the pages read
 * directly. A chosen act takes a longer path: its ids are stored, a black overlay fades in, and
 * the story dialog starts once the fade has ended.
 */
#pragma once
#include <QPointer>
#include <QStringList>

#include <functional>

#include <map>
#include <set>
#include <string>

#include "game/exploration/exploration_encounters.h"
#include "platform/signal.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/screen.h"

class QVBoxLayout;

namespace sy::ui {

class Panel;
class StoryDialog;

// "exploration": the zone the hero stands in, with the carried health and shield, the
// hero panel and the zone's page. Exploring, fights, going home, the zone's shops, the
// stroll, the farm, the cave and the journey panel all start here. Exactly one page or
// popup is drawn, the first raised flag in the dispatcher's order.
class ExplorationScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* NAME = "exploration";
    static constexpr const char* ROOT_NAME = "Exploration";
    static constexpr const char* STORY_FADE_NAME = "StoryFadeOverlay";
    // Length of the fade to black. The story dialog is started by the fade's completion callback,
    // so a longer value also delays the story.
    static constexpr double STORY_FADE_SECONDS = 0.5;

    explicit ExplorationScreen(const ScreenContext& ctx);
    ~ExplorationScreen() override;

    // The back button closes what its own close or cancel button would; the page itself has
    // no way back, and the elite and found-enemy popups wait for an answer.
    void on_back_request() override;

    // ---- state, for tests ---------------------------------------------------------------
    ExplorationEncounters& encounters() { return _engine; }
    // Hands out the engine's own string. _show_zone_title fills it from the player data when it is
    // found empty.
    const std::string& current_zone() const { return _engine._current_zone; }
    const std::string& current_difficulty() const { return _engine._current_difficulty; }
    double player_hp() const { return _player_hp; }
    double player_max_hp() const { return _player_max_hp; }
    double player_shield() const { return _player_shield; }
    double player_max_shield() const { return _player_max_shield; }
    bool is_difficulty_unlocked(const std::string& difficulty) const;
    // The flag the dispatcher drew last ("main" for the page).
    const std::string& drawn() const { return _drawn; }
    bool rebuild_paused() const;
    DragScrollArea* attr_scroll() const { return _attr_scroll_container; }

    // Styles the whole screen shares.
    static ButtonStyle _create_button_style(const QColor& bg_color);
    static StyleBox _create_popup_style();
    static StyleBox _create_border_style();
    static ButtonStyle _create_transparent_style(const QColor& text, int px);

protected:
    void build() override;
    void frame_step(double dt) override;
    std::string shown_state() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // ---- tap handlers ------------------------------------------------------------------
    void _on_explore_pressed();
    void _on_home_pressed();
    void _on_stroll_pressed();
    void _on_farming_entry_pressed();
    void _on_continue_journey_pressed();
    void _on_zone_button_pressed(const std::string& button_id);
    void _on_enter_luoxia_cave();
    // is_unlocked is the answer captured when the difficulty bar was drawn, not one looked up at
    // the moment of the tap. A change in the unlocked set therefore reaches the buttons only
    // through a redraw.
    void _on_difficulty_btn_clicked(const std::string& difficulty, bool is_unlocked);
    void _on_popup_confirm(const std::string& popup_type);
    void _on_elite_fight_pressed();
    void _on_elite_flee_pressed();
    void _on_equipment_clicked(const std::string& equip_type, const std::string& equip_name);
    void _on_accessory_item_clicked(const std::string& item_id);
    void _on_accessories_clicked();
    void _on_sub_weapons_clicked();
    void _on_relic_clicked(const std::string& relic_id);
    void _on_relic_detail_close();
    void _on_close_equip_detail();
    void _on_hp_bar_clicked();
    void _on_close_player_attr_popup();
    // A locked chapter leads to the unlock hint, an unlocked one is folded or unfolded. The flag
    // comes from the drawn header, as with the difficulty buttons.
    void _on_chapter_header_journey_pressed(const std::string& chapter_id, bool is_unlocked);
    void _on_act_selected_for_continue(const std::string& chapter_id, const std::string& act_id);
    void _on_continue_journey_back();
    void _on_unlock_hint_confirmed();
    void _on_completed_hint_confirmed();
    void _on_weather_changed(const std::string& weather_name);

    // frame (exploration.cpp)
    // Draws the page again, unless gone home.
    void _setup_ui();
    void _check_difficulty_unlocks();
    void _init_player_battle_state();
    void _refresh_player_stats();
    void _play_weather_audio();
    void _stop_weather_audio();
    void _show_main_page();
    Panel* _show_popup_base(const std::string& title_text, int height = 260);
    void _show_elite_popup_ui();
    void _show_nothing_popup_ui();
    void _show_found_enemy_popup_ui();
    void _show_home_confirm_popup_ui();
    void _show_zero_hp_popup_ui();
    Button* popup_button(QWidget* parent, const char* text, const QRect& r, const QColor& fill,
                         std::function<void()> on_press);
    void leave_with_fade(const std::string& screen_name);

    // zone pages (exploration_pages.cpp)
    void _show_zone_title();
    void _show_season_info();
    void _show_special_page(const std::string& page_name);
    void _show_shuangyu_buttons();
    void _show_explore_buttons();
    void _show_difficulty_bar(int y);
    void _show_elite_progress_bar(int y);
    void press_zone_action(const std::string& action);

    // hero panel (exploration_panel.cpp)
    void _show_player_status();
    void _draw_hp_bar(int x, int y, int width, int height);
    void _draw_shield_bar(int x, int y, int width, int height);
    void _draw_equipment_corners(int panel_x, int panel_y, int panel_w);
    void _draw_equipment_info(int x, int y, int width);
    void _draw_relic_info_horizontal(int x, int y, int width);
    void _show_relic_detail_popup_ui();

    // detail popups (exploration_details.cpp)
    void _show_equip_detail_popup_ui();
    void _show_player_attr_popup_ui();
    // Builds the scrim, popup and scroll area shared by both detail popups. The list argument is
    // an output: it is set to the layout inside the returned area, and the caller then fills it.
    // on_close serves the × and, when button_below is true, the 返回 button too.
    DragScrollArea* detail_popup_frame(QVBoxLayout*& list, std::function<void()> on_close, bool button_below);

    // journey panel (exploration_journey.cpp)
    void _show_continue_journey_panel_ui();
    void _show_unlock_hint_ui();
    void _show_act_locked_hint_ui();
    void _show_completed_hint_ui();
    void show_hint_box(const QStringList& lines, const StyleBox& box, std::function<void()> on_ok);
    void _on_story_fade_complete();
    void _start_story_with_fade(const std::string& chapter_id, const std::string& act_id);
    // Finds the story dialog or creates it on first use. Returns null when the host has no canvas,
    // so the caller has to test the result.
    StoryDialog* story_dialog();

    // Holds the current zone, the current difficulty and the elite miss count and chance that the
    // pages draw. It is a direct member, so it lives exactly as long as the screen.
    ExplorationEncounters _engine;
    std::set<std::string> _unlocked_difficulties;
    double _player_hp = 0.0, _player_max_hp = 0.0, _player_shield = 0.0, _player_max_shield = 0.0;
    bool _is_dragging = false;
    int _drag_last_y = 0;

    bool _show_elite_popup = false;
    bool _show_relic_detail_popup = false;
    bool _show_equip_detail_popup = false;
    bool _show_player_attr_popup = false;
    bool _show_coming_soon_popup = false; // never raised; keeps its place in the order
    bool _show_nothing_popup = false;
    bool _show_found_enemy_popup = false;
    bool _show_home_confirm_popup = false;
    bool _show_zero_hp_popup = false;
    // Raised while the journey panel's flag stays up, so confirming this hint leads back to the
    // panel. The act-locked and completed hints lower the panel's flag first and do not return to
    // it.
    bool _show_unlock_hint = false;
    bool _show_act_locked_hint = false;
    bool _show_completed_hint = false;
    bool _show_continue_journey_panel = false;

    // The equipment popup reads the type and name while it draws, so both must be set before its
    // flag is raised. Its close handler clears them again.
    std::string _detail_equip_type, _detail_equip_name, _equipment_detail_type, _detail_relic_id;
    bool _equipment_expanded = false;
    // Set while the attribute sheet is drawn and reset when it closes. QPointer also turns null by
    // itself if the list is deleted, so the pointer cannot dangle after a redraw.
    QPointer<DragScrollArea> _attr_scroll_container;

    // Fold state by chapter id. A chapter without an entry reads as false, so chapters start
    // folded.
    std::map<std::string, bool> _expanded_chapters_journey;
    // The pending chapter and act carry the player's choice across the fade, because the dialog
    // starts only in the completion callback.
    std::string _unlock_hint_message, _pending_story_chapter, _pending_story_act;
    // Non-null while the fade runs, which also makes it the guard against choosing a second act in
    // that time.
    QPointer<QWidget> _story_fade;

    bool _going_home = false;
    std::string _drawn;
    Connection _weather_conn;
};

} // namespace sy::ui
