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
    bool is_playing() const override { return _playing; }
    QSize frame_size() const override { return _frame_size; }

    void deliver_frame(QSize size) { _frame_size = size; }
    // Stands for the player putting up its next frame.
    void show_frame() {
        if (on_frame_shown) on_frame_shown();
    }
    const QString& path() const { return _path; }
    bool looping() const { return _loop; }
    int plays() const { return _plays; }
    int stops() const { return _stops; }

private:
    NullMediaBackend& _owner;
    VideoView* _view;
    QSize _auto_frame;
    QSize _frame_size;
    QString _path;
    bool _playing = false;
    bool _loop = false;
    int _plays = 0;
    int _stops = 0;
};

// Silent music for tests: finish() stands for the file reaching its end.
class NullMusicPlayer final : public MusicPlayer {
public:
    explicit NullMusicPlayer(NullMediaBackend& owner) : _owner(owner) {}
    ~NullMusicPlayer() override;
    bool load(const QString& abs_path) override;
    void play() override;
    void stop() override;
    bool is_playing() const override { return _playing; }
    void set_volume(double linear) override { _volume = linear; }

    void finish();
    const QString& path() const { return _path; }
    int plays() const { return _plays; }
    double volume() const { return _volume; }

private:
    NullMediaBackend& _owner;
    QString _path;
    bool _playing = false;
    int _plays = 0;
    double _volume = 1.0;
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

    NullVideoPlayer* last_video() const { return _videos.empty() ? nullptr : _videos.back(); }
    NullMusicPlayer* last_music() const { return _musics.empty() ? nullptr : _musics.back(); }
    std::size_t videos_made() const { return _videos_made; }
    std::size_t musics_made() const { return _musics_made; }

private:
    friend class NullVideoPlayer;
    friend class NullMusicPlayer;
    std::size_t _videos_made = 0;
    std::size_t _musics_made = 0;
    std::vector<NullVideoPlayer*> _videos;
    std::vector<NullMusicPlayer*> _musics;
};

} // namespace sy::ui
