#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/relics/effects/relic_effect_base.h"

namespace sy {

// The effect of a relic id from a fixed table compiled into the game; an unknown id
// (or one a save was edited to hold) means no effect. Nothing is ever loaded by name.
std::unique_ptr<RelicEffectBase> create_relic_effect(const std::string& relic_id, const RelicLookup& relics);

// The relic ids the table knows, in table order.
std::vector<std::string> registered_relic_effects();

} // namespace sy
