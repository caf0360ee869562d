/*
 * Runs the start-up step once, logging its stages and signalling listeners.
 */
#include "game/core/sdk_manager.h"

#include "platform/log.h"

namespace sy {

void SDKManager::initialize_after_agreement() {
    if (_is_initialized) return;
    _is_agreed = true;
    Log& log = _log;
    log.info("SDK管理器：开始初始化SDK...");
    log.info("SDK管理器：初始化设备信息服务...");
    log.info("SDK管理器：初始化统计分析服务...");
    log.info("SDK管理器：初始化其他服务...");
    // Set before the signal, so listeners already see the step as done.
    _is_initialized = true;
    sdk_initialized.emit();
    log.info("SDK管理器：SDK初始化完成");
}

std::string SDKManager::get_device_id() const {
    // The result is empty either way; agreement only silences the warning.
    if (!_is_agreed) _log.warning("SDK管理器：用户未同意隐私政策，无法获取设备ID");
    return "";
}

std::string SDKManager::get_device_name() const {
    if (!_is_agreed) _log.warning("SDK管理器：用户未同意隐私政策，无法获取设备名称");
    return "";
}

} // namespace sy
