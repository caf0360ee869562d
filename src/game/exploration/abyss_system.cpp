/*
 * Runs the weekly cycle of the abyss and chooses the monster that guards each floor. Progress
 * stays in the player record: reads go through progress_view and writes through edit_progress,
 * while the object itself holds the refresh time and whether it is bound to a record.
 * reload_from_save has to run first, since until then the reads see an empty progress. It ends in
 * check_and_refresh, which mails unclaimed rewards and clears the week's lists when a Monday has
 * passed. Guard selection is separate from progress: it scales entries of the monster table until
 * their aura is closest to a target derived from the player's.
 */
#include "game/exploration/abyss_system.h"

#include <algorithm>
#include <cstdlib>

#include "game/collection/reward_bundle.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/exploration/aura.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/storage.h"

namespace sy {

// A fresh record has floor 1 open and nothing won; complete_floor opens the next floors one by
// one. refresh_floors returns the lists to this state but leaves max_floor_ever, which outlasts
// the week.
json default_abyss_progress() {
    return {{"unlocked_floors", json::array({1})},
            {"completed_floors", json::array()},
            {"claimed_rewards", json::array()},
            {"challenged_today", json::object()},
            {"max_floor_ever", 0}};
}

namespace {

bool list_has(const json& list, std::int64_t n) {
    // Some callers pass a raw member of the record, which may be of another type; that counts as
    // not found.
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(),
                       [n](const json& v) { return v.is_number() && to_int(v) == n; });
}

json whole_numbers(const json& list) {
    json out = json::array();
    if (!list.is_array()) return out;
    for (const auto& v : list) {
        // Entries that are not numbers are dropped and the rest become integers, so ["x", 4.0,
        // null] becomes [4].
        if (v.is_number()) out.push_back(to_int(v));
    }
    return out;
}

// A file that does not parse is said once and ignored, as a missing one is.
void load_optional(const Storage& storage, Log& log, const char* path, json& into) {
    // When the file is missing or does not parse, the target keeps the value it had.
    if (auto text = storage.read_content(path)) {
        if (auto parsed = parse_json(*text))
            into = std::move(*parsed);
        else
            log.warning(strf("JSON解析错误，已忽略: %s", storage.content_path(path).c_str()));
    }
}

} // namespace

AbyssSystem::AbyssSystem(GameManager& game_manager, DataManager& data, Storage& storage, Clock& clock,
                         Random& rng, Log& log)
    : _game_manager(game_manager), _data(data), _storage(storage), _clock(clock), _rng(rng), _log(log) {}

void AbyssSystem::init_systems() { load_data(); }

// Read for completeness; the floor table, rewards and monster choice are the service's own.
// The floor and reward files are the content tables' reading.
void AbyssSystem::load_data() {
    load_optional(_storage, _log, "data/encounters/luoxia_cave_abyss.json", _monster_pool);
}

const json& AbyssSystem::floors_data() const { return get_object(_data.abyss_data, "floors"); }
const json& AbyssSystem::rewards_data() const { return get_object(_data.abyss_data, "rewards"); }

double AbyssSystem::_get_last_monday_timestamp() const {
    const Clock& clock = _clock;
    const double now = clock.unix_now();
    const LocalDateTime t = clock.local_at(now);
    const double today = clock.local_midnight(now);
    // Sunday is weekday 0, so (weekday + 6) % 7 is the number of days since Monday: Monday gives
    // 0, Wednesday 2, Sunday 6. On a Monday the result is that day's own midnight.
    return today - static_cast<double>(((t.weekday + 6) % 7) * 86400);
}

double AbyssSystem::_get_next_monday_timestamp() const {
    const Clock& clock = _clock;
    const double now = clock.unix_now();
    const LocalDateTime t = clock.local_at(now);
    // Days until the next Monday: Wednesday gives (8 - 3) % 7 = 5 and Sunday 1. Monday gives 0 and
    // is raised to 7, so the result always lies ahead of now.
    int d = (8 - t.weekday) % 7;
    if (d == 0) d = 7;
    return clock.local_midnight(now) + static_cast<double>(d * 86400);
}

void AbyssSystem::edit_progress(const std::function<void(json&)>& change) {
    _game_manager.get_player_data().edit("abyss_progress", [&](json& p) {
        // Progress that is not an object is replaced before the change runs, so callers may index
        // it by key. They still have to check the members themselves.
        if (!p.is_object()) p = default_abyss_progress();
        change(p);
    });
}

