#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ambience/audio_backend.h"

namespace sy {

class Log;
class Storage;

// Playback by name: music (which plays nothing in this build), short effects from a pool
// that grows to the largest number sounding at once, and one looping ambience (generic
// ambience or a weather loop). It keeps no settings and applies no switch: it plays what it
// is asked at the volume it is given. Play volumes are not clamped by the rules; the mixer
// can only take 0..1, so anything louder sounds at unity.
class AudioManager {
public:
    static constexpr std::size_t INITIAL_SFX_PLAYERS = 5;

    AudioManager(Storage& storage, Log& log);
    // The weather's loop in the content folder; "" for a weather without one (萤火虫之夜).
    static std::string weather_loop_file(const std::string& weather_name);
    // Makes the players on the backend (they replace any made before).
    void attach(AudioBackend& backend);

    void play_bgm(const std::string& bgm_name, double volume = 1.0);
    void stop_bgm();
    void pause_bgm();
    void resume_bgm();
    void set_bgm_volume(double volume);

    void play_sfx(const std::string& sfx_name, double volume = 1.0);
    void set_sfx_volume(double volume);
    void play_ui_sound(const std::string& sound_type);

    void play_ambient(const std::string& ambient_name, double volume = 1.0);
    void stop_ambient();
    void set_ambient_volume(double volume);
    // Asking twice for the same weather restarts its loop from the beginning.
    void play_weather_audio(const std::string& weather, double volume = 1.0);

    const std::string& current_bgm() const { return _current_bgm; }
    bool bgm_paused() const { return _bgm_paused; }
    double bgm_volume() const { return _bgm_volume; }
    double sfx_volume() const { return _sfx_volume; }
    double ambient_volume() const { return _ambient_volume; }
    std::size_t sfx_pool_size() const { return _sfx_players.size(); }

private:
    void loop_on_ambient(const std::string& rel, double volume);

    Storage& _storage;
    Log& _log;
    AudioBackend* _backend = nullptr;
    std::unique_ptr<SoundPlayer> _bgm_player;
    std::unique_ptr<SoundPlayer> _ambient_player;
    std::vector<std::unique_ptr<SoundPlayer>> _sfx_players;
    double _bgm_volume = 1.0;
    double _sfx_volume = 1.0;
    double _ambient_volume = 1.0;
    std::string _current_bgm;
    bool _bgm_paused = false;
};

} // namespace sy
