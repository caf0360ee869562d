// The hub while it is shown: a full rebuild of its controls, its once-a-second refresh
// when nothing has changed, and one paint of the whole screen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "bench_game.h"
#include "ui/screens/main_game.h"

namespace {

// The hub of a new hero, shown on a canvas of its own; null when it did not open.
struct ShownHub : BenchGame {
    sy::ui::MainGameScreen* hub = nullptr;

    ShownHub()
        : BenchGame([](sy::ui::ScreenHost& h) {
              h.register_screen<sy::ui::MainGameScreen>(sy::ui::MainGameScreen::NAME);
          }) {
        g.player().set("nickname", "沈孤雁");
        g.player().set("profession", "符咒术士");
        g.player().set("current_title", "初入江湖");
        hub = qobject_cast<sy::ui::MainGameScreen*>(open(sy::ui::MainGameScreen::NAME));
        // What opening gives (the starter gear) is on the card before the figures start.
        if (hub) hub->rebuild_now();
        QCoreApplication::processEvents();
    }
};

void BM_HubRebuild(benchmark::State& state) {
    ShownHub s;
    if (!s.hub) {
        state.SkipWithError("the hub did not open");
        return;
    }
    for (auto _ : state) {
        s.hub->rebuild_now();
        // The event pass of the frame: the old controls are deleted, the new ones polished.
        QCoreApplication::sendPostedEvents();
    }
    state.SetLabel("every control made anew, as a refresh with a change does");
}
BENCHMARK(BM_HubRebuild)->Unit(benchmark::kMicrosecond);

// The once-a-second refresh of the idle hub, nothing having changed, with the event
// pass that would paint whatever it touched. Goal: under 0.5 ms.
void BM_HubRefreshUnchanged(benchmark::State& state) {
    ShownHub s;
    if (!s.hub) {
        state.SkipWithError("the hub did not open");
        return;
    }
    for (auto _ : state) {
        s.hub->tick(sy::ui::Screen::REFRESH_INTERVAL);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_HubRefreshUnchanged)->Unit(benchmark::kMicrosecond);

// One paint of the whole hub: the background picture and every control.
void BM_HubPaint(benchmark::State& state) {
    ShownHub s;
    if (!s.hub) {
        state.SkipWithError("the hub did not open");
        return;
    }
    for (auto _ : state)
        s.host->canvas()->repaint();
}
BENCHMARK(BM_HubPaint)->Unit(benchmark::kMicrosecond);

} // namespace
