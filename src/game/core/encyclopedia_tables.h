#pragma once
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

// The categories of the built-in codex, in the order the game lists them.
const std::vector<std::string>& encyclopedia_categories();

// The built-in codex: category name -> ordered list of rows. Built fresh on every call.
json build_encyclopedia_tables();

} // namespace sy
