#pragma once
#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/signal.h"

namespace sy {

class GameManager;
class Log;
class SaveManager;
class Storage;

// One loaded chapter, kept in the order its id was first read.
struct StoryChapterEntry {
    std::string id;
    json chapter;
};

// Story chapters, the cursor through them, flags and per-slot progress. Shows nothing:
// the dialog overlay draws what the signals announce.
class StoryManager {
public:
    static constexpr const char* CHARACTERS_FILE = "story/common/characters.json";
    static constexpr const char* CHAPTERS_DIR = "story/main";
    static constexpr const char* COMPLETED_ACTS_PREFIX = "completed_acts_";

    // The hero record and the slot in play come from the game manager; the progress file
    // goes through the save manager.
    StoryManager(GameManager& gm, SaveManager& saves, Storage& storage, Log& log)
        : _gm(gm), _saves(saves), _storage(storage), _log(log) {}
    StoryManager(const StoryManager&) = delete;
    StoryManager& operator=(const StoryManager&) = delete;

    // ---- loading -------------------------------------------------------------------------
    // Starts reading and parsing the story files on a thread of their own, so that start-up
    // builds the window meanwhile; the next init_systems takes what it read (waiting for it)
    // and reports it as if read then.
    void read_ahead();
    void init_systems();

    // ---- the cursor ----------------------------------------------------------------------
    bool start_chapter(const std::string& chapter_id);
    bool start_from_act(const std::string& chapter_id, const std::string& act_id, bool is_recall = false);
    void _show_current_scene();
    void advance_scene();
    void select_choice(std::int64_t choice_index);
    void end_chapter();
    void exit_chapter();
    // The player leaves the chapter for the map: the progress is saved where it stands, the
    // chapter ends without its end (story_ended announces it) and the hero stands in
    // STORY_EXIT_ZONE; the caller then opens the exploration screen.
    void leave_for_exploration();

    // ---- queries -------------------------------------------------------------------------
    json get_character(const std::string& char_id) const;
    // The loaded chapter, or an empty record.
    const json& get_chapter_info(const std::string& chapter_id) const;
    const std::vector<StoryChapterEntry>& get_all_chapters() const { return _chapters; }
    const json& get_completed_chapters() const { return _completed_chapters; }
    bool has_completed_chapter(const std::string& chapter_id) const;
    json get_chapter_acts(const std::string& chapter_id) const;
    json can_start_chapter(const std::string& chapter_id) const;
    json get_completed_acts(const std::string& chapter_id) const;
    bool is_act_completed(const std::string& chapter_id, const std::string& act_id) const;
    void mark_act_completed(const std::string& chapter_id, const std::string& act_id);
    bool is_act_unlocked(const std::string& chapter_id, const std::string& act_id);
    // {chapter, scene_index}; may merge the progress file into the state.
    json get_story_progress();

    json get_current_scene() const;
    std::string get_current_act() const;
    bool is_story_playing() const { return !_current_chapter.empty(); }
    json get_story_flag(const std::string& key, const json& def = nullptr) const;
    void set_story_flag(const std::string& key, const json& value);
    const std::string& current_chapter() const { return _current_chapter; }
    std::int64_t current_scene_index() const { return _current_scene_index; }
    bool is_recall_mode() const { return _recall_mode; }
    const json& character_table() const { return _characters; }

    // ---- saving --------------------------------------------------------------------------
    // The story_data record of the live state.
    json get_save_data() const;
    // Grows whenever what get_save_data gives may have changed.
    std::uint64_t revision() const { return _revision; }
    // Replaces each of the four fields that data holds; wrongly typed fields get their
    // defaults.
    void load_save_data(const json& data);
    // Marks the acts before the current one, then writes the slot's progress file.
    // True when the file was written.
    bool save_progress();
    // Merges the slot's progress file into the state; false when there is none.
    bool load_progress();
    // A slot load: the slot's progress file wins over the story section of the slot file.
    void reload_from_save() { load_progress(); }
    // The slot of the progress file: save_slot of the player record (1 when absent),
    // 0 when it is not a whole number from 1 to 5.
    int progress_slot() const;

    // A reward record {type: silver|item|experience, ...}; nothing in the story hands one out.
    void _give_reward(const json& reward);

    Signal<const std::string&> story_started;
    Signal<const json&> effect_triggered;
    Signal<const json&> scene_changed;
    Signal<const json&> choice_presented;
    Signal<const std::string&> story_ended;

private:
    // A story file as read, before anything is made of it.
    struct StoryFile {
        enum class Status { Missing, Unreadable, Malformed, Ok };
        std::string rel;
        Status status = Status::Missing;
        std::optional<json> parsed;
    };
    struct StoryFiles {
        StoryFile characters;
        bool chapters_dir = false;
        std::vector<StoryFile> chapters; // the dir's .json files, in listing order
    };
    static StoryFiles read_story_files(Storage& storage);
    static void read_chapter_files(Storage& storage, StoryFiles& files);
    static StoryFile read_story_file(Storage& storage, const std::string& rel);
    void load_characters(StoryFile file);
    void load_chapters(); // read now
    void load_chapters(StoryFiles& files);
    json* find_chapter(const std::string& chapter_id);
    const json* find_chapter(const std::string& chapter_id) const;
    const json& current_scenes() const;
    void apply_effects(const json& effects);
    void step_forward();
    void jump_to(const std::string& scene_id);
    void mark_acts_before_current();
    bool write_progress_file();
    // Folds a progress record into the state: flags replace flags, while completed
    // chapters and completed acts are the union, so an older file never takes progress back.
    void merge_progress(const json& record);

    GameManager& _gm;
    SaveManager& _saves;
    Storage& _storage;
    Log& _log;
    std::vector<StoryChapterEntry> _chapters;
    json _characters = json::object();
    std::string _current_chapter;
    std::int64_t _current_scene_index = -1;
    bool _recall_mode = false;
    json _story_flags = json::object();
    std::uint64_t _revision = 0;
    json _completed_chapters = json::array();
    std::future<StoryFiles> _ahead; // waited for by its destructor
};

} // namespace sy
