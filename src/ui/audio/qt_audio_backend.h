#pragma once
#include <QObject>

#include <functional>

#include "game/ambience/audio_backend.h"

namespace sy::ui {

class ScreenHost;

// The game's sound players, each decoded as it plays into a stream of its own on the
// default output (SinkSound). The output has no mixer groups; every group's gain is 1.0, so the
// player's volume is all.
class QtAudioBackend final : public AudioBackend {
public:
    std::unique_ptr<SoundPlayer> create_player(AudioBus bus) override;
};

// One tap sound per touch or left-button press, anywhere in the window. A touch also
// arrives as a made-up mouse press, which is ignored so a finger clicks once. The sound
// comes once the press has been delivered (in the next event pass), and not at all for a
// press the shown screen marked as handled (see ScreenHost::begin_press).
class ClickSoundFilter final : public QObject {
public:
    ClickSoundFilter(ScreenHost& host, std::function<void()> click) : _host(host), _click(std::move(click)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press_arrived();

    ScreenHost& _host;
    std::function<void()> _click;
};

} // namespace sy::ui
