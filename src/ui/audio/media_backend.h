#pragma once
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace sy::ui {

// A video drawn into a widget of the screen that made it. The screen places and sizes
// view(); the frames are drawn scaled into it.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual QWidget* view() = 0;
    // False when the file cannot be used.
    virtual bool load(const QString& abs_path) = 0;
    virtual void play(bool loop) = 0;
    virtual void stop() = 0;
    virtual bool is_playing() const = 0;
    // Size of the video's frames; empty until the first frame has arrived.
    virtual QSize frame_size() const = 0;
    // The video's own frames per second; 0 while not known.
    virtual double frame_rate() const { return 0.0; }
    // Runs each time the player puts up its next frame (or keeps the last one up for a frame
    // that repeats it), at the video's own rate, so what changes with the video can be drawn
    // in the same paint. It must not delete the player.
    std::function<void()> on_frame_shown;
};

// A piece of music or a sound on the main output.
class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    virtual bool load(const QString& abs_path) = 0;
    // Plays from the beginning.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool is_playing() const = 0;
    virtual void set_volume(double linear) = 0;
    // Runs when the music reaches its end by itself.
    std::function<void()> on_finished;
};

// Makes the players: the game's own decoders in the game, a silent recording form in tests.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    virtual std::unique_ptr<VideoPlayer> create_video(QWidget* parent) = 0;
    virtual std::unique_ptr<MusicPlayer> create_music() = 0;
};

} // namespace sy::ui
