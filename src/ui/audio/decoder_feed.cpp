#include "ui/audio/decoder_feed.h"

#include <algorithm>
#include <cstring>

#include "ui/audio/audio_decoder.h"

namespace sy::ui {

void DecoderFeed::restart(bool loop) {
    looping_ = loop;
    ended_ = false;
    pending_bytes_ = 0;
    served_ = 0;
    decoder_.rewind();
}

qint64 DecoderFeed::readData(char* data, qint64 max_size) {
    qint64 given = 0;
    while (given < max_size) {
        if (served_ >= pending_bytes_ && !refill()) break;
        const auto n = static_cast<std::size_t>(
            std::min<qint64>(max_size - given, static_cast<qint64>(pending_bytes_ - served_)));
        std::memcpy(data + given, reinterpret_cast<const char*>(pending_.data()) + served_, n);
        served_ += n;
        given += static_cast<qint64>(n);
    }
    return given;
}

bool DecoderFeed::refill() {
    if (ended_) return false;
    constexpr std::size_t CHUNK_FRAMES = 2048;
    const auto channels = static_cast<std::size_t>(decoder_.channels());
    pending_.resize(CHUNK_FRAMES * channels);
    std::size_t frames = decoder_.read(pending_.data(), CHUNK_FRAMES);
    // A loop goes back to its start; one that gives nothing even there has ended.
    if (frames == 0 && looping_ && decoder_.rewind()) frames = decoder_.read(pending_.data(), CHUNK_FRAMES);
    if (frames == 0) {
        ended_ = true;
        return false;
    }
    pending_bytes_ = frames * channels * sizeof(std::int16_t);
    served_ = 0;
    return true;
}

} // namespace sy::ui
