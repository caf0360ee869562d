#include "ui/audio/qt_audio_backend.h"

#include <QMouseEvent>

#include "ui/audio/sink_sound.h"
#include "ui/kit/screen_host.h"

namespace sy::ui {

namespace {

class QtSoundPlayer final : public SoundPlayer {
public:
    bool load(const std::string& abs_path) override { return sound_.load(abs_path); }
    void set_looping(bool loop) override { sound_.set_looping(loop); }
    void set_volume(double linear) override { sound_.set_volume(linear); }
    void play() override { sound_.play(); }
    void stop() override { sound_.stop(); }
    void pause() override { sound_.pause(); }
    void resume() override { sound_.resume(); }
    bool is_playing() const override { return sound_.is_playing(); }
    const std::string& source() const override { return sound_.source(); }

private:
    SinkSound sound_;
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
    const std::uint64_t press = host_.begin_press();
    QMetaObject::invokeMethod(
        this,
        [this, press] {
            if (!host_.take_press_handled(press)) click_();
        },
        Qt::QueuedConnection);
}

} // namespace sy::ui
