// Any text as the monster table: the file rule of content loaders, and every monster it
// gives can be made at any level.
#include <limits>

#include "fuzz_support.h"
#include "game/core/monster_factory.h"

using namespace sy;
using namespace sy::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    const std::string text = as_text(data, size);
    // Each load gets its own factory, so no monster from the table before it can slip into the
    // comparison.
    check_content_rule(text, [&](const std::string* file, CaptureLog& log) {
        if (file)
            w.storage.content[MonsterFactory::MONSTERS_FILE] = *file;
        else
            w.storage.content.erase(MonsterFactory::MONSTERS_FILE);
        MonsterFactory factory(log, w.storage);
        factory.load_monsters();
        // The list goes back under "monsters" because the rule accepts only a JSON object as a
        // file.
        return dump_json(json{{"monsters", factory.monsters_data}});
    });

    CaptureLog log;
    MonsterFactory factory(log, w.storage);
    // The rule check may have left its rewritten table here, so the input is stored again before
    // the load.
    w.storage.content[MonsterFactory::MONSTERS_FILE] = text;
    factory.load_monsters();
    std::size_t made = 0;
    for (const auto& [id, entry] : factory.monsters_by_id.items()) {
        // At most 16 monsters at 5 levels each, 80 creations, however long the table is.
        if (++made > 16) break;
        for (std::int64_t level : {std::int64_t{-1}, std::int64_t{1}, std::int64_t{37}, std::int64_t{100},
                                   std::numeric_limits<std::int64_t>::max()})
            (void)factory.create_monster(id, "", level);
    }
    return 0;
}
