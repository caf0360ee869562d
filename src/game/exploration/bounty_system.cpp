/*
 * Keeps the day's bounties in one JSON record, picks the targets of new ones and decides what a
 * won one pays. Each type's entry under "bounty_status" goes from accepted to defeated or failed,
 * and on to claimed; these steps also write the whole record to STATE_FILE. The record has to be
 * loaded before the daily refresh, which compares the midnight stamped in it with today's;
 * init_systems keeps that order. Matching multiplies the hero's aura into a target figure, then
 * searches for the level at which the drawn monster's own rating comes nearest.
 */
#include "game/exploration/bounty_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/core/data_manager.h"
#include "game/core/save_manager.h"
#include "game/exploration/aura.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/storage.h"

namespace sy {

namespace {

// The last level the search tries, itself included.
constexpr std::int64_t SEARCH_TOP_LEVEL = 200;

// The name is what the entry records and the player sees; the id is the key into the monster data.
struct PoolRow {
    const char* name;
    const char* id;
    std::int64_t weight;
};
// Equal weights, so one chance in three for each.
constexpr PoolRow BLACK_MARKET_POOL[] = {
    {"希", "xi", 50}, {"凑企鹅", "penguin", 50}, {"反叛军", "rebel", 50}};
// The weights sum to 70, so "pigeon" comes up once in 7 draws and the other two 3 times in 7 each.
constexpr PoolRow OFFICIAL_POOL[] = {
    {"铁面千户", "iron_faced_qianhu", 30}, {"鸠鸠", "pigeon", 10}, {"鸟嘴医生", "bird_doctor", 30}};

// A range of aura multipliers, both ends included, and the weight with which the range is drawn.
struct Band {
    std::int64_t low, high, weight;
};
// The weights need not sum to 100. Here they make 106, so the 10 to 20 band is drawn about 57% of
// the time and the fixed 100 under 1%.
constexpr Band OFFICIAL_BANDS[] = {{10, 20, 60}, {21, 50, 30}, {51, 60, 10}, {61, 99, 5}, {100, 100, 1}};

// Returns a reference into the table itself, so match_monster may keep its address: the pools are
// static.
template <typename Row, std::size_t N> const Row& weighted_random_choice(const Row (&rows)[N], Random& rng) {
    std::vector<std::int64_t> weights;
    for (const Row& r : rows)
        weights.push_back(r.weight);
    return rows[BountySystem::_weighted_random_choice(weights, rng)];
}

bool bounty_scales(const json& monster) {
    return get_bool(get_object(monster, "level_scaling"), "enabled", false);
}

bool list_has_text(const json& list, const std::string& s) {
    return list.is_array() && std::any_of(list.begin(), list.end(), [&](const json& v) { return v == s; });
}

json reward_row(std::int64_t silver, std::int64_t experience, std::int64_t fame, double chance) {
    return {{"silver_reward", silver},
            {"experience_reward", experience},
            {"fame_reward", fame},
            {"reward_chance", chance}};
}

// A table without "reward_chance" counts as certain to pay.
json reward_row_of(const json& record) {
    return reward_row(get_int(record, "silver_reward"), get_int(record, "experience_reward"),
                      get_int(record, "fame_reward"), get_real(record, "reward_chance", 1.0));
}

} // namespace

// For weights 30, 10, 30 the draw is from 1 to 70. A 35 passes the first running sum, 30, and is
// reached by the second, 40, so index 1 is picked. Empty weights also return 0, so the caller must
// not index an empty table with the result.
std::size_t BountySystem::_weighted_random_choice(const std::vector<std::int64_t>& weights, Random& rng) {
    if (weights.empty()) return 0;
    std::int64_t sum = 0;
    // Negative weights count as 0 here and are skipped below; both sums have to treat them alike,
    // or the draw could exceed the last running sum.
    for (std::int64_t w : weights)
        sum = saturating_add(sum, std::max<std::int64_t>(0, w));
    if (sum <= 0) return 0;
    // Drawing from 1 up means a weight-0 row is never reached.
    const std::int64_t draw = rng.randi_range(1, sum);
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        running = saturating_add(running, weights[i]);
        if (running >= draw) return i;
    }
    // The last running sum equals the total, so a draw within range has already returned.
    return weights.size() - 1;
}

