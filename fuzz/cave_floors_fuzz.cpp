// Any text as the cave's floor file of the abyss: the file rule of content loaders (the
// abyss takes any JSON there, since it only keeps it).
#include "fuzz_support.h"
#include "game/exploration/abyss_system.h"

using namespace sy;
using namespace sy::fuzz;

namespace {
constexpr const char* CAVE_FILE = "data/encounters/luoxia_cave_abyss.json";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    check_content_rule(
        as_text(data, size),
        [&](const std::string* file, CaptureLog& log) {
            if (file)
                w.storage.content[CAVE_FILE] = *file;
            else
                w.storage.content.erase(CAVE_FILE);
            AbyssSystem abyss(w.game->game_manager(), w.game->data_manager(), w.storage, w.clock, w.rng, log);
            abyss.load_data();
            return dump_json(abyss.monster_pool());
        },
        true);
    return 0;
}
