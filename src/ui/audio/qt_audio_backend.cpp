#include "ui/audio/qt_audio_backend.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QUrl>

namespace sy::ui {

namespace {

class QtSoundPlayer final : public SoundPlayer {
public:
    QtSoundPlayer() { player_.setAudioOutput(&output_); }
    bool load(const std::string& abs_path) override {
        source_ = abs_path;
        player_.setSource(QUrl::fromLocalFile(QString::fromStdString(abs_path)));
        return player_.error() == QMediaPlayer::NoError;
    }
    void set_looping(bool loop) override { player_.setLoops(loop ? QMediaPlayer::Infinite : 1); }
    void set_volume(double linear) override { output_.setVolume(static_cast<float>(linear)); }
    void play() override {
        player_.stop();
        player_.setPosition(0);
        player_.play();
    }
    void stop() override { player_.stop(); }
    void pause() override { player_.pause(); }
    void resume() override { player_.play(); }
    bool is_playing() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
    const std::string& source() const override { return source_; }

private:
    QAudioOutput output_;
    QMediaPlayer player_;
    std::string source_;
};

} // namespace

std::unique_ptr<SoundPlayer> QtAudioBackend::create_player(AudioBus) {
    return std::make_unique<QtSoundPlayer>();
}

bool ClickSoundFilter::eventFilter(QObject* watched, QEvent* event) {
    // A press reaches the window once, then widget after widget up the parent chain.
    const bool is_window_event = watched->isWindowType();
    if (event->type() == QEvent::TouchBegin && is_window_event) {
        click_();
    } else if (event->type() == QEvent::MouseButtonPress && is_window_event) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && me->source() == Qt::MouseEventNotSynthesized) click_();
    }
    return false;
}

} // namespace sy::ui
