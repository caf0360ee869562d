#pragma once
#include <QImage>
#include <QWidget>

#include <vector>

#include "game/ambience/weather_effects.h"

namespace sy::ui {

// A drawn texture as an image (premultiplied, ready to paint).
QImage texture_image(const Texture& texture);

// CPU particles drawn with QPainter over the canvas. It takes no input: touches reach the
// screen below.
class WeatherParticleLayer final : public QWidget {
    Q_OBJECT
public:
    explicit WeatherParticleLayer(QWidget* parent);

    // Returns the emitter's index.
    std::size_t add_emitter(const EmitterConfig& config, const Texture& texture, std::uint32_t seed);
    ParticleEmitter& emitter(std::size_t i) { return emitters_[i].model; }
    bool any_shown() const;
    // Moves every shown emitter on by dt seconds and asks for a repaint while one shows.
    void step(double dt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Emitter {
        ParticleEmitter model;
        QImage sprite; // the texture times the emitter's colour
    };
    std::vector<Emitter> emitters_;
};

} // namespace sy::ui
