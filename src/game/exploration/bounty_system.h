#pragma once
#include "platform/json.h"

namespace sy {

class Game;

// The bounty boards: their configuration and the hero's bounty state of the day.
class BountySystem {
public:
    explicit BountySystem(Game& game) : game_(game) {}
    void init_systems();
    void reset_for_new_game();

    // The bounty state; a save copies it whole and a load puts it back whole.
    json player_faction_data = json::object();

    const json& bounty_config() const { return bounty_config_; }
    const json& black_market() const { return black_market_; }
    const json& official_bounty() const { return official_bounty_; }
    const json& monsters() const { return monsters_; }

private:
    json load_or(const char* path, json fallback);
    void check_daily_refresh();
    std::int64_t today_midnight() const;

    Game& game_;
    json bounty_config_ = json::object();
    json black_market_ = json::object();
    json official_bounty_ = json::object();
    json monsters_ = json::array();
};

} // namespace sy
