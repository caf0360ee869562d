/*
 * Keeps two kinds of data apart: the catalogue, parsed by init_systems into _relic_data and the
 * two typed configurations, and the hero's relic state, which stays in the player record and is
 * looked up again for each read. Changes to that state pass through edit_relic_state, which first
 * puts a default state in place where none is usable; edit_owned builds on it for the ownership
 * map. Granting and upgrading combine the two, taking rarity and prices from the catalogue and
 * levels from the record. Currency balances lie beside the relic state in the same record and have
 * their own helpers.
 */
#include "game/relics/relic_manager.h"

#include <algorithm>

#include "game/core/currency.h"
#include "game/core/game_manager.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

namespace {
constexpr const char* STATE_KEY = "relics";

// The record key of a currency id; nullptr for an id the relic screens do not deal in.
const char* currency_key(std::string_view id) {
    // Comparing a string_view with these constants compares the text and not the pointers, so an
    // id read from the catalogue matches as well. The null at the end is what makes the balance
    // helpers answer 0 or do nothing.
    if (id == RelicManager::RIFT_PARTICLE) return currency::RIFT_PARTICLES;
    if (id == RelicManager::SOUL_COPPER) return currency::SOUL_COPPER;
    if (id == RelicManager::SILVER) return currency::SILVER;
    return nullptr;
}

// A duplicate pays 100 rift particles for a 凡铭 and 2000 for anything else.
std::int64_t duplicate_particles(std::int64_t rarity) { return rarity == 4 ? 100 : 2000; }
} // namespace

// Only references are stored, so the five services must outlive the manager. Nothing is read until
// init_systems runs; before that the catalogue is empty and the typed configurations hold their
// built-in defaults.
RelicManager::RelicManager(GameManager& game_manager, Storage& storage, Clock& clock, Random& rng, Log& log)
    : _gm(game_manager), _storage(storage), _clock(clock), _rng(rng), _log(log) {}

// This is both what readers see when the record has no state and what the first edit stores, so
// that first write does not change what the screens show.
json RelicManager::default_relic_state() {
    return {{"owned", json::object()},
            {"equipped", ""},
            {"gacha_count", 0},
            {"pity_counter", 0},
            {"current_banner", "permanent"},
            {"guaranteed_up_next", false}};
}

void RelicManager::init_systems() {
    _load_relic_data();
    _load_player_relics();
}

void RelicManager::_load_relic_data() {
    // Emptied first, so a failed load leaves an empty catalogue and not the previous one.
    _relic_data = json::object();
    const auto text = _storage.read_content(RELIC_DATA_PATH);
    if (!text) {
        _log.warning(strf("RelicManager: 找不到残响数据 %s，残响目录为空", RELIC_DATA_PATH));
    } else if (auto parsed = parse_json(*text); !parsed || !parsed->is_object()) {
        _log.warning(strf("RelicManager: 残响数据 %s 无法解析，残响目录为空", RELIC_DATA_PATH));
    } else {
        _relic_data = std::move(*parsed);
        _log.info("RelicManager: 残响数据加载成功");
        check_relic_catalogue(_relic_data, _log);
    }
    // Both configurations are read even when the catalogue stayed empty, so prices and odds fall
    // back to their defaults instead of keeping values from an earlier load.
    _upgrade = read_upgrade_config(_relic_data, _log);
    _gacha = read_gacha_config(_relic_data, _log);
}

void RelicManager::_load_player_relics() {
    PlayerRecord& rec = _gm.get_player_data();
    // The check has to come before the edit below, which replaces a broken state with the default
    // and would leave nothing to warn about. The empty change is enough to trigger that
    // replacement.
    if (rec.is_object() && rec.contains(STATE_KEY) && !rec[STATE_KEY].is_object())
        _log.warning("RelicManager: 存档中的 relics 不是对象，改用初始残响状态");
    edit_relic_state([](json&) {});
}

void RelicManager::save_player_relics() {
    edit_relic_state([](json&) {});
}

