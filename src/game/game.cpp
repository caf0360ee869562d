#include "game/game.h"

namespace sy {

Game::Game(Platform platform)
    : platform_(platform), game_manager_(*this), save_manager_(*this), data_manager_(*this),
      font_manager_(*this), sdk_manager_(*this), sensitive_word_manager_(*this), monster_factory_(*this),
      profession_factory_(*this), relic_manager_(*this), abyss_system_(*this), bounty_system_(*this),
      story_manager_(*this), farming_system_(*this), startup_controller_(*this) {}

void Game::start() { startup_controller_.start(); }

} // namespace sy
