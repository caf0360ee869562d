// The game's own Theora decoding: the colour conversion, the stream reader, and the
// player that puts frames up from a worker thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ogg_fixture.h"
#include "paint_watch.h"
#include "real_time.h"
#include "support/test_game.h"
#include "ui/audio/theora_library.h"
#include "ui/audio/theora_stream.h"
#include "ui/audio/theora_video_player.h"
#include "ui/audio/video_view.h"
#include "ui/audio/ycbcr_image.h"

namespace sy {
namespace {

using test::wait_until;

using ui::TheoraStream;
using Step = TheoraStream::Step;

std::string content_video(const char* name) {
    return std::string(SHUANGYU_CONTENT_DIR) + "/assets/video/" + name;
}

// The file is opened in binary mode so that its bytes arrive unchanged. One that can't be opened
// gives an empty string, not an error.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Puts the bytes into the test's folder and returns the full path in the form the stream and the
// player take. The file goes when dir does, so dir has to outlive whatever reads it.
QString written(const test::TempDir& dir, const std::string& name, const std::string& bytes) {
    dir.write(name, bytes);
    return QString::fromStdString((dir.path() / name).string());
}

::testing::AssertionResult near(const QColor& got, int r, int g, int b, int tolerance) {
    // Each channel is held to the tolerance by itself, so errors in two channels don't add up.
    // Alpha is not compared.
    if (std::abs(got.red() - r) <= tolerance && std::abs(got.green() - g) <= tolerance &&
        std::abs(got.blue() - b) <= tolerance)
        return ::testing::AssertionSuccess();
    // The failure carries both colours, since the caller's line alone would only say that the
    // check was false.
    return ::testing::AssertionFailure()
           << "got (" << got.red() << ", " << got.green() << ", " << got.blue() << "), want (" << r << ", "
           << g << ", " << b << ") within " << tolerance;
}

// The same conversion in floating point, from the standard's own figures.
int reference_channel(double v) { return std::clamp(int(std::lround(v)), 0, 255); }
// Luma 16 to 235 is 219 steps and chroma runs 224 steps around 128; both are stretched to 255
// before the weights apply. For red (81, 90, 240), l is 75.7, u is -43.3 and v is 127.5, which
// gives 254, 0 and 0: the blue sum of about -1 is clamped to 0.
QColor reference_rgb(int y, int cb, int cr) {
    const double l = (y - 16) * 255.0 / 219.0;
    const double u = (cb - 128) * 255.0 / 224.0;
    const double v = (cr - 128) * 255.0 / 224.0;
    return QColor(reference_channel(l + 1.402 * v), reference_channel(l - 0.344136 * u - 0.714136 * v),
                  reference_channel(l + 1.772 * u));
}

TEST(YcbcrToRgb, VideoRangeColoursComeOutAsTheyWereMade) {
    struct Case {
        const char* name;
        int y, cb, cr;
        int r, g, b;
    };
    // The last two cases need clamping. Luma 0 comes to about -19 and must give 0 instead of
    // wrapping round. With all three at 255, red and blue come to about 481 and 534 and stop at
    // 255, while green is 125.3 and stays in range, so it shows that clamping one channel leaves
    // the others alone.
    const Case cases[] = {
        {"black", 16, 128, 128, 0, 0, 0},           {"white", 235, 128, 128, 255, 255, 255},
        {"mid grey", 126, 128, 128, 128, 128, 128}, {"red", 81, 90, 240, 255, 0, 0},
        {"green", 145, 54, 34, 0, 255, 0},          {"blue", 41, 240, 110, 0, 0, 255},
        {"below black", 0, 128, 128, 0, 0, 0},      {"beyond every edge", 255, 255, 255, 255, 125, 255},
    };
    for (const Case& c : cases) {
        // The planes hold pointers to these three bytes, so the bytes must stay alive until the
        // conversion has run.
        const unsigned char y = (unsigned char)c.y, cb = (unsigned char)c.cb, cr = (unsigned char)c.cr;
        ui::YcbcrFrame frame;
        frame.planes[0] = {&y, 1, 1, 1};
        frame.planes[1] = {&cb, 1, 1, 1};
        frame.planes[2] = {&cr, 1, 1, 1};
        frame.chroma_shift_x = frame.chroma_shift_y = 0;
        const QImage out = ui::ycbcr_to_rgb32(frame, QRect(0, 0, 1, 1));
        ASSERT_EQ(out.size(), QSize(1, 1)) << c.name;
        // Two steps are allowed because whole-number luma and chroma can't name each pure colour
        // exactly: the red case works out at 254, not 255.
        EXPECT_TRUE(near(out.pixelColor(0, 0), c.r, c.g, c.b, 2)) << c.name;
    }
}

// Every pixel of an odd-placed picture region takes its own luma and the chroma sample
// that covers it, in each chroma layout; a region beyond the planes gives no picture.
TEST(YcbcrToRgb, EachPixelTakesTheChromaOfItsOwnSiteInThePictureRegion) {
    constexpr int W = 10, H = 8;
    // The region starts at an odd column and row, so with halved chroma its first pixel is the
    // second one of its pair. Columns 3 and 4 lie side by side in the picture but take chroma
    // columns 1 and 2; counting pairs from the region's own corner would give both the same
    // sample.
    const QRect picture(3, 1, 6, 5);
    for (const auto& [sx, sy] : {std::pair{1, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
        const int cw = W >> sx, ch = H >> sy;
        std::vector<unsigned char> y(W * H), cb(std::size_t(cw * ch)), cr(std::size_t(cw * ch));
        // Luma rises by 7 a column and 13 a row, up to 170 in the last corner, so it never wraps
        // and a read one column or row off misses by more than the tolerance.
        for (int row = 0; row < H; ++row)
            for (int x = 0; x < W; ++x)
                y[std::size_t(row * W + x)] = (unsigned char)(16 + 7 * x + 13 * row);
        for (int row = 0; row < ch; ++row)
            for (int x = 0; x < cw; ++x) {
                // The two chroma planes slope in opposite directions, so swapping them shows. Even
                // at full size Cb reaches only 248 and Cr falls only to 38, so both fit a byte.
                cb[std::size_t(row * cw + x)] = (unsigned char)(60 + 17 * x + 5 * row);
                cr[std::size_t(row * cw + x)] = (unsigned char)(200 - 11 * x - 9 * row);
            }
        ui::YcbcrFrame frame;
        frame.planes[0] = {y.data(), W, W, H};
        frame.planes[1] = {cb.data(), cw, cw, ch};
        frame.planes[2] = {cr.data(), cw, cw, ch};
        frame.chroma_shift_x = sx;
        frame.chroma_shift_y = sy;
        const QImage out = ui::ycbcr_to_rgb32(frame, picture);
        ASSERT_EQ(out.size(), picture.size()) << sx << sy;
        for (int row = 0; row < picture.height(); ++row)
            for (int x = 0; x < picture.width(); ++x) {
                const int fx = picture.x() + x, fy = picture.y() + row;
                // The site is found in whole-frame coordinates and only then shifted down. The
                // region's first pixel (3, 1) takes sample 1 when both directions are halved, and
                // sample 1 * 5 + 1 = 6 when only the width is.
                const std::size_t c = std::size_t((fy >> sy) * cw + (fx >> sx));
                const QColor want = reference_rgb(y[std::size_t(fy * W + fx)], cb[c], cr[c]);
                // One step is left for rounding between the converter's arithmetic and the
                // floating-point reference.
                ASSERT_TRUE(near(out.pixelColor(x, row), want.red(), want.green(), want.blue(), 1))
                    << "layout " << sx << sy << " at " << x << "," << row;
            }
        // Each shift goes over by a single pixel: the region's last column becomes 10 where the
        // plane ends at 9, and below its last row becomes 8 where the plane ends at 7.
        EXPECT_TRUE(ui::ycbcr_to_rgb32(frame, picture.translated(2, 0)).isNull()) << "past the right edge";
        EXPECT_TRUE(ui::ycbcr_to_rgb32(frame, picture.translated(0, 3)).isNull()) << "past the bottom";
    }
}

TEST(TheoraLibrary, TheDecoderOpensWithEveryFunctionAndAMissingLibrarySaysWhichItWas) {
    const ui::TheoraLibrary* lib = ui::TheoraLibrary::shared();
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib, ui::TheoraLibrary::shared());
    // The functions have different types, so they are cast to plain pointers to fit one list.
    for (const void* f :
         {reinterpret_cast<const void*>(lib->info_init), reinterpret_cast<const void*>(lib->info_clear),
          reinterpret_cast<const void*>(lib->comment_init), reinterpret_cast<const void*>(lib->comment_clear),
          reinterpret_cast<const void*>(lib->decode_headerin),
          reinterpret_cast<const void*>(lib->decode_alloc), reinterpret_cast<const void*>(lib->setup_free),
          reinterpret_cast<const void*>(lib->decode_packetin),
          reinterpret_cast<const void*>(lib->decode_ycbcr_out),
          reinterpret_cast<const void*>(lib->decode_free)})
        EXPECT_NE(f, nullptr);

    std::string error;
    EXPECT_EQ(ui::TheoraLibrary::open("libshuangyu-no-such-decoder.so.1", error), nullptr);
    EXPECT_NE(error.find("libshuangyu-no-such-decoder.so.1"), std::string::npos) << error;
    // A library that opens but is no Theora decoder.
    error.clear();
    // The text was cleared first so that the earlier failure can't satisfy the next check. This
    // library does open, so the reason has to name the function that was not found in it instead
    // of the file.
    EXPECT_EQ(ui::TheoraLibrary::open("libogg.so.0", error), nullptr);
    EXPECT_NE(error.find("th_info_init"), std::string::npos) << error;
}

TEST(TheoraStream, TheShippedIntroDecodesEveryFrameAndRewindsToTheFirst) {
    TheoraStream stream(QString::fromStdString(content_video("start.ogv")));
    ASSERT_TRUE(stream.open());
    EXPECT_DOUBLE_EQ(stream.frame_rate(), 15.0);
    EXPECT_EQ(stream.picture_size(), QSize(540, 960)) << "the picture, not the coded frame of 544";
    QImage first, last;
    ASSERT_EQ(stream.next(first), Step::Frame);
    int frames = 1;
    // The count starts at 1 for the frame read above, and the step that returns End adds nothing.
    // A failed step leaves the test at once; otherwise a stream that kept failing would never
    // reach End.
    for (Step s; (s = stream.next(last)) != Step::End; ++frames)
        ASSERT_NE(s, Step::Failed) << "frame " << frames;
    EXPECT_EQ(frames, 90) << "six seconds at 15 a second";
    EXPECT_NE(first, last) << "the video moves";
    // The rewind comes after the end was reached, which is the state a loop rewinds from.
    ASSERT_TRUE(stream.rewind());
    QImage again;
    ASSERT_EQ(stream.next(again), Step::Frame);
    EXPECT_EQ(again, first);
}

// The largest difference of any channel between two pictures of one size, and how many
// pixels differ by more than one.
struct Difference {
    int most = 0;
    int over_one = 0;
};
// The pictures must be of one size: the loops run over the first and read the second at the same
// places.
Difference difference(const QImage& a, const QImage& b) {
    Difference d;
    // Both are brought to one 32-bit format, so that a difference in storage alone does not count
    // and the rows can be read as whole pixels.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int i = 0; i < x.width(); ++i) {
            const int most =
                std::max({std::abs(qRed(p[i]) - qRed(q[i])), std::abs(qGreen(p[i]) - qGreen(q[i])),
                          std::abs(qBlue(p[i]) - qBlue(q[i])), std::abs(qAlpha(p[i]) - qAlpha(q[i]))});
            d.most = std::max(d.most, most);
            // A pixel counts once however many of its channels are off, so the total can be
            // compared with a share of the picture's area.
            if (most > 1) ++d.over_one;
        }
    }
    return d;
}

// A picture made on the decoder's thread for where the view shows is laid down as Qt
// would have drawn the frame stretched there: at the frame's own size to the bit. Scaled,
// it is resampled before the colours are clamped rather than after, which moves a channel
// by more than one only beside the brightest and darkest specks (the stars on the night
// sky), by a few per cent of the pixels and at most a tenth of the range.
TEST(VideoView, APictureMadeForItsPlaceShowsAsTheFrameStretchedThere) {
    struct Case {
        const char* name;
        double scale;
        QPointF offset;
        int most;
    };
    const Case cases[] = {
        {"own size", 1.0, {0.0, 0.0}, 0},
        {"the window scaled to 0.92", 0.92, {0.0, 0.4}, 25},
        {"a small screen", 0.7667, {1.0, 1.0}, 25},
    };
    TheoraStream stream(QString::fromStdString(content_video("start.ogv")));
    ASSERT_TRUE(stream.open());
    // The stream only runs forward, so each call rewinds and decodes n + 1 frames to reach frame
    // n. Only that last one is made for the place; those before it are given an empty place. The
    // checks are EXPECT because ASSERT can't be used in a function that returns a value.
    const auto frame_at = [&](int n, const QRectF& place) {
        EXPECT_TRUE(stream.rewind());
        QImage picture;
        for (int i = 0; i <= n; ++i)
            EXPECT_EQ(stream.next(picture, i == n ? place : QRectF()), Step::Frame);
        return picture;
    };
    for (const Case& c : cases) {
        QWidget screen;
        screen.resize(540, 1044);
        screen.setAutoFillBackground(true);
        screen.setPalette(QPalette(Qt::black));
        ui::VideoView view(&screen);
        view.setGeometry(0, 42, 540, 960);
        // Draws the whole screen through a moved and scaled painter, as a scaled window would. The
        // two extra pixels leave room for the offset and for edges that fall between pixels: at
        // 0.92 the width is 496.8 + 2, rounded up to 499.
        const auto shown = [&] {
            QImage out(int(std::ceil(540 * c.scale + 2)), int(std::ceil(1044 * c.scale + 2)),
                       QImage::Format_ARGB32_Premultiplied);
            out.fill(Qt::black);
            QPainter p(&out);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            p.translate(c.offset);
            p.scale(c.scale, c.scale);
            screen.render(&p);
            return out;
        };
        for (const int n : {0, 45}) {
            // The plain frame has to be shown first: the view only knows its place once it has
            // been painted, and the second picture is made for that place.
            view.set_frame(frame_at(n, QRectF()));
            const QImage stretched = shown();
            ASSERT_TRUE(view.place()) << c.name;
            const QRectF place = *view.place();
            const QImage made = frame_at(n, place);
            // A place may start and end between pixels, so the picture covers the whole pixels
            // that it touches.
            EXPECT_EQ(made.size(), place.toAlignedRect().size()) << c.name;
            view.set_frame(made, place);
            const QImage laid = shown();
            const Difference d = difference(stretched, laid);
            EXPECT_LE(d.most, c.most) << c.name << ", frame " << n;
            // A twentieth of the drawn area, or five per cent, may be off by more than one step.
            EXPECT_LE(d.over_one, stretched.width() * stretched.height() / 20) << c.name << ", frame " << n;
            if (c.scale == 1.0) {
                EXPECT_EQ(made, frame_at(n, QRectF())) << "the plain conversion's own picture";
            }
        }
    }
}

// An opaque picture made for the view's own pixels covers all of it: what lies beneath is not
// painted first each frame, and the picture shows as it does over it. A picture with edges
// it only partly covers (made stretched) leaves what lies beneath painted.
TEST(VideoView, AnOpaquePictureMadeForItsPlaceLeavesWhatLiesBeneathUnpainted) {
    QWidget screen;
    screen.resize(540, 1044);
    screen.setAutoFillBackground(true);
    screen.setPalette(QPalette(Qt::black));
    // It is made before the view, so among the screen's children it lies below it, and the same
    // geometry puts it wholly behind.
    auto* beneath = new QWidget(&screen);
    beneath->setGeometry(0, 42, 540, 960);
    beneath->setAutoFillBackground(true);
    beneath->setPalette(QPalette(QColor(200, 30, 30)));
    ui::VideoView view(&screen);
    view.setGeometry(beneath->geometry());
    QImage opaque(540, 960, QImage::Format_RGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            opaque.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    const auto shown = [&] {
        QImage out(screen.size(), QImage::Format_RGB32);
        // Green occurs in neither the screen nor the widget beneath, so a pixel that nobody
        // painted would show up in the comparison.
        out.fill(Qt::green);
        QPainter p(&out);
        screen.render(&p);
        return out;
    };
    view.set_frame(opaque);
    shown(); // the view learns its place
    ASSERT_TRUE(view.place());
    {
        // Each block makes its own watch, so the paints counted are those of its one drawing.
        test::PaintWatch watch(beneath);
        view.set_frame(opaque, *view.place());
        EXPECT_EQ(shown().copy(beneath->geometry()), opaque);
        EXPECT_EQ(watch.paints, 0);
    }
    {
        // The pixels and the place are the same as before and each alpha is still full; only the
        // format now has an alpha channel. That is enough for the view to be treated as
        // see-through, so the widget beneath is painted once.
        QImage edged = opaque.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        test::PaintWatch watch(beneath);
        view.set_frame(edged, *view.place());
        EXPECT_EQ(shown().copy(beneath->geometry()), opaque);
        EXPECT_EQ(watch.paints, 1);
    }
}

// Coded frames larger than the picture, in every chroma layout: only the picture shows,
// in its own colours, frame after frame.
TEST(TheoraStream, ClipsOfEachLayoutShowOnlyTheirPictureInTheirColours) {
    test::TempDir dir;
    // These are libtheora's numbers for its chroma layouts: 0 halves both directions, 2 halves the
    // width only, and 3 keeps full size. 1 is reserved.
    for (const int layout : {0, 2, 3}) {
        test::TestClip clip;
        clip.pixel_format = layout;
        const std::string bytes = clip.encode();
        ASSERT_FALSE(bytes.empty()) << layout;
        TheoraStream stream(written(dir, "clip.ogv", bytes));
        ASSERT_TRUE(stream.open()) << layout;
        EXPECT_DOUBLE_EQ(stream.frame_rate(), 30.0);
        ASSERT_EQ(stream.picture_size(), clip.picture.size());
        const int w = clip.picture.width(), h = clip.picture.height();
        for (int i = 0; i < clip.frames; ++i) {
            QImage pic;
            ASSERT_EQ(stream.next(pic), Step::Frame) << layout << " frame " << i;
            // With both chroma values at 128 the three channels come out equal, so red alone gives
            // the grey.
            const int grey = reference_rgb(test::TestClip::grey_luma(i), 128, 128).red();
            // Grey fills the top left and bottom right quarters, red the top right and blue the
            // bottom left. The corner points catch a picture cut from the wrong part of the coded
            // frame, and the quarter centres catch wrong or swapped colours.
            const struct {
                QColor want;
                std::vector<QPoint> at;
            } quarters[] = {
                {QColor(grey, grey, grey), {{0, 0}, {w / 4, h / 4}, {w - 1, h - 1}, {w * 3 / 4, h * 3 / 4}}},
                {QColor(255, 0, 0), {{w - 1, 0}, {w * 3 / 4, h / 4}}},
                {QColor(0, 0, 255), {{0, h - 1}, {w / 4, h * 3 / 4}}},
            };
            for (const auto& q : quarters)
                for (const QPoint at : q.at)
                    EXPECT_TRUE(near(pic.pixelColor(at), q.want.red(), q.want.green(), q.want.blue(), 24))
                        << "layout " << layout << " frame " << i << " at " << at.x() << "," << at.y();
        }
        // The clip must end right after its last frame, with no repeat and no failure.
        QImage none;
        EXPECT_EQ(stream.next(none), Step::End);
    }
}

// The shipped intro with its first header changed as a broken or hostile file might.
std::string intro_with_header(const std::function<void(std::string&)>& change) {
    // Ogg pages carry a checksum, so the header is changed as a loose packet and the pages are
    // built afterwards. Patching the file's bytes would get the page dropped before the header was
    // ever read.
    std::vector<std::string> packets = test::ogg_packets(read_file(content_video("start.ogv")));
    packets.resize(6); // the three headers and a few frames
    change(packets[0]);
    return test::ogg_file(packets, 3);
}
// Writes the value with its highest byte first, filling from the last byte back: 4112 in 3 bytes
// becomes 0, 16, 16. Nothing is checked against the string's length, so the range must lie inside
// it.
void put_be(std::string& s, std::size_t at, int bytes, unsigned value) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        s[at + std::size_t(i)] = char(value & 0xff);
}

TEST(TheoraStream, HeadersAskingForHugeFramesOrOddRatesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> change;
        bool opens;
    };
    // The shipped header goes through the same repacking and must open, which shows that the
    // refusals come from the changed fields. The rate cases change only the numerator, four bytes
    // from offset 22, and leave the denominator alone.
    const Case cases[] = {
        {"as shipped", [](std::string&) {}, true},
        {"wider than 4096",
         [](std::string& h) {
             // A macroblock is 16 pixels, so 257 of them make 4112, the first coded width above
             // 4096. The picture width is raised with it so that the two fields still agree.
             put_be(h, 10, 2, 257);  // macroblocks across
             put_be(h, 14, 3, 4112); // picture width
         },
         false},
        {"taller than 4096",
         [](std::string& h) {
             put_be(h, 12, 2, 257);
             put_be(h, 17, 3, 4112);
         },
         false},
        {"a thousand frames a second", [](std::string& h) { put_be(h, 22, 4, 1000); }, false},
        {"no frame rate", [](std::string& h) { put_be(h, 22, 4, 0); }, false},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        TheoraStream stream(written(dir, "v.ogv", intro_with_header(c.change)));
        EXPECT_EQ(stream.open(), c.opens) << c.name;
    }
}

