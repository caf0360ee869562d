#include "ui/audio/sink_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <filesystem>

#include "ui/audio/audio_decoder.h"
#include "ui/audio/decoder_feed.h"

namespace sy::ui {

SinkSound::SinkSound() {
    end_clock_.setSingleShot(true);
    connect(&end_clock_, &QTimer::timeout, this, [this] { finish(); });
    drained_.setSingleShot(true);
    connect(&drained_, &QTimer::timeout, this, [this] {
        if (!playing_) stop();
    });
}

SinkSound::~SinkSound() { stop(); }

bool SinkSound::load(const std::string& abs_path) {
    std::error_code ec;
    if (abs_path.empty() || !std::filesystem::is_regular_file(abs_path, ec)) return false;
    source_ = abs_path;
    return true;
}

void SinkSound::set_looping(bool loop) {
    looping_ = loop;
    if (feed_) feed_->set_looping(loop);
}

void SinkSound::set_volume(double linear) {
    volume_ = std::clamp(linear, 0.0, 1.0);
    if (sink_) sink_->setVolume(volume_);
}

bool SinkSound::open_decoder() {
    if (decoder_ && opened_ == source_) return true;
    sink_.reset(); // made for the old file's format
    feed_.reset();
    decoder_ = open_audio_file(source_);
    opened_ = source_;
    if (!decoder_) return false;
    feed_ = std::make_unique<DecoderFeed>(*decoder_);
    feed_->open(QIODevice::ReadOnly);
    return true;
}

void SinkSound::play() {
    stop();
    if (source_.empty() || !open_decoder()) return;
    feed_->restart(looping_);
    ++run_;
    playing_ = true;
    paused_ = false;
    start_output();
}

void SinkSound::start_output() {
    if (!sink_) {
        QAudioFormat format;
        format.setSampleRate(decoder_->sample_rate());
        format.setChannelCount(decoder_->channels());
        format.setSampleFormat(QAudioFormat::Int16);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!device.isNull()) {
            sink_ = std::make_unique<QAudioSink>(device, format);
            sink_->setVolume(volume_);
            connect(sink_.get(), &QAudioSink::stateChanged, this, [this] { on_sink_state(); });
        }
    }
    qint64 tail_ms = 0;
    if (sink_) {
        sink_->start(feed_.get());
        if (sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState)
            tail_ms = sink_->format().durationForBytes(sink_->bufferSize()) / 1000;
    }
    if (looping_) return; // a loop never ends by itself
    // The sink keeps asking for more after the file has run out, so the end is kept by the
    // clock: the sound's length, and what the output still holds when it is on.
    const std::int64_t frames = decoder_->length_frames();
    end_left_ms_ =
        std::clamp<qint64>(frames * 1000 / std::max(1, decoder_->sample_rate()) + tail_ms, 0, MAX_END_MS);
    start_end_clock();
}

void SinkSound::start_end_clock() {
    end_since_.start();
    end_clock_.start(static_cast<int>(end_left_ms_));
}

void SinkSound::stop() {
    end_clock_.stop();
    drained_.stop();
    playing_ = false;
    paused_ = false;
    // Not playing any more, so what the sink says while it stops is let go.
    if (sink_ && sink_->state() != QAudio::StoppedState) sink_->stop();
}

void SinkSound::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (end_clock_.isActive()) {
        end_left_ms_ = std::max<qint64>(0, end_left_ms_ - end_since_.elapsed());
        end_clock_.stop();
    }
    if (sink_ && sink_->state() != QAudio::StoppedState) sink_->suspend();
}

void SinkSound::resume() {
    if (!playing_) {
        play();
        return;
    }
    if (!paused_) return;
    paused_ = false;
    if (!looping_) start_end_clock();
    if (sink_ && sink_->state() == QAudio::SuspendedState) sink_->resume();
}

void SinkSound::on_sink_state() {
    if (!playing_ || !sink_) return;
    const QAudio::State state = sink_->state();
    // An output that went away ends the sound; so does running out, where a sink says so.
    const bool ran_out = state == QAudio::IdleState && feed_ && feed_->ended();
    const bool lost = state == QAudio::StoppedState && sink_->error() != QAudio::NoError;
    if (!ran_out && !lost) return;
    // The sink is told to stop from the event loop, not from inside its own signal.
    QMetaObject::invokeMethod(
        this,
        [this, run = run_] {
            if (run == run_) finish();
        },
        Qt::QueuedConnection);
}

void SinkSound::finish() {
    if (!playing_) return;
    end_clock_.stop();
    playing_ = false;
    paused_ = false;
    // The clock only knows when the output should be done: what it still holds plays out
    // before the sink is stopped, unless the sound is played again first.
    if (sink_ && sink_->state() != QAudio::StoppedState) drained_.start(DRAIN_MS);
    if (on_finished) on_finished();
}

} // namespace sy::ui
