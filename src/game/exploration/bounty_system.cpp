#include "game/exploration/bounty_system.h"

#include "game/game.h"

namespace sy {

json BountySystem::load_or(const char* path, json fallback) {
    if (auto text = game_.storage().read_content(path)) {
        if (auto parsed = parse_json(*text); parsed && parsed->is_object() && !parsed->empty())
            return *parsed;
    }
    return fallback;
}

std::int64_t BountySystem::today_midnight() const {
    return saturate_to_int(game_.clock().local_midnight(game_.clock().unix_now()));
}

void BountySystem::init_systems() {
    bounty_config_ =
        load_or("data/bounties/bounty_config.json",
                {{"refresh_time_hours", 2}, {"daily_limit", 1}, {"faction_options", {"自由", "非自由"}}});
    black_market_ = load_or("data/bounties/black_market.json",
                            {{"silver_reward", 200}, {"experience_reward", 100}, {"fame_reward", 10}});
    official_bounty_ = load_or(
        "data/bounties/official_bounty.json",
        {{"silver_reward", 400}, {"experience_reward", 200}, {"fame_reward", 20}, {"reward_chance", 0.5}});
    json faction = load_or("data/bounties/player_faction.json", json::object());
    if (faction.empty()) {
        reset_for_new_game();
    } else {
        faction.erase("last_complete_time");
        if (!faction.contains("bounty_status")) faction["bounty_status"] = json::object();
        if (!faction.contains("last_refresh_time"))
            faction["last_refresh_time"] = saturate_to_int(game_.clock().unix_now());
        if (!faction.contains("last_refresh_timestamp")) faction["last_refresh_timestamp"] = today_midnight();
        player_faction_data = std::move(faction);
    }
    if (auto text = game_.storage().read_content("data/monsters.json")) {
        if (auto parsed = parse_json(*text)) monsters_ = get_list(*parsed, "monsters");
    }
    check_daily_refresh();
}

void BountySystem::check_daily_refresh() {
    const std::int64_t midnight = today_midnight();
    if (get_int(player_faction_data, "last_refresh_timestamp", 0) >= midnight) return;
    player_faction_data["last_refresh_timestamp"] = midnight;
    player_faction_data["today_completed_types"] = json::array();
    player_faction_data["bounty_status"] = json::object();
    // The bounty state lives in the save slot; the content folder stays read-only.
    game_.log().info(strf("悬赏数据已重置，时间戳: %lld", static_cast<long long>(midnight)));
}

void BountySystem::reset_for_new_game() {
    player_faction_data = {{"current_faction", "自由"},
                           {"today_completed_types", json::array()},
                           {"bounty_status", json::object()},
                           {"last_refresh_time", saturate_to_int(game_.clock().unix_now())},
                           {"last_refresh_timestamp", today_midnight()}};
    game_.log().info("[BountySystem] reset_for_new_game: 悬赏数据已重置");
}

} // namespace sy
