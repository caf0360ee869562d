// The tutorial's texts, the announcement and the credits: their shapes are what the screens
// lay out, so a slip in a text shows as a broken page.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "game/ambience/info_pages.h"
#include "game/ambience/tutorial.h"
#include "game/collection/gift_code_config.h"
#include "game/game.h"
#include "platform/text.h"
#include "support/test_game.h"

namespace sy::test {
namespace {

// Splits at each line feed. Blank lines are kept as empty strings, so a heading, a blank line and
// the body stay at indexes 0, 1 and 2. A final line feed adds no extra entry, and an empty text
// gives an empty list.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Lines that open a numbered item ("1." ... ).
int numbered_items(const std::vector<std::string>& lines) {
    // The pattern is anchored to the line's start and wants an ASCII full stop: "12. x" counts,
    // while an indented " 1." or an item written "1、" does not.
    int n = 0;
    for (const std::string& l : lines)
        if (std::regex_search(l, std::regex("^[0-9]+\\."))) ++n;
    return n;
}

TEST(TutorialTexts, EachTopicHasItsHeadingBodyAndShortLines) {
    const char* ordinals[] = {"一", "二", "三", "四", "五", "六", "七", "八"};
    // Numbered items per topic; 0 for a paragraph or sentence.
    const int items[] = {3, 0, 8, 0, 0, 2, 4, 0};
    // Both arrays above are read by topic index, so they must keep the order of TUTORIAL_TOPICS,
    // and a new topic needs an entry in each.
    for (std::size_t i = 0; i < TUTORIAL_TOPICS.size(); ++i) {
        const std::string topic = TUTORIAL_TOPICS[i];
        SCOPED_TRACE(topic);
        const char* text = tutorial_text(topic);
        ASSERT_NE(text, nullptr);
        const auto lines = lines_of(text);
        // Ends the test before lines[0] and lines[1] are read from a text too short to hold them.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], std::string(ordinals[i]) + "、" + topic);
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(numbered_items(lines), items[i]);
        // Width is counted in code points because a Chinese character takes three bytes in UTF-8:
        // a full line of 28 of them is 84 bytes long.
        for (const std::string& l : lines)
            EXPECT_LE(code_point_count(l), 28u) << l;
        EXPECT_EQ(std::string(text).find("[color"), std::string::npos);
    }
    EXPECT_EQ(tutorial_text("商店"), nullptr);
}

TEST(TutorialTopic, ChosenTopicStaysAndAbsentMeansTheHomePage) {
    PlayerRecord player;
    EXPECT_EQ(chosen_tutorial_topic(player), "主页面");
    choose_tutorial_topic(player, "货币");
    EXPECT_EQ(chosen_tutorial_topic(player), "货币");
    EXPECT_EQ(chosen_tutorial_topic(player), "货币") << "reading does not erase the choice";
    choose_tutorial_topic(player, "体术");
    EXPECT_EQ(player["tutorial_topic"], "体术");
    // A number where a text belongs is not turned into "7"; the reader falls back to the same
    // default as for an absent key.
    player.set("tutorial_topic", 7); // a damaged save
    EXPECT_EQ(chosen_tutorial_topic(player), "主页面");
}

TEST(Announcement, OneStandingNoteInSixSectionsWithItsPlan) {
    ASSERT_EQ(announcements().size(), 1u);
    const Announcement& a = announcements().front();
    EXPECT_STREQ(a.id, "dev_diary_1");
    EXPECT_STREQ(a.title, "制作杂谈·其一");
    EXPECT_STREQ(a.tag, "常驻");
    // Compares addresses, not contents: the lookup must hand out the list's own element rather
    // than a copy.
    EXPECT_EQ(find_announcement("dev_diary_1"), &a);
    EXPECT_EQ(find_announcement("dev_diary_2"), nullptr);

    const std::string text = a.content;
    const auto lines = lines_of(text);
    // The margins leave room for small edits: 66 to 70 lines and 880 to 1000 code points pass.
    EXPECT_NEAR(static_cast<double>(lines.size()), 68.0, 2.0);
    EXPECT_NEAR(static_cast<double>(code_point_count(text)), 940.0, 60.0);
    // With start position 0, rfind can match just at the very beginning, which makes this a
    // starts-with test.
    EXPECT_TRUE(lines[0].rfind("《霜雨江湖》", 0) == 0) << lines[0];
    const char* sections[] = {"一、", "二、", "三、", "四、", "五、", "六、"};
    std::size_t at = 0;
    for (const char* s : sections) {
        // Each search begins right after the heading found before it, which is what checks the
        // order: with "一、" at index 4, "二、" is looked for from index 5 on.
        const auto it = std::find_if(lines.begin() + static_cast<long>(at), lines.end(),
                                     [&](const std::string& l) { return l.rfind(s, 0) == 0; });
        ASSERT_NE(it, lines.end()) << s << " missing or out of order";
        at = static_cast<std::size_t>(it - lines.begin()) + 1;
    }
    EXPECT_EQ(numbered_items(lines), 13);
    for (const char* p : {"锦衣卫", "武士", "特辖军", "符咒术士", "邮箱", "QQ群"})
        EXPECT_NE(text.find(p), std::string::npos) << p;
}

TEST(Credits, TwelveRowsWithTheSeparatorEighth) {
    ASSERT_EQ(CREDITS_LINES.size(), 12u);
    for (std::size_t i = 0; i < CREDITS_LINES.size(); ++i)
        EXPECT_EQ(CREDITS_LINES[i].is_line, i == 7) << i;
    EXPECT_STREQ(CREDITS_LINES[2].text, "服务器提供：——");
    EXPECT_STREQ(CREDITS_LINES[8].text, "特别感谢：");
    EXPECT_STREQ(CONTACT_ITEMS[0].label, "邮箱");
    EXPECT_STREQ(CONTACT_ITEMS[1].label, "QQ");
    EXPECT_STREQ(CONTACT_ITEMS[2].label, "玩家QQ群");
}

// Every way of reaching the maker the game shows, and every name it credits, is either real
// or 暂无: no stand-in address, number or name reaches a player.
TEST(ContactTexts, NoStandInAddressNumberOrName) {
    TestGame g;
    const GiftCodeConfig gifts = GiftCodeConfig::load(g.game().storage(), g.log());
    std::vector<std::string> shown = {announcements().front().content};
    for (const ContactItem& item : CONTACT_ITEMS)
        shown.push_back(item.value);
    for (const CreditsLine& line : CREDITS_LINES)
        shown.push_back(line.text);
    // The packs loaded from storage and the built-in ones are both read, since a message may come
    // from either. The braced list holds its own copies for the whole loop, so items() does not
    // refer to a dead temporary.
    for (const json& pack : {gifts.REDEEM_CODE_REWARDS, GiftCodeConfig::default_packs()})
        for (const auto& [code, p] : pack.items())
            shown.push_back(get_text(p, "special_message"));
    // Five or more zeros or ones in a row, or 12345, match anywhere in a line: "100000" is caught,
    // "10000" with its four zeros is not.
    const std::regex stand_in_number("example\\.(com|org)|0{5,}|1{5,}|12345");
    for (const std::string& text : shown)
        for (const std::string& line : lines_of(text)) {
            EXPECT_FALSE(std::regex_search(line, stand_in_number)) << line;
            for (const char* name : {"测试玩家", "画师甲", "画师乙", "画师丙", "某某"})
                EXPECT_EQ(line.find(name), std::string::npos) << line;
        }
    for (const ContactItem& item : CONTACT_ITEMS)
        EXPECT_STREQ(item.value, "暂无") << item.label << ": no channel is open yet";
}

} // namespace
} // namespace sy::test
