#pragma once
#include <string>

#include "platform/json.h"

namespace sy {

class Log;
class Storage;

// The gift packs and the hidden console's code and password. They live in a content file
// so that a release can change them without a rebuild; the values below stand when the
// file or one of its keys is missing or of the wrong kind.
struct GiftCodeConfig {
    static constexpr const char* FILE = "data/gift_codes.json";

    // Upper-case code -> {name, description, rewards, special_message?}.
    json REDEEM_CODE_REWARDS = default_packs();
    // Compared with the lower-cased typed code.
    std::string CONSOLE_CODE = "pelmatirsk5193";
    // Compared exactly.
    std::string CONSOLE_PASSWORD = "9374061";

    static json default_packs();
    // Takes what the file gives; a code holding a lower-case letter is kept (it can never be
    // redeemed) and reported, since that is almost always a typo in the file.
    static GiftCodeConfig load(Storage& storage, Log& log);
};

} // namespace sy
