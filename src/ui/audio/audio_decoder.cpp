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

bool format_ok(long rate, int channels) {
    return rate >= 4000 && rate <= MAX_RATE && channels >= 1 && channels <= MAX_CHANNELS;
}

class Mp3Decoder final : public AudioDecoder {
public:
    ~Mp3Decoder() override {
        if (handle_) {
            lib_->close(handle_);
            lib_->destroy(handle_);
        }
    }
    bool open(const std::string& path) {
        lib_ = Mpg123Library::shared();
        if (!lib_) return false;
        handle_ = lib_->make(nullptr, nullptr);
        if (!handle_) return false;
        // Quiet: a damaged frame is skipped, not printed to the terminal.
        lib_->param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        if (lib_->open_file(handle_, path.c_str()) != MPG123_OK) return false;
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (lib_->getformat(handle_, &rate, &channels, &encoding) != MPG123_OK) return false;
        if (!format_ok(rate, channels)) return false;
        // Hold the output to what the first frame said, as 16-bit samples.
        lib_->format_none(handle_);
        if (lib_->format(handle_, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK) return false;
        rate_ = static_cast<int>(rate);
        channels_ = channels;
        if (lib_->scan(handle_) == MPG123_OK) {
            const off_t length = lib_->length(handle_);
            if (length > 0) length_ = length;
        }
        return true;
    }
    int sample_rate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::size_t read(std::int16_t* out, std::size_t max_frames) override {
        const std::size_t frame_bytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels_);
        auto* bytes = reinterpret_cast<unsigned char*>(out);
        std::size_t got = 0;
        const std::size_t want = max_frames * frame_bytes;
        // A read can stop short where a new frame begins; go on until full or at the end.
        while (got < want) {
            std::size_t done = 0;
            const int rc = lib_->read(handle_, bytes + got, want - got, &done);
            got += done;
            if (rc == MPG123_NEW_FORMAT) continue;
            if (rc != MPG123_OK || done == 0) break;
        }
        return got / frame_bytes;
    }
    bool rewind() override { return lib_->seek(handle_, 0, SEEK_SET) >= 0; }
    std::int64_t length_frames() const override { return length_; }

private:
    const Mpg123Library* lib_ = nullptr;
    mpg123_handle* handle_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    std::int64_t length_ = 0;
};

class VorbisDecoder final : public AudioDecoder {
public:
    ~VorbisDecoder() override {
        if (opened_) lib_->clear(&file_);
    }
    bool open(const std::string& path) {
        lib_ = VorbisFileLibrary::shared();
        if (!lib_ || lib_->fopen(path.c_str(), &file_) != 0) return false;
        opened_ = true;
        const vorbis_info* info = lib_->info(&file_, -1);
        if (!info || !format_ok(info->rate, info->channels)) return false;
        rate_ = static_cast<int>(info->rate);
        channels_ = info->channels;
        const ogg_int64_t total = lib_->pcm_total(&file_, -1);
        if (total > 0) length_ = total;
        return true;
    }
    int sample_rate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::size_t read(std::int16_t* out, std::size_t max_frames) override {
        const std::size_t frame_bytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels_);
        char* bytes = reinterpret_cast<char*>(out);
        std::size_t got = 0;
        const std::size_t want = max_frames * frame_bytes;
        while (got < want) {
            int section = 0;
            const long rc =
                lib_->read(&file_, bytes + got, static_cast<int>(std::min<std::size_t>(want - got, 1 << 16)),
                           0, 2, 1, &section);
            if (rc == OV_HOLE) continue; // a gap in the data: the next packet goes on
            if (rc <= 0) break;
            // A chained file may change its format midway; what follows is not this sound.
            const vorbis_info* info = lib_->info(&file_, section);
            if (!info || info->channels != channels_ || info->rate != rate_) break;
            got += static_cast<std::size_t>(rc);
        }
        return got / frame_bytes;
    }
    bool rewind() override { return lib_->pcm_seek(&file_, 0) == 0; }
    std::int64_t length_frames() const override { return length_; }

private:
    const VorbisFileLibrary* lib_ = nullptr;
    OggVorbis_File file_{};
    bool opened_ = false;
    int rate_ = 0;
    int channels_ = 0;
    std::int64_t length_ = 0;
};

std::uint32_t le32(const char* p) {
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
    bool open(const std::string& path) {
        in_.open(path, std::ios::binary);
        std::array<char, 12> riff{};
        if (!in_.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
            std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
            return false;
        bool have_format = false;
        std::array<char, 8> head{};
        while (in_.read(head.data(), head.size())) {
            const std::uint32_t size = le32(head.data() + 4);
            if (std::memcmp(head.data(), "fmt ", 4) == 0) {
                std::array<char, 16> fmt{};
                if (size < fmt.size() || !in_.read(fmt.data(), fmt.size())) return false;
                const std::uint16_t tag = le16(fmt.data());
                channels_ = le16(fmt.data() + 2);
                rate_ = static_cast<int>(le32(fmt.data() + 4));
                const std::uint16_t bits = le16(fmt.data() + 14);
                if (tag != 1 || bits != 16 || !format_ok(rate_, channels_)) return false;
                have_format = true;
                in_.seekg(size - fmt.size() + (size & 1U), std::ios::cur);
            } else if (std::memcmp(head.data(), "data", 4) == 0) {
                if (!have_format) return false;
                data_start_ = in_.tellg();
                length_ = size / (2 * static_cast<std::int64_t>(channels_));
                return true;
            } else {
                in_.seekg(size + (size & 1U), std::ios::cur); // chunks are padded to even sizes
            }
        }
        return false;
    }
    int sample_rate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::size_t read(std::int16_t* out, std::size_t max_frames) override {
        const std::int64_t frames =
            std::min<std::int64_t>(static_cast<std::int64_t>(max_frames), length_ - position_);
        if (frames <= 0) return 0;
        in_.read(reinterpret_cast<char*>(out), frames * 2 * channels_);
        const std::int64_t got = in_.gcount() / (2 * channels_);
        position_ += got;
        // Samples are little-endian, as every machine we run on is.
        return static_cast<std::size_t>(got);
    }
    bool rewind() override {
        in_.clear();
        in_.seekg(data_start_);
        position_ = 0;
        return static_cast<bool>(in_);
    }
    std::int64_t length_frames() const override { return length_; }

private:
    std::ifstream in_;
    std::streampos data_start_{};
    int rate_ = 0;
    int channels_ = 0;
    std::int64_t length_ = 0;
    std::int64_t position_ = 0;
};

template <class Decoder> std::unique_ptr<AudioDecoder> try_open(const std::string& path) {
    auto decoder = std::make_unique<Decoder>();
    if (!decoder->open(path)) return nullptr;
    return decoder;
}

} // namespace

std::unique_ptr<AudioDecoder> open_audio_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 4> magic{};
    if (!in.read(magic.data(), magic.size())) return nullptr;
    in.close();
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return try_open<VorbisDecoder>(path);
    if (std::memcmp(magic.data(), "RIFF", 4) == 0) return try_open<WavDecoder>(path);
    return try_open<Mp3Decoder>(path);
}

} // namespace sy::ui
