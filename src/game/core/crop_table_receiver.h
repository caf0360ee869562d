#pragma once
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

// The farm's crop table: read by DataManager with the other tables, then handed to the farm.
inline constexpr const char* CROPS_FILE = "data/farming/crops.json";

// Who takes the crop table once DataManager has read it (the farm).
class CropTableReceiver {
public:
    virtual ~CropTableReceiver() = default;
    // The parsed file, and its top-level keys in the order the file writes them.
    virtual void load_farming_data(const json& data, const std::vector<std::string>& key_order) = 0;
};

} // namespace sy
