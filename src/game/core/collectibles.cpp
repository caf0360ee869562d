/*
 * Finds which category of the collectibles table an id belongs to, records it as owned in the
 * player record and pays the rewards whose count is reached. add_collectible drives the chain: it
 * stores the id, then _check_collectible_rewards compares the category's new count with each
 * threshold, and a flag in the record keeps a threshold from being paid again. Methods that read
 * the owned lists first run init_collectibles_data, so a fresh record works too. The festival
 * lookup stands apart and uses the clock and a fixed date table.
 */
#include <charconv>
#include <optional>

#include "game/core/collectibles.h"

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace sy {

namespace {

const char* const kDefaultCategories[] = {"rumor_fragments", "antiques", "villager_tokens", "nature_curios"};

struct Festival {
    const char* id;
    const char* name;
    int month;
    int day;
};

// Fixed Gregorian dates, not the lunar calendar.
constexpr Festival kFestivals[] = {
    {"spring_festival", "春节", 1, 1}, {"lantern_festival", "元宵节", 1, 15},
    {"dragon_boat", "端午节", 6, 1},   {"qixi", "七夕节", 8, 1},
    {"mid_autumn", "中秋节", 9, 15},   {"new_year_eve", "除夕", 12, 30},
};

// Makes a record that is not an object into an empty one, so that keys can be set on it; whatever
// it held before is dropped.
PlayerRecord& record_of(PlayerRecord& rec) {
    if (!rec.is_object()) rec = json::object();
    return rec;
}

bool list_has(const json& list, const std::string& id) {
    for (const auto& v : list) {
        if (v.is_string() && v.get_ref<const std::string&>() == id) return true;
    }
    return false;
}

// A threshold key as a whole number ("05" is 5); a key that is not one is no threshold.
std::optional<std::int64_t> threshold_of(const std::string& key) {
    std::int64_t n = 0;
    const char* first = key.data();
    const char* last = key.data() + key.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    // from_chars stops at the first character that does not fit, so "5x" fails on end != last, and
    // a number beyond 64 bits fails on ec.
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return n;
}

} // namespace

Collectibles::Collectibles(const Clock& clock, Log& log, const DataManager& data, PlayerRecord& player_data,
                           GameManager& rewards)
    : _clock(clock), _log(log), _data(data), _player_data(player_data), _rewards(rewards) {}

std::vector<std::string> Collectibles::_collectible_keys(const json& obj,
                                                         const std::vector<std::string>& path) {
    if (!_collectible_file_order_loaded) {
        _collectible_file_order = _data.key_order_or_read(DataManager::COLLECTIBLES_FILE);
        _collectible_file_order_loaded = true;
    }
    return _collectible_file_order.keys(obj, path);
}

// Replaces only what is not an object; existing lists stay as they are, so repeated calls change
// nothing.
void Collectibles::init_collectibles_data() {
    PlayerRecord& rec = record_of(_player_data);
    if (!rec["collectibles"].is_object()) {
        json lists = json::object();
        for (const char* key : kDefaultCategories)
            lists[key] = json::array();
        rec.set("collectibles", std::move(lists));
    }
    if (!rec["easter_eggs"].is_object()) rec.set("easter_eggs", json::object());
}

bool Collectibles::add_collectible(const std::string& collectible_id) {
    init_collectibles_data();
    const json& data = _data.collectibles_data;
    std::string category;
    bool found = false;
    // The first category in file order that lists the id wins, so an id listed twice is owned
    // under the earlier one.
    for (const auto& key : _collectible_keys(data, {})) {
        if (has_key(get_object(data[key], "items"), collectible_id)) {
            category = key;
            found = true;
            break;
        }
    }
    if (!found) {
        _log.info(strf("未找到收集品: %s", collectible_id.c_str()));
        return false;
    }

    // Works on a copy of the list and writes it back through edit, so a duplicate leaves the
    // record untouched.
    json owned = get_list(_player_data["collectibles"], category);
    if (list_has(owned, collectible_id)) {
        _log.info(strf("收集品已拥有: %s", collectible_id.c_str()));
        return false;
    }
    owned.push_back(collectible_id);
    _player_data.edit("collectibles", [&](json& lists) { lists[category] = std::move(owned); });
    _log.info(strf("获得收集品: %s", collectible_id.c_str()));

    // Runs after the edit because the rewards are judged by the stored count, which must include
    // this item.
    _check_collectible_rewards(category);
    return true;
}

bool Collectibles::has_collectible(const std::string& collectible_id) {
    init_collectibles_data();
    for (const auto& list : _player_data["collectibles"]) {
        if (list.is_array() && list_has(list, collectible_id)) return true;
    }
    return false;
}

std::int64_t Collectibles::get_collectible_count(const std::string& category) {
    init_collectibles_data();
    return static_cast<std::int64_t>(get_list(_player_data["collectibles"], category).size());
}

std::int64_t Collectibles::get_collectible_total(const std::string& category) const {
    return get_int(get_object(_data.collectibles_data, category), "total_count", 0);
}

json Collectibles::get_collectible_progress() {
    init_collectibles_data();
    const json& data = _data.collectibles_data;
    json progress = json::object();
    for (const auto& category : _collectible_keys(data, {})) {
        const auto collected =
            static_cast<std::int64_t>(get_list(_player_data["collectibles"], category).size());
        const std::int64_t total = get_collectible_total(category);
        // Not capped: a total lowered in the data can leave more owned than listed.
        const double percentage =
            total > 0 ? static_cast<double>(collected) / static_cast<double>(total) * 100.0 : 0.0;
        // 3 of 12 gives 25.0, 6 of 5 gives 120.0, and a total of 0 gives 0.0 instead of a division
        // by zero.
        progress[category] = {{"collected", collected}, {"total", total}, {"percentage", percentage}};
    }
    return progress;
}

void Collectibles::_check_collectible_rewards(const std::string& category) {
    init_collectibles_data();
    const json& data = _data.collectibles_data;
    const json& rewards = get_object(get_object(data, category), "rewards");
    const auto count = static_cast<std::int64_t>(get_list(_player_data["collectibles"], category).size());
    // Every reached threshold is looked at, not just the newest, so one added to the data below
    // the current count is paid at the next find.
    for (const auto& key : _collectible_keys(rewards, {category, "rewards"})) {
        const auto threshold = threshold_of(key);
        if (!threshold || count < *threshold) continue;
        // The flag uses the key as written: "antiques" and "05" give "antiques_reward_05".
        // Respelling the key as "5" makes a new flag and pays that reward again.
        const std::string flag = category + "_reward_" + key;
        if (get_bool(_player_data, flag, false)) continue;
        const json reward = rewards[key]; // a copy: paying may reach listeners that touch the tables
        _claim_collectible_reward(category, key, reward);
        record_of(_player_data).set(flag, true);
    }
}

void Collectibles::_claim_collectible_reward(const std::string& category, const std::string& threshold,
                                             const json& reward_data) {
    _log.info(strf("领取收集奖励: %s - %s件", category.c_str(), threshold.c_str()));
    const std::string type = get_text(reward_data, "type", "");
    const std::string title = get_text(reward_data, "title_name", "");
    // A title reward can add fame, and a currency reward can add a title. A type other than these
    // two pays nothing, though the caller still marks the threshold as claimed.
    if (type == "title") {
        if (!title.empty()) _grant_collectible_title(title);
        if (has_key(reward_data, "fame")) _rewards.add_currency("fame", to_int(reward_data["fame"]));
    } else if (type == "currency") {
        for (const char* key : {"silver", "fight_qi", "fame"}) {
            if (has_key(reward_data, key)) _rewards.add_currency(key, to_int(reward_data[key]));
        }
        if (!title.empty()) _grant_collectible_title(title);
    }
}

void Collectibles::_grant_collectible_title(const std::string& title_name) {
    // The edit answers whether the title was there already, and only a new one goes on to the
    // encyclopedia, the queue and the signal.
    const bool had = record_of(_player_data).edit("titles", [&](json& titles) {
        if (!titles.is_array()) titles = json::array();
        if (list_has(titles, title_name)) return true;
        titles.push_back(title_name);
        return false;
    });
    if (had) return;
    _rewards.set_encyclopedia_got("称号", title_name);
    _rewards.get_title_unlock_queue().push_back(title_name);
    _rewards.title_unlocked.emit(title_name);
    _log.info(strf("获得称号: %s", title_name.c_str()));
}

std::string Collectibles::get_current_festival() const {
    // One reading of the clock serves both month and day, so midnight cannot fall between them.
    const LocalDateTime today = _clock.local_now();
    for (const auto& f : kFestivals) {
        if (f.month == today.month && f.day == today.day) return f.name;
    }
    return "";
}

} // namespace sy
