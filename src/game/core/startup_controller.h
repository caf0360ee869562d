#pragma once
#include <string>

#include "platform/signal.h"

namespace sy {

class Game;

// Runs every service's start-up once, in the fixed order, then opens the health advice.
class StartupController {
public:
    explicit StartupController(Game& game) : game_(game) {}
    // Called once at launch; a second call does nothing.
    void start();

    bool is_initialized() const { return _is_initialized; }
    // No agreement is ever recorded, so the device queries give nothing.
    bool is_agreed() const { return _is_agreed; }
    std::string get_device_id() const;
    std::string get_device_name() const;

    Signal<> all_systems_initialized;

private:
    void _initialize_all_systems();
    void _init_basic_systems();
    void _init_game_systems();
    void _init_data_systems();
    void _init_sdk();
    void _goto_health_advice();

    Game& game_;
    bool _is_initialized = false;
    bool _is_agreed = false;
};

} // namespace sy