BountySystem::BountySystem(DataManager& data, Storage& storage, Clock& clock, Random& rng, Log& log)
    : _data(data), _storage(storage), _clock(clock), _rng(rng), _log(log) {}

std::int64_t BountySystem::today_midnight() const {
    return saturate_to_int(_clock.local_midnight(_clock.unix_now()));
}

// A table as the content tables read it, or the fallback when its file is missing, broken
// or empty.
json BountySystem::read_table(const char* key, json fallback) const {
    // A table with content replaces the fallback whole. Keys it lacks are not filled from the
    // fallback; they get the default of whichever reader asks for them.
    const json& table = get_object(_data.bounty_data, key);
    return table.empty() ? fallback : table;
}

// The state kept from the last run: the user data folder's copy, else a packaged one.
json BountySystem::read_saved_state() const {
    if (_storage.exists(STATE_FILE)) {
        if (auto text = _storage.read(STATE_FILE)) {
            if (auto parsed = parse_json(*text); parsed && parsed->is_object()) return *parsed;
            // Silent as the rest of this file (the slot's bounty_data wins on load), but a
            // copy is kept before the next change writes over it.
            SaveManager::keep_damaged_text(_storage, STATE_FILE, *text);
        }
    }
    // Also reached when the user's copy exists but could not be read or parsed.
    if (auto text = _storage.read_content(STATE_FILE)) {
        if (auto parsed = parse_json(*text); parsed && parsed->is_object()) return *parsed;
    }
    return json::object();
}

void BountySystem::init_systems() {
    load_data();
    check_daily_refresh();
}

void BountySystem::load_data() {
    _config = read_table(
        "config", {{"refresh_time_hours", 2}, {"daily_limit", 1}, {"faction_options", {"自由", "非自由"}}});
    _black_market_config =
        read_table("black_market", {{"silver_reward", 200}, {"experience_reward", 100}, {"fame_reward", 10}});
    _official_bounty_config = read_table(
        "official",
        {{"silver_reward", 400}, {"experience_reward", 200}, {"fame_reward", 20}, {"reward_chance", 0.5}});
    json state = read_saved_state();
    // An older or partial record is completed rather than dropped. "today_completed_types" is not
    // added, since its readers and mark_finished cope without it. A missing midnight stamp becomes
    // today's; otherwise check_daily_refresh would read it as 0 and clear the entries just loaded.
    if (!state.empty()) {
        state.erase("last_complete_time");
        if (!state.contains("bounty_status")) state["bounty_status"] = json::object();
        if (!state.contains("last_refresh_time"))
            state["last_refresh_time"] = saturate_to_int(_clock.unix_now());
        if (!state.contains("last_refresh_timestamp")) state["last_refresh_timestamp"] = today_midnight();
    }
    player_faction_data = state.empty() ? fresh_record() : std::move(state);
}

// The two times differ: "last_refresh_time" is the present moment, from which can_accept_bounty
// measures its window, while "last_refresh_timestamp" is the day's midnight, which
// check_daily_refresh compares.
json BountySystem::fresh_record() const {
    return {{"current_faction", "自由"},
            {"today_completed_types", json::array()},
            {"bounty_status", json::object()},
            {"last_refresh_time", saturate_to_int(_clock.unix_now())},
            {"last_refresh_timestamp", today_midnight()}};
}

// Changes the state in memory only; the file follows with the next save_player_faction.
void BountySystem::reset_for_new_game() {
    player_faction_data = fresh_record();
    _log.info("[BountySystem] reset_for_new_game: 悬赏数据已重置");
}

// Runs its reset once per local day, because the new stamp equals midnight until the next day
// begins. A stamp later than today's midnight, as after the clock was set back, also counts as
// current. The reset drops every entry, including accepted bounties and won ones not yet claimed.
void BountySystem::check_daily_refresh() {
    const std::int64_t midnight = today_midnight();
    if (get_int(player_faction_data, "last_refresh_timestamp", 0) >= midnight) return;
    player_faction_data["last_refresh_timestamp"] = midnight;
    player_faction_data["today_completed_types"] = json::array();
    if (player_faction_data.contains("bounty_status")) player_faction_data["bounty_status"] = json::object();
    save_player_faction();
    _log.info(strf("悬赏数据已重置，时间戳: %lld", static_cast<long long>(midnight)));
}

