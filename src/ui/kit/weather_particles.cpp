#include "ui/kit/weather_particles.h"

#include <QPainter>

namespace sy::ui {

namespace {

int byte(float v) { return std::clamp(static_cast<int>(v * 255.0f + 0.5f), 0, 255); }

} // namespace

QImage texture_image(const Texture& t) {
    QImage img(t.width, t.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < t.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < t.width; ++x) {
            const Rgba& p = t.at(x, y);
            row[x] = qRgba(byte(p.r * p.a), byte(p.g * p.a), byte(p.b * p.a), byte(p.a));
        }
    }
    return img;
}

WeatherParticleLayer::WeatherParticleLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

std::size_t WeatherParticleLayer::add_emitter(const EmitterConfig& config, const Texture& texture,
                                              std::uint32_t seed) {
    Texture tinted = texture;
    for (Rgba& p : tinted.pixels) {
        p.r *= config.colour.r;
        p.g *= config.colour.g;
        p.b *= config.colour.b;
    }
    emitters_.push_back({ParticleEmitter(config, seed), texture_image(tinted)});
    return emitters_.size() - 1;
}

bool WeatherParticleLayer::any_shown() const {
    return std::any_of(emitters_.begin(), emitters_.end(), [](const Emitter& e) { return e.model.shown(); });
}

void WeatherParticleLayer::step(double dt) {
    bool shown = false;
    for (Emitter& e : emitters_) {
        e.model.step(dt);
        shown = shown || e.model.shown();
    }
    setVisible(shown);
    if (shown) update();
}

void WeatherParticleLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Emitter& e : emitters_) {
        if (!e.model.shown()) continue;
        const double w = e.sprite.width(), h = e.sprite.height();
        for (const Particle& p : e.model.particles()) {
            // The sprite already carries the emitter's colour; the alpha and ramp remain.
            const Rgba tint = e.model.tint(p);
            if (tint.a <= 0.004f) continue;
            painter.setOpacity(tint.a);
            painter.save();
            painter.translate(p.x, p.y);
            if (p.angle_deg != 0.0) painter.rotate(p.angle_deg);
            painter.scale(p.scale, p.scale);
            painter.drawImage(QPointF(-w / 2, -h / 2), e.sprite);
            painter.restore();
        }
    }
}

} // namespace sy::ui
