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

    WeatherParticleLayer* layer() const { return layer_; }
    SnowVideoLayer* snow_layer() const { return snow_; }
    // Takes up the rules' last starts and stops and moves the particles on by dt seconds.
    void step(double dt);

private:
    bool wanted() const;

    ScreenHost& host_;
    Game& game_;
    QPointer<SnowVideoLayer> snow_;
    QPointer<WeatherParticleLayer> layer_;
    // Which emitters the rules last said emit, in WeatherEmitter order.
    std::array<bool, WEATHER_EMITTER_COUNT> on_{};
    Connection ticks_;
    Connection frames_;
    Connection particles_;
};

} // namespace sy::ui
