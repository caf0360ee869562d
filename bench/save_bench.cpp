// Save and load of a hero late in the game: the auto-save writes this every ten seconds,
// and the frame that starts it must not hitch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "game/core/currency.h"
#include "game/core/slot_roads.h"
#include "game/gear/inventory.h"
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
            game->game_manager().get_player_data().set("save_slot", 1);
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

// What the game's auto-save costs the frame that runs it: the frame stamps the exit time and
// takes what the record marked since the last one (comparing and copying only that); the
// text, write, flush and rename are the writer thread's. Between two saves the hero plays a
// little (the purse, and a drop into one bag stack), and the wait for the writer is not
// counted. Goal: under 0.5 ms, whatever the disk does.
template <class StorageT> void auto_save_frame_cost(benchmark::State& state, int scale) {
    BenchGame<StorageT> b(scale);
    SaveManager& sm = b.game->save_manager();
    PlayerRecord& p = b.game->player();
    std::int64_t turn = 0;
    GameManager& gm = b.game->game_manager();
    // A hero comes from a load, which takes the copies of the record first; the filled
    // record here gets them from a first save.
    gm._update_auto_save(GameManager::AUTO_SAVE_INTERVAL);
    sm.finish_pending_saves();
    for (auto _ : state) {
        gm._update_auto_save(GameManager::AUTO_SAVE_INTERVAL);
        state.PauseTiming();
        sm.finish_pending_saves();
        b.log.clear();
        ++turn;
        b.clock.advance(10.0);
        add_to_balance(p, currency::SILVER, 1);
        // A drop into the bag, as a fight's rewards make it.
        const json& bag = std::as_const(p)["inventory"];
        if (bag.is_array() && !bag.empty())
            Inventory(p).add(get_text(bag[static_cast<std::size_t>(turn) % bag.size()], "name"), 1);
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

// The first auto-save after the slot was opened from the save list: the whole load road
// (which ends by taking the copies of the record), then what the hub does to the record as it
// opens (its title check, which here unlocks the titles the hero has earned and saves). It
// should cost what the later auto-saves cost. Each turn opens the same file again outside
// the timing.
void BM_FirstAutoSaveAfterLoad(benchmark::State& state) {
    BenchGame<FileStorage> b(static_cast<int>(state.range(0)));
    SaveManager& sm = b.game->save_manager();
    GameManager& gm = b.game->game_manager();
    sm.save_game(1, b.game->player());
    const std::string file = *b.storage.read(SaveManager::slot_file(1));
    // The writer's thread starts with its first job, once a run; it is started here so that
    // no turn counts it.
    gm._update_auto_save(GameManager::AUTO_SAVE_INTERVAL);
    sm.finish_pending_saves();
    const auto open_slot = [&] {
        b.storage.write_atomic(SaveManager::slot_file(1), file);
        if (!continue_from_slot(*b.game, 1)) state.SkipWithError("the slot would not load");
        gm.check_title_unlock_conditions();
        b.clock.advance(10.0);
    };
    open_slot();
    for (auto _ : state) {
        gm._update_auto_save(GameManager::AUTO_SAVE_INTERVAL);
        state.PauseTiming();
        sm.finish_pending_saves();
        b.log.clear();
        open_slot();
        state.ResumeTiming();
    }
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
// Each turn waits for its write outside the timing, so the turns are counted out rather than
// run until the timed part adds up to the usual half second.
BENCHMARK(BM_AutoSaveOnTheFrameThread)->Unit(benchmark::kMicrosecond)->Apply(scales)->Iterations(40);
BENCHMARK(BM_AutoSaveOnTheFrameThreadDiskUnderLoad)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(scales)
    ->Iterations(40);
BENCHMARK(BM_FirstAutoSaveAfterLoad)->Unit(benchmark::kMicrosecond)->Apply(scales)->Iterations(10);
BENCHMARK(BM_AutoSaveOnTheFrameThreadNewHero)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_SaveText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetSaveInfo)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sy