// The reference points into the player record or at a shared constant default. Use it at once and
// do not keep it across an edit or a load, which can replace what it refers to.
const json& RelicManager::relic_state() const {
    static const json fallback = default_relic_state();
    const json& rec = _gm.get_player_data();
    if (rec.is_object()) {
        const auto it = rec.find(STATE_KEY);
        if (it != rec.end() && it->is_object()) return *it;
    }
    return fallback;
}

void RelicManager::edit_relic_state(const std::function<void(json&)>& change) {
    PlayerRecord& rec = _gm.get_player_data();
    if (!rec.is_object()) rec = json::object();
    rec.edit(STATE_KEY, [&](json& state) {
        // Only a state that is no object is replaced as a whole. Single fields missing from an
        // existing state are not filled in, which is why the getters pass their own defaults.
        if (!state.is_object()) state = default_relic_state();
        change(state);
    });
}

void RelicManager::edit_owned(const std::function<void(json&)>& change) {
    edit_relic_state([&](json& state) {
        // Only an owned value of the wrong type is worth a warning; a missing one is created
        // quietly on the next line.
        if (state.contains("owned") && !state["owned"].is_object())
            _log.warning("RelicManager: 存档中的 relics.owned 不是对象，已重建");
        if (!state.contains("owned") || !state["owned"].is_object()) state["owned"] = json::object();
        change(state["owned"]);
    });
}

// ---- catalogue ----------------------------------------------------------------------------

const json& RelicManager::get_all_relics() const { return get_list(_relic_data, "relics"); }

// The first match wins when an id is repeated. An empty object means not found, which equip_relic
// relies on when it tests empty().
json RelicManager::get_relic_by_id(const std::string& relic_id) const {
    for (const json& r : get_all_relics())
        if (r.is_object() && get_text(r, "id") == relic_id) return r;
    return json::object();
}

json RelicManager::get_relics_by_profession(const std::string& profession) const {
    json out = json::array();
    for (const json& r : get_all_relics())
        if (get_text(r, "profession") == profession) out.push_back(r);
    return out;
}

// A relic without a rarity counts as 0 here, whereas own_relic and upgrade_cost take it as 4.
json RelicManager::get_relics_by_rarity(std::int64_t rarity) const {
    json out = json::array();
    for (const json& r : get_all_relics())
        if (get_int(r, "rarity", 0) == rarity) out.push_back(r);
    return out;
}

// ---- the hero's relics --------------------------------------------------------------------

json RelicManager::get_owned_relics() const { return get_object(relic_state(), "owned"); }

std::string RelicManager::get_equipped_relic() const { return get_text(relic_state(), "equipped", ""); }

json RelicManager::get_equipped_relic_data() const {
    const std::string id = get_equipped_relic();
    return id.empty() ? json::object() : get_relic_by_id(id);
}

std::int64_t RelicManager::get_relic_level(const std::string& relic_id) const {
    const json& owned = get_object(relic_state(), "owned");
    const auto it = owned.find(relic_id);
    return it == owned.end() ? 0 : get_int(*it, "level", 1);
}

// own_relic sets this to 1 and does not raise it for duplicates, which are paid out in particles
// instead.
std::int64_t RelicManager::get_relic_count(const std::string& relic_id) const {
    const json& owned = get_object(relic_state(), "owned");
    const auto it = owned.find(relic_id);
    return it == owned.end() ? 0 : get_int(*it, "count", 0);
}

json RelicManager::own_relic(const std::string& relic_id) {
    // An id the catalogue lacks counts as rarity 4, so a duplicate of it pays 100.
    const std::int64_t rarity = get_int(get_relic_by_id(relic_id), "rarity", 4);
    bool duplicate = false;
    edit_owned([&](json& owned) {
        duplicate = owned.contains(relic_id);
        if (!duplicate) owned[relic_id] = {{"level", 1}, {"count", 1}};
    });
    // The pay-out waits until edit_owned has returned, because it writes to the same player record
    // that the edit is working on.
    if (duplicate) {
        const std::int64_t particles = duplicate_particles(rarity);
        _add_currency(RIFT_PARTICLE, particles);
        return {{"is_duplicate", true}, {"converted_particles", particles}, {"is_new", false}};
    }
    return {{"is_duplicate", false}, {"converted_particles", 0}, {"is_new", true}};
}

