#include "ui/audio/null_media_backend.h"

#include <algorithm>

#include "ui/audio/video_view.h"

namespace sy::ui {

NullVideoPlayer::NullVideoPlayer(NullMediaBackend& owner, QWidget* parent, QSize auto_frame)
    : owner_(owner), view_(new VideoView(parent)), auto_frame_(auto_frame) {}

NullVideoPlayer::~NullVideoPlayer() { std::erase(owner_.videos_, this); }

NullMusicPlayer::~NullMusicPlayer() { std::erase(owner_.musics_, this); }

QWidget* NullVideoPlayer::view() { return view_; }

bool NullVideoPlayer::load(const QString& abs_path) {
    path_ = abs_path;
    return true;
}

void NullVideoPlayer::play(bool loop) {
    playing_ = true;
    loop_ = loop;
    ++plays_;
    if (auto_frame_.isValid() && !frame_size_.isValid()) frame_size_ = auto_frame_;
}

void NullVideoPlayer::stop() {
    playing_ = false;
    ++stops_;
}

bool NullMusicPlayer::load(const QString& abs_path) {
    path_ = abs_path;
    return true;
}

void NullMusicPlayer::play() {
    playing_ = true;
    ++plays_;
}

void NullMusicPlayer::stop() { playing_ = false; }

void NullMusicPlayer::finish() {
    if (!playing_) return;
    playing_ = false;
    if (on_finished) on_finished();
}

std::unique_ptr<VideoPlayer> NullMediaBackend::create_video(QWidget* parent) {
    auto p = std::make_unique<NullVideoPlayer>(*this, parent, auto_frame);
    videos_.push_back(p.get());
    ++videos_made_;
    return p;
}

std::unique_ptr<MusicPlayer> NullMediaBackend::create_music() {
    auto p = std::make_unique<NullMusicPlayer>(*this);
    musics_.push_back(p.get());
    ++musics_made_;
    return p;
}

} // namespace sy::ui
