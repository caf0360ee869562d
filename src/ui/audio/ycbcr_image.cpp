#include "ui/audio/ycbcr_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace sy::ui {

namespace {

// BT.601 video range to full-range RGB in 16.16 fixed point: luma scaled by 255/219,
// chroma by 255/224 times the matrix's own factors.
constexpr int LUMA = 76309;     // 1.164383
constexpr int CR_TO_R = 104597; // 1.596027
constexpr int CB_TO_G = 25675;  // 0.391762
constexpr int CR_TO_G = 53279;  // 0.812968
constexpr int CB_TO_B = 132201; // 2.017232
constexpr int ROUND = 1 << 15;

inline std::uint32_t channel(int fixed) {
    return static_cast<std::uint32_t>(std::clamp(fixed >> 16, 0, 255));
}

// What one row of chroma adds to each pixel's scaled luma, per channel, spread to the
// picture's width: rows sharing their chroma (4:2:0) reuse it, and the pixel loop then
// runs over plain arrays the compiler can vectorise.
struct ChromaRow {
    std::vector<int> r, g, b;
    explicit ChromaRow(int width) : r(std::size_t(width)), g(std::size_t(width)), b(std::size_t(width)) {}

    void fill(const unsigned char* cb, const unsigned char* cr, int x0, int shift) {
        const std::size_t width = r.size();
        std::size_t i = 0;
        if (shift == 0) {
            for (; i < width; ++i)
                set(i, cb[x0 + int(i)], cr[x0 + int(i)]);
            return;
        }
        // Two pixels a chroma sample: each sample's terms are worked out once.
        if ((x0 & 1) && width > 0) set(i++, cb[x0 >> 1], cr[x0 >> 1]);
#ifdef __SSE2__
        i = fill_pairs(cb, cr, x0 + int(i), i);
#endif
        for (; i + 1 < width; i += 2) {
            const int c = (x0 + int(i)) >> 1;
            set(i, cb[c], cr[c]);
            r[i + 1] = r[i];
            g[i + 1] = g[i];
            b[i + 1] = b[i];
        }
        if (i < width) set(i, cb[(x0 + int(i)) >> 1], cr[(x0 + int(i)) >> 1]);
    }

private:
#ifdef __SSE2__
    // Sixteen pixels (eight chroma samples) at a time from pixel i, whose column x is even,
    // in the same integers: each factor too large for sixteen bits is split so that one
    // multiply-add of a sample scaled up and the sample itself makes it exactly. Gives
    // the first pixel left to do.
    static_assert(CR_TO_R == 4 * (CR_TO_R / 4) + 1 && CB_TO_B == 8 * (CB_TO_B / 8) + 1 &&
                  CR_TO_G == 2 * (CR_TO_G / 2) + 1 && CR_TO_R / 4 < 32768 && CB_TO_B / 8 < 32768);
    std::size_t fill_pairs(const unsigned char* cb, const unsigned char* cr, int x, std::size_t i) {
        const std::size_t width = r.size();
        const __m128i zero = _mm_setzero_si128();
        const __m128i half = _mm_set1_epi16(128);
        const __m128i base = _mm_set1_epi32(ROUND - 16 * LUMA);
        const auto pair = [](int scaled_factor, int plain_factor) {
            return _mm_set1_epi32(static_cast<int>(static_cast<unsigned>(plain_factor) << 16 |
                                                   (static_cast<unsigned>(scaled_factor) & 0xffff)));
        };
        const __m128i to_r = pair(CR_TO_R / 4, 1);
        const __m128i to_b = pair(CB_TO_B / 8, 1);
        const __m128i to_g = pair(-CB_TO_G, -(CR_TO_G / 2));
        const auto store_doubled = [](int* out, __m128i terms) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi32(terms, terms));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi32(terms, terms));
        };
        for (; i + 16 <= width; i += 16, x += 16) {
            const int c = x >> 1;
            const __m128i u = _mm_sub_epi16(
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb + c)), zero), half);
            const __m128i v = _mm_sub_epi16(
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr + c)), zero), half);
            const __m128i v4 = _mm_slli_epi16(v, 2), u8 = _mm_slli_epi16(u, 3), v2 = _mm_slli_epi16(v, 1);
            for (int part = 0; part < 2; ++part) {
                const auto lanes = [part](__m128i first, __m128i second) {
                    return part == 0 ? _mm_unpacklo_epi16(first, second) : _mm_unpackhi_epi16(first, second);
                };
                // v itself, sign-extended to 32 bits: the last unit of CR_TO_G.
                const __m128i v32 = _mm_srai_epi32(lanes(zero, v), 16);
                const std::size_t at = i + std::size_t(part) * 8;
                store_doubled(r.data() + at, _mm_add_epi32(base, _mm_madd_epi16(lanes(v4, v), to_r)));
                store_doubled(g.data() + at,
                              _mm_sub_epi32(_mm_add_epi32(base, _mm_madd_epi16(lanes(u, v2), to_g)), v32));
                store_doubled(b.data() + at, _mm_add_epi32(base, _mm_madd_epi16(lanes(u8, u), to_b)));
            }
        }
        return i;
    }
