#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/monster.h"
#include "platform/json.h"

namespace sy {

class Log;
class Storage;
struct ContentFile;
struct MonsterTables;

// The list and both indexes load_monsters makes of a monster file's top-level object.
MonsterTables build_monster_tables(const json& file_object);

// Monster entries of the content and the level-scaled monsters built from them.
class MonsterFactory {
public:
    static constexpr const char* MONSTERS_FILE = "data/monsters.json";

    MonsterFactory(Log& log, Storage& storage) : _log(log), _storage(storage) {}
    void init_systems() { load_monsters(); }
    // Reads the monster file and rebuilds the list and both indexes.
    void load_monsters();
    // The same from a file already read (start-up shares the content tables' reading).
    void load_monsters(const ContentFile& file);
    // The same taking tables already built from that file, when given.
    void load_monsters(const ContentFile& file, MonsterTables* built);
    void reload() { load_monsters(); }

    // By id when the id is not empty (the name is then ignored), else by name. A target
    // level above 0 scales an entry that has "level_scaling".
    std::optional<Monster> create_monster(const std::string& monster_id = "",
                                          const std::string& monster_name = "",
                                          std::int64_t target_level = -1);
    std::optional<Monster> create_monster_by_id(const std::string& monster_id) {
        return create_monster(monster_id, "", -1);
    }
    std::optional<Monster> create_monster_by_name(const std::string& monster_name) {
        return create_monster("", monster_name, -1);
    }
    // The tiered scaled record, or the entry itself when it does not scale.
    json apply_level_scaling(const json& monster_data, std::int64_t target_level) const;

    const json& get_all_monsters() const { return monsters_data; }
    json get_monster_ids() const;
    json get_monster_names() const;
    // Entries, in file order, whose "type" equals m_type.
    json get_monsters_by_type(const std::string& m_type) const;

    // Entries in file order; id -> entry and name -> entry (a later entry wins).
    json monsters_data = json::array();
    json monsters_by_id = json::object();
    json monsters_by_name = json::object();

private:
    Log& _log;
    Storage& _storage;
};

} // namespace sy
