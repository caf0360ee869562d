#include "ui/audio/ycbcr_image.h"

#include <algorithm>
#include <cstdint>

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

inline QRgb to_rgb(int y, int cb, int cr) {
    const int l = (y - 16) * LUMA + ROUND;
    const int u = cb - 128;
    const int v = cr - 128;
    return 0xff000000u | channel(l + CR_TO_R * v) << 16 | channel(l - CB_TO_G * u - CR_TO_G * v) << 8 |
           channel(l + CB_TO_B * u);
}

// SHIFT is fixed per call so the chroma index is a constant shift the compiler can fold.
template <int SHIFT>
void convert_row(const unsigned char* y, const unsigned char* cb, const unsigned char* cr, int x0, int width,
                 QRgb* out) {
    for (int i = 0; i < width; ++i) {
        const int c = (x0 + i) >> SHIFT;
        out[i] = to_rgb(y[x0 + i], cb[c], cr[c]);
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
    for (int row = 0; row < picture.height(); ++row) {
        const int fy = picture.y() + row;
        const unsigned char* y = luma.data + static_cast<std::ptrdiff_t>(fy) * luma.stride;
        const unsigned char* cb = blue.data + static_cast<std::ptrdiff_t>(fy >> sy) * blue.stride;
        const unsigned char* cr = red.data + static_cast<std::ptrdiff_t>(fy >> sy) * red.stride;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
        if (sx == 1)
            convert_row<1>(y, cb, cr, picture.x(), picture.width(), line);
        else
            convert_row<0>(y, cb, cr, picture.x(), picture.width(), line);
    }
    return out;
}

} // namespace sy::ui
