#include "game/exploration/abyss_system.h"

#include <algorithm>

#include "game/game.h"

namespace sy {

json default_abyss_progress() {
    return {{"unlocked_floors", json::array({1})},
            {"completed_floors", json::array()},
            {"claimed_rewards", json::array()},
            {"challenged_today", json::object()},
            {"max_floor_ever", 0}};
}

namespace {

const char* currency_display_name(const std::string& key) {
    if (key == "silver") return "银两";
    if (key == "fame") return "名望";
    if (key == "fight_qi") return "斗气";
    if (key == "experience") return "经验";
    if (key == "soul_copper") return "魂铜";
    return nullptr;
}

bool list_has(const json& list, std::int64_t n) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(),
                       [n](const json& v) { return v.is_number() && to_int(v) == n; });
}

json whole_numbers(const json& list) {
    json out = json::array();
    if (!list.is_array()) return out;
    for (const auto& v : list) {
        if (v.is_number()) out.push_back(to_int(v));
    }
    return out;
}

void load_optional(Game& game, const char* path, json& into) {
    if (auto text = game.storage().read_content(path)) {
        if (auto parsed = parse_json(*text)) into = std::move(*parsed);
    }
}

} // namespace

std::string reward_bundle_text(const json& bundle) {
    // The bundle keeps the order silver, fame, fight_qi when it was built that way;
    // json objects sort their keys, so list the known currencies first in that order.
    static const char* const order[] = {"silver", "fame", "fight_qi", "experience", "soul_copper"};
    std::string out;
    auto add = [&out](const std::string& key, std::int64_t amount) {
        if (!out.empty()) out += "、";
        const char* name = currency_display_name(key);
        out += (name ? std::string(name) : key) + "×" + std::to_string(amount);
    };
    for (const char* key : order) {
        if (bundle.contains(key)) add(key, to_int(bundle[key]));
    }
    for (auto it = bundle.begin(); it != bundle.end(); ++it) {
        if (std::find_if(std::begin(order), std::end(order), [&](const char* k) { return it.key() == k; }) ==
            std::end(order)) {
            add(it.key(), to_int(it.value()));
        }
    }
    return out;
}

void AbyssSystem::init_systems() {
    load_optional(game_, "data/abyss/floors.json", floors_data_);
    load_optional(game_, "data/abyss/rewards.json", rewards_data_);
    load_optional(game_, "data/encounters/luoxia_cave_abyss.json", monster_pool_);
}

double AbyssSystem::_get_last_monday_timestamp() const {
    const Clock& clock = game_.clock();
    const double now = clock.unix_now();
    const LocalDateTime t = clock.local_at(now);
    const double today = clock.local_midnight(now);
    return today - static_cast<double>(((t.weekday + 6) % 7) * 86400);
}

double AbyssSystem::_get_next_monday_timestamp() const {
    const Clock& clock = game_.clock();
    const double now = clock.unix_now();
    const LocalDateTime t = clock.local_at(now);
    int d = (8 - t.weekday) % 7;
    if (d == 0) d = 7;
    return clock.local_midnight(now) + static_cast<double>(d * 86400);
}

json& AbyssSystem::progress() {
    json& rec = game_.player();
    json& p = rec["abyss_progress"];
    if (!p.is_object()) p = default_abyss_progress();
    return p;
}

json AbyssSystem::player_progress() const {
    if (!bound_) return json::object();
    return get_object(game_.player(), "abyss_progress");
}

void AbyssSystem::reload_from_save() {
    game_.log().info("[AbyssSystem] reload_from_save: 重新加载存档数据");
    const json& sys = get_object(game_.player(), "abyss_system");
    if (has_key(sys, "last_refresh_time") && sys["last_refresh_time"].is_number()) {
        last_refresh_time_ = get_int(sys, "last_refresh_time");
    } else {
        last_refresh_time_ = saturate_to_int(_get_next_monday_timestamp());
    }
    _init_player_progress();
    bound_ = true;
    check_and_refresh();
}

