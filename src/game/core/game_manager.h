#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/collectibles.h"
#include "game/core/file_key_order.h"
#include "game/core/player_record.h"
#include "game/core/scene_ambience.h"
#include "game/core/season_clock.h"
#include "game/core/strolls.h"
#include "platform/frame_demand.h"
#include "platform/json.h"
#include "platform/platform.h"
#include "platform/signal.h"
#include "platform/timeline.h"

namespace sy {

class Ambience;
class DataManager;
class SaveManager;
class SceneHost;

// The global game state: the player record, routing with fades, the new hero, the auto-save,
// currencies and the hero's numbers; each duty lives in its own source file (named in the
// section headers below). The season clock, the stroll counter, the collectibles and the
// ambience are classes of their own that it owns and hands out.
class GameManager {
public:
    // reset_slot_services is Game::reset_slot_services_for_new_game,
    // run by new_game once the new record stands.
    // make_ambience builds the ambience helper on the finished manager (the wiring's Ambience).
    using AmbienceMaker = std::function<std::unique_ptr<SceneAmbience>(GameManager&)>;
    GameManager(Platform platform, DataManager& data, SaveManager& saves,
                std::function<void()> reset_slot_services, const AmbienceMaker& make_ambience);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // ---- state and start-up (core/game_manager.cpp) -------------------------------------
    static constexpr const char* GAME_VERSION = "1.0.0";

private:
    // Reached through get_player_data(); built before the clocks that keep a reference to it.
    PlayerRecord player_data;
    std::string game_state = "splash";

public:
    json game_data = json::object();
    std::string current_scene;
    // GameManager's own title list; nothing reads it (the codex of DataManager is used).
    json encyclopedia_data = json::object();

    void init_systems();
    void _init_basic_systems();
    void _init_privacy_dependent_systems();
    void _init_game_data();
    void _init_encyclopedia_data();

    // ---- player record and new game (core/new_game.cpp) ---------------------------------
    void new_game();
    PlayerRecord& get_player_data() { return player_data; }
    const PlayerRecord& get_player_data() const { return player_data; }
    void set_player_data(json data);
    const std::string& get_game_state() const { return game_state; }
    void set_game_state(const std::string& state) { game_state = state; }
    std::int64_t get_play_days() const;
    // The slot in play, read this one way everywhere: the record's save_slot as a whole
    // number, 1 when the record has none; a value that is not a number names no slot (0),
    // so a saver refuses it instead of writing over slot 1.
    std::int64_t current_slot() const;
    // The auto-save's reading: as current_slot, but a record without save_slot has no slot
    // in play yet (0).
    std::int64_t auto_save_slot() const;
    std::string _generate_uid();
    void _init_default_accessory();
    // The manager's part of a slot load: the daily counters, the season clock and every
    // setting of the loaded record (Game::reload_slot_services).
    void reload_from_save();

    // ---- screen routing and fades (core/routing.cpp) -------------------------------------
    void set_scene_host(SceneHost* host) { _scene_host = host; }
    SceneHost* scene_host() const { return _scene_host; }
    void change_scene(const std::string& scene_path);
    void change_scene_to(const std::string& scene_name);
    void change_scene_with_fade(const std::string& scene_path, double fade_speed = 0.3);
    void change_scene_to_with_fade(const std::string& scene_name, double fade_speed = 0.3);
    // The fade layer as the UI draws it: black at this opacity, taking all pointer input
    // while fade_blocks_input().
    double fade_alpha() const { return _fade_alpha; }
    bool fade_blocks_input() const { return _fade_blocks_input; }
    bool fade_layer_created() const { return _fade_layer_created; }
    void _create_fade_layer();
    // Advances the fade animation and its timers by delta seconds.
    void _update_fade(double delta);
    // Runs the calls deferred to the end of the frame.
    void run_deferred_calls();

    Signal<const std::string&> scene_changed;
    Signal<> fade_completed;

    // ---- per-frame driver and auto-save (core/frame_driver.cpp) -------------------------
    static constexpr double AUTO_SAVE_INTERVAL = 10.0;
    void process(double delta);
    void _update_auto_save(double delta);
    // How soon process() has work (see frame_demand.h): every frame while a fade, the
    // season banner or a deferred call runs; else at the soonest of the routing timers,
    // the next auto-save and the season and weather turns; idle when none applies.
    FrameDemand frame_demand() const;
    void quit_game();
    // Set by quit_game and the settings menu's exit; the app ends its loop when it sees it.
    bool quit_requested() const { return _quit_requested; }
    // Seconds counted towards the next auto-save.
    double auto_save_timer() const { return _auto_save_timer; }

    // A save the player did not ask for failed (the auto-save, the new hero's save): the
    // player hears of it through a short notice, at most once every SAVE_NOTICE_INTERVAL
    // seconds however often the saves keep failing.
    static constexpr double SAVE_NOTICE_INTERVAL = 60.0;
    static constexpr const char* SAVE_FAILED_NOTICE = "存档失败，进度暂未保存，请检查设备存储空间";
    void report_save_failure();
    // The notice the screen host should show now, handed out once; empty when none.
    std::string take_notice();

