#pragma once
#include <cstdint>
#include <string>

#include "platform/json.h"

namespace sy {

// What a fight and its relic effect read of the relic service.
class RelicLookup {
public:
    virtual ~RelicLookup() = default;
    // The equipped relic id, "" when none.
    virtual std::string get_equipped_relic() const = 0;
    // The catalogue record of an id, an empty object when the catalogue has none.
    virtual json get_relic_by_id(const std::string& relic_id) const = 0;
    // 0 when not owned.
    virtual std::int64_t get_relic_level(const std::string& relic_id) const = 0;
};

} // namespace sy
