#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ambience/audio_backend.h"

namespace sy::test {

// A silent player that remembers what it was told. A sound plays until stopped or until
// the test calls finish().
class RecordingPlayer final : public SoundPlayer {
public:
    explicit RecordingPlayer(AudioBus bus) : bus(bus) {}
    bool load(const std::string& abs_path) override {
        _source = abs_path;
        ++loads;
        return true;
    }
    void set_looping(bool loop) override { looping = loop; }
    void set_volume(double linear) override { volume = linear; }
    void play() override {
        _playing = true;
        ++plays;
    }
    void stop() override { _playing = false; }
    void pause() override { _playing = false; }
    void resume() override { _playing = true; }
    bool is_playing() const override { return _playing; }
    const std::string& source() const override { return _source; }
    void finish() { _playing = false; }

    AudioBus bus;
    bool looping = false;
    double volume = 1.0;
    int plays = 0;
    int loads = 0;

private:
    bool _playing = false;
    std::string _source;
};

class RecordingAudio final : public AudioBackend {
public:
    std::unique_ptr<SoundPlayer> create_player(AudioBus bus) override {
        auto p = std::make_unique<RecordingPlayer>(bus);
        made.push_back(p.get());
        return p;
    }
    // The players made on a bus, oldest first (valid while their owner lives).
    std::vector<RecordingPlayer*> on(AudioBus bus) const {
        std::vector<RecordingPlayer*> out;
        for (RecordingPlayer* p : made)
            if (p->bus == bus) out.push_back(p);
        return out;
    }
    std::vector<RecordingPlayer*> made;
};

} // namespace sy::test
