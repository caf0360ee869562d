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

    Platform& platform() { return platform_; }
    Clock& clock() { return platform_.clock; }
    Random& rng() { return platform_.rng; }
    Storage& storage() { return platform_.storage; }
    Log& log() { return platform_.log; }
    Vibrator& vibrator() { return platform_.vibrator; }

    GameManager& game_manager() { return game_manager_; }
    SaveManager& save_manager() { return save_manager_; }
    DataManager& data_manager() { return data_manager_; }
    FontManager& font_manager() { return font_manager_; }
    SDKManager& sdk_manager() { return sdk_manager_; }
    SensitiveWordManager& sensitive_word_manager() { return sensitive_word_manager_; }
    MonsterFactory& monster_factory() { return monster_factory_; }
    ProfessionFactory& profession_factory() { return profession_factory_; }
    RelicManager& relic_manager() { return relic_manager_; }
    AbyssSystem& abyss_system() { return abyss_system_; }
    BountySystem& bounty_system() { return bounty_system_; }
    StoryManager& story_manager() { return story_manager_; }
    FarmingSystem& farming_system() { return farming_system_; }
    AudioManager& audio_manager() { return audio_manager_; }
    StartupController& startup_controller() { return startup_controller_; }

    // Shortcut to the player record. A load or a new game replaces what it holds, never the
    // record itself, so the reference may be kept; its members are reached only through its
    // own calls, which hand out no reference that outlives them.
    PlayerRecord& player() { return game_manager_.get_player_data(); }

    // The game is paused by nothing but this flag; the services run on regardless.
    bool paused = false;

private:
    // Start-up's steps in their fixed order, each a log line and the services it starts.
    std::vector<StartupStep> startup_steps();

    Platform platform_;
    SilentAudioBackend silent_audio_;
    // Every service exists before any is initialised; start-up then runs in its fixed order.
    GameManager game_manager_;
    SaveManager save_manager_;
    DataManager data_manager_;
    FontManager font_manager_;
    SDKManager sdk_manager_;
    SensitiveWordManager sensitive_word_manager_;
    MonsterFactory monster_factory_;
    ProfessionFactory profession_factory_;
    RelicManager relic_manager_;
    AbyssSystem abyss_system_;
    BountySystem bounty_system_;
    StoryManager story_manager_;
    FarmingSystem farming_system_;
    AudioManager audio_manager_;
    // What the slot files carry beside the hero record, in the order saves take them.
    StorySaveSection story_section_{story_manager_};
    BountySaveSection bounty_section_{bounty_system_};
    AbyssSaveSection abyss_section_{abyss_system_, game_manager_.get_player_data()};
    FarmSaveSection farm_section_{farming_system_, game_manager_.get_player_data(), platform_.log};
    StartupController startup_controller_;
};

} // namespace sy
