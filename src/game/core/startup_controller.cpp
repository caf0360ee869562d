/*
 * Runs the start-up steps in order, then marks itself done, tells its listeners, lifts the pause
 * and moves to the health advice. Steps and listeners run before this code clears the pause flag.
 */
#include "game/core/startup_controller.h"

#include "game/core/game_manager.h"
#include "game/core/scene_host.h"
#include "game/core/scene_paths.h"
#include "platform/log.h"

namespace sy {

void StartupController::start() {
    _log.info("StartupController: 开始初始化...");
    _initialize_all_systems();
}

void StartupController::_initialize_all_systems() {
    if (_is_initialized) return;
    _log.info("StartupController: 开始初始化所有系统...");
    for (const StartupStep& step : _steps) {
        _log.info(step.log_line);
        step.run();
    }
    // Set before the signal, so a listener sees is_initialized() as true and a call to start()
    // from it ends at the guard above.
    _is_initialized = true;
    all_systems_initialized.emit();
    _log.info("StartupController: 所有系统初始化完成");
    if (_paused) _paused = false;
    _goto_health_advice();
}

void StartupController::_goto_health_advice() {
    GameManager& gm = _game;
    const SceneHost* host = gm.scene_host();
    // Avoids changing to a scene already on show; without a host the change is still requested.
    if (host && host->shown_scene_path() == scene_path_for("health_advice")) return;
    gm.change_scene_to("health_advice");
}

std::string StartupController::get_device_id() const {
    _log.warning("StartupController: 用户未同意隐私政策，无法获取设备ID");
    return "";
}

std::string StartupController::get_device_name() const {
    _log.warning("StartupController: 用户未同意隐私政策，无法获取设备名称");
    return "";
}

} // namespace sy
