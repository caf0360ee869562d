#include "ui/kit/weather_particles.h"

#include <QGraphicsObject>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ui/kit/widgets.h"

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

// (a * j + b * k) / 8 for each 8-bit channel, j + k being 8. P is one pixel, or several in
// a vector; with j and k known when compiled, the products are shifts and adds.
template <class P> P mix_eighths(P a, P b, std::uint32_t j, std::uint32_t k) {
    const P rb = ((a & 0x00ff00ffu) * j + (b & 0x00ff00ffu) * k) >> 3 & 0x00ff00ffu;
    const P ag = ((a >> 8 & 0x00ff00ffu) * j + (b >> 8 & 0x00ff00ffu) * k) << 5 & 0xff00ff00u;
    return rb | ag;
}

// One output row between two rows, (a * (8 - K) + b * K) / 8, four pixels at a time where
// the compiler has vectors.
template <std::uint32_t K> void mix_rows(const QRgb* top, const QRgb* bottom, QRgb* dst, int n) {
    constexpr std::uint32_t J = 8 - K;
    const auto mix8 = [](auto a, auto b) { return mix_eighths(a, b, J, K); };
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

// A row of n source pixels stretched exactly four times across, as at the canvas's own size,
// from its second source pixel on: the four pixels of each source pixel mix it with the one
// before at 5/8 and 7/8 and with the one after at 1/8 and 3/8 (the 256ths of the filter,
// exactly), four source pixels at a time. Returns the source pixel it stopped before.
int stretch_four_times(const QRgb* src, int n, QRgb* d) {
    int i = 1;
#if defined(__GNUC__)
    using Pixels = std::uint32_t __attribute__((vector_size(16)));
    const auto mix8 = [](Pixels a, Pixels b, std::uint32_t j, std::uint32_t k) {
        return mix_eighths(a, b, j, k);
    };
    for (; i + 5 <= n; i += 4) {
        Pixels before, at, after;
        std::memcpy(&before, src + i - 1, sizeof before);
        std::memcpy(&at, src + i, sizeof at);
        std::memcpy(&after, src + i + 1, sizeof after);
        const Pixels m5 = mix8(before, at, 3u, 5u), m7 = mix8(before, at, 1u, 7u);
        const Pixels m1 = mix8(at, after, 7u, 1u), m3 = mix8(at, after, 5u, 3u);
        const Pixels lo1 = __builtin_shufflevector(m5, m7, 0, 4, 1, 5);
        const Pixels hi1 = __builtin_shufflevector(m5, m7, 2, 6, 3, 7);
        const Pixels lo2 = __builtin_shufflevector(m1, m3, 0, 4, 1, 5);
        const Pixels hi2 = __builtin_shufflevector(m1, m3, 2, 6, 3, 7);
        const Pixels out[4] = {
            __builtin_shufflevector(lo1, lo2, 0, 1, 4, 5), __builtin_shufflevector(lo1, lo2, 2, 3, 6, 7),
            __builtin_shufflevector(hi1, hi2, 0, 1, 4, 5), __builtin_shufflevector(hi1, hi2, 2, 3, 6, 7)};
        std::memcpy(d + 4 * i, out, sizeof out);
    }
#endif
    return i;
}

// Stretches each row of a premultiplied image across w pixels with bilinear filtering, into
// rows (one after another).
void stretch_across(const QImage& in, int w, std::vector<QRgb>& rows) {
    const std::vector<Tap> across = taps(w, in.width());
    const auto stride = static_cast<std::size_t>(w);
    rows.resize(stride * static_cast<std::size_t>(in.height()));
    const bool four_times = w == 4 * in.width();
#if defined(__SSE2__)
    // The weights of each four output pixels in each channel's 16-bit lane: of the pixel
    // before the sampled point and of the one after, for the first two and the last two.
    struct Weights {
        __m128i first_before, first_after, last_before, last_after;
    };
    std::vector<Weights> weights(static_cast<std::size_t>(w / 4));
    for (std::size_t g = 0; g < weights.size(); ++g) {
        const Tap* t = across.data() + 4 * g;
        const auto lanes = [&](int i, int j, bool after) {
            const auto of = [&](int k) {
                return static_cast<short>(after ? t[k].weight : 256 - t[k].weight);
            };
            return _mm_set_epi16(of(j), of(j), of(j), of(j), of(i), of(i), of(i), of(i));
        };
        weights[g] = {lanes(0, 1, false), lanes(0, 1, true), lanes(2, 3, false), lanes(2, 3, true)};
    }
#endif
    for (int y = 0; y < in.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        QRgb* d = rows.data() + stride * static_cast<std::size_t>(y);
        const auto filter = [&](int from, int to) {
            int x = from;
#if defined(__SSE2__)
            // Four output pixels at a time, each channel in a 16-bit lane.
            const __m128i zero = _mm_setzero_si128();
            for (; x + 4 <= to; x += 4) {
                const Tap* t = across.data() + x;
                const __m128i a =
                    _mm_set_epi32(static_cast<int>(src[t[3].first]), static_cast<int>(src[t[2].first]),
                                  static_cast<int>(src[t[1].first]), static_cast<int>(src[t[0].first]));
                const __m128i b =
                    _mm_set_epi32(static_cast<int>(src[t[3].second]), static_cast<int>(src[t[2].second]),
                                  static_cast<int>(src[t[1].second]), static_cast<int>(src[t[0].second]));
                const Weights& g = weights[static_cast<std::size_t>(x / 4)];
                __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), g.first_before),
                                           _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), g.first_after));
                __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), g.last_before),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), g.last_after));
                lo = _mm_srli_epi16(lo, 8);
                hi = _mm_srli_epi16(hi, 8);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
            }
