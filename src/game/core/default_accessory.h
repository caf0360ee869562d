#pragma once
#include "platform/json.h"

namespace sy {

// The accessory a new hero starts with, worn in the first 饰品 slot. The pawnshop lists its
// type too (gear/accessories.h), at no price.
inline constexpr const char* DEFAULT_ACCESSORY_ID = "acc_10000";
inline constexpr const char* DEFAULT_ACCESSORY_TYPE = "hand_chain";
inline constexpr const char* DEFAULT_ACCESSORY_NAME = "不知来历的手链";
inline constexpr const char* DEFAULT_ACCESSORY_DESC =
    "手链有两颗刻字的玉，上面刻着【柳萤】，你不清楚它是怎么来的。";

// The whole record: level 1, three attributes of 5 %, no upgrade history.
json default_accessory();

} // namespace sy