#endif
    void set(std::size_t i, int cb, int cr) {
        const int base = ROUND - 16 * LUMA;
        const int u = cb - 128;
        const int v = cr - 128;
        r[i] = base + CR_TO_R * v;
        g[i] = base - CB_TO_G * u - CR_TO_G * v;
        b[i] = base + CB_TO_B * u;
    }
};

void convert_row(const unsigned char* y, const ChromaRow& chroma, int width, QRgb* out) {
    const int* r = chroma.r.data();
    const int* g = chroma.g.data();
    const int* b = chroma.b.data();
    int i = 0;
#ifdef __SSE2__
    // Eight pixels at a time, in the same integers: luma times LUMA is luma times its low
    // 16 bits plus luma shifted up by 16, and the packs saturate as channel() clamps.
    static_assert(LUMA >> 16 == 1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i luma_low = _mm_set1_epi16(static_cast<short>(LUMA & 0xffff));
    const __m128i opaque = _mm_set1_epi8(static_cast<char>(0xff));
    for (; i + 8 <= width; i += 8) {
        const __m128i y16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y + i)), zero);
        const __m128i low = _mm_mullo_epi16(y16, luma_low);
        const __m128i high = _mm_mulhi_epu16(y16, luma_low);
        const __m128i l0 = _mm_add_epi32(_mm_unpacklo_epi16(low, high), _mm_unpacklo_epi16(zero, y16));
        const __m128i l1 = _mm_add_epi32(_mm_unpackhi_epi16(low, high), _mm_unpackhi_epi16(zero, y16));
        const auto channel8 = [&](const int* term) {
            const __m128i a = _mm_srai_epi32(
                _mm_add_epi32(l0, _mm_loadu_si128(reinterpret_cast<const __m128i*>(term + i))), 16);
            const __m128i c = _mm_srai_epi32(
                _mm_add_epi32(l1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(term + i + 4))), 16);
            const __m128i sixteen = _mm_packs_epi32(a, c);
            return _mm_packus_epi16(sixteen, sixteen);
        };
        const __m128i blue_green = _mm_unpacklo_epi8(channel8(b), channel8(g));
        const __m128i red_alpha = _mm_unpacklo_epi8(channel8(r), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(blue_green, red_alpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(blue_green, red_alpha));
    }
#endif
    for (; i < width; ++i) {
        const int l = y[i] * LUMA;
        out[i] = 0xff000000u | channel(l + r[i]) << 16 | channel(l + g[i]) << 8 | channel(l + b[i]);
    }
}

bool covers(const YcbcrPlane& plane, int right, int bottom) {
    return plane.data && right < plane.width && bottom < plane.height && plane.stride >= plane.width;
}

