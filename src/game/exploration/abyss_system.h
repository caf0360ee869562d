#pragma once
#include <cstdint>

#include "platform/json.h"

namespace sy {

class Game;

// The weekly abyss floors of 落霞洞. The progress it works on is the record's
// "abyss_progress", looked up again on every use once the slot is bound.
class AbyssSystem {
public:
    static constexpr int max_floor = 200;

    explicit AbyssSystem(Game& game) : game_(game) {}
    void init_systems();
    void reload_from_save();
    void complete_floor(std::int64_t floor_number);

    static json get_floor_reward(std::int64_t n);
    bool is_floor_unlocked(std::int64_t n) const;
    bool is_floor_completed(std::int64_t n) const;
    bool is_reward_claimed(std::int64_t n) const;
    std::int64_t get_highest_completed_floor() const;

    std::int64_t last_refresh_time() const { return last_refresh_time_; }
    // The progress in play: the record's section once bound, an empty map before.
    json player_progress() const;
    bool is_bound() const { return bound_; }

    double _get_last_monday_timestamp() const;
    double _get_next_monday_timestamp() const;

private:
    void _init_player_progress();
    void check_and_refresh();
    void refresh_floors();
    json& progress();

    Game& game_;
    std::int64_t last_refresh_time_ = 0;
    bool bound_ = false;
    json floors_data_ = json::object();
    json rewards_data_ = json::object();
    json monster_pool_ = json::object();
};

json default_abyss_progress();
// "银两×40、名望×10" for a reward bundle, in the bundle's key order.
std::string reward_bundle_text(const json& bundle);

} // namespace sy
