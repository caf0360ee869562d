#pragma once
#include <QPointer>

#include "platform/signal.h"
#include "ui/kit/weather_particles.h"

namespace sy {
class Game;
}

namespace sy::ui {

class ScreenHost;

// The weather particles over every screen, under the fade: it follows what the ambience
// rules decide each frame, and asks for frames only while an effect shows.
class WeatherOverlay {
public:
    WeatherOverlay(ScreenHost& host, Game& game);
    ~WeatherOverlay();
    WeatherOverlay(const WeatherOverlay&) = delete;
    WeatherOverlay& operator=(const WeatherOverlay&) = delete;

    WeatherParticleLayer* layer() const { return layer_; }
    // Takes up the rules' switches and moves the particles on by dt seconds.
    void step(double dt);

private:
    bool wanted() const;

    ScreenHost& host_;
    Game& game_;
    QPointer<WeatherParticleLayer> layer_;
    Connection ticks_;
    Connection frames_;
};

} // namespace sy::ui
