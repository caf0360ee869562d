/*
 * Defines the settings menu as a table of labels and actions, finds an entry by its label, and
 * carries out the quit entry.
 */
#include "game/ambience/settings_menu.h"

#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "platform/log.h"

namespace sy {

// The screen name is filled for OpenScreen entries and is an empty string, not null, for the
// others. Labels serve as lookup keys, so they must stay unique.
const std::array<SettingsOption, 13> SETTINGS_OPTIONS{{
    {"教程", SettingsAction::OpenScreen, "tutorial"},
    {"删除存档", SettingsAction::OpenScreen, "delete_save"},
    {"主页面BGM", SettingsAction::ShowUnavailable, ""},
    {"层级战斗BGM", SettingsAction::ShowUnavailable, ""},
    {"音乐鉴赏", SettingsAction::ShowUnavailable, ""},
    {"天气音乐/白噪声", SettingsAction::OpenScreen, "weather_audio_settings"},
    {"点击音效管理", SettingsAction::OpenScreen, "click_sound_settings"},
    {"振刀设置", SettingsAction::OpenScreen, "parry_setting"},
    {"背景图设置", SettingsAction::OpenScreen, "background_settings"},
    {"隐私政策和用户协议", SettingsAction::OpenScreen, "terms_agreement"},
    {"联系开发者", SettingsAction::OpenScreen, "contact_developer"},
    {"开发信息", SettingsAction::OpenScreen, "development_info"},
    {"退出游戏", SettingsAction::SaveAndQuit, ""},
}};

const SettingsOption* settings_option(std::string_view label) {
    for (const SettingsOption& o : SETTINGS_OPTIONS) {
        if (label == o.label) return &o;
    }
    return nullptr;
}

bool save_and_quit(GameManager& gm, SaveManager& saves, Log& log) {
    // The save has to run before quit_game, while the slot and player data are still in play; its
    // result is kept so that it can be returned after the quit request.
    const bool saved = saves.save_game_with_exit_time(gm.current_slot(), gm.get_player_data(), true);
    if (saved)
        log.info("存档成功，退出游戏");
    else
        log.error("存档失败，但仍退出游戏");
    gm.quit_game();
    return saved;
}

} // namespace sy
