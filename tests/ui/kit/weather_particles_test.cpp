// The weather layer's quick drawing (sprites scaled once per size, soft clouds drawn small
// and stretched) against each sprite transformed on its own, as the particles are defined.
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/ambience/weather_effects.h"
#include "ui/kit/weather_particles.h"

namespace sy {
namespace {

constexpr double FRAME = 1.0 / 60.0;

QImage sprite_for(std::size_t i) {
    const EmitterConfig& config = weather_emitter_configs()[i];
    Texture t = weather_texture(static_cast<WeatherEmitter>(i));
    for (Rgba& p : t.pixels) {
        p.r *= config.colour.r;
        p.g *= config.colour.g;
        p.b *= config.colour.b;
    }
    return ui::texture_image(t);
}

// Each particle's sprite moved, turned and scaled by the painter, one by one.
void paint_one_by_one(QPainter& painter, const ParticleEmitter& e, const QImage& sprite) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Particle& p : e.particles()) {
        const Rgba tint = e.tint(p);
        if (tint.a <= 0.004f) continue;
        painter.save();
        painter.setOpacity(tint.a);
        painter.translate(p.x, p.y);
        painter.rotate(p.angle_deg);
        painter.scale(p.scale, p.scale);
        painter.drawImage(QPointF(-sprite.width() / 2.0, -sprite.height() / 2.0), sprite);
        painter.restore();
    }
}

// Mean difference per colour channel, out of 255.
double mean_difference(const QImage& a, const QImage& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16})
                sum += std::abs(int(a.pixel(x, y) >> shift & 0xff) - int(b.pixel(x, y) >> shift & 0xff));
    return sum / (3.0 * a.width() * a.height());
}

TEST(WeatherParticleLayer, DrawsWhatEachSpriteDrawnOnItsOwnWouldAtAnyDensity) {
    struct Case {
        const char* what;
        std::vector<WeatherEmitter> shown;
        double density;
        // Of what the weather adds to the picture: thin streaks scaled down once differ most
        // from being sampled each time; soft clouds hardly at all.
        double most_difference;
        // Drawn by the canvas's own paint, as a window that scales it does, rather than
        // handed a scaled painter.
        bool through_the_widget = false;
    };
    const QColor below(28, 30, 36);
    for (const Case& c :
         {Case{"rain", {WeatherEmitter::Rain, WeatherEmitter::RainDrops}, 1.0, 0.35},
          Case{"leaves", {WeatherEmitter::Wind}, 1.0, 0.1}, Case{"motes", {WeatherEmitter::Sunny}, 1.0, 0.2},
          Case{"clouds", {WeatherEmitter::Cloudy}, 1.0, 0.08},
          Case{"fireflies", {WeatherEmitter::Fireflies}, 1.0, 0.2},
          Case{"rain, twice as dense", {WeatherEmitter::Rain, WeatherEmitter::RainDrops}, 2.0, 0.35},
          Case{"clouds, twice as dense", {WeatherEmitter::Cloudy}, 2.0, 0.08},
          Case{"clouds in a smaller window", {WeatherEmitter::Cloudy}, 0.75, 0.08},
          Case{"rain in a scaled window",
               {WeatherEmitter::Rain, WeatherEmitter::RainDrops},
               0.958,
               0.35,
               true},
          Case{"clouds in a scaled window", {WeatherEmitter::Cloudy}, 0.958, 0.08, true}}) {
        QWidget canvas;
        canvas.resize(540, 960);
        auto* layer = new ui::WeatherParticleLayer(&canvas);
        layer->setGeometry(0, 0, 540, 960);
        const auto& configs = weather_emitter_configs();
        for (std::size_t i = 0; i < configs.size(); ++i)
            layer->add_emitter(configs[i], weather_texture(static_cast<WeatherEmitter>(i)),
                               7 + std::uint32_t(i));
        for (WeatherEmitter e : c.shown)
            layer->emitter(static_cast<std::size_t>(e)).start();
        for (double t = 0.0; t < 40.0; t += FRAME)
            layer->step(FRAME);

        const QSize size(int(540 * c.density), int(960 * c.density));
        QImage quick(size, QImage::Format_ARGB32_Premultiplied), reference = quick;
        quick.fill(below);
        reference.fill(below);
        {
            QPainter painter(&quick);
            painter.scale(c.density, c.density);
            if (c.through_the_widget)
                canvas.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
            else
                layer->paint(painter);
        }
        {
            QPainter painter(&reference);
            painter.scale(c.density, c.density);
            for (WeatherEmitter e : c.shown)
                paint_one_by_one(painter, layer->emitter(static_cast<std::size_t>(e)),
                                 sprite_for(static_cast<std::size_t>(e)));
        }
        QImage empty(size, QImage::Format_ARGB32_Premultiplied);
        empty.fill(below);
        const double shown = mean_difference(reference, empty);
        ASSERT_GT(shown, 0.01) << c.what << ": the weather shows";
        EXPECT_LT(mean_difference(quick, reference), c.most_difference * shown) << c.what;
    }
}

} // namespace
} // namespace sy
