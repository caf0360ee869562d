/*
 * Keeps the daily stroll count, the wait between strolls and the easter egg marks in the player
 * record, with no counters of its own. The day turns over on demand: the counting and cooldown
 * methods first compare the stored date with today's, so even asking for a number may write to the
 * record. Easter eggs have a lasting mark and a separate dated list for the current day.
 */
#include <algorithm>

#include "game/core/strolls.h"

#include "platform/clock.h"
#include "platform/log.h"

namespace sy {

Strolls::Strolls(const Clock& clock, Log& log, PlayerRecord& player_data)
    : _clock(clock), _log(log), _player_data(player_data) {}

namespace {

// A record that is not an object is replaced by an empty one, so that a key can be edited in it.
PlayerRecord& record_of(PlayerRecord& rec) {
    if (!rec.is_object()) rec = json::object();
    return rec;
}

// Calls change on the object under key, made an object when absent or of another kind.
template <class F> void edit_object(PlayerRecord& rec, const char* key, F&& change) {
    record_of(rec).edit(key, [&](json& v) {
        if (!v.is_object()) v = json::object();
        change(v);
    });
}

// The %lld format needs long long, while std::int64_t is plain long on some platforms.
long long as_ll(std::int64_t v) { return static_cast<long long>(v); }

} // namespace

// ---- strolls -------------------------------------------------------------------------------

const json& Strolls::get_stroll_data() const { return get_object(_player_data, "stroll_data"); }

// Fills in only the missing keys, so it can run before every check without losing a count.
void Strolls::init_stroll_data() {
    edit_object(_player_data, "stroll_data", [&](json& data) {
        if (!data.contains("times_today")) data["times_today"] = 0;
        if (!data.contains("last_reset")) data["last_reset"] = _clock.local_date_string();
        if (!data.contains("last_stroll_time")) data["last_stroll_time"] = 0.0;
    });
}

void Strolls::check_stroll_daily_reset() {
    init_stroll_data();
    const std::string today = _clock.local_date_string();
    // Any difference in date resets the count, an earlier date included. last_stroll_time is left
    // alone, so a cooldown runs on past midnight.
    if (get_text(get_stroll_data(), "last_reset", "") != today) {
        edit_object(_player_data, "stroll_data", [&](json& data) {
            data["times_today"] = 0;
            data["last_reset"] = today;
        });
        _log.info(strf("闲逛数据已重置，新日期: %s", today.c_str()));
    }
}

std::int64_t Strolls::get_stroll_times_today() {
    check_stroll_daily_reset();
    const std::int64_t n = get_int(get_stroll_data(), "times_today", 0);
    _log.info(strf("get_stroll_times_today: %lld", as_ll(n)));
    return n;
}

void Strolls::increment_stroll_times() {
    // Read through the daily check, so the first stroll of a new day stores 1 and not yesterday's
    // count plus one.
    const std::int64_t n = get_stroll_times_today();
    edit_object(_player_data, "stroll_data", [&](json& data) {
        data["times_today"] = saturating_add(n, 1);
        data["last_stroll_time"] = _clock.unix_now();
    });
}

// Each stroll already taken today costs 0.2, down to a floor of 0.2: none gives 1.0, one gives
// 0.8, and four or more give 0.2.
double Strolls::get_stroll_reward_multiplier() {
    const auto n = static_cast<double>(get_stroll_times_today());
    // Kept in this form (n x 0.2 first): three strolls give 0.3999999999999999.
    return std::max(0.2, 1.0 - n * 0.2);
}

bool Strolls::is_stroll_limit_reached() { return get_stroll_times_today() >= STROLL_DAILY_LIMIT; }

std::int64_t Strolls::get_stroll_remaining_times() {
    // The count may stand above the limit, since increment_stroll_times does not check it; the
    // result then stays at 0.
    return std::max<std::int64_t>(0, STROLL_DAILY_LIMIT - get_stroll_times_today());
}

bool Strolls::can_stroll() {
    check_stroll_daily_reset();
    if (is_stroll_limit_reached()) return false;
    const double last = get_real(get_stroll_data(), "last_stroll_time", 0.0);
    return _clock.unix_now() - last >= STROLL_COOLDOWN;
}

// Covers the wait alone: 0 can come back while can_stroll is still false because the daily limit
// is reached.
double Strolls::get_stroll_cooldown_remaining() {
    check_stroll_daily_reset();
    const double last = get_real(get_stroll_data(), "last_stroll_time", 0.0);
    return std::max(0.0, STROLL_COOLDOWN - (_clock.unix_now() - last));
}

// ---- easter eggs ---------------------------------------------------------------------------

bool Strolls::is_easter_egg_triggered(const std::string& easter_egg_id) const {
    return get_bool(get_object(_player_data, "easter_eggs"), easter_egg_id, false);
}

void Strolls::set_easter_egg_triggered(const std::string& easter_egg_id) {
    edit_object(_player_data, "easter_eggs", [&](json& eggs) { eggs[easter_egg_id] = true; });
}

bool Strolls::is_easter_egg_triggered_today(const std::string& easter_egg_id) const {
    const json& daily = get_object(_player_data, "daily_easter_eggs");
    // A list from another day is ignored here but left in the record; the next
    // set_easter_egg_triggered_today replaces it.
    if (daily.empty() || get_text(daily, "date", "") != _clock.local_date_string()) return false;
    const json& triggered = get_list(daily, "triggered");
    return std::any_of(triggered.begin(), triggered.end(),
                       [&](const json& id) { return to_text(id) == easter_egg_id; });
}

void Strolls::set_easter_egg_triggered_today(const std::string& easter_egg_id) {
    const std::string today = _clock.local_date_string();
    edit_object(_player_data, "daily_easter_eggs", [&](json& daily) {
        // Date and list change together, so ids from an earlier day do not count under today's
        // date.
        if (get_text(daily, "date", "") != today) {
            daily["date"] = today;
            daily["triggered"] = json::array();
        }
        // The lookup creates a null when the key is absent, which the next line turns into a list.
        json& triggered = daily["triggered"];
        if (!triggered.is_array()) triggered = json::array();
        for (const auto& id : triggered) {
            // Leaves only the lambda; the id is already listed, so it is not added twice.
            if (to_text(id) == easter_egg_id) return;
        }
        triggered.push_back(easter_egg_id);
    });
}

} // namespace sy
