#pragma once
#include <string_view>

#include "game/core/player_record.h"

namespace sy::test {

// For a test that builds or damages a hero by hand, member by member: the member under key,
// made (as null) when missing and marked as the record's own calls mark it. Good until the
// next frame, like any change; the test suite's mark check holds the test to that.
inline json& poke(PlayerRecord& record, std::string_view key) {
    if (!record.is_object() || !record.contains(key)) record.set(key, nullptr);
    json* member = nullptr;
    record.edit(key, [&](json& m) { member = &m; });
    return *member;
}

} // namespace sy::test
