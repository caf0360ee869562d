/*
 * Turns a relic id into a new effect object through a constant table that pairs each id with a
 * factory function. Creation and listing both walk that one table, so the ids listed are exactly
 * the ids that can be built.
 */
#include "game/relics/effects/relic_effect_registry.h"

#include <array>
#include <string_view>

#include "game/relics/effects/cherry_blossom_effect.h"
#include "game/relics/effects/dragon_soul_effect.h"
#include "game/relics/effects/iron_wall_berserk_effect.h"
#include "game/relics/effects/phoenix_effect.h"
#include "game/relics/effects/remove_armor_effect.h"
#include "game/relics/effects/sword_heart_effect.h"
#include "game/relics/effects/twin_dragon_effect.h"

namespace sy {

namespace {
using Factory = std::unique_ptr<RelicEffectBase> (*)(const RelicLookup&);
struct Entry {
    std::string_view id;
    Factory make;
};
// Gives each effect class a function of the same signature, so its address fits the Factory
// pointer in the constexpr table.
template <class Effect> std::unique_ptr<RelicEffectBase> make(const RelicLookup& relics) {
    return std::make_unique<Effect>(relics);
}
// One row per effect class; a new effect adds its row here.
constexpr std::array<Entry, 7> REGISTRY = {{
    {PhoenixEffect::ID, &make<PhoenixEffect>},
    {CherryBlossomEffect::ID, &make<CherryBlossomEffect>},
    {DragonSoulEffect::ID, &make<DragonSoulEffect>},
    {IronWallBerserkEffect::ID, &make<IronWallBerserkEffect>},
    {RemoveArmorEffect::ID, &make<RemoveArmorEffect>},
    {SwordHeartEffect::ID, &make<SwordHeartEffect>},
    {TwinDragonEffect::ID, &make<TwinDragonEffect>},
}};
} // namespace

std::unique_ptr<RelicEffectBase> create_relic_effect(const std::string& relic_id, const RelicLookup& relics) {
    // The match is exact and the first one wins, so a second row with the same id would never be
    // reached.
    for (const Entry& e : REGISTRY)
        if (e.id == relic_id) return e.make(relics);
    return nullptr;
}

std::vector<std::string> registered_relic_effects() {
    std::vector<std::string> ids;
    for (const Entry& e : REGISTRY)
        ids.emplace_back(e.id);
    return ids;
}

} // namespace sy
