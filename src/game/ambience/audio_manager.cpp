#include "game/ambience/audio_manager.h"

#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

std::string AudioManager::weather_loop_file(const std::string& name) {
    const char* file = nullptr;
    if (name == "雨天") file = "rain.mp3";
    if (name == "阴天") file = "cloudy.mp3";
    if (name == "晴天") file = "sunny.mp3";
    if (name == "大风") file = "leaves-rustle.mp3";
    if (name == "下雪") file = "snow.mp3";
    return file ? std::string("assets/audio/weather/") + file : std::string();
}

void AudioManager::play_weather_audio(const std::string& weather_name, double volume) {
    const std::string file = weather_loop_file(weather_name);
    if (file.empty()) {
        log_.info(strf("未知天气: %s", weather_name.c_str()));
        return;
    }
    if (!storage_.content_exists(file)) {
        log_.info(strf("天气音频文件不存在: %s", storage_.content_path(file).c_str()));
        return;
    }
    ambient_file_ = file;
    ambient_volume_ = volume;
    ++ambient_starts_;
    log_.info(strf("播放天气音频: %s, 音量: %.0f%% (循环)", weather_name.c_str(), volume * 100.0));
}

} // namespace sy
