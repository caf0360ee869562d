#include <gtest/gtest.h>

#include "game/progression/camps.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::Content;
using test::TestGame;

// Only a title the hero has unlocked can be worn; wearing another replaces it.
TEST(WearTitle, OnlyUnlockedTitlesAndTheLastOneWins) {
    TestGame g(Content::Empty);
    g.player().set("unlocked_titles", {"初入江湖", "咸鱼翻身"});
    g.player().set("titles", {"收藏家"}); // a collectible title is not worn from here
    struct Step {
        const char* title;
        bool worn;
        const char* after;
    } steps[] = {
        {"初入江湖", true, "初入江湖"}, {"咸鱼翻身", true, "咸鱼翻身"}, {"盖世神功", false, "咸鱼翻身"},
        {"收藏家", false, "咸鱼翻身"},  {"", false, "咸鱼翻身"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.title);
        EXPECT_EQ(g.gm().wear_title(s.title), s.worn);
        EXPECT_EQ(get_text(g.player(), "current_title"), s.after);
    }
}

// A camp can be joined only when the hero's profession offers it.
TEST(Camps, JoinOnlyWhatTheProfessionOffers) {
    struct Case {
        const char* profession;
        const char* camp;
        bool joined;
    } cases[] = {
        {"锦衣卫", "为皇帝效力", true},    {"锦衣卫", "为幕府将军效力", false},
        {"武士", "为幕府将军效力", true},  {"特辖军", "为军队效力", true},
        {"符咒术士", "为军队效力", false}, {"符咒术士", "只求自由", true},
        {"", "为皇帝效力", false},         {"锦衣卫", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profession) + " / " + c.camp);
        PlayerRecord p(json{{"profession", c.profession}, {"camp", "只求自由"}});
        EXPECT_EQ(join_camp(p, c.camp), c.joined);
        EXPECT_EQ(current_camp(p), c.joined ? c.camp : "只求自由");
    }
}

TEST(Camps, LeavingFreesTheHeroAtOnce) {
    PlayerRecord p(json{{"profession", "武士"}, {"camp", "为幕府将军效力"}});
    leave_camp(p);
    EXPECT_EQ(p["camp"], "只求自由");
    json none = json::object();
    EXPECT_EQ(current_camp(none), "只求自由") << "a record without a camp serves none";
}

} // namespace
} // namespace sy
