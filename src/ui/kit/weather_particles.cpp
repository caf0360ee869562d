#include "ui/kit/weather_particles.h"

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

// The bounds a drawn sprite covers, square for a turning one.
QRectF drawn_bounds(const Particle& p, double w, double h, bool turns) {
    if (turns) {
        const double r = 0.5 * std::hypot(w, h) * p.scale;
        return {p.x - r, p.y - r, 2 * r, 2 * r};
    }
    return {p.x - 0.5 * w * p.scale, p.y - 0.5 * h * p.scale, w * p.scale, h * p.scale};
}

// (a * (8 - k) + b * k) / 8 for each 8-bit channel of premultiplied pixels, two channels
// at a time in 16-bit lanes (at most 255 * 8, so no lane spills). P is one pixel, or
// several in a vector.
template <std::uint32_t K, class P> P mix8(P a, P b) {
    constexpr std::uint32_t J = 8 - K;
    const P rb = ((a & 0x00ff00ffu) * J + (b & 0x00ff00ffu) * K) >> 3 & 0x00ff00ffu;
    const P ag = ((a >> 8 & 0x00ff00ffu) * J + (b >> 8 & 0x00ff00ffu) * K) << 5 & 0xff00ff00u;
    return rb | ag;
}

// One output row of the stretch between two stretched-across rows, four pixels at a time
// where the compiler has vectors.
template <std::uint32_t K> void mix_rows(const QRgb* top, const QRgb* bottom, QRgb* dst, int n) {
    int x = 0;
#if defined(__GNUC__)
    using Pixels = std::uint32_t __attribute__((vector_size(16)));
    constexpr int LANES = sizeof(Pixels) / sizeof(QRgb);
    for (; x + LANES <= n; x += LANES) {
        Pixels a, b;
        std::memcpy(&a, top + x, sizeof a);
        std::memcpy(&b, bottom + x, sizeof b);
        const Pixels m = mix8<K>(a, b);
        std::memcpy(dst + x, &m, sizeof m);
    }
#endif
    for (; x < n; ++x)
        dst[x] = mix8<K>(top[x], bottom[x]);
}

// Stretches a premultiplied image four times with bilinear filtering into out (the size of
// the canvas, at most four times the image's): output pixel 4i + j samples the source at
// i + (2j - 3) / 8, between two source pixels with the weights eighths. Each source row is
// stretched across once, then each output row mixes the two it lies between. Qt's own
// filtered stretch of a whole canvas costs several times this.
void stretch4(const QImage& in, QImage& out, std::vector<QRgb>& rows) {
    const int w = out.width(), h = out.height(), iw = in.width(), ih = in.height();
    const auto stride = static_cast<std::size_t>(4 * iw);
    rows.resize(stride * static_cast<std::size_t>(ih));
    // The source row beside itself shifted one pixel each way (the ends repeated), so each
    // of the four phases is one mix of whole rows.
    std::vector<QRgb> shifted(static_cast<std::size_t>(6 * iw));
    QRgb* before = shifted.data();
    QRgb* after = before + iw;
    QRgb* phase = after + iw;
    for (int y = 0; y < ih; ++y) {
        const auto* here = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        before[0] = here[0];
        std::memcpy(before + 1, here, sizeof(QRgb) * static_cast<std::size_t>(iw - 1));
        std::memcpy(after, here + 1, sizeof(QRgb) * static_cast<std::size_t>(iw - 1));
        after[iw - 1] = here[iw - 1];
        mix_rows<5>(before, here, phase, iw);
        mix_rows<7>(before, here, phase + iw, iw);
        mix_rows<1>(here, after, phase + 2 * iw, iw);
        mix_rows<3>(here, after, phase + 3 * iw, iw);
        QRgb* d = rows.data() + stride * static_cast<std::size_t>(y);
        for (int i = 0; i < iw; ++i)
            for (int j = 0; j < 4; ++j)
                d[4 * i + j] = phase[j * iw + i];
    }
    auto row = [&](int i) {
        return rows.data() + stride * static_cast<std::size_t>(std::clamp(i, 0, ih - 1));
    };
    for (int y = 0; y < h; ++y) {
        const int i = y / 4;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        switch (y % 4) {
        case 0:
            mix_rows<5>(row(i - 1), row(i), dst, w);
            break;
        case 1:
            mix_rows<7>(row(i - 1), row(i), dst, w);
            break;
        case 2:
            mix_rows<1>(row(i), row(i + 1), dst, w);
            break;
        default:
            mix_rows<3>(row(i), row(i + 1), dst, w);
            break;
        }
    }
}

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