// The picture region lies within the planes.
bool fits(const YcbcrFrame& frame, const QRect& picture) {
    const int sx = frame.chroma_shift_x;
    const int sy = frame.chroma_shift_y;
    if (picture.isEmpty() || picture.x() < 0 || picture.y() < 0 || sx < 0 || sx > 1 || sy < 0 || sy > 1)
        return false;
    return covers(frame.planes[0], picture.right(), picture.bottom()) &&
           covers(frame.planes[1], picture.right() >> sx, picture.bottom() >> sy) &&
           covers(frame.planes[2], picture.right() >> sx, picture.bottom() >> sy);
}

} // namespace

QImage ycbcr_to_rgb32(const YcbcrFrame& frame, const QRect& picture) {
    if (!fits(frame, picture)) return {};
    const int sx = frame.chroma_shift_x;
    const int sy = frame.chroma_shift_y;
    const YcbcrPlane& luma = frame.planes[0];
    const YcbcrPlane& blue = frame.planes[1];
    const YcbcrPlane& red = frame.planes[2];
    QImage out(picture.size(), QImage::Format_RGB32);
    if (out.isNull()) return out;
    ChromaRow chroma(picture.width());
    int chroma_row = -1;
    for (int row = 0; row < picture.height(); ++row) {
        const int fy = picture.y() + row;
        if ((fy >> sy) != chroma_row) {
            chroma_row = fy >> sy;
            chroma.fill(blue.data + static_cast<std::ptrdiff_t>(chroma_row) * blue.stride,
                        red.data + static_cast<std::ptrdiff_t>(chroma_row) * red.stride, picture.x(), sx);
        }
        convert_row(luma.data + static_cast<std::ptrdiff_t>(fy) * luma.stride + picture.x(), chroma,
                    picture.width(), reinterpret_cast<QRgb*>(out.scanLine(row)));
    }
    return out;
}

namespace {

// Where each output pixel along one side samples the picture and how much of it the
// picture covers: lower sample, upper sample, the upper one's weight out of WEIGHT_ONE,
// and the coverage out of 255.
constexpr int WEIGHT_ONE = 128; // samples then fit signed 16 bits with seven of fraction

struct Taps {
    std::vector<int> low, high, weight, cover;
};

Taps taps_along(double start, double length, int first, int count, int size) {
    Taps t;
    t.low.resize(std::size_t(count));
    t.high.resize(std::size_t(count));
    t.weight.resize(std::size_t(count));
    t.cover.resize(std::size_t(count));
    const double step = size / length;
    const double end = start + length;
    for (int i = 0; i < count; ++i) {
        const double edge = first + i;
        const double at = (edge + 0.5 - start) * step - 0.5;
        const double floor = std::floor(at);
        int low = int(floor);
        int weight = int(std::lround((at - floor) * WEIGHT_ONE));
        if (weight == WEIGHT_ONE) {
            ++low;
            weight = 0;
        }
        int high = low + 1;
        low = std::clamp(low, 0, size - 1);
        high = std::clamp(high, 0, size - 1);
        if (low == high) weight = 0;
        const double covered = std::min(edge + 1.0, end) - std::max(edge, start);
        t.low[std::size_t(i)] = low;
        t.high[std::size_t(i)] = high;
        t.weight[std::size_t(i)] = weight;
        t.cover[std::size_t(i)] = std::clamp(int(std::lround(covered * 255.0)), 0, 255);
    }
    return t;
}

// Two rows mixed by weight out of WEIGHT_ONE.
void mix_rows(const unsigned char* a, const unsigned char* b, int weight, int count, std::int16_t* out) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(WEIGHT_ONE - weight));
    const __m128i take = _mm_set1_epi16(static_cast<short>(weight));
    for (; i + 16 <= count; i += 16) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), keep),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), take));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), keep),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), take));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), hi);
    }
#endif
    for (; i < count; ++i)
        out[i] = static_cast<std::int16_t>(a[i] * (WEIGHT_ONE - weight) + b[i] * weight);
}

