/*
 * Draws short-lived square particles and screen flashes over a parent widget, all in the parent's
 * coordinates. burst(), emit_particles() and flash() add to two lists and call started(); step()
 * ages the lists, drops what has ended and asks for repaints. Painting goes one of two ways: the
 * widget draws inside the canvas, or, when the canvas sits in a proxy that keeps a cached picture,
 * a graphics item draws over that picture and the widget draws just the parts under controls above
 * it. _composited, _in_canvas and _drawn_before carry that split from frame to frame.
 */
#include "ui/kit/particle_layer.h"

#include <QGraphicsObject>
#include <QGraphicsProxyWidget>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/kit/weather_particles.h"

namespace sy::ui {

namespace {

// A fill's antialiased edge may reach a pixel past its rectangle.
constexpr int EDGE = 2;

// Draws the layer's effects over the proxied canvas, under the weather's own item. It has no
// shape, so every press goes to the canvas beneath.
class EffectsItem final : public QGraphicsObject {
public:
    EffectsItem(ParticleLayer& layer, QGraphicsItem* parent) : QGraphicsObject(parent), _layer(layer) {
        setAcceptedMouseButtons(Qt::NoButton);
        setAcceptHoverEvents(false);
        setZValue(0);
    }
    QRectF boundingRect() const override {
        const QWidget* p = _layer.parentWidget();
        return p ? QRectF(p->rect()) : QRectF();
    }
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        // What the widget draws in the canvas is cut out here; otherwise translucent effects would
        // be blended twice there and would cover the controls above them.
        const QRegion over = QRegion(boundingRect().toAlignedRect()) - _layer.drawn_in_canvas();
        painter->setClipRegion(over, Qt::IntersectClip);
        _layer.paint_effects(*painter);
    }

private:
    ParticleLayer& _layer;
};

} // namespace

// The item is a child of the proxy, not of the layer, and holds a reference to the layer, so it
// must not outlive it.
ParticleLayer::~ParticleLayer() { delete _item.data(); }

ParticleLayer::ParticleLayer(QWidget* parent, std::uint64_t seed) : QWidget(parent), _rng(seed) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent) setGeometry(parent->rect());
    hide();
}

void ParticleLayer::started() {
    // Over the kept picture the widget shows only where controls lie above it: raised while
    // hidden, it asks the canvas to repaint nothing.
    raise();
    if (compositing_item()) {
        follow_over_picture();
        return;
    }
    // The kept picture went away since the last effect, so the widget takes back the parent's
    // whole rectangle before it is shown.
    if (_composited) back_in_canvas();
    show();
    update(drawn_now().boundingRect());
}

