#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The tutorial's topics, in the order of the index; each is also its text's key.
extern const std::array<const char*, 8> TUTORIAL_TOPICS;

// The player-record key through which the index tells the topic page what to show. It
// stays in the record after reading.
inline constexpr const char* TUTORIAL_TOPIC_KEY = "tutorial_topic";
inline constexpr const char* DEFAULT_TUTORIAL_TOPIC = "主页面";
inline constexpr const char* TUTORIAL_NO_CONTENT = "暂无内容";

// The built-in text of a topic, or nullptr for a topic the tutorial does not have.
const char* tutorial_text(std::string_view topic);

// The index's choice, kept for the topic page.
void choose_tutorial_topic(PlayerRecord& player, const std::string& topic);
// The topic to show: the chosen one, DEFAULT_TUTORIAL_TOPIC when none was chosen.
std::string chosen_tutorial_topic(const json& player);

} // namespace sy