// Each output sample from the pair of samples starting at its column, by its weights.
void mix_pairs(const std::int16_t* row, const int* at, const std::int16_t* weights, std::size_t count,
               int* out) {
    const auto pair = [row](int i) {
        std::int32_t both;
        std::memcpy(&both, row + i, sizeof both);
        return both;
    };
    std::size_t i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) {
        const __m128i samples = _mm_set_epi32(pair(at[i + 3]), pair(at[i + 2]), pair(at[i + 1]), pair(at[i]));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 2 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_madd_epi16(samples, w));
    }
#endif
    for (; i < count; ++i)
        out[i] = row[at[i]] * weights[2 * i] + row[at[i] + 1] * weights[2 * i + 1];
}

#ifdef __SSE2__
// The chroma rows laid out for mixing both at once: for each column c the four samples
// Cb[c], Cb[c+1], Cr[c], Cr[c+1], so that one load takes both of a pixel's pairs. Each row
// holds one sample more than count.
void lay_chroma_quads(const std::int16_t* cb, const std::int16_t* cr, int count, std::int16_t* quads) {
    int c = 0;
    for (; c + 8 <= count; c += 8) {
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + c));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + c + 1));
        const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cr + c));
        const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cr + c + 1));
        const __m128i blue_lo = _mm_unpacklo_epi16(b0, b1), blue_hi = _mm_unpackhi_epi16(b0, b1);
        const __m128i red_lo = _mm_unpacklo_epi16(r0, r1), red_hi = _mm_unpackhi_epi16(r0, r1);
        auto* out = reinterpret_cast<__m128i*>(quads + 4 * c);
        _mm_storeu_si128(out, _mm_unpacklo_epi32(blue_lo, red_lo));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(blue_lo, red_lo));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi32(blue_hi, red_hi));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi32(blue_hi, red_hi));
    }
    for (; c < count; ++c) {
        quads[4 * c] = cb[c];
        quads[4 * c + 1] = cb[c + 1];
        quads[4 * c + 2] = cr[c];
        quads[4 * c + 3] = cr[c + 1];
    }
}

// mix_pairs for both chroma rows at once, from their quads.
void mix_chroma_pairs(const std::int16_t* quads, const int* at, const std::int16_t* weights,
                      std::size_t count, int* cb_out, int* cr_out) {
    const auto quad = [quads](int c) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(quads + 4 * c));
    };
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        // Each pixel's two weights, for its Cb pair and its Cr pair.
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 2 * i));
        const __m128i first =
            _mm_madd_epi16(_mm_unpacklo_epi64(quad(at[i]), quad(at[i + 1])), _mm_unpacklo_epi32(w, w));
        const __m128i second =
            _mm_madd_epi16(_mm_unpacklo_epi64(quad(at[i + 2]), quad(at[i + 3])), _mm_unpackhi_epi32(w, w));
        // (b0 r0 b1 r1), (b2 r2 b3 r3) to (b0 b1 b2 b3), (r0 r1 r2 r3).
        const __m128i lo = _mm_unpacklo_epi32(first, second), hi = _mm_unpackhi_epi32(first, second);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cb_out + i), _mm_unpacklo_epi32(lo, hi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cr_out + i), _mm_unpackhi_epi32(lo, hi));
    }
    for (; i < count; ++i) {
        const std::int16_t* q = quads + 4 * at[i];
        cb_out[i] = q[0] * weights[2 * i] + q[1] * weights[2 * i + 1];
        cr_out[i] = q[2] * weights[2 * i] + q[3] * weights[2 * i + 1];
    }
}
#endif

