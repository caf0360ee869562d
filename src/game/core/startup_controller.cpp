#include "game/core/startup_controller.h"

#include "game/core/scene_paths.h"
#include "game/game.h"

namespace sy {

void StartupController::start() {
    game_.log().info("StartupController: 开始初始化...");
    _initialize_all_systems();
}

void StartupController::_initialize_all_systems() {
    if (_is_initialized) return;
    game_.log().info("StartupController: 开始初始化所有系统...");
    _init_basic_systems();
    _init_game_systems();
    _init_data_systems();
    _init_sdk();
    _is_initialized = true;
    all_systems_initialized.emit();
    game_.log().info("StartupController: 所有系统初始化完成");
    if (game_.paused) game_.paused = false;
    _goto_health_advice();
}

void StartupController::_init_basic_systems() {
    game_.log().info("StartupController: 初始化基础系统...");
    game_.save_manager().init_systems();
    game_.font_manager().init_systems();
}

void StartupController::_init_game_systems() {
    game_.log().info("StartupController: 初始化游戏系统...");
    game_.game_manager().init_systems();
}

void StartupController::_init_data_systems() {
    game_.log().info("StartupController: 初始化数据系统...");
    game_.data_manager().load_all_data();
    game_.profession_factory().init_systems(game_.data_manager().class_folder());
    game_.story_manager().init_systems();
    game_.monster_factory().load_monsters(game_.data_manager().monster_file());
    game_.sensitive_word_manager().init_systems();
    game_.bounty_system().init_systems();
    game_.abyss_system().init_systems();
    game_.farming_system().init_systems();
    game_.relic_manager().init_systems();
}

void StartupController::_init_sdk() {
    game_.log().info("StartupController: 初始化SDK...");
    game_.sdk_manager().initialize_after_agreement();
}

void StartupController::_goto_health_advice() {
    GameManager& gm = game_.game_manager();
    const SceneHost* host = gm.scene_host();
    if (host && host->shown_scene_path() == scene_path_for("health_advice")) return;
    gm.change_scene_to("health_advice");
}

std::string StartupController::get_device_id() const {
    game_.log().warning("StartupController: 用户未同意隐私政策，无法获取设备ID");
    return "";
}

std::string StartupController::get_device_name() const {
    game_.log().warning("StartupController: 用户未同意隐私政策，无法获取设备名称");
    return "";
}

} // namespace sy