void ParticleLayer::burst(const Burst& b) {
    // Never 0, because the speeds below and the age fraction in the drawing code divide by it.
    const double life = std::max(0.01, b.lifetime);
    // The same colour at alpha 0, so a particle fades out without shifting in hue.
    QColor end = b.color;
    end.setAlphaF(0.0f);
    for (int i = 0; i < b.count; ++i) {
        const double angle = _rng.randf() * 2.0 * std::numbers::pi;
        const double dist = b.distance_min + _rng.randf() * (b.distance_max - b.distance_min);
        const double start =
            b.start_max > 0.0 ? b.start_min + _rng.randf() * (b.start_max - b.start_min) : 0.0;
        const QPointF unit(std::cos(angle), std::sin(angle));
        // Travel counts from the start offset, so the particle comes to rest at dist from the
        // origin: a distance of 100 with a start of 20 leaves 80 to travel.
        const QPointF travel = unit * (dist - start);
        // A quadratic ease out: full speed at the start, at rest on arrival.
        _particles.push_back({b.origin + unit * start,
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
        // The spread is centred on the direction: 60 degrees gives up to 30 to either side.
        const double a = base + (_rng.randf() - 0.5) * spread;
        const double speed = e.speed_min + _rng.randf() * (e.speed_max - e.speed_min);
        // The square root spreads the starting points evenly over the disc. With radius 100 a
        // random 0.25 gives 50, the circle that holds a quarter of the area; without it they would
        // crowd at the centre.
        const double r = e.radius * std::sqrt(_rng.randf());
        const double ra = _rng.randf() * 2.0 * std::numbers::pi;
        const QPointF from = e.origin + QPointF(std::cos(ra) * r, std::sin(ra) * r);
        const double size = e.size_min + _rng.randf() * (e.size_max - e.size_min);
        _particles.push_back(
            {from, QPointF(std::cos(a), std::sin(a)) * speed, e.gravity, colors, size, size, life});
    }
    started();
}

void ParticleLayer::flash(const Flash& f) {
    _flashes.push_back({f});
    started();
}

void ParticleLayer::clear() {
    _particles.clear();
    _flashes.clear();
    // Called with the lists already empty, so that it repaints the area drawn last and ends the
    // split.
    if (_composited) follow_over_picture();
    hide();
}

void ParticleLayer::step(double dt) {
    if (!active()) return;
    // Taken before anything ages or is dropped, so the places the effects leave are repainted too.
    const QRegion before = drawn_now();
    for (Particle& p : _particles)
        p.age += dt;
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    for (LiveFlash& f : _flashes)
        f.age += dt;
    std::erase_if(_flashes, [](const LiveFlash& f) { return f.age >= f.length(); });
    if (compositing_item()) {
        follow_over_picture();
        return;
    }
    if (_composited) {
        // The window went: back inside the canvas, whole.
        back_in_canvas();
        show();
        update();
    }
    // Only where the effects were or are now.
    if (active())
        update((before | drawn_now()).boundingRect());
    else
        hide();
}

void ParticleLayer::back_in_canvas() {
    _composited = false;
    _in_canvas = QRegion();
    _drawn_before = QRegion();
    if (parentWidget()) setGeometry(parentWidget()->rect());
}

// Asked anew at each step, as the proxy or its cache mode may change while effects run. Null means
// the widget does all the drawing.
QGraphicsObject* ParticleLayer::compositing_item() {
    QWidget* canvas = window();
    QGraphicsProxyWidget* proxy = canvas ? canvas->graphicsProxyWidget() : nullptr;
    // Without a kept picture of the canvas an item would save nothing.
    if (!proxy || proxy->cacheMode() == QGraphicsItem::NoCache || !parentWidget()) return nullptr;
    if (!_item) _item = new EffectsItem(*this, proxy);
    return _item;
}

// The area the effects cover at their present age, cut to the parent. Particles share one
// rectangle around them all; the sizes and bands must match paint_effects(), or traces would be
// left behind.
QRegion ParticleLayer::drawn_now() const {
    QRegion r;
    const QWidget* p = parentWidget();
    const QRect all = p ? p->rect() : rect();
    for (const LiveFlash& f : _flashes) {
        const int e = f.f.edge_width;
        // A flash without an edge fills everything, and so do bands that meet: an edge of 50 on a
        // parent 100 high.
        if (e <= 0 || 2 * e >= std::min(all.width(), all.height())) return all;
        r |= QRect(0, 0, all.width(), e);
        r |= QRect(0, all.height() - e, all.width(), e);
        r |= QRect(0, e, e, all.height() - 2 * e);
        r |= QRect(all.width() - e, e, e, all.height() - 2 * e);
    }
    QRectF squares;
    for (const Particle& q : _particles) {
        const double t = std::clamp(q.age / q.lifetime, 0.0, 1.0);
        const QPointF at = q.at();
        const double size = q.size_from + (q.size_to - q.size_from) * t;
        squares |= QRectF(at.x() - size / 2.0, at.y() - size / 2.0, size, size);
    }
    if (!squares.isEmpty()) r |= squares.toAlignedRect().adjusted(-EDGE, -EDGE, EDGE, EDGE);
    return r & all;
}

QRegion ParticleLayer::under_controls_above() const {
    QRegion covered;
    const QWidget* canvas = window();
    // Up from the layer to the canvas: whatever comes after it, or after the widget holding
    // it, among its siblings lies above it.
    const QWidget* level = this;
    while (level && level != canvas && level->parentWidget()) {
        const QWidget* parent = level->parentWidget();
        // Qt keeps siblings in stacking order, so later children lie above. Each counts with its
        // full rectangle, even where it draws nothing.
        const QObjectList& order = parent->children();
        for (qsizetype i = order.indexOf(level) + 1; i < order.size(); ++i) {
            const auto* w = qobject_cast<const QWidget*>(order[i]);
            if (!w || w->isWindow() || !w->isVisible()) continue;
            // The weather laid over the picture by its own item draws nothing in the canvas.
            if (const auto* weather = qobject_cast<const WeatherParticleLayer*>(w);
                weather && weather->drawn_over_kept_picture())
                continue;
            covered |= QRect(w->mapTo(canvas, QPoint(0, 0)), w->size());
        }
        level = parent;
    }
    const QWidget* p = parentWidget();
    if (!p || covered.isEmpty()) return {};
    // From canvas to parent coordinates: with the parent at (100, 200), a control at (150, 260)
    // lands at (50, 60).
    return covered.translated(-p->mapTo(canvas, QPoint(0, 0))) & p->rect();
}

void ParticleLayer::follow_over_picture() {
    QGraphicsObject* item = compositing_item();
    if (!item) return;
    QWidget* p = parentWidget();
    const bool any = active();
    if (!_composited) {
        _composited = true;
        _drawn_before = QRegion();
    }
    // With this position the item's coordinates equal the parent's, so the regions below serve
    // both item and widget.
    item->setPos(p->mapTo(window(), QPoint(0, 0)));
    if (!item->isVisible()) item->show();
    const QRegion now = any ? drawn_now() : QRegion();
    // The new area together with the last one, so that old positions are cleared.
    const QRegion dirty = now | _drawn_before;
    _drawn_before = now;
    // The parts under controls above stay in the canvas, drawn there by the widget, shrunk
    // to them; the widget goes when there are none.
    const QRegion under = any ? under_controls_above() & (now | _in_canvas) : QRegion();
    const QRegion old_in_canvas = _in_canvas;
    // This feeds into the next frame's region: a place once drawn in the canvas stays there while
    // a control covers it and effects run.
    _in_canvas = under;
    if (under.isEmpty()) {
        if (isVisible()) hide();
    } else {
        const QRect g = under.boundingRect();
        if (geometry() != g) setGeometry(g);
        if (!isVisible()) show();
        // Widget updates are in its own coordinates, hence the shift by its new corner.
        update((dirty & (under | old_in_canvas)).translated(-g.topLeft()));
    }
    for (const QRect& r : dirty - under)
        item->update(r);
    // Reset only after the last area was sent for repainting, so the next effect starts with no
    // leftovers.
    if (!any) {
        _composited = false;
        _in_canvas = QRegion();
        _drawn_before = QRegion();
    }
}

// Blends evenly spaced colours: with three, t 0.75 gives at 1.5, halfway from the second to the
// third. At t 1 the index is held to the last pair and k is 1, which gives the last colour. The
// list must not be empty; burst() and emit_particles() see to that.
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

// Rises, holds, then falls: with a fade in of 0.1, a hold of 0.2 and a fade out of 0.4, age 0.5 is
// 0.2 into the fall and gives 0.5.
double ParticleLayer::LiveFlash::alpha() const {
    if (age < f.fade_in) return f.fade_in > 0.0 ? age / f.fade_in : 1.0;
    if (age < f.fade_in + f.hold) return 1.0;
    const double out = age - f.fade_in - f.hold;
    return f.fade_out > 0.0 ? std::clamp(1.0 - out / f.fade_out, 0.0, 1.0) : 0.0;
}

void ParticleLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The effects are placed in the parent's coordinates; the widget may cover only a part.
    p.translate(-pos());
    // The widget's rectangle bounds all its parts and may take in gaps between them, which the
    // item draws.
    if (_composited) p.setClipRegion(_in_canvas, Qt::IntersectClip);
    paint_effects(p);
}

void ParticleLayer::paint_effects(QPainter& p) const {
    if (!active()) return;
    p.save();
    p.setPen(Qt::NoPen);
    const QWidget* parent = parentWidget();
    const QRect all = parent ? parent->rect() : rect();
    for (const LiveFlash& f : _flashes) {
        QColor c = f.f.color;
        c.setAlphaF(static_cast<float>(f.f.color.alphaF() * f.alpha()));
        if (f.f.edge_width <= 0) {
            p.fillRect(all, c);
            continue;
        }
        const int e = f.f.edge_width;
        p.fillRect(QRect(0, 0, all.width(), e), c);
        p.fillRect(QRect(0, all.height() - e, all.width(), e), c);
        // The side bands leave out the corners, where a translucent colour would otherwise be laid
        // on twice.
        p.fillRect(QRect(0, e, e, all.height() - 2 * e), c);
        p.fillRect(QRect(all.width() - e, e, e, all.height() - 2 * e), c);
    }
    for (const Particle& q : _particles) {
        const double t = std::clamp(q.age / q.lifetime, 0.0, 1.0);
        const QPointF at = q.at();
        const double size = q.size_from + (q.size_to - q.size_from) * t;
        p.fillRect(QRectF(at.x() - size / 2.0, at.y() - size / 2.0, size, size), q.color(t));
    }
    p.restore();
}

} // namespace sy::ui
