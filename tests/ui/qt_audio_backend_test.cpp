// The game's real sound players, on whatever output the machine has (none in CI: Qt then
// plays into nothing, and the player's state still follows).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <string>

#include "ui/audio/qt_audio_backend.h"

namespace sy {
namespace {

const std::string kClick = std::string(SHUANGYU_CONTENT_DIR) + "/assets/audio/bgm/Click.mp3";
const std::string kRain = std::string(SHUANGYU_CONTENT_DIR) + "/assets/audio/weather/rain.mp3";

bool wait_for(const SoundPlayer& p, bool playing) {
    QElapsedTimer t;
    t.start();
    while (p.is_playing() != playing && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return p.is_playing() == playing;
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

} // namespace
} // namespace sy
