#pragma once
#include <memory>
#include <string>

#include "game/relics/effects/relic_effect_base.h"

namespace sy {

// The effect of a relic id from a fixed table compiled into the game; an unknown id
// (or one a save was edited to hold) means no effect.
std::unique_ptr<RelicEffectBase> create_relic_effect(const std::string& relic_id, const RelicLookup& relics);

} // namespace sy