// The clip's grey tells which frame is up.
int clip_frame_shown(const QImage& frame) {
    // No picture gives -1, which can't be mistaken for the first frame, 0.
    if (frame.isNull()) return -1;
    // The point is the centre of the top left quarter, which is grey, and the sum undoes the
    // conversion from luma to red.
    const double luma = frame.pixelColor(frame.width() / 4, frame.height() / 4).red() * 219.0 / 255.0 + 16.0;
    // This counts on each frame being 28 luma steps brighter than the one before. Compression may
    // move the grey by almost 14 steps without changing the answer: 53 steps above the first is
    // 1.9 and still reads as frame 2.
    return int(std::lround((luma - test::TestClip::grey_luma(0)) / 28.0));
}

// The frames the view shows, one entry per new picture, until `count` came, the player
// stopped, or max_ms passed. One event pass puts up at most one frame.
std::vector<int> frames_shown(ui::TheoraVideoPlayer& player, int count, int max_ms = 5000) {
    auto* view = static_cast<ui::VideoView*>(player.view());
    std::vector<int> shown;
    // Starting from the key of the picture already up keeps a frame left from an earlier play out
    // of the list.
    qint64 key = view->frame().cacheKey();
    QElapsedTimer t;
    t.start();
    while (int(shown.size()) < count && player.is_playing() && t.elapsed() < max_ms) {
        QCoreApplication::processEvents();
        if (view->frame().cacheKey() != key) {
            key = view->frame().cacheKey();
            shown.push_back(clip_frame_shown(view->frame()));
        }
        // The pause is far shorter than the 33 ms between frames at 30 a second, so this wait
        // makes no frame late or missed.
        QThread::usleep(300);
    }
    return shown;
}

