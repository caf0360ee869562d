#pragma once
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/test_game.h"
#include "ui/audio/null_media_backend.h"
#include "ui/kit/qt_font_probe.h"
#include "ui/kit/screen_host.h"

class QAbstractButton;

namespace sy::test {

// A whole game behind the Qt screen host, on the offscreen platform: the test game's
// temporary folders, manual clock and captured log, silent media, real fonts and every
// screen registered. Content fixtures go through tg().write_content() before start()
// or open().
//
//   UiHarness h;
//   h.open("save_select");
//   h.tap_button("存档 1 - 新存档");
//   EXPECT_EQ(h.screen_name(), "character_creation");
class UiHarness {
public:
    explicit UiHarness(Content content = Content::Shipped);
    ~UiHarness();

    TestGame& tg() { return _tg; }
    Game& game() { return _tg.game(); }
    GameManager& gm() { return _tg.gm(); }
    CaptureLog& log() { return _tg.log(); }
    PlayerRecord& player() { return _tg.player(); }
    ui::NullMediaBackend& media() { return _media; }
    ui::ScreenHost& host();

    // Start-up as the game runs it, then the first screen.
    void start();
    // Start-up, then straight to the named screen (skips the boot road); after_start runs
    // between the two (e.g. to name the slot in play).
    void open(const std::string& screen_name, const std::function<void()>& after_start = {});
    // Advances the clock and runs n frames of dt seconds through the host.
    void frames(int n, double dt = 1.0 / 60.0);
    // See TestGame::settle_saves.
    void settle_saves() { _tg.settle_saves(); }
    // Runs frames until pred holds or max_seconds of game time pass.
    bool run_until(const std::function<bool()>& pred, double max_seconds, double dt = 1.0 / 60.0);

    ui::Screen* screen();
    template <class S> S* screen_as() { return dynamic_cast<S*>(screen()); }
    // Screen name of the shown screen ("" when none).
    std::string screen_name();

    // Visible buttons of the shown screen, in creation order; the one with this text.
    std::vector<QAbstractButton*> buttons();
    QAbstractButton* button(const QString& text);
    // Texts of the visible labels, rich labels and buttons.
    QStringList texts();
    bool has_text(const QString& text);

    // A tap as the player makes it: press and release at a canvas point, given to the
    // topmost control there (so layers above, and a running fade, take it).
    void tap_at(QPoint canvas_pos);
    void tap(QWidget* w);
    // A finger put down and held at a canvas point; release() lifts it over the same control
    // (as the platform sends the release to the control that took the press).
    void press_at(QPoint canvas_pos);
    void release();
    // Two quick taps at one point, as the platform reports them: press, release, double
    // click, release, each given to whatever is topmost there by then.
    void double_tap_at(QPoint canvas_pos);
    void double_tap(QWidget* w);
    // Taps the visible button with this text; false when there is none.
    bool tap_button(const QString& text);
    // Press at from, move in steps to to, release there.
    void drag(QPoint from, QPoint to, int steps = 8);

    // Writes the canvas as a PNG into the tests' snapshot folder; the file's path.
    std::string snapshot(const std::string& name);

private:
    QWidget* target_at(QPoint canvas_pos);

    TestGame _tg;
    ui::NullMediaBackend _media;
    ui::QtFontProbe _font_probe;
    std::unique_ptr<ui::ScreenHost> _host;
    QPointer<QWidget> _held;
    QPoint _held_at;
};

} // namespace sy::test
