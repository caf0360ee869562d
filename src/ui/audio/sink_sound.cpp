#include "ui/audio/sink_sound.h"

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
    if (!feed_) return;
    if (output_)
        output_->locked([&] { feed_->set_looping(loop); });
    else
        feed_->set_looping(loop);
}

void SinkSound::set_volume(double linear) {
    volume_ = std::clamp(linear, 0.0, 1.0);
    if (output_) output_->set_volume(volume_);
}

bool SinkSound::open_decoder() {
    if (decoder_ && opened_ == source_) return true;
    output_.reset(); // made for the old file's format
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
    if (!output_) {
        output_ = PcmOutput::open(decoder_->sample_rate(), decoder_->channels());
        if (output_) output_->set_volume(volume_);
    }
    qint64 tail_ms = 0;
    if (output_) {
        // Told on the output's thread; taken up on this one.
        output_->start(*feed_, [this, run = run_](PcmOutput::End why) {
            QMetaObject::invokeMethod(
                this, [this, run, why] { output_ended(run, why); }, Qt::QueuedConnection);
        });
        tail_ms = output_->buffer_ms();
    }
    if (looping_) return; // a loop never ends by itself
    // The end is kept by the clock, on a machine without an output too: the sound's length,
    // and what the output still holds when it is on.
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
    // Not playing any more, so an end the output tells of now is let go.
    if (output_) output_->stop();
}

void SinkSound::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (end_clock_.isActive()) {
        end_left_ms_ = std::max<qint64>(0, end_left_ms_ - end_since_.elapsed());
        end_clock_.stop();
    }
    if (output_) output_->suspend();
}

void SinkSound::resume() {
    if (!playing_) {
        play();
        return;
    }
    if (!paused_) return;
    paused_ = false;
    if (!looping_) start_end_clock();
    if (output_) output_->resume();
}

void SinkSound::output_ended(unsigned run, PcmOutput::End why) {
    if (run != run_ || !playing_) return;
    if (why == PcmOutput::End::Lost) output_.reset();
    finish();
}

void SinkSound::finish() {
    if (!playing_) return;
    end_clock_.stop();
    playing_ = false;
    paused_ = false;
    // The clock only knows when the output should be done: what it still holds plays out
    // before the output is stopped, unless the sound is played again first.
    if (output_ && output_->active()) drained_.start(DRAIN_MS);
    if (on_finished) on_finished();
}

} // namespace sy::ui