void BountySystem::save_player_faction() {
    // A failed write keeps the state in memory; the next save of the slot carries it.
    _storage.write_atomic(STATE_FILE, dump_json(player_faction_data));
}

// ---- one bounty's life ----------------------------------------------------------------------

json* BountySystem::entry_of(const std::string& bounty_type) {
    // The pointer leads into player_faction_data, so it must not be kept once that record is
    // replaced or reset. Null means some layer is missing or is no object.
    if (!player_faction_data.is_object()) return nullptr;
    auto it = player_faction_data.find("bounty_status");
    if (it == player_faction_data.end() || !it->is_object()) return nullptr;
    auto e = it->find(bounty_type);
    if (e == it->end() || !e->is_object()) return nullptr;
    return &*e;
}

const json& BountySystem::entry_view(const std::string& bounty_type) const {
    return get_object(get_object(player_faction_data, "bounty_status"), bounty_type);
}

// Lists a type at most once. Winning and claiming both come through here, and a second listing
// would count one bounty twice against the daily limit.
void BountySystem::mark_finished(const std::string& bounty_type) {
    json& done = player_faction_data["today_completed_types"];
    if (!done.is_array()) done = json::array();
    if (!list_has_text(done, bounty_type)) done.push_back(bounty_type);
}

std::int64_t BountySystem::finished_count() const {
    return static_cast<std::int64_t>(get_list(player_faction_data, "today_completed_types").size());
}

// Repairs a record or status map of the wrong kind before writing. The entry is built anew, so a
// "no_reward" from an earlier bounty of this type does not linger.
void BountySystem::set_bounty_accepted(const std::string& bounty_type, const std::string& monster_name,
                                       std::int64_t monster_level) {
    if (!player_faction_data.is_object()) player_faction_data = fresh_record();
    json& status = player_faction_data["bounty_status"];
    if (!status.is_object()) status = json::object();
    status[bounty_type] = {{"status", "accepted"},
                           {"monster_name", monster_name},
                           {"monster_level", monster_level},
                           {"can_claim", false}};
    save_player_faction();
}

// The reward roll happens at the win, not at the claim, so its outcome is saved and reopening the
// board cannot roll again. With a chance of 0.5, a draw of 0.7 is a miss: the status stays
// "defeated", but "no_reward" is true and "can_claim" false. A certain reward takes no draw from
// the generator.
void BountySystem::set_bounty_defeated(const std::string& bounty_type) {
    json* entry = entry_of(bounty_type);
    if (!entry) return;
    (*entry)["can_claim"] = true;
    (*entry)["status"] = "defeated";
    const double chance = get_real(get_bounty_rewards(bounty_type), "reward_chance", 1.0);
    if (chance < 1.0) {
        const bool missed = _rng.randf() > chance;
        (*entry)["no_reward"] = missed;
        if (missed) (*entry)["can_claim"] = false;
    }
    mark_finished(bounty_type);
    save_player_faction();
}

// A lost bounty goes on today's list as well, so it uses up the daily limit just as a won one
// does.
void BountySystem::set_bounty_failed(const std::string& bounty_type) {
    json* entry = entry_of(bounty_type);
    if (!entry) return;
    (*entry)["can_claim"] = false;
    (*entry)["status"] = "failed";
    mark_finished(bounty_type);
    save_player_faction();
}

// A missed roll pays a row of zeros; otherwise the row is worked out now, from the faction at the
// time of the claim. The entry is last used before mark_finished, which may add a key to the
// record the pointer leads into.
json BountySystem::claim_reward(const std::string& bounty_type) {
    json* entry = entry_of(bounty_type);
    json reward;
    if (entry && get_bool(*entry, "no_reward")) {
        reward = {{"silver_reward", 0}, {"experience_reward", 0}, {"fame_reward", 0}};
    } else {
        reward = get_bounty_rewards(bounty_type);
    }
    if (entry) {
        (*entry)["status"] = "claimed";
        (*entry)["can_claim"] = false;
    }
    mark_finished(bounty_type);
    save_player_faction();
    return reward;
}

// Only today's list changes; the type's entry keeps its status.
void BountySystem::complete_bounty(const std::string& bounty_type) {
    mark_finished(bounty_type);
    save_player_faction();
}

