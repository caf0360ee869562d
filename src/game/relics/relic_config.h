#pragma once
// The tuning of the relic service as the catalogue gives it, with every default in one
// place. A value the file lacks takes its default quietly; a value of the wrong type or
// out of range is logged with its key and takes its default too.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

class Log;

struct UpgradeConfig {
    static inline const std::vector<std::int64_t> DEFAULT_COSTS = {100, 200, 400, 800, 0};

    std::int64_t max_level = 5;
    // "4star", "5star" (the rarity's digits and "star") -> cost of level L to L + 1 at L - 1.
    std::map<std::string, std::vector<std::int64_t>> cost_per_level;
    std::string currency = "rift_particle";

    // The cost from level to level + 1 for a rarity; 0 beyond the list.
    std::int64_t cost(std::int64_t rarity, std::int64_t level) const;
};

struct GachaReward {
    std::string id;
    std::string name;
    std::int64_t amount = 50;
};

struct GachaConfig {
    double p_5star = 0.02;
    double p_4star = 0.1;
    double p_material = 0.23;
    double p_currency = 0.65; // only shown; the currency result takes what the others leave
    std::int64_t guaranteed_5star_pulls = 80;
    double up_probability = 0.5;
    GachaReward material_reward{"rift_particle", "裂隙粒子", 50};
    GachaReward currency_reward{"soul_copper", "魂铜", 50};
};

UpgradeConfig read_upgrade_config(const json& catalogue, Log& log);
GachaConfig read_gacha_config(const json& catalogue, Log& log);
// Logs what the rules would trip over: relics without an id, rarities other than 4 and 5,
// repeated ids, banners and pools naming relics the catalogue lacks, empty pools.
void check_relic_catalogue(const json& catalogue, Log& log);

} // namespace sy
