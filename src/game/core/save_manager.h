#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/save_section.h"
#include "game/core/save_snapshot.h"
#include "game/core/save_text.h"
#include "platform/json.h"
#include "platform/ordered_writer.h"
#include "platform/signal.h"
#include "platform/storage.h"

namespace sy {

class Clock;
class GameManager;
class Log;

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
    // Beside a slot file: the file it replaced at its last save; beside any file: its
    // damaged form, kept aside.
    static constexpr const char* BACKUP_SUFFIX = ".bak";
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";

    // game: the hero record and the game data, which every slot file carries.
    SaveManager(Storage& storage, Clock& clock, Log& log, GameManager& game)
        : _storage(storage), _clock(clock), _log(log), _game(game) {}

    // A service's state saved in the slot files under its own key. The sections are saved,
    // and loaded after the game data, in the order they are added; each must outlive this.
    void add_section(SaveSection& section);

    void init_systems();
    void ensure_save_directory();

    // Every save below is synchronous: it has finished when the call returns, and it first
    // finishes the background saves still on their way, so saves reach the disk in order.
    bool save_game(std::int64_t slot, const PlayerRecord& player_data);
    // With update_exit_time the live record passed in gets its exit stamp and the idle
    // reward mail; a save that fails leaves the record as it was.
    bool save_game_with_exit_time(std::int64_t slot, PlayerRecord& player_data, bool update_exit_time);
    json load_game(std::int64_t slot);
    // load_game in two halves, so that what a load would skip can be told before it is
    // applied while the file is read and parsed once: read_slot does the checks up to the
    // parse (with their logs and the failed load_completed), load_reading the rest.
    struct SlotReading {
        json file;
        std::vector<std::string> skipped; // as skipped_sections names them
        std::string text;                 // the file as read, kept only when parts are skipped
    };
    std::optional<SlotReading> read_slot(std::int64_t slot);
    json load_reading(std::int64_t slot, SlotReading reading);

    // The auto-save's save: the record is taken now, as it stands (copying only what changed
    // since the last save), and the text, write, flush and rename go to the one writer
    // thread, in order. The end of the write is reported as a synchronous save reports it
    // (its log lines, save_completed), on the frame thread, in the first frame after it
    // (deliver_finished_saves); then `done` runs with the result. An invalid slot is
    // reported at once.
    void save_game_in_background(std::int64_t slot, const PlayerRecord& player_data,
                                 std::function<void(bool)> done = {});
    // The auto-save: as save_game_in_background, and the copies it takes of the record start
    // its marks afresh (every other save keeps them).
    void auto_save_in_background(std::int64_t slot, PlayerRecord& player_data,
                                 std::function<void(bool)> done);
    // Takes the copies of the hero record as it stands, as an auto-save would, and starts its
    // marks afresh. A load road ends with it, with the load's own cost, so the first
    // auto-save copies only what play changed since.
    void take_record_copies();
    // Waits for every background save handed over and reports them. A synchronous save,
    // a load and a delete do this first; so do quitting and the tests.
    void finish_pending_saves();
    // Reports the background saves whose write has ended; GameManager's frame step does this.
    void deliver_finished_saves() { _writer.deliver(); }
    bool has_pending_saves() const { return _writer.busy(); }
    bool has_finished_saves() const { return _writer.has_finished(); }
    // Runs on the writer thread whenever a background write ends (the app wakes its frame
    // loop with it, so the report does not wait for an unrelated frame).
    void set_on_background_write_done(std::function<void()> fn) { _writer.set_on_work_done(std::move(fn)); }
    bool has_save(std::int64_t slot) const;
    // A slot file that is there but would not load (cannot be read, not a save); it stays
    // on disk untouched until the player restores its backup or deletes it.
    bool is_damaged(std::int64_t slot) const;
    // The parts of a save that loads which are of the wrong type ("farming_data",
    // "abyss_data.player_progress", "player_data.inventory" ...; the hero's members as
    // hero_fields() types them): the load road skips them, their owners start them afresh,
    // and load_game keeps a copy of the file as damaged first.
    std::vector<std::string> skipped_sections(const json& file) const;
    // Those of the slot file as it is on disk; empty when it has none or would not load.
    std::vector<std::string> skipped_sections(std::int64_t slot) const;
    // The copy of the slot as it was before its last save, kept by every save; true only
    // when that copy would load.
    bool has_backup(std::int64_t slot) const;
    // Puts the backup back as the slot file when the backup itself loads; a copy of the
    // damaged file is kept aside. At every moment the slot or the backup still loads, so a
    // process that ends half-way loses nothing. The caller loads the slot afterwards.
    bool restore_backup(std::int64_t slot);
    bool delete_save(std::int64_t slot);
    json get_save_info(std::int64_t slot) const;
    // What the player is told for a part that skipped_sections names.
    std::string saved_part_label(std::string_view part) const;

