#pragma once
#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <vector>

#include "platform/frame_demand.h"
#include "platform/random.h"

class QGraphicsObject;

namespace sy::ui {

// Short effects drawn on the CPU over a screen: bursts of small squares, emitters of
// particles that fly, fall and change colour, and full-screen flashes (or edge glows) that
// fade in and out. It never takes a tap, advances only by step(), and asks for frames only
// while something shows.
//
// In a window that shows the canvas through a graphics proxy keeping its picture (see
// GameWindow), the effects are drawn by an item of their own over that picture, and a frame
// redraws only their bounds, none of the controls beneath. Where a control above the layer
// shows (a parry button raised over it, a fade over the canvas), the effects under it are
// drawn inside the canvas as before, by the widget shrunk to those parts.
class ParticleLayer : public QWidget {
    Q_OBJECT
public:
    // Squares that fly out in every direction to a distance, easing out, shrinking and fading.
    struct Burst {
        QPointF origin;
        int count = 20;
        QColor color = QColor(255, 214, 0);
        double size_from = 8.0, size_to = 2.0;
        double distance_min = 80.0, distance_max = 200.0; // from the origin, where they stop
        double start_min = 0.0, start_max = 0.0;          // from the origin, where they appear
        double lifetime = 0.4;                            // seconds
    };
    // Particles thrown at once around a direction, pulled by gravity, their colour running
    // through the stops over their life (the last stop's alpha is how they end).
    struct Emitter {
        QPointF origin;
        int amount = 50;
        double lifetime = 1.0;
        double radius = 0.0;      // emission disc around the origin
        QPointF direction{0, -1}; // the mean direction
        double spread_degrees = 180.0;
        double speed_min = 100.0, speed_max = 200.0;
        QPointF gravity{0, 0};
        double size_min = 4.0, size_max = 8.0;
        std::vector<QColor> colors{QColor(Qt::white)};
    };
    struct Flash {
        QColor color;         // its alpha is the peak opacity
        double fade_in = 0.0; // seconds
        double hold = 0.0;
        double fade_out = 0.2;
        int edge_width = 0; // above 0: only bands of this width along the four edges
    };

    // Directions and distances draw from their own seeded source, never the game's.
    explicit ParticleLayer(QWidget* parent, std::uint64_t seed = 0x9a47);
    ~ParticleLayer() override;

    void burst(const Burst& b);
    void emit_particles(const Emitter& e);
    void flash(const Flash& f);
    // Stops everything where it stands (nothing is finished).
    void clear();
    void step(double dt);
    bool active() const { return !_particles.empty() || !_flashes.empty(); }
    FrameDemand frame_demand() const { return active() ? FrameDemand::every_frame() : FrameDemand::idle(); }
    std::size_t particle_count() const { return _particles.size(); }
    // Draws what shows now with a painter whose origin is the parent's.
    void paint_effects(QPainter& painter) const;
    // The parts of the parent the widget draws inside the canvas while the item over the kept
    // picture draws the rest (empty while there is no such item).
    const QRegion& drawn_in_canvas() const { return _in_canvas; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Particle {
        QPointF from, velocity, acceleration;
        std::vector<QColor> colors;
        double size_from, size_to, lifetime, age = 0.0;
        QPointF at() const { return from + velocity * age + acceleration * (0.5 * age * age); }
        QColor color(double t) const;
    };
    struct LiveFlash {
        Flash f;
        double age = 0.0;
        double alpha() const;
        double length() const { return f.fade_in + f.hold + f.fade_out; }
    };
    void started();
    // The item over the proxied canvas, made the first time it is wanted; null where the
    // canvas is in no proxy that keeps its picture.
    QGraphicsObject* compositing_item();
    // What the effects cover now, in the parent's coordinates.
    QRegion drawn_now() const;
    // Where a shown control above the layer covers the parent, in the parent's coordinates.
    QRegion under_controls_above() const;
    void follow_over_picture();
    // Drawn inside the canvas again, over the whole of it, with nothing kept of the picture.
    void back_in_canvas();

    SeededRandom _rng;
    std::vector<Particle> _particles;
    std::vector<LiveFlash> _flashes;
    QPointer<QGraphicsObject> _item;
    bool _composited = false;
    QRegion _drawn_before;
    QRegion _in_canvas;
};

} // namespace sy::ui
