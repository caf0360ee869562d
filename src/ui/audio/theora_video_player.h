#pragma once
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "ui/audio/media_backend.h"

namespace sy::ui {

class VideoView;

// Plays an Ogg Theora video into a VideoView. A worker thread decodes at most one frame
// ahead of the screen; a timer on the main thread puts each frame up at the video's own
// rate and never waits for the decoder. A file that is no Theora video loads (load()
// only checks it can be opened) and stops by itself at play. While stopped nothing of
// the video lives but the last picture in the view.
class TheoraVideoPlayer final : public VideoPlayer {
public:
    explicit TheoraVideoPlayer(QWidget* parent);
    ~TheoraVideoPlayer() override;
    TheoraVideoPlayer(const TheoraVideoPlayer&) = delete;
    TheoraVideoPlayer& operator=(const TheoraVideoPlayer&) = delete;

    QWidget* view() override;
    bool load(const QString& abs_path) override;
    void play(bool loop) override;
    void stop() override;
    bool is_playing() const override;
    QSize frame_size() const override { return _frame_size; }
    double frame_rate() const override { return _frame_rate; }

    // While waiting for a frame that is due (milliseconds).
    static constexpr int POLL_MS = 4;
    // The decoding thread's name, as the system's tools list it.
    static constexpr const char* WORKER_NAME = "video decoder";

private:
    enum class Decoding { Running, Ended, Failed };
    struct Decoded {
        QImage picture;  // null: the last picture stays up for this frame time
        QSize size;      // the video's own
        QRectF made_for; // where the picture was made to show; null: at its own size
    };
    // What the worker and the main thread hand each other, under `lock`.
    struct Handover {
        std::mutex lock;
        std::condition_variable_any taken;
        std::optional<Decoded> ready;
        std::atomic<Decoding> state = Decoding::Running; // also read without the lock
        double frame_rate = 0.0;
        QRectF place; // where the view shows, for the pictures to be made for; null: unknown
    };

    static void decode(Handover& handover, const QString& path, bool loop, const std::stop_token& stop);
    void tick();

    QPointer<VideoView> _view;
    QString _path;
    QTimer _timer;
    QElapsedTimer _clock;
    double _next_due_ms = 0.0;
    bool _shown_any = false;
    bool _playing = false;
    QSize _frame_size;
    double _frame_rate = 0.0;
    Handover _handover;
    std::jthread _worker; // last: stopped and joined before the rest goes
};

} // namespace sy::ui
