#pragma once
#include <string>

#include "platform/json.h"

namespace sy {

class Game;

// The relic catalogue and the hero's relics. The live relic state is the very
// dictionary stored under the record's "relics", looked up again on every use.
class RelicManager {
public:
    explicit RelicManager(Game& game) : game_(game) {}
    void init_systems();
    void _load_player_relics();
    // A slot load: the loaded record's relic state becomes the live one.
    void reload_from_save() { _load_player_relics(); }
    void save_player_relics();
    std::string get_equipped_relic() const;
    json get_relic_by_id(const std::string& relic_id) const;
    std::int64_t get_relic_level(const std::string& relic_id) const;
    // The current save's owned relics: id -> {level, count}.
    json get_owned_relics() const { return get_object(relic_state(), "owned"); }
    // The catalogue's relic records in file order; empty when there is no catalogue.
    json get_all_relics() const;
    // Grants the relic at level 1, or turns a duplicate into rift particles (100 for
    // rarity 4, 2000 otherwise). {is_duplicate, converted_particles, is_new}.
    json own_relic(const std::string& relic_id);

    static json default_relic_state();
    const json& catalogue() const { return catalogue_; }

private:
    const json& relic_state() const;
    json& live_relic_state();

    Game& game_;
    json catalogue_ = json::object();
    // Kept for a record that has no "relics" yet (a new hero): written at the next change.
    json detached_state_ = default_relic_state();
};

} // namespace sy
