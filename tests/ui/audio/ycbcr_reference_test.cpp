// The video's colour conversion against the one it replaced, kept here as it was: on every
// frame of the shipped intro and on frames of extreme levels, each channel within one level.
#include <gtest/gtest.h>

#include <QImage>

#include <theora/theoradec.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ogg_fixture.h"
#include "ui/audio/ycbcr_image.h"

namespace sy {
namespace {

// The conversion as it was: 16.16 fixed point, one pixel at a time.
namespace before {

// The factors are scaled by 65536, so 76309 is about 1.164, which stretches the 219 steps from
// luma 16 to 235 over 0 to 255: 219 * 76309 + ROUND, shifted right by 16, gives 255.
constexpr int LUMA = 76309;
constexpr int CR_TO_R = 104597;
constexpr int CB_TO_G = 25675;
constexpr int CR_TO_G = 53279;
constexpr int CB_TO_B = 132201;
constexpr int ROUND = 1 << 15;

// Clamping comes before the cast to unsigned: a negative sum would otherwise set high bits and
// spill into the neighbouring channels when the pixel is put together.
std::uint32_t channel(int fixed) { return static_cast<std::uint32_t>(std::clamp(fixed >> 16, 0, 255)); }

QImage ycbcr_to_rgb32(const ui::YcbcrFrame& frame, const QRect& picture) {
    const int sx = frame.chroma_shift_x, sy = frame.chroma_shift_y;
    QImage out(picture.size(), QImage::Format_RGB32);
    for (int row = 0; row < picture.height(); ++row) {
        const int fy = picture.y() + row;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (int i = 0; i < picture.width(); ++i) {
            const int fx = picture.x() + i;
            const int l = frame.planes[0].data[std::ptrdiff_t(fy) * frame.planes[0].stride + fx] * LUMA;
            // Chroma is looked up by frame coordinates, not by the offset within the picture. With
            // a shift of 1 and a picture starting at column 1, the first pixel uses sample 0 and
            // the next two share sample 1.
            const int c = (fy >> sy) * frame.planes[1].stride + (fx >> sx);
            const int u = frame.planes[1].data[c] - 128;
            const int v =
                frame.planes[2].data[std::ptrdiff_t(fy >> sy) * frame.planes[2].stride + (fx >> sx)] - 128;
            // Folds the half for rounding and the black offset into one term, so luma 16 with
            // neutral chroma (128) leaves just ROUND, which shifts down to 0.
            const int base = ROUND - 16 * LUMA;
            line[i] = 0xff000000u | channel(l + base + CR_TO_R * v) << 16 |
                      channel(l + base - CB_TO_G * u - CR_TO_G * v) << 8 | channel(l + base + CB_TO_B * u);
        }
    }
    return out;
}

} // namespace before

// Walks the size of a and reads b at the same places, so callers check first that the sizes agree.
// Alpha counts too, so a pixel that isn't opaque shows up as a difference.
int largest_difference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Every frame of the intro, decoded straight from its packets, over its picture region.
TEST(YcbcrReference, EveryIntroFrameAsBefore) {
    const std::vector<std::string> packets =
        test::ogg_packets(read_file(std::string(SHUANGYU_CONTENT_DIR) + "/assets/video/start.ogv"));
    // A Theora stream opens with three header packets, so more than three means there is at least
    // one packet after them.
    ASSERT_GT(packets.size(), 3u);
    th_info info;
    th_comment comment;
    th_info_init(&info);
    th_comment_init(&comment);
    th_setup_info* setup = nullptr;
    std::size_t at = 0;
    for (; at < packets.size(); ++at) {
        ogg_packet p{};
        p.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(packets[at].data()));
        p.bytes = long(packets[at].size());
        p.b_o_s = at == 0;
        // The result is positive for each header taken and 0 at the first video packet. Leaving
        // the loop without advancing keeps that packet for the decoding loop below.
        if (th_decode_headerin(&info, &comment, &setup, &p) <= 0) break;
    }
    th_dec_ctx* decoder = th_decode_alloc(&info, setup);
    ASSERT_NE(decoder, nullptr);
    const QRect picture(int(info.pic_x), int(info.pic_y), int(info.pic_width), int(info.pic_height));
    int frames = 0, worst = 0;
    for (; at < packets.size(); ++at) {
        ogg_packet p{};
        p.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(packets[at].data()));
        p.bytes = long(packets[at].size());
        p.packetno = ogg_int64_t(at);
        // A nonzero result covers errors and also an empty packet that repeats the last frame;
        // neither is compared or counted.
        if (th_decode_packetin(decoder, &p, nullptr) != 0) continue;
        th_ycbcr_buffer planes;
        ASSERT_EQ(th_decode_ycbcr_out(decoder, planes), 0);
        ui::YcbcrFrame frame;
        // The planes are borrowed from the decoder, not copied, so both conversions must run
        // before the next packet goes in.
        for (int i = 0; i < 3; ++i)
            frame.planes[i] = {planes[i].data, planes[i].stride, planes[i].width, planes[i].height};
        frame.chroma_shift_x = frame.chroma_shift_y = 1;
        const QImage now = ui::ycbcr_to_rgb32(frame, picture);
        ASSERT_EQ(now.size(), picture.size());
        worst = std::max(worst, largest_difference(now, before::ycbcr_to_rgb32(frame, picture)));
        ++frames;
    }
    th_decode_free(decoder);
    th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    // The count matters because worst starts at 0: had no frame been decoded, the limit below
    // would still hold.
    EXPECT_EQ(frames, 90);
    EXPECT_LE(worst, 1);
}

