// The game's real sound players, on whatever output the machine has (none in CI: the sound
// then plays into nothing, and the player's state still follows).
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "real_time.h"
#include "support/test_game.h"
#include "ui/audio/audio_decoder.h"
#include "ui/audio/decoder_feed.h"
#include "ui/audio/pcm_output.h"
#include "ui/audio/qt_audio_backend.h"
#include "ui/audio/sink_sound.h"
#include "wav_file.h"

namespace sy {
namespace {

const std::string kClick = std::string(SHUANGYU_CONTENT_DIR) + "/assets/audio/bgm/Click.mp3";
const std::string kRain = std::string(SHUANGYU_CONTENT_DIR) + "/assets/audio/weather/rain.mp3";

bool wait_for(const SoundPlayer& p, bool playing) {
    return test::wait_until([&] { return p.is_playing() == playing; }, 3000);
}

// Players are built on their first play, so the first tap after start-up has to sound
// as every later one does; whatever was set before then is what it plays with.
TEST(QtSoundPlayer, FirstPlaySoundsWithWhatWasSetBefore) {
    ui::QtAudioBackend backend;
    for (const AudioBus bus : {AudioBus::Master, AudioBus::Ambient, AudioBus::Sfx}) {
        auto p = backend.create_player(bus);
        EXPECT_FALSE(p->is_playing());
        ASSERT_TRUE(p->load(kClick));
        p->set_volume(0.3);
        p->set_looping(bus == AudioBus::Ambient);
        p->play();
        EXPECT_TRUE(wait_for(*p, true));
        p->play(); // again from the start, as a quick second tap does
        EXPECT_TRUE(p->is_playing());
        p->stop();
        EXPECT_TRUE(wait_for(*p, false));
    }
}

TEST(QtSoundPlayer, UnusableFileKeepsWhatItHeld) {
    ui::QtAudioBackend backend;
    auto p = backend.create_player(AudioBus::Ambient);
    EXPECT_FALSE(p->load(std::string(SHUANGYU_CONTENT_DIR) + "/assets/audio/weather/none.mp3"));
    EXPECT_EQ(p->source(), "");
    ASSERT_TRUE(p->load(kRain));
    EXPECT_FALSE(p->load(""));
    EXPECT_EQ(p->source(), kRain);
    p->set_looping(true);
    p->play();
    EXPECT_TRUE(wait_for(*p, true));
    // A new loop replaces the old while it sounds.
    ASSERT_TRUE(p->load(kClick));
    p->play();
    EXPECT_TRUE(wait_for(*p, true));
    EXPECT_EQ(p->source(), kClick);
}

// Nothing has been built yet: the calls a settings page or a scene change makes on a
// silent player are harmless, and resume starts what was loaded.
TEST(QtSoundPlayer, CallsBeforeTheFirstPlayAreHarmless) {
    ui::QtAudioBackend backend;
    auto p = backend.create_player(AudioBus::Music);
    p->stop();
    p->pause();
    p->set_volume(0.0);
    EXPECT_FALSE(p->is_playing());
    ASSERT_TRUE(p->load(kClick));
    p->resume();
    EXPECT_TRUE(wait_for(*p, true));
    p->pause();
    EXPECT_TRUE(wait_for(*p, false));
}

// A sound played once ends by itself after about its length, on speakers or with no output
// at all, and says so once: a pool of sound players and the preview buttons wait for that.
// A pause holds the end back, a loop never reaches it, and a second play starts over.
TEST(SinkSound, EndsOnceAfterItsLengthUnlessLoopedOrPaused) {
    test::TempDir dir;
    // 0.3 s of a quiet tone, mono at 8 kHz.
    std::vector<std::int16_t> tone;
    for (int i = 0; i < 2400; ++i)
        tone.push_back(static_cast<std::int16_t>((i % 40 - 20) * 50));
    dir.write("tone.wav", test::wav_file(8000, 1, 16, tone));

    ui::SinkSound sound;
    int ends = 0;
    sound.on_finished = [&] { ++ends; };
    ASSERT_TRUE(sound.load((dir.path() / "tone.wav").string()));

    sound.play();
    EXPECT_TRUE(sound.is_playing());
    test::run_events_for(100);
    sound.play(); // over again: still one end to come
    test::run_events_for(1500);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(sound.is_playing());

    sound.play();
    sound.pause();
    EXPECT_FALSE(sound.is_playing());
    test::run_events_for(600);
    EXPECT_EQ(ends, 1) << "ended while paused";
    sound.resume();
    EXPECT_TRUE(sound.is_playing());
    test::run_events_for(1500);
    EXPECT_EQ(ends, 2);

    sound.set_looping(true);
    sound.play();
    test::run_events_for(900);
    EXPECT_TRUE(sound.is_playing());
    EXPECT_EQ(ends, 2);
    sound.stop();
    EXPECT_FALSE(sound.is_playing());
    test::run_events_for(100);
    EXPECT_EQ(ends, 2) << "a stop is no end";
}

// Where the machine has a sound output, a stream plays its feed out and tells of the end
// once; a stream stopped first never tells. (Without an output there is no stream.)
TEST(PcmOutput, PlaysItsFeedOutAndTellsOnceUnlessStoppedFirst) {
    EXPECT_EQ(ui::PcmOutput::open(0, 1), nullptr);
    test::TempDir dir;
    std::vector<std::int16_t> tone;
    for (int i = 0; i < 1600; ++i)
        tone.push_back(static_cast<std::int16_t>((i % 40 - 20) * 50));
    dir.write("tone.wav", test::wav_file(8000, 1, 16, tone));
    auto decoder = ui::open_audio_file((dir.path() / "tone.wav").string());
    ASSERT_NE(decoder, nullptr);
    ui::DecoderFeed feed(*decoder);
    feed.open(QIODevice::ReadOnly);
    auto out = ui::PcmOutput::open(8000, 1);
    if (!out) GTEST_SKIP() << "no sound output on this machine";
    EXPECT_GT(out->buffer_ms(), 0);

    std::atomic<int> ran_out = 0;
    const auto count = [&](ui::PcmOutput::End why) {
        if (why == ui::PcmOutput::End::RanOut) ++ran_out;
    };
    feed.restart(false);
    out->set_volume(0.5);
    out->start(feed, count);
    EXPECT_TRUE(out->active());
    EXPECT_TRUE(test::wait_until([&] { return ran_out == 1; }, 8000));
    EXPECT_FALSE(out->active());

    // Played again at once while it plays: the first play's end is not taken for the second's.
    feed.restart(false);
    out->start(feed, count);
    test::run_events_for(50);
    out->stop();
    out->locked([&] { feed.restart(false); });
    out->start(feed, count);
    test::run_events_for(50);
    EXPECT_EQ(ran_out, 1);
    EXPECT_TRUE(test::wait_until([&] { return ran_out == 2; }, 8000));

    out->locked([&] { feed.restart(false); });
    out->start(feed, count);
    out->suspend();
    EXPECT_TRUE(out->active());
    out->resume();
    out->stop();
    EXPECT_FALSE(out->active());
    test::run_events_for(600);
    EXPECT_EQ(ran_out, 2) << "a stop is no end";
}

} // namespace
} // namespace sy
