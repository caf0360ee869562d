#pragma once
#include <QIODevice>

#include <cstdint>
#include <vector>

namespace sy::ui {

class AudioDecoder;

// What the sink pulls from: the decoder's samples, from the start again at the end of a
// loop. It hands out whatever byte count the sink asks for, so a sink that reads less than
// one frame is never taken for the end.
class DecoderFeed final : public QIODevice {
public:
    explicit DecoderFeed(AudioDecoder& decoder) : _decoder(decoder) {}
    // From the first frame again.
    void restart(bool loop);
    void set_looping(bool loop) { _looping = loop; }
    bool ended() const { return _ended; }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return _ended && _served >= _pending_bytes; }

protected:
    qint64 readData(char* data, qint64 max_size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool refill();

    AudioDecoder& _decoder;
    std::vector<std::int16_t> _pending; // decoded, not yet handed out from _served on
    std::size_t _pending_bytes = 0;
    std::size_t _served = 0;
    bool _looping = false;
    bool _ended = false;
};

} // namespace sy::ui
