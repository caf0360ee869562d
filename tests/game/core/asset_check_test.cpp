// Every asset the code can ask for ships in the content folder, or the README says why
// not. The paths are gathered from the code itself: each string literal in src/ that names
// a file under assets/ or shaders/, so a new one that ships nothing fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace sy {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = SHUANGYU_CONTENT_DIR;
const fs::path kRepo = kContent.parent_path();

// Named by the code but not shipped, each for a reason the README's "What the game does
// not do" gives; the README names each prefix.
struct NotShipped {
    const char* prefix;
    const char* why;
};
const NotShipped kNotShipped[] = {
    {"assets/fonts/", "Debian's Noto fonts stand in, and the log says so"},
    {"assets/audio/bgm/main_", "page music: play_bgm plays nothing"},
    {"assets/audio/bgm/floor_battle.mp3", "page music: play_bgm plays nothing, and its screen never opens"},
    {"assets/audio/bgm/theme_", "only the music screens name them, and no control opens those"},
    {"assets/audio/sfx/", "play_sfx is reached only from play_ui_sound, which nothing calls"},
    {"assets/audio/ambient/", "nothing calls play_ambient"},
};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The string literals of a C++ source, comments skipped; escapes kept as written (no
// asset path has any).
std::vector<std::string> string_literals(const std::string& src) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (src[i] == '\'') {
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
        } else if (src[i] == '"') {
            if (i > 0 && src[i - 1] == 'R') { // a raw literal: R"delim( ... )delim"
                const std::size_t open = src.find('(', i);
                const std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
                const std::size_t end = src.find(close, open);
                if (end == std::string::npos) break;
                out.push_back(src.substr(open + 1, end - open - 1));
                i = end + close.size() - 1;
                continue;
            }
            std::string lit;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < src.size()) lit += src[i++];
                lit += src[i];
            }
            out.push_back(lit);
        }
    }
    return out;
}

// Asset literals of src/, each with the first file that names it.
std::map<std::string, std::string> asset_literals() {
    std::map<std::string, std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(kRepo / "src")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        for (const std::string& lit : string_literals(read_file(e.path())))
            if (lit.rfind("assets/", 0) == 0 || lit.rfind("shaders/", 0) == 0)
                found.emplace(lit, fs::relative(e.path(), kRepo).string());
    }
    return found;
}

// A printf pattern ("assets/x/%s.mp3") as a pattern over content paths.
std::regex pattern_of(const std::string& lit) {
    std::string re;
    for (std::size_t i = 0; i < lit.size(); ++i) {
        if (lit[i] == '%' && i + 1 < lit.size()) {
            const char f = lit[++i];
            re += f == 'd' ? "[0-9]+" : ".+";
        } else {
            if (std::string(".[]()*+?^$\\|{}").find(lit[i]) != std::string::npos) re += '\\';
            re += lit[i];
        }
    }
    return std::regex(re);
}

bool some_content_matches(const std::regex& re) {
    for (const auto& e : fs::recursive_directory_iterator(kContent))
        if (e.is_regular_file() && std::regex_match(fs::relative(e.path(), kContent).generic_string(), re))
            return true;
    return false;
}

std::string readme_section() {
    const std::string readme = read_file(kRepo / "README.md");
    const std::size_t at = readme.find("## What the game does not do");
    if (at == std::string::npos) return {};
    const std::size_t end = readme.find("\n## ", at + 1);
    return readme.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

const NotShipped* not_shipped(const std::string& lit) {
    for (const NotShipped& n : kNotShipped)
        if (lit.rfind(n.prefix, 0) == 0) return &n;
    return nullptr;
}

TEST(AssetCheck, EveryAssetTheCodeNamesShipsOrTheReadmeSaysWhy) {
    const auto literals = asset_literals();
    // The scan finds what it must: a sample of paths the game is known to ask for.
    for (const char* known :
         {"assets/images/bg.png", "assets/audio/bgm/parry_hint.mp3", "assets/images/jyw_bg.jpg",
          "assets/video/start.ogv", "assets/fonts/Twemoji.ttf"})
        EXPECT_TRUE(literals.count(known)) << known;

    for (const auto& [lit, file] : literals) {
        SCOPED_TRACE(lit + " (" + file + ")");
        if (not_shipped(lit)) {
            EXPECT_FALSE(lit.find('%') == std::string::npos && fs::exists(kContent / lit))
                << "ships now: take it off the not-shipped list and the README";
            continue;
        }
        if (lit.find('%') != std::string::npos)
            EXPECT_TRUE(some_content_matches(pattern_of(lit))) << "no file fits the pattern";
        else if (lit.back() == '/')
            EXPECT_TRUE(fs::is_directory(kContent / lit) && !fs::is_empty(kContent / lit))
                << "no such folder";
        else
            EXPECT_TRUE(fs::is_regular_file(kContent / lit) && fs::file_size(kContent / lit) > 0)
                << "not shipped";
    }

    const std::string readme = readme_section();
    ASSERT_FALSE(readme.empty());
    for (const NotShipped& n : kNotShipped) {
        SCOPED_TRACE(n.prefix);
        bool named = false;
        for (const auto& [lit, file] : literals)
            named |= lit.rfind(n.prefix, 0) == 0;
        EXPECT_TRUE(named) << "no code asks for it any more: take it off the list";
        EXPECT_NE(readme.find(n.prefix), std::string::npos)
            << "the README does not say why (" << n.why << ")";
    }
}

} // namespace
} // namespace sy
