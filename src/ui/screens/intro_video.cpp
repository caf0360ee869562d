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

    video_ = media().create_video(this);
    video_->on_frame_shown = [this] { blink_with_video(); };
    QWidget* view = video_->view();
    view->setGeometry(0, 0, WIDTH, HEIGHT);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->hide(); // shown once fitted to the screen

    music_ = media().create_music();

    label_ = make_label(this, QString::fromUtf8("点击开始游戏"), 36, Qt::white, Qt::AlignCenter);
    label_->setGeometry(0, 860, WIDTH, 50);

    cover_ = new Panel(this, StyleBox::flat(QColor(0, 0, 0, 0)));
    cover_->setGeometry(0, 0, WIDTH, HEIGHT);
    cover_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover_->raise();
}

IntroVideoScreen::~IntroVideoScreen() {
    if (music_) music_->on_finished = nullptr;
}

QWidget* IntroVideoScreen::video_view() const { return video_ ? video_->view() : nullptr; }

void IntroVideoScreen::opened() {
    Storage& storage = game().storage();
    if (!storage.content_exists(VIDEO_PATH) ||
        !video_->load(QString::fromStdString(storage.content_path(VIDEO_PATH)))) {
        game().log().info("视频文件不存在，跳转到存档选择");
        _go_to_save_select();
        return;
    }
    video_->play(true);
    fit_pending_ = true;
    game().log().info("视频播放：开始循环播放");

    if (storage.content_exists(MUSIC_PATH) &&
        music_->load(QString::fromStdString(storage.content_path(MUSIC_PATH)))) {
        // Each time the music ends it starts again from its beginning.
        MusicPlayer* music = music_.get();
        music_->on_finished = [this, music] {
            if (!_is_fading) music->play();
        };
        music_->play();
        game().log().info("背景音乐：开始播放");
    }
}

double IntroVideoScreen::blink_interval() const {
    const double rate = video_ ? video_->frame_rate() : 0.0;
    return 1.0 / (rate > 0.0 ? rate : FALLBACK_FRAME_RATE);
}

bool IntroVideoScreen::blinks_with_video() const {
    return video_tells_frames_ && video_ && video_->is_playing() && !fit_pending_;
}

// While it waits for the tap the screen needs no more frames than the video has: the
// blink is drawn once per video frame, in the video's own paint where the player tells of
// its frames, so the window presents nothing between them. The fade to black runs at the
// display rate.
FrameDemand IntroVideoScreen::frame_step_demand() const {
    if (left_) return FrameDemand::idle();
    if (_is_fading) return FrameDemand::every_frame();
    if (blinks_with_video()) return FrameDemand::idle();
    if (!blink_shown_) return FrameDemand::every_frame();
    return FrameDemand::after(blink_interval() - since_blink_shown_);
}

void IntroVideoScreen::fit_video() {
    if (!fit_pending_) return;
    const QSize size = video_->frame_size();
    if (!size.isValid() || size.width() <= 0) return;
    const double factor = double(WIDTH) / size.width();
    const double h = size.height() * factor;
    QWidget* view = video_->view();
    view->setGeometry(0, int(std::lround((HEIGHT - h) / 2.0)), WIDTH, int(std::lround(h)));
    view->show();
    cover_->raise();
    fit_pending_ = false;
    fitted_ = true;
}

void IntroVideoScreen::blink_with_video() {
    if (left_ || _is_fading) return;
    fit_video();
    // The time since the blink before, by the clock: frames run between them add none.
    const double since = video_tells_frames_ ? since_video_frame_.nsecsElapsed() / 1e9 : 0.0;
    since_video_frame_.start();
    video_tells_frames_ = true;
    _blink_time += since;
    set_opacity(label_, 0.5 + 0.5 * std::sin(4.0 * _blink_time));
    since_blink_shown_ = 0.0;
    blink_shown_ = true;
}

void IntroVideoScreen::frame_step(double delta) {
    if (left_) return;
    fit_video();
    if (!_is_fading) {
        if (blinks_with_video()) return;
        _blink_time += delta;
        since_blink_shown_ += delta;
        // Frames that come early (an input event) leave the label as it is.
        if (blink_shown_ && since_blink_shown_ < blink_interval() - 1e-6) return;
        set_opacity(label_, 0.5 + 0.5 * std::sin(4.0 * _blink_time));
        since_blink_shown_ = 0.0;
        blink_shown_ = true;
        return;
    }
    _fade_alpha = std::min(1.0, _fade_alpha + FADE_RATE * delta);
    cover_->set_style(StyleBox::flat(QColor(0, 0, 0, int(std::lround(_fade_alpha * 255)))));
    if (_fade_alpha >= 1.0) _go_to_save_select();
}

bool IntroVideoScreen::on_tap(bool touch) {
    if (_is_fading || left_) return false;
    game().log().info(touch ? "视频播放：屏幕触摸开始游戏" : "视频播放：鼠标点击开始游戏");
    _is_fading = true;
    _fade_alpha = 0.0;
    video_->stop();
    music_->stop();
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
    if (left_) return;
    left_ = true;
    // The decoders go now; the view keeps the last frame under the black cover.
    if (music_) music_->on_finished = nullptr;
    video_.reset();
    music_.reset();
    gm().set_game_state("save_select");
    gm().change_scene_to("save_select");
}

} // namespace sy::ui