    bool save_story_progress(std::int64_t slot, const json& progress_data);
    // A damaged file is logged and kept aside, and reads as no progress.
    json load_story_progress(std::int64_t slot);
    bool has_story_progress(std::int64_t slot) const;

    json get_global_config(const std::string& key, const json& def = nullptr) const;
    void set_global_config(const std::string& key, const json& value);

    bool has_agreed_to_terms() const;
    void set_agreed_to_terms(bool agreed);

    // Turns the record's unclaimed idle rewards into a mail; true when a mail was sent.
    bool _check_and_send_pending_idle_rewards(PlayerRecord& player_data);

    // Relative paths in the user data folder.
    static std::string slot_file(std::int64_t slot);
    static std::string story_progress_file(std::int64_t slot);
    static std::string backup_file(std::int64_t slot);
    // Where damaged copies of a file are kept, every one of them: the first as
    // <name>.damaged, each later one as <name>.damaged.0002, .0003 ..., so that the names
    // sort oldest first.
    static std::string damaged_file(const std::string& rel, std::size_t number = 1);
    // The damaged copies kept of rel, oldest first.
    static std::vector<std::string> damaged_copies(const Storage& storage, const std::string& rel);
    // Keeps text as the next damaged copy of rel, written atomically, unless the newest copy
    // already holds it; `kept_as` names the copy that holds it.
    struct KeptCopy {
        WriteResult written;
        std::string kept_as;
    };
    static KeptCopy keep_damaged_text(Storage& storage, const std::string& rel, const std::string& text);
    // The loadable save in a slot file's text, or nullopt and why not.
    static std::optional<json> read_save_file(std::string_view text, std::string* message = nullptr);
    static bool is_valid_slot(std::int64_t slot) { return slot >= 1 && slot <= MAX_SAVE_SLOTS; }

    Signal<bool, int> save_completed;
    Signal<bool, int> load_completed;

private:
    // What a slot save logs of the record, taken when its text is built.
    struct SavedFacts {
        std::string claimed_level_rewards;
        std::string silver;
    };
    static SavedFacts saved_facts(const json& player_data);
    // One slot write on the disk: the folder when it is gone, the backup of the file it
    // replaces, then the file. Runs on any thread, touching only the files; the frame
    // thread reports it.
    struct SlotWrite {
        bool old_file_checked = false; // the replaced file was read and loads
        std::string backup_warning;
        WriteResult written;
    };
    static void ensure_save_directory(Storage& storage);
    static SlotWrite write_slot_files(Storage& storage, std::int64_t slot, bool known_good,
                                      const std::string& text);
    bool write_slot(std::int64_t slot, const PlayerRecord& player_data);
    bool report_slot_write(std::int64_t slot, const SlotWrite& result, const SavedFacts& facts);
    bool report_not_an_object(std::int64_t slot);
    // What the slot file of this record is written from, taken now.
    // With settling (the record itself) the record's marks start afresh as its members are taken.
    SavedDocument take_save_document(const PlayerRecord& player_data, PlayerRecord* settling = nullptr);
    void submit_background_save(std::int64_t slot, const PlayerRecord& player_data, PlayerRecord* settling,
                                std::function<void(bool)> done);
    // A section with the copy its last save took: with a revision it is made again only when
    // that moved (under the test suite's check, compared with its fresh form when it did not).
    struct AddedSection {
        SaveSection* section;
        SavedPartPtr part;
        std::uint64_t revision = 0;
    };
    SavedPartPtr take_section(AddedSection& added, const SavingRecord& saving);
    void apply_loaded(std::int64_t slot, const json& file);
    void _load_global_config();
    void remove_leftover_temp_files();
    // Both keep the file as its next damaged copy (none when the newest copy holds it already)
    // and log where it is kept, or that it could not be: the first moves it there, the second
    // copies it and leaves it where it is.
    void keep_damaged_aside(const std::string& rel, const std::string& why);
    void keep_damaged_copy(const std::string& rel, const std::string& why);
    // The same for the file's text as it was read.
    void keep_damaged_text(const std::string& rel, const std::string& why, const std::string& text);
    void report_damaged(const std::string& rel, const std::string& why, const std::string& kept_as,
                        const std::string& cause);

    Storage& _storage;
    Clock& _clock;
    Log& _log;
    GameManager& _game;
    json _global_config = json::object();
    bool _is_initialized = false;
    // Slots whose file on disk this run wrote or loaded, so the backup needs no check.
    std::array<bool, MAX_SAVE_SLOTS + 1> _slot_known_good{};
    // What the last save took, so the next copies only what changed (frame thread only).
    SaveSnapshot _snapshot;
    std::vector<AddedSection> _sections; // in the order they were added
    // Last member: it is destroyed (and waits for its writes) before the rest.
    OrderedWriter _writer;
};

} // namespace sy
