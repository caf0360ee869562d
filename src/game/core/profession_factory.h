#pragma once
#include <optional>
#include <string>

#include "game/core/profession.h"
#include "platform/json.h"

namespace sy {

class Log;
class Storage;
struct ContentFolder;

// Profession records of data/classes/.
class ProfessionFactory {
public:
    static constexpr const char* CLASSES_DIR = "data/classes";

    ProfessionFactory(Log& log, Storage& storage) : _log(log), _storage(storage) {}
    // Loads the folder once; later calls do nothing.
    void init_systems();
    // The same from the folder already read (start-up shares the content tables' reading).
    void init_systems(const ContentFolder& folder);
    // Empties the tables and loads the folder again.
    void reload();

    // By id when the id is not empty (the name is then ignored), else by name.
    std::optional<Profession> create_profession(const std::string& profession_id = "",
                                                const std::string& profession_name = "");
    std::optional<Profession> create_profession_by_id(const std::string& profession_id) {
        return create_profession(profession_id, "");
    }
    std::optional<Profession> create_profession_by_name(const std::string& profession_name) {
        return create_profession("", profession_name);
    }

    const json& get_all_professions() const { return professions_data; }
    json get_profession_ids() const;
    json get_profession_names() const;
    bool is_initialized() const { return _is_initialized; }

    // Records in load order; id -> record and name -> record (a later record wins).
    json professions_data = json::array();
    json professions_by_id = json::object();
    json professions_by_name = json::object();

private:
    void load_folder();
    void load_folder(const ContentFolder& folder);

    Log& _log;
    Storage& _storage;
    bool _is_initialized = false;
};

} // namespace sy
