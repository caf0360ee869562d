// The parry's three cues as the game's own decoder reads them: short enough to sit inside
// the 0.8 s before the button shows, never clipped, and about as loud as the tap sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/audio/audio_decoder.h"

namespace sy {
namespace {

const std::string kBgm = std::string(SHUANGYU_CONTENT_DIR) + "/assets/audio/bgm/";

struct Level {
    double seconds = 0;
    int peak = 0;
    double rms_db = -200; // over the whole sound, in dB of full scale
};

Level measure(const std::string& file) {
    auto d = ui::open_audio_file(kBgm + file);
    if (!d) return {};
    std::vector<std::int16_t> buf(1024 * static_cast<std::size_t>(d->channels()));
    double sum = 0;
    std::int64_t samples = 0;
    Level l;
    for (std::size_t n; (n = d->read(buf.data(), 1024)) > 0;) {
        for (std::size_t i = 0; i < n * static_cast<std::size_t>(d->channels()); ++i) {
            l.peak = std::max(l.peak, std::abs(int(buf[i])));
            sum += double(buf[i]) * buf[i];
        }
        samples += static_cast<std::int64_t>(n) * d->channels();
    }
    l.seconds = double(samples) / d->channels() / d->sample_rate();
    if (samples > 0 && sum > 0) l.rms_db = 10 * std::log10(sum / double(samples) / (32768.0 * 32768.0));
    return l;
}

TEST(ParryCueSounds, DecodeShortUnclippedAndAsLoudAsTheTap) {
    const Level tap = measure("Click.mp3");
    ASSERT_GT(tap.seconds, 0.0);
    struct Case {
        const char* file;
        double min_s, max_s;
    };
    for (const Case& c : {Case{"parry_hint.mp3", 0.2, 0.6}, Case{"parry_success.mp3", 0.3, 0.95},
                          Case{"parry_fail.mp3", 0.2, 0.7}}) {
        SCOPED_TRACE(c.file);
        const Level l = measure(c.file);
        EXPECT_GE(l.seconds, c.min_s);
        EXPECT_LE(l.seconds, c.max_s);
        EXPECT_LT(l.peak, 32000) << "clipped";
        EXPECT_GT(l.peak, 16000) << "too quiet to hear over the weather";
        EXPECT_NEAR(l.rms_db, tap.rms_db, 6.0);
    }
}

} // namespace
} // namespace sy
