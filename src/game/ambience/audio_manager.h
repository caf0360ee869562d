#pragma once
#include <string>

namespace sy {

class Log;
class Storage;

// The audio service, as the rules see it: the music by name and the ambience player on the
// "Ambient" bus with the loop it plays now and how often it was started from the beginning.
// It keeps no settings; the UI's audio layer plays what it holds.
class AudioManager {
public:
    AudioManager(Storage& storage, Log& log) : storage_(storage), log_(log) {}

    // This build has no music player: play_bgm returns at once and changes nothing, so the
    // current track stays "".
    void play_bgm(const std::string& bgm_name, double volume = 1.0) {
        (void)bgm_name;
        (void)volume;
    }
    void stop_bgm() { current_bgm_.clear(); }
    const std::string& current_bgm() const { return current_bgm_; }

    // The weather's loop in the content folder; "" for a weather without one (萤火虫之夜).
    static std::string weather_loop_file(const std::string& weather_name);

    // Loops the weather's file from its beginning, also when it plays already. An unknown
    // weather or a missing file is logged and leaves the player as it was.
    void play_weather_audio(const std::string& weather_name, double volume = 1.0);

    const std::string& ambient_file() const { return ambient_file_; }
    double ambient_volume() const { return ambient_volume_; }
    int ambient_starts() const { return ambient_starts_; }

private:
    Storage& storage_;
    Log& log_;
    std::string current_bgm_;
    std::string ambient_file_;
    double ambient_volume_ = 1.0;
    int ambient_starts_ = 0;
};

} // namespace sy
