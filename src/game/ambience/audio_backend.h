#pragma once
#include <memory>
#include <string>

namespace sy {

// The mixer groups a player belongs to. Every group's gain stays 1.0 in this build, so a
// player sounds at its own volume.
enum class AudioBus { Master, Music, Ambient, Sfx };

// One player of sound: a file, looped or once, at a linear volume.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // False when the file cannot be used; the player then keeps what it held.
    virtual bool load(const std::string& abs_path) = 0;
    virtual void set_looping(bool loop) = 0;
    // Linear 0..1; the caller clamps.
    virtual void set_volume(double linear) = 0;
    // From the beginning, cutting off what still sounds.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool is_playing() const = 0;
    virtual const std::string& source() const = 0;
};

// Makes players: the UI's own decoders in the game, a recording fake in tests, silence by
// default.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::unique_ptr<SoundPlayer> create_player(AudioBus bus) = 0;
};

class SilentAudioBackend final : public AudioBackend {
public:
    std::unique_ptr<SoundPlayer> create_player(AudioBus bus) override;
};

// A level in decibels (20 × log10) turned back into the linear gain a mixer takes, held to
// 0..1: 0 mutes outright (no -inf), and levels above unity cannot be produced.
double output_gain(double linear_volume);

} // namespace sy
