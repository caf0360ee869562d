#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "game/ambience/snow_video_output.h"
#include "platform/frame_demand.h"

namespace sy::ui {

class MediaBackend;
class VideoPlayer;
class VideoView;

// The winter snow video over the whole canvas, stretched to it and drawn at 30 %. Its
// decoder is made at each play and released at stop (a new play starts from the beginning
// anyway), so no decoder lives while the snow is hidden. Lets every touch through.
class SnowVideoLayer final : public QWidget, public SnowVideoOutput {
    Q_OBJECT
public:
    static constexpr double OPACITY = 0.3;
    // For while the decoder has not told its rate.
    static constexpr double FALLBACK_FRAME_RATE = 15.0;
    // A decoder that has given no picture by then cannot play the file (seconds of frame time).
    static constexpr double FIRST_FRAME_TIMEOUT = 5.0;
    static constexpr double MAX_WAIT_STEP = 0.25;

    SnowVideoLayer(QWidget* canvas, MediaBackend& media);
    ~SnowVideoLayer() override;

    bool play_from_start(const std::string& abs_path) override;
    void stop() override;
    bool is_playing() const override;

    // Puts up the newest decoded frame. A decoder that stopped by itself, or gave no picture
    // in FIRST_FRAME_TIMEOUT, could not play the file: it is released and on_failed runs.
    void step(double dt);
    // At the video's rate while it plays; nothing otherwise.
    FrameDemand frame_demand() const;
    std::function<void()> on_failed;

    bool has_decoder() const { return _player != nullptr; }
    const QImage& shown_frame() const { return _frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void release();
    double frame_interval() const;

    MediaBackend& _media;
    std::unique_ptr<VideoPlayer> _player;
    QPointer<VideoView> _view; // the decoder's own view, kept hidden: frames are drawn here
    QImage _frame;
    qint64 _frame_key = 0;
    double _since_frame = 0.0;
    double _since_play = 0.0;
};

} // namespace sy::ui
