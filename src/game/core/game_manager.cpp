/*
 * Ties the game's services to one shared player record and runs their start-up. The constructor
 * connects them, init_systems sets up the fade layer, game data, titles and ambience, and
 * init_season_system starts the seasons.
 */
#include "game/core/game_manager.h"

#include <utility>

#include "platform/clock.h"
#include "platform/log.h"

namespace sy {

GameManager::GameManager(Platform platform, DataManager& data, SaveManager& saves,
                         std::function<void()> reset_slot_services, const AmbienceMaker& make_ambience)
    : _seasons(platform.clock, platform.log, platform.rng, data, player_data),
      _strolls(platform.clock, platform.log, player_data),
      _collectibles(platform.clock, platform.log, data, player_data, *this), _clock(platform.clock),
      _rng(platform.rng), _log(platform.log), _data(data), _saves(saves),
      _reset_slot_services(std::move(reset_slot_services)) {
    player_data.set_log(&_log);
    // Done in the body, when all members are constructed, because the maker receives this object.
    // It has to return an ambience, as both start-up methods call through it.
    _ambience = make_ambience(*this);
    _log.info(strf("GameManager 初始化完成，版本: %s", GAME_VERSION));
}

void GameManager::init_systems() {
    _init_basic_systems();
    _init_privacy_dependent_systems();
}

void GameManager::_init_basic_systems() { _create_fade_layer(); }

void GameManager::_init_privacy_dependent_systems() {
    _log.info("GameManager：初始化隐私相关系统...");
    _init_game_data();
    _init_encyclopedia_data();
    _ambience->init_systems();
}

void GameManager::_init_game_data() {
    game_data = {{"first_date", _clock.unix_now()}, {"total_play_time", 0}};
}

void GameManager::_init_encyclopedia_data() {
    // The same titles, in the same order, as the first eleven of the codex's title_rows, kept here
    // with only name and got.
    static const char* const names[] = {"初入江湖", "咸鱼翻身", "大侠饶命", "初窥门径",
                                        "略有小成", "盖世神功", "返璞归真", "深渊行者",
                                        "深渊领主", "深渊主宰", "众生之颠"};
    json rows = json::array();
    bool first = true;
    for (const char* name : names) {
        // first is true for one pass, so only 初入江湖 starts as got.
        rows.push_back({{"name", name}, {"got", first}});
        first = false;
    }
    encyclopedia_data = {{"称号", rows}};
}

} // namespace sy

namespace sy {

void GameManager::init_season_system() {
    _seasons.init_season_system();
    // Told only after the seasons have started.
    _ambience->season_system_started();
}

} // namespace sy
