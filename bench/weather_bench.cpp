// One frame of each weather at its fullest: the particles moved on by one 60 Hz step and
// the layer painted over a 540 x 960 picture of the screen below. Goal: under 2 ms each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "bench_app.h"
#include "game/ambience/weather_effects.h"
#include "ui/kit/weather_particles.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// The layer with the six emitters the game makes, the given ones started and run until
// as many particles live as ever will (a lifetime and a half of the longest-lived).
struct FullWeather {
    QWidget canvas;
    sy::ui::WeatherParticleLayer* layer = nullptr;
    QImage frame;
    double density;

    // density: device pixels per canvas unit, as a window or a phone screen scales the canvas.
    FullWeather(std::initializer_list<sy::WeatherEmitter> shown, double device_density)
        : frame(static_cast<int>(540 * device_density), static_cast<int>(960 * device_density),
                QImage::Format_ARGB32_Premultiplied),
          density(device_density) {
        canvas.resize(540, 960);
        layer = new sy::ui::WeatherParticleLayer(&canvas);
        layer->setGeometry(0, 0, 540, 960);
        const auto& configs = sy::weather_emitter_configs();
        for (std::size_t i = 0; i < configs.size(); ++i)
            layer->add_emitter(configs[i], sy::weather_texture(static_cast<sy::WeatherEmitter>(i)),
                               0x5eed + static_cast<std::uint32_t>(i));
        double longest = 0.0;
        for (sy::WeatherEmitter e : shown) {
            layer->emitter(static_cast<std::size_t>(e)).start();
            longest = std::max(longest, configs[static_cast<std::size_t>(e)].lifetime);
        }
        for (double t = 0.0; t < 1.5 * longest; t += FRAME)
            layer->step(FRAME);
        // A dark screen below, as the hub's background is.
        frame.fill(QColor(28, 30, 36));
    }
};

void run(benchmark::State& state, std::initializer_list<sy::WeatherEmitter> shown, double density = 1.0) {
    bench_app();
    FullWeather w(shown, density);
    std::size_t alive = 0;
    for (sy::WeatherEmitter e : shown)
        alive += w.layer->emitter(static_cast<std::size_t>(e)).particles().size();
    for (auto _ : state) {
        w.layer->step(FRAME);
        QPainter painter(&w.frame);
        painter.scale(w.density, w.density);
        w.layer->paint(painter);
        painter.end();
        benchmark::DoNotOptimize(w.frame.constBits());
    }
    state.counters["particles"] = static_cast<double>(alive);
}

void BM_Rain(benchmark::State& s) { run(s, {sy::WeatherEmitter::Rain, sy::WeatherEmitter::RainDrops}); }
void BM_Wind(benchmark::State& s) { run(s, {sy::WeatherEmitter::Wind}); }
void BM_Sunny(benchmark::State& s) { run(s, {sy::WeatherEmitter::Sunny}); }
void BM_Cloudy(benchmark::State& s) { run(s, {sy::WeatherEmitter::Cloudy}); }
void BM_Fireflies(benchmark::State& s) { run(s, {sy::WeatherEmitter::Fireflies}); }
// The heaviest two on a phone's screen of twice the canvas's density.
void BM_RainAtDoubleDensity(benchmark::State& s) {
    run(s, {sy::WeatherEmitter::Rain, sy::WeatherEmitter::RainDrops}, 2.0);
}
void BM_CloudyAtDoubleDensity(benchmark::State& s) { run(s, {sy::WeatherEmitter::Cloudy}, 2.0); }

BENCHMARK(BM_Rain)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Wind)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Sunny)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Cloudy)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Fireflies)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RainAtDoubleDensity)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CloudyAtDoubleDensity)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
