#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace sy {

class GameManager;

// A reward bundle: currency key to whole amount, as mails, gift packs, floors and strolls
// carry it. These five keys pay something; any other key is shown and pays nothing.
struct RewardKey {
    const char* key;
    const char* name;
};
inline constexpr std::array<RewardKey, 5> REWARD_KEYS{{
    {"silver", "银两"},
    {"fame", "名望"},
    {"fight_qi", "斗气"},
    {"experience", "经验"},
    {"soul_copper", "魂铜"},
}};

// "银两" for silver; any other key is shown as itself.
std::string reward_key_name(std::string_view key);

// The bundle's keys in the order the game lists them. Records sort their keys, so the
// order a sender wrote is lost on the first save: the five currencies come first in the
// table's order, then any other key.
std::vector<std::string> reward_bundle_keys(const json& bundle);

// "银两×150、名望×10、斗气×15".
std::string reward_bundle_text(const json& bundle);

// One amount a bundle paid, with the total it made.
struct CreditedReward {
    std::string key;
    std::int64_t amount = 0;
    std::int64_t total = 0; // the currency after it; the experience left after any level-ups
};

// Pays every amount above 0 of the five keys: the currencies to the record's keys of the
// same name, experience through add_experience (which may level up and save the slot).
// A bundle that is not an object pays nothing.
std::vector<CreditedReward> credit_reward_bundle(GameManager& gm, const json& bundle);

} // namespace sy