// Every level at both ends and between, in each chroma layout, over picture regions that
// start on an odd column and leave a few pixels past any run of eight.
TEST(YcbcrReference, ExtremeLevelsAsBefore) {
    const unsigned char ends[] = {0, 1, 15, 16, 17, 127, 128, 129, 234, 235, 236, 239, 240, 241, 254, 255};
    constexpr int W = 37, H = 9;
    for (const auto& [sx, sy] : {std::pair{1, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
        // Rounds up so the last odd column and row have chroma: 38 >> 1 is 19 samples, and column
        // 36 reads sample 18.
        const int cw = (W + 1) >> sx, ch = (H + 1) >> sy;
        std::vector<unsigned char> y(W * H), cb(std::size_t(cw * ch)), cr(std::size_t(cw * ch));
        // Every third sample comes from a ramp that wraps at 256, such as 39 * 7 = 273 giving 17,
        // which adds levels the table lacks.
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] = i % 3 ? ends[i % 16] : (unsigned char)(i * 7);
        // Steps of 5 and 11 share no factor with 16, so each plane meets all sixteen levels in any
        // sixteen samples in a row, and the two planes pair them differently.
        for (std::size_t i = 0; i < cb.size(); ++i) {
            cb[i] = ends[(i * 5) % 16];
            cr[i] = ends[(i * 11 + 3) % 16];
        }
        ui::YcbcrFrame frame;
        frame.planes[0] = {y.data(), W, W, H};
        frame.planes[1] = {cb.data(), cw, cw, ch};
        frame.planes[2] = {cr.data(), cw, cw, ch};
        frame.chroma_shift_x = sx;
        frame.chroma_shift_y = sy;
        // Each region lies within the 37 by 9 frame. The widths cover exactly eight, fewer than
        // eight (3), and runs with a remainder (17, 35 and 37).
        for (const QRect picture : {QRect(0, 0, W, H), QRect(1, 1, 35, 7), QRect(3, 2, 17, 5),
                                    QRect(5, 0, 8, 1), QRect(2, 4, 3, 3)}) {
            const QImage now = ui::ycbcr_to_rgb32(frame, picture);
            ASSERT_EQ(now.size(), picture.size());
            EXPECT_LE(largest_difference(now, before::ycbcr_to_rgb32(frame, picture)), 1)
                << "layout " << sx << sy << ", region at " << picture.x() << "," << picture.y() << " of "
                << picture.width() << "x" << picture.height();
        }
    }
}

} // namespace
} // namespace sy