#endif
            for (; x < to; ++x) {
                const Tap& t = across[static_cast<std::size_t>(x)];
                d[x] = mix(src[t.first], src[t.second], t.weight);
            }
        };
        if (four_times) {
            const int done = 4 * stretch_four_times(src, in.width(), d);
            filter(0, 4);
            filter(done, w);
        } else {
            filter(0, w);
        }
    }
}

// One output row of the stretch down: one of the rows stretched across, or, for a weight of
// a few 256ths, the two it lies between mixed into `mixed`, as the rows were first laid.
const QRgb* stretched_row(const std::vector<QRgb>& rows, int w, const Tap& t, QRgb* mixed) {
    const auto stride = static_cast<std::size_t>(w);
    const QRgb* top = rows.data() + stride * static_cast<std::size_t>(t.first);
    const QRgb* bottom = rows.data() + stride * static_cast<std::size_t>(t.second);
    using Mix = void (*)(const QRgb*, const QRgb*, QRgb*, int);
    static constexpr Mix MIXES[] = {nullptr,      &mix_rows<1>, &mix_rows<2>, &mix_rows<3>,
                                    &mix_rows<4>, &mix_rows<5>, &mix_rows<6>, &mix_rows<7>};
    if (t.weight == 0) return top;
    if (t.weight >= 8) return bottom;
    MIXES[t.weight](top, bottom, mixed, w);
    return mixed;
}

// The image the painter draws straight into, where it is one whose pixels the sprites can be
// blended into by hand (the window's own, as a raster window paints); null elsewhere.
QImage* raster_pixels(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || engine->type() != QPaintEngine::Raster || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

// The rows of an image of 32-bit pixels, written in place as the painter writes them: never
// detached, which would leave the painter drawing into the old copy.
struct Rows {
    explicit Rows(const QImage* image)
        : bits(image ? const_cast<uchar*>(image->constBits()) : nullptr),
          stride(image ? image->bytesPerLine() : 0) {}
    QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(bits + y * stride); }
    uchar* bits;
    qsizetype stride;
};

// The device pixels a painter clipped to the rectangle paints under the transform.
QRect clip_pixels(const QTransform& t, const QRectF& r) {
    const QRectF d = t.mapRect(r);
    return {QPoint(qRound(d.left()), qRound(d.top())), QPoint(qRound(d.right()) - 1, qRound(d.bottom()) - 1)};
}

bool same_place(const QTransform& a, const QTransform& b) {
    constexpr double EPS = 1e-6;
    return std::abs(a.m11() - b.m11()) < EPS && std::abs(a.m12() - b.m12()) < EPS &&
           std::abs(a.m21() - b.m21()) < EPS && std::abs(a.m22() - b.m22()) < EPS &&
           std::abs(a.dx() - b.dx()) < EPS && std::abs(a.dy() - b.dy()) < EPS &&
           a.type() <= QTransform::TxShear && b.type() <= QTransform::TxShear;
}