    // ---- season and weather clock (core/season_clock.h) ---------------------------------
    SeasonClock& seasons() { return _seasons; }
    const SeasonClock& seasons() const { return _seasons; }
    // Starts the clock from the record and takes the snow switch of its settings.
    void init_season_system();

private:
    // The slot the auto-save counts towards now, 0 while it stands still.
    std::int64_t auto_save_running_slot() const;
    double _monotonic_seconds() const;
    SeasonClock _seasons;

public:
    // ---- currencies (core/purse.cpp) --------------------------------------------------------
    // Logged forwards to the record's purse (core/currency.h).
    void add_currency(const std::string& currency_type, std::int64_t amount);
    std::int64_t get_currency(const std::string& currency_type) const;
    // Takes amount when the balance covers it; false and nothing changed otherwise.
    bool spend_currency(const std::string& currency_type, std::int64_t amount);

    // ---- strolls and easter eggs (core/strolls.h); collectibles and festivals
    //      (core/collectibles.h) ------------------------------------------------------------
    Strolls& strolls() { return _strolls; }
    const Strolls& strolls() const { return _strolls; }
    Collectibles& collectibles() { return _collectibles; }
    const Collectibles& collectibles() const { return _collectibles; }

private:
    Strolls _strolls;
    Collectibles _collectibles;

public:
    // ---- hero numbers: attributes, experience, titles, daily counters (progression/) ----
    // The attribute sheet of the current record at a level (progression/attribute_sheet.cpp;
    // typed form: compute_attribute_sheet in progression/attribute_sheet.h).
    json calc_player_attributes(std::int64_t level) const;
    json calc_base_attributes(std::int64_t level) const;
    // Bonus tables (progression/equipment_bonuses.cpp, rows in progression/bonus_tables.h).
    json calc_body_technique_bonuses() const;
    json calc_profession_potential_bonuses() const;
    json calc_equipment_bonuses() const;
    void _parse_body_technique_effect(const std::string& effect, std::int64_t level, json& bonuses) const;
    void _parse_profession_potential_effect(const std::string& effect, std::int64_t level,
                                            std::int64_t max_level, json& bonuses) const;
    // The first equipment data record of that name, or an empty object.
    const json& _get_main_weapon_data(const std::string& weapon_name) const;
    const json& _get_shield_data(const std::string& shield_name) const;
    const json& _get_clothing_data(const std::string& clothing_name) const;

    // Experience and levels (progression/experience.cpp).
    static constexpr std::int64_t MAX_LEVEL = 30;
    std::int64_t get_exp_needed(std::int64_t level) const;
    // The levels reached, in order.
    std::vector<std::int64_t> add_experience(std::int64_t exp_amount);

    // Codex got flags (progression/encyclopedia.cpp).
    void set_encyclopedia_got(const std::string& category, const std::string& name);
    bool is_encyclopedia_got(const std::string& category, const std::string& item_name) const;

    // Titles (progression/titles.cpp). The check saves the slot once when anything unlocked.
    std::vector<std::string> check_title_unlock_conditions();
    std::string pop_title_from_queue();
    bool has_pending_title_unlock() const;
    std::vector<std::string>& get_title_unlock_queue();
    void set_title_got(const std::string& title_name);
    // Wears one of the hero's unlocked titles (current_title); false and nothing written for
    // a title the hero has not unlocked. Wearing another replaces it; none is taken off.
    bool wear_title(const std::string& title_name);
    bool is_title_got(const std::string& title_name) const;
    // Marks the codex title rows from the record's unlocked_titles; the slot-load road calls
    // it, since the codex marks are not saved.
    void apply_unlocked_titles_to_codex();
    Signal<const std::string&> title_unlocked;

    // Daily soul-powder and mini-game counters (progression/daily_counters.cpp).
    void _check_daily_reset();
    std::int64_t get_max_mini_games_per_day() const;
    bool use_soul_powder();
    bool can_use_soul_powder() const;
    json get_soul_powder_status() const;

    // ---- ambience: sounds, snow video, weather particles, parry vibration and their
    //      settings (ambience/ambience.h; the accessors are defined in ambience/ambience.cpp)
    Ambience& ambience();
    const Ambience& ambience() const;
    // The ambience as this folder sees it (the save load's settings reload).
    SceneAmbience& scene_ambience() { return *_ambience; }

private:
    Clock& _clock;
    Random& _rng;
    Log& _log;
    DataManager& _data;
    SaveManager& _saves;
    std::function<void()> _reset_slot_services;
    SceneHost* _scene_host = nullptr;

    // routing
    void _start_fade_out();
    void _on_fade_out_complete();
    void _after_hold();
    void _after_switch_gap();
    void _start_fade_in();
    void _on_fade_in_complete();
    void start_timer(double seconds, std::function<void()> fn);
    void _start_fade_tween(double from, double to, std::function<void()> done);
    bool _fade_layer_created = false;
    double _fade_alpha = 0.0;
    bool _fade_blocks_input = false;
    // The fade and its waits run on one timeline, stepped by _update_fade.
    Timeline _timeline;
    Timeline::Id _fade_tween = 0;
    std::string _pending_scene_path;
    double _fade_speed = 0.3;
    double _fade_hold_duration = 0.1;
    std::vector<std::function<void()>> _deferred;

    double _auto_save_timer = 0.0;
    // Titles waiting for the hub's popup, oldest first; lives for the run, never saved.
    std::vector<std::string> _title_unlock_queue;
    bool _quit_requested = false;
    std::string _pending_notice;
    bool _save_notice_shown = false;
    double _last_save_notice_at = 0.0;
    // Declared last so it goes first: it hears the season clock until then.
    std::unique_ptr<SceneAmbience> _ambience;
};

} // namespace sy
