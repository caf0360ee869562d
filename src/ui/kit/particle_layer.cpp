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

void ParticleLayer::burst(const Burst& b) {
    for (int i = 0; i < b.count; ++i) {
        const double angle = rng_.randf() * 2.0 * std::numbers::pi;
        const double dist = b.distance_min + rng_.randf() * (b.distance_max - b.distance_min);
        const QPointF to = b.origin + QPointF(std::cos(angle) * dist, std::sin(angle) * dist);
        particles_.push_back({b.origin, to, b.color, b.size_from, b.size_to, std::max(0.01, b.lifetime)});
    }
    show();
    raise();
    update();
}

void ParticleLayer::flash(const Flash& f) {
    flashes_.push_back({f});
    show();
    raise();
    update();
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
        const double eased = 1.0 - (1.0 - t) * (1.0 - t); // quadratic ease out
        const QPointF at = q.from + (q.to - q.from) * eased;
        const double size = q.size_from + (q.size_to - q.size_from) * t;
        QColor c = q.color;
        c.setAlphaF(static_cast<float>(1.0 - t));
        p.fillRect(QRectF(at.x() - size / 2.0, at.y() - size / 2.0, size, size), c);
    }
}

} // namespace sy::ui
