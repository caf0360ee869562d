#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sy::ui {

class DecoderFeed;

// One playback stream on the system's default sound output (ALSA's, which a sound server
// takes over where one runs), written from a thread of its own so the game's thread never
// waits on the device and is never woken for it. The feed is read on that thread, only
// between start() and stop() and under the stream's lock (see locked()). The stream keeps to
// real time, running ahead of it by at most its buffer, on a device that takes every sample
// at once too, and wakes once per half buffer.
class PcmOutput {
public:
    // Why a play ended by itself.
    enum class End { RanOut, Lost };

    // The default output for 16-bit interleaved samples at the rate and channel count;
    // null on a machine without one.
    static std::unique_ptr<PcmOutput> open(int sample_rate, int channels);
    ~PcmOutput();
    PcmOutput(const PcmOutput&) = delete;
    PcmOutput& operator=(const PcmOutput&) = delete;

    // Plays the feed from where it stands. ended runs on the stream's thread, once, when
    // the feed has run out and the output has played out what it held, or when the output
    // went away; a stop() before that means it never runs.
    void start(DecoderFeed& feed, std::function<void(End)> ended);
    // What the output holds is dropped; the feed is not read again once this returns.
    void stop();
    void suspend();
    void resume();
    void set_volume(double linear);
    // True from start() until stop() or the end.
    bool active() const;
    // How long what the output holds when full takes to play.
    std::int64_t buffer_ms() const { return _buffer_ms; }
    // Runs f while the stream cannot read the feed.
    template <class F> void locked(F&& f) {
        std::scoped_lock hold(_lock);
        f();
    }

private:
    enum class State { Stopped, Playing, Paused, Ended };
    struct Device;
    PcmOutput(std::unique_ptr<Device> device, int channels, std::int64_t buffer_ms);
    void run(const std::stop_token& stop);

    std::unique_ptr<Device> _device; // used on the stream's thread only, once it runs
    const int _channels;
    const std::int64_t _buffer_ms;
    mutable std::mutex _lock;
    std::condition_variable_any _wake;
    State _state = State::Stopped;
    std::uint64_t _play = 0; // counts starts and stops: an end is told only for the play it ends
    DecoderFeed* _feed = nullptr;
    std::function<void(End)> _ended;
    double _volume = 1.0;
    std::jthread _thread; // last: stopped and joined before the rest goes
};

} // namespace sy::ui
