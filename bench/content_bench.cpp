// Start-up reads every content table and the monster file; both run before the first
// screen can show, so they must stay well under 30 ms.
#include <benchmark/benchmark.h>

#include "support/test_game.h"

namespace sy {
namespace {

void BM_LoadAllContent(benchmark::State& state) {
    test::TestGame g; // the shipped content folder
    for (auto _ : state) {
        DataManager& dm = g.game().data_manager();
        dm.load_all_data();
        g.game().monster_factory().load_monsters();
        benchmark::DoNotOptimize(dm.encyclopedia_data);
        g.log().clear();
    }
}
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sy
