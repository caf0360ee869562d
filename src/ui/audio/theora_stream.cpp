/*
 * Reads a file in chunks, cuts it into Ogg pages and packets, and decodes the packets of its
 * Theora video into RGB images. open() builds a Codec, reads the headers and checks them before it
 * makes a decoder; next() then pulls packets, feeding in another page whenever the stream runs
 * dry. A Codec owns the file and the library state, so dropping it frees them together, and
 * rewind() starts over that way. next() gives Failed until open() has succeeded.
 */
#include "ui/audio/theora_stream.h"

#include <QFile>

#include <cstdio>
#include <limits>
#include <utility>

#include "ui/audio/sound_libraries.h"
#include "ui/audio/theora_library.h"
#include "ui/audio/ycbcr_image.h"

namespace sy::ui {

namespace {

constexpr int CHUNK = 16 * 1024;

// End also covers a requested stop and the read limit; Failed means no buffer or an oversized
// packet.
enum class Read { Page, End, Failed };

} // namespace

// The file and the Ogg and Theora state read from it; freed as one.
struct TheoraStream::Codec {
    const TheoraLibrary& th;
    const OggLibrary& ogg;
    std::FILE* file = nullptr;
    long long bytes_read = 0;
    long long read_limit = MAX_HEADER_BYTES; // lifted once the headers are in
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool stream_open = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    // Headers accepted so far; 0 means the current stream is not yet known to be Theora.
    int headers = 0;
    ogg_packet first_data{}; // read with the headers, decoded first
    bool first_data_pending = false;
    bool have_picture = false;

    // file may be null here; open() tests it before anything reads. The library states are set up
    // either way, so the destructor can clear them without a test.
    Codec(const TheoraLibrary& lib, const OggLibrary& pages, const QString& path)
        : th(lib), ogg(pages), file(std::fopen(QFile::encodeName(path).constData(), "rb")) {
        ogg.sync_init(&sync);
        th.info_init(&info);
        th.comment_init(&comment);
    }
    ~Codec() {
        if (decoder) th.decode_free(decoder);
        if (setup) th.setup_free(setup);
        th.comment_clear(&comment);
        th.info_clear(&info);
        if (stream_open) ogg.stream_clear(&stream);
        ogg.sync_clear(&sync);
        if (file) std::fclose(file);
    }
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;

    Read read_page(ogg_page& page, const std::stop_token& stop) {
        for (;;) {
            if (stop.stop_requested()) return Read::End;
            const int got = ogg.sync_pageout(&sync, &page);
            if (got > 0) return Read::Page;
            if (got < 0) continue; // bytes that were no page were skipped
            // Tested before each read, once the buffered pages are used up. With full chunks, 64
            // reads of 16384 bytes reach the header limit of 1048576, and the next attempt gives
            // End.
            if (bytes_read >= read_limit) return Read::End;
            char* buffer = ogg.sync_buffer(&sync, CHUNK);
            if (!buffer) return Read::Failed;
            const std::size_t n = std::fread(buffer, 1, CHUNK, file);
            if (n == 0) return Read::End;
            ogg.sync_wrote(&sync, static_cast<long>(n));
            bytes_read += static_cast<long long>(n);
        }
    }

    // Takes the next page of the video into its stream.
    Read feed_stream(const std::stop_token& stop) {
        ogg_page page;
        for (;;) {
            const Read got = read_page(page, stop);
            if (got != Read::Page) return got;
            if (ogg.page_serialno(&page) != stream.serialno) continue;
            if (ogg.page_bos(&page)) return Read::End; // another video chained on after ours
            if (ogg.stream_pagein(&stream, &page) != 0) continue;
            // A packet that never ends would take all the memory there is.
            if (stream.body_fill > MAX_PACKET_BYTES) return Read::Failed;
            // The page may hold only part of a packet, so next() asks packetout again and may come
            // back here.
            return Read::Page;
        }
    }

    // Puts the stream, info and comment back to their starting state, so the next first page can
    // be tried as Theora.
    void drop_stream() {
        ogg.stream_clear(&stream);
        stream_open = false;
        th.comment_clear(&comment);
        th.info_clear(&info);
        th.comment_init(&comment);
        th.info_init(&info);
        headers = 0;
    }

