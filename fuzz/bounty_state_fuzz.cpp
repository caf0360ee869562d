// Any text as the bounty state file: with the clock standing still, load, save, load and
// save again give the same file byte for byte, and the hero's record changes only with a
// mark.
#include "fuzz_support.h"
#include "game/exploration/bounty_system.h"

using namespace sy;
using namespace sy::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    static const json hero = [&] {
        PlayerRecord::set_reporter([](const std::string& member) {
            std::fprintf(stderr, "broken: the hero's member \"%s\" changed without a mark\n", member.c_str());
            std::abort();
        });
        w.game->game_manager().new_game();
        w.game->player().checkpoint();
        return json(w.game->player().view());
    }();
    w.game->player() = hero;
    w.game->player().checkpoint();
    w.storage.files.clear();
    w.storage.files[BountySystem::STATE_FILE] = as_text(data, size);

    BountySystem& bounties = w.game->bounty_system();
    bounties.init_systems();
    bounties.save_player_faction();
    const std::string first = w.storage.read(BountySystem::STATE_FILE).value_or("");
    w.game->player().checkpoint();
    bounties.init_systems();
    bounties.save_player_faction();
    const std::string second = w.storage.read(BountySystem::STATE_FILE).value_or("");
    w.game->player().checkpoint();
    if (first != second) std::fprintf(stderr, "first:\n%s\nsecond:\n%s\n", first.c_str(), second.c_str());
    check(first == second, "the second bounty state file differs from the first");
    return 0;
}
