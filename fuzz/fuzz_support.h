#pragma once
// What every fuzz target shares: a storage held in memory (the shipped content read once,
// the user folder empty), a log that is counted, a whole game started on them, and the
// check that stops the run on a broken rule.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/platform.h"

namespace sy::fuzz {

// A broken rule: libFuzzer reports the abort with the input that caused it.
inline void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

class MemoryStorage final : public Storage {
public:
    std::map<std::string, std::string> content;
    std::map<std::string, std::string> files;
    std::set<std::string> dirs;

    // Takes the text folders of the shipped content (the assets are never parsed).
    void load_shipped_content(const std::filesystem::path& root) {
        namespace fs = std::filesystem;
        for (const char* top : {"data", "story", "resources"}) {
            std::error_code ec;
            for (fs::recursive_directory_iterator it(root / top, ec), end; !ec && it != end;
                 it.increment(ec)) {
                if (!it->is_regular_file()) continue;
                std::ifstream in(it->path(), std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                content[fs::relative(it->path(), root).generic_string()] = text.str();
            }
        }
    }

    std::optional<std::string> read_content(const std::string& rel) const override {
        return find(content, rel);
    }
    bool content_exists(const std::string& rel) const override { return content.count(rel) > 0; }
    std::vector<std::string> list_content(const std::string& dir) const override {
        return children(content, dir);
    }
    bool content_dir_exists(const std::string& dir) const override { return !children(content, dir).empty(); }
    std::string content_path(const std::string& rel) const override { return "/content/" + rel; }

    bool exists(const std::string& rel) const override { return files.count(rel) || dirs.count(rel); }
    std::optional<std::string> read(const std::string& rel) const override { return find(files, rel); }
    std::vector<std::string> list(const std::string& dir) const override { return children(files, dir); }
    bool make_dir(const std::string& rel) override {
        dirs.insert(rel);
        return true;
    }
    bool remove(const std::string& rel) override { return files.erase(rel) > 0; }
    std::optional<FileStat> stat(const std::string& rel) const override {
        auto it = files.find(rel);
        if (it == files.end()) return std::nullopt;
        return FileStat{static_cast<std::int64_t>(it->second.size()), 0};
    }
    WriteResult write_atomic(const std::string& rel, const std::string& text) override {
        files[rel] = text;
        return WriteResult::success();
    }
    WriteResult copy_atomic(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return WriteResult::failure("读取源文件", 2);
        files[to] = it->second;
        return WriteResult::success();
    }
    bool move(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return false;
        std::string text = std::move(it->second);
        files.erase(it);
        files[to] = std::move(text);
        return true;
    }
    std::string user_path(const std::string& rel) const override { return "/user/" + rel; }

private:
    static std::optional<std::string> find(const std::map<std::string, std::string>& in,
                                           const std::string& rel) {
        auto it = in.find(rel);
        if (it == in.end()) return std::nullopt;
        return it->second;
    }
    // The names straight below dir, files and folders alike.
    static std::vector<std::string> children(const std::map<std::string, std::string>& in,
                                             const std::string& dir) {
        const std::string prefix = dir.empty() ? "" : dir + "/";
        std::set<std::string> names;
        for (auto it = in.lower_bound(prefix); it != in.end() && it->first.starts_with(prefix); ++it) {
            const std::string rest = it->first.substr(prefix.size());
            names.insert(rest.substr(0, rest.find('/')));
        }
        return {names.begin(), names.end()};
    }
};

class NullVibrator final : public Vibrator {
public:
    void vibrate(int) override {}
};

// The warnings and errors since the last clear().
inline int complaints(const CaptureLog& log) {
    int n = 0;
    for (const auto& e : log.entries())
        n += e.level != LogLevel::Info;
    return n;
}

// Prints the lines of a broken case, for the report.
inline void show(const CaptureLog& log) {
    for (const auto& e : log.entries())
        std::fprintf(stderr, "  log: %s\n", e.line.c_str());
}

// A whole game on the shipped content in memory and a fixed clock, started once per run.
struct World {
    ManualClock clock{1767196800.0};
    SeededRandom rng{1};
    CaptureLog log;
    NullVibrator vibrator;
    MemoryStorage storage;
    std::unique_ptr<Game> game;

    World() {
        storage.load_shipped_content(SHUANGYU_CONTENT_DIR);
        game = std::make_unique<Game>(Platform{clock, rng, storage, log, vibrator});
        game->start();
        log.clear();
    }

    // The content file as the fuzzer gives it, or gone (nullptr), as a missing file.
    void put_content(const std::string& rel, const std::string* text) {
        if (text)
            storage.content[rel] = *text;
        else
            storage.content.erase(rel);
    }

    // A new hero, made once for the whole run.
    void ensure_hero() {
        if (has_hero) return;
        game->game_manager().new_game();
        has_hero = true;
    }

private:
    bool has_hero = false;
};

inline World& world() {
    static World w;
    return w;
}

inline std::string as_text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The rule every content loader keeps, given load(text or nullptr for a missing file, log),
// which loads the file and gives its table written back as a file the loader takes. A file
// the loader must refuse (no JSON object; with any_json, no JSON at all) logs one line and
// leaves the table as a missing file does; a file it takes gives the same table again when
// that written table is loaded in its place.
template <class Load> void check_content_rule(const std::string& text, Load load, bool any_json = false) {
    static const std::string missing = [&] {
        CaptureLog quiet;
        return load(nullptr, quiet);
    }();
    const auto parsed = json::parse(text, nullptr, false);
    const bool refuse = parsed.is_discarded() || (!any_json && !parsed.is_object());
    CaptureLog log;
    const std::string table = load(&text, log);
    if (refuse) {
        if (complaints(log) != 1 || table != missing) show(log);
        check(complaints(log) == 1, "a refused file does not log exactly one line");
        check(table == missing, "a refused file leaves another table than a missing one");
        return;
    }
    CaptureLog again_log;
    const std::string again = load(&table, again_log);
    if (again != table) std::fprintf(stderr, "first:\n%s\nagain:\n%s\n", table.c_str(), again.c_str());
    check(again == table, "the table written back does not load to the same table");
}

} // namespace sy::fuzz