// Mixed samples (fourteen bits of fraction) to opaque pixels, in floating point: the
// picture is resampled anyway, so the last bit of the integer form buys nothing here.
void convert_mixed(const int* y, const int* cb, const int* cr, int count, QRgb* out) {
    constexpr float unit = 1.0f / float(WEIGHT_ONE * WEIGHT_ONE);
    constexpr float luma = 1.164383f * unit;
    constexpr float luma_offset = -16.0f * 1.164383f + 0.5f; // and the rounding
    const auto pixel = [&](int i) {
        const float l = float(y[i]) * luma + luma_offset;
        const float u = float(cb[i]) * unit - 128.0f;
        const float v = float(cr[i]) * unit - 128.0f;
        const auto ch = [](float c) { return std::uint32_t(std::clamp(c, 0.0f, 255.0f)); };
        return 0xff000000u | ch(l + 1.596027f * v) << 16 | ch(l - 0.391762f * u - 0.812968f * v) << 8 |
               ch(l + 2.017232f * u);
    };
    int i = 0;
#ifdef __SSE2__
    const __m128 k_unit = _mm_set1_ps(unit);
    const __m128 k_luma = _mm_set1_ps(luma);
    const __m128 k_luma_offset = _mm_set1_ps(luma_offset);
    const __m128 k_half = _mm_set1_ps(128.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 top = _mm_set1_ps(255.0f);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const auto ch = [&](__m128 c) { return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(c, zero), top)); };
    for (; i + 4 <= count; i += 4) {
        const __m128 l = _mm_add_ps(
            _mm_mul_ps(_mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + i))), k_luma),
            k_luma_offset);
        const __m128 u = _mm_sub_ps(
            _mm_mul_ps(_mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + i))), k_unit),
            k_half);
        const __m128 v = _mm_sub_ps(
            _mm_mul_ps(_mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cr + i))), k_unit),
            k_half);
        const __m128i r = ch(_mm_add_ps(l, _mm_mul_ps(v, _mm_set1_ps(1.596027f))));
        const __m128i g = ch(_mm_sub_ps(_mm_sub_ps(l, _mm_mul_ps(u, _mm_set1_ps(0.391762f))),
                                        _mm_mul_ps(v, _mm_set1_ps(0.812968f))));
        const __m128i b = ch(_mm_add_ps(l, _mm_mul_ps(u, _mm_set1_ps(2.017232f))));
        const __m128i argb =
            _mm_or_si128(_mm_or_si128(opaque, _mm_slli_epi32(r, 16)), _mm_or_si128(_mm_slli_epi32(g, 8), b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), argb);
    }
#endif
    for (; i < count; ++i)
        out[i] = pixel(i);
}

// An edge pixel keeps the share of it the picture covers.
inline QRgb covered(QRgb pixel, int cover) {
    const auto part = [cover](std::uint32_t c) { return (c * std::uint32_t(cover) + 127) / 255; };
    return part(pixel >> 24) << 24 | part(qRed(pixel)) << 16 | part(qGreen(pixel)) << 8 | part(qBlue(pixel));
}

} // namespace

