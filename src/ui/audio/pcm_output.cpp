#include "ui/audio/pcm_output.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "ui/audio/decoder_feed.h"
#include "ui/audio/sound_libraries.h"

namespace sy::ui {

namespace {

// What the output holds: long enough not to run dry while the game's thread is busy.
constexpr unsigned LATENCY_US = 100000;
// Written a piece at a time, so a stop or a pause is heard within a few milliseconds.
constexpr int CHUNK_MS = 10;
// A full output is topped up again once it is down to half: one wake-up per half buffer.
constexpr int REFILL_SHARE = 2;

using Clock = std::chrono::steady_clock;

// The stream's own count of real time, for a device that takes every sample at once (a null
// device, some containers): from the first frame written, what was written may run ahead of
// the time passed by at most the output's buffer, as on a device that plays it.
class Pace {
public:
    explicit Pace(int sample_rate) : _rate(sample_rate) {}
    void reset() { _running = false; }
    void wrote(std::int64_t frames, Clock::time_point now) {
        if (!_running) {
            _running = true;
            _origin = now;
            _frames = 0;
        }
        _frames += frames;
    }
    // Frames written that real time has not reached yet; below zero when behind.
    std::int64_t ahead(Clock::time_point now) const {
        if (!_running) return 0;
        const double passed = std::chrono::duration<double>(now - _origin).count();
        return _frames - static_cast<std::int64_t>(passed * _rate);
    }
    // When only `left` frames of what was written are still ahead of real time.
    Clock::time_point due(std::int64_t left) const {
        return _origin + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(double(_frames - left) / _rate));
    }
    // A paused device holds what it had: the count stands still for as long.
    void held_for(Clock::duration paused) { _origin += paused; }

private:
    int _rate;
    bool _running = false;
    Clock::time_point _origin;
    std::int64_t _frames = 0;
};

// A machine without sound says so once per try on the error stream; silence is the answer.
void quiet(const char*, int, const char*, int, const char*, ...) {}

} // namespace

struct PcmOutput::Device {
    const AlsaLibrary* alsa = nullptr;
    snd_pcm_t* pcm = nullptr;
    int sample_rate = 0;
    snd_pcm_sframes_t buffer_frames = 0;
    bool can_pause = false;
    // It tells how much it still holds, or refuses samples when full: it keeps its own
    // time. A device that does neither is paced by the stream's clock.
    bool keeps_time = false;
    // Frames written that have not been played yet, as the device counts them.
    snd_pcm_sframes_t held() const {
        const snd_pcm_sframes_t room = alsa->pcm_avail(pcm);
        return room < 0 ? 0 : std::max<snd_pcm_sframes_t>(0, buffer_frames - room);
    }
    ~Device() {
        if (pcm) alsa->pcm_close(pcm);
    }
};

