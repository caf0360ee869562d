/*
 * Fades a column of white text in over a black screen, holds it, fades it out and then changes to
 * the intro video. frame_step() adds up elapsed seconds and moves _state through "fade_in",
 * "display", "fade_out" and "done"; frame_step_demand() reads the same fields to say when the next
 * step is due. At 0.8 opacity per second each fade takes 1.25 s, so the run lasts about 5.5 s.
 */
#include "ui/screens/health_advice.h"

#include <QLabel>
#include <QVBoxLayout>

#include "game/game.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {
const char* const LINES[] = {"抵制不良游戏，拒绝盗版游戏。", "注意自我保护，谨防上当受骗。",
                             "适度游戏益脑，沉迷游戏伤身。", "合理安排时间，享受健康生活。"};
} // namespace

HealthAdviceScreen::HealthAdviceScreen(const ScreenContext& ctx) : Screen(ctx) {
    set_background_color(Qt::black);

    _column = new QWidget(this);
    _column->setGeometry(0, 0, WIDTH, HEIGHT);
    _column->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(_column);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    QLabel* title =
        make_label(_column, QString::fromUtf8("健康游戏忠告"), 48, Qt::white, Qt::AlignCenter, true);
    title->setMinimumWidth(480);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(60);
    for (const char* line : LINES) {
        QLabel* l = make_label(_column, QString::fromUtf8(line), 28, Qt::white, Qt::AlignCenter, true);
        l->setMinimumWidth(480);
        layout->addWidget(l, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    set_opacity(_column, 0.0);
    game().log().info("健康游戏公告：开始渐显");
}

FrameDemand HealthAdviceScreen::frame_step_demand() const {
    // Once the scene change is asked for, no more frames are wanted. In the hold, a frame that
    // comes early at 1.0 s leaves a demand for the remaining 2.0 s.
    if (_finished) return FrameDemand::idle();
    // While the advice stands still, one frame when its time is up.
    if (_state == "display") return FrameDemand::after(DISPLAY_DURATION - _display_timer);
    return FrameDemand::every_frame();
}

void HealthAdviceScreen::frame_step(double delta) {
    if (_finished) return;
    Log& log = game().log();
    if (_state == "fade_in") {
        _alpha += FADE_SPEED * delta;
        if (_alpha >= 1.0) {
            _alpha = 1.0;
            _state = "display";
            _display_timer = 0.0;
            log.info("健康游戏公告：渐显完成，开始保持显示");
        }
        set_opacity(_column, _alpha);
    } else if (_state == "display") {
        _display_timer += delta;
        if (_display_timer >= DISPLAY_DURATION) {
            _state = "fade_out";
            log.info("健康游戏公告：开始渐隐");
        }
    } else if (_state == "fade_out") {
        _alpha -= FADE_SPEED * delta;
        if (_alpha <= 0.0) {
            _alpha = 0.0;
            // The scene changes on the next step, not here, so the column first gets opacity 0.
            _state = "done";
            log.info("健康游戏公告：渐隐完成");
        }
        set_opacity(_column, _alpha);
    } else if (_state == "done") {
        // Set before the scene change, so a later step returns at once and cannot ask for the
        // video twice.
        _finished = true;
        log.info("健康游戏公告：跳转到视频场景");
        gm().set_game_state("video");
        gm().change_scene_to("intro_video");
    }
}

} // namespace sy::ui
