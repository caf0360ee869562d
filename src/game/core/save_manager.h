#pragma once
#include <cstdint>
#include <string>

#include "game/core/save_text.h"
#include "platform/json.h"
#include "platform/signal.h"

namespace sy {

class Game;

// The five save slots, the story-progress files, the global configuration and the
// consent marker in the user data folder.
class SaveManager {
public:
    static constexpr int MAX_SAVE_SLOTS = 5;
    static constexpr const char* SAVE_DIR = "saves";
    static constexpr const char* SAVE_FILE = "save_slot_%d.dat";
    static constexpr const char* STORY_PROGRESS_FILE = "saves/story_progress_slot_%d.json";
    static constexpr const char* GLOBAL_CONFIG_FILE = "global_config.json";
    static constexpr const char* CONSENT_FILE = ".consent";

    explicit SaveManager(Game& game) : game_(game) {}

    void init_systems();
    void ensure_save_directory();

    bool save_game(std::int64_t slot, const json& player_data);
    // With update_exit_time the live record passed in gets its exit stamp and the idle
    // reward mail; a save that fails leaves the record as it was.
    bool save_game_with_exit_time(std::int64_t slot, json& player_data, bool update_exit_time);
    json load_game(std::int64_t slot);
    bool has_save(std::int64_t slot) const;
    bool delete_save(std::int64_t slot);
    json get_save_info(std::int64_t slot) const;

    bool save_story_progress(std::int64_t slot, const json& progress_data);
    json load_story_progress(std::int64_t slot) const;
    bool has_story_progress(std::int64_t slot) const;

    json get_global_config(const std::string& key, const json& def = nullptr) const;
    void set_global_config(const std::string& key, const json& value);

    bool has_agreed_to_terms() const;
    void set_agreed_to_terms(bool agreed);

    // Turns the record's unclaimed idle rewards into a mail; true when a mail was sent.
    bool _check_and_send_pending_idle_rewards(json& player_data);

    // Relative paths in the user data folder.
    static std::string slot_file(std::int64_t slot);
    static std::string story_progress_file(std::int64_t slot);
    static bool is_valid_slot(std::int64_t slot) { return slot >= 1 && slot <= MAX_SAVE_SLOTS; }

    Signal<bool, int> save_completed;
    Signal<bool, int> load_completed;

private:
    bool write_slot(std::int64_t slot, const json& player_data);
    std::string compose_save_text(const json& player_data) const;
    json abyss_section(const json& player_data) const;
    void apply_loaded(std::int64_t slot, const json& file);
    void _load_global_config();

    Game& game_;
    json _global_config = json::object();
    bool _is_initialized = false;
};

} // namespace sy