std::unique_ptr<PcmOutput> PcmOutput::open(int sample_rate, int channels) {
    // Without the library there is no sound, as on a machine without a device.
    const AlsaLibrary* alsa = AlsaLibrary::shared();
    if (!alsa) return nullptr;
    static std::once_flag quieted;
    std::call_once(quieted, [alsa] { alsa->lib_error_set_handler(quiet); });
    if (sample_rate <= 0 || channels <= 0) return nullptr;
    auto device = std::make_unique<Device>();
    device->alsa = alsa;
    device->sample_rate = sample_rate;
    // Never blocking: a device that stops taking samples must not hold the stream's thread,
    // which a stop or the game's end waits for.
    if (alsa->pcm_open(&device->pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        device->pcm = nullptr;
        return nullptr;
    }
    // Converted to what the device takes (rate, channels) by ALSA itself.
    if (alsa->pcm_set_params(device->pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                             static_cast<unsigned>(channels), static_cast<unsigned>(sample_rate), 1,
                             LATENCY_US) < 0)
        return nullptr;
    snd_pcm_uframes_t buffer = 0, period = 0;
    if (alsa->pcm_get_params(device->pcm, &buffer, &period) < 0) buffer = 0;
    device->buffer_frames = static_cast<snd_pcm_sframes_t>(buffer);
    snd_pcm_hw_params_t* hw = nullptr;
    if (alsa->pcm_hw_params_malloc(&hw) == 0) {
        if (alsa->pcm_hw_params_current(device->pcm, hw) == 0)
            device->can_pause = alsa->pcm_hw_params_can_pause(hw) == 1;
        alsa->pcm_hw_params_free(hw);
    }
    const auto buffer_ms = static_cast<std::int64_t>(buffer) * 1000 / sample_rate;
    return std::unique_ptr<PcmOutput>(new PcmOutput(std::move(device), channels, buffer_ms));
}

PcmOutput::PcmOutput(std::unique_ptr<Device> device, int channels, std::int64_t buffer_ms)
    : _device(std::move(device)), _channels(channels), _buffer_ms(buffer_ms) {
    _thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

PcmOutput::~PcmOutput() {
    _thread.request_stop();
    if (_thread.joinable()) _thread.join();
}

void PcmOutput::start(DecoderFeed& feed, std::function<void(End)> ended) {
    {
        std::scoped_lock hold(_lock);
        _feed = &feed;
        _ended = std::move(ended);
        _state = State::Playing;
        ++_play;
    }
    _wake.notify_all();
}

void PcmOutput::stop() {
    {
        std::scoped_lock hold(_lock);
        _feed = nullptr;
        _ended = nullptr;
        _state = State::Stopped;
        ++_play;
    }
    _wake.notify_all();
}

void PcmOutput::suspend() {
    {
        std::scoped_lock hold(_lock);
        if (_state != State::Playing) return;
        _state = State::Paused;
    }
    _wake.notify_all();
}

void PcmOutput::resume() {
    {
        std::scoped_lock hold(_lock);
        if (_state != State::Paused) return;
        _state = State::Playing;
    }
    _wake.notify_all();
}

void PcmOutput::set_volume(double linear) {
    std::scoped_lock hold(_lock);
    _volume = std::clamp(linear, 0.0, 1.0);
}

bool PcmOutput::active() const {
    std::scoped_lock hold(_lock);
    return _state == State::Playing || _state == State::Paused;
}

void PcmOutput::run(const std::stop_token& stop) {
#ifdef __linux__
    pthread_setname_np(pthread_self(), "sound output");
#endif
    Device& device = *_device;
    const AlsaLibrary* alsa = device.alsa;
    snd_pcm_t* pcm = device.pcm;
    const int rate = device.sample_rate;
    const auto chunk_frames = static_cast<std::size_t>(std::max(1, rate * CHUNK_MS / 1000));
    const auto frame_bytes = static_cast<qint64>(sizeof(std::int16_t)) * _channels;
    std::vector<std::int16_t> chunk(chunk_frames * static_cast<std::size_t>(_channels));
    const std::int64_t buffer_frames =
        std::max<std::int64_t>(device.buffer_frames, static_cast<std::int64_t>(chunk_frames));
    const std::int64_t refill_at = buffer_frames / REFILL_SHARE;
    const auto frames_time = [rate](std::int64_t frames) {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(frames) / rate));
    };
    Pace pace(rate);
    Clock::time_point paused_at;
    State applied = State::Stopped; // what the device was last put in
    std::uint64_t applied_play = 0; // the start or stop it was put in for
    bool device_paused = false;
    const auto drop = [&] {
        alsa->pcm_drop(pcm);
        alsa->pcm_prepare(pcm);
        device_paused = false;
        pace.reset();
    };
    // Ends the given play by itself, unless a stop or another start came first.
    const auto end = [&](End why, std::uint64_t play) {
        std::unique_lock hold(_lock);
        if (_state != State::Playing || _play != play) return;
        _state = State::Ended;
        std::function<void(End)> ended = std::move(_ended);
        _ended = nullptr;
        _feed = nullptr;
        hold.unlock();
        if (ended) ended(why);
    };
    // Sleeps until `until`, or less when the play is paused, stopped or played anew; false
    // when the stream is to stop.
    const auto sleep_until = [&](std::uint64_t play, Clock::time_point until) {
        std::unique_lock hold(_lock);
        _wake.wait_until(hold, stop, until, [&] { return _state != State::Playing || _play != play; });
        return !stop.stop_requested();
    };
    for (;;) {
        std::unique_lock hold(_lock);
        if (!_wake.wait(hold, stop, [&] {
                return _state == State::Playing || _state != applied || _play != applied_play;
            }))
            return;
        const State want = _state;
        const std::uint64_t play = _play;
        if (play != applied_play) {
            // Stopped, or started anew: what the device still holds of before is dropped.
            hold.unlock();
            drop();
            applied = State::Stopped;
            applied_play = play;
            continue;
        }
        if (want != State::Playing) {
            hold.unlock();
            if (want == State::Paused && device.can_pause && !device_paused) {
                device_paused = alsa->pcm_pause(pcm, 1) == 0;
                if (device_paused) paused_at = Clock::now();
            }
            // A pause that cannot hold the device loses what it holds.
            if (want != State::Paused || !device_paused) drop();
            applied = want;
            continue;
        }
        if (applied != State::Playing && device_paused) {
            alsa->pcm_pause(pcm, 0);
            device_paused = false;
            pace.held_for(Clock::now() - paused_at);
        }
        applied = State::Playing;
        if (!device.keeps_time) {
            const Clock::time_point now = Clock::now();
            const std::int64_t ahead = pace.ahead(now);
            // Fallen far behind (the machine was too busy to run the stream): the count
            // starts anew instead of racing to catch up.
            if (ahead < -buffer_frames) pace.reset();
            if (ahead + static_cast<std::int64_t>(chunk_frames) > buffer_frames) {
                hold.unlock();
                if (!sleep_until(play, pace.due(refill_at))) return;
                continue;
            }
        }
        const qint64 got = _feed->read(reinterpret_cast<char*>(chunk.data()),
                                       static_cast<qint64>(chunk_frames) * frame_bytes);
        const double volume = _volume;
        hold.unlock();

        if (got <= 0) {
            // The feed has run out: what the device holds plays out, then the play has ended.
            // A sound shorter than the output's buffer has not started yet.
            if (alsa->pcm_state(pcm) == SND_PCM_STATE_PREPARED) alsa->pcm_start(pcm);
            for (;;) {
                const Clock::time_point now = Clock::now();
                std::int64_t left = 0;
                if (!device.keeps_time) {
                    left = pace.ahead(now);
                } else {
                    snd_pcm_sframes_t delay = 0;
                    if (alsa->pcm_state(pcm) == SND_PCM_STATE_RUNNING && alsa->pcm_delay(pcm, &delay) == 0)
                        left = delay;
                }
                if (left <= 0) break;
                if (!sleep_until(play, now + frames_time(std::min(left, buffer_frames)))) return;
                std::scoped_lock still(_lock);
                if (_state != State::Playing || _play != play) break;
            }
            end(End::RanOut, play);
            continue;
        }
        const auto frames = static_cast<snd_pcm_uframes_t>(got / frame_bytes);
        const std::size_t samples = frames * static_cast<std::size_t>(_channels);
        if (volume < 1.0) {
            for (std::size_t i = 0; i < samples; ++i)
                chunk[i] = static_cast<std::int16_t>(std::lround(chunk[i] * volume));
        }
        const std::int16_t* at = chunk.data();
        snd_pcm_uframes_t left = frames;
        while (left > 0) {
            if (stop.stop_requested()) return;
            {
                // Paused, stopped or played anew while the device was full: the rest of the
                // piece goes with what it holds.
                std::scoped_lock still(_lock);
                if (_state != State::Playing || _play != play) break;
            }
            snd_pcm_sframes_t wrote = alsa->pcm_writei(pcm, at, left);
            if (wrote == -EAGAIN) {
                // Full by the device's own count: it keeps its own time. Topped up again once
                // it is down to half (a device that says it has room and still refuses is
                // asked again a little later, not at once).
                device.keeps_time = true;
                if (alsa->pcm_state(pcm) == SND_PCM_STATE_PREPARED) alsa->pcm_start(pcm);
                const std::int64_t over = std::max<std::int64_t>(0, device.held() - refill_at);
                const auto wait =
                    std::max<Clock::duration>(frames_time(over), std::chrono::milliseconds(CHUNK_MS / 2));
                if (!sleep_until(play, Clock::now() + wait)) return;
                continue;
            }
            // An underrun (the game stalled) or a suspended device is taken up again.
            if (wrote < 0) {
                wrote = alsa->pcm_recover(pcm, static_cast<int>(wrote), 1);
                pace.reset();
            }
            if (wrote < 0) {
                end(End::Lost, play);
                break;
            }
            at += static_cast<std::size_t>(wrote) * static_cast<std::size_t>(_channels);
            left -= static_cast<snd_pcm_uframes_t>(wrote);
            pace.wrote(wrote, Clock::now());
            if (!device.keeps_time) {
                snd_pcm_sframes_t delay = 0;
                if (alsa->pcm_delay(pcm, &delay) == 0 && delay > 0) device.keeps_time = true;
            }
        }
    }
}

} // namespace sy::ui
