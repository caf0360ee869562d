// A slot file with one section or one member of the hero replaced by any text. A slot that
// loads saves to a file which loads and saves again to the same bytes (the clock stands
// still), and every change the load makes to the hero is marked for the auto-save. A slot
// that does not load leaves the hero and the files as they were.
#include <cstring>

#include "fuzz_support.h"
#include "game/core/slot_roads.h"
#include "game/progression/character_creation_rules.h"

using namespace sy;
using namespace sy::fuzz;

namespace {
constexpr const char* SECTIONS[] = {"player_data", "game_data",    "story_data", "bounty_data",
                                    "abyss_data",  "farming_data", "version",    "timestamp"};
constexpr const char* MARK = "\"@@fuzz@@\"";

struct Slot {
    json file;                        // a new hero's slot file
    std::vector<std::string> members; // the hero's members
    json hero;                        // the record before each load
    std::map<std::string, std::string> files;
};

Slot& slot() {
    static Slot s = [] {
        World& w = world();
        PlayerRecord::set_reporter([](const std::string& member) {
            std::fprintf(stderr, "broken: the hero's member \"%s\" changed without a mark\n", member.c_str());
            std::abort();
        });
        Slot out;
        begin_new_hero(*w.game, 1);
        check(complete_creation(w.game->game_manager(), w.game->abyss_system(), w.game->save_manager(), w.log,
                                {"打手", "武士", "warrior", FREE_CAMP}),
              "a new hero does not save");
        out.file = json::parse(*w.storage.read(SaveManager::slot_file(1)));
        for (const auto& [key, value] : out.file["player_data"].items())
            out.members.push_back(key);
        out.hero = w.game->player().view();
        w.game->player().checkpoint();
        out.files = w.storage.files;
        return out;
    }();
    return s;
}

// The slot's files, each as written.
std::string files_of(const MemoryStorage& storage) {
    std::string all;
    for (const std::string& rel : {SaveManager::slot_file(1), SaveManager::story_progress_file(1)})
        all += rel + "\n" + storage.read(rel).value_or("(none)") + "\n";
    return all;
}
// Loads the slot the last save wrote and saves it again: the files it gives.
std::string load_and_save(World& w) {
    check(continue_from_slot(*w.game, 1), "a saved hero does not load");
    check(w.game->save_manager().save_game(1, w.game->player()), "a hero loaded again does not save");
    w.game->save_manager().finish_pending_saves();
    w.game->player().checkpoint();
    return files_of(w.storage);
}

// The files with the slot file's hero copies of the abyss and farm sections left out.
std::string mirrors_aside(const std::string& files) {
    const std::string slot = SaveManager::slot_file(1) + "\n";
    const std::size_t start = files.find(slot);
    const std::size_t end = files.find("\n" + SaveManager::story_progress_file(1) + "\n");
    if (start != 0 || end == std::string::npos) return files;
    auto doc = json::parse(files.substr(slot.size(), end - slot.size()), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc["player_data"].is_object()) return files;
    doc["player_data"].erase("abyss_system");
    doc["player_data"].erase("farming_data");
    return dump_json(doc) + files.substr(end);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    World& w = world();
    Slot& s = slot();
    const std::size_t pick = data[0];
    const std::string value = as_text(data + 1, size - 1);

    json file = s.file;
    const std::size_t n_sections = std::size(SECTIONS);
    if (pick < n_sections)
        file[SECTIONS[pick]] = "@@fuzz@@";
    else
        file["player_data"][s.members[(pick - n_sections) % s.members.size()]] = "@@fuzz@@";
    std::string text = dump_json(file);
    text.replace(text.find(MARK), std::strlen(MARK), value);

    w.storage.files = s.files;
    w.storage.files[SaveManager::slot_file(1)] = text;
    w.game->player() = s.hero;
    w.game->player().checkpoint();
    const auto files_before = w.storage.files;

    if (!continue_from_slot(*w.game, 1)) {
        check(w.game->player().view() == s.hero, "a slot that does not load changes the hero");
        // A damaged file is put aside whole; nothing else may change.
        auto files_after = w.storage.files;
        const std::string suffix = SaveManager::damaged_file("");
        for (const auto& [rel, kept] : w.storage.files) {
            if (!rel.ends_with(suffix) || files_before.count(rel)) continue;
            const std::string from = rel.substr(0, rel.size() - suffix.size());
            files_after[from] = kept;
            files_after.erase(rel);
        }
        check(files_after == files_before, "a slot that does not load changes the files");
        return 0;
    }
    SaveManager& saves = w.game->save_manager();
    check(saves.save_game(1, w.game->player()), "a loaded hero does not save");
    saves.finish_pending_saves();
    const std::string first = files_of(w.storage);
    const std::string second = load_and_save(w);
    if (first == second) return 0;
    // The hero's own copies of the abyss's refresh time and of the farm are written by
    // their services only when these act (or by a load, from the sections), so a file
    // whose sections lack them gets them one load later; everything else is equal at once,
    // and a third round changes nothing.
    if (mirrors_aside(first) != mirrors_aside(second))
        std::fprintf(stderr, "first:\n%s\nsecond:\n%s\n", first.c_str(), second.c_str());
    check(mirrors_aside(first) == mirrors_aside(second), "the second save differs from the first");
    const std::string third = load_and_save(w);
    if (third != second) std::fprintf(stderr, "second:\n%s\nthird:\n%s\n", second.c_str(), third.c_str());
    check(third == second, "the third save differs from the second");
    return 0;
}
