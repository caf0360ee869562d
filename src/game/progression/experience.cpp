#include <algorithm>
#include <array>

#include "game/core/game_manager.h"
#include "platform/log.h"

namespace sy {

namespace {

// Experience to pass from level i + 1 to the next.
constexpr std::array<std::int64_t, 29> EXP_TABLE = {
    100,  150,  200,  250,  300,  400,  550,  750,   1000,  1300,  1600,  1950,  2350,  2800,  3300,
    3850, 4450, 5100, 5800, 6550, 7700, 9020, 10560, 12320, 14300, 16500, 18920, 21560, 24420,
};
constexpr std::int64_t EXP_OUTSIDE_TABLE = 24420;

} // namespace

std::int64_t GameManager::get_exp_needed(std::int64_t level) const {
    if (level < 1 || level > static_cast<std::int64_t>(EXP_TABLE.size())) return EXP_OUTSIDE_TABLE;
    return EXP_TABLE[static_cast<std::size_t>(level - 1)];
}

std::vector<std::int64_t> GameManager::add_experience(std::int64_t exp_amount) {
    std::vector<std::int64_t> reached;
    std::int64_t experience = saturating_add(get_int(player_data, "experience", 0), exp_amount);
    // A level from outside the table walks from its nearest end, never through the gap.
    std::int64_t level = std::clamp<std::int64_t>(get_int(player_data, "level", 1), 1, MAX_LEVEL);

    while (level < MAX_LEVEL) {
        const std::int64_t need = get_exp_needed(level);
        if (experience < need) break;
        ++level;
        experience -= need;
        reached.push_back(level);
        _log.info(strf("恭喜！等级提升至 %lld 级！", static_cast<long long>(level)));
    }
    if (level >= MAX_LEVEL) {
        // At the cap every point is banked for the safe house.
        player_data.set("stored_experience",
                        saturating_add(get_int(player_data, "stored_experience", 0), experience));
        experience = 0;
    }
    player_data.set("experience", experience);
    player_data.set("level", level);

    if (!reached.empty()) check_title_unlock_conditions();
    return reached;
}

} // namespace sy
