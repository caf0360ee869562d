#pragma once
#include <QPointer>
#include <array>

#include "platform/signal.h"
#include "ui/kit/weather_particles.h"
#include "ui/snow_video_layer.h"

namespace sy {
class Game;
}

namespace sy::ui {

class ScreenHost;

// The weather over every screen, under the fade: the snow video's layer and above it the
// particles. The snow video plays as the ambience rules tell it; the particles follow the
// starts and stops the rules announce. Frames are asked for only while something shows.
class WeatherOverlay {
public:
    WeatherOverlay(ScreenHost& host, Game& game);
    ~WeatherOverlay();
    WeatherOverlay(const WeatherOverlay&) = delete;
    WeatherOverlay& operator=(const WeatherOverlay&) = delete;

    WeatherParticleLayer* layer() const { return _layer; }
    SnowVideoLayer* snow_layer() const { return _snow; }
    // Takes up the rules' last starts and stops and moves the particles on by dt seconds.
    void step(double dt);

private:
    bool wanted() const;

    ScreenHost& _host;
    Game& _game;
    QPointer<SnowVideoLayer> _snow;
    QPointer<WeatherParticleLayer> _layer;
    // Which emitters the rules last said emit, in WeatherEmitter order.
    std::array<bool, WEATHER_EMITTER_COUNT> _on{};
    Connection _ticks;
    Connection _frames;
    Connection _particles;
};

} // namespace sy::ui
