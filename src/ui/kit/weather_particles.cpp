#include "ui/kit/weather_particles.h"

#include <QGraphicsObject>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace sy::ui {

namespace {

int byte(float v) { return std::clamp(static_cast<int>(v * 255.0f + 0.5f), 0, 255); }

// Sprites drawn this many times their size or more are soft enough to be drawn into a
// layer of this fraction of the canvas's resolution and stretched over it once.
constexpr int SOFT_DIVISOR = 4;
constexpr int MAX_SOFT_SIZES = 9;

// A drawing is due once this much of the interval between drawings has passed, so a frame
// that comes a little early (the timer's milliseconds) still draws.
constexpr double DUE_AT = 0.75;

// Qt spreads the blending of an image taller than this many rows over its thread pool;
// taller sprites are drawn in bands of it, on the main thread.
constexpr int BAND_ROWS = 64;

// Draws the image at a point in bands of rows, each with the painter clipped to it: the
// same pixels as one call.
void draw_in_bands(QPainter& painter, const QPointF& at, const QImage& img) {
    if (img.height() <= BAND_ROWS + BAND_ROWS / 2) {
        painter.drawImage(at, img);
        return;
    }
    for (int top = 0; top < img.height(); top += BAND_ROWS) {
        painter.save();
        painter.setClipRect(QRectF(at.x(), at.y() + top, img.width(), BAND_ROWS), Qt::IntersectClip);
        painter.drawImage(at, img);
        painter.restore();
    }
}

// A transform to the device that only scales, the same both ways, and moves.
bool is_even_scale(const QTransform& t) {
    return t.type() <= QTransform::TxScale && qFuzzyCompare(t.m11(), t.m22());
}

// The world transform under which the painter's coordinates are the device's pixels: the
// window's own scale of the canvas may lie outside the world transform (a widget drawn
// through a scaled view), so it is taken out of the whole.
QTransform in_device_pixels(const QPainter& painter) {
    return painter.deviceTransform().inverted() * painter.worldTransform();
}

// The bounds a drawn sprite covers, square for a turning one.
QRectF drawn_bounds(const Particle& p, double w, double h, bool turns) {
    if (turns) {
        const double r = 0.5 * std::hypot(w, h) * p.scale;
        return {p.x - r, p.y - r, 2 * r, 2 * r};
    }
    return {p.x - 0.5 * w * p.scale, p.y - 0.5 * h * p.scale, w * p.scale, h * p.scale};
}

// a + (b - a) * w / 256 for each 8-bit channel of premultiplied pixels, two channels at a
// time in 16-bit lanes (at most 255 * 256, so no lane spills). P is one pixel, or several in
// a vector.
template <class P> P mix(P a, P b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const P rb = ((a & 0x00ff00ffu) * v + (b & 0x00ff00ffu) * w) >> 8 & 0x00ff00ffu;
    const P ag = ((a >> 8 & 0x00ff00ffu) * v + (b >> 8 & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

// One output row between two rows, (a * (8 - K) + b * K) / 8, four pixels at a time where
// the compiler has vectors; with K fixed the products are shifts and adds.
template <std::uint32_t K> void mix_rows(const QRgb* top, const QRgb* bottom, QRgb* dst, int n) {
    constexpr std::uint32_t J = 8 - K;
    const auto mix8 = [](auto a, auto b) {
        const auto rb = ((a & 0x00ff00ffu) * J + (b & 0x00ff00ffu) * K) >> 3 & 0x00ff00ffu;
        const auto ag = ((a >> 8 & 0x00ff00ffu) * J + (b >> 8 & 0x00ff00ffu) * K) << 5 & 0xff00ff00u;
        return rb | ag;
    };
    int x = 0;
#if defined(__GNUC__)
    using Pixels = std::uint32_t __attribute__((vector_size(16)));
    constexpr int LANES = sizeof(Pixels) / sizeof(QRgb);
    for (; x + LANES <= n; x += LANES) {
        Pixels a, b;
        std::memcpy(&a, top + x, sizeof a);
        std::memcpy(&b, bottom + x, sizeof b);
        const Pixels m = mix8(a, b);
        std::memcpy(dst + x, &m, sizeof m);
    }
#endif
    for (; x < n; ++x)
        dst[x] = mix8(top[x], bottom[x]);
}

// The same with K, in eighths, known only when the program runs.
void mix_rows(const QRgb* top, const QRgb* bottom, QRgb* dst, int n, std::uint32_t eighths) {
    switch (eighths) {
    case 0:
        std::memcpy(dst, top, sizeof(QRgb) * static_cast<std::size_t>(n));
        break;
    case 1:
        mix_rows<1>(top, bottom, dst, n);
        break;
    case 2:
        mix_rows<2>(top, bottom, dst, n);
        break;
    case 3:
        mix_rows<3>(top, bottom, dst, n);
        break;
    case 4:
        mix_rows<4>(top, bottom, dst, n);
        break;
    case 5:
        mix_rows<5>(top, bottom, dst, n);
        break;
    case 6:
        mix_rows<6>(top, bottom, dst, n);
        break;
    case 7:
        mix_rows<7>(top, bottom, dst, n);
        break;
    default:
        std::memcpy(dst, bottom, sizeof(QRgb) * static_cast<std::size_t>(n));
        break;
    }
}

// Where each output pixel of a stretch samples its source, as bilinear filtering does (at
// the pixel's centre): the source pixel before that point and the weight of the next one,
// in 256ths; the ends repeat.
struct Tap {
    int first;
    int second;
    std::uint32_t weight;
};

std::vector<Tap> taps(int out_size, int in_size) {
    std::vector<Tap> t(static_cast<std::size_t>(out_size));
    const double ratio = double(in_size) / out_size;
    for (int i = 0; i < out_size; ++i) {
        const double at = std::clamp((i + 0.5) * ratio - 0.5, 0.0, in_size - 1.0);
        const int first = static_cast<int>(at);
        const int second = std::min(first + 1, in_size - 1);
        t[static_cast<std::size_t>(i)] = {first, second,
                                          static_cast<std::uint32_t>(std::lround((at - first) * 256))};
    }
    return t;
}

// Stretches a premultiplied image over out with bilinear filtering: each source row is
// stretched across once, then each output row mixes the two it lies between. Qt's own
// filtered stretch of a whole canvas costs several times this.
void stretch(const QImage& in, QImage& out, std::vector<QRgb>& rows) {
    const int w = out.width(), h = out.height();
    const std::vector<Tap> across = taps(w, in.width()), down = taps(h, in.height());
    const auto stride = static_cast<std::size_t>(w);
    rows.resize(stride * static_cast<std::size_t>(in.height()));
    for (int y = 0; y < in.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        QRgb* d = rows.data() + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < w; ++x) {
            const Tap& t = across[static_cast<std::size_t>(x)];
            d[x] = mix(src[t.first], src[t.second], t.weight);
        }
    }
    for (int y = 0; y < h; ++y) {
        const Tap& t = down[static_cast<std::size_t>(y)];
        mix_rows(rows.data() + stride * static_cast<std::size_t>(t.first),
                 rows.data() + stride * static_cast<std::size_t>(t.second),
                 reinterpret_cast<QRgb*>(out.scanLine(y)), w, t.weight);
    }
}

// Draws the layer's particles over the proxied canvas. It has no shape, so the pointer
// never finds it and every press and hover goes to the canvas beneath, as it does through
// the layer itself.
class ParticleItem final : public QGraphicsObject {
public:
    ParticleItem(WeatherParticleLayer& layer, QGraphicsItem* parent)
        : QGraphicsObject(parent), _layer(layer) {
        setAcceptedMouseButtons(Qt::NoButton);
        setAcceptHoverEvents(false);
    }
    QRectF boundingRect() const override { return QRectF(QPointF(), QSizeF(_layer.size())); }
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setClipRect(boundingRect(), Qt::IntersectClip);
        _layer.paint(*painter);
    }

private:
    WeatherParticleLayer& _layer;
};

// A sprite's pixels may reach past its bounds: placed between pixels, and for soft ones
// stretched up from a quarter of the resolution.
constexpr double SHARP_MARGIN = 2.0;
constexpr double SOFT_MARGIN = 2.0 * SOFT_DIVISOR;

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

WeatherParticleLayer::~WeatherParticleLayer() { delete _item.data(); }

std::size_t WeatherParticleLayer::add_emitter(const EmitterConfig& config, const Texture& texture,
                                              std::uint32_t seed) {
    Texture tinted = texture;
    for (Rgba& p : tinted.pixels) {
        p.r *= config.colour.r;
        p.g *= config.colour.g;
        p.b *= config.colour.b;
    }
    Emitter e{ParticleEmitter(config, seed), texture_image(tinted)};
    e.turns = config.spin_min != 0.0 || config.spin_max != 0.0;
    e.soft = !e.turns && config.scale_min >= SOFT_DIVISOR ? SOFT_DIVISOR : 1;
    if (!e.turns) set_sizes(e, 1.0);
    _emitters.push_back(std::move(e));
    return _emitters.size() - 1;
}

void WeatherParticleLayer::set_sizes(Emitter& e, double density) {
    // The sprite is scaled once per size, when first drawn, rather than transformed for every
    // particle of every frame: one size per whole device pixel between the smallest and the
    // largest, and a few for soft ones, whose sizes differ by a percent or two.
    const EmitterConfig& config = e.model.config();
    const int longest = std::max(e.sprite.width(), e.sprite.height());
    int n =
        1 + static_cast<int>(std::ceil((config.scale_max - config.scale_min) * longest * density / e.soft));
    if (e.soft > 1) n = std::min(n, MAX_SOFT_SIZES);
    e.first_scale = config.scale_min;
    e.scale_step = n > 1 ? (config.scale_max - config.scale_min) / (n - 1) : 0.0;
    e.density = density;
    e.sized.assign(static_cast<std::size_t>(n), QImage());
}

const QImage& WeatherParticleLayer::sized_sprite(Emitter& e, double scale) {
    const long last = static_cast<long>(e.sized.size()) - 1;
    const long i =
        e.scale_step > 0.0 ? std::clamp(std::lround((scale - e.first_scale) / e.scale_step), 0L, last) : 0;
    QImage& img = e.sized[static_cast<std::size_t>(i)];
    if (img.isNull()) {
        const double s = (e.first_scale + static_cast<double>(i) * e.scale_step) * e.density / e.soft;
        const int w = std::max(1, static_cast<int>(std::lround(e.sprite.width() * s)));
        const int h = std::max(1, static_cast<int>(std::lround(e.sprite.height() * s)));
        img = e.sprite.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return img;
}

bool WeatherParticleLayer::any_shown() const {
    return std::any_of(_emitters.begin(), _emitters.end(), [](const Emitter& e) { return e.model.shown(); });
}

void WeatherParticleLayer::step(double dt) {
    bool shown = false;
    for (Emitter& e : _emitters) {
        e.model.step(dt);
        shown = shown || e.model.shown();
    }
    setVisible(shown);
    _since_drawn += dt;
    const bool composite = shown && !anything_above_shows() && compositing_item();
    if (composite != _composited) {
        _composited = composite;
        if (_item) {
            _item->setPos(mapTo(window(), QPoint(0, 0)));
            _item->setVisible(composite);
        }
        _drawn_before = QRectF();
        _since_drawn = 1.0;
        update(); // the widget's own drawing comes or goes
    }
    if (!shown) return;
    // Frames at the display's rate draw every other one; slower frames draw each time.
    if (_since_drawn < DUE_AT / DRAWS_PER_SECOND) return;
    _since_drawn = 0.0;
    if (!_composited) {
        update();
        return;
    }
    // Only where particles were or are now: the canvas's picture beneath is kept. Painted
    // now rather than asked for: an update would come back through two more turns of the
    // event loop, each a wake-up.
    const QRectF now = drawn_now();
    const QRectF dirty = now | _drawn_before;
    _drawn_before = now;
    if (dirty.isEmpty()) return;
    const QList<QGraphicsView*> views = _item->scene() ? _item->scene()->views() : QList<QGraphicsView*>();
    if (views.isEmpty()) {
        _item->update(dirty);
        return;
    }
    for (QGraphicsView* view : views) {
        // Two pixels more each way, as the view itself adds for antialiased edges.
        const QRect pixels =
            view->mapFromScene(_item->mapToScene(dirty)).boundingRect().adjusted(-2, -2, 2, 2);
        view->viewport()->repaint(pixels & view->viewport()->rect());
    }
}

FrameDemand WeatherParticleLayer::frame_demand() const {
    if (!any_shown()) return FrameDemand::idle();
    // A millisecond early: the loop rounds its wait up to the next one.
    return FrameDemand::after(1.0 / DRAWS_PER_SECOND - _since_drawn - 0.001);
}

QGraphicsObject* WeatherParticleLayer::compositing_item() {
    QGraphicsProxyWidget* proxy = window()->graphicsProxyWidget();
    // Without a kept picture of the canvas an item would save nothing.
    if (!proxy || proxy->cacheMode() == QGraphicsItem::NoCache) return nullptr;
    if (!_item) {
        _item = new ParticleItem(*this, proxy);
        // Above the battle's effects, which lie under the weather as their widgets do.
        _item->setZValue(1);
        _item->hide();
    }
    return _item;
}

bool WeatherParticleLayer::anything_above_shows() const {
    const QWidget* parent = parentWidget();
    if (!parent) return false;
    const QObjectList& order = parent->children();
    for (qsizetype i = order.indexOf(this) + 1; i < order.size(); ++i) {
        const auto* w = qobject_cast<const QWidget*>(order[i]);
        if (w && w->isVisible() && w->geometry().intersects(geometry())) return true;
    }
    return false;
}

QRectF WeatherParticleLayer::drawn_now() const {
    const QRectF canvas = rect();
    QRectF all;
    for (const Emitter& e : _emitters) {
        if (!e.model.shown()) continue;
        const double w = e.sprite.width(), h = e.sprite.height();
        const double margin = e.soft > 1 ? SOFT_MARGIN : SHARP_MARGIN;
        for (const Particle& p : e.model.particles()) {
            if (e.model.tint(p).a <= 0.004f) continue;
            const QRectF r = drawn_bounds(p, w, h, e.turns);
            if (r.intersects(canvas)) all |= r.adjusted(-margin, -margin, margin, margin);
        }
    }
    return all & canvas;
}

void WeatherParticleLayer::paintEvent(QPaintEvent*) {
    if (_composited) return; // the item over the canvas draws them
    QPainter painter(this);
    paint(painter);
}

void WeatherParticleLayer::paint(QPainter& painter) {
    painter.save();
    // Smooth also places the sprites between pixels, so slow ones glide rather than step.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A turned sprite's edges are transparent texels: antialiasing them changes nothing one
    // sees, but cuts each row into several spans, enough for Qt to hand even a leaf to its
    // thread pool.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (Emitter& e : _emitters) {
        if (!e.model.shown() || e.model.particles().empty()) continue;
        if (e.soft > 1)
            paint_soft(painter, e);
        else
            paint_sharp(painter, e);
    }
    painter.restore();
}

void WeatherParticleLayer::paint_sharp(QPainter& painter, Emitter& e) {
    const QRectF canvas = rect();
    const double w = e.sprite.width(), h = e.sprite.height();
    const QTransform base = painter.worldTransform();
    // Sprites that do not turn are drawn at the device's own pixels, where the window scales
    // the canvas evenly, and only copied.
    const QTransform device = painter.deviceTransform();
    const bool plain = !e.turns && is_even_scale(device);
    if (plain && !qFuzzyCompare(e.density, device.m11())) set_sizes(e, device.m11());
    if (plain) painter.setWorldTransform(in_device_pixels(painter));
    double opacity = -1.0;
    for (const Particle& p : e.model.particles()) {
        // The sprite already carries the emitter's colour; the alpha and ramp remain.
        const Rgba tint = e.model.tint(p);
        if (tint.a <= 0.004f || !drawn_bounds(p, w, h, e.turns).intersects(canvas)) continue;
        if (tint.a != opacity) painter.setOpacity(opacity = tint.a);
        if (e.turns) {
            const double rad = p.angle_deg * std::numbers::pi / 180.0;
            const double c = std::cos(rad) * p.scale, s = std::sin(rad) * p.scale;
            painter.setWorldTransform(QTransform(c, s, -s, c, p.x, p.y) * base);
            painter.drawImage(QPointF(-w / 2, -h / 2), e.sprite);
        } else {
            const QImage& sized = sized_sprite(e, p.scale);
            const QPointF at = plain ? device.map(QPointF(p.x, p.y)) : QPointF(p.x, p.y);
            painter.drawImage(QPointF(at.x() - sized.width() / 2.0, at.y() - sized.height() / 2.0), sized);
        }
    }
    painter.setWorldTransform(base);
}

void WeatherParticleLayer::paint_soft(QPainter& painter, Emitter& e) {
    const int d = e.soft;
    const QSize size((width() + d - 1) / d, (height() + d - 1) / d);
    if (_soft_layer.size() != size) _soft_layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
    _soft_layer.fill(Qt::transparent);
    const QRectF canvas = rect();
    const double w = e.sprite.width(), h = e.sprite.height();
    bool any = false;
    QPainter soft(&_soft_layer);
    soft.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Particle& p : e.model.particles()) {
        const Rgba tint = e.model.tint(p);
        if (tint.a <= 0.004f || !drawn_bounds(p, w, h, false).intersects(canvas)) continue;
        soft.setOpacity(tint.a);
        const QImage& sized = sized_sprite(e, p.scale);
        draw_in_bands(soft, QPointF(p.x / d - sized.width() / 2.0, p.y / d - sized.height() / 2.0), sized);
        any = true;
    }
    soft.end();
    if (!any) return;
    // Stretched straight to the pixels it covers on the device (the window scales the
    // canvas), so the painter only copies it.
    const QTransform device = painter.deviceTransform();
    const bool plain = is_even_scale(device);
    const QRect target = plain ? device.mapRect(QRectF(rect())).toAlignedRect() : rect();
    if (target.isEmpty()) return;
    if (_soft_full.size() != target.size())
        _soft_full = QImage(target.size(), QImage::Format_ARGB32_Premultiplied);
    stretch(_soft_layer, _soft_full, _stretch_rows);
    painter.setOpacity(1.0);
    if (plain) {
        // Pixel for pixel: a plain blend, which Qt does on this thread; smoothing would send
        // it through the general one, spread over Qt's thread pool.
        const QTransform base = painter.worldTransform();
        painter.setWorldTransform(in_device_pixels(painter));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target.topLeft(), _soft_full);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setWorldTransform(base);
    } else {
        painter.drawImage(QPointF(0, 0), _soft_full);
    }
}

} // namespace sy::ui
