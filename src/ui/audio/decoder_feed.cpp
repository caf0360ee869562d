/*
 * Turns a decoder's frames into a byte stream for the sink. readData copies from a buffer of
 * decoded samples and calls refill when that is used up; refill also does the rewinding for a
 * loop. The decoder is held by reference and must outlive the feed.
 */
#include "ui/audio/decoder_feed.h"

#include <algorithm>
#include <cstring>

#include "ui/audio/audio_decoder.h"

namespace sy::ui {

void DecoderFeed::restart(bool loop) {
    _looping = loop;
    _ended = false;
    // Drops samples decoded before the restart, which would otherwise be heard first.
    _pending_bytes = 0;
    _served = 0;
    _decoder.rewind();
}

qint64 DecoderFeed::readData(char* data, qint64 max_size) {
    qint64 given = 0;
    while (given < max_size) {
        if (_served >= _pending_bytes && !refill()) break;
        // May split a sample: from 8192 buffered bytes, requests of 3000 get 3000, 3000, then 2192
        // and 808 of the next chunk.
        const auto n = static_cast<std::size_t>(
            std::min<qint64>(max_size - given, static_cast<qint64>(_pending_bytes - _served)));
        std::memcpy(data + given, reinterpret_cast<const char*>(_pending.data()) + _served, n);
        _served += n;
        given += static_cast<qint64>(n);
    }
    return given;
}

bool DecoderFeed::refill() {
    if (_ended) return false;
    constexpr std::size_t CHUNK_FRAMES = 2048;
    const auto channels = static_cast<std::size_t>(_decoder.channels());
    _pending.resize(CHUNK_FRAMES * channels);
    std::size_t frames = _decoder.read(_pending.data(), CHUNK_FRAMES);
    // A loop goes back to its start; one that gives nothing even there has ended.
    if (frames == 0 && _looping && _decoder.rewind()) frames = _decoder.read(_pending.data(), CHUNK_FRAMES);
    if (frames == 0) {
        // Stays set until restart, so turning looping on after the end does not bring the sound
        // back.
        _ended = true;
        return false;
    }
    _pending_bytes = frames * channels * sizeof(std::int16_t);
    _served = 0;
    return true;
}

} // namespace sy::ui
