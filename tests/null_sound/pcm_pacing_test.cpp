// Sound streams on ALSA's null device, which takes every sample at once and plays none (this
// process's home folder makes it the default output): a stream still keeps to real time, a
// sound still ends after its length, and a stop or a pause is still taken up at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "real_time.h"
#include "support/test_game.h"
#include "ui/audio/audio_decoder.h"
#include "ui/audio/decoder_feed.h"
#include "ui/audio/pcm_output.h"
#include "ui/audio/sink_sound.h"
#include "wav_file.h"

namespace sy {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kRate = 48000;
// What the feed decodes ahead of what the stream writes, at most (its own piece).
constexpr std::int64_t kFeedAhead = 2048;
// Slack for a busy machine's scheduling, in time and in frames.
constexpr std::int64_t kSlackMs = 60;
constexpr std::int64_t kSlack = kRate * kSlackMs / 1000;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A quiet endless tone that counts the frames taken from it and notes when the first was
// taken after each rewind (a feed's restart rewinds it).
class CountingTone final : public ui::AudioDecoder {
public:
    int sample_rate() const override { return kRate; }
    int channels() const override { return 2; }
    std::size_t read(std::int16_t* out, std::size_t max_frames) override {
        for (std::size_t i = 0; i < max_frames * 2; ++i)
            out[i] = static_cast<std::int16_t>((i % 64) * 8);
        if (!_first_taken.load()) _first_taken = Clock::now().time_since_epoch().count();
        taken += static_cast<std::int64_t>(max_frames);
        return max_frames;
    }
    bool rewind() override {
        _first_taken = 0;
        return true;
    }
    std::int64_t length_frames() const override { return 0; }
    // When the first frame after the last rewind was taken; nullopt before then.
    std::optional<Clock::time_point> first_taken() const {
        const auto at = _first_taken.load();
        if (!at) return std::nullopt;
        return Clock::time_point(Clock::duration(at));
    }
    std::atomic<std::int64_t> taken = 0;

private:
    std::atomic<Clock::rep> _first_taken = 0;
};

std::unique_ptr<ui::PcmOutput> open_null_output() {
    auto out = ui::PcmOutput::open(kRate, 2);
    // The null device is part of ALSA itself: without it this process was not set up as it
    // should be, which is a failure and no reason to skip.
    EXPECT_NE(out, nullptr) << "the null sound device did not open: is HOME's .asoundrc in place?";
    return out;
}

// Watches a playing stream for `for_ms`: what it has taken never runs ahead of real time since
// its first frame by more than the output's buffer, and it keeps up with real time.
void expect_paced(const CountingTone& tone, const ui::PcmOutput& out, std::int64_t taken_before,
                  Clock::time_point since, int for_ms) {
    const std::int64_t buffer = kRate * out.buffer_ms() / 1000;
    std::int64_t worst = 0;
    for (;;) {
        const double passed = seconds_since(since);
        const std::int64_t taken = tone.taken - taken_before;
        worst = std::max(worst, taken - static_cast<std::int64_t>(passed * kRate));
        if (passed * 1000 >= for_ms) {
            // Behind by no more than a busy machine explains.
            EXPECT_GE(taken, static_cast<std::int64_t>((passed - 0.4) * kRate)) << "fell behind real time";
            break;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    EXPECT_LE(worst, buffer + kFeedAhead + kSlack) << "ran ahead of real time by " << worst * 1000 / kRate
                                                   << " ms, the buffer being " << out.buffer_ms() << " ms";
}

TEST(NullSoundOutput, StreamKeepsToRealTime) {
    CountingTone tone;
    ui::DecoderFeed feed(tone);
    feed.open(QIODevice::ReadOnly);
    auto out = open_null_output();
    ASSERT_NE(out, nullptr);
    ASSERT_GT(out->buffer_ms(), 0);
    feed.restart(true);
    out->start(feed, [](ui::PcmOutput::End) {});
    ASSERT_TRUE(test::wait_until([&] { return tone.first_taken().has_value(); }, 2000));
    expect_paced(tone, *out, 0, *tone.first_taken(), 1500);

    // A pause holds what the device had: after it the stream goes on at the same pace, with
    // no rush to make up the time paused, and nothing is taken while paused.
    out->suspend();
    const std::int64_t at_pause = tone.taken;
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(tone.taken, at_pause) << "taken while paused";
    const Clock::time_point resumed = Clock::now();
    out->resume();
    expect_paced(tone, *out, at_pause, resumed, 1000);
    out->stop();
}

// A stop followed by a new play (as a sound played again does) is taken up at once, while
// the stream waits for room on a full device too: the new play's first frame comes within
// 20 ms of the stop, at any point of that wait.
TEST(NullSoundOutput, StopIsTakenUpAtOnceWhileTheStreamWaits) {
    CountingTone first, second;
    ui::DecoderFeed first_feed(first), second_feed(second);
    first_feed.open(QIODevice::ReadOnly);
    second_feed.open(QIODevice::ReadOnly);
    auto out = open_null_output();
    ASSERT_NE(out, nullptr);
    ui::DecoderFeed* feeds[] = {&first_feed, &second_feed};
    CountingTone* tones[] = {&first, &second};
    out->locked([&] { first_feed.restart(true); });
    out->start(first_feed, [](ui::PcmOutput::End) {});
    std::this_thread::sleep_for(milliseconds(300)); // full: the stream now waits for room
    for (int round = 1; round <= 6; ++round) {
        std::this_thread::sleep_for(milliseconds(7 * round)); // somewhere in the wait
        ui::DecoderFeed& feed = *feeds[round % 2];
        const CountingTone& tone = *tones[round % 2];
        const Clock::time_point stopped = Clock::now();
        out->stop();
        out->locked([&] { feed.restart(true); });
        out->start(feed, [](ui::PcmOutput::End) {});
        ASSERT_TRUE(test::wait_until([&] { return tone.first_taken().has_value(); }, 2000));
        const auto late = std::chrono::duration_cast<milliseconds>(*tone.first_taken() - stopped);
        EXPECT_LE(late.count(), 20) << "round " << round;
    }
    out->stop();
}

// A sound played once ends after its length, not before: the null device takes it all at
// once, yet its end waits until it would have played out. It ends within the output's
// buffer after that (the player's own end clock).
TEST(NullSoundOutput, SoundEndsAfterItsLength) {
    const int rate = 8000;
    const int buffer_ms = [&] {
        auto out = ui::PcmOutput::open(rate, 1);
        return out ? int(out->buffer_ms()) : -1;
    }();
    ASSERT_GT(buffer_ms, 0) << "the null sound device did not open";
    test::TempDir dir;
    for (const int length_ms : {40, 300, 1200}) {
        std::vector<std::int16_t> tone(static_cast<std::size_t>(rate * length_ms / 1000));
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<std::int16_t>((int(i) % 40 - 20) * 50);
        const std::string name = "tone" + std::to_string(length_ms) + ".wav";
        dir.write(name, test::wav_file(rate, 1, 16, tone));
        ui::SinkSound sound;
        ASSERT_TRUE(sound.load((dir.path() / name).string()));
        std::optional<double> ended_ms;
        const Clock::time_point played = Clock::now();
        sound.on_finished = [&] { ended_ms = seconds_since(played) * 1000; };
        sound.play();
        ASSERT_TRUE(test::wait_until([&] { return ended_ms.has_value(); }, length_ms + buffer_ms + 3000))
            << length_ms << " ms";
        EXPECT_GE(*ended_ms, length_ms - 2) << length_ms << " ms";
        EXPECT_LE(*ended_ms, length_ms + buffer_ms + 150) << length_ms << " ms";
        EXPECT_FALSE(sound.is_playing());
    }
}

} // namespace
} // namespace sy
