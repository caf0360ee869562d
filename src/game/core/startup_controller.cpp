#include "game/core/startup_controller.h"

#include "game/core/data_manager.h"
#include "game/core/font_manager.h"
#include "game/core/game_manager.h"
#include "game/core/monster_factory.h"
#include "game/core/profession_factory.h"
#include "game/core/save_manager.h"
#include "game/core/scene_host.h"
#include "game/core/scene_paths.h"
#include "game/core/sdk_manager.h"
#include "game/core/sensitive_word_manager.h"
#include "game/exploration/abyss_system.h"
#include "game/exploration/bounty_system.h"
#include "game/farming/farming_system.h"
#include "game/relics/relic_manager.h"
#include "game/story/story_manager.h"
#include "platform/log.h"

namespace sy {

void StartupController::start() {
    log_.info("StartupController: 开始初始化...");
    _initialize_all_systems();
}

void StartupController::_initialize_all_systems() {
    if (_is_initialized) return;
    log_.info("StartupController: 开始初始化所有系统...");
    _init_basic_systems();
    _init_game_systems();
    _init_data_systems();
    _init_sdk();
    _is_initialized = true;
    all_systems_initialized.emit();
    log_.info("StartupController: 所有系统初始化完成");
    if (paused_) paused_ = false;
    _goto_health_advice();
}

void StartupController::_init_basic_systems() {
    log_.info("StartupController: 初始化基础系统...");
    svc_.saves.init_systems();
    svc_.fonts.init_systems();
}

void StartupController::_init_game_systems() {
    log_.info("StartupController: 初始化游戏系统...");
    svc_.game.init_systems();
}

void StartupController::_init_data_systems() {
    log_.info("StartupController: 初始化数据系统...");
    svc_.data.load_all_data();
    svc_.professions.init_systems(svc_.data.class_folder());
    svc_.story.init_systems();
    std::optional<MonsterTables> monster_tables = svc_.data.take_monster_tables();
    svc_.monsters.load_monsters(svc_.data.monster_file(), monster_tables ? &*monster_tables : nullptr);
    svc_.words.init_systems();
    svc_.bounty.init_systems();
    svc_.abyss.init_systems();
    svc_.farming.init_systems();
    svc_.relics.init_systems();
}

void StartupController::_init_sdk() {
    log_.info("StartupController: 初始化SDK...");
    svc_.sdk.initialize_after_agreement();
}

void StartupController::_goto_health_advice() {
    GameManager& gm = svc_.game;
    const SceneHost* host = gm.scene_host();
    if (host && host->shown_scene_path() == scene_path_for("health_advice")) return;
    gm.change_scene_to("health_advice");
}

std::string StartupController::get_device_id() const {
    log_.warning("StartupController: 用户未同意隐私政策，无法获取设备ID");
    return "";
}

std::string StartupController::get_device_name() const {
    log_.warning("StartupController: 用户未同意隐私政策，无法获取设备名称");
    return "";
}

} // namespace sy
