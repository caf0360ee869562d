#pragma once
#include <string>
#include <variant>

#include "platform/json.h"

namespace sy {

// What a screen plays after a step or a command; drained with BattleEngine::drain_events.

// A line entering the shown log, as logged (colour tags in; see battle_log.h for the
// display form). Lines logged while the view is torn down arrive when it is built again.
struct LogLineEvent {
    std::string text;
};
// The view was torn down for a popup: the shown log lines are gone and every running
// animation of the battle view stops where it stands.
struct ViewTornDownEvent {};
// The battle view was built (again).
struct ViewBuiltEvent {};
// A short cue, a path under the content folder ("assets/audio/bgm/parry_hint.mp3").
struct SoundEvent {
    std::string path;
};
// The handset vibrated (the engine has already asked the vibrator).
struct VibrateEvent {
    int duration_ms = 0;
};
// Flashes, bursts, glows and the like; kind and data are the rule's own.
struct VisualEvent {
    std::string kind;
    json data = json::object();
};
// Leave the battle for a screen by name ("exploration", "abyss", ...).
struct SceneChangeEvent {
    std::string screen;
    bool with_fade = true;
};

using BattleEvent = std::variant<LogLineEvent, ViewTornDownEvent, ViewBuiltEvent, SoundEvent, VibrateEvent,
                                 VisualEvent, SceneChangeEvent>;

} // namespace sy
