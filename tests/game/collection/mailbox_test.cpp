/*
 * Drives a Mailbox against a real started game and checks what a claim or a delete does to the
 * player record, to the log and to the slot file on disk. Tests put hand-built mails straight into
 * the record's "mailbox" list, make a Mailbox over the live game, then compare currency amounts
 * before and after claim(). Mails are named by their index in that list, so the order of claims
 * and removals matters within a test. The last test covers the reward text used outside the
 * mailbox.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/collection/mailbox.h"
#include "game/collection/reward_bundle.h"
#include "game/core/save_text.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// A started game with a new hero in slot 1; its mailbox holds the starter mail.
void new_hero(TestGame& g) {
    // The slot number goes in before new_game(), and the later file checks read slot 1, so they
    // rely on it surviving the new record.
    g.start();
    g.player().set("save_slot", 1);
    g.gm().new_game();
}

// The Mailbox works on the live record, so a test may replace or edit the "mailbox" member after
// making one and the same object sees the change.
Mailbox mailbox_of(TestGame& g) { return Mailbox(g.gm(), g.game().save_manager(), g.log()); }

// Reads what is on disk, not the record in memory; text that does not parse gives a null json.
json slot_file(TestGame& g) {
    auto parsed = parse_save_text(g.read_user("saves/save_slot_1.dat"));
    return parsed ? *parsed : json();
}

// Null rewards leave the key out altogether, which is a different case from an empty rewards
// object.
json mail(json rewards, bool claimed = false) {
    json m = {{"title", "测试"}, {"content", "内容"}, {"is_read", false}, {"is_claimed", claimed}};
    if (!rewards.is_null()) m["rewards"] = std::move(rewards);
    return m;
}

TEST(Mailbox, StarterMailPaysOnceMarksItAndSavesTheSlot) {
    TestGame g;
    new_hero(g);
    Mailbox box = mailbox_of(g);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box.view(0).title, "老头给你的");
    // The new hero starts with 100 silver, so the 500 paid here gives the 600 in the log line
    // below; fight_qi and fame start at 0, so their totals equal the amounts paid.
    const std::int64_t silver = get_int(g.player(), "silver");

    const Mailbox::ClaimResult r = box.claim(0);
    EXPECT_TRUE(r.claimed);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(get_int(g.player(), "silver"), silver + 500);
    EXPECT_EQ(get_int(g.player(), "fight_qi"), 65);
    EXPECT_EQ(get_int(g.player(), "fame"), 70);
    EXPECT_TRUE(box.view(0).claimed);
    EXPECT_TRUE(get_bool(box.mail(0), "is_read"));
    EXPECT_TRUE(g.log().contains("[Mailbox] 银两 +500, 当前: 600"));
    EXPECT_TRUE(g.log().contains("[Mailbox] 斗气 +65, 当前: 65"));
    EXPECT_TRUE(g.log().contains("[Mailbox] 名望 +70, 当前: 70"));
    EXPECT_TRUE(g.log().contains("[Mailbox] 存档已保存"));

    // The slot file holds the claim and its rewards together.
    const json saved = slot_file(g)["player_data"];
    EXPECT_TRUE(get_bool(get_list(saved, "mailbox")[0], "is_claimed"));
    EXPECT_EQ(get_int(saved, "silver"), silver + 500);

    // No second payment.
    EXPECT_FALSE(box.claim(0).claimed);
    EXPECT_EQ(get_int(g.player(), "silver"), silver + 500);
}

// The preview and the payment follow different rules: a known key with a zero or negative amount
// still gets a line but credits nothing, and text such as "999" reads as 0. Known currencies come
// first in a fixed order and unknown keys follow under their raw name, so jade is listed after
// fame although it sorts before silver.
TEST(Mailbox, BundlesCreditOnlyPositiveAmountsOfTheFiveKeys) {
    struct Case {
        const char* what;
        json rewards;
        json expect; // currency key -> amount added
        std::vector<std::string> lines;
    } cases[] = {
        {"empty bundle", json::object(), json::object(), {"  无奖励"}},
        {"no rewards entry", nullptr, json::object(), {"  无奖励"}},
        {"soul copper", {{"soul_copper", 200}}, {{"soul_copper", 200}}, {"  魂铜：200"}},
        {"unknown key and zero",
         {{"jade", 5}, {"silver", 0}, {"fame", -3}},
         json::object(),
         {"  银两：0", "  名望：-3", "  jade：5"}},
        {"reals from a save",
         {{"silver", 150.0}, {"fame", 10.0}, {"fight_qi", 15.0}},
         {{"silver", 150}, {"fame", 10}, {"fight_qi", 15}},
         {"  银两：150", "  名望：10", "  斗气：15"}},
        {"wrong type", {{"silver", "999"}}, json::object(), {"  银两：0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        new_hero(g);
        g.player().set("mailbox", json::array({mail(c.rewards)}));
        // A copy taken after the mail is in place and before the claim, so the differences below
        // come from the claim alone.
        const json before = g.player();
        Mailbox box = mailbox_of(g);
        EXPECT_EQ(box.view(0).reward_lines, c.lines);
        // A bundle that pays nothing can still be claimed; otherwise its mail could never be
        // deleted.
        ASSERT_TRUE(box.claim(0).claimed);
        // A key missing from expect counts as 0, so currencies a case does not name must stay
        // unchanged: the soul copper case wants +200 there and +0 for the other three.
        for (const char* key : {"silver", "fame", "fight_qi", "soul_copper"}) {
            EXPECT_EQ(get_int(g.player(), key), get_int(before, key) + get_int(c.expect, key)) << key;
        }
        EXPECT_EQ(get_int(g.player(), "experience"), get_int(before, "experience"));
        // Claimed, so it can now be deleted.
        EXPECT_TRUE(box.remove(0));
        EXPECT_EQ(box.size(), 0u);
    }
}

TEST(Mailbox, ExperienceLevelsUpOrIsBankedAtTheCap) {
    TestGame g;
    new_hero(g);
    g.player().set("mailbox", json::array({mail({{"experience", 100000}}), mail({{"experience", 77}})}));
    Mailbox box = mailbox_of(g);
    ASSERT_TRUE(box.claim(0).claimed);
    EXPECT_GT(get_int(g.player(), "level"), 2); // several levels at once
    EXPECT_TRUE(g.log().contains("[Mailbox] 经验 +100000"));

    // Level 30 is the cap. Experience gained there goes to stored_experience, 5 + 77 = 82, and
    // experience itself stays at 0.
    g.player().set("level", 30);
    g.player().set("experience", 0);
    g.player().set("stored_experience", 5);
    ASSERT_TRUE(box.claim(1).claimed);
    EXPECT_EQ(get_int(g.player(), "level"), 30);
    EXPECT_EQ(get_int(g.player(), "experience"), 0);
    EXPECT_EQ(get_int(g.player(), "stored_experience"), 82);
}

TEST(Mailbox, OnlyClaimedMailsAreDeletedAndIndicesStayTrue) {
    TestGame g;
    new_hero(g);
    g.player().set("mailbox",
                   json::array({mail({{"silver", 1}}), mail({{"silver", 2}}, true), mail({{"silver", 3}})}));
    Mailbox box = mailbox_of(g);
    EXPECT_FALSE(box.remove(0)); // unclaimed
    EXPECT_FALSE(box.remove(7)); // no such mail
    EXPECT_FALSE(box.claim(7).claimed);
    // Removing index 1 moves the third mail down from 2 to 1, which is why view(1) now shows
    // silver 3.
    EXPECT_TRUE(box.remove(1));
    ASSERT_EQ(box.size(), 2u);
    EXPECT_EQ(box.view(1).reward_lines[0], "  银两：3");

    // A sender appends while the index is held: the index still names the same mail.
    g.player().edit("mailbox", [&](json& member) { member.push_back(mail({{"silver", 4}})); });
    // Paying 3 rather than 4 proves that index 1 still means the older mail; the appended one sits
    // at index 2 and stays unclaimed.
    const std::int64_t silver = get_int(g.player(), "silver");
    ASSERT_TRUE(box.claim(1).claimed);
    EXPECT_EQ(get_int(g.player(), "silver"), silver + 3);
    EXPECT_FALSE(get_bool(box.mail(2), "is_claimed"));

    // A record without a mailbox, or with something else there, shows no mail.
    for (json bad : {json(), json("x"), json::object()}) {
        // A null stands for a record with no such member, so the key is erased instead of being
        // set to null.
        if (bad.is_null())
            g.player().erase("mailbox");
        else
            g.player().set("mailbox", bad);
        EXPECT_EQ(box.size(), 0u);
        EXPECT_FALSE(box.claim(0).claimed);
        EXPECT_FALSE(box.remove(0));
    }
}

TEST(Mailbox, MissingFieldsReadWithTheirDefaults) {
    const MailView v = Mailbox::view_of(json::object());
    EXPECT_EQ(v.title, "无标题");
    EXPECT_EQ(v.content, "");
    EXPECT_FALSE(v.claimed);
    EXPECT_FALSE(v.has_rewards);
    // A list entry that is not an object at all gets the same defaults instead of throwing.
    EXPECT_EQ(Mailbox::view_of(json(5)).title, "无标题");
}

// A level-up in the middle of a claim may save the slot (a title unlocks); that save must
// already hold the mail as claimed, or a crash right after it pays the mail again.
TEST(Mailbox, ASaveDuringTheClaimAlreadyHoldsTheMailAsClaimed) {
    TestGame g;
    new_hero(g);
    g.player().set("mailbox", json::array({mail({{"silver", 10}, {"experience", 10}})}));
    bool checked = false;
    // Declared after the game and the flag it captures, so the connection is destroyed before
    // either of them.
    Connection c = connect_scoped(g.game().save_manager().save_completed, [&](bool ok, int) {
        // Only the first successful save is inspected. The claim also saves at its end, and by
        // then the flag would be set whatever the order of steps, so checking a later save would
        // prove nothing.
        if (!ok || checked) return;
        checked = true;
        const json saved = slot_file(g)["player_data"];
        EXPECT_TRUE(get_bool(get_list(saved, "mailbox")[0], "is_claimed"));
    });
    ASSERT_TRUE(mailbox_of(g).claim(0).claimed);
    EXPECT_TRUE(checked);
}

TEST(Mailbox, AFailedSaveKeepsTheClaimAndSaysSo) {
    TestGame g;
    new_hero(g);
    // A folder where the slot file should be: the write fails.
    std::filesystem::create_directories(g.user_root() / "saves/save_slot_1.dat/x");
    // The reward stays in memory when the write fails: claimed and saved are separate results, and
    // nothing is rolled back.
    const std::int64_t silver = get_int(g.player(), "silver");
    const Mailbox::ClaimResult r = mailbox_of(g).claim(0);
    EXPECT_TRUE(r.claimed);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(get_int(g.player(), "silver"), silver + 500);
    EXPECT_FALSE(g.log().contains("[Mailbox] 存档已保存"));
    EXPECT_TRUE(g.log().contains(LogLevel::Warning, "[Mailbox] 存档失败"));
}

// The weekly floor reset mails what was left; once saved and loaded (amounts come back as
// reals) the mailbox pays it in full.
TEST(Mailbox, PaysTheWeeklyFloorMailAfterASaveAndLoad) {
    TestGame g(test::Content::Shipped, 1767196800.0 + 6 * 86400 + 12 * 3600); // a Wednesday
    new_hero(g);
    // Emptied so that the floor mail is the only one and sits at index 0.
    g.player().set("mailbox", json::array());
    // A last refresh at time 0 lies far in the past, so reload_from_save() finds the weekly reset
    // due. Floors 1 to 5 are completed with none claimed, and their rewards arrive together in one
    // mail.
    g.player().set("abyss_system", {{"last_refresh_time", 0}});
    g.player().set("abyss_progress", {{"unlocked_floors", {1}},
                                      {"completed_floors", {1, 2, 3, 4, 5}},
                                      {"claimed_rewards", json::array()},
                                      {"challenged_today", json::object()},
                                      {"max_floor_ever", 5}});
    g.game().abyss_system().reload_from_save();
    ASSERT_EQ(get_list(g.player(), "mailbox").size(), 1u);
    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));
    ASSERT_FALSE(g.game().save_manager().load_game(1).empty());

    // Taken after the load, so the amounts compared below belong to the record that the mail came
    // back with.
    const json before = g.player();
    Mailbox box = mailbox_of(g);
    EXPECT_EQ(box.view(0).reward_lines,
              (std::vector<std::string>{"  银两：150", "  名望：10", "  斗气：15"}));
    ASSERT_TRUE(box.claim(0).claimed);
    EXPECT_EQ(get_int(g.player(), "silver"), get_int(before, "silver") + 150);
    EXPECT_EQ(get_int(g.player(), "fame"), get_int(before, "fame") + 10);
    EXPECT_EQ(get_int(g.player(), "fight_qi"), get_int(before, "fight_qi") + 15);
}

// The order is fixed by the function, not by the keys: fame sorts first in the json object, yet
// silver leads the text. Keys outside the known currencies come last under their raw name, and an
// empty or non-object bundle gives empty text.
TEST(RewardBundle, TextListsTheCurrenciesFirstInTheirOrder) {
    EXPECT_EQ(reward_bundle_text({{"fight_qi", 15}, {"fame", 10}, {"silver", 150}}),
              "银两×150、名望×10、斗气×15");
    EXPECT_EQ(reward_bundle_text({{"jade", 2}, {"experience", 7}}), "经验×7、jade×2");
    EXPECT_EQ(reward_bundle_text(json::object()), "");
    EXPECT_EQ(reward_bundle_text(json::array({1})), "");
}

} // namespace
} // namespace sy
