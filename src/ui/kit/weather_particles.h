#pragma once
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTransform>
#include <QWidget>

class QGraphicsObject;
class QGraphicsView;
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
// GameWindow, at any scale), the particles are laid over that picture, by an item of their own
// when the view paints and straight onto the window's pixels between: each sprite keeps the
// pixels it covered, so a frame of weather puts those back and lays the sprites anew, and
// touches neither the picture nor any control beneath. While something the canvas holds above
// the layer shows (a fade, a notice), they are drawn inside the canvas again, under it.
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
    // Draws them over the window's kept picture, for the item the view paints.
    void paint_over_picture(QPainter& painter);
    // The particles are drawn by an item over the kept picture, and the widget draws nothing.
    bool drawn_over_kept_picture() const { return _composited; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A sprite as drawn on a device: the image, where it goes in the device's pixels and how.
    struct Laid {
        QImage image;
        QTransform to_device; // from the coordinates the image is drawn in to the device's pixels
        QPointF at;           // the image's top left in those coordinates
        double opacity = 1.0;
        bool plain = false;  // a copy at whole device pixels: to_device is the identity
        bool smooth = false; // sampled between pixels as it is drawn
        bool soft = false;   // the soft layer over the whole canvas, stretched down as it is laid
        QRect rect;          // the device pixels it may touch, within the canvas
    };
    // How a paint over the kept picture stands to what is laid there.
    enum class Over {
        Anew,  // a new drawing, the view having laid the picture beneath all it paints
        Moved, // a new drawing, nothing beneath painted: the laid sprites put their pixels back
        Again, // the view painted the picture again: the same drawing where it did
    };
    struct Emitter {
        ParticleEmitter model;
        QImage sprite;             // the texture times the emitter's colour
        std::vector<QImage> sized; // the sprite scaled from the smallest scale up, by scale_step
        // The same cut to their pixels that show, and where the cut begins, for copies.
        std::vector<QImage> trimmed;
        std::vector<QPoint> trimmed_at;
        double first_scale = 1.0;
        double scale_step = 0.0;
        double density = 1.0; // device pixels per canvas unit the sizes are made for
        int soft = 1;         // the divisor of the canvas's resolution it is drawn at
        bool turns = false;
    };
    // The item over the proxied canvas, made the first time it is wanted; null where the
    // canvas is in no proxy or something above the layer shows.
    QGraphicsObject* compositing_item();
    // The view showing the item, where there is exactly one.
    QGraphicsView* only_view() const;
    // Fills _plan with the shown particles as they go on a device, canvas to device as given.
    void plan(const QTransform& to_device);
    void plan_sharp(Emitter& e, const QTransform& to_device);
    void plan_soft(Emitter& e, const QTransform& to_device);
    // Draws the plan through the painter, clipped to the canvas.
    void draw_plan(QPainter& painter);
    // Draws one laid sprite through the painter, whose device pixels `in_pixels` addresses.
    void draw_laid(QPainter& painter, const Laid& l, const QTransform& in_pixels);
    // Lays the particles over the kept picture, on a painter painting `painted` (device pixels).
    void paint_over(QPainter& painter, const QTransform& to_device, const QRegion& painted, Over how);
    // Draws _laid within `where` (device pixels), blending plain sprites into the pixels by hand.
    void lay(QPainter& painter, QImage* pixels, const QRegion& where, Over how);
    // Whether the first laid is a whole-canvas layer blended straight from _clean.
    bool lays_from_clean(const QImage* pixels, Over how) const;
    // The soft layer stretched over the canvas, made the first time it is wanted after a
    // drawing.
    const QImage& soft_full();
    // The bounds of the particles drawn now, in the layer's coordinates.
    QRectF drawn_now() const;
    // The sprite at the emitter's size nearest the scale (over its soft divisor), made the
    // first time it is asked for.
    static const QImage& sized_sprite(Emitter& e, double scale);
    // The same cut to the pixels that show, which begin at `at` in it; null if none show.
    static const QImage& trimmed_sprite(Emitter& e, double scale, QPoint& at);
    // Takes up the picture the view has just laid in `where` (device pixels) as _clean.
    void keep_clean(const QImage* pixels, const QRegion& where, const QRect& canvas);
    static void set_sizes(Emitter& e, double density);

    std::vector<Emitter> _emitters;
    QImage _soft_layer; // kept between frames
    QImage _soft_full;  // the soft layer stretched over the canvas
    bool _soft_full_made = false;
    std::vector<QRgb> _stretch_rows; // the soft layer's rows stretched across the canvas
    std::vector<QRgb> _mixed_row;
    QPointer<QGraphicsObject> _item;
    QPointer<QWidget> _watched; // the view's viewport, whose paints it may take over
    bool _composited = false;   // the item draws the particles, and the widget nothing
    double _since_drawn = 1.0;  // seconds since the last repaint asked for

    std::vector<Laid> _plan;        // the drawing being made
    std::vector<Laid> _laid;        // what lies over the kept picture now, in the order drawn
    std::vector<Laid> _laid_before; // what lay there before the drawing being laid
    QImage _clean;                  // the picture beneath, as on the device over the canvas
    QPoint _clean_at;               // where _clean lies on the device
    bool _clean_kept = false;       // _clean holds the picture, so a frame can put it back
    bool _repaint_all = false;      // the next drawing has the view paint the whole canvas
    QTransform _laid_to_device;     // the canvas's place on the device when laid
    QRect _laid_in_view;            // the laid sprites' bounds in the viewport
    QRect _presenting;              // the part of the viewport a new drawing is being painted in
};

} // namespace sy::ui
