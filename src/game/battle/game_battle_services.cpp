/*
 * Connects the running game to the narrow interfaces through which a fight reaches it. The nested
 * adapters hold a reference to the Game and look up the manager they need on each call, so nothing
 * is cached here and a fight sees the current state. services() bundles the adapters with the
 * random source, clock, vibrator and log for the battle engine. The adapters add almost no logic;
 * rules for levels, bounties and relics stay in the managers they forward to.
 */
#include "game/battle/game_battle_services.h"

#include "game/ambience/ambience.h"
#include "game/game.h"
#include "game/progression/attribute_sheet.h"
#include "game/relics/effects/relic_effect_registry.h"

namespace sy {

GameBattleServices::GameBattleServices(Game& game)
    : _game(game), _monsters(game), _hero(game), _abyss(game), _bounty(game), _relics(game) {}

// The adapters are handed over through their base interfaces and remain members of this object, so
// it must outlive whatever uses the bundle.
BattleServices GameBattleServices::services() {
    Game& g = _game;
    // The player is fetched through a function on each use instead of being bound once, so the
    // fight follows whatever record the game currently returns. The lambda holds the Game by
    // reference.
    return BattleServices{[&g]() -> PlayerRecord& { return g.player(); },
                          _monsters,
                          _hero,
                          _abyss,
                          _bounty,
                          _relics,
                          create_relic_effect,
                          g.rng(),
                          g.clock(),
                          g.vibrator(),
                          g.log()};
}

std::optional<Monster> GameBattleServices::Monsters::create_monster(const std::string& name,
                                                                    std::int64_t level) {
    // The result may be empty, and that is passed on for the battle to handle.
    return _game.monster_factory().create_monster("", name, level);
}

json GameBattleServices::Monsters::monster_entry(const std::string& name) const {
    return get_object(_game.monster_factory().monsters_by_name, name);
}

json GameBattleServices::Hero::calc_player_attributes(std::int64_t level) const {
    return _game.game_manager().calc_player_attributes(level);
}

json GameBattleServices::Hero::sheet_evasion(std::int64_t level) const {
    // Computes the whole attribute sheet from the level, the saved player data and the equipment
    // table, then keeps only the evasion. The ghosts' attacks in the battle engine ask for it on
    // each blow and read a null answer as 0.
    return evasion_text(compute_attribute_sheet(level, _game.game_manager().get_player_data(),
                                                _game.data_manager().equipment_data));
}

json GameBattleServices::Hero::calc_profession_potential_bonuses() const {
    return _game.game_manager().calc_profession_potential_bonuses();
}

void GameBattleServices::Hero::add_experience(std::int64_t amount) {
    // Experience from drops arrives here instead of going through a currency balance.
    _game.game_manager().add_experience(amount);
}

void GameBattleServices::Hero::check_title_unlock_conditions() {
    _game.game_manager().check_title_unlock_conditions();
}

bool GameBattleServices::Hero::is_parry_vibration_enabled() const {
    return _game.game_manager().ambience().state().parry_vibration_enabled;
}

// Returns a reference into the data manager's own table, so it lasts only as long as that table
// does.
const json& GameBattleServices::Hero::equipment_data() const { return _game.data_manager().equipment_data; }

// An empty answer (a floor without a guard) falls back to the battle's own trio.
json GameBattleServices::Abyss::get_monster_for_floor(std::int64_t floor, std::int64_t player_aura) {
    return _game.abyss_system().get_monster_for_floor(floor, player_aura);
}

void GameBattleServices::Abyss::complete_floor(std::int64_t floor) {
    _game.abyss_system().complete_floor(floor);
}

void GameBattleServices::Bounty::set_bounty_defeated(const std::string& bounty_type) {
    _game.bounty_system().set_bounty_defeated(bounty_type);
}
void GameBattleServices::Bounty::set_bounty_failed(const std::string& bounty_type) {
    _game.bounty_system().set_bounty_failed(bounty_type);
}

std::string GameBattleServices::Relics::get_equipped_relic() const {
    return _game.relic_manager().get_equipped_relic();
}

json GameBattleServices::Relics::get_relic_by_id(const std::string& relic_id) const {
    return _game.relic_manager().get_relic_by_id(relic_id);
}

std::int64_t GameBattleServices::Relics::get_relic_level(const std::string& relic_id) const {
    return _game.relic_manager().get_relic_level(relic_id);
}

} // namespace sy
