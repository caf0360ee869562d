#include "ui/kit/screen.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "game/game.h"
#include "ui/kit/panel.h"
#include "ui/kit/theme.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

// A picture fitted to the width with its proportions kept, centred over black.
class PictureBackground : public QWidget {
public:
    PictureBackground(QWidget* parent, QPixmap pixmap) : QWidget(parent), pixmap_(std::move(pixmap)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (pixmap_.isNull() || pixmap_.width() <= 0) return;
        const double h = double(width()) * pixmap_.height() / pixmap_.width();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRectF(0, (height() - h) / 2.0, width(), h), pixmap_, QRectF(pixmap_.rect()));
    }

private:
    QPixmap pixmap_;
};

} // namespace

Screen::Screen(const ScreenContext& ctx) : QWidget(ctx.canvas), ctx_(ctx) {
    setGeometry(0, 0, WIDTH, HEIGHT);
    // Every screen takes the shared theme when the font has loaded.
    if (ctx_.game.font_manager().has_font_loaded()) ctx_.theme.apply_to(this);
}

Screen::~Screen() = default;

GameManager& Screen::gm() const { return ctx_.game.game_manager(); }

bool Screen::fade_running() const { return gm().fade_blocks_input(); }

void Screen::tick(double dt) {
    ticked_ = true;
    timers_.step(dt);
    tweens_.step(dt);
    frame_step(dt);
}

FrameDemand Screen::frame_demand() const {
    if (!ticked_) return FrameDemand::every_frame();
    FrameDemand d = tweens_.frame_demand() | timers_.frame_demand() | frame_step_demand();
    if (refreshes_) d |= FrameDemand::after(REFRESH_INTERVAL - refresh_elapsed_);
    return d;
}

void Screen::rebuild() {
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (w == background_) continue;
        if (std::any_of(kept_.begin(), kept_.end(), [w](const QPointer<QWidget>& k) { return k == w; }))
            continue;
        // Out of the screen at once (so nothing finds or draws it), deleted when safe.
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    build();
    // Controls made on a shown screen stay hidden unless shown.
    show_new_children(this);
}

bool Screen::refresh_due(double dt) {
    refreshes_ = true;
    refresh_elapsed_ += dt;
    if (refresh_elapsed_ < REFRESH_INTERVAL) return false;
    refresh_elapsed_ = 0.0;
    return true;
}

bool Screen::rebuild_each_second(double dt, bool held) {
    if (!refresh_due(dt) || held) return false;
    rebuild();
    return true;
}

void Screen::set_background(QWidget* w) {
    if (background_ && background_ != w) delete background_;
    background_ = w;
    w->setGeometry(0, 0, WIDTH, HEIGHT);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->lower();
    w->show();
}

void Screen::set_background_color(const QColor& color) {
    set_background(new Panel(this, StyleBox::flat(color)));
}

bool Screen::set_background_image(const std::string& content_rel_path) {
    Storage& storage = ctx_.game.storage();
    QPixmap pixmap;
    if (storage.content_exists(content_rel_path))
        pixmap.load(QString::fromStdString(storage.content_path(content_rel_path)));
    set_background(new PictureBackground(this, pixmap));
    return !pixmap.isNull();
}

void Screen::keep_across_rebuilds(QWidget* w) { kept_.emplace_back(w); }

} // namespace sy::ui
