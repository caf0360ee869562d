#pragma once
#include <string>

namespace sy {

// Playback by name for the screens that ask for music. This build has no music player:
// play_bgm returns at once and changes nothing, so the current track stays "".
class AudioManager {
public:
    void play_bgm(const std::string& bgm_name, double volume = 1.0) {
        (void)bgm_name;
        (void)volume;
    }
    void stop_bgm() { current_bgm_.clear(); }
    const std::string& current_bgm() const { return current_bgm_; }

private:
    std::string current_bgm_;
};

} // namespace sy
