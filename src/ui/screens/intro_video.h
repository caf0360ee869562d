#pragma once
#include <QElapsedTimer>

#include <memory>

#include "ui/kit/screen.h"

class QLabel;

namespace sy::ui {

class MusicPlayer;
class Panel;
class VideoPlayer;

// "intro_video": the start video loops with its music until the player taps; then the
// screen fades to black and opens save selection. Without the video file it leaves for
// save selection at once.
class IntroVideoScreen final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* VIDEO_PATH = "assets/video/start.ogv";
    static constexpr const char* MUSIC_PATH = "assets/audio/bgm/intro_theme.ogg";
    static constexpr double FADE_RATE = 1.5; // cover opacity per second
    // The label blinks in step with the video; this is the start video's own rate, for
    // while the player has not told it.
    static constexpr double FALLBACK_FRAME_RATE = 15.0;

    explicit IntroVideoScreen(const ScreenContext& ctx);
    ~IntroVideoScreen() override;
    void opened() override;

    bool is_fading() const { return _is_fading; }
    bool is_fitted() const { return _fitted; }
    QWidget* video_view() const;
    QLabel* start_label() const { return _label; }
    double cover_alpha() const { return _fade_alpha; }

protected:
    void frame_step(double delta) override;
    FrameDemand frame_step_demand() const override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // True when the tap started the game.
    bool on_tap(bool touch);
    void _go_to_save_select();
    double blink_interval() const;
    void fit_video();
    // The label's next blink, drawn in the paint of the video's frame just put up.
    void blink_with_video();
    // The player puts up frames and tells of each: the label blinks with them.
    bool blinks_with_video() const;

    std::unique_ptr<VideoPlayer> _video;
    std::unique_ptr<MusicPlayer> _music;
    QLabel* _label = nullptr;
    Panel* _cover = nullptr;
    bool _fit_pending = false;
    bool _fitted = false;
    double _blink_time = 0.0;
    double _since_blink_shown = 0.0;
    bool _blink_shown = false;
    bool _video_tells_frames = false;
    QElapsedTimer _since_video_frame;
    bool _is_fading = false;
    double _fade_alpha = 0.0;
    bool _left = false;
};

} // namespace sy::ui
