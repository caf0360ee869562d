/*
 * Turns a json object of amounts into an ordered key list, a line of text and actual payments.
 * REWARD_KEYS sets the order for all three: the text is built from the key list and so also shows
 * unknown keys, while crediting walks the table and skips them. The payments go through
 * GameManager, and the list handed back records what was paid.
 */
#include "game/collection/reward_bundle.h"

#include <algorithm>

#include "game/core/game_manager.h"

namespace sy {

namespace {

bool is_reward_key(std::string_view key) {
    return std::any_of(REWARD_KEYS.begin(), REWARD_KEYS.end(),
                       [&](const RewardKey& k) { return key == k.key; });
}

} // namespace

std::string reward_key_name(std::string_view key) {
    for (const RewardKey& k : REWARD_KEYS) {
        if (key == k.key) return k.name;
    }
    return std::string(key);
}

std::vector<std::string> reward_bundle_keys(const json& bundle) {
    std::vector<std::string> keys;
    if (!bundle.is_object()) return keys;
    for (const RewardKey& k : REWARD_KEYS) {
        if (bundle.contains(k.key)) keys.emplace_back(k.key);
    }
    // Second pass for the keys outside the table; the test keeps a table key from being listed
    // twice.
    for (auto it = bundle.begin(); it != bundle.end(); ++it) {
        if (!is_reward_key(it.key())) keys.push_back(it.key());
    }
    return keys;
}

std::string reward_bundle_text(const json& bundle) {
    std::string out;
    for (const std::string& key : reward_bundle_keys(bundle)) {
        if (!out.empty()) out += "、";
        // {"fame": 10, "silver": 150} gives "银两×150、名望×10"; an amount of 0 or below is written
        // too.
        out += reward_key_name(key) + "×" + std::to_string(get_int(bundle, key));
    }
    return out;
}

std::vector<CreditedReward> credit_reward_bundle(GameManager& gm, const json& bundle) {
    std::vector<CreditedReward> paid;
    if (!bundle.is_object()) return paid;
    // Currencies first, experience last: a level-up may save the slot, and by then every
    // currency of the bundle is already in the record.
    for (const RewardKey& k : REWARD_KEYS) {
        const std::string key = k.key;
        if (key == "experience") continue;
        const std::int64_t amount = get_int(bundle, key);
        if (amount <= 0) continue;
        gm.add_currency(key, amount);
        // The total is read after the payment, so it includes this amount.
        paid.push_back({key, amount, gm.get_currency(key)});
    }
    const std::int64_t experience = get_int(bundle, "experience");
    if (experience > 0) {
        gm.add_experience(experience);
        paid.push_back({"experience", experience, get_int(gm.get_player_data(), "experience")});
    }
    return paid;
}

} // namespace sy
