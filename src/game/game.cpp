#include "game/game.h"

#include "game/ambience/ambience.h"

namespace sy {

Game::Game(Platform platform)
    : platform_(platform),
      game_manager_(
          platform_, data_manager_, save_manager_, [this] { reset_slot_services_for_new_game(); },
          [this](GameManager& gm) {
              return std::make_unique<Ambience>(platform_.storage, platform_.log, platform_.vibrator,
                                                gm.get_player_data(), gm.seasons(), gm.current_scene);
          }),
      save_manager_(platform_.storage, platform_.clock, platform_.log, game_manager_),
      data_manager_(platform_.log, platform_.storage, farming_system_),
      font_manager_(platform_.log, platform_.storage), sdk_manager_(platform_.log),
      sensitive_word_manager_(platform_.log, platform_.storage),
      monster_factory_(platform_.log, platform_.storage),
      profession_factory_(platform_.log, platform_.storage),
      relic_manager_(game_manager_, platform_.storage, platform_.clock, platform_.rng, platform_.log),
      abyss_system_(game_manager_, data_manager_, platform_.storage, platform_.clock, platform_.rng,
                    platform_.log),
      bounty_system_(data_manager_, platform_.storage, platform_.clock, platform_.rng, platform_.log),
      story_manager_(game_manager_, save_manager_, platform_.storage, platform_.log),
      farming_system_(platform_.clock, platform_.rng, platform_.log, game_manager_, save_manager_),
      audio_manager_(platform_.storage, platform_.log),
      startup_controller_(startup_steps(), game_manager_, platform_.log, paused) {
    // Saves and loads take the sections in this order; a new one is one line here.
    save_manager_.add_section(story_section_);
    save_manager_.add_section(bounty_section_);
    save_manager_.add_section(abyss_section_);
    save_manager_.add_section(farm_section_);
    use_audio(silent_audio_);
}

std::vector<StartupStep> Game::startup_steps() {
    return {
        {"StartupController: 初始化基础系统...",
         [this] {
             save_manager_.init_systems();
             font_manager_.init_systems();
         }},
        {"StartupController: 初始化游戏系统...", [this] { game_manager_.init_systems(); }},
        {"StartupController: 初始化数据系统...",
         [this] {
             data_manager_.load_all_data();
             profession_factory_.init_systems(data_manager_.class_folder());
             story_manager_.init_systems();
             std::optional<MonsterTables> tables = data_manager_.take_monster_tables();
             monster_factory_.load_monsters(data_manager_.monster_file(), tables ? &*tables : nullptr);
             sensitive_word_manager_.init_systems();
             bounty_system_.init_systems();
             abyss_system_.init_systems();
             farming_system_.init_systems();
             relic_manager_.init_systems();
         }},
        {"StartupController: 初始化SDK...", [this] { sdk_manager_.initialize_after_agreement(); }},
    };
}

void Game::use_audio(AudioBackend& backend) {
    audio_manager_.attach(backend);
    game_manager_.ambience().attach_audio(backend);
}

Game::~Game() { save_manager_.finish_pending_saves(); }

void Game::start() { startup_controller_.start(); }

// After load_game, in this order: the daily counters, clocks and settings first, then the
// story-progress file over the slot's story section, the relics, the abyss week.
void Game::reload_slot_services() {
    game_manager_.reload_from_save();
    story_manager_.reload_from_save();
    relic_manager_.reload_from_save();
    abyss_system_.reload_from_save();
}

void Game::reset_slot_services_for_new_game() { bounty_system_.reset_for_new_game(); }

} // namespace sy
