#pragma once
#include <QObject>

#include <functional>

#include "game/ambience/audio_backend.h"

namespace sy::ui {

// The game's sound players on Qt Multimedia, each with an output of its own on the default
// device. Qt has no mixer groups; every group's gain is 1.0, so the player's volume is all.
class QtAudioBackend final : public AudioBackend {
public:
    std::unique_ptr<SoundPlayer> create_player(AudioBus bus) override;
};

// One tap sound per touch or left-button press. A touch also arrives as a made-up mouse
// press, which is ignored so a finger clicks once.
class ClickSoundFilter final : public QObject {
public:
    explicit ClickSoundFilter(std::function<void()> click) : click_(std::move(click)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> click_;
};

} // namespace sy::ui
