/*
 * Declares the object that owns a fight's adapters to the rest of the game. Each adapter
 * implements one battle interface and is private, so callers can reach it only through the bundle
 * made by services(). The adapters are stored by value next to the Game reference, which ties
 * their lifetime to this object, while the Game itself must outlive both.
 */
#pragma once
#include "game/battle/battle_services.h"

namespace sy {

// A forward declaration is enough because only references to Game are stored here; the full type
// is needed in the source file.
class Game;

// The game's own services seen as a fight sees them; the battle screen makes one and
// hands services() to its BattleEngine.
class GameBattleServices {
public:
    explicit GameBattleServices(Game& game);
    // A copy would own a second set of adapters while bundles already given out still pointed to
    // the first, so copying is ruled out.
    GameBattleServices(const GameBattleServices&) = delete;
    GameBattleServices& operator=(const GameBattleServices&) = delete;

    BattleServices services();

private:
    class Monsters final : public BattleMonsters {
    public:
        explicit Monsters(Game& g) : _game(g) {}
        std::optional<Monster> create_monster(const std::string& name, std::int64_t level) override;
        json monster_entry(const std::string& name) const override;

    private:
        Game& _game;
    };
    class Hero final : public BattleHero {
    public:
        explicit Hero(Game& g) : _game(g) {}
        json calc_player_attributes(std::int64_t level) const override;
        json sheet_evasion(std::int64_t level) const override;
        json calc_profession_potential_bonuses() const override;
        void add_experience(std::int64_t amount) override;
        void check_title_unlock_conditions() override;
        bool is_parry_vibration_enabled() const override;
        // The only call in this adapter that returns a reference instead of a value: the caller
        // reads the game's table in place.
        const json& equipment_data() const override;

    private:
        Game& _game;
    };
    class Abyss final : public BattleAbyss {
    public:
        explicit Abyss(Game& g) : _game(g) {}
        json get_monster_for_floor(std::int64_t floor, std::int64_t player_aura) override;
        void complete_floor(std::int64_t floor) override;

    private:
        Game& _game;
    };
    class Bounty final : public BattleBounty {
    public:
        explicit Bounty(Game& g) : _game(g) {}
        void set_bounty_defeated(const std::string& bounty_type) override;
        void set_bounty_failed(const std::string& bounty_type) override;

    private:
        Game& _game;
    };
    class Relics final : public RelicLookup {
    public:
        explicit Relics(Game& g) : _game(g) {}
        std::string get_equipped_relic() const override;
        json get_relic_by_id(const std::string& relic_id) const override;
        std::int64_t get_relic_level(const std::string& relic_id) const override;

    private:
        Game& _game;
    };

    Game& _game;
    // Adapters without state of their own beyond the Game reference; all five work on the same
    // game.
    Monsters _monsters;
    Hero _hero;
    Abyss _abyss;
    Bounty _bounty;
    Relics _relics;
};

} // namespace sy
