#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sy {

struct BattleState;

// A row of the buff catalogue: kind and help text of a buff name.
struct BuffDescription {
    std::string_view name;
    bool is_debuff;
    std::string_view desc;
};
extern const std::array<BuffDescription, 32> BUFF_DESCRIPTIONS;
// The row of a name, or nullptr: a name without a row is a buff with no help text.
const BuffDescription* find_buff_description(std::string_view name);

// Names the rules give to 凑企鹅's and 鸠鸠's own entries.
inline constexpr std::string_view PENGUIN_INVINCIBLE_BUFF = "石甲";
inline constexpr std::string_view PENGUIN_HUNGER_BUFF = "饥饿";
inline constexpr std::string_view PIGEON_REWARD_BUFF = "识破";

enum class BuffColour { Red, Purple, Pink, Gold, Orange };

// One listed entry, as the screen shows it.
struct BuffEntry {
    std::string name;
    double remaining = 999.0; // 999 for an untimed entry
    double value = 0.0;       // the count or value an untimed entry shows
    std::string text;         // "蛇毒(4.3s)", "樱花(3)", "破军"
    BuffColour colour = BuffColour::Purple;
    bool is_debuff = false;
    std::string desc; // the catalogue's help text, "" without a row

    bool timed() const { return remaining < 900.0; }
};

// Both lists, assembled from the state of this moment in their fixed order.
std::vector<BuffEntry> player_buff_entries(const BattleState& s);
std::vector<BuffEntry> monster_buff_entries(const BattleState& s);

} // namespace sy
