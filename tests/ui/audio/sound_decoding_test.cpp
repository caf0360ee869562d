// Sound files decoded into samples, and the feed a sink pulls them through.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_game.h"
#include "ui/audio/audio_decoder.h"
#include "ui/audio/decoder_feed.h"
#include "ui/audio/sound_libraries.h"
#include "wav_file.h"

namespace sy {
namespace {

const std::string kAudio = std::string(SHUANGYU_CONTENT_DIR) + "/assets/audio/";

// Each library opens once for the process; a missing one or one without the functions
// used is refused with its reason, never half open.
template <class Library>
void expect_opens_and_refuses(const char* other_library, const char* missing_function) {
    const Library* lib = Library::shared();
    ASSERT_NE(lib, nullptr) << Library::SONAME;
    EXPECT_EQ(lib, Library::shared());
    std::string error;
    EXPECT_EQ(Library::open("libshuangyu-no-such-sound.so.1", error), nullptr);
    EXPECT_NE(error.find("libshuangyu-no-such-sound.so.1"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(Library::open(other_library, error), nullptr);
    EXPECT_NE(error.find(missing_function), std::string::npos) << error;
}

TEST(SoundLibraries, EachOpensOnceAndAWrongOrMissingOneIsRefusedWithItsReason) {
    expect_opens_and_refuses<ui::AlsaLibrary>("libogg.so.0", "snd_lib_error_set_handler");
    expect_opens_and_refuses<ui::Mpg123Library>("libogg.so.0", "mpg123_init");
    expect_opens_and_refuses<ui::VorbisFileLibrary>("libogg.so.0", "ov_fopen");
    expect_opens_and_refuses<ui::OggLibrary>("libmpg123.so.0", "ogg_sync_init");
    EXPECT_NE(ui::Mpg123Library::shared()->param, nullptr);
    EXPECT_NE(ui::AlsaLibrary::shared()->pcm_writei, nullptr);
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::int16_t> decode_all(ui::AudioDecoder& d, std::size_t chunk = 1000) {
    std::vector<std::int16_t> out;
    std::vector<std::int16_t> buf(chunk * static_cast<std::size_t>(d.channels()));
    for (std::size_t n; (n = d.read(buf.data(), chunk)) > 0;)
        out.insert(out.end(), buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n * d.channels()));
    return out;
}

// Every shipped sound decodes whole, to the length its file gives, and plays again from
// its first sample after a rewind, as a loop does.
TEST(SoundDecoding, ShippedSoundsDecodeWholeAndRewind) {
    struct Case {
        const char* file;
        int rate;
        int channels;
    };
    for (const Case& c :
         {Case{"bgm/Click.mp3", 22050, 1}, Case{"weather/rain.mp3", 22050, 1},
          Case{"weather/A Night of Fireflies.mp3", 22050, 1}, Case{"bgm/intro_theme.ogg", 0, 0}}) {
        SCOPED_TRACE(c.file);
        auto d = ui::open_audio_file(kAudio + c.file);
        ASSERT_NE(d, nullptr);
        if (c.rate != 0) {
            EXPECT_EQ(d->sample_rate(), c.rate);
            EXPECT_EQ(d->channels(), c.channels);
        }
        const std::vector<std::int16_t> first = decode_all(*d);
        const auto frames = static_cast<std::int64_t>(first.size()) / d->channels();
        EXPECT_GT(frames, d->sample_rate() / 20);
        EXPECT_NEAR(static_cast<double>(frames), static_cast<double>(d->length_frames()), 1152.0);
        EXPECT_NE(std::count(first.begin(), first.end(), 0), static_cast<std::ptrdiff_t>(first.size()))
            << "all silence";
        ASSERT_TRUE(d->rewind());
        // The MP3 synthesis may round a sample a step apart on a second pass.
        const std::vector<std::int16_t> again = decode_all(*d, 333);
        ASSERT_EQ(again.size(), first.size());
        std::size_t apart = 0;
        for (std::size_t i = 0; i < first.size(); ++i)
            apart += std::abs(first[i] - again[i]) > 2;
        EXPECT_EQ(apart, 0U);
    }
}

TEST(SoundDecoding, WavSamplesComeOutAsWritten) {
    test::TempDir dir;
    const std::vector<std::int16_t> samples{1, -1, 32767, -32768, 1234, -4321};
    dir.write("s.wav", test::wav_file(8000, 2, 16, samples));
    auto d = ui::open_audio_file((dir.path() / "s.wav").string());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->sample_rate(), 8000);
    EXPECT_EQ(d->channels(), 2);
    EXPECT_EQ(d->length_frames(), 3);
    EXPECT_EQ(decode_all(*d, 2), samples);

    // A data chunk that claims more than the file holds gives what is there.
    dir.write("short.wav", test::wav_file(8000, 2, 16, samples, 4000));
    d = ui::open_audio_file((dir.path() / "short.wav").string());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(decode_all(*d), samples);
}

// Files that are no sound, or are cut short, give no decoder or a decoder that ends; none
// crashes or hangs.
TEST(SoundDecoding, DamagedFilesEndQuietly) {
    test::TempDir dir;
    const std::string mp3 = file_bytes(kAudio + "weather/rain.mp3");
    const std::string ogg = file_bytes(kAudio + "bgm/intro_theme.ogg");
    std::string noise;
    for (int i = 0; i < 20000; ++i)
        noise += static_cast<char>((i * 7919) ^ (i >> 3));
    const std::vector<std::pair<const char*, std::string>> files{
        {"empty.mp3", ""},
        {"three.mp3", "ID3"},
        {"noise.mp3", noise},
        {"cut.mp3", mp3.substr(0, 700)},
        {"cut.ogg", ogg.substr(0, 5000)},
        {"head.ogg", ogg.substr(0, 60)},
        {"oggs_noise.ogg", "OggS" + noise},
        {"eight_bit.wav", test::wav_file(8000, 1, 8, {1, 2})},
        {"riff_only.wav", "RIFF\x04\0\0\0WAVE"},
        {"huge_rate.wav", test::wav_file(100000000, 1, 16, {1, 2})},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        dir.write(name, bytes);
        auto d = ui::open_audio_file((dir.path() / name).string());
        if (!d) continue;
        EXPECT_GE(d->channels(), 1);
        const auto all = decode_all(*d);
        EXPECT_LE(all.size(), mp3.size() * 64) << "more samples than the file could hold";
        d->rewind();
        decode_all(*d);
    }
    EXPECT_EQ(ui::open_audio_file((dir.path() / "missing.mp3").string()), nullptr);
    EXPECT_EQ(ui::open_audio_file((dir.path() / "empty.mp3").string()), nullptr);
    EXPECT_EQ(ui::open_audio_file((dir.path() / "eight_bit.wav").string()), nullptr);
    EXPECT_EQ(ui::open_audio_file((dir.path() / "huge_rate.wav").string()), nullptr);
}

// The feed hands out any byte count a sink asks for, down to one byte, without losing or
// doubling a sample; a loop runs on through its end, and a sound played once ends.
TEST(SoundDecoding, FeedServesAnyReadSizeAndLoops) {
    test::TempDir dir;
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 5001; ++i)
        samples.push_back(static_cast<std::int16_t>(i * 3 - 7000));
    dir.write("s.wav", test::wav_file(8000, 1, 16, samples));
    auto d = ui::open_audio_file((dir.path() / "s.wav").string());
    ASSERT_NE(d, nullptr);
    ui::DecoderFeed feed(*d);
    feed.open(QIODevice::ReadOnly);

    auto read_all = [&](std::initializer_list<int> sizes, std::size_t max_bytes) {
        std::string out;
        for (std::size_t i = 0; out.size() < max_bytes; ++i) {
            const int size = *(sizes.begin() + static_cast<std::ptrdiff_t>(i % sizes.size()));
            const QByteArray got = feed.read(size);
            if (got.isEmpty()) break;
            out.append(got.constData(), static_cast<std::size_t>(got.size()));
        }
        return out;
    };
    const std::string expected(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);

    feed.restart(false);
    EXPECT_EQ(read_all({1, 3, 4096, 7}, 1 << 20), expected);
    EXPECT_TRUE(feed.ended());
    EXPECT_TRUE(feed.atEnd());

    feed.restart(true);
    const std::string looped = read_all({1000, 1}, expected.size() * 2 + 10);
    EXPECT_FALSE(feed.ended());
    EXPECT_EQ(looped.substr(0, expected.size()), expected);
    EXPECT_EQ(looped.substr(expected.size(), expected.size()), expected);
}

} // namespace
} // namespace sy
