#include "ui/audio/qt_media_backend.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include "ui/audio/sink_sound.h"
#include "ui/audio/video_queue_limit.h"
#include "ui/audio/video_view.h"

namespace sy::ui {

namespace {

class QtVideoPlayer final : public VideoPlayer {
public:
    explicit QtVideoPlayer(QWidget* parent) : view_(new VideoView(parent)) {
        player_.setVideoSink(&sink_);
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, view_, [this](const QVideoFrame& frame) {
            const QImage image = frame.toImage();
            if (image.isNull()) return;
            frame_size_ = image.size();
            view_->set_frame(image);
        });
    }
    ~QtVideoPlayer() override {
        QObject::disconnect(&sink_, nullptr, nullptr, nullptr);
        player_.stop();
    }
    QWidget* view() override { return view_; }
    bool load(const QString& abs_path) override {
        if (!QFileInfo::exists(abs_path)) return false;
        player_.setSource(QUrl::fromLocalFile(abs_path));
        return true;
    }
    void play(bool loop) override {
        player_.setLoops(loop ? QMediaPlayer::Infinite : 1);
        player_.play();
    }
    void stop() override { player_.stop(); }
    bool is_playing() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
    QSize frame_size() const override { return frame_size_; }
    double frame_rate() const override {
        return player_.metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    }

private:
    VideoView* view_;
    QVideoSink sink_; // outlives the player that feeds it
    QMediaPlayer player_;
    QSize frame_size_;
};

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
    limit_decoded_video_queues();
    return std::make_unique<QtVideoPlayer>(parent);
}

std::unique_ptr<MusicPlayer> QtMediaBackend::create_music() { return std::make_unique<QtMusicPlayer>(); }

} // namespace sy::ui