// ---- matching -------------------------------------------------------------------------------

double BountySystem::calculate_level_scaling(std::int64_t level, const json& scaling_data) {
    // Growth is counted from the base level, not from the start of the tier. With base 10, start
    // 1.0 and a tier for 10 to 50 with factor 0.1 and maximum 3.0, level 20 gives 1.0 + 10 * 0.1 =
    // 2.0, and level 40 would give 4.0 but is held at 3.0.
    if (!get_bool(scaling_data, "enabled", false)) return 1.0;
    const std::int64_t base = get_int(scaling_data, "base_level", 1);
    const double start = get_real(scaling_data, "start_multiplier", 1.0);
    if (level < base) return start;
    const json& tiers = get_list(scaling_data, "tiers");
    for (const json& tier : tiers) {
        const json& range = get_list(tier, "level_range");
        // A tier whose range is not a pair is passed over.
        if (range.size() != 2) continue;
        if (to_int(range[0]) <= level && level <= to_int(range[1]))
            return std::min(start + static_cast<double>(level - base) * get_real(tier, "scaling_factor", 0.0),
                            get_real(tier, "max_multiplier", 1.0));
    }
    // Levels past the last tier, or in a gap between tiers, get the last tier's maximum. With no
    // tiers the result is 1.0, whatever the start multiplier says.
    return tiers.empty() ? 1.0 : get_real(tiers.back(), "max_multiplier", 1.0);
}

// Only life, attack and defense grow with the level; the percent rates go in as they stand. Each
// scaled stat is cut to a whole number before rating, so 105 life at 1.1 counts as 115, not 115.5.
std::int64_t BountySystem::calculate_monster_aura(const json& monster, std::int64_t level) {
    const double m =
        bounty_scales(monster) ? calculate_level_scaling(level, get_object(monster, "level_scaling")) : 1.0;
    const auto stat = [&](const char* key) {
        return static_cast<double>(saturate_to_int(get_real(monster, key) * m));
    };
    const double hp = stat("hp"), attack = stat("attack"), defense = stat("defense");
    return aura_rating({hp, attack, defense, get_real(monster, "crit_rate"), get_real(monster, "crit_damage"),
                        get_real(monster, "damage_bonus"), get_real(monster, "damage_reduction")});
}

std::int64_t BountySystem::find_best_level_by_aura(const json& monster, std::int64_t target_aura) {
    // A monster that does not scale rates the same at every level, so it keeps its own.
    if (!bounty_scales(monster)) return get_int(monster, "level", 1);
    const std::int64_t base = get_int(get_object(monster, "level_scaling"), "base_level", 1);
    // A base above the search range would leave the loop nothing to try, so it is returned as it
    // is.
    if (base > SEARCH_TOP_LEVEL) return base;
    // Levels below 1 are never searched, so a broken base level cannot stall the search.
    std::int64_t best = std::max<std::int64_t>(base, 1);
    std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
    // Tries each level instead of stopping once the distance grows, as the rating need not rise
    // steadily across tiers. The strict comparison keeps the lowest level on a tie: for ratings
    // 100, 150 and 200 at levels 1 to 3 and a target of 175, level 2 wins.
    for (std::int64_t level = best; level <= SEARCH_TOP_LEVEL; ++level) {
        const std::int64_t d = std::llabs(target_aura - calculate_monster_aura(monster, level));
        if (d < best_distance) {
            best_distance = d;
            best = level;
        }
    }
    return best;
}

// For an aura of 237 the black market always aims at 237 * 20 = 4740, while an official bounty
// with multiplier 15 aims at 3555. The boss branch draws monster, band and multiplier in that
// order; reordering them would change what a given random sequence yields.
json BountySystem::match_monster(std::int64_t player_aura, bool is_boss) {
    const PoolRow* row = nullptr;
    std::int64_t target = 0;
    if (is_boss) {
        row = &weighted_random_choice(OFFICIAL_POOL, _rng);
        const Band& band = weighted_random_choice(OFFICIAL_BANDS, _rng);
        const std::int64_t multiplier = _rng.randi_range(band.low, band.high);
        target = saturate_to_int(static_cast<double>(player_aura) * static_cast<double>(multiplier));
    } else {
        row = &weighted_random_choice(BLACK_MARKET_POOL, _rng);
        target = saturate_to_int(static_cast<double>(player_aura) * 20.0);
    }
    const json entry = _data.get_monster_data(row->id);
    // Without monster data there is nothing to rate, so level 1 keeps the target usable.
    if (entry.empty()) return {{"name", row->name}, {"level", 1}};
    return {{"name", row->name}, {"level", find_best_level_by_aura(entry, target)}};
}