const json& AbyssSystem::progress_view() const {
    // Before the first reload the record's progress is hidden, so no floor reads as unlocked,
    // completed or claimed. edit_progress has no such gate.
    if (!_bound) return empty_object();
    return get_object(_game_manager.get_player_data(), "abyss_progress");
}

json AbyssSystem::player_progress() const { return progress_view(); }

// The order matters. The refresh time and cleaned lists must be in place before check_and_refresh,
// which compares the one and pays out from the other. Call it again whenever the record's abyss
// keys are replaced, as AbyssSaveSection::load does, or the refresh time held here goes stale.
void AbyssSystem::reload_from_save() {
    _log.info("[AbyssSystem] reload_from_save: 重新加载存档数据");
    _load_abyss_save_data();
    _init_player_progress();
    _bound = true;
    check_and_refresh();
}

void AbyssSystem::_load_abyss_save_data() {
    const json& sys = get_object(_game_manager.get_player_data(), "abyss_system");
    if (has_key(sys, "last_refresh_time") && sys["last_refresh_time"].is_number()) {
        _last_refresh_time = get_int(sys, "last_refresh_time");
    } else {
        // Without a stored time the coming Monday is used. It is later than last Monday, so the
        // check that follows does not refresh a new record.
        _last_refresh_time = saturate_to_int(_get_next_monday_timestamp());
    }
}

void AbyssSystem::_init_player_progress() {
    PlayerRecord& rec = _game_manager.get_player_data();
    if (!rec.contains("abyss_progress") || !rec["abyss_progress"].is_object()) {
        rec.set("abyss_progress", default_abyss_progress());
        return;
    }
    rec.edit("abyss_progress", [](json& p) {
        // Only the three floor lists are rebuilt as arrays of integers; challenged_today and
        // max_floor_ever keep what was saved.
        for (const char* key : {"unlocked_floors", "completed_floors", "claimed_rewards"}) {
            p[key] = whole_numbers(get_list(p, key));
        }
    });
}

void AbyssSystem::check_and_refresh() {
    const std::int64_t last_monday = saturate_to_int(_get_last_monday_timestamp());
    // The comparison is strict and the time then moves to last_monday, so further checks in the
    // same week do nothing and the rewards are mailed once. After several weeks away there is
    // still one refresh: a stored Monday the 1st, checked on Wednesday the 24th, jumps straight to
    // the 22nd.
    if (_last_refresh_time < last_monday) {
        _log.info("[AbyssSystem] 触发刷新！");
        refresh_floors();
        _last_refresh_time = last_monday;
        save_data();
    } else {
        _log.info("[AbyssSystem] 不需要刷新");
    }
}

void AbyssSystem::refresh_floors() {
    std::int64_t silver = 0, fame = 0, fight_qi = 0;
    // The unpaid rewards must be added up before the lists are emptied, as nothing else remembers
    // them. With floors 1 to 5 won and 1 and 2 claimed, floors 3, 4 and 5 give 30 + 40 + 50 = 120
    // silver, and floor 5 adds 10 fame and 15 fight_qi.
    edit_progress([&](json& p) {
        const json claimed = get_list(p, "claimed_rewards");
        for (const auto& f : get_list(p, "completed_floors")) {
            const std::int64_t n = to_int(f);
            if (list_has(claimed, n)) continue;
            const json r = get_floor_reward(n);
            silver = saturating_add(silver, get_int(r, "silver"));
            fame = saturating_add(fame, get_int(r, "fame"));
            fight_qi = saturating_add(fight_qi, get_int(r, "fight_qi"));
        }
        p["challenged_today"] = json::object();
        p["completed_floors"] = json::array();
        p["claimed_rewards"] = json::array();
        p["unlocked_floors"] = json::array({1});
    });

    json bundle = json::object();
    // Zero amounts are left out, so a week with nothing unclaimed yields an empty bundle and no
    // mail.
    if (silver) bundle["silver"] = silver;
    if (fame) bundle["fame"] = fame;
    if (fight_qi) bundle["fight_qi"] = fight_qi;
    send_unclaimed_rewards_to_mail(bundle);
}

