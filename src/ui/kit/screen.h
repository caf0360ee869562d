#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/kit/one_shot_timers.h"
#include "ui/kit/tweens.h"

class QLabel;

namespace sy {
class Game;
class GameManager;
} // namespace sy

namespace sy::ui {

class MediaBackend;
class Panel;
class ScreenHost;
class Theme;

// What a screen is given when the host makes it.
struct ScreenContext {
    Game& game;
    const Theme& theme;
    MediaBackend& media;
    ScreenHost& host;
    QWidget* canvas;
};

// The base of every screen: a 540 x 960 widget on the canvas, with the shared theme
// already applied (when the font loaded), one full-screen background that survives every
// rebuild, and frame-driven tweens and timers that die with the screen.
//
// A screen builds its controls in build(), from its own page and popup flags; rebuild()
// removes every control but the background (and those kept) and calls build() again, so
// exactly one page or popup is drawn. Screens lay out in canvas coordinates only.
class Screen : public QWidget {
    Q_OBJECT
public:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;
    static constexpr double REFRESH_INTERVAL = 1.0;

    explicit Screen(const ScreenContext& ctx);
    ~Screen() override;

    // Called by the host.
    // Once a frame while shown: timers, tweens, then frame_step().
    void tick(double dt);
    // How soon the screen needs its next frame (see platform/frame_demand.h): its first
    // frame at once, then its tweens, its one-shot timers, its once-a-second refresh (once
    // frame_step has asked refresh_due) and what frame_step_demand() adds.
    FrameDemand frame_demand() const;
    // Once, after the screen is shown on the canvas (the place to start video or leave
    // at once).
    virtual void opened() {}
    // The handset's back button (Escape) and the window's close request, before the
    // platform acts on them (see ScreenHost::set_quit_on_close_request).
    virtual void on_back_request() {}
    virtual void on_close_request() {}

protected:
    virtual void frame_step(double dt) { (void)dt; }
    // What frame_step() needs beyond the kit's tweens, timers and refresh, which count by
    // themselves: every_frame() while it animates, after(s) for a countdown of its own.
    // Default: idle.
    virtual FrameDemand frame_step_demand() const { return FrameDemand::idle(); }
    // Builds every control but the background.
    virtual void build() {}
    // What build() would show now, as one value the once-a-second refresh compares with
    // the one of the last build: the refresh touches nothing while they are equal. It
    // must change whenever anything build() draws would (a text, a colour, a lit button,
    // a row). Empty, the default: not known, and every refresh rebuilds.
    virtual std::string shown_state() const { return {}; }
    // A shown_state() for a screen that draws only the player record and its own page
    // and popup flags (which change only with a rebuild): a digest of the record, leaving
    // out the exit stamp the auto-save writes and nothing shows.
    std::string record_state() const;
    // A shown_state()'s part for the page's flags: one mark each.
    static std::string flag_marks(std::initializer_list<bool> flags);
    // Drops every control but the background and the kept ones, then build() and shows what
    // it made. Safe to call from a control's own click handler (the old controls are taken
    // off the screen at once and deleted at the next event pass).
    void rebuild();
    // The once-a-second refresh of a shown screen: true once per second of frame time.
    bool refresh_due(double dt);
    // Once a second unless held (one of the screen's popups is up, and a rebuild would
    // close it), rebuilds when shown_state() differs from the last build's, and otherwise
    // runs what follows the clock. True when the refresh ran, whether or not anything had
    // changed.
    bool rebuild_each_second(double dt, bool held = false);
    // True when shown_state() is not known or differs from the one of the last build.
    bool shown_state_changed() const;
    // A part of the page that moves with the clock between rebuilds (a countdown, a growing
    // bar): update() runs now and at each refresh that rebuilds nothing, and sets its
    // controls itself, touching them only when they would change, so only they repaint.
    // What it sets stays out of shown_state(); the next rebuild drops it.
    void follow_clock(std::function<void()> update);
    // A label whose text follows the clock: set now and whenever text() differs from the
    // one shown. min_px above 0 fits each text to the label's width from its own font size
    // down, as fit_label_text does. Returns the label.
    QLabel* follow_text(QLabel* label, std::function<std::string()> text, int min_px = 0);
    // What an unchanged refresh does: everything that follows the clock brought up to it.
    void update_followers();

    // The one background: a colour, or a picture of the content folder fitted to the
    // width and centred over black (false and black when the picture is missing).
    void set_background_color(const QColor& color);
    bool set_background_image(const std::string& content_rel_path);
    QWidget* background() const { return _background; }
    // A control that survives rebuilds (e.g. a popup layer of its own).
    void keep_across_rebuilds(QWidget* w);

    // A faded change of screen is under way: its fade takes the taps, and the back button
    // waits for it too. A change that found no screen fades back in and frees the screen.
    bool fade_running() const;
    // Called while handling a press: the press did the screen's own thing, and makes no
    // tap sound.
    void mark_press_handled();

    Game& game() const { return _ctx.game; }
    GameManager& gm() const;
    const Theme& theme() const { return _ctx.theme; }
    MediaBackend& media() const { return _ctx.media; }
    ScreenHost& host() const { return _ctx.host; }
    Tweens& tweens() { return _tweens; }
    OneShotTimers& timers() { return _timers; }

private:
    void set_background(QWidget* w);
    void rebuild_showing(std::string state);
    // A state not known (empty), or not the last build's.
    bool differs_from_build(const std::string& state) const;

    ScreenContext _ctx;
    QPointer<QWidget> _background;
    std::vector<QPointer<QWidget>> _kept;
    Tweens _tweens;
    OneShotTimers _timers;
    std::string _built_state;
    // record_state()'s last digest and the record's revision it holds for.
    mutable std::string _record_digest;
    mutable std::uint64_t _record_digest_revision = 0;
    mutable bool _record_digest_kept = false;
    std::vector<std::function<void()>> _followers;
    double _refresh_elapsed = 0.0;
    bool _refreshes = false;
    bool _ticked = false;
};

} // namespace sy::ui
