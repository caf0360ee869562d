#include "ui/audio/ycbcr_image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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
        const int base = ROUND - 16 * LUMA;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const int c = (x0 + int(i)) >> shift;
            const int u = cb[c] - 128;
            const int v = cr[c] - 128;
            r[i] = base + CR_TO_R * v;
            g[i] = base - CB_TO_G * u - CR_TO_G * v;
            b[i] = base + CB_TO_B * u;
        }
    }
};

void convert_row(const unsigned char* y, const ChromaRow& chroma, int width, QRgb* out) {
    const int* r = chroma.r.data();
    const int* g = chroma.g.data();
    const int* b = chroma.b.data();
    for (int i = 0; i < width; ++i) {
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
