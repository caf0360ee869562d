#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace sy {

// The text form of every file the saves write: two-space indent (none when indent < 0),
// the keys of every object in ascending order (keys that are whole numbers first, by
// value, then text keys by their characters), a real that holds a whole number written
// without a fraction, UTF-8 kept (broken sequences become U+FFFD).
std::string to_save_text(const json& value, int indent = 2);
// An object (or a list, whose members have no keys) given member by member, so a document
// whose parts live apart (in the copies a save keeps) is written as one, in place. Each
// member is a value or such an object.
struct SaveObject {
    bool array = false;
    struct Member {
        std::string_view key;
        const json* value = nullptr;
        const SaveObject* object = nullptr; // when value is null
    };
    std::vector<Member> members;
};
// The same text as to_save_text gives for the document the object stands for.
std::string to_save_text(const SaveObject& object, int indent = 2);

// Reads a saved file. Never throws; on failure gives nullopt and, when asked, the
// parser's message. Nesting past MAX_SAVE_DEPTH counts as a failure, so a tampered file
// cannot exhaust the stack of whoever walks the record later.
constexpr int MAX_SAVE_DEPTH = 256;
std::optional<json> parse_save_text(std::string_view text, std::string* message = nullptr);

// The save info of a slot file's text (see SaveManager::get_save_info); empty when the
// text is not a JSON object.
json save_info_from_text(std::string_view text, std::int64_t slot);

} // namespace sy
