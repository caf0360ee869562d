#include "game/relics/effects/relic_effect_registry.h"

#include <array>
#include <string_view>

namespace sy {

namespace {
using Factory = std::unique_ptr<RelicEffectBase> (*)(const RelicLookup&);
struct Entry {
    std::string_view id;
    Factory make;
};
// One row per effect class: {"phoenix", [](const RelicLookup& r) -> ... { return
// std::make_unique<PhoenixEffect>(r); }}.
constexpr std::array<Entry, 0> REGISTRY = {};
} // namespace

std::unique_ptr<RelicEffectBase> create_relic_effect(const std::string& relic_id, const RelicLookup& relics) {
    for (const Entry& e : REGISTRY)
        if (e.id == relic_id) return e.make(relics);
    return nullptr;
}

} // namespace sy
