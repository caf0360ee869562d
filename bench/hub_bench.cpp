// One full rebuild of the hub's controls, as it happens once a second while the hub is
// shown: the old controls go, the sheet is computed, every label and button is made anew.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "support/test_game.h"
#include "ui/audio/null_media_backend.h"
#include "ui/kit/qt_font_probe.h"
#include "ui/kit/screen_host.h"
#include "ui/screens/main_game.h"

namespace {

QApplication& app() {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "hub_bench";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
}

void BM_HubRebuild(benchmark::State& state) {
    app();
    sy::test::TestGame g;
    sy::ui::QtFontProbe probe;
    g.game().font_manager().set_probe(&probe);
    sy::ui::NullMediaBackend media;
    sy::ui::ScreenHost host(g.game(), media);
    g.gm().set_scene_host(&host);
    host.register_screen<sy::ui::MainGameScreen>(sy::ui::MainGameScreen::NAME);
    host.canvas()->show();
    g.start();
    g.gm().new_game();
    g.player()["nickname"] = "沈孤雁";
    g.player()["profession"] = "符咒术士";
    g.player()["current_title"] = "初入江湖";
    g.gm().change_scene_to(sy::ui::MainGameScreen::NAME);
    host.apply_pending_switch();
    auto* hub = qobject_cast<sy::ui::MainGameScreen*>(host.shown_screen());
    if (!hub) {
        state.SkipWithError("the hub did not open");
        return;
    }
    for (auto _ : state) {
        hub->rebuild_now();
        // The event pass of the frame: the old controls are deleted, the new ones polished.
        QCoreApplication::sendPostedEvents();
    }
    state.SetLabel("controls rebuilt once a second; target under 4 ms");
}
BENCHMARK(BM_HubRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
