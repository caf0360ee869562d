#pragma once
#include <array>
#include <string_view>

namespace sy {

class GameManager;
class Log;
class SaveManager;

// What a tap on an entry of the settings menu does.
enum class SettingsAction { OpenScreen, ShowUnavailable, SaveAndQuit };

struct SettingsOption {
    const char* label;
    SettingsAction action;
    const char* screen; // the screen opened, for OpenScreen
};

// The menu's entries, top to bottom (`_options` of the settings screen).
extern const std::array<SettingsOption, 13> SETTINGS_OPTIONS;
inline constexpr const char* SETTINGS_UNAVAILABLE_TEXT = "当前功能暂时不可用！";
inline constexpr const char* SETTINGS_BACK_LABEL = "返回主界面";

// The entry of that label, or nullptr.
const SettingsOption* settings_option(std::string_view label);

// "退出游戏": the exit save of the slot in play (slot 1 when the record names none), its
// outcome logged, then the game asked to end, whether or not the save went through.
// True when the slot was written.
bool save_and_quit(GameManager& gm, SaveManager& saves, Log& log);

} // namespace sy
