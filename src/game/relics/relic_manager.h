#pragma once
#include <functional>
// The relic service: the catalogue (data/relics/relic_effects.json), the hero's relics in
// the player record's "relics" (ownership, levels, the one equipped relic), the three
// currencies it deals in, and the banner draw (relic_gacha.cpp). A fight reads it as its
// RelicLookup, the granting console as its ConsoleRelics.
//
// For the relic screens:
//   catalogue    get_all_relics, get_relic_by_id, relic_data() (upgrade_config and
//                gacha_config as the file has them; read the typed forms below instead)
//   ownership    get_owned_relics, get_relic_level, own_relic, equip_relic, unequip_relic,
//                upgrade_relic, upgrade_cost / can_upgrade for the upgrade popup
//   draw         perform_gacha (one draw, 500 silver), perform_ten_gacha (4500 once, ten
//                draws), the banner calls, the pity and the history in "gacha_records"
//   currencies   get_rift_particles, get_soul_copper, get_silver
//
// Every read looks the record's "relics" up again (a load replaces the whole record), so
// nothing here holds a reference into it. Every change is written into the record at once;
// the game core's next save stores it with the slot.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/relic_lookup.h"
#include "game/collection/console_relics.h"
#include "game/relics/relic_config.h"
#include "platform/json.h"
#include "platform/signal.h"

namespace sy {

class Clock;
class GameManager;
class Log;
class Random;
class Storage;

class RelicManager final : public RelicLookup, public ConsoleRelics {
public:
    static constexpr const char* RELIC_DATA_PATH = "data/relics/relic_effects.json";
    static constexpr std::int64_t GACHA_SINGLE_PRICE = 500;
    static constexpr std::int64_t GACHA_TEN_PRICE = 4500;
    static constexpr int GACHA_TEN_COUNT = 10;
    static constexpr std::size_t MAX_GACHA_RECORDS = 1000;
    // Currency ids of the relic screens; anything else reads as 0 and is never paid.
    static constexpr const char* RIFT_PARTICLE = "rift_particle";
    static constexpr const char* SOUL_COPPER = "soul_copper";
    static constexpr const char* SILVER = "银两";

    RelicManager(GameManager& game_manager, Storage& storage, Clock& clock, Random& rng, Log& log);

    // Start-up: loads the catalogue, then binds the relic state.
    void init_systems();
    // Binds the state of the record now loaded; a record without one gets the default.
    void _load_player_relics();
    void reload_from_save() { _load_player_relics(); }
    // Makes sure the record holds a relic state (every change goes through it).
    void save_player_relics();
    static json default_relic_state();

    // ---- catalogue ---------------------------------------------------------------------
    // The whole parsed file; an empty object when it is missing or unreadable.
    const json& relic_data() const { return _relic_data; }
    // The relic records in file order (the catalogue's own list).
    const json& get_all_relics() const override;
    json get_relic_by_id(const std::string& relic_id) const override;
    json get_relics_by_profession(const std::string& profession) const;
    json get_relics_by_rarity(std::int64_t rarity) const;
    const UpgradeConfig& upgrade_config() const { return _upgrade; }
    const GachaConfig& gacha_config() const { return _gacha; }

    // ---- the hero's relics ---------------------------------------------------------------
    // id -> {level, count}; a copy, empty when absent.
    json get_owned_relics() const;
    std::string get_equipped_relic() const override;
    json get_equipped_relic_data() const;
    // The owned relic's level (1 when its entry lacks one), 0 when not owned.
    std::int64_t get_relic_level(const std::string& relic_id) const override;
    std::int64_t get_relic_count(const std::string& relic_id) const;
    // Grants the relic at level 1, or turns a duplicate into rift particles (100 for
    // rarity 4, 2000 otherwise). {is_duplicate, converted_particles, is_new}.
    json own_relic(const std::string& relic_id) override;
    // False (nothing changed) unless the relic is owned and in the catalogue.
    bool equip_relic(const std::string& relic_id);
    void unequip_relic();
    // One level for its cost; false with nothing changed when not owned, at the top level
    // or too poor.
    bool upgrade_relic(const std::string& relic_id);
    // The price of the next level of an owned relic at its level (0 at the top or beyond
    // the list), and whether upgrade_relic would succeed now.
    std::int64_t upgrade_cost(const std::string& relic_id) const;
    bool can_upgrade(const std::string& relic_id) const;

    // ---- currencies ----------------------------------------------------------------------
    std::int64_t _get_currency_amount(std::string_view currency_id) const;
    // Lowers it, never below 0; an unknown id or a negative amount does nothing.
    void _spend_currency(std::string_view currency_id, std::int64_t amount);
    // Raises it (saturating); an unknown id or a negative amount does nothing.
    void _add_currency(std::string_view currency_id, std::int64_t amount);
    std::int64_t get_rift_particles() const;
    std::int64_t get_soul_copper() const;
    std::int64_t get_silver() const;

    // ---- banner draw (relic_gacha.cpp) ---------------------------------------------------
    // One draw for 500 silver. Refused: {success false, error "货币不足"}, nothing changed.
    // Otherwise the draw result: {type "relic"|"material"|"currency"|"none", id, name,
    // rarity, rarity_name, is_up, amount, is_duplicate, converted_particles}.
    json perform_gacha();
    // Ten draws for 4500 silver charged once: {type "multi", results [ten draw results]},
    // or the refused result with nothing changed.
    json perform_ten_gacha();
    const json& get_all_banners() const;
    // The banner named by current_banner, else the last banner, else an empty object.
    json get_current_banner() const;
    void set_current_banner(const std::string& banner_id);
    std::string get_current_banner_id() const;
    bool is_guaranteed_up_next() const;
    const json& get_gacha_config() const;
    std::int64_t get_gacha_count() const;
    std::int64_t get_pity_counter() const;
    std::int64_t get_pity_remaining() const;
    // The draw history, oldest first, at most 1000; clear_gacha_records empties it.
    json get_gacha_records() const;
    void clear_gacha_records();

    // Notifications; nothing in the game has to listen.
    Signal<const std::string&> relic_equipped;
    Signal<const std::string&> relic_unequipped;
    Signal<const json&> gacha_result;

private:
    const json& relic_state() const;
    // The record's state, made (default) when the record has none or a broken one.
    // Calls change on the hero's relic state (made afresh when it is no object), or on its
    // owned map (made an object when it is none).
    void edit_relic_state(const std::function<void(json&)>& change);
    void edit_owned(const std::function<void(json&)>& change);
    // One draw after its price was paid: counters, pity, odds, pay-out, ownership, record.
    json _perform_gacha_step();
    json _pick_5star(const json& banner);
    json _pick_4star();
    json _relic_result(const std::string& relic_id, std::int64_t rarity, bool is_up) const;
    json _reward_result(const char* type, const GachaReward& reward);
    // A uniform pick from a pool that is not empty.
    std::string _pick_from(const std::vector<std::string>& ids);
    void _save_gacha_record(const json& result);
    void _load_relic_data();

    GameManager& _gm;
    Storage& _storage;
    Clock& _clock;
    Random& _rng;
    Log& _log;
    json _relic_data = json::object();
    UpgradeConfig _upgrade;
    GachaConfig _gacha;
};

} // namespace sy
