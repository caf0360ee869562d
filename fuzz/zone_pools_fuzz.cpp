// Any text as the zone pools: the file rule of content loaders, and an exploration of
// every zone at every difficulty draws from them.
#include "fuzz_support.h"
#include "game/core/data_manager.h"
#include "game/exploration/exploration_encounters.h"

using namespace sy;
using namespace sy::fuzz;

namespace {
constexpr const char* POOLS_FILE = "data/encounters/zone_pools.json";
}

// Each input is used twice: check_content_rule loads it through a fresh DataManager and compares
// dumps, then the same text feeds the monster draws.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    DataManager& dm = w.game->data_manager();
    w.ensure_hero();
    const std::string text = as_text(data, size);
    auto put = [&](const std::string* file) { w.put_content(POOLS_FILE, file); };
    check_content_rule(text, [&](const std::string* file, CaptureLog& log) {
        put(file);
        DataManager tables(log, w.storage, w.game->farming_system());
        return dump_json(tables.load_json_file(POOLS_FILE));
    });

    // The rule check calls put with files of its own choosing, so the input is put back before the
    // pools are read for the draws.
    put(&text);
    CaptureLog log;
    DataManager tables(log, w.storage, w.game->farming_system());
    // The table goes into dm because explore was given dm, not the local loader; each input
    // overwrites the previous one's pools.
    dm.encounter_data["zone_pools"] = tables.load_json_file(POOLS_FILE);
    ExplorationEncounters explore(w.game->game_manager(), dm, w.rng, log);
    for (const ZoneEntry& zone : ZONE_ID_MAP) {
        explore._current_zone = zone.zone;
        for (const DifficultyEntry& d : DIFFICULTIES) {
            explore._current_difficulty = d.id;
            (void)explore._match_monster_for_exploration();
        }
    }
    return 0;
}
