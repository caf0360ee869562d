/*
 * Wires the services together, fixes the order in which they start and passes slot changes on to
 * them. The constructor hands out references and callbacks and registers the save sections; the
 * start-up controller receives the steps that load data and initialise services. A load is
 * followed by reload_slot_services, while a new game reaches reset_slot_services_for_new_game
 * through the callback given to the game manager.
 */
#include "game/game.h"

#include "game/ambience/ambience.h"

namespace sy {

// Members are built in the header's declaration order, so the reset callback, which reaches the
// later-built _bounty_system, must not run while _game_manager is being constructed.
Game::Game(Platform platform)
    : _platform(platform),
      _game_manager(
          _platform, _data_manager, _save_manager, [this] { reset_slot_services_for_new_game(); },
          [this](GameManager& gm) {
              return std::make_unique<Ambience>(_platform.storage, _platform.log, _platform.vibrator,
                                                gm.get_player_data(), gm.seasons(), gm.current_scene);
          }),
      _save_manager(_platform.storage, _platform.clock, _platform.log, _game_manager),
      _data_manager(_platform.log, _platform.storage, _farming_system),
      _font_manager(_platform.log, _platform.storage), _sdk_manager(_platform.log),
      _sensitive_word_manager(_platform.log, _platform.storage),
      _monster_factory(_platform.log, _platform.storage),
      _profession_factory(_platform.log, _platform.storage),
      _relic_manager(_game_manager, _platform.storage, _platform.clock, _platform.rng, _platform.log),
      _abyss_system(_game_manager, _data_manager, _platform.storage, _platform.clock, _platform.rng,
                    _platform.log),
      _bounty_system(_data_manager, _platform.storage, _platform.clock, _platform.rng, _platform.log),
      _story_manager(_game_manager, _save_manager, _platform.storage, _platform.log),
      _farming_system(_platform.clock, _platform.rng, _platform.log, _game_manager, _save_manager),
      _audio_manager(_platform.storage, _platform.log),
      _startup_controller(startup_steps(), _game_manager, _platform.log, paused) {
    // Saves and loads take the sections in this order; a new one is one line here.
    _save_manager.add_section(_story_section);
    _save_manager.add_section(_bounty_section);
    _save_manager.add_section(_abyss_section);
    _save_manager.add_section(_farm_section);
    // _silent_audio is declared before the services it is attached to, so it is destroyed after
    // them.
    use_audio(_silent_audio);
}

// Called from the constructor's initialiser list, where it merely builds closures over this; their
// bodies touch the services once a step is run.
std::vector<StartupStep> Game::startup_steps() {
    return {
        {"StartupController: 初始化基础系统...",
         [this] {
             _save_manager.init_systems();
             _font_manager.init_systems();
         }},
        {"StartupController: 初始化游戏系统...", [this] { _game_manager.init_systems(); }},
        {"StartupController: 初始化数据系统...",
         [this] {
             // The data manager loads first because the class folder, monster tables and monster
             // file used below come from it.
             _data_manager.load_all_data();
             _profession_factory.init_systems(_data_manager.class_folder());
             _story_manager.init_systems();
             std::optional<MonsterTables> tables = _data_manager.take_monster_tables();
             // The pointer is null when no tables were handed over; otherwise it points at the
             // local tables, which live until this step ends.
             _monster_factory.load_monsters(_data_manager.monster_file(), tables ? &*tables : nullptr);
             _sensitive_word_manager.init_systems();
             _bounty_system.init_systems();
             _abyss_system.init_systems();
             _farming_system.init_systems();
             _relic_manager.init_systems();
         }},
        {"StartupController: 初始化SDK...", [this] { _sdk_manager.initialize_after_agreement(); }},
    };
}

void Game::use_audio(AudioBackend& backend) {
    _audio_manager.attach(backend);
    _game_manager.ambience().attach_audio(backend);
}

// The body runs before the members are destroyed, so the services that the saves refer to still
// exist.
Game::~Game() { _save_manager.finish_pending_saves(); }

void Game::start() { _startup_controller.start(); }

// After load_game, in this order: the daily counters, clocks and settings first, then the
// story-progress file over the slot's story section, the relics, the abyss week.
void Game::reload_slot_services() {
    _game_manager.reload_from_save();
    _story_manager.reload_from_save();
    _relic_manager.reload_from_save();
    _abyss_system.reload_from_save();
}

void Game::reset_slot_services_for_new_game() { _bounty_system.reset_for_new_game(); }

} // namespace sy
