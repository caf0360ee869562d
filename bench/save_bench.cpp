// Save and load of a hero late in the game: the auto-save writes this every ten seconds,
// and the frame that starts it must not hitch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "support/test_game.h"

namespace sy {
namespace {

// File storage that skips the flush, to tell the cost of the flush from the rest.
class UnsyncedStorage final : public FileStorage {
public:
    using FileStorage::FileStorage;

protected:
    int sync_file(int) override { return 0; }
};

// File storage on a disk under load: every flush takes 15 ms.
class LoadedDiskStorage final : public FileStorage {
public:
    using FileStorage::FileStorage;

protected:
    int sync_file(int fd) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        return FileStorage::sync_file(fd);
    }
};

std::string n(int i) { return std::to_string(i); }

void fill_late_game_hero(Game& game) {
    GameManager& gm = game.game_manager();
    gm.player_data["save_slot"] = 1;
    gm.new_game();
    json& p = gm.player_data;
    p["nickname"] = "燕十三";
    p["profession"] = "锦衣卫";
    p["level"] = 30;
    p["experience"] = 178050;
    p["silver"] = 12345678;
    p["fame"] = 98765;
    p["fight_qi"] = 4321;
    p["soul_copper"] = 777;
    p["last_exit_time"] = 1767196800.123;

    json& inv = p["inventory"];
    for (int i = 0; i < 200; ++i)
        inv.push_back({{"name", "材料·" + n(i)}, {"quantity", 1 + i * 37 % 9999}});

    json& box = p["mailbox"];
    box = json::array();
    for (int i = 0; i < 50; ++i) {
        box.push_back(
            {{"title", "层级战斗奖励"},
             {"content", "您有未领取的层级战斗奖励已通过邮件发送给您。\n奖励内容：银两×" + n(i * 10)},
             {"rewards", {{"silver", i * 10}, {"fame", i}, {"fight_qi", i * 3}}},
             {"is_read", i % 2 == 0},
             {"is_claimed", i % 3 == 0},
             {"sender", "系统"},
             {"timestamp", 1767000000.5 + i}});
    }

    json& accessories = p["accessories"];
    for (int i = 1; i <= 30; ++i) {
        json attrs = json::array();
        for (const char* id : {"attack", "defense", "hp_max", "crit_rate"}) {
            attrs.push_back(
                {{"id", id}, {"name", id}, {"value", 12.5 + i}, {"initial_value", 5.0}, {"unit", "%"}});
        }
        json history = json::array();
        for (int k = 0; k < 5; ++k)
            history.push_back({{"level", k + 2}, {"cost", 100 * k}, {"time", 1767000000 + k}});
        accessories.push_back({{"id", "acc_" + n(10000 + i)},
                               {"type", "hat"},
                               {"name", "斗笠"},
                               {"level", 6},
                               {"attributes", attrs},
                               {"upgrade_history", history},
                               {"desc", "江湖人常戴的斗笠，遮风挡雨。"}});
    }
    for (const char* slot : {"主武器", "副武器", "护盾", "服饰", "饰品"}) {
        for (int i = 0; i < 8; ++i)
            p["equipment"]["unequipped"][slot].push_back(std::string(slot) + "·" + n(i));
    }
    for (int i = 0; i < 60; ++i)
        p["equipment_durability"]["兵器·" + n(i)] = 650 - i;
    for (int i = 0; i < 5; ++i)
        p["clothing_levels"]["服饰·" + n(i)] = 30;

    for (const char* cat : {"职业", "主武器", "副武器", "配饰", "护盾", "服饰", "buff", "称号", "农作物"}) {
        for (int i = 0; i < 12; ++i)
            p["encyclopedia_got"][cat].push_back(std::string(cat) + n(i));
    }
    for (int i = 0; i < 22; ++i)
        p["unlocked_titles"].push_back("称号" + n(i));
    for (int i = 0; i < 20; ++i)
        p["profession_potentials"]["potential_" + n(i)] = 10;
    for (int i = 0; i < 15; ++i)
        p["skills"]["technique_" + n(i)] = 5;
    for (int i = 1; i <= 30; ++i)
        p["claimed_level_rewards"].push_back(i);

    json progress = default_abyss_progress();
    for (int f = 1; f <= 120; ++f) {
        progress["completed_floors"].push_back(f);
        progress["unlocked_floors"].push_back(f + 1);
        if (f % 2) progress["claimed_rewards"].push_back(f);
        progress["challenged_today"][n(f)] = 1767000000.25 + f;
    }
    progress["max_floor_ever"] = 120;
    p["abyss_progress"] = progress;
    p["abyss_system"] = {{"last_refresh_time", 1766937600}};

    json relics = {{"equipped", "relic_3"},
                   {"gacha_count", 480},
                   {"pity_counter", 17},
                   {"current_banner", "permanent"},
                   {"guaranteed_up_next", false}};
    for (int i = 0; i < 30; ++i)
        relics["owned"]["relic_" + n(i)] = {{"level", 1 + i % 5}, {"obtained_time", 1767000000}};
    p["relics"] = relics;

    // 25 plots and the rest of the farm's 22 keys.
    json farm = json::object();
    json plots = json::array();
    for (int i = 0; i < 25; ++i) {
        plots.push_back({{"crop_id", i < 20 ? "crop_" + n(i % 8) : ""},
                         {"plant_time", 1767100000.75 + i},
                         {"growth", 0.37 * i},
                         {"quality", "优"},
                         {"watered", i % 2 == 0},
                         {"fertilized", i % 3 == 0},
                         {"withered", false},
                         {"season", "冬季"}});
    }
    farm["plots"] = plots;
    farm["unlocked_plots"] = 25;
    for (const char* key :
         {"seeds_inventory", "crops_inventory", "fertilizers_inventory", "collected_crops"}) {
        for (int i = 0; i < 20; ++i)
            farm[key]["crop_" + n(i)] = i * 3;
    }
    for (int i = 0; i < 25; ++i) {
        farm["plot_water_status"][n(i)] = i % 2 == 0;
        farm["plot_fertilized_status"][n(i)] = i % 3 == 0;
    }
    for (int i = 0; i < 12; ++i)
        farm["unlocked_achievements"].push_back("achievement_" + n(i));
    farm["lake_water_count"] = 5;
    farm["total_harvest_count"] = 1234;
    farm["seasons_planted"] = {"春季", "夏季", "秋季", "冬季"};
    p["farming_data"] = farm;

    p["settings_data"] = {{"weather_audio_enabled", {true, true, true, true, true, true}},
                          {"weather_audio_volume", {1.0, 0.8, 0.6, 0.9, 1.0, 0.5}},
                          {"click_sound_enabled", true},
                          {"click_sound_volume", 0.5},
                          {"parry_vibration_enabled", true}};
    for (int i = 0; i < 10; ++i)
        p["collectibles"]["rumor_fragments"].push_back("传闻" + n(i));

    json story = game.story_manager().get_save_data();
    for (int i = 0; i < 100; ++i)
        story["story_flags"]["flag_" + n(i)] = i % 2 == 0;
    for (int i = 1; i <= 20; ++i)
        story["completed_chapters"].push_back("chapter_" + std::string(i < 10 ? "0" : "") + n(i));
    game.story_manager().load_save_data(story);

    game.bounty_system().player_faction_data["bounty_status"] = json::object();
    for (int i = 0; i < 4; ++i) {
        game.bounty_system().player_faction_data["bounty_status"]["type_" + n(i)] = {
            {"status", "completed"}, {"monster", "铁面千户"}, {"level", 30}, {"time", 1767100000.5}};
    }
    game.abyss_system().reload_from_save();
}

template <class StorageT, bool LATE_GAME = true> struct BenchGame {
    test::TempDir user{"sy-bench"};
    ManualClock clock{1767196800.0};
    SeededRandom rng{1};
    CaptureLog log;
    RecordingVibrator vibrator;
    StorageT storage{SHUANGYU_CONTENT_DIR, user.path().string()};
    HeadlessSceneHost host;
    std::unique_ptr<Game> game;

    BenchGame() {
        game = std::make_unique<Game>(Platform{clock, rng, storage, log, vibrator});
        game->game_manager().set_scene_host(&host);
        game->start();
        if (LATE_GAME) {
            fill_late_game_hero(*game);
        } else {
            game->game_manager().player_data["save_slot"] = 1;
            game->game_manager().new_game();
        }
    }
};

template <class StorageT> void save_game(benchmark::State& state) {
    BenchGame<StorageT> b;
    SaveManager& sm = b.game->save_manager();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sm.save_game(1, b.game->player()));
        b.log.clear();
    }
    state.counters["file_bytes"] = static_cast<double>(b.storage.read("saves/save_slot_1.dat")->size());
}