void AbyssSystem::send_unclaimed_rewards_to_mail(const json& bundle) {
    if (!bundle.is_object() || bundle.empty()) return;
    const std::string text = reward_bundle_text(bundle);
    PlayerRecord& rec = _game_manager.get_player_data();
    rec.edit("mailbox", [&](json& mailbox) {
        // A mailbox that is missing or not an array is started anew; otherwise the mail goes after
        // those already there.
        if (!mailbox.is_array()) mailbox = json::array();
        mailbox.push_back({{"title", "层级战斗奖励"},
                           {"content", "您有未领取的层级战斗奖励已通过邮件发送给您。\n奖励内容：" + text},
                           {"rewards", bundle},
                           {"is_read", false},
                           {"is_claimed", false},
                           {"send_time", saturate_to_int(_clock.unix_now())}});
    });
    _log.info("层级战斗未领取奖励已发送到邮件: " + text);
}

void AbyssSystem::save_data() {
    _game_manager.get_player_data().set("abyss_system", {{"last_refresh_time", _last_refresh_time}});
}

json AbyssSystem::get_floor_reward(std::int64_t n) {
    // Saved floor lists may hold anything; the amounts saturate instead of wrapping.
    const auto times = [n](std::int64_t k) {
        return saturate_to_int(static_cast<double>(n) * static_cast<double>(k));
    };
    // Floor 7 pays 70 silver; floor 10 pays 100 silver, 20 fame and 30 fight_qi. On other floors
    // the last two keys are absent rather than zero, which the reward texts test for.
    json r = {{"silver", times(10)}};
    if (n % 5 == 0) {
        r["fame"] = times(2);
        r["fight_qi"] = times(3);
    }
    return r;
}

// Records a win and pays nothing; the reward waits for a claim or the weekly mail. Winning floor 5
// adds 5 to completed_floors, opens 6 and lifts max_floor_ever to 5 if it was lower. A repeated
// win adds no duplicates, which matters because current_abyss_floor counts the entries. Nothing is
// opened beyond max_floor.
void AbyssSystem::complete_floor(std::int64_t n) {
    edit_progress([&](json& p) {
        if (!p["completed_floors"].is_array()) p["completed_floors"] = json::array();
        if (!p["unlocked_floors"].is_array()) p["unlocked_floors"] = json::array();
        if (!p["challenged_today"].is_object()) p["challenged_today"] = json::object();
        if (!list_has(p["completed_floors"], n)) p["completed_floors"].push_back(n);
        p["challenged_today"][std::to_string(n)] = _clock.unix_now();
        if (n < max_floor && !list_has(p["unlocked_floors"], n + 1)) p["unlocked_floors"].push_back(n + 1);
        if (n > get_int(p, "max_floor_ever", 0)) p["max_floor_ever"] = n;
        _log.info(strf("[AbyssSystem] 完成层级 %lld，已完成: %s，已解锁: %s", static_cast<long long>(n),
                       p["completed_floors"].dump().c_str(), p["unlocked_floors"].dump().c_str()));
    });
}

bool AbyssSystem::is_floor_unlocked(std::int64_t n) const {
    return list_has(get_list(progress_view(), "unlocked_floors"), n);
}

bool AbyssSystem::is_floor_completed(std::int64_t n) const {
    return list_has(get_list(progress_view(), "completed_floors"), n);
}

bool AbyssSystem::is_reward_claimed(std::int64_t n) const {
    return list_has(get_list(progress_view(), "claimed_rewards"), n);
}

bool AbyssSystem::can_challenge_floor(std::int64_t n) const {
    // The key alone blocks the floor, whatever value it holds; refresh_floors removes it by
    // replacing the whole object.
    return is_floor_unlocked(n) &&
           !has_key(get_object(progress_view(), "challenged_today"), std::to_string(n));
}

void AbyssSystem::challenge_floor(std::int64_t n) {
    if (!can_challenge_floor(n)) return;
    edit_progress([&](json& p) {
        if (!p["challenged_today"].is_object()) p["challenged_today"] = json::object();
        p["challenged_today"][std::to_string(n)] = _clock.unix_now();
    });
}

// Only marks the floor as claimed and adds nothing to a balance, unlike claim_floor_reward, which
// does both on the same list. A floor claimed through one is refused by the other.
bool AbyssSystem::claim_reward(std::int64_t n) {
    if (!is_floor_completed(n) || is_reward_claimed(n)) return false;
    edit_progress([&](json& p) {
        if (!p["claimed_rewards"].is_array()) p["claimed_rewards"] = json::array();
        p["claimed_rewards"].push_back(n);
    });
    return true;
}

json AbyssSystem::get_completed_floors() const { return get_list(progress_view(), "completed_floors"); }

