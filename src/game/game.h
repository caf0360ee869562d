#pragma once
#include "game/ambience/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/core/font_manager.h"
#include "game/core/game_manager.h"
#include "game/core/monster_factory.h"
#include "game/core/profession_factory.h"
#include "game/core/save_manager.h"
#include "game/core/scene_host.h"
#include "game/core/sdk_manager.h"
#include "game/core/sensitive_word_manager.h"
#include "game/core/startup_controller.h"
#include "game/exploration/abyss_save_section.h"
#include "game/exploration/abyss_system.h"
#include "game/exploration/bounty_save_section.h"
#include "game/exploration/bounty_system.h"
#include "game/farming/farm_save_section.h"
#include "game/farming/farming_system.h"
#include "game/relics/relic_manager.h"
#include "game/story/story_manager.h"
#include "game/story/story_save_section.h"
#include "platform/platform.h"

namespace sy {

// Owns every service of the game, each built once; there are no globals, so a test builds
// a fresh Game on its own folders, clock and random source. Each service takes references to
// exactly what it uses, and this is where they are wired. A service may be handed one built
// further down the list (the game manager's saves, the data manager's farm): it only keeps
// the reference while the game is being built.
class Game {
public:
    explicit Game(Platform platform);
    // A save still being written in the background is finished and reported first.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs the start-up sequence once (the first screen follows it).
    void start();
    // Where the game's sounds go (silence until the UI hands in its own).
    void use_audio(AudioBackend& backend);

    // The one place the per-slot services are told that the slot changed under them: each
    // answers reload_from_save (take up the record just loaded) and reset_for_new_game
    // (drop what the previous hero left). A new per-slot service joins both lists.
    void reload_slot_services();
    void reset_slot_services_for_new_game();

    Platform& platform() { return _platform; }
    Clock& clock() { return _platform.clock; }
    Random& rng() { return _platform.rng; }
    Storage& storage() { return _platform.storage; }
    Log& log() { return _platform.log; }
    Vibrator& vibrator() { return _platform.vibrator; }

    GameManager& game_manager() { return _game_manager; }
    SaveManager& save_manager() { return _save_manager; }
    DataManager& data_manager() { return _data_manager; }
    FontManager& font_manager() { return _font_manager; }
    SDKManager& sdk_manager() { return _sdk_manager; }
    SensitiveWordManager& sensitive_word_manager() { return _sensitive_word_manager; }
    MonsterFactory& monster_factory() { return _monster_factory; }
    ProfessionFactory& profession_factory() { return _profession_factory; }
    RelicManager& relic_manager() { return _relic_manager; }
    AbyssSystem& abyss_system() { return _abyss_system; }
    BountySystem& bounty_system() { return _bounty_system; }
    StoryManager& story_manager() { return _story_manager; }
    FarmingSystem& farming_system() { return _farming_system; }
    AudioManager& audio_manager() { return _audio_manager; }
    StartupController& startup_controller() { return _startup_controller; }

    // Shortcut to the player record. A load or a new game replaces what it holds, never the
    // record itself, so the reference may be kept; its members are reached only through its
    // own calls, which hand out no reference that outlives them.
    PlayerRecord& player() { return _game_manager.get_player_data(); }

    // The game is paused by nothing but this flag; the services run on regardless.
    bool paused = false;

private:
    // Start-up's steps in their fixed order, each a log line and the services it starts.
    std::vector<StartupStep> startup_steps();

    Platform _platform;
    SilentAudioBackend _silent_audio;
    // Every service exists before any is initialised; start-up then runs in its fixed order.
    GameManager _game_manager;
    SaveManager _save_manager;
    DataManager _data_manager;
    FontManager _font_manager;
    SDKManager _sdk_manager;
    SensitiveWordManager _sensitive_word_manager;
    MonsterFactory _monster_factory;
    ProfessionFactory _profession_factory;
    RelicManager _relic_manager;
    AbyssSystem _abyss_system;
    BountySystem _bounty_system;
    StoryManager _story_manager;
    FarmingSystem _farming_system;
    AudioManager _audio_manager;
    // What the slot files carry beside the hero record, in the order saves take them.
    StorySaveSection _story_section{_story_manager};
    BountySaveSection _bounty_section{_bounty_system};
    AbyssSaveSection _abyss_section{_abyss_system, _game_manager.get_player_data()};
    FarmSaveSection _farm_section{_farming_system, _game_manager.get_player_data(), _platform.log};
    StartupController _startup_controller;
};

} // namespace sy