// The real auto-save: text, temporary file, flush, rename.
void BM_SaveGame(benchmark::State& state) { save_game<FileStorage>(state); }
// The same without the flush of the file, to show what the flush costs.
void BM_SaveGameWithoutFlush(benchmark::State& state) { save_game<UnsyncedStorage>(state); }

// What one auto-save costs the frame that starts it: the frame takes the record as it
// stands (a copy of what changed since the last save), the text, write, flush and rename
// are the writer thread's. Between two saves the hero plays a little (the exit stamp, the
// purse and one bag stack change), and the wait for the writer is not counted. Goal: under
// 0.5 ms, whatever the disk does.
template <class StorageT, bool LATE_GAME = true> void auto_save_frame_cost(benchmark::State& state) {
    BenchGame<StorageT, LATE_GAME> b;
    SaveManager& sm = b.game->save_manager();
    json& p = b.game->player();
    std::int64_t turn = 0;
    for (auto _ : state) {
        sm.save_game_in_background(1, p, {});
        state.PauseTiming();
        sm.finish_pending_saves();
        b.log.clear();
        ++turn;
        b.clock.advance(10.0);
        p["last_exit_time"] = b.clock.unix_now();
        p["silver"] = 12345678 + turn;
        if (p.contains("inventory") && p["inventory"].is_array() && !p["inventory"].empty()) {
            json& bag = p["inventory"];
            bag[static_cast<std::size_t>(turn) % bag.size()]["quantity"] = 1 + turn % 9999;
        }
        state.ResumeTiming();
    }
}
void BM_AutoSaveOnTheFrameThread(benchmark::State& state) { auto_save_frame_cost<FileStorage>(state); }
void BM_AutoSaveOnTheFrameThreadDiskUnderLoad(benchmark::State& state) {
    auto_save_frame_cost<LoadedDiskStorage>(state);
}
// The same for a hero fresh from character creation.
void BM_AutoSaveOnTheFrameThreadNewHero(benchmark::State& state) {
    auto_save_frame_cost<FileStorage, false>(state);
}