    // The streams' first pages come before any other; the Theora one among them gives the
    // three headers, and its first frame packet ends them.
    bool read_headers(const std::stop_token& stop) {
        ogg_page page;
        for (;;) {
            if (read_page(page, stop) != Read::Page) return false;
            const bool first_page = ogg.page_bos(&page) != 0;
            if (stream_open && headers == 0 && first_page) drop_stream(); // the last one showed no packet
            if (!stream_open) {
                if (!first_page) return false; // past the first pages: no Theora among them
                ogg.stream_init(&stream, ogg.page_serialno(&page));
                stream_open = true;
            } else if (ogg.page_serialno(&page) != stream.serialno) {
                continue;
            }
            if (ogg.stream_pagein(&stream, &page) != 0) continue;
            ogg_packet packet;
            int got;
            // stream_open is tested first because drop_stream() in the body clears the stream that
            // packetout would read. 0 means another page is needed.
            while (stream_open && (got = ogg.stream_packetout(&stream, &packet)) != 0) {
                if (got < 0) return false; // a hole among the headers
                // Positive for a header taken, 0 for the first frame packet, negative for an
                // error.
                const int result = th.decode_headerin(&info, &comment, &setup, &packet);
                if (result > 0) {
                    ++headers;
                } else if (headers == 0) {
                    drop_stream(); // some other kind of stream
                } else if (result == 0) {
                    // Copies only the packet's fields; its bytes stay in the stream's buffer,
                    // which the next packetout or pagein may change. That is why next() takes this
                    // packet before it asks for another.
                    first_data = packet;
                    first_data_pending = true;
                    return true;
                } else {
                    return false;
                }
            }
        }
    }
};

TheoraStream::TheoraStream(QString path, std::stop_token stop)
    : _path(std::move(path)), _stop(std::move(stop)) {}

// Defined here because unique_ptr needs the complete Codec to delete it.
TheoraStream::~TheoraStream() = default;

bool TheoraStream::open() {
    _codec.reset();
    _frame_rate = 0.0;
    _picture = QRect();
    const TheoraLibrary* lib = TheoraLibrary::shared();
    const OggLibrary* pages = OggLibrary::shared();
    if (!lib || !pages) return false;
    _codec = std::make_unique<Codec>(*lib, *pages, _path);
    Codec& c = *_codec;
    if (!c.file || !c.read_headers(_stop)) {
        _codec.reset();
        return false;
    }
    const th_info& info = c.info;
    const bool pixels_known =
        info.pixel_fmt == TH_PF_420 || info.pixel_fmt == TH_PF_422 || info.pixel_fmt == TH_PF_444;
    // The decoder's buffers grow with the frame size, so the limit is tested before decode_alloc.
    const bool frame_fits = info.frame_width > 0 && info.frame_height > 0 && info.frame_width <= MAX_SIDE &&
                            info.frame_height <= MAX_SIDE;
    // The picture must lie inside the coded frame: in a frame 1280 wide, pic_x 8 with pic_width
    // 1272 just fits and 1273 does not.
    const bool picture_fits = info.pic_width > 0 && info.pic_height > 0 &&
                              info.pic_x + info.pic_width <= info.frame_width &&
                              info.pic_y + info.pic_height <= info.frame_height;
    // A zero denominator gives 0.0, which the MIN_FRAME_RATE test refuses; 30000/1001 gives about
    // 29.97.
    const double rate = info.fps_denominator > 0 ? double(info.fps_numerator) / info.fps_denominator : 0.0;
    if (!pixels_known || !frame_fits || !picture_fits || rate < MIN_FRAME_RATE || rate > MAX_FRAME_RATE) {
        _codec.reset();
        return false;
    }
    c.read_limit = std::numeric_limits<long long>::max();
    c.decoder = c.th.decode_alloc(&c.info, c.setup);
    // Only decode_alloc needs the setup. It is freed whether or not a decoder came back, and set
    // to null so the destructor does not free it again.
    c.th.setup_free(c.setup);
    c.setup = nullptr;
    c.th.comment_clear(&c.comment);
    c.th.comment_init(&c.comment);
    if (!c.decoder) {
        _codec.reset();
        return false;
    }
    _frame_rate = rate;
    _picture = QRect(int(info.pic_x), int(info.pic_y), int(info.pic_width), int(info.pic_height));
    return true;
}

bool TheoraStream::rewind() {
    _codec.reset();
    return open();
}

TheoraStream::Step TheoraStream::next(QImage& picture, const QRectF& place) {
    if (!_codec) return Step::Failed;
    Codec& c = *_codec;
    for (;;) {
        ogg_packet packet;
        if (c.first_data_pending) {
            packet = c.first_data;
            c.first_data_pending = false;
        } else {
            const int got = c.ogg.stream_packetout(&c.stream, &packet);
            if (got < 0) continue; // a gap in the pages: the next packet is whole again
            if (got == 0) {
                const Read fed = c.feed_stream(_stop);
                if (fed == Read::Page) continue;
                return fed == Read::End ? Step::End : Step::Failed;
            }
        }
        const int result = c.th.decode_packetin(c.decoder, &packet, nullptr);
        // A dropped or damaged frame keeps the last picture up for its time.
        if (result != 0) {
            if (c.have_picture) return Step::Repeat;
            // Nothing has been shown yet that could be repeated, so go on to the next packet.
            continue;
        }
        th_ycbcr_buffer planes;
        if (c.th.decode_ycbcr_out(c.decoder, planes) != 0) continue;
        YcbcrFrame frame;
        for (int i = 0; i < 3; ++i)
            frame.planes[i] = {planes[i].data, planes[i].stride, planes[i].width, planes[i].height};
        // 4:2:0 halves the chroma both ways (1, 1), 4:2:2 only across (1, 0), 4:4:4 not at all (0,
        // 0); open() has refused other formats.
        frame.chroma_shift_x = c.info.pixel_fmt == TH_PF_444 ? 0 : 1;
        frame.chroma_shift_y = c.info.pixel_fmt == TH_PF_420 ? 1 : 0;
        QImage image = place.isNull() ? QImage() : ycbcr_to_rgb32_fitted(frame, _picture, place);
        // No place, or a fitted conversion that gave no image, falls back to the picture's own
        // size.
        if (image.isNull()) image = ycbcr_to_rgb32(frame, _picture);
        if (image.isNull()) return Step::Failed;
        // Written only for Frame; the other steps leave the caller's image as it was.
        picture = std::move(image);
        c.have_picture = true;
        return Step::Frame;
    }
}

} // namespace sy::ui
