#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

class Clock;
class DataManager;
class GameManager;
class Log;
class Random;

// What happens on a stroll in 烟花村: the weighted pick among the events whose conditions
// hold today, the event popup's content by stage, and the payouts of a choice.
class StrollEvents {
public:
    static constexpr const char* ZONE = "firework_village";
    // The weekday-5 condition value; also the Friday egg's type and its flag key.
    static constexpr const char* FRIDAY = "friday";
    static constexpr int FRIDAY_WEEKDAY = 5;

    struct RewardLine {
        std::string name;
        std::int64_t amount = 0;
        bool operator==(const RewardLine&) const = default;
    };

    StrollEvents(GameManager& gm, const DataManager& data, Random& rng, const Clock& clock, Log& log)
        : _gm(gm), _data(data), _rng(rng), _clock(clock), _log(log) {}

    // The zone's locations (an empty list when the content lacks them).
    const json& locations() const;
    // Picks a location uniformly; its id, or nullopt when there is none.
    std::optional<std::string> pick_location();
    // The event pick at a location: nullopt (with its log line) when nothing can happen.
    std::optional<json> _trigger_random_event(const std::string& location_id);
    bool _check_event_conditions(const json& event) const;
    std::string location_name(const std::string& location_id) const;

    // The event popup's content at a stage; the stage id is corrected to the stage shown.
    struct Popup {
        std::string stage_indicator; // "对话 %d/%d", "" for an event without stages
        std::string event_name;
        std::string text;
        json choices = json::array();
    };
    Popup popup(const json& event, std::int64_t& stage_id);

    // What a choice press leads to.
    struct Outcome {
        enum class Kind { Result, MiniGame, NextStage, EndSilently } kind = Kind::Result;
        std::string message;
        std::vector<RewardLine> rewards;
        std::string mini_game;
        json mini_game_rewards = json::object();
        std::int64_t next_stage = 1;
    };
    Outcome _on_choice_pressed(const json& event, std::int64_t stage_id, const json& choice);

    // The collectibles panel: each category in file order with its items in file order.
    struct CollectibleItem {
        std::string name;
        bool owned = false;
    };
    struct CollectibleCategory {
        std::string name, description;
        std::int64_t collected = 0, total = 0;
        std::vector<CollectibleItem> items;
    };
    std::vector<CollectibleCategory> collectibles_panel();

    // The multiplier as a whole percent (100, 80, 60, 40, 20), as the main page shows it.
    std::int64_t multiplier_percent() const;
    static std::string _get_currency_name(const std::string& key);
    std::string _get_collectible_name(const std::string& id) const;
    static std::string _get_mini_game_name(const std::string& id);

private:
    bool is_friday_egg(const json& event) const;
    std::string friday_greeting(bool first_time);
    Outcome egg_payout(const json& event);
    Outcome choice_payout(const json& choice);
    Outcome stage_payout(const json& stage);
    void pay(const std::string& currency, std::int64_t amount, std::int64_t percent,
             std::vector<RewardLine>& lines);
    void pay_effect(const json& effect, std::int64_t percent, std::vector<RewardLine>& lines, bool nested);
    void grant_collectible(const json& holder, std::vector<RewardLine>& lines);
    // A weighted draw: r in [0, T), the first running sum above r; nullopt for T <= 0.
    std::optional<std::size_t> weighted_pick(const std::vector<std::int64_t>& weights);
    static const json* find_stage(const json& stages, std::int64_t stage_id);

    GameManager& _gm;
    const DataManager& _data;
    Random& _rng;
    const Clock& _clock;
    Log& _log;
};

} // namespace sy
