/*
 * Players that decode nothing and make no sound: they record the calls made to them and keep a
 * playing flag. The backend lists each player it creates by raw pointer, and the player's
 * destructor takes it off again.
 */
#include "ui/audio/null_media_backend.h"

#include <algorithm>

#include "ui/audio/video_view.h"

namespace sy::ui {

NullVideoPlayer::NullVideoPlayer(NullMediaBackend& owner, QWidget* parent, QSize auto_frame)
    : _owner(owner), _view(new VideoView(parent)), _auto_frame(auto_frame) {}

// Without the erase, last_video() could return a pointer to a destroyed player.
NullVideoPlayer::~NullVideoPlayer() { std::erase(_owner._videos, this); }

NullMusicPlayer::~NullMusicPlayer() { std::erase(_owner._musics, this); }

QWidget* NullVideoPlayer::view() { return _view; }

bool NullVideoPlayer::load(const QString& abs_path) {
    _path = abs_path;
    return true;
}

void NullVideoPlayer::play(bool loop) {
    _playing = true;
    _loop = loop;
    ++_plays;
    // A valid size from deliver_frame() or an earlier play is kept; otherwise the default
    // auto_frame gives 720x1280.
    if (_auto_frame.isValid() && !_frame_size.isValid()) _frame_size = _auto_frame;
}

void NullVideoPlayer::stop() {
    _playing = false;
    ++_stops;
}

bool NullMusicPlayer::load(const QString& abs_path) {
    _path = abs_path;
    return true;
}

void NullMusicPlayer::play() {
    _playing = true;
    ++_plays;
}

void NullMusicPlayer::stop() { _playing = false; }

void NullMusicPlayer::finish() {
    if (!_playing) return;
    // Cleared before the callback, so a play() called from on_finished is not undone.
    _playing = false;
    if (on_finished) on_finished();
}

std::unique_ptr<VideoPlayer> NullMediaBackend::create_video(QWidget* parent) {
    auto p = std::make_unique<NullVideoPlayer>(*this, parent, auto_frame);
    _videos.push_back(p.get());
    ++_videos_made;
    return p;
}

std::unique_ptr<MusicPlayer> NullMediaBackend::create_music() {
    auto p = std::make_unique<NullMusicPlayer>(*this);
    _musics.push_back(p.get());
    ++_musics_made;
    return p;
}

} // namespace sy::ui
