#pragma once
#include <QColor>
#include <QPointF>
#include <QWidget>

#include <vector>

#include "platform/frame_demand.h"
#include "platform/random.h"

namespace sy::ui {

// Short effects drawn on the CPU over a screen: bursts of small squares that fly out,
// shrink and fade, and full-screen flashes (or edge glows) that fade in and out. It never
// takes a tap, advances only by step(), and asks for frames only while something shows.
class ParticleLayer : public QWidget {
    Q_OBJECT
public:
    struct Burst {
        QPointF origin;
        int count = 20;
        QColor color = QColor(255, 214, 0);
        double size_from = 8.0, size_to = 2.0;
        double distance_min = 80.0, distance_max = 200.0;
        double lifetime = 0.4; // seconds; the flight eases out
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

    void burst(const Burst& b);
    void flash(const Flash& f);
    // Stops everything where it stands (nothing is finished).
    void clear();
    void step(double dt);
    bool active() const { return !particles_.empty() || !flashes_.empty(); }
    FrameDemand frame_demand() const { return active() ? FrameDemand::every_frame() : FrameDemand::idle(); }
    std::size_t particle_count() const { return particles_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Particle {
        QPointF from, to;
        QColor color;
        double size_from, size_to, lifetime, age = 0.0;
    };
    struct LiveFlash {
        Flash f;
        double age = 0.0;
        double alpha() const;
        double length() const { return f.fade_in + f.hold + f.fade_out; }
    };
    SeededRandom rng_;
    std::vector<Particle> particles_;
    std::vector<LiveFlash> flashes_;
};

} // namespace sy::ui