std::int64_t AbyssSystem::get_highest_completed_floor() const {
    std::int64_t best = 0;
    for (const auto& v : get_list(progress_view(), "completed_floors"))
        best = std::max(best, to_int(v));
    return best;
}

std::int64_t AbyssSystem::get_refresh_time_remaining() const {
    return std::max<std::int64_t>(0, saturate_to_int(_get_next_monday_timestamp() - _clock.unix_now()));
}

std::string AbyssSystem::get_refresh_time_string() const {
    const std::int64_t left = get_refresh_time_remaining();
    // Each remainder drops the larger units: 100000 seconds read as 1 day, 3 hours, 46 minutes and
    // 40 seconds.
    return strf("%lld天：%lld小时：%lld分：%lld秒", static_cast<long long>(left / 86400),
                static_cast<long long>(left % 86400 / 3600), static_cast<long long>(left % 3600 / 60),
                static_cast<long long>(left % 60));
}

// ---- the floor's guard --------------------------------------------------------------------------

double AbyssSystem::_calculate_level_scaling(std::int64_t level, const json& scaling) {
    // The multiplier grows from start by the tier's factor for each level above base_level,
    // counted from the base and not from the tier's low end. With base 1, start 1.0, factor 0.1
    // and maximum 2.0, level 6 gives 1.5 and level 15 is cut from 2.4 to 2.0.
    const std::int64_t base = get_int(scaling, "base_level", 1);
    const double start = get_real(scaling, "start_multiplier", 1.0);
    if (level < base) return start;
    const json& tiers = get_list(scaling, "tiers");
    for (const json& tier : tiers) {
        const json& range = get_list(tier, "level_range");
        // Tiers with a malformed range are skipped. The first one that holds the level wins, and a
        // level in none gets the last tier's maximum.
        if (range.size() != 2 || !range[0].is_number() || !range[1].is_number()) continue;
        if (to_int(range[0]) <= level && level <= to_int(range[1])) {
            return std::min(start + static_cast<double>(level - base) * get_real(tier, "scaling_factor", 0.0),
                            get_real(tier, "max_multiplier", 1.0));
        }
    }
    return tiers.empty() ? 1.0 : get_real(tiers.back(), "max_multiplier", 1.0);
}

namespace {

bool abyss_scales(const json& entry) {
    return get_bool(get_object(entry, "level_scaling"), "enabled", false);
}

json floor_monster(const json& entry, std::int64_t level, double k) {
    // Only hp, attack, defense and shield grow with k. The rates and bonuses below are copied
    // unscaled, so a higher level does not change them.
    const auto stat = [&](const char* key, double def) {
        return static_cast<double>(saturate_to_int(get_real(entry, key, def) * k));
    };
    return {{"name", get_text(entry, "name")},
            {"level", level},
            {"hp", stat("hp", 100)},
            {"attack", stat("attack", 10)},
            {"defense", stat("defense", 5)},
            {"shield", stat("shield", 0)},
            {"crit_rate", get_real(entry, "crit_rate")},
            {"crit_damage", get_real(entry, "crit_damage")},
            {"damage_bonus", get_real(entry, "damage_bonus")},
            {"damage_reduction", get_real(entry, "damage_reduction")}};
}

// The levels a tier list spans: the first tier's low end to the last tier's high end; a
// tier without a usable range counts as [1, 1].
std::pair<std::int64_t, std::int64_t> tier_bounds(const json& tiers) {
    // Takes front() and back(), so the list must not be empty; _find_best_level_for_monster checks
    // that first. Tiers [1, 10] and [11, 30] give 1 and 30.
    auto range_of = [](const json& tier) -> std::pair<std::int64_t, std::int64_t> {
        const json& r = get_list(tier, "level_range");
        if (r.size() == 2 && r[0].is_number() && r[1].is_number()) return {to_int(r[0]), to_int(r[1])};
        return {1, 1};
    };
    return {range_of(tiers.front()).first, range_of(tiers.back()).second};
}

// No table asks for more; a broken range cannot make the search run away.
constexpr std::int64_t MAX_LEVEL_SEARCH = 1000;

} // namespace

json AbyssSystem::_create_monster_with_level(const json& entry, std::int64_t level) {
    // An entry without scaling ignores the requested level and keeps its own, with its stats
    // unmultiplied.
    if (!abyss_scales(entry)) return floor_monster(entry, get_int(entry, "level", 1), 1.0);
    return floor_monster(entry, level, _calculate_level_scaling(level, get_object(entry, "level_scaling")));
}

