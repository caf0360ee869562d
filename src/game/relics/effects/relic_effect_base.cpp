#include "game/relics/effects/relic_effect_base.h"

#include <utility>

#include "game/relics/relic_lookup.h"

namespace sy {

RelicEffectBase::RelicEffectBase(std::string id, const RelicLookup& relics)
    : relic_id(std::move(id)), relic_data(relics.get_relic_by_id(relic_id)), relics_(relics) {
    if (!relic_data.is_object()) relic_data = json::object();
}

// The stored value; the level rules that scale it come with the relic effects.
json RelicEffectBase::get_mechanic(const std::string& key, const json& def) const {
    const json& mechanic = get_object(relic_data, "mechanic");
    const auto it = mechanic.find(key);
    return it == mechanic.end() ? def : *it;
}

std::string RelicEffectBase::get_name() const { return get_text(relic_data, "name", "未知残响"); }
std::int64_t RelicEffectBase::get_rarity() const { return get_int(relic_data, "rarity", 0); }
std::string RelicEffectBase::get_profession() const { return get_text(relic_data, "profession", ""); }

} // namespace sy
