#pragma once
#include <string>

#include "platform/signal.h"

namespace sy {

class Log;

// The closing step of start-up. The game has no device, analytics or other outside
// service, so its stages only log; nothing is collected or sent.
class SDKManager {
public:
    explicit SDKManager(Log& log) : _log(log) {}
    void initialize_after_agreement();
    bool is_sdk_initialized() const { return _is_initialized; }
    std::string get_device_id() const;
    std::string get_device_name() const;

    Signal<> sdk_initialized;

private:
    Log& _log;
    bool _is_initialized = false;
    bool _is_agreed = false;
};

} // namespace sy