std::int64_t AbyssSystem::calculate_monster_aura_for_monster(const json& m) {
    const double hp = static_cast<double>(get_int(m, "hp"));
    const double attack = static_cast<double>(get_int(m, "attack"));
    const double defense = static_cast<double>(get_int(m, "defense"));
    return aura_rating({hp, attack, defense, get_real(m, "crit_rate"), get_real(m, "crit_damage"),
                        get_real(m, "damage_bonus"), get_real(m, "damage_reduction")});
}

// Tries each level from low to high and keeps the one whose aura is nearest the target. For a
// target of 500 and auras of 470, 490 and 520, the distances are 30, 10 and 20, so the second
// wins. A scaling entry without tiers gives an empty object, which callers take as no candidate.
json AbyssSystem::_find_best_level_for_monster(const json& entry, std::int64_t target_aura) {
    if (!abyss_scales(entry)) return _create_monster_with_level(entry, 1);
    const json& tiers = get_list(get_object(entry, "level_scaling"), "tiers");
    if (tiers.empty()) return json::object();
    auto [low, high] = tier_bounds(tiers);
    high = std::min(high, saturating_add(low, MAX_LEVEL_SEARCH));
    json best = json::object();
    std::int64_t best_distance = 0;
    for (std::int64_t level = low; level <= high; ++level) {
        json m = _create_monster_with_level(entry, level);
        const std::int64_t d = std::llabs(target_aura - calculate_monster_aura_for_monster(m));
        // The first monster is taken whatever its distance; after that only a strictly smaller one
        // replaces it, so a tie keeps the lower level.
        if (best.empty() || d < best_distance) {
            best = std::move(m);
            best_distance = d;
        }
    }
    // An upside-down range still offers its low end.
    if (best.empty()) best = _create_monster_with_level(entry, low);
    return best;
}

json AbyssSystem::get_monster_for_floor(std::int64_t floor_number, std::int64_t player_aura) {
    const FloorConfig row = floor_config(floor_number);
    if (row.monster_types.empty()) return json::object();
    // A player aura of 1000 gives a target of 300 on floor 10 (0.3) and 1500 on floor 40 (1.5).
    const std::int64_t target = saturate_to_int(static_cast<double>(player_aura) * row.aura_multiplier);
    const json& table = _data.get_all_monsters();
    const auto& order = _data.monster_ids_in_file_order();

    if (!row.fixed_name.empty()) {
        // Several entries may share the name; the first in file order that yields a monster is
        // used, without comparing the others.
        for (const std::string& id : order) {
            const json& entry = get_object(table, id);
            if (get_text(entry, "name") != row.fixed_name) continue;
            json m = _find_best_level_for_monster(entry, target);
            if (!m.empty()) return m;
        }
        return json::object();
    }

    // Chance decides only the type, and a boss floor has just one. Within the type the choice is
    // fixed by the target and the file order.
    const std::string& type = row.monster_types[static_cast<std::size_t>(
        _rng.randi_range(0, static_cast<std::int64_t>(row.monster_types.size()) - 1))];
    json best = json::object();
    std::int64_t best_distance = 0;
    for (const std::string& id : order) {
        const json& entry = get_object(table, id);
        if (get_text(entry, "type") != type && get_text(entry, "category") != type) continue;
        if (!row.excluded_name.empty() && get_text(entry, "name") == row.excluded_name) continue;
        json m = _find_best_level_for_monster(entry, target);
        if (m.empty()) continue;
        const std::int64_t d = std::llabs(target - calculate_monster_aura_for_monster(m));
        // On a tie the entry earlier in the file stays. If no entry of the drawn type fits, the
        // result is empty and no other type is tried.
        if (best.empty() || d < best_distance) {
            best = std::move(m);
            best_distance = d;
        }
    }
    return best;
}

json AbyssSystem::get_monsters_by_type(const std::string& monster_type, std::int64_t target_level) const {
    json out = json::array();
    const json& table = _data.get_all_monsters();
    for (const std::string& id : _data.monster_ids_in_file_order()) {
        const json& entry = get_object(table, id);
        if (get_text(entry, "type") == monster_type || get_text(entry, "category") == monster_type)
            out.push_back(_create_monster_with_level(entry, target_level));
    }
    return out;
}

} // namespace sy
