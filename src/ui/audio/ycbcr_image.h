#pragma once
#include <QImage>
#include <QRect>
#include <QRectF>

namespace sy::ui {

// One plane of a decoded Y'CbCr frame, top row first.
struct YcbcrPlane {
    const unsigned char* data = nullptr;
    int stride = 0; // bytes from one row to the next
    int width = 0;
    int height = 0;
};

// A decoded frame: luma, then Cb and Cr, each chroma plane sampled every 1 << shift
// luma samples across and down (4:2:0 is 1 and 1, 4:2:2 is 1 and 0, 4:4:4 is 0 and 0).
struct YcbcrFrame {
    YcbcrPlane planes[3];
    int chroma_shift_x = 1;
    int chroma_shift_y = 1;
};

// The picture region of the frame in RGB32, read as BT.601 video range (luma 16..235,
// chroma 16..240). Null when the region does not lie within the planes.
QImage ycbcr_to_rgb32(const YcbcrFrame& frame, const QRect& picture);

// The same picture as it shows stretched over `place`, a rectangle in a device's pixels
// whose edges may fall between them: one pixel for each device pixel the rectangle
// touches (the image's top left is place.toAlignedRect()'s), each sampled bilinearly at
// its centre, with the share of an edge pixel the picture covers as its alpha
// (ARGB32_Premultiplied). Where place is the picture's own size at whole pixels this is
// ycbcr_to_rgb32's picture itself. Null where the picture is, or where place is empty or
// larger than MAX_FITTED_SIDE a side.
constexpr int MAX_FITTED_SIDE = 8192;
QImage ycbcr_to_rgb32_fitted(const YcbcrFrame& frame, const QRect& picture, const QRectF& place);

} // namespace sy::ui
