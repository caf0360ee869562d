// The once-a-second refresh of screens that follow the record, when nothing has changed:
// the mailbox with a full list, the bag with a full grid, the smithy's longest offer list,
// the exploration page of the hero's zone and a farm of growing crops. Each is shown on a
// canvas of its own; a refresh runs with the event pass that would paint whatever it
// touched. Goal: under 0.5 ms, as the hub's. The farm is timed too with its countdowns
// moving, and with a change that draws the page again, as every refresh did while each
// one rebuilt the page.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>

#include <functional>
#include <memory>
#include <string>

#include "bench_game.h"
#include "game/farming/farming_system.h"
#include "late_game_hero.h"
#include "ui/screens/all_screens.h"

namespace {

// A screen of a new hero whose record setup filled, shown on a canvas of its own and
// led to its page by the taps; null when it did not open.
struct ShownScreen : BenchGame {
    using GameSetup = std::function<void(sy::test::TestGame&)>;
    sy::ui::Screen* screen = nullptr;

    ShownScreen(const char* name, const std::function<void(sy::PlayerRecord&)>& setup,
                std::initializer_list<const char*> taps = {})
        : ShownScreen(name, GameSetup([setup](sy::test::TestGame& game) { setup(game.player()); }), taps) {}
    ShownScreen(const char* name, const GameSetup& setup, std::initializer_list<const char*> taps = {})
        : BenchGame([](sy::ui::ScreenHost& h) { sy::ui::register_all_screens(h); }) {
        g.player().set("save_slot", 1);
        setup(g);
        screen = open(name);
        for (const char* text : taps)
            tap(QString::fromUtf8(text));
        // What opening gives is shown before the figures start.
        if (screen) screen->tick(sy::ui::Screen::REFRESH_INTERVAL);
        QCoreApplication::processEvents();
    }
    void tap(const QString& text) {
        if (!screen) return;
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
            if (b->text() == text && b->isVisibleTo(host->canvas())) {
                b->click();
                break;
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void run_unchanged_refresh(benchmark::State& state, ShownScreen& s) {
    if (!s.screen) {
        state.SkipWithError("the screen did not open");
        return;
    }
    for (auto _ : state) {
        // The frame loop's edge, as every frame of the game begins with.
        s.g.player().start_frame();
        s.screen->tick(sy::ui::Screen::REFRESH_INTERVAL);
        QCoreApplication::processEvents();
    }
}

// The save benchmark's late-game hero at the benchmark's scale (1x, 10x, 100x).
ShownScreen::GameSetup late_game_hero(const benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    return [scale](sy::test::TestGame& game) { sy::bench::fill_late_game_hero(game.game(), scale); };
}
void scales(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(10)->Arg(100); }

// The bag's grid, the draw page of the relic shop and the archive's front page of that
// hero: what each shows stays the same size whatever the record's.
void BM_LateGameBagRefreshUnchanged(benchmark::State& state) {
    ShownScreen s("inventory", late_game_hero(state));
    run_unchanged_refresh(state, s);
}
BENCHMARK(BM_LateGameBagRefreshUnchanged)->Unit(benchmark::kMicrosecond)->Apply(scales);

void BM_LateGameDrawShopRefreshUnchanged(benchmark::State& state) {
    ShownScreen s("gacha_shop", late_game_hero(state), {"【抽卡】"});
    run_unchanged_refresh(state, s);
}
BENCHMARK(BM_LateGameDrawShopRefreshUnchanged)->Unit(benchmark::kMicrosecond)->Apply(scales);

void BM_LateGameArchiveRefreshUnchanged(benchmark::State& state) {
    ShownScreen s("hero_archive", late_game_hero(state));
    run_unchanged_refresh(state, s);
}
BENCHMARK(BM_LateGameArchiveRefreshUnchanged)->Unit(benchmark::kMicrosecond)->Apply(scales);

// The loadout and the pawnshop of that hero, screens that draw the record as a whole.
void BM_LateGameLoadoutRefreshUnchanged(benchmark::State& state) {
    ShownScreen s("equipment", late_game_hero(state));
    run_unchanged_refresh(state, s);
}
BENCHMARK(BM_LateGameLoadoutRefreshUnchanged)->Unit(benchmark::kMicrosecond)->Apply(scales);

void BM_LateGamePawnshopRefreshUnchanged(benchmark::State& state) {
    ShownScreen s("pawnshop", late_game_hero(state));
    run_unchanged_refresh(state, s);
}
BENCHMARK(BM_LateGamePawnshopRefreshUnchanged)->Unit(benchmark::kMicrosecond)->Apply(scales);

void BM_MailboxRefreshUnchanged(benchmark::State& state) {
    ShownScreen s("mailbox", [](sy::PlayerRecord& p) {
        sy::json mails = sy::json::array();
        for (int i = 0; i < 30; ++i)
            mails.push_back({{"title", "江湖来信 " + std::to_string(i)},
                             {"content", "掌柜托人捎来一封信，请少侠查收。"},
                             {"rewards", {{"silver", 100 + i}, {"fame", 5}}},
                             {"is_claimed", i % 3 == 0}});
        p.set("mailbox", mails);
    });
    run_unchanged_refresh(state, s);
}
BENCHMARK(BM_MailboxRefreshUnchanged)->Unit(benchmark::kMicrosecond);

void BM_InventoryRefreshUnchanged(benchmark::State& state) {
    ShownScreen s("inventory", [](sy::PlayerRecord& p) {
        sy::json bag = sy::json::array();
        for (const char* name : {"聚魂散", "熊皮", "熊爪", "熊胆", "生肉", "精魂", "狼牙", "狼皮", "蛇胆"})
            bag.push_back({{"name", name}, {"quantity", 12}});
        p.set("inventory", bag);
        p.set("silver", 123456);
    });
    run_unchanged_refresh(state, s);
}
BENCHMARK(BM_InventoryRefreshUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SmithyOffersRefreshUnchanged(benchmark::State& state) {
    ShownScreen s("blacksmith",
                  [](sy::PlayerRecord& p) {
                      p.set("profession", "锦衣卫");
                      p.set("silver", 50000);
                  },
                  {"购买", "主武器"});
    run_unchanged_refresh(state, s);
}
BENCHMARK(BM_SmithyOffersRefreshUnchanged)->Unit(benchmark::kMicrosecond);

void BM_ExplorationRefreshUnchanged(benchmark::State& state) {
    ShownScreen s("exploration", [](sy::PlayerRecord& p) {
        p.set("current_zone", "烟花村");
        p.set("nickname", "沈青");
        p.set("profession", "锦衣卫");
    });
    run_unchanged_refresh(state, s);
}
BENCHMARK(BM_ExplorationRefreshUnchanged)->Unit(benchmark::kMicrosecond);

// Every plot of the farm open, twenty of them growing a radish planted a minute apart and
// every other one watered, drawn as the page shows it.
void plant_farm(ShownScreen& s) {
    if (!s.screen) return;
    sy::FarmingSystem& farm = s.g.game().farming_system();
    while (farm.unlock_plot()) {
    }
    for (std::int64_t i = 0; i < 25; ++i) {
        if (i % 5 == 4) continue;
        farm.plant_crop(i, "radish");
        if (i % 2 == 0) farm.water_plot(i);
        s.g.clock().advance(60.0);
    }
    s.screen->tick(sy::ui::Screen::REFRESH_INTERVAL);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void rich_farmer(sy::PlayerRecord& p) { p.set("silver", 10000000); }

void BM_FarmRefreshUnchanged(benchmark::State& state) {
    ShownScreen s("farming", rich_farmer);
    plant_farm(s);
    run_unchanged_refresh(state, s);
    state.SetLabel("the clock standing still");
}
BENCHMARK(BM_FarmRefreshUnchanged)->Unit(benchmark::kMicrosecond);

void BM_FarmRefreshCountdowns(benchmark::State& state) {
    ShownScreen s("farming", rich_farmer);
    plant_farm(s);
    if (!s.screen) return state.SkipWithError("the screen did not open");
    for (auto _ : state) {
        s.g.clock().advance(sy::ui::Screen::REFRESH_INTERVAL);
        s.screen->tick(sy::ui::Screen::REFRESH_INTERVAL);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    state.SetLabel("a second gone: thirty countdowns move");
}
BENCHMARK(BM_FarmRefreshCountdowns)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_FarmRefreshRedrawn(benchmark::State& state) {
    ShownScreen s("farming", rich_farmer);
    plant_farm(s);
    if (!s.screen) return state.SkipWithError("the screen did not open");
    std::int64_t silver = 0;
    for (auto _ : state) {
        s.g.player().set("silver", ++silver);
        s.screen->tick(sy::ui::Screen::REFRESH_INTERVAL);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    state.SetLabel("the purse changed: the whole page drawn again");
}
BENCHMARK(BM_FarmRefreshRedrawn)->Unit(benchmark::kMicrosecond);

} // namespace
