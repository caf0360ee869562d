#pragma once
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>
#include <stop_token>

namespace sy::ui {

// The first Theora video in an Ogg file, decoded frame by frame into RGB32 pictures.
// Other streams in the file are skipped. Everything read is checked: a file that is no
// Theora video, or whose headers ask for frames larger than MAX_SIDE a side, fails at
// open() before a decoder is made. One thread uses a stream at a time.
class TheoraStream {
public:
    enum class Step {
        Frame,  // a new picture
        Repeat, // the same picture again for one more frame time
        End,    // no more frames, or the stop token was triggered
        Failed, // the stream broke off in a way no decoder can read on from
    };

    static constexpr int MAX_SIDE = 4096;
    // Rates outside these are a broken header rather than a video anyone made.
    static constexpr double MIN_FRAME_RATE = 1.0;
    static constexpr double MAX_FRAME_RATE = 240.0;
    // What may be read before the headers are complete, and the largest packet taken.
    static constexpr long long MAX_HEADER_BYTES = 1 << 20;
    static constexpr long long MAX_PACKET_BYTES = 16LL << 20;

    // The stop token ends a long read early (the read then gives End).
    explicit TheoraStream(QString path, std::stop_token stop = {});
    ~TheoraStream();
    TheoraStream(const TheoraStream&) = delete;
    TheoraStream& operator=(const TheoraStream&) = delete;

    // Opens the file and reads the headers; false when it holds no usable Theora video.
    bool open();
    // Back to the first frame: closes everything and opens again.
    bool rewind();
    // Decodes the next frame; a Frame's picture is put in `picture`, at its own size or,
    // where `place` is given, as ycbcr_to_rgb32_fitted makes it for that place.
    Step next(QImage& picture, const QRectF& place = QRectF());

    // Known once open() succeeded.
    double frame_rate() const { return _frame_rate; }
    QSize picture_size() const { return _picture.size(); }

private:
    struct Codec;
    std::unique_ptr<Codec> _codec;
    QString _path;
    std::stop_token _stop;
    double _frame_rate = 0.0;
    QRect _picture;
};

} // namespace sy::ui
