/*
 * Turns sound names into files in the content folder and plays them through players made by the
 * attached backend. Music and ambience have one player each, so a new ambience or weather loop
 * replaces the one before, while effects share a pool that grows on demand. attach() has to come
 * before sound is wanted: until then volumes are still kept, but no player exists to use them.
 * Stored group volumes pass through clamp_volume when set, and output_gain bounds what reaches a
 * player.
 */
#include "game/ambience/audio_manager.h"

#include "game/ambience/ambience_state.h"
#include "game/ambience/settings_record.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

namespace {

const char* ui_sound_effect(const std::string& sound_type) {
    if (sound_type == "click") return "ui_click";
    if (sound_type == "confirm") return "ui_confirm";
    if (sound_type == "cancel") return "ui_cancel";
    if (sound_type == "error") return "ui_error";
    return "";
}

} // namespace

// The weather loops this service knows: the night of fireflies has none here.
std::string AudioManager::weather_loop_file(const std::string& weather_name) {
    if (weather_name == "萤火虫之夜") return "";
    return weather_sound_file_for(weather_name);
}

AudioManager::AudioManager(Storage& storage, Log& log) : _storage(storage), _log(log) {}

void AudioManager::attach(AudioBackend& backend) {
    // Kept as a plain pointer because play_sfx asks it for more players later, so the backend must
    // outlive its use here.
    _backend = &backend;
    _bgm_player = backend.create_player(AudioBus::Music);
    _ambient_player = backend.create_player(AudioBus::Ambient);
    _sfx_players.clear();
    for (std::size_t i = 0; i < INITIAL_SFX_PLAYERS; ++i)
        _sfx_players.push_back(backend.create_player(AudioBus::Sfx));
}

void AudioManager::play_bgm(const std::string& bgm_name, double volume) {
    // No music plays in this build.
    (void)bgm_name;
    (void)volume;
}

void AudioManager::stop_bgm() {
    if (_bgm_player) _bgm_player->stop();
    _current_bgm.clear();
}

void AudioManager::pause_bgm() {
    // The flag below is raised only for music that was really sounding, so resume_bgm does nothing
    // after a pause that had no effect.
    if (!_bgm_player || !_bgm_player->is_playing()) return;
    _bgm_player->pause();
    _bgm_paused = true;
    _log.info("暂停BGM");
}

void AudioManager::resume_bgm() {
    if (!_bgm_paused) return;
    if (_bgm_player) _bgm_player->resume();
    _bgm_paused = false;
    _log.info("恢复BGM");
}

void AudioManager::set_bgm_volume(double volume) {
    _bgm_volume = clamp_volume(volume);
    if (_bgm_player) _bgm_player->set_volume(output_gain(_bgm_volume));
}

void AudioManager::play_sfx(const std::string& sfx_name, double volume) {
    // The .wav is preferred and the .mp3 is the fallback; the warning comes only when both are
    // absent, even with no backend attached.
    std::string rel = strf("assets/audio/sfx/%s.wav", sfx_name.c_str());
    if (!_storage.content_exists(rel)) rel = strf("assets/audio/sfx/%s.mp3", sfx_name.c_str());
    if (!_storage.content_exists(rel)) {
        _log.warning(strf("SFX文件不存在: %s", sfx_name.c_str()));
        return;
    }
    if (!_backend) return;
    SoundPlayer* free_player = nullptr;
    // The first idle player is reused. With five players all sounding, a sixth request makes the
    // pool six, and it does not shrink afterwards.
    for (auto& p : _sfx_players) {
        if (!p->is_playing()) {
            free_player = p.get();
            break;
        }
    }
    if (!free_player) {
        _sfx_players.push_back(_backend->create_player(AudioBus::Sfx));
        free_player = _sfx_players.back().get();
    }
    if (!free_player->load(_storage.content_path(rel))) return;
    free_player->set_looping(false);
    // Set anew on each play because a pooled player may carry the level of its last effect. A
    // volume of 2.0 at a group volume of 0.8 gives 1.6, which sounds at 1.0.
    free_player->set_volume(output_gain(volume * _sfx_volume));
    free_player->play();
}

// Takes effect from the next play_sfx; effects already sounding keep their level.
void AudioManager::set_sfx_volume(double volume) { _sfx_volume = clamp_volume(volume); }

void AudioManager::play_ui_sound(const std::string& sound_type) {
    const std::string effect = ui_sound_effect(sound_type);
    // An unknown type is ignored without a warning; "click" becomes the effect ui_click.
    if (!effect.empty()) play_sfx(effect, 1.0);
}

void AudioManager::play_ambient(const std::string& ambient_name, double volume) {
    const std::string rel = strf("assets/audio/ambient/%s.mp3", ambient_name.c_str());
    if (!_storage.content_exists(rel)) {
        _log.warning(strf("环境音文件不存在: %s", _storage.content_path(rel).c_str()));
        return;
    }
    loop_on_ambient(rel, volume);
    _log.info(strf("播放环境音: %s (循环)", ambient_name.c_str()));
}

void AudioManager::stop_ambient() {
    if (_ambient_player) _ambient_player->stop();
}

void AudioManager::set_ambient_volume(double volume) {
    _ambient_volume = clamp_volume(volume);
    if (_ambient_player) _ambient_player->set_volume(output_gain(_ambient_volume));
}

void AudioManager::play_weather_audio(const std::string& weather, double volume) {
    const std::string rel = weather_loop_file(weather);
    // Both early returns leave the ambient player untouched, so a loop already running goes on.
    if (rel.empty()) {
        _log.warning(strf("未知天气: %s", weather.c_str()));
        return;
    }
    if (!_storage.content_exists(rel)) {
        _log.warning(strf("天气音频文件不存在: %s", _storage.content_path(rel).c_str()));
        return;
    }
    loop_on_ambient(rel, volume);
    _log.info(strf("播放天气音频: %s, 音量: %.0f%% (循环)", weather.c_str(), volume * 100.0));
}

// The shared end of play_ambient and play_weather_audio; both have checked that the file exists.
void AudioManager::loop_on_ambient(const std::string& rel, double volume) {
    // The requested volume replaces the group volume instead of scaling it, and is kept unclamped:
    // 1.5 is reported as 1.5 but sounds at 1.0.
    _ambient_volume = volume;
    if (!_ambient_player || !_ambient_player->load(_storage.content_path(rel))) return;
    _ambient_player->set_looping(true);
    _ambient_player->set_volume(output_gain(volume));
    _ambient_player->play();
}

} // namespace sy
