// One frame of a busy fight on the battle screen: the engine's step, the refresh of every
// control from the snapshot, a new log line, and the paint of the whole canvas at
// 540 x 960. A phone keeps 60 Hz with this under 4 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench_game.h"
#include "ui/screens/battle/battle_screen.h"

namespace {

// Each benchmark builds its own fight, outside the timed loop. The base constructor has already
// started the game and made the new hero, so the body only changes that hero's record before the
// battle opens.
struct Fight : BenchGame {
    sy::ui::BattleScreen* screen = nullptr;

    Fight()
        : BenchGame([](sy::ui::ScreenHost& h) {
              h.register_screen<sy::ui::BattleScreen>(sy::ui::BattleScreen::NAME);
          }) {
        g.player().set("nickname", "沈孤雁");
        g.player().set("profession", "锦衣卫");
        g.player().set("level", 20);
        g.player().set("equipment", {{"equipped",
                                      {{"主武器", {"绣春刀"}},
                                       {"副武器", {"袖箭", "铁蒺藜", "柳叶飞刀袋"}},
                                       {"护盾", {"木盾"}},
                                       {"服饰", {"无"}}}}});
        g.player().set("battle_source", "exploration");
        g.player().set("battle_monster", {{"name", "山贼"}, {"level", 20}});
        // The cast gives null both when nothing opened and when the screen shown is some other
        // one, so screen is set only for a real battle.
        screen = qobject_cast<sy::ui::BattleScreen*>(open(sy::ui::BattleScreen::NAME));
        if (!screen) return;
        // Both buff lists full of timed entries, the monster in reach.
        sy::BattleState& s = screen->engine().state();
        s._enemy_attracted = true;
        // The end times are points on the battle's own timer, not durations, so each is set as an
        // offset from its present reading.
        const double t = s._battle_timer;
        s._player_poison_damage_per_second = 1;
        s._player_poison_end_time = t + 1e6;
        s._player_plague_end_time = t + 1e6;
        s._true_damage_end_time = t + 1e6;
        s._sub_weapon_crit_buff_end_time = t + 1e6;
        s._sleeve_arrow_damage_stacks = 2;
        s._monster_bleed_damage_percent = 0.0001;
        s._monster_bleed_end_time = t + 1e6;
        s._curse_end_time = t + 1e6;
        s._wind_snow_mark_end_time = t + 1e6;
    }
};

void BM_BattleFrame(benchmark::State& state) {
    Fight f;
    if (!f.screen) {
        state.SkipWithError("the battle did not open");
        return;
    }
    QImage canvas(sy::ui::Screen::WIDTH, sy::ui::Screen::HEIGHT, QImage::Format_ARGB32_Premultiplied);
    int n = 0;
    for (auto _ : state) {
        // The number runs from 100 to 149 and starts over (n = 50 gives 100 again), so two lines
        // in a row never have the same text.
        f.screen->engine()._add_battle_message(sy::strf(
            "[color=blue]飞鱼突袭，一刺穿心[/color]，造成[color=gold]%d[/color]伤害", 100 + n++ % 50));
        f.host->frame(1.0 / 60.0);
        // No event loop runs here, so events the frame posted are delivered by hand before the
        // paint.
        QCoreApplication::sendPostedEvents();
        QPainter p(&canvas);
        f.host->canvas()->render(&p);
    }
    state.SetLabel("step, refresh and paint of a busy fight; target under 4 ms");
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {
// The same frame without a new log line. Argument 0 times the frame and its posted events alone, 1
// adds the paint, so the difference between the two is the cost of painting.
void BM_BattleFrameNoLog(benchmark::State& state) {
    Fight f;
    QImage canvas(sy::ui::Screen::WIDTH, sy::ui::Screen::HEIGHT, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        f.host->frame(1.0 / 60.0);
        QCoreApplication::sendPostedEvents();
        if (state.range(0)) {
            QPainter p(&canvas);
            f.host->canvas()->render(&p);
        }
    }
}
BENCHMARK(BM_BattleFrameNoLog)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
