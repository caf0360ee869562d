/*
 * Creates the players that really play: videos come straight from TheoraVideoPlayer, while music
 * is a SinkSound behind the MusicPlayer interface.
 */
#include "ui/audio/qt_media_backend.h"

#include "ui/audio/sink_sound.h"
#include "ui/audio/theora_video_player.h"

namespace sy::ui {

namespace {

class QtMusicPlayer final : public MusicPlayer {
public:
    QtMusicPlayer() {
        // on_finished is looked up when the sound ends, not here, so a callback set after
        // construction still runs.
        _sound.on_finished = [this] {
            if (on_finished) on_finished();
        };
    }
    bool load(const QString& abs_path) override { return _sound.load(abs_path.toStdString()); }
    // Looping is never turned on here, so SinkSound's end clock runs.
    void play() override { _sound.play(); }
    void stop() override { _sound.stop(); }
    bool is_playing() const override { return _sound.is_playing(); }
    void set_volume(double linear) override { _sound.set_volume(linear); }

private:
    SinkSound _sound;
};

} // namespace

std::unique_ptr<VideoPlayer> QtMediaBackend::create_video(QWidget* parent) {
    return std::make_unique<TheoraVideoPlayer>(parent);
}

std::unique_ptr<MusicPlayer> QtMediaBackend::create_music() { return std::make_unique<QtMusicPlayer>(); }

} // namespace sy::ui
