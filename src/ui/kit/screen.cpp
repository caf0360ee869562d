#include "ui/kit/screen.h"

#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <optional>

#include "game/game.h"
#include "ui/kit/panel.h"
#include "ui/kit/screen_host.h"
#include "ui/kit/theme.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {

// A picture fitted to the width with its proportions kept, centred over black. It is
// decoded straight at the size it takes on the device (the window's scale included), once
// per size: the full picture (1080 x 1920 for a phone) is never held beside it.
class PictureBackground : public QWidget {
public:
    PictureBackground(QWidget* parent, QString path, QSize source_size)
        : QWidget(parent), _path(std::move(path)), _source_size(source_size) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (_source_size.isEmpty()) return;
        const double h = double(width()) * _source_size.height() / _source_size.width();
        const QRectF target(0, (height() - h) / 2.0, width(), h);
        const QSize device = p.deviceTransform().mapRect(target).toRect().size();
        if (device.isEmpty()) return;
        if (_scaled.size() != device && !_failed) {
            QImageReader reader(_path);
            reader.setScaledSize(device);
            _scaled = reader.read();
            // A file that went bad since it was checked is drawn as black, not read again
            // at every paint.
            _failed = _scaled.isNull();
            _scaled.setDevicePixelRatio(double(device.width()) / target.width());
        }
        if (!_scaled.isNull()) p.drawImage(target.topLeft(), _scaled);
    }

private:
    QString _path;
    QSize _source_size;
    QImage _scaled;
    bool _failed = false;
};

} // namespace

Screen::Screen(const ScreenContext& ctx) : QWidget(ctx.canvas), _ctx(ctx) {
    setGeometry(0, 0, WIDTH, HEIGHT);
    // Every screen takes the shared theme when the font has loaded.
    if (_ctx.game.font_manager().has_font_loaded()) _ctx.theme.apply_to(this);
}

Screen::~Screen() = default;

GameManager& Screen::gm() const { return _ctx.game.game_manager(); }

bool Screen::fade_running() const { return gm().fade_blocks_input(); }

void Screen::mark_press_handled() { _ctx.host.mark_press_handled(); }

void Screen::tick(double dt) {
    _ticked = true;
    _timers.step(dt);
    _tweens.step(dt);
    frame_step(dt);
}

FrameDemand Screen::frame_demand() const {
    if (!_ticked) return FrameDemand::every_frame();
    FrameDemand d = _tweens.frame_demand() | _timers.frame_demand() | frame_step_demand();
    if (_refreshes) d |= FrameDemand::after(REFRESH_INTERVAL - _refresh_elapsed);
    return d;
}

void Screen::rebuild() { rebuild_showing(shown_state()); }

void Screen::rebuild_showing(std::string state) {
    _built_state = std::move(state);
    _followers.clear();
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (w == _background) continue;
        if (std::any_of(_kept.begin(), _kept.end(), [w](const QPointer<QWidget>& k) { return k == w; }))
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

std::string Screen::flag_marks(std::initializer_list<bool> flags) {
    std::string marks;
    marks.reserve(flags.size());
    for (const bool flag : flags)
        marks += flag ? '1' : '0';
    return marks;
}

namespace {

std::string record_digest(const json& player) {
    if (!player.is_object()) return std::to_string(std::hash<json>{}(player));
    std::size_t digest = player.size();
    for (auto it = player.begin(); it != player.end(); ++it) {
        if (it.key() == "last_exit_time") continue;
        const std::size_t h = std::hash<std::string>{}(it.key()) ^ (std::hash<json>{}(it.value()) << 1);
        digest ^= h + 0x9e3779b97f4a7c15ULL + (digest << 6) + (digest >> 2);
    }
    return std::to_string(digest);
}

} // namespace

std::string Screen::record_state() const {
    // Hashing a long-played hero costs milliseconds: while the record's revision stands, the
    // last digest holds. It is kept only when taken before anything in this frame could
    // still write through a reference into the record.
    const PlayerRecord& record = _ctx.game.player();
    if (_record_digest_kept && _record_digest_revision == record.revision()) return _record_digest;
    _record_digest = record_digest(record);
    _record_digest_revision = record.revision();
    _record_digest_kept = record.untouched_this_frame();
    return _record_digest;
}

bool Screen::refresh_due(double dt) {
    _refreshes = true;
    _refresh_elapsed += dt;
    if (_refresh_elapsed < REFRESH_INTERVAL) return false;
    _refresh_elapsed = 0.0;
    return true;
}

bool Screen::rebuild_each_second(double dt, bool held) {
    if (!refresh_due(dt)) return false;
    if (!held) {
        std::string state = shown_state();
        if (differs_from_build(state)) {
            rebuild_showing(std::move(state));
            return true;
        }
    }
    // Held or unchanged: the page stays, and only a text that moved is set again.
    update_followers();
    return !held;
}

bool Screen::shown_state_changed() const { return differs_from_build(shown_state()); }

bool Screen::differs_from_build(const std::string& state) const {
    return state.empty() || state != _built_state;
}

void Screen::follow_clock(std::function<void()> update) {
    if (!update) return;
    _followers.push_back(std::move(update));
    _followers.back()();
}

QLabel* Screen::follow_text(QLabel* label, std::function<std::string()> text, int min_px) {
    if (!label || !text) return label;
    follow_clock([label = QPointer<QLabel>(label), text = std::move(text), min_px,
                  font_px = label->font().pixelSize(), shown = std::optional<std::string>()]() mutable {
        if (!label) return;
        std::string now = text();
        if (shown == now) return;
        shown = std::move(now);
        const QString s = QString::fromStdString(*shown);
        if (min_px <= 0) return label->setText(s);
        // Fitted from the label's own size each time, so a shorter text grows back.
        if (label->font().pixelSize() != font_px) set_font_px(label, font_px);
        fit_label_text(label, s, min_px);
    });
    return label;
}

void Screen::update_followers() {
    for (const std::function<void()>& update : _followers)
        update();
}

void Screen::set_background(QWidget* w) {
    if (_background && _background != w) delete _background;
    _background = w;
    w->setGeometry(0, 0, WIDTH, HEIGHT);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->lower();
    w->show();
}

void Screen::set_background_color(const QColor& color) {
    set_background(new Panel(this, StyleBox::flat(color)));
}

bool Screen::set_background_image(const std::string& content_rel_path) {
    Storage& storage = _ctx.game.storage();
    QString path;
    QSize size;
    if (storage.content_exists(content_rel_path)) {
        path = QString::fromStdString(storage.content_path(content_rel_path));
        // The header says whether it is a picture and its size; the pixels wait for a paint.
        QImageReader reader(path);
        if (reader.canRead()) size = reader.size();
    }
    set_background(new PictureBackground(this, path, size));
    return !size.isEmpty();
}

void Screen::keep_across_rebuilds(QWidget* w) { _kept.emplace_back(w); }

} // namespace sy::ui
