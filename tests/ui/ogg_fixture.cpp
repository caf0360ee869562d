/*
 * Splits Ogg bytes into packets, joins packets into an Ogg file, and encodes a drawn test clip
 * with libtheora, all in memory. TestClip::encode collects the encoder's header packets, writes
 * the picture's rectangle into the first of them, adds the packets of each frame and hands the lot
 * to ogg_file. ogg_packets goes the other way, so a file can be taken apart, changed and built
 * again. The libraries lend out pointers into their own buffers, so packets and pages are copied
 * into strings before the next call.
 */
#include "ogg_fixture.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cstring>

namespace sy::test {

namespace {

void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), std::size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), std::size_t(page.body_len));
}

// The packet only points at the bytes, so the string must live until ogg_stream_packetin has
// copied them. The cast is there because libogg's field is not const.
ogg_packet packet_of(const std::string& bytes, long long number, bool first, bool last) {
    ogg_packet p{};
    p.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
    p.bytes = long(bytes.size());
    p.b_o_s = first ? 1 : 0;
    p.e_o_s = last ? 1 : 0;
    p.granulepos = number;
    p.packetno = number;
    return p;
}

} // namespace

std::vector<std::string> ogg_packets(const std::string& file) {
    std::vector<std::string> packets;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole file goes in at once, so the loop below never has to feed in more; it ends at the
    // first result that is not a page.
    char* buffer = ogg_sync_buffer(&sync, long(file.size()));
    std::memcpy(buffer, file.data(), file.size());
    ogg_sync_wrote(&sync, long(file.size()));
    ogg_stream_state stream;
    bool open = false;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) > 0) {
        if (!open) {
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            open = true;
        }
        // The stream took its serial number from the first page, and libogg refuses pages with
        // another one; this keeps other streams out.
        if (ogg_stream_pagein(&stream, &page) != 0) continue;
        ogg_packet p;
        while (ogg_stream_packetout(&stream, &p) > 0)
            packets.emplace_back(reinterpret_cast<const char*>(p.packet), std::size_t(p.bytes));
    }
    // Without a single page the stream was never initialised and must not be cleared; the result
    // is then empty.
    if (open) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

std::string ogg_file(const std::vector<std::string>& packets, int headers) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5eed);
    std::string out;
    ogg_page page;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        ogg_packet p = packet_of(packets[i], (long long)i, i == 0, i + 1 == packets.size());
        ogg_stream_packetin(&stream, &p);
        if (int(i) < headers) {
            // A flush ends the page even when it is nearly empty, while pageout below waits until
            // enough has gathered. With 3 headers, packets 0 to 2 each close a page and the first
            // frame starts a new one.
            while (ogg_stream_flush(&stream, &page) > 0)
                append(out, page);
        } else {
            while (ogg_stream_pageout(&stream, &page) > 0)
                append(out, page);
        }
    }
    // Writes out whatever pageout still held back.
    while (ogg_stream_flush(&stream, &page) > 0)
        append(out, page);
    ogg_stream_clear(&stream);
    return out;
}

std::string TestClip::encode() const {
    th_info info;
    th_info_init(&info);
    info.frame_width = unsigned(frame_width);
    info.frame_height = unsigned(frame_height);
    // Coded whole (the encoder would fill the margin with copies of the picture's edge),
    // then cropped by the header.
    info.pic_width = unsigned(frame_width);
    info.pic_height = unsigned(frame_height);
    info.fps_numerator = unsigned(fps);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = th_pixel_fmt(pixel_format);
    info.quality = 56;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    // The encoder refuses settings it cannot code, such as a frame side that is not a multiple of
    // 16; the clip is then an empty string.
    if (!encoder) return {};

    std::vector<std::string> packets;
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet p;
    while (th_encode_flushheader(encoder, &comment, &p) > 0)
        packets.emplace_back(reinterpret_cast<const char*>(p.packet), std::size_t(p.bytes));
    th_comment_clear(&comment);
    const int headers = int(packets.size());
    if (headers == 0) return {};
    std::string& id = packets[0];
    // Writes a number with its highest byte first, as Theora's header stores it: 48 in three bytes
    // becomes 0, 0, 48.
    const auto put = [&id](std::size_t at, int bytes, unsigned value) {
        for (int i = bytes - 1; i >= 0; --i, value >>= 8)
            id[at + std::size_t(i)] = char(value & 0xff);
    };
    put(14, 3, unsigned(picture.width()));
    put(17, 3, unsigned(picture.height()));
    put(20, 1, unsigned(picture.x()));
    // By default the picture's last row is 39 of 48, so 8 rows lie below it. The offset has a
    // single byte and cannot exceed 255.
    put(21, 1, unsigned(frame_height - picture.bottom() - 1)); // counted from the bottom

    // Size of the colour planes: a 64x48 frame has 32x24 samples in format 0, 32x48 in format 2
    // and 64x48 in format 3.
    const int cw = pixel_format == 3 ? frame_width : frame_width / 2;
    const int ch = pixel_format == 0 ? frame_height / 2 : frame_height;
    const int sx = frame_width / cw;
    const int sy = frame_height / ch;
    std::vector<unsigned char> y(std::size_t(frame_width * frame_height));
    std::vector<unsigned char> cb(std::size_t(cw * ch));
    std::vector<unsigned char> cr(std::size_t(cw * ch));
    // Video-range Y'CbCr of the three colours.
    struct Colour {
        int y, cb, cr;
    };
    const Colour yellow{210, 16, 146};
    const Colour red{81, 90, 240};
    const Colour blue{41, 240, 110};
    const auto colour_at = [&](int frame, int fx, int fy) {
        if (!picture.contains(fx, fy)) return yellow;
        // QRect's centre rounds down, hence the added 1: the default picture spans columns 6 to
        // 53, the centre is 29, and columns 6 to 29 are the left half.
        const bool left = fx < picture.center().x() + 1;
        const bool top = fy < picture.center().y() + 1;
        // Equal means top left or bottom right, the two grey quarters. The luma fits a byte up to
        // frame 7, where it is 236.
        if (left == top) return Colour{grey_luma(frame), 128, 128};
        return top ? red : blue;
    };
    for (int frame = 0; frame < frames; ++frame) {
        for (int fy = 0; fy < frame_height; ++fy)
            for (int fx = 0; fx < frame_width; ++fx) {
                const Colour c = colour_at(frame, fx, fy);
                y[std::size_t(fy * frame_width + fx)] = (unsigned char)c.y;
                // Each block's colour comes from its top left pixel, without averaging. By default
                // the quarters meet at the even positions 30 and 22, so no block mixes two
                // colours.
                if (fx % sx == 0 && fy % sy == 0) {
                    cb[std::size_t(fy / sy * cw + fx / sx)] = (unsigned char)c.cb;
                    cr[std::size_t(fy / sy * cw + fx / sx)] = (unsigned char)c.cr;
                }
            }
        th_ycbcr_buffer planes;
        planes[0] = {frame_width, frame_height, frame_width, y.data()};
        planes[1] = {cw, ch, cw, cb.data()};
        planes[2] = {cw, ch, cw, cr.data()};
        th_encode_ycbcr_in(encoder, planes);
        // The second argument tells the encoder which frame is the last. Its packets are drained
        // before the next frame goes in.
        while (th_encode_packetout(encoder, frame + 1 == frames, &p) > 0)
            packets.emplace_back(reinterpret_cast<const char*>(p.packet), std::size_t(p.bytes));
    }
    th_encode_free(encoder);
    return ogg_file(packets, headers);
}

} // namespace sy::test