// Serialisation alone, of the record as it stands in the file.
void BM_SaveText(benchmark::State& state) {
    BenchGame<FileStorage> b;
    b.game->save_manager().save_game(1, b.game->player());
    const json file = *parse_save_text(*b.storage.read("saves/save_slot_1.dat"));
    for (auto _ : state)
        benchmark::DoNotOptimize(to_save_text(file));
}

// The library's own dump of the same document, for comparison.
void BM_LibraryDump(benchmark::State& state) {
    BenchGame<FileStorage> b;
    b.game->save_manager().save_game(1, b.game->player());
    const json file = *parse_save_text(*b.storage.read("saves/save_slot_1.dat"));
    for (auto _ : state)
        benchmark::DoNotOptimize(dump_json(file));
}

void BM_LoadGame(benchmark::State& state) {
    BenchGame<FileStorage> b;
    SaveManager& sm = b.game->save_manager();
    sm.save_game(1, b.game->player());
    for (auto _ : state) {
        benchmark::DoNotOptimize(sm.load_game(1));
        b.log.clear();
    }
}

void BM_GetSaveInfo(benchmark::State& state) {
    BenchGame<FileStorage> b;
    SaveManager& sm = b.game->save_manager();
    sm.save_game(1, b.game->player());
    for (auto _ : state)
        benchmark::DoNotOptimize(sm.get_save_info(1));
}

BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGameWithoutFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoSaveOnTheFrameThread)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoSaveOnTheFrameThreadDiskUnderLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoSaveOnTheFrameThreadNewHero)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetSaveInfo)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sy
