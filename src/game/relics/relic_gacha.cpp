// The banner draw of the relic service: price, counters, pity, odds by running sums, the
// featured relic's 50/50 with its carried guarantee, the pay-out and the draw history.
#include <algorithm>
#include <vector>

#include "game/core/game_manager.h"
#include "game/relics/relic_manager.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"

namespace sy {

namespace {
constexpr const char* RECORDS_KEY = "gacha_records";

json refused() { return {{"success", false}, {"error", "货币不足"}}; }
json nothing_drawn() { return {{"type", "none"}}; }

// The text ids of a pool; anything else in it (logged at load) is passed over.
std::vector<std::string> pool_ids(const json& pool, const std::string& except = "") {
    std::vector<std::string> ids;
    if (pool.is_array())
        for (const json& v : pool)
            if (v.is_string() && v.get<std::string>() != except) ids.push_back(v.get<std::string>());
    return ids;
}
} // namespace

// The balance is tested before anything is written, so a refusal leaves the player record as it
// was. The test also matters because _spend_currency takes at most what is held and reports
// nothing: without it a draw could go ahead for less than its price.
json RelicManager::perform_gacha() {
    if (get_silver() < GACHA_SINGLE_PRICE) return refused();
    _spend_currency(SILVER, GACHA_SINGLE_PRICE);
    return _perform_gacha_step();
}

// The price is charged once and the ten steps then run one after another on the same counters. If
// the guarantee falls on the third draw, the fourth starts counting from 0 again. Each step writes
// its own history record and emits gacha_result, so listeners hear ten single results, while the
// combined object goes to the caller alone.
json RelicManager::perform_ten_gacha() {
    if (get_silver() < GACHA_TEN_PRICE) return refused();
    _spend_currency(SILVER, GACHA_TEN_PRICE);
    json results = json::array();
    for (int i = 0; i < GACHA_TEN_COUNT; ++i)
        results.push_back(_perform_gacha_step());
    return {{"type", "multi"}, {"results", std::move(results)}};
}

json RelicManager::_perform_gacha_step() {
    // The lifetime count rises whatever the draw yields and is not reset here, unlike the pity
    // counter. Saturating addition holds it at the maximum instead of overflowing.
    edit_relic_state(
        [](json& state) { state["gacha_count"] = saturating_add(get_int(state, "gacha_count", 0), 1); });
    // The draw in progress is already included: with 79 stored and a guarantee at 80, pity becomes
    // 80 and this draw takes the guaranteed branch without rolling the odds.
    std::int64_t pity = saturating_add(get_pity_counter(), 1);
    const json banner = get_current_banner();
    const GachaConfig& c = _gacha;

    json result;
    if (pity >= c.guaranteed_5star_pulls) {
        result = _pick_5star(banner);
        pity = 0;
    } else {
        // One number is compared with growing sums, so the order of the branches defines the odds.
        // With the defaults, below 0.02 is a five-star, below 0.12 a four-star, below 0.35
        // material and the rest currency; 0.2 therefore gives material. Drawing a fresh number per
        // branch would change the probabilities.
        const double r = _rng.randf();
        if (r < c.p_5star) {
            result = _pick_5star(banner);
            pity = 0;
        } else if (r < c.p_5star + c.p_4star) {
            result = _pick_4star();
        } else if (r < c.p_5star + c.p_4star + c.p_material) {
            result = _reward_result("material", c.material_reward);
        } else {
            result = _reward_result("currency", c.currency_reward);
        }
    }
    // One write serves all branches: 0 after a five-star branch, otherwise the old count plus one.
    // A four-star does not reset the count.
    edit_relic_state([pity](json& state) { state["pity_counter"] = pity; });

    // Only relics still have to be handed over at this point; material and currency were paid
    // while _reward_result built the result.
    if (get_text(result, "type") == "relic") {
        const json owned = own_relic(get_text(result, "id"));
        if (get_bool(owned, "is_duplicate")) {
            result["is_duplicate"] = true;
            result["converted_particles"] = get_int(owned, "converted_particles");
        }
    }
    // The record is saved before the signal, so a listener that reads the history finds this draw
    // in it. Both come after own_relic, so the emitted result already carries the duplicate
    // fields.
    _save_gacha_record(result);
    gacha_result.emit(result);
    return result;
}

json RelicManager::_pick_5star(const json& banner) {
    const json& pool = get_list(banner, "pool_5star");
    const std::string up = get_text(banner, "up_relic");
    if (get_text(banner, "type", "permanent") == "permanent" || up.empty()) {
        const std::vector<std::string> ids = pool_ids(pool);
        if (ids.empty()) return nothing_drawn();
        return _relic_result(_pick_from(ids), 5, false);
    }
    // The guarantee is a single flag in the relic state, not one per banner, so a lost 50/50 on
    // one featured banner is honoured on the next one drawn from. It is cleared as it is used;
    // permanent banners return above and leave it alone.
    if (is_guaranteed_up_next()) {
        edit_relic_state([](json& state) { state["guaranteed_up_next"] = false; });
        return _relic_result(up, 5, true);
    }
    // With the default 0.5, a roll of 0.49 wins and 0.5 loses. A win needs no write, since the
    // flag is already false here.
    if (_rng.randf() < _gacha.up_probability) return _relic_result(up, 5, true);
    edit_relic_state([](json& state) { state["guaranteed_up_next"] = true; });
    // The featured relic is left out so that a loss yields something else. If it was the pool's
    // only entry, the second lookup lets it back in rather than giving nothing.
    std::vector<std::string> ids = pool_ids(pool, up);
    if (ids.empty()) ids = pool_ids(pool);
    // A featured banner with an empty pool has nothing to give on a lost 50/50.
    if (ids.empty()) return nothing_drawn();
    return _relic_result(_pick_from(ids), 5, false);
}

// The four-star pool comes from the gacha configuration itself, so it is the same whichever banner
// is current.
json RelicManager::_pick_4star() {
    const std::vector<std::string> ids = pool_ids(get_list(get_gacha_config(), "pool_4star"));
    if (ids.empty()) return nothing_drawn();
    return _relic_result(_pick_from(ids), 4, false);
}

// A uniform pick; the draw is held inside the pool whatever the source answers.
std::string RelicManager::_pick_from(const std::vector<std::string>& ids) {
    // An empty list would make last -1 and give std::clamp a lower bound above its upper one,
    // which is undefined; the callers therefore test for empty first. With three ids, last is 2,
    // and an answer of 3 is pulled back to 2.
    const std::int64_t last = std::ssize(ids) - 1;
    const std::int64_t i = std::clamp<std::int64_t>(_rng.randi_range(0, last), 0, last);
    return ids[static_cast<std::size_t>(i)];
}

// The rarity shown is that of the pool drawn from, while own_relic reads the catalogue's rarity to
// price a duplicate. The two agree only as long as pools and catalogue do.
json RelicManager::_relic_result(const std::string& relic_id, std::int64_t rarity, bool is_up) const {
    return {{"type", "relic"},
            {"id", relic_id},
            {"name", get_text(get_relic_by_id(relic_id), "name", "")},
            {"rarity", rarity},
            {"rarity_name", rarity == 5 ? "天铭" : "凡铭"},
            {"is_up", is_up}};
}

// Building the result also pays it out, so this must run exactly once per draw.
json RelicManager::_reward_result(const char* type, const GachaReward& reward) {
    _add_currency(reward.id, reward.amount);
    return {{"type", type}, {"id", reward.id}, {"name", reward.name}, {"amount", reward.amount}};
}

void RelicManager::_save_gacha_record(const json& result) {
    PlayerRecord& rec = _gm.get_player_data();
    if (!rec.is_object()) rec = json::object();
    rec.edit(RECORDS_KEY, [&](json& records) {
        if (!records.is_array()) {
            if (!records.is_null()) _log.warning("RelicManager: 存档中的 gacha_records 不是列表，已重建");
            records = json::array();
        }
        records.push_back({{"name", get_text(result, "name", "未知")},
                           {"rarity", get_int(result, "rarity", 0)},
                           {"type", get_text(result, "type", "")},
                           {"timestamp", _clock.unix_now()}});
        // Trimming follows the append and removes from the front, so the oldest records go first.
        // Normally that is one record, but a loaded list of 1200 becomes 1201 here and loses 201
        // at once.
        if (records.size() > MAX_GACHA_RECORDS)
            records.erase(records.begin(),
                          records.begin() + static_cast<std::ptrdiff_t>(records.size() - MAX_GACHA_RECORDS));
    });
}

// ---- banners and counters -----------------------------------------------------------------

const json& RelicManager::get_gacha_config() const { return get_object(_relic_data, "gacha_config"); }

const json& RelicManager::get_all_banners() const { return get_list(get_gacha_config(), "banners"); }

// When the stored id matches no banner, the last banner is used for drawing, but
// get_current_banner_id still returns the stored id.
json RelicManager::get_current_banner() const {
    const json& banners = get_all_banners();
    const std::string id = get_current_banner_id();
    for (const json& b : banners)
        if (b.is_object() && get_text(b, "id") == id) return b;
    if (!banners.empty() && banners.back().is_object()) return banners.back();
    return json::object();
}

void RelicManager::set_current_banner(const std::string& banner_id) {
    edit_relic_state([&](json& state) { state["current_banner"] = banner_id; });
}

std::string RelicManager::get_current_banner_id() const {
    return get_text(relic_state(), "current_banner", "permanent");
}

bool RelicManager::is_guaranteed_up_next() const {
    return get_bool(relic_state(), "guaranteed_up_next", false);
}
std::int64_t RelicManager::get_gacha_count() const { return get_int(relic_state(), "gacha_count", 0); }
std::int64_t RelicManager::get_pity_counter() const { return get_int(relic_state(), "pity_counter", 0); }

// This counts the draws up to and including the guaranteed one: with a guarantee at 80, a stored
// 10 gives 70 and a stored 79 gives 1. A stored counter at or above the guarantee gives 0 or less,
// and the next draw is guaranteed.
std::int64_t RelicManager::get_pity_remaining() const {
    return saturating_add(_gacha.guaranteed_5star_pulls, -get_pity_counter());
}

json RelicManager::get_gacha_records() const {
    const json& list = get_list(_gm.get_player_data(), RECORDS_KEY);
    return list.is_array() ? list : json::array();
}

void RelicManager::clear_gacha_records() {
    if (!_gm.get_player_data().is_object()) _gm.get_player_data() = json::object();
    _gm.get_player_data().set(RECORDS_KEY, json::array());
}

} // namespace sy
