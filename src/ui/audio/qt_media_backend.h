#pragma once
#include "ui/audio/media_backend.h"

namespace sy::ui {

// The game's players, all decoding themselves: Ogg Theora videos (a sound track in the
// file is not played), and music (Ogg/Vorbis, MP3 and WAV) on a stream of its own to
// the default output (SinkSound).
class QtMediaBackend final : public MediaBackend {
public:
    std::unique_ptr<VideoPlayer> create_video(QWidget* parent) override;
    std::unique_ptr<MusicPlayer> create_music() override;
};

} // namespace sy::ui