QImage ycbcr_to_rgb32_fitted(const YcbcrFrame& frame, const QRect& picture, const QRectF& place) {
    if (!place.isValid() || place.isEmpty() || !std::isfinite(place.x()) || !std::isfinite(place.y()) ||
        place.width() > MAX_FITTED_SIDE || place.height() > MAX_FITTED_SIDE || std::abs(place.x()) > 1e6 ||
        std::abs(place.y()) > 1e6)
        return {};
    if (place.size() == QSizeF(picture.size()) && place.x() == std::floor(place.x()) &&
        place.y() == std::floor(place.y()))
        return ycbcr_to_rgb32(frame, picture);
    if (!fits(frame, picture)) return {};
    const QRect pixels = place.toAlignedRect();
    QImage out(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    const int sx = frame.chroma_shift_x;
    const int sy = frame.chroma_shift_y;
    const Taps across = taps_along(place.x(), place.width(), pixels.x(), pixels.width(), picture.width());
    const Taps down = taps_along(place.y(), place.height(), pixels.y(), pixels.height(), picture.height());
    const YcbcrPlane& luma = frame.planes[0];
    const YcbcrPlane& blue = frame.planes[1];
    const YcbcrPlane& red = frame.planes[2];
    // The picture's columns and its chroma's, from the first each row needs.
    const int luma_x = picture.x();
    const int luma_w = picture.width();
    const int chroma_x = picture.x() >> sx;
    const int chroma_w = (picture.right() >> sx) - chroma_x + 1;
    // One sample more than a row: each output pixel reads its two samples as a pair.
    std::vector<std::int16_t> y_row(static_cast<std::size_t>(luma_w) + 1);
    std::vector<std::int16_t> cb_row(static_cast<std::size_t>(chroma_w) + 1);
    std::vector<std::int16_t> cr_row(static_cast<std::size_t>(chroma_w) + 1);
    // Per output column: where its pair of luma and of chroma samples starts, and the
    // pair's weights side by side (a chroma pair within one sample takes it whole).
    const std::size_t width = across.low.size();
    std::vector<int> chroma_col(width);
    std::vector<std::int16_t> luma_weights(width * 2 + 8), chroma_weights(width * 2 + 8);
    for (std::size_t i = 0; i < width; ++i) {
        const int low = ((luma_x + across.low[i]) >> sx) - chroma_x;
        const int high = ((luma_x + across.high[i]) >> sx) - chroma_x;
        const int w = across.weight[i];
        chroma_col[i] = low;
        luma_weights[2 * i] = static_cast<std::int16_t>(WEIGHT_ONE - w);
        luma_weights[2 * i + 1] = static_cast<std::int16_t>(w);
        chroma_weights[2 * i] = static_cast<std::int16_t>(low == high ? WEIGHT_ONE : WEIGHT_ONE - w);
        chroma_weights[2 * i + 1] = static_cast<std::int16_t>(low == high ? 0 : w);
    }
    const auto row_of = [](const YcbcrPlane& plane, int row, int x) {
        return plane.data + static_cast<std::ptrdiff_t>(row) * plane.stride + x;
    };
    std::vector<int> y_mixed(width + 4), cb_mixed(width + 4), cr_mixed(width + 4);
#ifdef __SSE2__
    std::vector<std::int16_t> chroma_quads(4 * static_cast<std::size_t>(chroma_w));
#endif
    for (int j = 0; j < pixels.height(); ++j) {
        const int top = picture.y() + down.low[std::size_t(j)];
        const int bottom = picture.y() + down.high[std::size_t(j)];
        const int wy = down.weight[std::size_t(j)];
        mix_rows(row_of(luma, top, luma_x), row_of(luma, bottom, luma_x), wy, luma_w, y_row.data());
        mix_rows(row_of(blue, top >> sy, chroma_x), row_of(blue, bottom >> sy, chroma_x), wy, chroma_w,
                 cb_row.data());
        mix_rows(row_of(red, top >> sy, chroma_x), row_of(red, bottom >> sy, chroma_x), wy, chroma_w,
                 cr_row.data());
        mix_pairs(y_row.data(), across.low.data(), luma_weights.data(), width, y_mixed.data());
#ifdef __SSE2__
        lay_chroma_quads(cb_row.data(), cr_row.data(), chroma_w, chroma_quads.data());
        mix_chroma_pairs(chroma_quads.data(), chroma_col.data(), chroma_weights.data(), width,
                         cb_mixed.data(), cr_mixed.data());
#else
        mix_pairs(cb_row.data(), chroma_col.data(), chroma_weights.data(), width, cb_mixed.data());
        mix_pairs(cr_row.data(), chroma_col.data(), chroma_weights.data(), width, cr_mixed.data());
#endif
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(j));
        convert_mixed(y_mixed.data(), cb_mixed.data(), cr_mixed.data(), int(width), line);
        const int cover_y = down.cover[std::size_t(j)];
        if (cover_y < 255) {
            for (std::size_t k = 0; k < width; ++k)
                line[k] = covered(line[k], (across.cover[k] * cover_y + 127) / 255);
            continue;
        }
        for (std::size_t k = 0; k < width && across.cover[k] < 255; ++k)
            line[k] = covered(line[k], across.cover[k]);
        for (std::size_t k = width; k-- > 0 && across.cover[k] < 255;)
            line[k] = covered(line[k], across.cover[k]);
    }
    return out;
}

} // namespace sy::ui
