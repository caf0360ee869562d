#include "ui/audio/pcm_output.h"

#include <alsa/asoundlib.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "ui/audio/decoder_feed.h"

namespace sy::ui {

namespace {

// What the output holds: long enough not to run dry while the game's thread is busy.
constexpr unsigned LATENCY_US = 100000;
// Written a piece at a time, so a stop or a pause is heard within a few milliseconds.
constexpr int CHUNK_MS = 10;
constexpr auto PLAY_OUT_POLL = std::chrono::milliseconds(10);
// The longest the stream's thread waits for room on the device before it looks again.
constexpr int WAIT_MS = 10;

// A machine without sound says so once per try on the error stream; silence is the answer.
void quiet(const char*, int, const char*, int, const char*, ...) {}

} // namespace

struct PcmOutput::Device {
    snd_pcm_t* pcm = nullptr;
    int sample_rate = 0;
    bool can_pause = false;
    ~Device() {
        if (pcm) snd_pcm_close(pcm);
    }
};

std::unique_ptr<PcmOutput> PcmOutput::open(int sample_rate, int channels) {
    static std::once_flag quieted;
    std::call_once(quieted, [] { snd_lib_error_set_handler(quiet); });
    if (sample_rate <= 0 || channels <= 0) return nullptr;
    auto device = std::make_unique<Device>();
    device->sample_rate = sample_rate;
    // Never blocking: a device that stops taking samples must not hold the stream's thread,
    // which a stop or the game's end waits for.
    if (snd_pcm_open(&device->pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        device->pcm = nullptr;
        return nullptr;
    }
    // Converted to what the device takes (rate, channels) by ALSA itself.
    if (snd_pcm_set_params(device->pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                           static_cast<unsigned>(channels), static_cast<unsigned>(sample_rate), 1,
                           LATENCY_US) < 0)
        return nullptr;
    snd_pcm_uframes_t buffer = 0, period = 0;
    if (snd_pcm_get_params(device->pcm, &buffer, &period) < 0) buffer = 0;
    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_hw_params_alloca(&hw);
    if (snd_pcm_hw_params_current(device->pcm, hw) == 0)
        device->can_pause = snd_pcm_hw_params_can_pause(hw) == 1;
    const auto buffer_ms = static_cast<std::int64_t>(buffer) * 1000 / sample_rate;
    return std::unique_ptr<PcmOutput>(new PcmOutput(std::move(device), channels, buffer_ms));
}

PcmOutput::PcmOutput(std::unique_ptr<Device> device, int channels, std::int64_t buffer_ms)
    : device_(std::move(device)), channels_(channels), buffer_ms_(buffer_ms) {
    thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

PcmOutput::~PcmOutput() {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
}

void PcmOutput::start(DecoderFeed& feed, std::function<void(End)> ended) {
    {
        std::scoped_lock hold(lock_);
        feed_ = &feed;
        ended_ = std::move(ended);
        state_ = State::Playing;
        ++play_;
    }
    wake_.notify_all();
}

void PcmOutput::stop() {
    {
        std::scoped_lock hold(lock_);
        feed_ = nullptr;
        ended_ = nullptr;
        state_ = State::Stopped;
        ++play_;
    }
    wake_.notify_all();
}

void PcmOutput::suspend() {
    {
        std::scoped_lock hold(lock_);
        if (state_ != State::Playing) return;
        state_ = State::Paused;
    }
    wake_.notify_all();
}

void PcmOutput::resume() {
    {
        std::scoped_lock hold(lock_);
        if (state_ != State::Paused) return;
        state_ = State::Playing;
    }
    wake_.notify_all();
}

void PcmOutput::set_volume(double linear) {
    std::scoped_lock hold(lock_);
    volume_ = std::clamp(linear, 0.0, 1.0);
}

bool PcmOutput::active() const {
    std::scoped_lock hold(lock_);
    return state_ == State::Playing || state_ == State::Paused;
}

void PcmOutput::run(const std::stop_token& stop) {
#ifdef __linux__
    pthread_setname_np(pthread_self(), "sound output");
#endif
    snd_pcm_t* pcm = device_->pcm;
    const auto chunk_frames = static_cast<std::size_t>(std::max(1, device_->sample_rate * CHUNK_MS / 1000));
    const auto frame_bytes = static_cast<qint64>(sizeof(std::int16_t)) * channels_;
    std::vector<std::int16_t> chunk(chunk_frames * static_cast<std::size_t>(channels_));
    State applied = State::Stopped; // what the device was last put in
    std::uint64_t applied_play = 0; // the start or stop it was put in for
    bool device_paused = false;
    // Ends the given play by itself, unless a stop or another start came first.
    const auto end = [&](End why, std::uint64_t play) {
        std::unique_lock hold(lock_);
        if (state_ != State::Playing || play_ != play) return;
        state_ = State::Ended;
        std::function<void(End)> ended = std::move(ended_);
        ended_ = nullptr;
        feed_ = nullptr;
        hold.unlock();
        if (ended) ended(why);
    };
    for (;;) {
        std::unique_lock hold(lock_);
        if (!wake_.wait(hold, stop, [&] {
                return state_ == State::Playing || state_ != applied || play_ != applied_play;
            }))
            return;
        const State want = state_;
        const std::uint64_t play = play_;
        if (play != applied_play) {
            // Stopped, or started anew: what the device still holds of before is dropped.
            hold.unlock();
            snd_pcm_drop(pcm);
            snd_pcm_prepare(pcm);
            device_paused = false;
            applied = State::Stopped;
            applied_play = play;
            continue;
        }
        if (want != State::Playing) {
            hold.unlock();
            if (want == State::Paused && device_->can_pause && !device_paused)
                device_paused = snd_pcm_pause(pcm, 1) == 0;
            if (want != State::Paused || !device_paused) {
                // A pause that cannot hold the device loses what it holds.
                snd_pcm_drop(pcm);
                snd_pcm_prepare(pcm);
                device_paused = false;
            }
            applied = want;
            continue;
        }
        if (applied != State::Playing && device_paused) {
            snd_pcm_pause(pcm, 0);
            device_paused = false;
        }
        applied = State::Playing;
        const qint64 got = feed_->read(reinterpret_cast<char*>(chunk.data()),
                                       static_cast<qint64>(chunk_frames) * frame_bytes);
        const double volume = volume_;
        hold.unlock();

        if (got <= 0) {
            // The feed has run out: what the device holds plays out, then the play has ended.
            // A sound shorter than the output's buffer has not started yet.
            if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm);
            for (;;) {
                snd_pcm_sframes_t delay = 0;
                if (snd_pcm_state(pcm) != SND_PCM_STATE_RUNNING || snd_pcm_delay(pcm, &delay) < 0 ||
                    delay <= 0)
                    break;
                std::unique_lock wait(lock_);
                if (wake_.wait_for(wait, stop, PLAY_OUT_POLL,
                                   [&] { return state_ != State::Playing || play_ != play; }))
                    break;
                if (stop.stop_requested()) return;
            }
            end(End::RanOut, play);
            continue;
        }
        const auto frames = static_cast<snd_pcm_uframes_t>(got / frame_bytes);
        const std::size_t samples = frames * static_cast<std::size_t>(channels_);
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
                std::scoped_lock still(lock_);
                if (state_ != State::Playing || play_ != play) break;
            }
            snd_pcm_sframes_t wrote = snd_pcm_writei(pcm, at, left);
            if (wrote == -EAGAIN) {
                snd_pcm_wait(pcm, WAIT_MS);
                continue;
            }
            // An underrun (the game stalled) or a suspended device is taken up again.
            if (wrote < 0) wrote = snd_pcm_recover(pcm, static_cast<int>(wrote), 1);
            if (wrote < 0) {
                end(End::Lost, play);
                break;
            }
            at += static_cast<std::size_t>(wrote) * static_cast<std::size_t>(channels_);
            left -= static_cast<snd_pcm_uframes_t>(wrote);
        }
    }
}

} // namespace sy::ui
