#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

class QGraphicsObject;
class QPainter;

#include <vector>

#include "game/ambience/weather_effects.h"
#include "platform/frame_demand.h"

namespace sy::ui {

// A drawn texture as an image (premultiplied, ready to paint).
QImage texture_image(const Texture& texture);

// CPU particles drawn with QPainter over the canvas. It takes no input: touches reach the
// screen below. Sprites that do not turn are scaled once per pixel of size when the emitter
// is added; sprites magnified four times or more are soft, and are drawn into a layer of a
// quarter of the canvas's resolution that is stretched over it once; particles wholly off
// the canvas are not drawn.
//
// In a window that shows the canvas through a graphics proxy keeping its picture (see
// GameWindow, at any scale), the particles are drawn by an item of their own over that picture,
// so a frame of weather redraws only the particles' bounds and none of the controls beneath; while something
// the canvas holds above the layer shows (a fade, a notice), they are drawn inside the canvas again, under
// it.
class WeatherParticleLayer final : public QWidget {
    Q_OBJECT
public:
    explicit WeatherParticleLayer(QWidget* parent);
    ~WeatherParticleLayer() override;

    // Returns the emitter's index.
    std::size_t add_emitter(const EmitterConfig& config, const Texture& texture, std::uint32_t seed);
    ParticleEmitter& emitter(std::size_t i) { return _emitters[i].model; }
    bool any_shown() const;
    // Moves every shown emitter on by dt seconds and, while one shows, asks for a repaint
    // at most DRAWS_PER_SECOND times a second: falling rain, leaves, motes and clouds look the
    // same drawn half as often as the display could, at half the cost. Over the kept picture
    // the particles' bounds are painted at once, within the frame, so a frame of weather
    // costs the main thread one wake-up.
    void step(double dt);
    static constexpr double DRAWS_PER_SECOND = 30.0;
    // While particles show, a frame only when the next drawing is due: the frames between
    // would move them without drawing them.
    FrameDemand frame_demand() const;
    // Draws the shown particles with a painter whose origin is the canvas's.
    void paint(QPainter& painter);
    // The particles are drawn by an item over the kept picture, and the widget draws nothing.
    bool drawn_over_kept_picture() const { return _composited; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Emitter {
        ParticleEmitter model;
        QImage sprite;             // the texture times the emitter's colour
        std::vector<QImage> sized; // the sprite scaled from the smallest scale up, by scale_step
        double first_scale = 1.0;
        double scale_step = 0.0;
        double density = 1.0; // device pixels per canvas unit the sizes are made for
        int soft = 1;         // the divisor of the canvas's resolution it is drawn at
        bool turns = false;
    };
    // The item over the proxied canvas, made the first time it is wanted; null where the
    // canvas is in no proxy or something above the layer shows.
    QGraphicsObject* compositing_item();
    bool anything_above_shows() const;
    // The bounds of the particles drawn now, in the layer's coordinates.
    QRectF drawn_now() const;
    void paint_sharp(QPainter& painter, Emitter& e);
    void paint_soft(QPainter& painter, Emitter& e);
    // The sprite at the emitter's size nearest the scale (over its soft divisor), made the
    // first time it is asked for.
    static const QImage& sized_sprite(Emitter& e, double scale);
    static void set_sizes(Emitter& e, double density);

    std::vector<Emitter> _emitters;
    QImage _soft_layer; // kept between frames
    QImage _soft_full;  // the soft layer stretched over the canvas
    std::vector<QRgb> _stretch_rows;
    QPointer<QGraphicsObject> _item;
    bool _composited = false;  // the item draws the particles, and the widget nothing
    QRectF _drawn_before;      // what the item drew in the frame before
    double _since_drawn = 1.0; // seconds since the last repaint asked for
};

} // namespace sy::ui
