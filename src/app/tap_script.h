#pragma once
#include <QObject>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace sy::ui {
class GameApp;
} // namespace sy::ui

namespace sy {

// How a test plays the built game where no input reaches it (the offscreen platform): the
// environment's SHUANGYU_TAP_SCRIPT lists, separated by '|', the texts of the controls to
// tap in turn. Each tap waits for a shown control with that text (and for no screen fade),
// brings it into view in its list, and taps whatever lies at its middle, as a finger would.
// A control that does not come within 30 s ends the game with status 3.
class TapScript final : public QObject {
public:
    static constexpr const char* VARIABLE = "SHUANGYU_TAP_SCRIPT";
    static constexpr int GAVE_UP = 3;

    TapScript(ui::GameApp& app, const QString& script);

private:
    void step();
    QWidget* find_control(const QString& text) const;

    ui::GameApp& _app;
    QStringList _texts;
    QTimer _timer;
    int _waited_ms = 0;
};

} // namespace sy
