// libFuzzer target: any bytes as a slot file. Reading never crashes, what the save
// writer makes reads back equal, and a slot that loads saves and loads again to the same
// hero. Built and run by fuzz/run.sh; not part of the normal build.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/platform.h"

namespace sy {
namespace {

// User data in memory and no content at all, so an iteration costs no disk.
class MemoryStorage final : public Storage {
public:
    std::optional<std::string> read_content(const std::string&) const override { return std::nullopt; }
    bool content_exists(const std::string&) const override { return false; }
    std::vector<std::string> list_content(const std::string&) const override { return {}; }
    bool content_dir_exists(const std::string&) const override { return false; }
    std::string content_path(const std::string& rel) const override { return "/content/" + rel; }

    bool exists(const std::string& rel) const override { return files.count(rel) || dirs.count(rel); }
    std::optional<std::string> read(const std::string& rel) const override {
        auto it = files.find(rel);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> list(const std::string&) const override { return {}; }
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
        files[to] = std::move(it->second);
        files.erase(it);
        return true;
    }
    std::string user_path(const std::string& rel) const override { return "/user/" + rel; }

    std::map<std::string, std::string> files;
    std::set<std::string> dirs;
};

class NullLog final : public Log {
public:
    void write(LogLevel, const std::string&) override {}
};

class NullVibrator final : public Vibrator {
public:
    void vibrate(int) override {}
};

struct World {
    ManualClock clock{1767196800.0};
    SeededRandom rng{1};
    NullLog log;
    NullVibrator vibrator;
    MemoryStorage storage;
    Game game{Platform{clock, rng, storage, log, vibrator}};
    json baseline;

    World() {
        game.start();
        game.player().set("save_slot", 1);
        game.game_manager().new_game();
        baseline = game.player();
    }
};

World& world() {
    static World w;
    return w;
}

void check(bool ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The save info as the whole tree gives it, to hold the fast reader to.
json info_from_tree(const std::string& text) {
    const auto file = parse_save_text(text);
    if (!file || !file->is_object()) return json::object();
    const json& p = get_object(*file, "player_data");
    auto at = [](const json& rec, const char* key, json def) {
        return rec.contains(key) && !rec[key].is_null() ? rec[key] : def;
    };
    return {{"slot", 1},
            {"version", at(*file, "version", "未知")},
            {"timestamp", at(*file, "timestamp", 0)},
            {"nickname", at(p, "nickname", "未知")},
            {"level", at(p, "level", 1)},
            {"profession", at(p, "profession", "无")}};
}

json without(json rec, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        rec.erase(k);
    return rec;
}

} // namespace
} // namespace sy

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sy;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The shared reader never throws.
    (void)parse_json(text);

    // The save reader and writer agree with each other.
    if (auto doc = parse_save_text(text)) {
        const std::string written = to_save_text(*doc);
        auto back = parse_save_text(written);
        check(back.has_value(), "written text does not read back");
        check(*back == *doc, "written text reads back different");
        check(to_save_text(*back) == written, "text form is not stable");
    }

    check(save_info_from_text(text, 1) == info_from_tree(text), "save info differs from the tree's");

    // Any file in a slot: the load either fails cleanly or gives a hero that saves and
    // loads again unchanged (the abyss and farm keys are their services' business).
    World& w = world();
    w.game.game_manager().player_data = w.baseline;
    w.storage.files["saves/save_slot_1.dat"] = text;
    SaveManager& sm = w.game.save_manager();
    const json before = w.game.player();
    const json loaded = sm.load_game(1);
    if (loaded.empty()) {
        check(w.game.player() == before, "failed load changed the record");
        return 0;
    }
    (void)sm.get_save_info(1);
    const json first = w.game.player();
    check(get_int(first, "save_slot") == 1, "loaded record names another slot");
    check(sm.save_game(1, first), "loaded hero does not save");
    check(!sm.load_game(1).empty(), "saved hero does not load");
    check(without(w.game.player(), {"abyss_progress", "abyss_system", "farming_data"}) ==
              without(first, {"abyss_progress", "abyss_system", "farming_data"}),
          "hero changed through a save and a load");
    return 0;
}
