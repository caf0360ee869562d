/*
 * Reads the sources of src/game and src/platform as text and reports the includes that break the
 * layering. layering_faults collects the files, takes each file's standing from its path, resolves
 * its includes to real files below src and judges each pair by folder rank. One test runs this on
 * the real source tree; the other writes small temporary trees and compares the messages with
 * expected fragments. Files are sorted and lines read from top to bottom, which gives the messages
 * the fixed order the second test relies on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_game.h"

namespace sy {
namespace {

namespace fs = std::filesystem;

// The subsystem folders of src/game, lowest first: a file may include its own folder and the
// folders before it, never one after it.
constexpr std::array<std::string_view, 11> FOLDER_ORDER = {
    "core",     "gear",        "progression", "collection", "battle",   "relics",
    "ambience", "exploration", "story",       "farming",    "training",
};

// The wiring of the whole game, which may include any folder (paths below src/).
constexpr std::array<std::string_view, 6> WIRING = {
    "game/game.h",
    "game/game.cpp",
    "game/core/slot_roads.h",
    "game/core/slot_roads.cpp",
    "game/battle/game_battle_services.h",
    "game/battle/game_battle_services.cpp",
};

// The index in FOLDER_ORDER, so core is 0 and training is 10, with -1 for an unlisted folder. Test
// for -1 before comparing ranks, since it would otherwise pass as lower than core.
int rank_of(std::string_view folder) {
    const auto it = std::find(FOLDER_ORDER.begin(), FOLDER_ORDER.end(), folder);
    return it == FOLDER_ORDER.end() ? -1 : static_cast<int>(it - FOLDER_ORDER.begin());
}

// Compares the whole path below src, so a file of the same name in another folder is not wiring.
// The path needs forward slashes, as below() returns it.
bool is_wiring(const std::string& rel) {
    return std::find(WIRING.begin(), WIRING.end(), rel) != WIRING.end();
}

// The path of p below src, with forward slashes; empty when p lies outside src.
std::string below(const fs::path& src, const fs::path& p) {
    // Both sides are normalised first because lexically_relative compares the parts of the paths
    // without looking at the disk. With src at /a/src, the path /a/src/../lib/x.h becomes
    // /a/lib/x.h and yields ../lib/x.h, which the next line rejects.
    const fs::path rel = p.lexically_normal().lexically_relative(src.lexically_normal());
    // An empty result means that no relative form exists; it is tested first because begin() of an
    // empty path must not be dereferenced.
    if (rel.empty() || *rel.begin() == "..") return {};
    return rel.generic_string();
}

// Without a slash, find gives npos and substr returns the whole name, so a file directly below src
// is its own first part.
std::string first_part(const std::string& rel) { return rel.substr(0, rel.find('/')); }

// "game/relics/x.h" -> "relics"; "game/game.h" -> "" (the top of src/game).
std::string game_folder(const std::string& rel) {
    // Only the folder directly below the first part counts: game/battle/a/x.h gives battle,
    // however deep the file lies.
    const std::string rest = rel.substr(rel.find('/') + 1);
    const auto slash = rest.find('/');
    return slash == std::string::npos ? std::string() : rest.substr(0, slash);
}

// Where an include lands below src, as the compiler finds it: beside the including file
// first, then from src (the one include folder of the game's libraries). A name found in
// neither (a library's header) gives "".
std::string resolve(const fs::path& src, const fs::path& includer, const std::string& name) {
    for (const fs::path& base : {includer.parent_path(), src}) {
        // Normalising folds the dots away, so game/battle/../relics/relic.h becomes
        // game/relics/relic.h and its folder can be read from the path.
        const fs::path candidate = (base / name).lexically_normal();
        // A file found outside src ends the search as well and gives an empty string, which the
        // caller skips like a library header.
        if (fs::is_regular_file(candidate)) return below(src, candidate);
    }
    return {};
}

// Every include under src/game and src/platform that breaks the layering, one message each.
std::vector<std::string> layering_faults(const fs::path& src) {
    // Group 1 is the name between the quotes or angle brackets. The anchor allows only white space
    // before the #, which keeps out lines that start with //.
    static const std::regex include_line(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> faults;

    std::vector<fs::path> files;
    for (const char* layer : {"game", "platform"}) {
        // The small test trees may lack one of the two folders, and recursive_directory_iterator
        // throws when its folder does not exist.
        if (!fs::is_directory(src / layer)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(src / layer)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes the list of faults the same on
    // each run.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const std::string rel = below(src, file);
        const bool in_game = first_part(rel) == "game";
        const std::string folder = in_game ? game_folder(rel) : std::string();
        const bool wiring = in_game && is_wiring(rel);
        // A file without a rank is reported once for its place and its includes are not read, as
        // there is nothing to compare them with. Wiring is exempt because game/game.h has no
        // folder and would be reported here.
        if (in_game && !wiring) {
            if (folder.empty()) {
                faults.push_back("src/" + rel + " lies at the top of src/game, which holds only the wiring");
                continue;
            }
            if (rank_of(folder) < 0) {
                faults.push_back("src/" + rel + ": the folder " + folder +
                                 " has no place in the folder order");
                continue;
            }
        }

        std::ifstream in(file);
        std::string line;
        // The increment sits in the loop header, so lines left through continue are counted too
        // and number stays the line's true position, starting at 1.
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include_line)) continue;
            const std::string target = resolve(src, file, m[1].str());
            if (target.empty()) continue;
            const std::string where = "src/" + rel + ":" + std::to_string(number);
            const std::string layer = first_part(target);
            // Only the two layers were collected, so a file that is not in game belongs to the
            // platform.
            if (!in_game) {
                if (layer != "platform")
                    faults.push_back(where + " (platform) includes " + target + " (" + layer +
                                     "): the platform includes only itself");
                continue;
            }
            // Comes before the exemption for wiring below, so the wiring too is kept from
            // including ui and app files.
            if (layer == "ui" || layer == "app") {
                faults.push_back(where + " (" + (wiring ? "wiring" : folder) + ") includes " + target + " (" +
                                 layer + "): the game includes no " + layer + " file");
                continue;
            }
            // Includes of the platform end here as allowed, and so do those of the wiring; only a
            // ranked file that includes a game file goes on.
            if (layer != "game" || wiring) continue;
            const std::string to = game_folder(target);
            // An empty folder means a target at the top of src/game. Wiring that lies in a folder,
            // such as game/core/slot_roads.h, is judged by that folder's rank instead.
            if (to.empty()) {
                faults.push_back(where + " (" + folder + ") includes " + target +
                                 " (the wiring): only the wiring includes it");
                continue;
            }
            // From battle (rank 4), gear (1) passes and relics (5) is a fault. A target in an
            // unlisted folder is passed over, since its .h and .cpp files are reported for their
            // own place.
            if (to == folder || rank_of(to) < 0 || rank_of(to) < rank_of(folder)) continue;
            faults.push_back(where + " (" + folder + ") includes " + target + " (" + to +
                             "), which stands above it in the folder order");
        }
    }
    return faults;
}

// Each message starts on a new line, so the list stands apart from the text gtest prints before
// it.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += "\n  " + l;
    return out;
}

TEST(IncludeOrder, TheGameFollowsTheFolderOrder) {
    // SHUANGYU_SOURCE_DIR must name the folder that directly holds game and platform, since a
    // layer folder that is not found is skipped without a message.
    const std::vector<std::string> faults = layering_faults(SHUANGYU_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The check itself, on small trees: what it must catch and what it must let through.
TEST(IncludeOrder, CheckCatchesEveryWayAroundTheOrder) {
    // The path is taken below the temporary src folder. The text may be empty, because an include
    // target only has to exist.
    struct File {
        const char* path;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        std::vector<std::string> expected; // each names a fault, in order; none for a clean tree
    };
    const File gear_h{"game/gear/gear.h", "#pragma once\n"};
    const File relic_h{"game/relics/relic.h", "#pragma once\n"};
    // The expected faults follow the sorted paths, not the order in which a case lists its files:
    // game/core/a.cpp is reported before game/game.cpp although it is written after it.
    const Case cases[] = {
        {"a lower folder and the platform are fine",
         {gear_h,
          {"platform/log.h", ""},
          {"game/battle/fight.cpp", "#include <vector>\n#include \"game/gear/gear.h\"\n"
                                    "#include \"platform/log.h\"\n#include \"game/battle/fight.h\"\n"},
          {"game/battle/fight.h", ""}},
         {}},
        {"an upward include names the file, the line and both folders",
         {relic_h, {"game/battle/fight.cpp", "#include <vector>\n\n  #  include \"game/relics/relic.h\"\n"}},
         {"src/game/battle/fight.cpp:3 (battle) includes game/relics/relic.h (relics), which stands above "
          "it"}},
        {"a relative path is followed to where it lands",
         {relic_h, {"game/battle/fight.cpp", "#include \"../relics/relic.h\"\n"}},
         {"src/game/battle/fight.cpp:1 (battle) includes game/relics/relic.h (relics)"}},
        {"a line that is only a comment includes nothing",
         {relic_h, {"game/battle/fight.cpp", "// #include \"game/relics/relic.h\"\n"}},
         {}},
        {"the wiring includes any folder, and no one else includes the game",
         {relic_h,
          {"game/game.h", "#include \"game/relics/relic.h\"\n"},
          {"game/core/slot_roads.cpp", "#include \"game/relics/relic.h\"\n"},
          {"game/gear/kit.cpp", "#include \"game/game.h\"\n"}},
         {"src/game/gear/kit.cpp:1 (gear) includes game/game.h (the wiring)"}},
        {"the game reaches neither the screens nor the app",
         {{"ui/kit/button.h", ""},
          {"app/main.cpp", ""},
          {"game/game.cpp", "#include \"ui/kit/button.h\"\n"},
          {"game/core/a.cpp", "#include \"app/main.cpp\"\n"}},
         {"src/game/core/a.cpp:1 (core) includes app/main.cpp (app)",
          "src/game/game.cpp:1 (wiring) includes ui/kit/button.h (ui)"}},
        {"the platform includes only itself",
         {gear_h,
          {"ui/kit/button.h", ""},
          {"platform/clock.h", "#include \"platform/log.h\"\n"},
          {"platform/log.h", "#include \"game/gear/gear.h\"\n#include \"ui/kit/button.h\"\n"}},
         {"src/platform/log.h:1 (platform) includes game/gear/gear.h (game)",
          "src/platform/log.h:2 (platform) includes ui/kit/button.h (ui)"}},
        {"a file outside the ordered folders is named",
         {{"game/minigames/cards.cpp", ""}, {"game/loose.cpp", ""}},
         {"src/game/loose.cpp lies at the top of src/game",
          "src/game/minigames/cards.cpp: the folder minigames"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder, so the files of one tree are not counted in the next.
        test::TempDir src("sy-includes");
        for (const File& f : c.files)
            src.write(f.path, f.text);
        const std::vector<std::string> faults = layering_faults(src.path());
        // Must stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(faults.size(), c.expected.size()) << joined(faults);
        // A fragment is enough, so an expected text may leave off the end of a message, but it
        // must match the fault at its own position.
        for (std::size_t i = 0; i < faults.size(); ++i)
            EXPECT_NE(faults[i].find(c.expected[i]), std::string::npos) << faults[i];
    }
}

} // namespace
} // namespace sy
