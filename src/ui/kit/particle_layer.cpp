#include "ui/kit/particle_layer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sy::ui {

ParticleLayer::ParticleLayer(QWidget* parent, std::uint64_t seed) : QWidget(parent), rng_(seed) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent) setGeometry(parent->rect());
    hide();
}

void ParticleLayer::started() {
    show();
    raise();
    update();
}

void ParticleLayer::burst(const Burst& b) {
    const double life = std::max(0.01, b.lifetime);
    QColor end = b.color;
    end.setAlphaF(0.0f);
    for (int i = 0; i < b.count; ++i) {
        const double angle = rng_.randf() * 2.0 * std::numbers::pi;
        const double dist = b.distance_min + rng_.randf() * (b.distance_max - b.distance_min);
        const double start =
            b.start_max > 0.0 ? b.start_min + rng_.randf() * (b.start_max - b.start_min) : 0.0;
        const QPointF unit(std::cos(angle), std::sin(angle));
        const QPointF travel = unit * (dist - start);
        // A quadratic ease out: full speed at the start, at rest on arrival.
        particles_.push_back({b.origin + unit * start,
                              travel * (2.0 / life),
                              travel * (-2.0 / (life * life)),
                              {b.color, end},
                              b.size_from,
                              b.size_to,
                              life});
    }
    started();
}

void ParticleLayer::emit_particles(const Emitter& e) {
    const double life = std::max(0.01, e.lifetime);
    const double base = std::atan2(e.direction.y(), e.direction.x());
    const double spread = e.spread_degrees * std::numbers::pi / 180.0;
    const std::vector<QColor> colors = e.colors.empty() ? std::vector<QColor>{Qt::white} : e.colors;
    for (int i = 0; i < e.amount; ++i) {
        const double a = base + (rng_.randf() - 0.5) * spread;
        const double speed = e.speed_min + rng_.randf() * (e.speed_max - e.speed_min);
        const double r = e.radius * std::sqrt(rng_.randf());
        const double ra = rng_.randf() * 2.0 * std::numbers::pi;
        const QPointF from = e.origin + QPointF(std::cos(ra) * r, std::sin(ra) * r);
        const double size = e.size_min + rng_.randf() * (e.size_max - e.size_min);
        particles_.push_back(
            {from, QPointF(std::cos(a), std::sin(a)) * speed, e.gravity, colors, size, size, life});
    }
    started();
}

void ParticleLayer::flash(const Flash& f) {
    flashes_.push_back({f});
    started();
}

void ParticleLayer::clear() {
    particles_.clear();
    flashes_.clear();
    hide();
}

void ParticleLayer::step(double dt) {
    if (!active()) return;
    for (Particle& p : particles_)
        p.age += dt;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    for (LiveFlash& f : flashes_)
        f.age += dt;
    std::erase_if(flashes_, [](const LiveFlash& f) { return f.age >= f.length(); });
    if (active())
        update();
    else
        hide();
}

QColor ParticleLayer::Particle::color(double t) const {
    if (colors.size() == 1) return colors.front();
    const double at = std::clamp(t, 0.0, 1.0) * static_cast<double>(colors.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(at), colors.size() - 2);
    const double k = at - static_cast<double>(i);
    const QColor& a = colors[i];
    const QColor& b = colors[i + 1];
    auto mix = [k](double x, double y) { return x + (y - x) * k; };
    return QColor::fromRgbF(
        static_cast<float>(mix(a.redF(), b.redF())), static_cast<float>(mix(a.greenF(), b.greenF())),
        static_cast<float>(mix(a.blueF(), b.blueF())), static_cast<float>(mix(a.alphaF(), b.alphaF())));
}

double ParticleLayer::LiveFlash::alpha() const {
    if (age < f.fade_in) return f.fade_in > 0.0 ? age / f.fade_in : 1.0;
    if (age < f.fade_in + f.hold) return 1.0;
    const double out = age - f.fade_in - f.hold;
    return f.fade_out > 0.0 ? std::clamp(1.0 - out / f.fade_out, 0.0, 1.0) : 0.0;
}

void ParticleLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::NoPen);
    for (const LiveFlash& f : flashes_) {
        QColor c = f.f.color;
        c.setAlphaF(static_cast<float>(f.f.color.alphaF() * f.alpha()));
        if (f.f.edge_width <= 0) {
            p.fillRect(rect(), c);
            continue;
        }
        const int e = f.f.edge_width;
        p.fillRect(QRect(0, 0, width(), e), c);
        p.fillRect(QRect(0, height() - e, width(), e), c);
        p.fillRect(QRect(0, e, e, height() - 2 * e), c);
        p.fillRect(QRect(width() - e, e, e, height() - 2 * e), c);
    }
    for (const Particle& q : particles_) {
        const double t = std::clamp(q.age / q.lifetime, 0.0, 1.0);
        const QPointF at = q.at();
        const double size = q.size_from + (q.size_to - q.size_from) * t;
        p.fillRect(QRectF(at.x() - size / 2.0, at.y() - size / 2.0, size, size), q.color(t));
    }
}

} // namespace sy::ui
