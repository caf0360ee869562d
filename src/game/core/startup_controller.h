#pragma once
#include <string>

#include "platform/signal.h"

namespace sy {

class AbyssSystem;
class BountySystem;
class DataManager;
class FarmingSystem;
class FontManager;
class GameManager;
class Log;
class MonsterFactory;
class ProfessionFactory;
class RelicManager;
class SaveManager;
class SDKManager;
class SensitiveWordManager;
class StoryManager;

// Every service start-up sets going, in the order it does.
struct StartupServices {
    SaveManager& saves;
    FontManager& fonts;
    GameManager& game;
    DataManager& data;
    ProfessionFactory& professions;
    StoryManager& story;
    MonsterFactory& monsters;
    SensitiveWordManager& words;
    BountySystem& bounty;
    AbyssSystem& abyss;
    FarmingSystem& farming;
    RelicManager& relics;
    SDKManager& sdk;
};

// Runs every service's start-up once, in the fixed order, then opens the health advice.
class StartupController {
public:
    // paused: the game's pause flag, lifted once every service has started.
    StartupController(StartupServices services, Log& log, bool& paused)
        : svc_(services), log_(log), paused_(paused) {}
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

    StartupServices svc_;
    Log& log_;
    bool& paused_;
    bool _is_initialized = false;
    bool _is_agreed = false;
};

} // namespace sy
