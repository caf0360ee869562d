/*
 * Supplies the silent default backend, whose players accept a file but ignore the playback
 * commands, and bounds volumes for players that do sound.
 */
#include "game/ambience/audio_backend.h"

#include <algorithm>

namespace sy {

namespace {

class SilentPlayer final : public SoundPlayer {
public:
    bool load(const std::string& abs_path) override {
        _source = abs_path;
        return true;
    }
    void set_looping(bool) override {}
    void set_volume(double) override {}
    void play() override {}
    void stop() override {}
    void pause() override {}
    void resume() override {}
    // Stays false even after play(), so a pool searching for an idle player finds its first one
    // again and does not grow.
    bool is_playing() const override { return false; }
    const std::string& source() const override { return _source; }

private:
    std::string _source;
};

} // namespace

std::unique_ptr<SoundPlayer> SilentAudioBackend::create_player(AudioBus) {
    return std::make_unique<SilentPlayer>();
}

double output_gain(double linear_volume) {
    if (!(linear_volume > 0.0)) return 0.0; // also NaN
    return std::min(linear_volume, 1.0);
}

} // namespace sy
