/*
 * Pins down the text that to_save_text writes for a json value and what parse_save_text accepts
 * back. One mixed document fixes the layout and key order, and later tests cover number limits,
 * invalid UTF-8 and a round trip. The reader returns an optional and can fill in a message, so
 * refused input is checked through both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/save_manager.h"

namespace sy {
namespace {

// The whole text form on one document: order, indent, numbers, escapes.
TEST(SaveText, SortedTwoSpaceAndWholeNumbersWithoutFraction) {
    json v = json::object();
    v["b"] = 1;
    // 5.0 and -0.0 hold whole values, so they must print as 5 and 0, with no fraction and no minus
    // sign.
    v["a"] = json::array({5.0, 2.5, "x", 1767196800.25, -0.0, nullptr, true, -7});
    // Keys that read as plain integers come first, by value, so "2" precedes "10". "02" has a
    // leading zero, so it sorts as text with "k".
    v["m"] = {{"10", 1}, {"2", 2}, {"k", 3}, {"02", 4}, {"-1", 5}};
    v["e"] = json::object();
    v["l"] = json::array();
    v["t"] = "引号\"\\/\n\t\x01";
    const std::string expected = R"({
  "a": [
    5,
    2.5,
    "x",
    1767196800.25,
    0,
    null,
    true,
    -7
  ],
  "b": 1,
  "e": {},
  "l": [],
  "m": {
    "-1": 5,
    "2": 2,
    "10": 1,
    "02": 4,
    "k": 3
  },
  "t": "引号\"\\/\n\t\u0001"
})";
    EXPECT_EQ(to_save_text(v), expected);
    // An indent of -1 puts everything on one line without spaces; the key order stays the same.
    EXPECT_EQ(to_save_text(v["m"], -1), R"({"-1":5,"2":2,"10":1,"02":4,"k":3})");
}

TEST(SaveText, NumbersAtTheEdges) {
    // JSON has no NaN or infinity, so both become null. The two integer limits would lose digits
    // if they passed through a double.
    struct Case {
        json value;
        const char* text;
    } cases[] = {
        {1e30, "1000000000000000019884624838656"},
        {-3.0, "-3"},
        {0.1, "0.1"},
        {1e-7, "1e-07"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(to_save_text(c.value), c.text) << c.text;
}

TEST(SaveText, BrokenUtf8BecomesReplacementCharacters) {
    // A cut three-byte sequence, a lone continuation byte and a surrogate encoding.
    const json v = std::string("a\xE4\xB8") + "b\x80" + "c\xED\xA0\x80" + "霜";
    // Five replacements in all: one for the cut E4 B8, one for the lone 80, and one for each of
    // the three bytes ED A0 80.
    const std::string text = to_save_text(v);
    EXPECT_EQ(text, "\"a\xEF\xBF\xBD"
                    "b\xEF\xBF\xBD"
                    "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD霜\"");
    EXPECT_TRUE(parse_save_text(text).has_value());
}

TEST(SaveText, ReadsBackWhatItWrites) {
    const json v = {{"player_data",
                     {{"level", 12.0},
                      {"last_exit_time", 1767196800.625},
                      {"nickname", "燕十三"},
                      {"abyss_progress", {{"challenged_today", {{"3", 1767196800.5}, {"12", 1767196801.0}}}}},
                      {"inventory", json::array({{{"name", "聚魂散"}, {"quantity", 3}}})}}}};
    const auto back = parse_save_text(to_save_text(v));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, v); // numbers compare by value, so 12.0 == 12
    // A map keyed by whole numbers comes back keyed by their text.
    EXPECT_TRUE((*back)["player_data"]["abyss_progress"]["challenged_today"].contains("12"));
    // Writing the value read back must give the same text, so repeated saves do not drift.
    EXPECT_EQ(to_save_text(*back), to_save_text(v));
}

TEST(SaveText, ReaderFailsCleanlyWithTheParsersMessage) {
    struct Case {
        std::string text;
        const char* in_message;
    } cases[] = {
        {"", "unexpected end of input"},
        {"{\"a\": 1", "unexpected end of input"},
        {"{\"a\": 1} x", "expected end of input"},
        {"[1e999]", "number overflow"},
        {"\"\xFF\"", "invalid string"},
        {std::string(MAX_SAVE_DEPTH + 1, '['), "嵌套超过"},
    };
    for (const auto& c : cases) {
        std::string message;
        EXPECT_FALSE(parse_save_text(c.text, &message).has_value()) << c.text.substr(0, 20);
        EXPECT_NE(message.find(c.in_message), std::string::npos) << message;
    }
    // Exactly MAX_SAVE_DEPTH levels are accepted; the last case above has one more and is refused.
    std::string nested = std::string(MAX_SAVE_DEPTH, '[') + std::string(MAX_SAVE_DEPTH, ']');
    EXPECT_TRUE(parse_save_text(nested).has_value());
}

} // namespace
} // namespace sy
