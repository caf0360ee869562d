#pragma once
#include <QWidget>

#include <functional>
#include <memory>

#include "bench_app.h"
#include "support/test_game.h"
#include "ui/audio/null_media_backend.h"
#include "ui/kit/qt_font_probe.h"
#include "ui/kit/screen_host.h"

// A new hero's game started with the screens register_screens adds, drawn on a canvas of
// its own; the benchmark's fixture opens one of them.
struct BenchGame {
    sy::test::TestGame g;
    sy::ui::QtFontProbe probe;
    sy::ui::NullMediaBackend media;
    std::unique_ptr<sy::ui::ScreenHost> host;

    explicit BenchGame(const std::function<void(sy::ui::ScreenHost&)>& register_screens) {
        bench_app();
        g.game().font_manager().set_probe(&probe);
        host = std::make_unique<sy::ui::ScreenHost>(g.game(), media);
        g.gm().set_scene_host(host.get());
        register_screens(*host);
        host->canvas()->show();
        g.start();
        g.gm().new_game();
    }
    ~BenchGame() { g.gm().set_scene_host(nullptr); }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Shows the named screen at once; null when it did not open.
    sy::ui::Screen* open(const char* name) {
        g.gm().change_scene_to(name);
        host->apply_pending_switch();
        return host->shown_screen();
    }
};
