#include "ui/audio/sink_sound.h"

#include <algorithm>
#include <filesystem>

#include "ui/audio/audio_decoder.h"
#include "ui/audio/decoder_feed.h"

namespace sy::ui {

SinkSound::SinkSound() {
    _end_clock.setSingleShot(true);
    connect(&_end_clock, &QTimer::timeout, this, [this] { finish(); });
    _drained.setSingleShot(true);
    connect(&_drained, &QTimer::timeout, this, [this] {
        if (!_playing) stop();
    });
}

SinkSound::~SinkSound() { stop(); }

bool SinkSound::load(const std::string& abs_path) {
    std::error_code ec;
    if (abs_path.empty() || !std::filesystem::is_regular_file(abs_path, ec)) return false;
    _source = abs_path;
    return true;
}

void SinkSound::set_looping(bool loop) {
    _looping = loop;
    if (!_feed) return;
    if (_output)
        _output->locked([&] { _feed->set_looping(loop); });
    else
        _feed->set_looping(loop);
}

void SinkSound::set_volume(double linear) {
    _volume = std::clamp(linear, 0.0, 1.0);
    if (_output) _output->set_volume(_volume);
}

bool SinkSound::open_decoder() {
    if (_decoder && _opened == _source) return true;
    _output.reset(); // made for the old file's format
    _feed.reset();
    _decoder = open_audio_file(_source);
    _opened = _source;
    if (!_decoder) return false;
    _feed = std::make_unique<DecoderFeed>(*_decoder);
    _feed->open(QIODevice::ReadOnly);
    return true;
}

void SinkSound::play() {
    stop();
    if (_source.empty() || !open_decoder()) return;
    _feed->restart(_looping);
    ++_run;
    _playing = true;
    _paused = false;
    start_output();
}

void SinkSound::start_output() {
    if (!_output) {
        _output = PcmOutput::open(_decoder->sample_rate(), _decoder->channels());
        if (_output) _output->set_volume(_volume);
    }
    qint64 tail_ms = 0;
    if (_output) {
        // Told on the output's thread; taken up on this one.
        _output->start(*_feed, [this, run = _run](PcmOutput::End why) {
            QMetaObject::invokeMethod(
                this, [this, run, why] { output_ended(run, why); }, Qt::QueuedConnection);
        });
        tail_ms = _output->buffer_ms();
    }
    if (_looping) return; // a loop never ends by itself
    // The end is kept by the clock, on a machine without an output too: the sound's length,
    // and what the output still holds when it is on.
    const std::int64_t frames = _decoder->length_frames();
    _end_left_ms =
        std::clamp<qint64>(frames * 1000 / std::max(1, _decoder->sample_rate()) + tail_ms, 0, MAX_END_MS);
    start_end_clock();
}

void SinkSound::start_end_clock() {
    _end_since.start();
    _end_clock.start(static_cast<int>(_end_left_ms));
}

void SinkSound::stop() {
    _end_clock.stop();
    _drained.stop();
    _playing = false;
    _paused = false;
    // Not playing any more, so an end the output tells of now is let go.
    if (_output) _output->stop();
}

void SinkSound::pause() {
    if (!_playing || _paused) return;
    _paused = true;
    if (_end_clock.isActive()) {
        _end_left_ms = std::max<qint64>(0, _end_left_ms - _end_since.elapsed());
        _end_clock.stop();
    }
    if (_output) _output->suspend();
}

void SinkSound::resume() {
    if (!_playing) {
        play();
        return;
    }
    if (!_paused) return;
    _paused = false;
    if (!_looping) start_end_clock();
    if (_output) _output->resume();
}

void SinkSound::output_ended(unsigned run, PcmOutput::End why) {
    if (run != _run || !_playing) return;
    if (why == PcmOutput::End::Lost) _output.reset();
    finish();
}

void SinkSound::finish() {
    if (!_playing) return;
    _end_clock.stop();
    _playing = false;
    _paused = false;
    // The clock only knows when the output should be done: what it still holds plays out
    // before the output is stopped, unless the sound is played again first.
    if (_output && _output->active()) _drained.start(DRAIN_MS);
    if (on_finished) on_finished();
}

} // namespace sy::ui
