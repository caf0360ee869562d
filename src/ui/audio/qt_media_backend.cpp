#include "ui/audio/qt_media_backend.h"

#include "ui/audio/sink_sound.h"
#include "ui/audio/theora_video_player.h"

namespace sy::ui {

namespace {

class QtMusicPlayer final : public MusicPlayer {
public:
    QtMusicPlayer() {
        sound_.on_finished = [this] {
            if (on_finished) on_finished();
        };
    }
    bool load(const QString& abs_path) override { return sound_.load(abs_path.toStdString()); }
    void play() override { sound_.play(); }
    void stop() override { sound_.stop(); }
    bool is_playing() const override { return sound_.is_playing(); }
    void set_volume(double linear) override { sound_.set_volume(linear); }

private:
    SinkSound sound_;
};

} // namespace

std::unique_ptr<VideoPlayer> QtMediaBackend::create_video(QWidget* parent) {
    return std::make_unique<TheoraVideoPlayer>(parent);
}

std::unique_ptr<MusicPlayer> QtMediaBackend::create_music() { return std::make_unique<QtMusicPlayer>(); }

} // namespace sy::ui
