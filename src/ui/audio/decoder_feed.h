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
    explicit DecoderFeed(AudioDecoder& decoder) : decoder_(decoder) {}
    // From the first frame again.
    void restart(bool loop);
    void set_looping(bool loop) { looping_ = loop; }
    bool ended() const { return ended_; }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return ended_ && served_ >= pending_bytes_; }

protected:
    qint64 readData(char* data, qint64 max_size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool refill();

    AudioDecoder& decoder_;
    std::vector<std::int16_t> pending_; // decoded, not yet handed out from served_ on
    std::size_t pending_bytes_ = 0;
    std::size_t served_ = 0;
    bool looping_ = false;
    bool ended_ = false;
};

} // namespace sy::ui
