#include "ui/screens/intro_video.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>

#include "game/game.h"
#include "ui/audio/media_backend.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

IntroVideoScreen::IntroVideoScreen(const ScreenContext& ctx) : Screen(ctx) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    set_background_color(Qt::black);

    _video = media().create_video(this);
    _video->on_frame_shown = [this] { blink_with_video(); };
    QWidget* view = _video->view();
    view->setGeometry(0, 0, WIDTH, HEIGHT);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->hide(); // shown once fitted to the screen

    _music = media().create_music();

    _label = make_label(this, QString::fromUtf8("点击开始游戏"), 36, Qt::white, Qt::AlignCenter);
    _label->setGeometry(0, 860, WIDTH, 50);

    _cover = new Panel(this, StyleBox::flat(QColor(0, 0, 0, 0)));
    _cover->setGeometry(0, 0, WIDTH, HEIGHT);
    _cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    _cover->raise();
}

IntroVideoScreen::~IntroVideoScreen() {
    if (_music) _music->on_finished = nullptr;
}

QWidget* IntroVideoScreen::video_view() const { return _video ? _video->view() : nullptr; }

void IntroVideoScreen::opened() {
    Storage& storage = game().storage();
    if (!storage.content_exists(VIDEO_PATH) ||
        !_video->load(QString::fromStdString(storage.content_path(VIDEO_PATH)))) {
        game().log().info("视频文件不存在，跳转到存档选择");
        _go_to_save_select();
        return;
    }
    _video->play(true);
    _fit_pending = true;
    game().log().info("视频播放：开始循环播放");

    if (storage.content_exists(MUSIC_PATH) &&
        _music->load(QString::fromStdString(storage.content_path(MUSIC_PATH)))) {
        // Each time the music ends it starts again from its beginning.
        MusicPlayer* music = _music.get();
        _music->on_finished = [this, music] {
            if (!_is_fading) music->play();
        };
        _music->play();
        game().log().info("背景音乐：开始播放");
    }
}

double IntroVideoScreen::blink_interval() const {
    const double rate = _video ? _video->frame_rate() : 0.0;
    return 1.0 / (rate > 0.0 ? rate : FALLBACK_FRAME_RATE);
}

bool IntroVideoScreen::blinks_with_video() const {
    return _video_tells_frames && _video && _video->is_playing() && !_fit_pending;
}

// While it waits for the tap the screen needs no more frames than the video has: the
// blink is drawn once per video frame, in the video's own paint where the player tells of
// its frames, so the window presents nothing between them. The fade to black runs at the
// display rate.
FrameDemand IntroVideoScreen::frame_step_demand() const {
    if (_left) return FrameDemand::idle();
    if (_is_fading) return FrameDemand::every_frame();
    if (blinks_with_video()) return FrameDemand::idle();
    if (!_blink_shown) return FrameDemand::every_frame();
    return FrameDemand::after(blink_interval() - _since_blink_shown);
}

void IntroVideoScreen::fit_video() {
    if (!_fit_pending) return;
    const QSize size = _video->frame_size();
    if (!size.isValid() || size.width() <= 0) return;
    const double factor = double(WIDTH) / size.width();
    const double h = size.height() * factor;
    QWidget* view = _video->view();
    view->setGeometry(0, int(std::lround((HEIGHT - h) / 2.0)), WIDTH, int(std::lround(h)));
    view->show();
    _cover->raise();
    _fit_pending = false;
    _fitted = true;
}

void IntroVideoScreen::blink_with_video() {
    if (_left || _is_fading) return;
    fit_video();
    // The time since the blink before, by the clock: frames run between them add none.
    const double since = _video_tells_frames ? _since_video_frame.nsecsElapsed() / 1e9 : 0.0;
    _since_video_frame.start();
    _video_tells_frames = true;
    _blink_time += since;
    set_opacity(_label, 0.5 + 0.5 * std::sin(4.0 * _blink_time));
    _since_blink_shown = 0.0;
    _blink_shown = true;
}

void IntroVideoScreen::frame_step(double delta) {
    if (_left) return;
    fit_video();
    if (!_is_fading) {
        if (blinks_with_video()) return;
        _blink_time += delta;
        _since_blink_shown += delta;
        // Frames that come early (an input event) leave the label as it is.
        if (_blink_shown && _since_blink_shown < blink_interval() - 1e-6) return;
        set_opacity(_label, 0.5 + 0.5 * std::sin(4.0 * _blink_time));
        _since_blink_shown = 0.0;
        _blink_shown = true;
        return;
    }
    _fade_alpha = std::min(1.0, _fade_alpha + FADE_RATE * delta);
    _cover->set_style(StyleBox::flat(QColor(0, 0, 0, int(std::lround(_fade_alpha * 255)))));
    if (_fade_alpha >= 1.0) _go_to_save_select();
}

bool IntroVideoScreen::on_tap(bool touch) {
    if (_is_fading || _left) return false;
    game().log().info(touch ? "视频播放：屏幕触摸开始游戏" : "视频播放：鼠标点击开始游戏");
    _is_fading = true;
    _fade_alpha = 0.0;
    _video->stop();
    _music->stop();
    return true;
}

void IntroVideoScreen::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The tap that starts the game makes no tap sound over the fade.
        if (on_tap(false)) mark_press_handled();
        event->accept();
        return;
    }
    Screen::mousePressEvent(event);
}

bool IntroVideoScreen::event(QEvent* event) {
    if (event->type() == QEvent::TouchBegin) {
        if (on_tap(true)) mark_press_handled();
        event->accept();
        return true;
    }
    return Screen::event(event);
}

void IntroVideoScreen::_go_to_save_select() {
    if (_left) return;
    _left = true;
    // The decoders go now; the view keeps the last frame under the black cover.
    if (_music) _music->on_finished = nullptr;
    _video.reset();
    _music.reset();
    gm().set_game_state("save_select");
    gm().change_scene_to("save_select");
}

} // namespace sy::ui