// x * a / 255 on each channel, rounded as the painter rounds it.
std::uint32_t byte_mul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0x00ff00ffu) * a;
    t = ((t + ((t >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
    x = ((x >> 8) & 0x00ff00ffu) * a;
    x = (x + ((x >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
    return x | t;
}

// The coverage out of 255 the painter blends an image with at an opacity: the opacity in
// whole 256ths, scaled to 255.
std::uint32_t coverage_of(double opacity) {
    const auto in_256ths = static_cast<std::uint32_t>(std::clamp(opacity, 0.0, 1.0) * 256);
    return 255 * in_256ths >> 8;
}

// d = s * coverage + d * (1 - its alpha) for premultiplied pixels: the pixels the painter's
// own blend of an image at an opacity gives, to the bit. An opaque source pixel takes the
// place of d, a transparent one leaves it, as the painter's shortcuts for them do.
std::uint32_t over(std::uint32_t d, std::uint32_t s, std::uint32_t coverage, bool whole) {
    const std::uint32_t p = whole ? s : byte_mul(s, coverage);
    return p + byte_mul(d, 255u - (p >> 24));
}

#if defined(__SSE2__)
// x * a / 255 on each channel of four pixels, rounded as the painter rounds it: a holds the
// factor for each channel in 16-bit lanes, of the first two pixels and of the last two.
[[gnu::always_inline]] inline __m128i byte_mul4(__m128i x, __m128i a_first, __m128i a_last) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), a_first);
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), a_last);
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), half), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), half), 8);
    return _mm_packus_epi16(lo, hi);
}

// s + below * (1 - the alpha of s) for four premultiplied pixels.
[[gnu::always_inline]] inline __m128i over4(__m128i below, __m128i s) {
    // 255 - alpha in both 16-bit halves of each pixel, then in each channel's lane.
    __m128i rest = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    rest = _mm_or_si128(rest, _mm_slli_epi32(rest, 16));
    return _mm_add_epi8(s, byte_mul4(below, _mm_unpacklo_epi32(rest, rest), _mm_unpackhi_epi32(rest, rest)));
}
#endif

// d = s * coverage + d * (1 - its alpha) along a row: the painter's blend of an image at an
// opacity, to the bit. A transparent source pixel leaves d, as the painter's shortcut does.
void blend_row(QRgb* d, const QRgb* s, int n, std::uint32_t coverage) {
    const bool whole = coverage == 255;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c = _mm_set1_epi16(static_cast<short>(coverage));
    for (; x + 4 <= n; x += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(src, zero)) == 0xffff) continue;
        if (!whole) src = byte_mul4(src, c, c);
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), over4(dst, src));
    }
#endif
    for (; x < n; ++x)
        if (s[x] != 0) d[x] = over(d[x], s[x], coverage, whole);
}

// d = s + below * (1 - the alpha of s) for premultiplied pixels: the painter's blend of a
// whole-opacity image, to the bit. d may be below.
void over_row(QRgb* d, const QRgb* below, const QRgb* s, int n) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), over4(dst, src));
    }
#endif
    for (; x < n; ++x)
        d[x] = over(below[x], s[x], 255, true);
}

// n pixels copied: sprites' rows are a handful of pixels, for which a call to the library's
// copy costs more than the copy.
void copy_row(QRgb* d, const QRgb* s, int n) {
    if (n >= 32) {
        std::memcpy(d, s, sizeof(QRgb) * static_cast<std::size_t>(n));
        return;
    }
    int x = 0;
    for (; x + 4 <= n; x += 4)
        std::memcpy(d + x, s + x, 4 * sizeof(QRgb));
    for (; x < n; ++x)
        d[x] = s[x];
}

// Copies the part r of one image into another whose pixel (0, 0) lies at `at` in the first,
// or back.
void copy_out(const Rows& from, const QRect& r, const Rows& to, QPoint at) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        copy_row(to[y - at.y()] + (r.left() - at.x()), from[y] + r.left(), r.width());
}

void copy_in(const Rows& to, const QRect& r, const Rows& from, QPoint at) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        copy_row(to[y] + r.left(), from[y - at.y()] + (r.left() - at.x()), r.width());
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
        _layer.paint_over_picture(*painter);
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
    e.trimmed.assign(static_cast<std::size_t>(n), QImage());
    e.trimmed_at.assign(static_cast<std::size_t>(n), QPoint());
}

