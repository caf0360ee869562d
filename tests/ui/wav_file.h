#pragma once
// A sound file made in a test: 16-bit PCM (or other bit depths, to be refused) in RIFF.
#include <cstdint>
#include <string>
#include <vector>

namespace sy::test {

inline void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A RIFF file: a "fmt " chunk, an odd-sized chunk of other data (padded, as RIFF pads), then
// the samples. data_size may claim more than is there.
inline std::string wav_file(int rate, int channels, int bits, const std::vector<std::int16_t>& samples,
                            std::uint32_t data_size = 0xFFFFFFFF) {
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, 16);
    put16(body, 1);
    put16(body, static_cast<unsigned>(channels));
    put32(body, static_cast<std::uint32_t>(rate));
    put32(body, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(body, static_cast<unsigned>(channels * bits / 8));
    put16(body, static_cast<unsigned>(bits));
    body += "LIST";
    put32(body, 3);
    body += "abc";
    body += '\0';
    body += "data";
    put32(body, data_size != 0xFFFFFFFF ? data_size : static_cast<std::uint32_t>(samples.size() * 2));
    for (const std::int16_t v : samples)
        put16(body, static_cast<std::uint16_t>(v));
    std::string out = "RIFF";
    put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

} // namespace sy::test
