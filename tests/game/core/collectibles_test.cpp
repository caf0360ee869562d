/*
 * Checks how collectibles are added, counted and rewarded, which festival a date falls on, and
 * that the shipped collectibles data fits these rules. Most tests run an empty game on a small
 * handwritten file and drive it through add_collectible: the id is looked up in the file's
 * categories, joins the hero's list for that category, and the length of that list is held against
 * the reward thresholds. A handled threshold leaves a flag on the hero, such as antiques_reward_3,
 * which keeps it from paying again. The last two tests load the real content instead.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace sy {
namespace {

using test::Content;
using test::TestGame;
using Names = std::vector<std::string>;

// Hands a collectibles file to the game as the content loader would.
void use_collectibles_file(TestGame& g, const std::string& text) {
    // The text goes both into storage and, parsed, into collectibles_data, so the file and the
    // loaded copy agree. Tests that change the data later edit the loaded copy only.
    g.write_content("data/collectibles.json", text);
    g.game().data_manager().collectibles_data = *parse_json(text);
}

// One category "antiques" of six items with rewards at 3 and 5, plus one other category.
const char* kAntiques = R"({
  "antiques": {
    "name": "古董文物",
    "items": {"a1": {"name": "一"}, "a2": {"name": "二"}, "a3": {"name": "三"},
              "a4": {"name": "四"}, "a5": {"name": "五"}, "a6": {"name": "六"}},
    "total_count": 4,
    "rewards": {
      "3": {"type": "currency", "silver": 100, "fight_qi": 20, "fame": 5},
      "5": {"type": "title", "title_name": "收藏家", "silver": 100, "fame": 50}
    }
  },
  "nature_curios": {"items": {"n1": {}}, "rewards": {}}
})";

// Each test gets its own game holding kAntiques. The constructor body may use g although g is
// declared last, because members are built before the body runs.
struct Collectibles : ::testing::Test {
    Collectibles() { use_collectibles_file(g, kAntiques); }
    GameManager& gm() { return g.gm(); }
    // Adds the ids in order and stops at the first one refused. The assertion leaves only this
    // helper, so the calling test still runs its own checks.
    void add(const std::vector<std::string>& ids) {
        for (const auto& id : ids)
            ASSERT_TRUE(gm().collectibles().add_collectible(id)) << id;
    }
    TestGame g{Content::Empty};
};

TEST_F(Collectibles, FirstUseCreatesTheFourListsAndTheEasterEggRecord) {
    // A mere question is enough to create the lists; nothing has been added yet. All four keys
    // appear although kAntiques defines only two categories, so they do not come from the file.
    EXPECT_FALSE(gm().collectibles().has_collectible("a1"));
    EXPECT_EQ(g.player()["collectibles"], (json{{"rumor_fragments", json::array()},
                                                {"antiques", json::array()},
                                                {"villager_tokens", json::array()},
                                                {"nature_curios", json::array()}}));
    EXPECT_EQ(g.player()["easter_eggs"], json::object());
}

TEST_F(Collectibles, ThresholdsPayOnceEach) {
    // Two items stay below the threshold "3", so no silver is paid; the third brings 100 silver,
    // 20 fight_qi and 5 fame.
    add({"a1", "a2"});
    EXPECT_EQ(gm().get_currency("silver"), 0);
    add({"a3"});
    EXPECT_EQ(gm().get_currency("silver"), 100);
    EXPECT_EQ(gm().get_currency("fight_qi"), 20);
    EXPECT_EQ(gm().get_currency("fame"), 5);
    EXPECT_EQ(g.player()["antiques_reward_3"], true);
    EXPECT_TRUE(g.log().contains("领取收集奖励: antiques - 3件"));

    add({"a4", "a5"});
    // the title reward pays its fame, never its silver
    EXPECT_EQ(gm().get_currency("silver"), 100);
    // 5 from the threshold "3" and 50 from the title make 55.
    EXPECT_EQ(gm().get_currency("fame"), 55);
    EXPECT_EQ(g.player()["titles"], Names{"收藏家"});
    EXPECT_EQ(g.player()["antiques_reward_5"], true);

    // The sixth item still meets both thresholds, but their flags are set: fame stays at 55 and
    // the log keeps its two reward lines.
    add({"a6"});
    EXPECT_EQ(gm().get_currency("fame"), 55);
    EXPECT_EQ(g.log().count("领取收集奖励: "), 2);
    EXPECT_EQ(g.player()["collectibles"]["antiques"], (Names{"a1", "a2", "a3", "a4", "a5", "a6"}));
}

TEST_F(Collectibles, ATitleIsQueuedCodexMarkedAndAnnouncedOnce) {
    Names heard;
    auto conn = connect_scoped(gm().title_unlocked, [&](const std::string& t) { heard.push_back(t); });
    add({"a1", "a2", "a3", "a4", "a5"});
    EXPECT_EQ(heard, Names{"收藏家"});
    EXPECT_EQ(gm().get_title_unlock_queue(), Names{"收藏家"});
    EXPECT_EQ(g.player()["encyclopedia_got"]["称号"], Names{"收藏家"});
    EXPECT_TRUE(g.log().contains("获得称号: 收藏家"));
    // a collectible title is not a wearable one
    EXPECT_TRUE(get_list(g.player(), "unlocked_titles").empty());
}

TEST_F(Collectibles, AnOwnedTitleIsNotGrantedAgainWhileItsCurrencyIsPaid) {
    // Reward "3" is of type currency and here names a title as well. The hero already has that
    // title, so the silver must arrive while the title list and the unlock queue stay unchanged.
    g.game().data_manager().collectibles_data["antiques"]["rewards"]["3"]["title_name"] = "收藏家";
    g.player().set("titles", Names{"收藏家"});
    add({"a1", "a2", "a3"});
    EXPECT_EQ(gm().get_currency("silver"), 100);
    EXPECT_EQ(g.player()["titles"], Names{"收藏家"});
    EXPECT_TRUE(gm().get_title_unlock_queue().empty());
}

TEST_F(Collectibles, ASecondAdditionOrAnUnknownIdPaysNothing) {
    add({"a1"});
    EXPECT_FALSE(gm().collectibles().add_collectible("a1"));
    EXPECT_TRUE(g.log().contains("收集品已拥有: a1"));
    EXPECT_FALSE(gm().collectibles().add_collectible("dragon_pearl"));
    EXPECT_TRUE(g.log().contains("未找到收集品: dragon_pearl"));
    EXPECT_EQ(gm().collectibles().get_collectible_count("antiques"), 1);
}

TEST_F(Collectibles, OtherRewardTypesPayNothingButAreMarked) {
    // Replaces the whole reward with a type that is neither currency nor title. Its flag is set
    // all the same: the flag says the threshold was handled, not that something was paid.
    g.game().data_manager().collectibles_data["antiques"]["rewards"]["3"] = {{"type", "gift"},
                                                                             {"silver", 500}};
    add({"a1", "a2", "a3"});
    EXPECT_EQ(gm().get_currency("silver"), 0);
    EXPECT_EQ(g.player()["antiques_reward_3"], true);
}

TEST_F(Collectibles, FlagsOutliveADataChangeAndANewKeyPaysAtTheNextAddition) {
    add({"a1", "a2", "a3", "a4", "a5"});
    // the threshold "5" rewritten as "05": a new key, so it pays once more when the count reaches it
    json& rewards = g.game().data_manager().collectibles_data["antiques"]["rewards"];
    rewards["05"] = rewards["5"];
    // An owned title is not granted again, so the copy needs a different name for its payment to
    // show in the title list.
    rewards["05"]["title_name"] = "鉴宝大师";
    rewards.erase("5");
    add({"a6"});
    EXPECT_EQ(g.player()["titles"], (Names{"收藏家", "鉴宝大师"}));
    // The flag is named after the key as written, not after its number: "05" and "5" are the same
    // count but separate flags.
    EXPECT_EQ(g.player()["antiques_reward_05"], true);
    EXPECT_EQ(g.player()["antiques_reward_3"], true);
    EXPECT_EQ(g.log().count("领取收集奖励: antiques - 3件"), 1);
}

TEST_F(Collectibles, HasFindsIdsUnderCategoriesTheFileNoLongerHas) {
    // Creates the lists first, so that the foreign category is added beside the usual four.
    gm().collectibles().init_collectibles_data();
    g.player().edit("collectibles", [&](json& member) { member["lost_category"] = Names{"old_coin"}; });
    EXPECT_TRUE(gm().collectibles().has_collectible("old_coin"));
    // The answer comes from the hero's own lists: old_coin is held though no category of the file
    // has it, and a1 is in the file but not held.
    EXPECT_FALSE(gm().collectibles().has_collectible("a1"));
}

TEST_F(Collectibles, ProgressIsNotCapped) {
    add({"a1", "a2", "a3", "a4", "a5", "a6"});
    const json progress = gm().collectibles().get_collectible_progress();
    // The total is the file's total_count of 4, not its six items, so 6 / 4 gives 150 percent.
    EXPECT_EQ(progress["antiques"], (json{{"collected", 6}, {"total", 4}, {"percentage", 150.0}}));
    // Without a total_count the total is 0, and the percentage must be 0 as well instead of the
    // result of a division by zero.
    EXPECT_EQ(progress["nature_curios"], (json{{"collected", 0}, {"total", 0}, {"percentage", 0.0}}));
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_EQ(gm().collectibles().get_collectible_total("antiques"), 4);
    EXPECT_EQ(gm().collectibles().get_collectible_total("nowhere"), 0);
}

// Both orders here differ from sorted text, where "alpha" comes before "zeta" and "10" before "5".
// A json type that sorts its keys would fail this test.
TEST(CollectibleFileOrder, CategoriesAndThresholdsAreReadAsWritten) {
    TestGame g(Content::Empty);
    // "zeta" is written first and holds the shared id; thresholds "5" before "10"
    use_collectibles_file(g, R"({
      "zeta": {"items": {"shared": {}, "z2": {}, "z3": {}, "z4": {}, "z5": {}, "z6": {}, "z7": {}, "z8": {}, "z9": {},
                         "z10": {}, "z11": {}},
               "rewards": {"5": {"type": "title", "title_name": "五"}, "10": {"type": "title", "title_name": "十"}}},
      "alpha": {"items": {"shared": {}}}
    })");
    ASSERT_TRUE(g.gm().collectibles().add_collectible("shared"));
    EXPECT_EQ(get_list(g.player()["collectibles"], "zeta"), Names{"shared"});
    // The id is filed under the first category that has it, and no list is made for the other.
    EXPECT_FALSE(has_key(g.player()["collectibles"], "alpha"));

    // ten owned before any reward was claimed: the next addition pays both, in file order
    g.player().edit("collectibles", [&](json& member) {
        // Writing the list directly skips the reward check, so ten items are held with no flag
        // set. Adding z11 makes eleven, which meets 5 and 10 at once.
        member["zeta"] = Names{"shared", "z2", "z3", "z4", "z5", "z6", "z7", "z8", "z9", "z10"};
    });
    ASSERT_TRUE(g.gm().collectibles().add_collectible("z11"));
    EXPECT_EQ(g.player()["titles"], (Names{"五", "十"}));
    EXPECT_EQ(g.gm().get_title_unlock_queue(), (Names{"五", "十"}));
}

// Unix time of noon, local time UTC+8, on the given date.
double local_noon(int year, int month, int day) {
    // Zeroed first so that no field is left unset. tm counts years from 1900 and months from 0,
    // hence the two subtractions.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    // timegm reads the fields as UTC, whatever the time zone of the machine. Noon at UTC+8 is
    // 04:00 UTC, eight hours earlier.
    return static_cast<double>(timegm(&tm)) - 8 * 3600;
}

// The festivals sit on fixed dates of the ordinary calendar. An empty name means no festival,
// which is also expected on 5 May and 15 August.
TEST(Festivals, FixedDatesOfTheYear) {
    struct Case {
        int month, day;
        const char* name;
    } cases[] = {{1, 1, "春节"},   {1, 15, "元宵节"}, {6, 1, "端午节"}, {8, 1, "七夕节"}, {9, 15, "中秋节"},
                 {12, 30, "除夕"}, {12, 31, ""},      {1, 2, ""},       {5, 5, ""},       {8, 15, ""}};
    TestGame g(Content::Empty);
    for (const auto& c : cases) {
        g.clock().set(local_noon(2027, c.month, c.day));
        EXPECT_EQ(g.gm().collectibles().get_current_festival(), c.name) << c.month << "-" << c.day;
    }
    // the local date decides: 1 January begins at 16:00 UTC the day before
    g.clock().set(local_noon(2027, 1, 1) - 12 * 3600);
    EXPECT_EQ(g.gm().collectibles().get_current_festival(), "春节");
    // One second earlier it is still 31 December in local time, a day without a festival.
    g.clock().set(local_noon(2027, 1, 1) - 12 * 3600 - 1);
    EXPECT_EQ(g.gm().collectibles().get_current_festival(), "");
}

TEST(CollectibleContent, FiveRumourFragmentsMakeAKnowItAll) {
    TestGame g;
    g.start();
    for (const auto& e : g.log().entries()) {
        EXPECT_FALSE(e.level == LogLevel::Error && e.line.find("collectibles") != std::string::npos)
            << e.line;
    }
    g.gm().new_game();
    // Read after new_game, so the check below does not depend on the fame a hero starts with.
    const std::int64_t fame = g.gm().get_currency("fame");
    for (const char* id : {"rumor_haunted_temple", "rumor_sunken_sword", "rumor_masked_thief",
                           "rumor_sealed_archive", "rumor_beggar_elder"}) {
        ASSERT_TRUE(g.gm().collectibles().add_collectible(id)) << id;
    }
    EXPECT_EQ(g.gm().get_title_unlock_queue(), Names{"江湖百晓生"});
    EXPECT_EQ(g.gm().get_currency("fame"), fame + 10 + 50);
    // Five of ten fragments.
    EXPECT_EQ(g.gm().collectibles().get_collectible_progress()["rumor_fragments"]["percentage"], 50.0);
}

TEST(CollectibleContent, ShippedCategoriesMatchTheCodexTitles) {
    TestGame g;
    const auto text = g.storage().read_content("data/collectibles.json");
    ASSERT_TRUE(text);
    const auto data = parse_json(*text);
    ASSERT_TRUE(data && data->is_object());

    struct Title {
        const char* category;
        const char* threshold;
        const char* name;
    } titles[] = {{"rumor_fragments", "5", "江湖百晓生"},
                  {"rumor_fragments", "10", "传闻终结者"},
                  {"antiques", "4", "收藏家"},
                  {"antiques", "8", "鉴宝大师"},
                  {"villager_tokens", "6", "人脉广阔"},
                  {"nature_curios", "3", "自然之子"},
                  {"nature_curios", "5", "天地行者"}};
    for (const auto& t : titles) {
        const json& reward = (*data)[t.category]["rewards"][t.threshold];
        EXPECT_EQ(get_text(reward, "title_name"), t.name) << t.category << " " << t.threshold;
    }

    // One set for all categories: an id used in two of them would only ever be filed under the
    // first.
    std::set<std::string> ids;
    EXPECT_EQ(data->size(), 4u);
    for (const auto& [key, category] : data->items()) {
        const json& items = get_object(category, "items");
        // the stroll's panel fits ten items a category
        EXPECT_LE(items.size(), 10u) << key;
        // Progress is not capped, so a total_count below the number of items would let it pass 100
        // percent.
        EXPECT_EQ(get_int(category, "total_count"), static_cast<std::int64_t>(items.size())) << key;
        EXPECT_FALSE(get_text(category, "name").empty()) << key;
        for (const auto& [id, item] : items.items()) {
            EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
            EXPECT_FALSE(get_text(item, "name").empty()) << id;
        }
        for (const auto& [threshold, reward] : get_object(category, "rewards").items()) {
            // A reward of another type would pay nothing and still be marked as handled.
            const std::string type = get_text(reward, "type");
            EXPECT_TRUE(type == "title" || type == "currency") << key << " " << threshold;
            // every threshold can be reached
            EXPECT_LE(std::stoll(threshold), static_cast<long long>(items.size())) << key << " " << threshold;
        }
    }
}

} // namespace
} // namespace sy
