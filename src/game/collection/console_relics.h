#pragma once
#include <string>

#include "platform/json.h"

namespace sy {

// What the granting console reads and grants of the relic service (the relic manager).
class ConsoleRelics {
public:
    virtual ~ConsoleRelics() = default;
    // The catalogue's records, in catalogue order.
    virtual const json& get_all_relics() const = 0;
    // The catalogue record of an id, an empty object when the catalogue has none.
    virtual json get_relic_by_id(const std::string& relic_id) const = 0;
    // Owns the relic, or converts a duplicate: {is_duplicate, converted_particles, ...}.
    virtual json own_relic(const std::string& relic_id) = 0;
};

} // namespace sy
