#include "ui/audio/qt_audio_backend.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QUrl>

#include "ui/kit/screen_host.h"

namespace sy::ui {

namespace {

// The Qt player and its output are built at the first play: each is a media pipeline, which
// costs start-up time and memory, and most players of a pool never sound.
class QtSoundPlayer final : public SoundPlayer {
public:
    ~QtSoundPlayer() override {
        if (player_) player_->stop();
    }
    bool load(const std::string& abs_path) override {
        if (!QFileInfo::exists(QString::fromStdString(abs_path))) return false;
        source_ = abs_path;
        if (player_) give_source();
        return true;
    }
    void set_looping(bool loop) override {
        looping_ = loop;
        if (player_) player_->setLoops(loop ? QMediaPlayer::Infinite : 1);
    }
    void set_volume(double linear) override {
        volume_ = static_cast<float>(linear);
        if (output_) output_->setVolume(volume_);
    }
    void play() override {
        QMediaPlayer& p = built();
        p.stop();
        p.setPosition(0);
        p.play();
    }
    void stop() override {
        if (player_) player_->stop();
    }
    void pause() override {
        if (player_) player_->pause();
    }
    void resume() override { built().play(); }
    bool is_playing() const override {
        return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
    }
    const std::string& source() const override { return source_; }

private:
    QMediaPlayer& built() {
        if (!player_) {
            output_ = std::make_unique<QAudioOutput>();
            output_->setVolume(volume_);
            player_ = std::make_unique<QMediaPlayer>();
            player_->setAudioOutput(output_.get());
            player_->setLoops(looping_ ? QMediaPlayer::Infinite : 1);
        }
        give_source();
        return *player_;
    }
    void give_source() {
        if (source_ == given_) return;
        given_ = source_;
        player_->setSource(source_.empty() ? QUrl() : QUrl::fromLocalFile(QString::fromStdString(source_)));
    }

    std::unique_ptr<QAudioOutput> output_; // outlives the player that feeds it
    std::unique_ptr<QMediaPlayer> player_;
    std::string source_;
    std::string given_; // what the Qt player holds
    bool looping_ = false;
    float volume_ = 1.0F;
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
