#pragma once
#include <QRect>

#include <string>
#include <vector>

namespace sy::test {

// Every packet of the first logical stream of an Ogg file's bytes.
std::vector<std::string> ogg_packets(const std::string& file);

// An Ogg file of one logical stream: the first `headers` packets each end a page (as a
// video's headers do), the rest are packed into pages.
std::string ogg_file(const std::vector<std::string>& packets, int headers);

// A short Theora clip, each frame of which tells which one it is: in frame i the top left
// and bottom right quarters of the picture are the grey of luma grey_luma(i), the top
// right red and the bottom left blue; the coded frame around the picture is yellow, which
// must never show.
struct TestClip {
    int frame_width = 64;
    int frame_height = 48;
    QRect picture{6, 4, 48, 36};
    int pixel_format = 0; // 0: 4:2:0, 2: 4:2:2, 3: 4:4:4
    int fps = 30;
    int frames = 6;

    static int grey_luma(int frame) { return 40 + 28 * frame; }
    // The file's bytes.
    std::string encode() const;
};

} // namespace sy::test
