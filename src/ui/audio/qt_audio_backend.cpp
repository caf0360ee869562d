#include "ui/audio/qt_audio_backend.h"

#include <QMouseEvent>

#include "ui/audio/sink_sound.h"
#include "ui/kit/screen_host.h"

namespace sy::ui {

namespace {

class QtSoundPlayer final : public SoundPlayer {
public:
    bool load(const std::string& abs_path) override { return _sound.load(abs_path); }
    void set_looping(bool loop) override { _sound.set_looping(loop); }
    void set_volume(double linear) override { _sound.set_volume(linear); }
    void play() override { _sound.play(); }
    void stop() override { _sound.stop(); }
    void pause() override { _sound.pause(); }
    void resume() override { _sound.resume(); }
    bool is_playing() const override { return _sound.is_playing(); }
    const std::string& source() const override { return _sound.source(); }

private:
    SinkSound _sound;
};

} // namespace

std::unique_ptr<SoundPlayer> QtAudioBackend::create_player(AudioBus) {
    return std::make_unique<QtSoundPlayer>();
}

bool ClickSoundFilter::eventFilter(QObject* watched, QEvent* event) {
    // A press reaches the window once, then widget after widget up the parent chain.
    if (!watched->isWindowType()) return false;
    if (event->type() == QEvent::TouchBegin) {
        press_arrived();
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && me->source() == Qt::MouseEventNotSynthesized) press_arrived();
    }
    return false;
}

void ClickSoundFilter::press_arrived() {
    // The window hands the press to the screen after this filter; the sound waits for that.
    const std::uint64_t press = _host.begin_press();
    QMetaObject::invokeMethod(
        this,
        [this, press] {
            if (!_host.take_press_handled(press)) _click();
        },
        Qt::QueuedConnection);
}

} // namespace sy::ui