namespace {

std::size_t size_index(std::size_t sizes, double first_scale, double scale_step, double scale) {
    const long last = static_cast<long>(sizes) - 1;
    return static_cast<std::size_t>(
        scale_step > 0.0 ? std::clamp(std::lround((scale - first_scale) / scale_step), 0L, last) : 0L);
}

} // namespace

const QImage& WeatherParticleLayer::sized_sprite(Emitter& e, double scale) {
    const std::size_t i = size_index(e.sized.size(), e.first_scale, e.scale_step, scale);
    QImage& img = e.sized[i];
    if (img.isNull()) {
        const double s = (e.first_scale + static_cast<double>(i) * e.scale_step) * e.density / e.soft;
        const int w = std::max(1, static_cast<int>(std::lround(e.sprite.width() * s)));
        const int h = std::max(1, static_cast<int>(std::lround(e.sprite.height() * s)));
        img = e.sprite.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return img;
}

const QImage& WeatherParticleLayer::trimmed_sprite(Emitter& e, double scale, QPoint& at) {
    // A copied sprite's transparent pixels change nothing beneath: cut away, they cost
    // neither a blend nor a pixel put back. Rain streaks are mostly such columns.
    const QImage& sized = sized_sprite(e, scale);
    const std::size_t i = size_index(e.sized.size(), e.first_scale, e.scale_step, scale);
    QImage& cut = e.trimmed[i];
    if (cut.isNull()) {
        QRect shows;
        for (int y = 0; y < sized.height(); ++y) {
            const auto* px = reinterpret_cast<const QRgb*>(sized.constScanLine(y));
            for (int x = 0; x < sized.width(); ++x)
                if (px[x] != 0) shows |= QRect(x, y, 1, 1);
        }
        if (!shows.isEmpty()) {
            // Widened with transparent pixels to whole groups of four, so that its rows are
            // blended and put back four pixels at a time with none left over.
            cut = QImage((shows.width() + 3) / 4 * 4, shows.height(), QImage::Format_ARGB32_Premultiplied);
            cut.fill(Qt::transparent);
            for (int y = 0; y < shows.height(); ++y)
                std::memcpy(cut.scanLine(y), sized.constScanLine(shows.top() + y) + 4 * shows.left(),
                            4 * static_cast<std::size_t>(shows.width()));
        }
        e.trimmed_at[i] = shows.topLeft();
    }
    at = e.trimmed_at[i];
    return cut;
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
    const bool composite = shown && !sibling_above_shows(*this) && compositing_item();
    if (composite != _composited) {
        _composited = composite;
        if (_item) {
            _item->setPos(mapTo(window(), QPoint(0, 0)));
            _item->setVisible(composite);
        }
        // Shown or hidden, the item has the view paint the picture again where it lies.
        _laid.clear();
        _clean_kept = false;
        _repaint_all = composite;
        _laid_in_view = QRect();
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
    QGraphicsView* view = only_view();
    if (!view) {
        _item->update();
        return;
    }
    QWidget* viewport = view->viewport();
    if (_watched != viewport) {
        if (_watched) _watched->removeEventFilter(this);
        _watched = viewport;
        viewport->installEventFilter(this);
    }
    QRect dirty = _repaint_all ? viewport->rect() : _laid_in_view;
    _repaint_all = false;
    // Two pixels more each way, as the view itself adds for antialiased edges.
    if (!now.isEmpty())
        dirty |= view->mapFromScene(_item->mapToScene(now)).boundingRect().adjusted(-2, -2, 2, 2);
    dirty &= viewport->rect();
    if (dirty.isEmpty()) return;
    _presenting = dirty;
    viewport->repaint(dirty);
    _presenting = QRect();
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

QGraphicsView* WeatherParticleLayer::only_view() const {
    QGraphicsScene* scene = _item ? _item->scene() : nullptr;
    if (!scene) return nullptr;
    const QList<QGraphicsView*> views = scene->views();
    return views.size() == 1 ? views.first() : nullptr;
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
    plan(painter.deviceTransform());
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);
    draw_plan(painter);
    painter.restore();
    _plan.clear();
}

void WeatherParticleLayer::plan(const QTransform& to_device) {
    _plan.clear();
    for (Emitter& e : _emitters) {
        if (!e.model.shown() || e.model.particles().empty()) continue;
        if (e.soft > 1)
            plan_soft(e, to_device);
        else
            plan_sharp(e, to_device);
    }
    const QRect canvas = clip_pixels(to_device, rect());
    for (Laid& l : _plan) {
        const QRectF drawn(l.at, QSizeF(l.image.size()));
        // A sprite sampled between pixels may reach one pixel past its bounds.
        l.rect =
            (l.plain ? drawn.toRect() : l.to_device.mapRect(drawn).toAlignedRect().adjusted(-1, -1, 1, 1)) &
            canvas;
    }
}

void WeatherParticleLayer::plan_sharp(Emitter& e, const QTransform& device) {
    const QRectF canvas = rect();
    const double w = e.sprite.width(), h = e.sprite.height();
    // Sprites that do not turn are drawn at the device's own pixels, where the window scales
    // the canvas evenly, and only copied.
    const bool plain = !e.turns && is_even_scale(device);
    if (plain && !qFuzzyCompare(e.density, device.m11())) set_sizes(e, device.m11());
    for (const Particle& p : e.model.particles()) {
        // The sprite already carries the emitter's colour; the alpha and ramp remain.
        const Rgba tint = e.model.tint(p);
        if (tint.a <= 0.004f || !drawn_bounds(p, w, h, e.turns).intersects(canvas)) continue;
        Laid& l = _plan.emplace_back();
        l.opacity = tint.a;
        if (e.turns) {
            const double rad = p.angle_deg * std::numbers::pi / 180.0;
            const double c = std::cos(rad) * p.scale, s = std::sin(rad) * p.scale;
            l.image = e.sprite;
            l.to_device = QTransform(c, s, -s, c, p.x, p.y) * device;
            l.at = QPointF(-w / 2, -h / 2);
            // Smooth also places the sprites between pixels, so slow ones glide rather than step.
            l.smooth = true;
            continue;
        }
        const QImage& sized = sized_sprite(e, p.scale);
        const double half_w = sized.width() / 2.0, half_h = sized.height() / 2.0;
        if (plain) {
            // At whole pixels, as the painter places an image it only moves.
            QPoint cut_at;
            l.image = trimmed_sprite(e, p.scale, cut_at);
            if (l.image.isNull()) {
                _plan.pop_back();
                continue;
            }
            const QPointF at = device.map(QPointF(p.x, p.y));
            l.at = QPointF(qRound(at.x() - half_w) + cut_at.x(), qRound(at.y() - half_h) + cut_at.y());
            l.plain = true;
        } else {
            l.image = sized;
            l.to_device = device;
            l.at = QPointF(p.x - half_w, p.y - half_h);
            l.smooth = true;
        }
    }
}

void WeatherParticleLayer::plan_soft(Emitter& e, const QTransform& device) {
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
    const bool plain = is_even_scale(device);
    const QRect target = plain ? device.mapRect(QRectF(rect())).toAlignedRect() : rect();
    if (target.isEmpty()) return;
    if (_soft_full.size() != target.size())
        _soft_full = QImage(target.size(), QImage::Format_ARGB32_Premultiplied);
    // Stretched across now; down only as it is laid, straight into the window's pixels where
    // they can be reached, or into _soft_full for the painter.
    stretch_across(_soft_layer, target.width(), _stretch_rows);
    _soft_full_made = false;
    Laid& l = _plan.emplace_back();
    l.image = _soft_full;
    l.soft = true;
    if (plain) {
        l.at = target.topLeft();
        l.plain = true;
    } else {
        l.to_device = device;
        l.smooth = true;
    }
}

void WeatherParticleLayer::draw_plan(QPainter& painter) {
    // The world transform under which the painter's coordinates are the device's pixels.
    const QTransform in_pixels = in_device_pixels(painter);
    painter.save();
    // A turned sprite's edges are transparent texels: antialiasing them changes nothing one
    // sees, but cuts each row into several spans, enough for Qt to hand even a leaf to its
    // thread pool.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Laid& l : _plan)
        draw_laid(painter, l, in_pixels);
    painter.restore();
}

void WeatherParticleLayer::draw_laid(QPainter& painter, const Laid& l, const QTransform& in_pixels) {
    painter.setWorldTransform(l.plain ? in_pixels : l.to_device * in_pixels);
    // Pixel for pixel, an image is blended on this thread; smoothing would send a tall one
    // through the general blend, spread over Qt's thread pool.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, l.smooth);
    painter.setOpacity(l.opacity);
    painter.drawImage(l.at, l.soft ? soft_full() : l.image);
}

const QImage& WeatherParticleLayer::soft_full() {
    if (_soft_full_made) return _soft_full;
    _soft_full_made = true;
    const int w = _soft_full.width();
    const std::vector<Tap> down = taps(_soft_full.height(), _soft_layer.height());
    _mixed_row.resize(static_cast<std::size_t>(w));
    // Written in place: the laid drawing shares the image.
    const Rows out(&_soft_full);
    for (int y = 0; y < _soft_full.height(); ++y)
        std::memcpy(out[y],
                    stretched_row(_stretch_rows, w, down[static_cast<std::size_t>(y)], _mixed_row.data()),
                    sizeof(QRgb) * static_cast<std::size_t>(w));
    return _soft_full;
}

void WeatherParticleLayer::paint_over_picture(QPainter& painter) {
    QRegion painted = painter.paintEngine() ? painter.paintEngine()->systemClip() : QRegion();
    const QTransform to_device = painter.deviceTransform();
    if (painted.isEmpty()) painted = clip_pixels(to_device, rect());
    paint_over(painter, to_device, painted, _presenting.isNull() ? Over::Again : Over::Anew);
}

bool WeatherParticleLayer::eventFilter(QObject* watched, QEvent* event) {
    // A new drawing in a part of the viewport nothing else waits to be painted in: the laid
    // sprites put back the picture they covered and the new ones are laid, with nothing of
    // the view painted again.
    if (event->type() != QEvent::Paint || watched != _watched || _presenting.isNull() || !_clean_kept ||
        !_composited || !_item || static_cast<QPaintEvent*>(event)->region() != QRegion(_presenting))
        return QWidget::eventFilter(watched, event);
    QGraphicsView* view = only_view();
    if (!view || view->viewport() != watched) return QWidget::eventFilter(watched, event);
    // Nothing the view draws may lie above the particles.
    if (const QGraphicsItem* parent = _item->parentItem())
        for (const QGraphicsItem* other : parent->childItems())
            if (other != _item && other->isVisible() && other->zValue() >= _item->zValue())
                return QWidget::eventFilter(watched, event);
    QPainter painter(view->viewport());
    const QTransform to_device =
        _item->sceneTransform() * view->viewportTransform() * painter.deviceTransform();
    const QImage* pixels = raster_pixels(painter);
    if (!pixels || pixels->format() != _clean.format() || !same_place(to_device, _laid_to_device))
        return QWidget::eventFilter(watched, event);
    paint_over(painter, to_device, painter.deviceTransform().map(QRegion(_presenting)), Over::Moved);
    return true;
}

void WeatherParticleLayer::keep_clean(const QImage* pixels, const QRegion& where, const QRect& canvas) {
    const bool fresh = !_clean_kept || _clean.size() != canvas.size() || _clean_at != canvas.topLeft() ||
                       (pixels && _clean.format() != pixels->format());
    _clean_kept = false;
    if (!pixels || !only_view() || canvas.isEmpty()) return;
    // Taken up afresh, the picture is wanted over the whole canvas.
    if (fresh && !(QRegion(canvas) - where).isEmpty()) {
        _repaint_all = true;
        return;
    }
    if (_clean.size() != canvas.size() || _clean.format() != pixels->format())
        _clean = QImage(canvas.size(), pixels->format());
    _clean_at = canvas.topLeft();
    const Rows from(pixels), to(&_clean);
    for (const QRect& r : where)
        copy_out(from, r & canvas, to, _clean_at);
    _clean_kept = true;
}

void WeatherParticleLayer::paint_over(QPainter& painter, const QTransform& to_device, const QRegion& painted,
                                      Over how) {
    QImage* pixels = raster_pixels(painter);
    const QRect canvas =
        pixels ? clip_pixels(to_device, rect()) & pixels->rect() : clip_pixels(to_device, rect());
    const QRegion where = painted & canvas;
    if (how == Over::Again && !same_place(to_device, _laid_to_device)) {
        // Painted through another place on the device (the window resized): what was laid
        // is painted over, and the next drawing has the whole canvas painted beneath it.
        _laid.clear();
        _clean_kept = false;
        _repaint_all = true;
        return;
    }
    // What lay there before, in a list kept between drawings so that none is grown anew.
    std::vector<Laid>& before = _laid_before;
    before.clear();
    if (how != Over::Again) {
        before.swap(_laid);
        plan(to_device);
        _laid.swap(_plan);
        const QRect bounds = where.boundingRect();
        for (Laid& l : _laid)
            l.rect &= bounds;
    }
    if (how == Over::Moved) {
        // A whole-canvas layer laid first is blended straight from the picture beneath: the
        // pixels under it need not be put back first.
        const QRect from_clean = lays_from_clean(pixels, how) ? _laid.front().rect : QRect();
        const Rows to(pixels), from(&_clean);
        for (const Laid& l : before) {
            if (from_clean.contains(l.rect)) continue;
            for (int y = l.rect.top(); y <= l.rect.bottom(); ++y) {
                __builtin_prefetch(to[y] + l.rect.left(), 1);
                __builtin_prefetch(from[y - _clean_at.y()] + l.rect.left() - _clean_at.x());
            }
        }
        for (const Laid& l : before) {
            if (from_clean.contains(l.rect)) continue;
            if (!from_clean.intersects(l.rect)) {
                copy_in(to, l.rect, from, _clean_at);
                continue;
            }
            for (const QRect& r : QRegion(l.rect) - QRegion(from_clean))
                copy_in(to, r, from, _clean_at);
        }
    } else {
        // The view has just laid the picture there, perhaps changed: it is what the sprites
        // cover now.
        keep_clean(pixels, where, canvas);
    }
    if (how != Over::Again) {
        QRect all;
        for (const Laid& l : _laid)
            all |= l.rect;
        if (pixels) {
            const Rows to(pixels);
            for (const Laid& l : _laid)
                if (!l.soft)
                    for (int y = l.rect.top(); y <= l.rect.bottom(); ++y)
                        __builtin_prefetch(to[y] + l.rect.left(), 1);
        }
        _laid_to_device = to_device;
        _laid_in_view =
            all.isEmpty() ? QRect() : in_device_pixels(painter).mapRect(QRectF(all)).toAlignedRect();
    }
    lay(painter, pixels, where, how);
}

bool WeatherParticleLayer::lays_from_clean(const QImage* pixels, Over how) const {
    return how == Over::Moved && pixels && _clean_kept && !_laid.empty() && _laid.front().soft &&
           _laid.front().plain;
}

void WeatherParticleLayer::lay(QPainter& painter, QImage* pixels, const QRegion& where, Over how) {
    const QTransform in_pixels = in_device_pixels(painter);
    const Rows to(pixels);
    bool clipped = false;
    const bool from_clean = lays_from_clean(pixels, how);
    for (const Laid& l : _laid) {
        if (l.soft && l.plain && pixels) {
            const int w = l.image.width();
            const std::vector<Tap> down = taps(l.image.height(), _soft_layer.height());
            _mixed_row.resize(static_cast<std::size_t>(w));
            const QPoint at(static_cast<int>(l.at.x()), static_cast<int>(l.at.y()));
            const Rows clean(&_clean);
            const bool below_clean = from_clean && &l == &_laid.front();
            for (const QRect& r : where) {
                const QRect part = r & l.rect;
                for (int y = part.top(); y <= part.bottom(); ++y) {
                    const QRgb* row = stretched_row(
                        _stretch_rows, w, down[static_cast<std::size_t>(y - at.y())], _mixed_row.data());
                    QRgb* d = to[y] + part.left();
                    const QRgb* below =
                        below_clean ? clean[y - _clean_at.y()] + (part.left() - _clean_at.x()) : d;
                    over_row(d, below, row + (part.left() - at.x()), part.width());
                }
            }
            continue;
        }
        if (l.plain && pixels) {
            const std::uint32_t coverage = coverage_of(l.opacity);
            const QPoint at(static_cast<int>(l.at.x()), static_cast<int>(l.at.y()));
            const Rows from(&l.image);
            for (const QRect& r : where) {
                const QRect part = r & l.rect;
                for (int y = part.top(); y <= part.bottom(); ++y)
                    blend_row(to[y] + part.left(), from[y - at.y()] + (part.left() - at.x()), part.width(),
                              coverage);
            }
            continue;
        }
        if (!clipped) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setWorldTransform(in_pixels);
            painter.setClipRegion(where);
            clipped = true;
        }
        draw_laid(painter, l, in_pixels);
    }
    if (clipped) painter.restore();
}

} // namespace sy::ui
