#pragma once
#include "ui/audio/media_backend.h"

namespace sy::ui {

// Players on Qt Multimedia (GStreamer on Linux: Ogg/Theora video, Ogg/Vorbis, MP3 and WAV
// audio). The video's own sound track is not played; music goes to the default output.
class QtMediaBackend final : public MediaBackend {
public:
    std::unique_ptr<VideoPlayer> create_video(QWidget* parent) override;
    std::unique_ptr<MusicPlayer> create_music() override;
};

} // namespace sy::ui
