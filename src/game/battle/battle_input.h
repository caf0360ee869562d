#pragma once
#include <string>

namespace sy {

// The buttons of the dispatcher's popups (outcome.cpp, drops.cpp answer them).
enum class PopupButton {
    ConfirmEscape,
    CancelEscape,
    VictoryConfirm,
    DefeatConfirm,
    PigeonEndConfirm,
    FloorNextConfirm,
    FloorNextExit,
    ConfirmWhip,
    CancelWhip,
    WhipEndConfirm,
    WhipEndCancel,
    WhipBody,      // 鞭尸 on the drop popups
    DropsConfirm,  // the drop list's close
    NoDropConfirm, // "nothing dropped" close
};

// Popups drawn over the running view; they leave the clock running.
enum class Overlay { PlayerAttributes, MonsterAttributes, RelicDetail };

enum class ParryButton { Right, Left };

// A pointer event in canvas coordinates, seen before any control.
struct PointerEvent {
    enum class Kind { Press, Release, Motion } kind = Kind::Press;
    double x = 0.0;
    double y = 0.0;
    bool primary = true;
};

} // namespace sy
