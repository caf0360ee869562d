#pragma once
#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/file_key_order.h"
#include "platform/json.h"
#include "platform/signal.h"

namespace sy {

class CropTableReceiver;
class Log;

// Why a text is not a JSON object: the parser's message and the 1-based line.
struct JsonReadError {
    std::string message;
    std::int64_t line = 0;
};
// Parses a content file's text into its top-level object. On failure (bad syntax, or a
// top level that is not an object) gives nullopt and fills error; never throws.
std::optional<json> parse_content_object(std::string_view text, JsonReadError& error);

class Storage;

// A content file read and parsed once, for every service that takes its rows.
struct ContentFile {
    enum class Status { Ok, Missing, Unreadable, Malformed };
    Status status = Status::Missing;
    json object = json::object(); // the top-level object; empty unless Ok
    JsonReadError error;          // when Malformed
    FileKeyOrder key_order;       // when read keeping it
};
// keep_order: also keeps the file's key order, from the same parse.
ContentFile read_content_file(Storage& storage, const std::string& rel, bool keep_order = false);

// The monster list and its two indexes as the monster factory builds them from the monster
// file (build_monster_tables in monster_factory.h).
struct MonsterTables {
    json list = json::array();
    json by_id = json::object();
    json by_name = json::object();
};

// The JSON files straight inside a content folder, each read and parsed once, in the
// order the folder lists them.
struct ContentFolder {
    struct Entry {
        std::string rel; // "data/classes/jinyiwei.json"
        ContentFile file;
    };
    bool exists = false;
    std::vector<Entry> files;
};
ContentFolder read_content_folder(Storage& storage, const std::string& dir);

// Every content table, loaded once at start-up and never written.
class DataManager {
public:
    // Tables that other services also read in file order.
    static constexpr const char* SEASONS_FILE = "data/weather/seasons.json";
    static constexpr const char* COLLECTIBLES_FILE = "data/collectibles.json";

    // The farm takes its crop table from load_farming.
    DataManager(Log& log, Storage& storage, CropTableReceiver& farming)
        : _log(log), _storage(storage), _farming(farming) {}
    // Starts reading and parsing the content files on a thread of their own, so that
    // start-up builds the window meanwhile; the next load_all_data takes what it read and
    // reports it as if read then.
    void read_ahead();
    void load_all_data();
    void init_systems() { load_all_data(); }
    // Reads a content file ("data/monsters.json"); an empty object on any failure, with
    // its error line.
    json load_json_file(const std::string& file_path);
    // Replaces the codex by freshly built tables.
    void init_encyclopedia_data();

    // The row itself (first match), or an empty object.
    const json& get_encyclopedia_item(const std::string& category, const std::string& item_name) const;
    std::int64_t get_equipment_durability(const std::string& equipment_type,
                                          const std::string& item_name) const;
    json get_class_data(const std::string& class_id) const;
    json get_monster_data(const std::string& monster_id) const;
    json get_item_data(const std::string& item_id) const;
    const json& get_all_classes() const { return classes_data; }
    const json& get_all_monsters() const { return monsters_data; }
    const json& get_all_items() const { return items_data; }
    bool is_data_loaded() const { return _data_loaded; }
    // Monster ids in the order of the monster file (json objects sort their keys).
    const std::vector<std::string>& monster_ids_in_file_order() const { return _monster_order; }
    // The monster file as the last load read it; the monster factory builds from it.
    const ContentFile& monster_file() const { return _monster_file; }
    // The monster factory's tables built from that file on the content thread, once; none
    // when the load read it itself or they were taken.
    std::optional<MonsterTables> take_monster_tables();
    // The key order of a file read in file order (the seasons, collectibles and crop
    // tables) as the last load read it; nullptr before any load.
    const FileKeyOrder* key_order(const std::string& rel) const;
    // That order, or the file's read now when no load kept it.
    FileKeyOrder key_order_or_read(const std::string& rel) const;
    // The class folder as the last load read it; the profession factory builds from it.
    const ContentFolder& class_folder() const { return _class_folder; }

    json classes_data = json::object();
    json monsters_data = json::object();
    json items_data = json::object();
    json equipment_data = json::object();
    json weather_data = json::object();
    json abyss_data = json::object();
    json bounty_data = json::object();
    json encounter_data = json::object();
    json map_data = json::object();
    json martial_arts_data = json::object();
    json stroll_data = json::object();
    json collectibles_data = json::object();
    json farming_data = json::object();
    json encyclopedia_data = json::object();
    Signal<> data_loaded;

private:
    bool _data_loaded = false;
    // The monster table keyed by id, and the ids in file order.
    struct MonsterIndex {
        json rows = json::object();
        std::vector<std::string> order;
    };
    struct ReadAhead {
        ContentFolder class_folder;
        std::map<std::string, ContentFile> files;
        // Built from what was read, on the same thread.
        MonsterIndex monsters;
        std::optional<MonsterTables> monster_tables;
        json encyclopedia;
    };
    // A content file from the read-ahead when it holds one, else read now.
    ContentFile read(const std::string& rel);
    void load_classes(std::optional<ContentFolder> read_before);
    void load_monsters();
    void load_items();
    void load_equipment();
    void load_weather();
    void load_abyss();
    void load_bounties();
    void load_encounters();
    void load_map();
    void load_martial_arts();
    void load_strolls();
    void load_collectibles();
    void load_farming();

    void report_content_file(const std::string& file_path, const ContentFile& file);
    void use_encyclopedia(json tables);

    Log& _log;
    Storage& _storage;
    CropTableReceiver& _farming;
    std::vector<std::string> _monster_order;
    ContentFile _monster_file;
    ContentFolder _class_folder;
    std::future<ReadAhead> _ahead; // waited for by its destructor
    // What the read-ahead gave, during the load that takes it; each piece is moved out
    // as its table is loaded.
    std::optional<ReadAhead> _taken;
    std::optional<MonsterTables> _monster_tables; // built from _monster_file
    std::map<std::string, FileKeyOrder> _key_orders;
};

} // namespace sy
