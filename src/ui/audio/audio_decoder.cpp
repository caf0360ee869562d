/*
 * Opens a sound file by its first bytes and reads it as 16-bit samples through one of three
 * decoders. open_audio_file picks the decoder, and try_open hands it out only after its open has
 * succeeded, so the other methods can count on a valid format and a ready source. MP3 and Vorbis
 * go through library tables obtained at open, while WAV is parsed here. The decoders keep their
 * own read position, and read returns whole frames, fewer than asked near the end.
 */
#include "ui/audio/audio_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "ui/audio/sound_libraries.h"

namespace sy::ui {

namespace {

// Higher rates or more channels than this are no sound file of ours, and a damaged header
// must not size a sink with them.
constexpr long MAX_RATE = 192000;
constexpr int MAX_CHANNELS = 8;

// The lower bounds matter as well: a channel count of 0 would make the frame size 0, by which the
// decoders divide.
bool format_ok(long rate, int channels) {
    return rate >= 4000 && rate <= MAX_RATE && channels >= 1 && channels <= MAX_CHANNELS;
}

class Mp3Decoder final : public AudioDecoder {
public:
    // Also runs after an open that failed halfway. A handle exists only once _lib is set, so
    // testing the handle covers both.
    ~Mp3Decoder() override {
        if (_handle) {
            _lib->close(_handle);
            _lib->destroy(_handle);
        }
    }
    bool open(const std::string& path) {
        _lib = Mpg123Library::shared();
        if (!_lib) return false;
        _handle = _lib->make(nullptr, nullptr);
        if (!_handle) return false;
        // Quiet: a damaged frame is skipped, not printed to the terminal.
        _lib->param(_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        if (_lib->open_file(_handle, path.c_str()) != MPG123_OK) return false;
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (_lib->getformat(_handle, &rate, &channels, &encoding) != MPG123_OK) return false;
        if (!format_ok(rate, channels)) return false;
        // Hold the output to what the first frame said, as 16-bit samples.
        _lib->format_none(_handle);
        if (_lib->format(_handle, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK) return false;
        _rate = static_cast<int>(rate);
        _channels = channels;
        // The scan goes through the whole file to get an exact length. If it fails the file still
        // plays, and _length stays 0 for unknown.
        if (_lib->scan(_handle) == MPG123_OK) {
            const off_t length = _lib->length(_handle);
            if (length > 0) _length = length;
        }
        return true;
    }
    int sample_rate() const override { return _rate; }
    int channels() const override { return _channels; }
    std::size_t read(std::int16_t* out, std::size_t max_frames) override {
        const std::size_t frame_bytes = sizeof(std::int16_t) * static_cast<std::size_t>(_channels);
        auto* bytes = reinterpret_cast<unsigned char*>(out);
        std::size_t got = 0;
        const std::size_t want = max_frames * frame_bytes;
        // A read can stop short where a new frame begins; go on until full or at the end.
        while (got < want) {
            std::size_t done = 0;
            const int rc = _lib->read(_handle, bytes + got, want - got, &done);
            // Counted before the result is looked at, since a call that reports a new format or
            // the end may have delivered bytes too.
            got += done;
            // A notice and not an end: the output format was fixed in open, so reading simply goes
            // on.
            if (rc == MPG123_NEW_FORMAT) continue;
            if (rc != MPG123_OK || done == 0) break;
        }
        return got / frame_bytes;
    }
    bool rewind() override { return _lib->seek(_handle, 0, SEEK_SET) >= 0; }
    std::int64_t length_frames() const override { return _length; }

private:
    const Mpg123Library* _lib = nullptr;
    mpg123_handle* _handle = nullptr;
    int _rate = 0;
    int _channels = 0;
    std::int64_t _length = 0;
};

class VorbisDecoder final : public AudioDecoder {
public:
    ~VorbisDecoder() override {
        // The file structure may be cleared only after a successful open, and clearing it also
        // closes the file. _opened is therefore set right after fopen, before the checks that can
        // still fail.
        if (_opened) _lib->clear(&_file);
    }
    bool open(const std::string& path) {
        _lib = VorbisFileLibrary::shared();
        if (!_lib || _lib->fopen(path.c_str(), &_file) != 0) return false;
        _opened = true;
        const vorbis_info* info = _lib->info(&_file, -1);
        if (!info || !format_ok(info->rate, info->channels)) return false;
        _rate = static_cast<int>(info->rate);
        _channels = info->channels;
        // Here -1 asks for the total over all chained streams; for info it means the current one.
        // A negative total is an error code and leaves the length at 0.
        const ogg_int64_t total = _lib->pcm_total(&_file, -1);
        if (total > 0) _length = total;
        return true;
    }
    int sample_rate() const override { return _rate; }
    int channels() const override { return _channels; }
    std::size_t read(std::int16_t* out, std::size_t max_frames) override {
        const std::size_t frame_bytes = sizeof(std::int16_t) * static_cast<std::size_t>(_channels);
        char* bytes = reinterpret_cast<char*>(out);
        std::size_t got = 0;
        const std::size_t want = max_frames * frame_bytes;
        while (got < want) {
            int section = 0;
            // The request is capped at 65536 bytes because the library takes an int; the loop
            // makes up the rest. The arguments 0, 2, 1 ask for little-endian, two-byte, signed
            // samples.
            const long rc =
                _lib->read(&_file, bytes + got, static_cast<int>(std::min<std::size_t>(want - got, 1 << 16)),
                           0, 2, 1, &section);
            if (rc == OV_HOLE) continue; // a gap in the data: the next packet goes on
            if (rc <= 0) break;
            // A chained file may change its format midway; what follows is not this sound.
            const vorbis_info* info = _lib->info(&_file, section);
            // Bytes of a stream with another format are already in out, but got has not moved past
            // them, so the caller does not count them as sound.
            if (!info || info->channels != _channels || info->rate != _rate) break;
            got += static_cast<std::size_t>(rc);
        }
        return got / frame_bytes;
    }
    bool rewind() override { return _lib->pcm_seek(&_file, 0) == 0; }
    std::int64_t length_frames() const override { return _length; }

private:
    const VorbisFileLibrary* _lib = nullptr;
    OggVorbis_File _file{};
    bool _opened = false;
    int _rate = 0;
    int _channels = 0;
    std::int64_t _length = 0;
};

std::uint32_t le32(const char* p) {
    // Read as unsigned, because a plain char of 0x80 or more could be negative and its sign bits
    // would spill into the higher bytes. Example: 44 AC 00 00 gives 0xAC44, which is 44100.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 |
           std::uint32_t(u[3]) << 24;
}
std::uint16_t le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(u[0] | u[1] << 8);
}

// Plain 16-bit PCM in a RIFF file: the chunks are walked to "fmt " and "data".
class WavDecoder final : public AudioDecoder {
public:
    // Leaves the stream at the first sample, ready for read. The format must come before the data,
    // since the length in frames depends on the channel count.
    bool open(const std::string& path) {
        _in.open(path, std::ios::binary);
        std::array<char, 12> riff{};
        if (!_in.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
            std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
            return false;
        bool have_format = false;
        std::array<char, 8> head{};
        while (_in.read(head.data(), head.size())) {
            const std::uint32_t size = le32(head.data() + 4);
            if (std::memcmp(head.data(), "fmt ", 4) == 0) {
                std::array<char, 16> fmt{};
                if (size < fmt.size() || !_in.read(fmt.data(), fmt.size())) return false;
                const std::uint16_t tag = le16(fmt.data());
                _channels = le16(fmt.data() + 2);
                _rate = static_cast<int>(le32(fmt.data() + 4));
                const std::uint16_t bits = le16(fmt.data() + 14);
                // Tag 1 is plain PCM; other encodings are refused even at 16 bits. A rate too
                // large for int turns negative in the cast above and fails format_ok.
                if (tag != 1 || bits != 16 || !format_ok(_rate, _channels)) return false;
                have_format = true;
                // Skips what a longer format chunk holds beyond the 16 bytes read, plus padding:
                // size 18 skips 2, size 17 skips 1 + 1.
                _in.seekg(size - fmt.size() + (size & 1U), std::ios::cur);
            } else if (std::memcmp(head.data(), "data", 4) == 0) {
                if (!have_format) return false;
                _data_start = _in.tellg();
                // Two bytes per sample and channel: 176400 bytes of stereo are 44100 frames. The
                // size is the header's claim; a file cut short is noticed in read.
                _length = size / (2 * static_cast<std::int64_t>(_channels));
                return true;
            } else {
                _in.seekg(size + (size & 1U), std::ios::cur); // chunks are padded to even sizes
            }
        }
        return false;
    }
    int sample_rate() const override { return _rate; }
    int channels() const override { return _channels; }
    std::size_t read(std::int16_t* out, std::size_t max_frames) override {
        // Bounded by the data chunk, so chunks that follow it are not played as samples.
        const std::int64_t frames =
            std::min<std::int64_t>(static_cast<std::int64_t>(max_frames), _length - _position);
        if (frames <= 0) return 0;
        _in.read(reinterpret_cast<char*>(out), frames * 2 * _channels);
        // gcount tells what really arrived, and a partial frame at the end is dropped by the
        // division.
        const std::int64_t got = _in.gcount() / (2 * _channels);
        _position += got;
        // Samples are little-endian, as every machine we run on is.
        return static_cast<std::size_t>(got);
    }
    bool rewind() override {
        // A short read leaves the stream in a failed state, in which seekg does nothing, so the
        // state is cleared first.
        _in.clear();
        _in.seekg(_data_start);
        _position = 0;
        return static_cast<bool>(_in);
    }
    std::int64_t length_frames() const override { return _length; }

private:
    std::ifstream _in;
    std::streampos _data_start{};
    int _rate = 0;
    int _channels = 0;
    std::int64_t _length = 0;
    std::int64_t _position = 0;
};

template <class Decoder> std::unique_ptr<AudioDecoder> try_open(const std::string& path) {
    auto decoder = std::make_unique<Decoder>();
    // The half-opened decoder is destroyed here and cleans up after itself.
    if (!decoder->open(path)) return nullptr;
    return decoder;
}

} // namespace

std::unique_ptr<AudioDecoder> open_audio_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 4> magic{};
    // A file of fewer than four bytes ends here too, as does one that cannot be opened.
    if (!in.read(magic.data(), magic.size())) return nullptr;
    in.close();
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return try_open<VorbisDecoder>(path);
    if (std::memcmp(magic.data(), "RIFF", 4) == 0) return try_open<WavDecoder>(path);
    // MP3 files share no single opening mark, as they may begin with a tag or directly with a
    // frame, so whatever is left goes to the MP3 library, which accepts or refuses it.
    return try_open<Mp3Decoder>(path);
}

} // namespace sy::ui
