/*
 * Tests the filter that finds and masks banned words in player text. A word list is written as
 * content, init_systems loads it, and the queries then run on short texts. Matching is exact and
 * works on code points, so case, width and spaces all count. Lists that cannot be read are covered
 * as well, and so is the shipped list with names that must pass and words that must not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::Content;
using test::TestGame;
using Words = std::vector<std::string>;

const char* kWordsFile = "resources/sensitive_words.json";

// A filter loaded from a words file of our own.
struct Filter {
    // The file has to be in place before init_systems, which is the call that reads it.
    explicit Filter(const std::string& file_text) : g(Content::Empty) {
        g.write_content(kWordsFile, file_text);
        swm().init_systems();
    }
    SensitiveWordManager& swm() { return g.game().sensitive_word_manager(); }
    TestGame g;
};

std::string words_file(const Words& words) { return json{{"words", words}}.dump(); }

TEST(SensitiveWordFilter, FindsMasksAndListsMatchesAsWritten) {
    // In the overlapping case "ab" masks the first two characters of "abc". The walk from "b"
    // still sees the original text, finds "bc" and masks the last two, so all three are covered.
    struct Case {
        Words banned;
        std::string text;
        bool contains;
        Words found;
        std::string masked;
        std::string replacement;
    } cases[] = {
        {{"ab"}, "", false, {}, "", "*"},
        // nested: both listed, shorter first; the longest match is masked
        {{"ab", "abc"}, "xabcx", true, {"ab", "abc"}, "x***x", "*"},
        // overlapping: the later walk still reads the unmasked text
        {{"ab", "bc"}, "abc", true, {"ab", "bc"}, "***", "*"},
        {{"a", "ab"}, "ab", true, {"a", "ab"}, "**", "*"},
        // exact comparison: no case folding, no skipping of spaces, no width mapping
        {{"ab"}, "AB", false, {}, "AB", "*"},
        {{"ab"}, "a b", false, {}, "a b", "*"},
        {{"ab"}, "ａｂ", false, {}, "ａｂ", "*"},
        // the whole replacement for every masked character
        {{"ab"}, "ab", true, {"ab"}, "####", "##"},
        {{"ab"}, "abab", true, {"ab"}, "****", "*"},
        // code points, not bytes
        {{"坏蛋"}, "江湖坏蛋多", true, {"坏蛋"}, "江湖**多", "*"},
        {{"坏蛋"}, "坏人蛋", false, {}, "坏人蛋", "*"},
        {{"坏"}, "大坏蛋", true, {"坏"}, "大口蛋", "口"},
        {{"🐍"}, "青🐍白🐍", true, {"🐍"}, "青*白*", "*"},
    };
    for (const auto& c : cases) {
        Filter f(words_file(c.banned));
        SCOPED_TRACE(c.text);
        EXPECT_EQ(f.swm().contains_sensitive_word(c.text), c.contains);
        EXPECT_EQ(f.swm().is_text_valid(c.text), !c.contains);
        // The list names each word once however often it occurs: "abab" yields a single "ab".
        EXPECT_EQ(f.swm().find_sensitive_words(c.text), c.found);
        EXPECT_EQ(f.swm().filter_sensitive_words(c.text, c.replacement), c.masked);
    }
}

TEST(SensitiveWordFilter, DefaultReplacementIsOneAsterisk) {
    Filter f(words_file({"ab", "abc"}));
    EXPECT_EQ(f.swm().filter_sensitive_words("xabcx"), "x***x");
}

TEST(SensitiveWordFilter, ATenCharacterChineseNicknamePasses) {
    Filter f(words_file({"傻瓜", "管理员"}));
    const std::string nickname = "霜雨江湖一剑破万里愁";
    // The name is 10 code points but 30 bytes in UTF-8, so a filter counting bytes would see a
    // much longer text.
    ASSERT_EQ(code_point_count(nickname), 10u);
    EXPECT_FALSE(f.swm().contains_sensitive_word(nickname));
    EXPECT_TRUE(f.swm().contains_sensitive_word("霜雨江湖管理员"));
}

TEST(SensitiveWordFilter, TrimsListElementsAndSkipsEmptyAndNonTextOnes) {
    // The escapes sit in a raw string, so the JSON parser decodes them. Tabs, line breaks, the
    // wide space U+3000 and the control characters U+0001 and U+007F are all trimmed. Four words
    // remain; blank, empty and non-text elements are passed over without an error.
    Filter f(
        R"({"words": ["  ab  ", "\tcd\n", "\u3000ef\u3000", "\u0001gh\u007f", "   ", "", 42, null, ["x"]],
                 "other": "ignored"})");
    // Digits on both sides show that the stored word has lost its padding and matches inside a
    // longer text.
    for (const char* w : {"ab", "cd", "ef", "gh"}) {
        EXPECT_TRUE(f.swm().contains_sensitive_word(std::string("1") + w + "2")) << w;
    }
    // the spaces themselves were not entered
    EXPECT_FALSE(f.swm().contains_sensitive_word("a b"));
    EXPECT_FALSE(f.swm().contains_sensitive_word("  "));
    EXPECT_TRUE(f.g.log().contains("敏感词库加载完成，共加载 4 个敏感词"));
    EXPECT_FALSE(f.g.log().has_errors());
}

TEST(SensitiveWordFilter, ValidateAndNotifyAnnouncesTheFirstWordFound) {
    Filter f(words_file({"bc", "ab"}));
    std::vector<std::string> heard;
    auto conn =
        connect_scoped(f.swm().sensitive_word_detected, [&](const std::string& w) { heard.push_back(w); });
    EXPECT_TRUE(f.swm().validate_and_notify("xyz"));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(f.swm().validate_and_notify("zabc"));
    // "First" goes by position in the text and not by the list: in "zabc" the word "ab" starts
    // before "bc", though "bc" is listed first. Only one word is announced.
    EXPECT_EQ(heard, Words{"ab"});
}

TEST(SensitiveWordFilter, BadListsLeaveTheFilterOpen) {
    struct Case {
        const char* name;
        const char* file; // nullptr: no file
        const char* log_line;
    } cases[] = {
        {"missing", nullptr, "敏感词文件不存在: "},
        {"not json", "{\"words\": [\"ab\"", "JSON解析失败: "},
        {"empty text", "", "JSON解析失败: "},
        {"top level list", "[\"ab\"]", "JSON解析失败: "},
        {"words null", "{\"words\": null}", "敏感词数据为空"},
        {"words text", "{\"words\": \"ab\"}", "敏感词数据格式错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g(Content::Empty);
        // A null pointer writes no file at all, which differs from the empty file: one is reported
        // as missing, the other as a parse failure.
        if (c.file) g.write_content(kWordsFile, c.file);
        auto& swm = g.game().sensitive_word_manager();
        swm.init_systems();
        EXPECT_TRUE(g.log().contains(LogLevel::Error, c.log_line));
        // After a failed load the filter reports itself as not initialized, and every query treats
        // the text as clean.
        EXPECT_FALSE(swm.is_initialized());
        EXPECT_FALSE(swm.contains_sensitive_word("ab"));
        EXPECT_TRUE(swm.find_sensitive_words("ab").empty());
        EXPECT_EQ(swm.filter_sensitive_words("ab"), "ab");
        EXPECT_TRUE(swm.is_text_valid("ab"));
        EXPECT_TRUE(swm.validate_and_notify("ab"));
    }
}

TEST(SensitiveWordFilter, AListWithoutWordsIsLoadedAndEmpty) {
    // An absent "words" key counts as an empty list and loads normally, unlike "words": null,
    // which is an error.
    for (const char* file : {"{}", "{\"words\": []}"}) {
        TestGame g(Content::Empty);
        g.write_content(kWordsFile, file);
        auto& swm = g.game().sensitive_word_manager();
        swm.init_systems();
        EXPECT_TRUE(swm.is_initialized()) << file;
        EXPECT_TRUE(g.log().contains("敏感词库加载完成，共加载 0 个敏感词")) << file;
        EXPECT_FALSE(swm.contains_sensitive_word("anything")) << file;
    }
}

TEST(SensitiveWordFilter, LoadingTwiceKeepsEachWordOnce) {
    Filter f(words_file({"ab"}));
    // The second load reads the same file again; the word must still be reported once, while the
    // log shows two complete loads of one word each.
    f.swm().init_systems();
    EXPECT_EQ(f.swm().find_sensitive_words("abab"), Words{"ab"});
    EXPECT_EQ(f.g.log().count("敏感词库加载完成，共加载 1 个敏感词"), 2);
}

TEST(SensitiveWordFilter, ShippedListLoadsAndScreensCommonAbuse) {
    TestGame g;
    // Since matching is exact, a spelling is caught only if the shipped list has an entry that
    // occurs in it as written, so the variants below each depend on the list.
    auto& swm = g.game().sensitive_word_manager();
    swm.init_systems();
    EXPECT_TRUE(swm.is_initialized());
    EXPECT_FALSE(g.log().has_errors());
    EXPECT_TRUE(swm.contains_sensitive_word("我是管理员"));
    EXPECT_TRUE(swm.contains_sensitive_word("你这个傻逼"));
    for (const char* name : {"李逍遥", "霜雨剑客", "一剑霜寒十四州", "云中鹤", "小鱼儿"}) {
        EXPECT_FALSE(swm.contains_sensitive_word(name)) << name;
    }
    // Ordinary names that short entries used to catch.
    for (const char* name : {"Gatsby", "gmail", "Yoshitaka", "尼玛次仁", "Dickens", "Fukuda", "Sbarro"})
        EXPECT_FALSE(swm.contains_sensitive_word(name)) << name;
    // The letter-case and full-width forms people type to slip past.
    for (const char* name : {"ＳＢ", "你是SB", "傻Ｂ", "傻X", "ｆｕｃｋ", "ＦＵＣＫ", "FUCK", "ＧＭ小王",
                             "nmsl", "官方客服", "加微信"})
        EXPECT_TRUE(swm.contains_sensitive_word(name)) << name;
}

} // namespace
} // namespace sy