bool RelicManager::equip_relic(const std::string& relic_id) {
    if (!get_object(relic_state(), "owned").contains(relic_id) || get_relic_by_id(relic_id).empty())
        return false;
    edit_relic_state([&](json& state) { state["equipped"] = relic_id; });
    // Emitted after the state is written, so a listener calling get_equipped_relic already gets
    // the new id.
    relic_equipped.emit(relic_id);
    return true;
}

void RelicManager::unequip_relic() {
    // The id is read before it is cleared because the signal reports which relic came off. The
    // signal is sent even if none was equipped.
    const std::string was = get_equipped_relic();
    edit_relic_state([](json& state) { state["equipped"] = ""; });
    relic_unequipped.emit(was);
}

// With costs of 100, 200, 400 and 800 and a top level of 5, a relic at level 2 costs 200 and one
// at level 5 gives 0. As 0 can mean free or not possible, can_upgrade tests the level range itself
// instead of relying on the price.
std::int64_t RelicManager::upgrade_cost(const std::string& relic_id) const {
    const std::int64_t level = get_relic_level(relic_id);
    if (level < 1 || level >= _upgrade.max_level) return 0;
    return _upgrade.cost(get_int(get_relic_by_id(relic_id), "rarity", 4), level);
}

bool RelicManager::can_upgrade(const std::string& relic_id) const {
    const std::int64_t level = get_relic_level(relic_id);
    return level >= 1 && level < _upgrade.max_level &&
           _get_currency_amount(_upgrade.currency) >= upgrade_cost(relic_id);
}

bool RelicManager::upgrade_relic(const std::string& relic_id) {
    if (!can_upgrade(relic_id)) return false;
    const std::int64_t level = get_relic_level(relic_id);
    // The price depends on the stored level, so it is taken before the level is raised. At level 2
    // this charges 200; after the write the same call would charge the 400 of level 3.
    _spend_currency(_upgrade.currency, upgrade_cost(relic_id));
    edit_owned([&](json& owned) {
        json& entry = owned[relic_id];
        // A damaged entry is rebuilt with a count of 1 first, since the level can only be set by
        // key on an object.
        if (!entry.is_object()) entry = {{"count", 1}};
        entry["level"] = level + 1;
    });
    return true;
}

// ---- currencies ---------------------------------------------------------------------------

std::int64_t RelicManager::_get_currency_amount(std::string_view currency_id) const {
    const char* key = currency_key(currency_id);
    return key ? currency_balance(_gm.get_player_data(), key) : 0;
}

void RelicManager::_spend_currency(std::string_view currency_id, std::int64_t amount) {
    const char* key = currency_key(currency_id);
    if (!key || amount <= 0) return;
    const std::int64_t held = currency_balance(_gm.get_player_data(), key);
    // Holding 30 and asked for 50, this takes 30 and leaves 0 without telling the caller. Code
    // that needs the full price compares the balance beforehand, as the draws and can_upgrade do.
    if (held > 0) {
        add_to_balance(_gm.get_player_data(), key, -std::min(held, amount));
    } else if (held < 0) {
        _gm.get_player_data().set(key, 0); // a damaged save's debt ends at 0 like any overspent stock
    }
}

void RelicManager::_add_currency(std::string_view currency_id, std::int64_t amount) {
    const char* key = currency_key(currency_id);
    // Without the amount test, a negative amount would lower the balance.
    if (!key || amount <= 0) return;
    add_to_balance(_gm.get_player_data(), key, amount);
}

std::int64_t RelicManager::get_rift_particles() const { return _get_currency_amount(RIFT_PARTICLE); }
std::int64_t RelicManager::get_soul_copper() const { return _get_currency_amount(SOUL_COPPER); }
std::int64_t RelicManager::get_silver() const { return _get_currency_amount(SILVER); }

} // namespace sy