TEST(TheoraVideoPlayer, LoopsSeamlesslyToTheFirstFrameOrPlaysOnceAndStops) {
    test::TempDir dir;
    const QString clip = written(dir, "clip.ogv", test::TestClip().encode());
    QWidget screen;
    ui::TheoraVideoPlayer player(&screen);
    EXPECT_EQ(player.frame_rate(), 0.0);
    EXPECT_TRUE(player.frame_size().isEmpty());
    ASSERT_TRUE(player.load(clip));

    player.play(true);
    // Thirteen frames are two rounds of six and the start of a third, so the step from 5 back to 0
    // is seen twice, with nothing skipped or shown again.
    EXPECT_EQ(frames_shown(player, 13), (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0}));
    EXPECT_TRUE(player.is_playing());
    EXPECT_DOUBLE_EQ(player.frame_rate(), 30.0);
    EXPECT_EQ(player.frame_size(), QSize(48, 36));

    player.play(false); // from the beginning again
    // The hundred is never reached: the wait ends when the player stops after its six frames. A
    // player that looped by mistake would add more entries.
    EXPECT_EQ(frames_shown(player, 100), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(wait_until([&] { return !player.is_playing(); }));
    EXPECT_EQ(clip_frame_shown(static_cast<ui::VideoView*>(player.view())->frame()), 5)
        << "the last stays up";
}

