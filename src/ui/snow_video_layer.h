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

    bool has_decoder() const { return player_ != nullptr; }
    const QImage& shown_frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void release();
    double frame_interval() const;

    MediaBackend& media_;
    std::unique_ptr<VideoPlayer> player_;
    QPointer<VideoView> view_; // the decoder's own view, kept hidden: frames are drawn here
    QImage frame_;
    qint64 frame_key_ = 0;
    double since_frame_ = 0.0;
    double since_play_ = 0.0;
};

} // namespace sy::ui
