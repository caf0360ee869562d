#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace sy {

class Storage;

// The json type keeps object keys sorted, but some tables are read "in file order"
// (weather probabilities, collectible categories and thresholds). This keeps a second,
// order-preserving parse of a content file and hands out the key order of one of its
// objects, as long as that object still has the same keys as the table in use.
class FileKeyOrder {
public:
    // Reads the content file; a missing or broken file leaves no order (sorted is used).
    void load(const Storage& storage, const std::string& rel);
    // Takes the order of a file already parsed keeping it.
    void adopt(nlohmann::ordered_json file) { _file = std::move(file); }

    // Keys of obj in file order when the file's object at path has exactly obj's keys;
    // otherwise obj's own (sorted) order. A path step into a list is its decimal index.
    std::vector<std::string> keys(const json& obj, const std::vector<std::string>& path) const;

private:
    std::optional<nlohmann::ordered_json> _file;
};

} // namespace sy
