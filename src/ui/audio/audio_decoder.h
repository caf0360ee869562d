#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace sy::ui {

// A sound file read a little at a time as interleaved 16-bit samples, so a loop costs the
// memory of its decoder and not of its whole length.
class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    virtual int sample_rate() const = 0;
    virtual int channels() const = 0;
    // Fills out with up to max_frames frames (a frame is one sample per channel) and
    // returns how many; 0 at the end of the sound, or where the file is damaged.
    virtual std::size_t read(std::int16_t* out, std::size_t max_frames) = 0;
    // Back to the first frame; false when the file cannot go back.
    virtual bool rewind() = 0;
    // Frames in the whole sound; 0 when the file does not say.
    virtual std::int64_t length_frames() const = 0;
};

// Opens an MP3, Ogg Vorbis or 16-bit PCM WAV file by its contents, not its name. Null when
// the file is missing, of another kind, or gives no sound format we can play.
std::unique_ptr<AudioDecoder> open_audio_file(const std::string& path);

} // namespace sy::ui
