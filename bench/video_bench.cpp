// One frame of the intro video decoded and turned into the RGB picture the screen draws,
// as the player's worker does for every frame (540 x 960 at 15 frames a second).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QString>

#include <string>

#include "ui/audio/theora_stream.h"

namespace {

// The frame made for where it shows: at its own size (0), in the window scaled to about
// 0.92 (1) and on a small screen (2).
void BM_IntroFrameDecodeAndConvert(benchmark::State& state) {
    static const QRectF places[] = {QRectF(), QRectF(0.0, 38.6, 496.8, 883.2),
                                    QRectF(1.0, 1.0, 414.0, 736.0)};
    const QRectF place = places[state.range(0)];
    sy::ui::TheoraStream stream(
        QString::fromStdString(std::string(SHUANGYU_CONTENT_DIR) + "/assets/video/start.ogv"));
    if (!stream.open()) {
        state.SkipWithError("the intro video did not open");
        return;
    }
    QImage picture;
    for (auto _ : state) {
        sy::ui::TheoraStream::Step step = stream.next(picture, place);
        if (step == sy::ui::TheoraStream::Step::End) {
            // Round again from the first frame, off the clock.
            state.PauseTiming();
            const bool reopened = stream.rewind();
            state.ResumeTiming();
            if (!reopened) break;
            step = stream.next(picture, place);
        }
        if (step == sy::ui::TheoraStream::Step::Failed) {
            state.SkipWithError("the intro video broke off");
            break;
        }
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_IntroFrameDecodeAndConvert)->Arg(0)->Arg(1)->Arg(2);

} // namespace