WeatherParticleLayer::~WeatherParticleLayer() = default;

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
    if (!e.turns) {
        // The sprite is scaled once per size, when first drawn, rather than transformed for
        // every particle of every frame: one size per whole pixel between the smallest and
        // the largest, and a few for soft ones, whose sizes differ by a percent or two.
        const int longest = std::max(texture.width, texture.height);
        int n = 1 + static_cast<int>(std::ceil((config.scale_max - config.scale_min) * longest / e.soft));
        if (e.soft > 1) n = std::min(n, MAX_SOFT_SIZES);
        e.first_scale = config.scale_min;
        e.scale_step = n > 1 ? (config.scale_max - config.scale_min) / (n - 1) : 0.0;
        e.sized.resize(static_cast<std::size_t>(n));
    }
    emitters_.push_back(std::move(e));
    return emitters_.size() - 1;
}

const QImage& WeatherParticleLayer::sized_sprite(Emitter& e, double scale) {
    const long last = static_cast<long>(e.sized.size()) - 1;
    const long i =
        e.scale_step > 0.0 ? std::clamp(std::lround((scale - e.first_scale) / e.scale_step), 0L, last) : 0;
    QImage& img = e.sized[static_cast<std::size_t>(i)];
    if (img.isNull()) {
        const double s = (e.first_scale + static_cast<double>(i) * e.scale_step) / e.soft;
        const int w = std::max(1, static_cast<int>(std::lround(e.sprite.width() * s)));
        const int h = std::max(1, static_cast<int>(std::lround(e.sprite.height() * s)));
        img = e.sprite.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return img;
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
    paint(painter);
}

void WeatherParticleLayer::paint(QPainter& painter) {
    painter.save();
    // Smooth also places the sprites between pixels, so slow ones glide rather than step.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (Emitter& e : emitters_) {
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
            painter.drawImage(QPointF(p.x - sized.width() / 2.0, p.y - sized.height() / 2.0), sized);
        }
    }
    if (e.turns) painter.setWorldTransform(base);
}

void WeatherParticleLayer::paint_soft(QPainter& painter, Emitter& e) {
    const int d = e.soft;
    const QSize size((width() + d - 1) / d, (height() + d - 1) / d);
    if (soft_layer_.size() != size) soft_layer_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    soft_layer_.fill(Qt::transparent);
    const QRectF canvas = rect();
    const double w = e.sprite.width(), h = e.sprite.height();
    bool any = false;
    QPainter soft(&soft_layer_);
    soft.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Particle& p : e.model.particles()) {
        const Rgba tint = e.model.tint(p);
        if (tint.a <= 0.004f || !drawn_bounds(p, w, h, false).intersects(canvas)) continue;
        soft.setOpacity(tint.a);
        const QImage& sized = sized_sprite(e, p.scale);
        soft.drawImage(QPointF(p.x / d - sized.width() / 2.0, p.y / d - sized.height() / 2.0), sized);
        any = true;
    }
    soft.end();
    if (!any) return;
    if (soft_full_.size() != rect().size())
        soft_full_ = QImage(rect().size(), QImage::Format_ARGB32_Premultiplied);
    stretch4(soft_layer_, soft_full_, stretch_rows_);
    painter.setOpacity(1.0);
    painter.drawImage(QPointF(0, 0), soft_full_);
}

} // namespace sy::ui
