#pragma once
#include <QSize>

#include <vector>

#include "ui/audio/media_backend.h"

namespace sy::ui {

class VideoView;
class NullMediaBackend;

// A silent video for tests: it "loads" any path, and its first frame arrives when the
// test delivers it (or at play() with auto_frame).
class NullVideoPlayer final : public VideoPlayer {
public:
    NullVideoPlayer(NullMediaBackend& owner, QWidget* parent, QSize auto_frame);
    ~NullVideoPlayer() override;
    QWidget* view() override;
    bool load(const QString& abs_path) override;
    void play(bool loop) override;
    void stop() override;
    bool is_playing() const override { return playing_; }
    QSize frame_size() const override { return frame_size_; }

    void deliver_frame(QSize size) { frame_size_ = size; }
    // Stands for the player putting up its next frame.
    void show_frame() {
        if (on_frame_shown) on_frame_shown();
    }
    const QString& path() const { return path_; }
    bool looping() const { return loop_; }
    int plays() const { return plays_; }
    int stops() const { return stops_; }

private:
    NullMediaBackend& owner_;
    VideoView* view_;
    QSize auto_frame_;
    QSize frame_size_;
    QString path_;
    bool playing_ = false;
    bool loop_ = false;
    int plays_ = 0;
    int stops_ = 0;
};

// Silent music for tests: finish() stands for the file reaching its end.
class NullMusicPlayer final : public MusicPlayer {
public:
    explicit NullMusicPlayer(NullMediaBackend& owner) : owner_(owner) {}
    ~NullMusicPlayer() override;
    bool load(const QString& abs_path) override;
    void play() override;
    void stop() override;
    bool is_playing() const override { return playing_; }
    void set_volume(double linear) override { volume_ = linear; }

    void finish();
    const QString& path() const { return path_; }
    int plays() const { return plays_; }
    double volume() const { return volume_; }

private:
    NullMediaBackend& owner_;
    QString path_;
    bool playing_ = false;
    int plays_ = 0;
    double volume_ = 1.0;
};

// Hands out null players and keeps track of the ones alive, newest last. It must outlive
// every player it made.
class NullMediaBackend final : public MediaBackend {
public:
    // Size of the first frame a video reports as soon as it plays; empty = wait for
    // deliver_frame().
    QSize auto_frame = QSize(720, 1280);

    std::unique_ptr<VideoPlayer> create_video(QWidget* parent) override;
    std::unique_ptr<MusicPlayer> create_music() override;

    NullVideoPlayer* last_video() const { return videos_.empty() ? nullptr : videos_.back(); }
    NullMusicPlayer* last_music() const { return musics_.empty() ? nullptr : musics_.back(); }
    std::size_t videos_made() const { return videos_made_; }
    std::size_t musics_made() const { return musics_made_; }

private:
    friend class NullVideoPlayer;
    friend class NullMusicPlayer;
    std::size_t videos_made_ = 0;
    std::size_t musics_made_ = 0;
    std::vector<NullVideoPlayer*> videos_;
    std::vector<NullMusicPlayer*> musics_;
};

} // namespace sy::ui
