#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/signal.h"

namespace sy {

class GameManager;
class Log;

// One step of start-up: the line it logs first, then what it sets going.
struct StartupStep {
    std::string log_line;
    std::function<void()> run;
};

// Runs the start-up steps Game hands in once, in their order, then opens the health advice.
class StartupController {
public:
    // paused: the game's pause flag, lifted once every service has started.
    StartupController(std::vector<StartupStep> steps, GameManager& game, Log& log, bool& paused)
        : _steps(std::move(steps)), _game(game), _log(log), _paused(paused) {}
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
    void _goto_health_advice();

    std::vector<StartupStep> _steps;
    GameManager& _game;
    Log& _log;
    bool& _paused;
    bool _is_initialized = false;
    bool _is_agreed = false;
};

} // namespace sy
