#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "ui/audio/pcm_output.h"

namespace sy::ui {

class AudioDecoder;
class DecoderFeed;

// One sound file played on the default output through a stream of its own, decoded as it
// plays. A sound played once ends after its length by the clock, on a machine without an
// output too, so whatever waits for its end (a pool of free players, a preview button)
// goes on as it would with speakers.
class SinkSound final : public QObject {
public:
    SinkSound();
    ~SinkSound() override;
    SinkSound(const SinkSound&) = delete;
    SinkSound& operator=(const SinkSound&) = delete;

    // False when the file does not exist; the sound then keeps what it held. The file is
    // opened at the first play, so a sound never played costs nothing.
    bool load(const std::string& abs_path);
    const std::string& source() const { return source_; }
    void set_looping(bool loop);
    void set_volume(double linear);
    // From the beginning, cutting off what still sounds.
    void play();
    void stop();
    void pause();
    // Goes on after a pause; starts from the beginning when nothing was playing.
    void resume();
    bool is_playing() const { return playing_ && !paused_; }
    // Runs (from the event loop) when a sound played once reaches its end by itself.
    std::function<void()> on_finished;

private:
    bool open_decoder();
    void start_output();
    // Runs the end clock for end_left_ms_ from now.
    void start_end_clock();
    void finish();
    // The output ended the given play by itself: it ran out, or the output went away (it is
    // opened anew at the next play).
    void output_ended(unsigned run, PcmOutput::End why);

    std::string source_;
    std::string opened_; // what the decoder holds
    std::unique_ptr<AudioDecoder> decoder_;
    std::unique_ptr<DecoderFeed> feed_;
    std::unique_ptr<PcmOutput> output_; // opened at the first play; null without an output
    bool looping_ = false;
    double volume_ = 1.0;
    bool playing_ = false;
    bool paused_ = false;
    unsigned run_ = 0; // counts plays, so an end seen for an earlier one is let go
    // The time left of a sound played once.
    QTimer end_clock_;
    // After the end: the output plays out what it holds before it stops.
    QTimer drained_;
    static constexpr int DRAIN_MS = 1000;
    QElapsedTimer end_since_;
    qint64 end_left_ms_ = 0;
    static constexpr qint64 MAX_END_MS = 24 * 3600 * 1000; // a day: longer than any sound, within a timer
};

} // namespace sy::ui