// ---- queries --------------------------------------------------------------------------------

json BountySystem::get_bounty_rewards(const std::string& bounty_type) const {
    const std::string faction = get_text(player_faction_data, "current_faction", "自由");
    const bool black = bounty_type == "black_market";
    // An unknown type pays nothing, and its chance of 1.0 means set_bounty_defeated does not roll
    // for it.
    if (!black && bounty_type != "official") return reward_row(0, 0, 0, 1.0);
    // For these two factions the amounts are fixed here and the loaded tables are not consulted.
    // "自由" gets the sure 200 silver from the black market and the 400 at even odds from the
    // official board; "官府" has the two swapped. Any other faction is paid from the tables.
    if (faction == "自由") return black ? reward_row(200, 100, 10, 1.0) : reward_row(400, 200, 20, 0.5);
    if (faction == "官府") return black ? reward_row(400, 200, 20, 0.5) : reward_row(200, 100, 10, 1.0);
    return reward_row_of(black ? _black_market_config : _official_bounty_config);
}

std::string BountySystem::get_refresh_time() const {
    const double now = _clock.unix_now();
    // Whole seconds, never below zero: 3725 left reads 01时：02分：05秒.
    const std::int64_t left =
        std::max<std::int64_t>(0, saturate_to_int(_clock.local_midnight(now) + 86400.0 - std::floor(now)));
    return strf("%02lld时：%02lld分：%02lld秒", static_cast<long long>(left / 3600),
                static_cast<long long>(left % 3600 / 60), static_cast<long long>(left % 60));
}

bool BountySystem::can_claim_reward(const std::string& bounty_type) const {
    return get_bool(entry_view(bounty_type), "can_claim", false);
}

json BountySystem::get_available_bounty_types() const {
    if (get_text(player_faction_data, "current_faction", "自由") == "自由")
        return {"black_market", "official"};
    return {"black_market"};
}

// Refuses only when both hold: the window since "last_refresh_time" is still open and the limit is
// reached. With 2 hours and a limit of 1, one finished bounty blocks at 3600 seconds but no longer
// at 7200. A record without the time counts as refreshed just now.
bool BountySystem::can_accept_bounty() const {
    const double now = _clock.unix_now();
    const double since = now - get_real(player_faction_data, "last_refresh_time", now);
    const double window = get_real(_config, "refresh_time_hours", 24.0) * 3600.0;
    return !(since < window && finished_count() >= get_int(_config, "daily_limit", 1));
}

// The limit is checked first, so a type finished today reads "不可接取" while the limit holds, and
// "已完成" only when another bounty could be accepted.
std::string BountySystem::get_bounty_status(const std::string& bounty_type) const {
    if (!can_accept_bounty()) return "不可接取";
    if (list_has_text(get_list(player_faction_data, "today_completed_types"), bounty_type)) return "已完成";
    return "可接取";
}

// Follows the entry's own status first and, unlike get_bounty_status, ignores the refresh window.
// The limit comes from the configuration, whereas the board's bounty_box_status uses a constant.
std::string BountySystem::get_bounty_display_status(const std::string& bounty_type) const {
    if (!has_key(player_faction_data, "bounty_status")) return "可接取";
    const json& entry = entry_view(bounty_type);
    const std::string status = get_text(entry, "status");
    if (status == "claimed") return "已领取";
    if (status == "accepted") return "进行中";
    if (status == "defeated") {
        if (get_bool(entry, "can_claim")) return "领取";
        // A won entry without either flag still shows as claimable.
        return get_bool(entry, "no_reward") ? "未触发" : "领取";
    }
    if (status == "failed") return "战败";
    return finished_count() >= get_int(_config, "daily_limit", 1) ? "达上限" : "可接取";
}

} // namespace sy