void AbyssSystem::_init_player_progress() {
    json& rec = game_.player();
    if (!rec.contains("abyss_progress") || !rec["abyss_progress"].is_object()) {
        rec["abyss_progress"] = default_abyss_progress();
        return;
    }
    json& p = rec["abyss_progress"];
    for (const char* key : {"unlocked_floors", "completed_floors", "claimed_rewards"}) {
        p[key] = whole_numbers(get_list(p, key));
    }
}

void AbyssSystem::check_and_refresh() {
    const std::int64_t last_monday = saturate_to_int(_get_last_monday_timestamp());
    if (last_refresh_time_ < last_monday) {
        game_.log().info("[AbyssSystem] 触发刷新！");
        refresh_floors();
        last_refresh_time_ = last_monday;
        game_.player()["abyss_system"] = {{"last_refresh_time", last_refresh_time_}};
    } else {
        game_.log().info("[AbyssSystem] 不需要刷新");
    }
}

void AbyssSystem::refresh_floors() {
    json& p = progress();
    std::int64_t silver = 0, fame = 0, fight_qi = 0;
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

    json bundle = json::object();
    if (silver) bundle["silver"] = silver;
    if (fame) bundle["fame"] = fame;
    if (fight_qi) bundle["fight_qi"] = fight_qi;
    if (bundle.empty()) return;
    const std::string text = reward_bundle_text(bundle);
    json& rec = game_.player();
    if (!rec["mailbox"].is_array()) rec["mailbox"] = json::array();
    rec["mailbox"].push_back({{"title", "层级战斗奖励"},
                              {"content", "您有未领取的层级战斗奖励已通过邮件发送给您。\n奖励内容：" + text},
                              {"rewards", bundle},
                              {"is_read", false},
                              {"is_claimed", false},
                              {"send_time", saturate_to_int(game_.clock().unix_now())}});
    game_.log().info("层级战斗未领取奖励已发送到邮件: " + text);
}

json AbyssSystem::get_floor_reward(std::int64_t n) {
    json r = {{"silver", 10 * n}};
    if (n % 5 == 0) {
        r["fame"] = 2 * n;
        r["fight_qi"] = 3 * n;
    }
    return r;
}

void AbyssSystem::complete_floor(std::int64_t n) {
    json& p = progress();
    if (!p["completed_floors"].is_array()) p["completed_floors"] = json::array();
    if (!p["unlocked_floors"].is_array()) p["unlocked_floors"] = json::array();
    if (!p["challenged_today"].is_object()) p["challenged_today"] = json::object();
    if (!list_has(p["completed_floors"], n)) p["completed_floors"].push_back(n);
    p["challenged_today"][std::to_string(n)] = game_.clock().unix_now();
    if (n < max_floor && !list_has(p["unlocked_floors"], n + 1)) p["unlocked_floors"].push_back(n + 1);
    if (n > get_int(p, "max_floor_ever", 0)) p["max_floor_ever"] = n;
    game_.log().info(strf("[AbyssSystem] 完成层级 %lld，已完成: %s，已解锁: %s", static_cast<long long>(n),
                          p["completed_floors"].dump().c_str(), p["unlocked_floors"].dump().c_str()));
}

bool AbyssSystem::is_floor_unlocked(std::int64_t n) const {
    return list_has(get_list(player_progress(), "unlocked_floors"), n);
}

bool AbyssSystem::is_floor_completed(std::int64_t n) const {
    return list_has(get_list(player_progress(), "completed_floors"), n);
}

bool AbyssSystem::is_reward_claimed(std::int64_t n) const {
    return list_has(get_list(player_progress(), "claimed_rewards"), n);
}

std::int64_t AbyssSystem::get_highest_completed_floor() const {
    std::int64_t best = 0;
    for (const auto& v : get_list(player_progress(), "completed_floors"))
        best = std::max(best, to_int(v));
    return best;
}

} // namespace sy
