#pragma once
#include <string>

namespace sy {

// What routing needs of whoever draws screens: the UI's screen host in the game, a
// recording stand-in in tests. A path that names no screen leaves the shown one in place.
class SceneHost {
public:
    virtual ~SceneHost() = default;
    // Replace the shown screen (at the end of the frame).
    virtual void request_switch(const std::string& scene_path) = 0;
    // Path of the screen shown now, "" when none.
    virtual std::string shown_scene_path() const = 0;
};

// Keeps the last asked-for path as the shown one; used when no window exists.
class HeadlessSceneHost final : public SceneHost {
public:
    void request_switch(const std::string& scene_path) override {
        _shown = scene_path;
        ++_switches;
    }
    std::string shown_scene_path() const override { return _shown; }
    int switches() const { return _switches; }
    void set_shown(const std::string& path) { _shown = path; }

private:
    std::string _shown;
    int _switches = 0;
};

} // namespace sy
