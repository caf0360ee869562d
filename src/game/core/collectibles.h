#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/file_key_order.h"
#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

class Clock;
class DataManager;
class GameManager;
class Log;

// The collectibles a stroll finds, by category, with the rewards paid at each count, and the
// festival of the day. Owned lists live in the player record; the tables in DataManager.
class Collectibles {
public:
    // Rewards are paid through the manager's currency and title roads.
    Collectibles(const Clock& clock, Log& log, const DataManager& data, PlayerRecord& player_data,
                 GameManager& rewards);
    Collectibles(const Collectibles&) = delete;
    Collectibles& operator=(const Collectibles&) = delete;

    void init_collectibles_data();
    bool add_collectible(const std::string& collectible_id);
    bool has_collectible(const std::string& collectible_id);
    std::int64_t get_collectible_count(const std::string& category);
    std::int64_t get_collectible_total(const std::string& category) const;
    json get_collectible_progress();
    void _check_collectible_rewards(const std::string& category);
    void _claim_collectible_reward(const std::string& category, const std::string& threshold,
                                   const json& reward_data);
    // Today's festival name, "" on other days.
    std::string get_current_festival() const;
    // Keys of an object of the collectibles file in the order the file writes them.
    std::vector<std::string> _collectible_keys(const json& obj, const std::vector<std::string>& path);

private:
    void _grant_collectible_title(const std::string& title_name);

    const Clock& _clock;
    Log& _log;
    const DataManager& _data;
    PlayerRecord& _player_data;
    GameManager& _rewards;
    FileKeyOrder _collectible_file_order;
    bool _collectible_file_order_loaded = false;
};

} // namespace sy