// The player tells of each frame once it is up, so a screen can draw what goes with it in
// the same paint.
TEST(TheoraVideoPlayer, TellsOfEachFrameOnceItIsUp) {
    test::TempDir dir;
    const QString clip = written(dir, "clip.ogv", test::TestClip().encode());
    QWidget screen;
    ui::TheoraVideoPlayer player(&screen);
    auto* view = static_cast<ui::VideoView*>(player.view());
    std::vector<int> told;
    // The number is read from the view inside the call, so a call made before the frame was put up
    // would record the previous frame, or -1 at the start.
    player.on_frame_shown = [&] { told.push_back(clip_frame_shown(view->frame())); };
    ASSERT_TRUE(player.load(clip));
    player.play(false);
    EXPECT_TRUE(wait_until([&] { return !player.is_playing(); }));
    // Neighbouring repeats are dropped, so being told twice of one frame passes, while a missing
    // frame or a wrong order still fails.
    told.erase(std::unique(told.begin(), told.end()), told.end());
    EXPECT_EQ(told, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(TheoraVideoPlayer, FilesThatAreNoVideoOrBreakOffEndNotPlaying) {
    const std::string intro = read_file(content_video("start.ogv"));
    std::string noise;
    for (int i = 0; i < 65536; ++i)
        noise += char((i * 7919) ^ (i >> 3));
    const std::vector<std::string> intro_packets = test::ogg_packets(intro);
    struct Case {
        const char* name;
        std::string bytes;
        bool loop;
        bool shows_picture;
    };
    // The files without a picture are played looped, so a player that kept rewinding and trying
    // again would never stop and would fail the wait. The cut file is played once, because looping
    // would repeat the frames it does have.
    const Case cases[] = {
        {"empty", "", true, false},
        {"noise", noise, true, false},
        {"cut inside the headers", intro.substr(0, 3000), true, false},
        {"Ogg pages of another kind of stream",
         test::ogg_file({std::string("\x01vorbis") + std::string(23, '\x02'), std::string("\x03vorbis") + "x",
                         std::string(400, '\x05'), std::string(300, '\x06')},
                        3),
         true, false},
        {"Theora headers and no frame", test::ogg_file({intro_packets.begin(), intro_packets.begin() + 3}, 3),
         true, false},
        {"frames larger than allowed", intro_with_header([](std::string& h) {
             put_be(h, 10, 2, 257);
             put_be(h, 14, 3, 4112);
         }),
         true, false},
        {"cut after its first frames", intro.substr(0, 64 * 1024), false, true},
    };
    test::TempDir dir;
    QWidget screen;
    for (const Case& c : cases) {
        ui::TheoraVideoPlayer player(&screen);
        // Loading succeeds for every one of these, even the empty file. What is wrong inside shows
        // only in that playing comes to an end.
        ASSERT_TRUE(player.load(written(dir, "v.ogv", c.bytes))) << c.name << ": it exists";
        player.play(c.loop);
        EXPECT_TRUE(wait_until([&] { return !player.is_playing(); }, 10000)) << c.name;
        const QImage& shown = static_cast<ui::VideoView*>(player.view())->frame();
        EXPECT_EQ(shown.isNull(), !c.shows_picture) << c.name;
        // The size follows the picture: a refused header must not leave a size behind when no
        // frame was shown.
        EXPECT_EQ(player.frame_size().isEmpty(), !c.shows_picture) << c.name;
    }
    ui::TheoraVideoPlayer player(&screen);
    EXPECT_FALSE(player.load(QString::fromStdString((dir.path() / "missing.ogv").string())));
    EXPECT_FALSE(player.load(QString::fromStdString(dir.path().string()))) << "a folder";
}

// Threads of the process named as the player names its decoder.
int decoder_threads() {
    int n = 0;
    // Linux lists each thread of the process as a folder here, with the thread's name in its comm
    // file. The kernel cuts names to 15 characters, so a longer worker name would never match.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        // A thread that ends during the walk leaves a file that can't be read; the name then stays
        // empty and is not counted.
        std::getline(std::ifstream(task.path() / "comm"), name);
        n += name == ui::TheoraVideoPlayer::WORKER_NAME;
    }
    return n;
}

TEST(TheoraVideoPlayer, StoppingOrDestroyingMidPlayEndsTheDecoderAndNoFrameComesAfter) {
    const QString video = QString::fromStdString(content_video("start.ogv"));
    QWidget screen;
    auto player = std::make_unique<ui::TheoraVideoPlayer>(&screen);
    // The view is still read after the player has been destroyed below, so the test counts on it
    // living as long as the screen.
    auto* view = static_cast<ui::VideoView*>(player->view());
    ASSERT_TRUE(player->load(video));
    // At 15 frames a second, 300 ms is time for four more frames, so one still on its way would
    // change the key.
    const auto shows_nothing_new = [&] {
        const qint64 key = view->frame().cacheKey();
        test::run_events_for(300);
        return view->frame().cacheKey() == key;
    };

    player->play(true);
    ASSERT_TRUE(wait_until([&] { return !view->frame().isNull(); }));
    EXPECT_EQ(decoder_threads(), 1);
    player->stop();
    EXPECT_FALSE(player->is_playing());
    // There is no waiting here: the thread must be gone by the time stop returns, and below by the
    // time the destructor does.
    EXPECT_EQ(decoder_threads(), 0);
    EXPECT_TRUE(shows_nothing_new());

    player->play(true);
    ASSERT_TRUE(wait_until([&] { return player->frame_rate() > 0.0; }));
    player.reset(); // while it plays
    EXPECT_EQ(decoder_threads(), 0);
    EXPECT_TRUE(shows_nothing_new());

    // No events run between play and the end of the scope, so the player is destroyed while its
    // decoder may still be opening the file. The first and third rounds loop and the second plays
    // once.
    for (int i = 0; i < 3; ++i) { // gone before it had a frame
        ui::TheoraVideoPlayer quick(&screen);
        ASSERT_TRUE(quick.load(video));
        quick.play(i % 2 == 0);
    }
    EXPECT_EQ(decoder_threads(), 0);
}

} // namespace
} // namespace sy
