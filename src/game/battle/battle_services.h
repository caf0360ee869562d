#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/relic_effect.h"
#include "game/battle/relic_lookup.h"
#include "game/core/monster.h"
#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class Clock;
class Log;
class Random;
class Vibrator;

// Monsters of the content table.
class BattleMonsters {
public:
    virtual ~BattleMonsters() = default;
    // A level above 0 scales the entry; nothing when the name is not in the table.
    virtual std::optional<Monster> create_monster(const std::string& name, std::int64_t level) = 0;
    // The unscaled entry of a name, an empty object when there is none.
    virtual json monster_entry(const std::string& name) const = 0;
};

// The hero's growth: the attribute sheet, potentials, experience and titles, and the
// settings a fight obeys.
class BattleHero {
public:
    virtual ~BattleHero() = default;
    virtual json calc_player_attributes(std::int64_t level) const = 0;
    // The sheet's "闪避" entry alone, null when it has none: a ghost's every blow reads it,
    // and the game's hero gives it without building the whole sheet.
    virtual json sheet_evasion(std::int64_t level) const {
        const json sheet = calc_player_attributes(level);
        const auto it = sheet.find("闪避");
        return it == sheet.end() ? json() : *it;
    }
    virtual json calc_profession_potential_bonuses() const = 0;
    virtual void add_experience(std::int64_t amount) = 0;
    virtual void check_title_unlock_conditions() = 0;
    virtual bool is_parry_vibration_enabled() const = 0;
    // The equipment tables by name ("zhuwuqi", "fuwuqi", ...), for gear wear and details.
    virtual const json& equipment_data() const = 0;
};

class BattleAbyss {
public:
    virtual ~BattleAbyss() = default;
    // {"name", "level", ...} or an empty object.
    virtual json get_monster_for_floor(std::int64_t floor, std::int64_t player_aura) = 0;
    virtual void complete_floor(std::int64_t floor) = 0;
};

class BattleBounty {
public:
    virtual ~BattleBounty() = default;
    virtual void set_bounty_defeated(const std::string& bounty_type) = 0;
    virtual void set_bounty_failed(const std::string& bounty_type) = 0;
};

// Everything a fight uses of the rest of the game, handed in by whoever opens it. The
// player record is looked up on each use (a load replaces it), never kept.
struct BattleServices {
    std::function<PlayerRecord&()> player;
    BattleMonsters& monsters;
    BattleHero& hero;
    BattleAbyss& abyss;
    BattleBounty& bounty;
    RelicLookup& relics;
    // The effect of the equipped relic for each fight (the relics' registry in the game).
    RelicEffectMaker relic_effects;
    Random& rng;
    Clock& clock;
    Vibrator& vibrator;
    Log& log;
};

} // namespace sy
