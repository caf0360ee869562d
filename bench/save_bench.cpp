// Save and load of a hero late in the game: the auto-save writes this every ten seconds,
// and the frame that starts it must not hitch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "late_game_hero.h"
#include "support/test_game.h"

namespace sy {
namespace {

using bench::fill_late_game_hero;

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

// A game with the late-game hero at scale (0: a hero fresh from character creation).
template <class StorageT> struct BenchGame {
    test::TempDir user{"sy-bench"};
    ManualClock clock{1767196800.0};
    SeededRandom rng{1};
    CaptureLog log;
    RecordingVibrator vibrator;
    StorageT storage{SHUANGYU_CONTENT_DIR, user.path().string()};
    HeadlessSceneHost host;
    std::unique_ptr<Game> game;

    explicit BenchGame(int scale = 1) {
        game = std::make_unique<Game>(Platform{clock, rng, storage, log, vibrator});
        game->game_manager().set_scene_host(&host);
        game->start();
        if (scale > 0) {
            fill_late_game_hero(*game, scale);
        } else {
            game->game_manager().player_data["save_slot"] = 1;
            game->game_manager().new_game();
        }
    }
};

template <class StorageT> void save_game(benchmark::State& state) {
    BenchGame<StorageT> b(static_cast<int>(state.range(0)));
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
template <class StorageT> void auto_save_frame_cost(benchmark::State& state, int scale) {
    BenchGame<StorageT> b(scale);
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
// The argument is the late-game record's scale.
void BM_AutoSaveOnTheFrameThread(benchmark::State& state) {
    auto_save_frame_cost<FileStorage>(state, static_cast<int>(state.range(0)));
}
void BM_AutoSaveOnTheFrameThreadDiskUnderLoad(benchmark::State& state) {
    auto_save_frame_cost<LoadedDiskStorage>(state, static_cast<int>(state.range(0)));
}
// The same for a hero fresh from character creation.
void BM_AutoSaveOnTheFrameThreadNewHero(benchmark::State& state) {
    auto_save_frame_cost<FileStorage>(state, 0);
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

// At 1x, 10x and 100x the late-game record.
void scales(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(10)->Arg(100); }
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond)->Apply(scales);
BENCHMARK(BM_SaveGameWithoutFlush)->Unit(benchmark::kMicrosecond)->Apply(scales);
BENCHMARK(BM_AutoSaveOnTheFrameThread)->Unit(benchmark::kMicrosecond)->Apply(scales);
BENCHMARK(BM_AutoSaveOnTheFrameThreadDiskUnderLoad)->Unit(benchmark::kMicrosecond)->Apply(scales);
BENCHMARK(BM_AutoSaveOnTheFrameThreadNewHero)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetSaveInfo)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sy
