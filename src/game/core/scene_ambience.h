#pragma once
#include <string>

namespace sy {

// What GameManager asks of the ambience (sounds, snow video, weather particles, the parry
// vibration) at its own moments. The ambience lives in a folder above this one, so the
// manager holds it through this face only.
class SceneAmbience {
public:
    virtual ~SceneAmbience() = default;
    // The ambience's steps of the privacy-dependent start-up, in their order.
    virtual void init_systems() = 0;
    // A screen change was asked for: music and weather sound follow it at once.
    virtual void scene_requested(const std::string& scene_path) = 0;
    // The screen is shown (end of the frame, or the end of a fade's switch): its snow video
    // and particles.
    virtual void scene_shown(const std::string& scene_path) = 0;
    // The season clock was started from the record: the snow switch of its settings.
    virtual void season_system_started() = 0;
    // A loaded slot's settings take effect (the parry and the tap sound).
    virtual void reload_settings_from_save() = 0;
    // Every setting of the record, after a load or a new game.
    virtual void reload_all_settings() = 0;
};

} // namespace sy
