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
    const std::string& source() const { return _source; }
    void set_looping(bool loop);
    void set_volume(double linear);
    // From the beginning, cutting off what still sounds.
    void play();
    void stop();
    void pause();
    // Goes on after a pause; starts from the beginning when nothing was playing.
    void resume();
    bool is_playing() const { return _playing && !_paused; }
    // Runs (from the event loop) when a sound played once reaches its end by itself.
    std::function<void()> on_finished;

private:
    bool open_decoder();
    void start_output();
    // Runs the end clock for _end_left_ms from now.
    void start_end_clock();
    void finish();
    // The output ended the given play by itself: it ran out, or the output went away (it is
    // opened anew at the next play).
    void output_ended(unsigned run, PcmOutput::End why);

    std::string _source;
    std::string _opened; // what the decoder holds
    std::unique_ptr<AudioDecoder> _decoder;
    std::unique_ptr<DecoderFeed> _feed;
    std::unique_ptr<PcmOutput> _output; // opened at the first play; null without an output
    bool _looping = false;
    double _volume = 1.0;
    bool _playing = false;
    bool _paused = false;
    unsigned _run = 0; // counts plays, so an end seen for an earlier one is let go
    // The time left of a sound played once.
    QTimer _end_clock;
    // After the end: the output plays out what it holds before it stops.
    QTimer _drained;
    static constexpr int DRAIN_MS = 1000;
    QElapsedTimer _end_since;
    qint64 _end_left_ms = 0;
    static constexpr qint64 MAX_END_MS = 24 * 3600 * 1000; // a day: longer than any sound, within a timer
};

} // namespace sy::ui
