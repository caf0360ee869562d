#include "ui/audio/ycbcr_image.h"

#include <algorithm>
#include <cstdint>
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

} // namespace

QImage ycbcr_to_rgb32(const YcbcrFrame& frame, const QRect& picture) {
    const int sx = frame.chroma_shift_x;
    const int sy = frame.chroma_shift_y;
    if (picture.isEmpty() || picture.x() < 0 || picture.y() < 0 || sx < 0 || sx > 1 || sy < 0 || sy > 1)
        return {};
    const YcbcrPlane& luma = frame.planes[0];
    const YcbcrPlane& blue = frame.planes[1];
    const YcbcrPlane& red = frame.planes[2];
    if (!covers(luma, picture.right(), picture.bottom()) ||
        !covers(blue, picture.right() >> sx, picture.bottom() >> sy) ||
        !covers(red, picture.right() >> sx, picture.bottom() >> sy))
        return {};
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

} // namespace sy::ui
