/*
 * Sets up a fresh hero record and the small record-level services around it: slot numbers, play
 * days, the hero's id and the steps that follow a loaded save. A new game builds the record in a
 * local value, installs it whole, and then lets the accessory, season and slot steps work on the
 * installed record. The game state turns to "playing" after those steps have run.
 */
#include <cmath>

#include "game/core/default_accessory.h"
#include "game/core/game_manager.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"

namespace sy {

namespace {

// The length of an equipped list is its number of places, with "无" marking an empty one: three for
// "副武器" and "饰品", one for the rest. The unequipped lists start with no entries.
json empty_loadout() {
    json equipped = json::object();
    json unequipped = json::object();
    equipped["主武器"] = json::array({"无"});
    equipped["副武器"] = json::array({"无", "无", "无"});
    equipped["护盾"] = json::array({"无"});
    equipped["服饰"] = json::array({"无"});
    equipped["饰品"] = json::array({"无", "无", "无"});
    for (const char* slot : {"主武器", "副武器", "护盾", "服饰", "饰品"})
        unequipped[slot] = json::array();
    return {{"equipped", equipped}, {"unequipped", unequipped}};
}

} // namespace

void GameManager::new_game() {
    // The slot has to be read before player_data is replaced below, since it comes from the old
    // record.
    const std::int64_t slot = current_slot();
    // One clock reading serves the creation, login and exit times and the first mail, so they
    // agree exactly.
    const double now = _clock.unix_now();
    const std::string today = _clock.local_date_string();

    json rec = json::object();
    rec["save_slot"] = slot;
    rec["uid"] = _generate_uid();
    rec["created_time"] = now;
    rec["play_time"] = 0;
    rec["last_exit_time"] = now;
    rec["last_login_time"] = now;
    rec["saved_exit_time"] = now;
    rec["silver"] = 100;
    rec["hp"] = 100;
    rec["max_hp"] = 100;
    rec["attack"] = 50;
    rec["defense"] = 25;
    rec["crit_rate"] = 5;
    rec["crit_damage"] = 50;
    rec["nickname"] = "打手";
    rec["profession"] = "";
    rec["level"] = 1;
    rec["experience"] = 0;
    rec["titles"] = json::array();
    rec["current_title"] = "";
    rec["camp"] = "只求自由";
    rec["encyclopedia_got"] = json::object();
    rec["elite_bosses_defeated"] = 0;
    rec["total_defeats"] = 0;
    rec["total_escapes"] = 0;
    rec["profession_potentials"] = json::object();
    rec["highest_abyss_floor"] = 0;
    rec["skills"] = json::object();
    rec["potentials"] = json::object();
    rec["soul_powder_used_today"] = 0;
    rec["soul_powder_bonus"] = 0;
    // The daily counters start at 0 together with today's date, so count and date describe the
    // same day.
    rec["soul_powder_last_reset"] = today;
    rec["mini_games_played_today"] = 0;
    rec["mini_games_last_reset"] = today;
    rec["abyss_progress"] = {{"unlocked_floors", json::array({1})},
                             {"completed_floors", json::array()},
                             {"claimed_rewards", json::array()},
                             {"challenged_today", json::object()},
                             {"max_floor_ever", 0}};
    rec["inventory"] = json::array();
    rec["equipment"] = empty_loadout();
    rec["pending_idle_rewards"] = json::object();
    rec["claimed_level_rewards"] = json::array();
    // The gift is not part of the starting 100 silver; it waits in the mail, unread and unclaimed.
    rec["mailbox"] = json::array({json{{"title", "老头给你的"},
                                       {"content", "这是老头给你的礼物，收下吧。"},
                                       {"rewards", {{"silver", 500}, {"fight_qi", 65}, {"fame", 70}}},
                                       {"is_read", false},
                                       {"is_claimed", false},
                                       {"timestamp", now}}});
    // Assigning the whole record marks every member as changed. The accessory step must come
    // later, or this assignment would wipe out what it writes.
    player_data = std::move(rec);

    _init_default_accessory();
    init_season_system();
    _reset_slot_services();
    game_state = "playing";
}

void GameManager::_init_default_accessory() {
    const json acc = default_accessory();
    player_data.set("accessories", json::array({acc}));
    // The edit replaces the whole "饰品" list, keeping its three places: the default accessory in
    // the first and "无" in the other two. The other equipment slots stay as they are.
    player_data.edit("equipment", [](json& loadout) {
        loadout["equipped"]["饰品"] = json::array({DEFAULT_ACCESSORY_ID, "无", "无"});
    });
    player_data.set("purchased_accessories", json::array({DEFAULT_ACCESSORY_TYPE}));
    set_encyclopedia_got("配饰", DEFAULT_ACCESSORY_NAME);
    _log.info(strf("初始化默认配饰: %s", acc["name"].get<std::string>().c_str()));
}

void GameManager::reload_from_save() {
    _check_daily_reset();
    init_season_system();
    _ambience->reload_all_settings();
}

// The new record must be in place before the daily check and the season set-up. Unlike
// reload_from_save, this does not reload the ambience settings.
void GameManager::set_player_data(json data) {
    player_data = std::move(data);
    _check_daily_reset();
    init_season_system();
}

std::int64_t GameManager::current_slot() const {
    // A record without "save_slot" counts as slot 1 here, whereas auto_save_slot gives 0 for it.
    return has_key(player_data, "save_slot") ? get_int(player_data, "save_slot", 0) : 1;
}

std::int64_t GameManager::auto_save_slot() const { return get_int(player_data, "save_slot", 0); }

std::int64_t GameManager::get_play_days() const {
    const double now = _clock.unix_now();
    const std::int64_t first = saturate_to_int(get_real(game_data, "first_date", now));
    const std::int64_t current = saturate_to_int(now);
    // Counts full spans of 86400 seconds, not calendar dates: 100000 seconds after the first date
    // is 1 day. Without a "first_date" both times are equal and the result is 0.
    return (current - first) / 86400;
}

std::string GameManager::_generate_uid() {
    // A generator of its own, seeded from the clock, as a hero's id needs no replay.
    SeededRandom gen(static_cast<std::uint64_t>(_clock.unix_now() * 1000.0) ^
                     static_cast<std::uint64_t>(_rng.randi_range(0, 1 << 30)));
    std::string uid;
    for (int i = 0; i < 3; ++i)
        uid += std::to_string(gen.randi_range(100, 999));
    return uid;
}

} // namespace sy
