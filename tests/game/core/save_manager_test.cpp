/*
 * Exercises SaveManager through TestGame: slot files first, then slot summaries, story progress,
 * the global config and the consent marker. A typical test plants recognisable values in the live
 * record and services, saves, and checks the file text, the log and the signals against them. Load
 * tests usually pass the text to a second game, so whatever matches there must have come through
 * the file and not from memory. A game has to be started before its services are used, and markers
 * are planted before the call under test, because many checks are about what that call left alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ambience/ambience.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Collects the arguments of both completion signals for as long as it lives, so a test sees how
// often they fired as well as with what. The callbacks capture this, so an Events must stay where
// it was built. The connections are declared after the vectors and so are destroyed before them,
// which keeps the vectors alive for as long as the connections exist.
struct Events {
    std::vector<std::pair<bool, int>> saves, loads;
    Connection s, l;
    explicit Events(SaveManager& sm)
        : s(connect_scoped(sm.save_completed,
                           [this](bool ok, int slot) {
                               // One entry per signal, result first: a good save to slot 2 adds
                               // {true, 2}, and a failed load of slot 1 adds {false, 1}.
                               saves.push_back({ok, slot});
                           })),
          l(connect_scoped(sm.load_completed, [this](bool ok, int slot) {
              loads.push_back({ok, slot});
          })) {}
};

// A started game with a new hero in the slot.
void new_hero(TestGame& g, int slot = 1) {
    g.start();
    // The slot number goes into the record before new_game runs. Later tests rely on two things
    // about the state this leaves: no slot file has been written, and the abyss service is not
    // bound yet.
    g.player().set("save_slot", slot);
    g.gm().new_game();
}

// Relative to the user folder, so slot 3 gives saves/save_slot_3.dat. The name is spelled out here
// and not asked of the manager, so renaming the files there makes these tests fail.
std::string slot_path(int slot) { return "saves/save_slot_" + std::to_string(slot) + ".dat"; }

json read_slot(TestGame& g, int slot) {
    auto parsed = parse_save_text(g.read_user(slot_path(slot)));
    // Text that does not parse becomes a null value instead of an exception, and null never equals
    // a saved section, so the comparison in the calling test fails.
    return parsed ? *parsed : json();
}

// Gives the index of the first log line holding the text, or the number of lines when there is
// none. A missing line therefore sorts after the found ones, so a chain of "less than" checks must
// end by comparing the last index with the line count.
std::size_t line_index(const CaptureLog& log, const std::string& text) {
    const auto lines = log.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) return i;
    }
    return lines.size();
}

TEST(SaveSlots, InvalidSlotsAreRefusedWithoutNotification) {
    TestGame g;
    new_hero(g);
    // Rewards are waiting, so an exit save that mailed them before checking the slot number would
    // change the record and be caught by the comparison below.
    g.player().set("pending_idle_rewards", {{"silver", 120}});
    const json before = g.player();
    SaveManager& sm = g.game().save_manager();
    Events ev(sm);
    // 0 and 6 lie just outside the valid slots 1 to 5; -1 covers negative numbers.
    for (int slot : {0, 6, -1}) {
        // Cleared for each slot so that the count below belongs to this round alone.
        g.log().clear();
        EXPECT_FALSE(sm.save_game(slot, g.player()));
        EXPECT_FALSE(sm.save_game_with_exit_time(slot, g.player(), true));
        EXPECT_EQ(sm.load_game(slot), json::object());
        EXPECT_FALSE(sm.delete_save(slot));
        EXPECT_FALSE(sm.has_save(slot));
        EXPECT_EQ(sm.get_save_info(slot), json::object());
        // Six calls but four log lines: two of the six refuse without logging.
        EXPECT_EQ(g.log().count(strf("无效的存档槽位: %d", slot)), 4) << slot;
    }
    // A refused slot number fires no signal at all, unlike a valid slot whose load fails, which
    // reports false.
    EXPECT_TRUE(ev.saves.empty());
    EXPECT_TRUE(ev.loads.empty());
    EXPECT_EQ(g.player(), before);
    EXPECT_TRUE(g.storage().list("saves").empty());
}

TEST(SaveSlots, SaveWritesTheWholeStateAndReportsIt) {
    TestGame g;
    new_hero(g, 2);
    g.player().set("silver", 777);
    g.player().set("claimed_level_rewards", json::array({5}));
    // Values are planted in the bounty and game data as well as the record, so the sections
    // compared below are not just what a new game starts with.
    g.game().bounty_system().player_faction_data["current_faction"] = "非自由";
    g.gm().game_data["total_play_time"] = 42;
    Events ev(g.game().save_manager());

    ASSERT_TRUE(g.game().save_manager().save_game(2, g.player()));
    EXPECT_EQ(ev.saves, (std::vector<std::pair<bool, int>>{{true, 2}}));
    EXPECT_TRUE(g.log().contains("游戏已保存到槽位 2"));
    EXPECT_TRUE(g.log().contains("保存的 claimed_level_rewards: [5]"));
    EXPECT_TRUE(g.log().contains("保存的 silver: 777"));

    const json file = read_slot(g, 2);
    EXPECT_EQ(file["version"], "1.0.0");
    // The time comes from the game's own test clock, which does not move between the save and this
    // check, so the two can be compared directly.
    EXPECT_DOUBLE_EQ(file["timestamp"].get<double>(), g.clock().unix_now());
    EXPECT_EQ(file["player_data"], g.player());
    EXPECT_EQ(file["game_data"], g.gm().game_data);
    EXPECT_EQ(file["bounty_data"], g.game().bounty_system().player_faction_data);
    EXPECT_EQ(file["story_data"], g.game().story_manager().get_save_data());
    EXPECT_EQ(file["farming_data"], g.game().farming_system().get_save_data());
    // Only the type is checked here, since the content depends on whether the abyss service is
    // bound; the AbyssSection tests cover both states.
    EXPECT_TRUE(file["abyss_data"].is_object());

    // Without a claimed list or silver the log says so.
    g.player().erase("silver");
    g.player().erase("claimed_level_rewards");
    g.log().clear();
    ASSERT_TRUE(g.game().save_manager().save_game(2, g.player()));
    EXPECT_TRUE(g.log().contains("保存的 claimed_level_rewards: 不存在"));
    EXPECT_TRUE(g.log().contains("保存的 silver: 不存在"));
}

TEST(SaveSlots, SlotFileIsInTheTextForm) {
    TestGame g;
    new_hero(g);
    // A fraction of .25 is exact in binary, so the number can be searched for in the text below
    // without rounding noise.
    g.clock().set(1767196800.25);
    g.player().set("last_exit_time", 1767196800.25);
    // A whole number held as a double has to reach the file as 12, not 12.0.
    g.player().set("level", 12.0);
    g.player().edit("abyss_progress", [&](json& member) {
        // Sorted as text, "10" would come before "2". The file must order such keys by their
        // number, which the position check further down relies on.
        member["challenged_today"] = {{"10", 1767196800.5}, {"2", 1767196700.0}};
    });
    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));

    const std::string text = g.read_user(slot_path(1));
    const auto parsed = parse_save_text(text);
    ASSERT_TRUE(parsed.has_value());
    // Parsing the file and writing it again gives the same bytes, so a load followed by a save
    // does not reshape it.
    EXPECT_EQ(text, to_save_text(*parsed)); // already canonical
    EXPECT_EQ(text.rfind("{\n  \"abyss_data\": {", 0), 0u);
    // The first key is found at offset 1, right after the opening brace, so starting from 0 works
    // for the first round too.
    std::size_t last = 0;
    for (const char* key : {"\"abyss_data\"", "\"bounty_data\"", "\"farming_data\"", "\"game_data\"",
                            "\"player_data\"", "\"story_data\"", "\"timestamp\"", "\"version\""}) {
        // A newline, two spaces and a quote match only keys at the top level; nested keys are
        // indented further, so a same-named key inside a section is not picked up.
        const std::size_t at = text.find(std::string("\n  ") + key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last == 0 ? 0 : last) << key;
        last = at;
    }
    EXPECT_NE(text.find("\"level\": 12,"), std::string::npos);
    EXPECT_NE(text.find("\"last_exit_time\": 1767196800.25,"), std::string::npos);
    EXPECT_NE(text.find("\"timestamp\": 1767196800.25,"), std::string::npos);
    EXPECT_LT(text.find("\"2\": 1767196700"), text.find("\"10\": 1767196800.5"));

    // The integer-keyed map comes back keyed by text.
    TestGame other;
    other.start();
    other.write_user(slot_path(1), text);
    ASSERT_FALSE(other.game().save_manager().load_game(1).empty());
    const json& ct = other.player()["abyss_progress"]["challenged_today"];
    // The number was written without a fraction and reads back as an integer, but json compares
    // numbers by value, so 1767196700 still equals 1767196700.0.
    EXPECT_EQ(ct, (json{{"2", 1767196700.0}, {"10", 1767196800.5}}));
}

// Runs a plain save and then an exit save on the same hero for each case. Only the second may
// stamp the exit time and turn pending rewards into a mail, and the mail appears only if at least
// one amount is still above zero after its fraction is dropped.
TEST(SaveSlots, IdleRewardsBecomeOneMailOnlyOnTheExitSave) {
    struct Case {
        const char* name;
        json pending; // null: key absent
        json rewards; // null: no mail
    } cases[] = {
        {"absent", nullptr, nullptr},
        {"empty", json::object(), nullptr},
        {"silver only", {{"silver", 120}, {"experience", 0}, {"timestamp", 1767100000}}, {{"silver", 120}}},
        {"both, fraction dropped",
         {{"silver", 50.9}, {"experience", 30}},
         {{"silver", 50}, {"experience", 30}}},
        {"experience only", {{"experience", 8}}, {{"experience", 8}}},
        {"nothing to pay", {{"silver", 0}, {"experience", 0}}, nullptr},
        {"negative", {{"silver", -5}, {"experience", 0.5}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        new_hero(g);
        if (c.pending.is_null()) {
            g.player().erase("pending_idle_rewards");
        } else {
            g.player().set("pending_idle_rewards", c.pending);
        }
        // Moved away from the starting time, so the stamp and the mail time can only match if they
        // were taken during the exit save.
        g.clock().set(1767200000.5);
        // The new hero's mailbox need not be empty, so mails are counted relative to this number.
        const std::size_t mails = g.player()["mailbox"].size();
        // An absent key reads as null here and again after the save, so the "absent" case also
        // proves that the key is not created.
        const json pending_before = g.player().view().value("pending_idle_rewards", json());

        // The plain save never mails and never stamps.
        const json exit_before = g.player()["last_exit_time"];
        ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));
        EXPECT_EQ(g.player()["mailbox"].size(), mails);
        EXPECT_EQ(g.player()["last_exit_time"], exit_before);

        ASSERT_TRUE(g.game().save_manager().save_game_with_exit_time(1, g.player(), true));
        // The stamp is set in every case, including those that send no mail.
        EXPECT_DOUBLE_EQ(g.player()["last_exit_time"].get<double>(), 1767200000.5);
        // Taken after the save on purpose: a reference from before it could dangle once a mail is
        // appended or the record is changed.
        const json& box = g.player()["mailbox"];
        if (c.rewards.is_null()) {
            EXPECT_EQ(box.size(), mails);
            // Rewards that pay nothing stay as they were: {"silver": 0, "experience": 0} is
            // neither mailed nor cleared.
            EXPECT_EQ(g.player().view().value("pending_idle_rewards", json()), pending_before);
            EXPECT_FALSE(g.log().contains("未领取的离线奖励已发送到邮箱"));
        } else {
            ASSERT_EQ(box.size(), mails + 1);
            const json& mail = box.back();
            EXPECT_EQ(mail["title"], "离线奖励");
            EXPECT_EQ(mail["content"], "您上次离线期间未领取的奖励已发送到邮箱，请查收！");
            EXPECT_EQ(mail["sender"], "系统");
            EXPECT_DOUBLE_EQ(mail["timestamp"].get<double>(), 1767200000.5);
            EXPECT_EQ(mail["is_read"], false);
            EXPECT_EQ(mail["is_claimed"], false);
            // Amounts lose their fraction, and those that come to nothing are left out: 50.9
            // silver pays 50, while 120 silver with 0 experience gives a mail with silver alone.
            // The pending timestamp is not carried over either.
            EXPECT_EQ(mail["rewards"], c.rewards);
            // Emptied in the same step as the mailing, otherwise the next exit save would pay the
            // same rewards again.
            EXPECT_EQ(g.player()["pending_idle_rewards"], json::object());
            EXPECT_TRUE(
                g.log().contains(strf("SaveManager: 未领取的离线奖励已发送到邮箱 - 银两: %lld, 经验: %lld",
                                      static_cast<long long>(get_int(c.rewards, "silver")),
                                      static_cast<long long>(get_int(c.rewards, "experience")))));
        }
        // The file holds the stamp and the mail.
        EXPECT_EQ(read_slot(g, 1)["player_data"], g.player());
    }
}

// A mailbox that is not a list cannot take a mail. The save still succeeds, the odd value stays,
// and the rewards remain pending instead of being lost.
TEST(SaveSlots, MailboxOfTheWrongTypeIsNeverReplaced) {
    TestGame g;
    new_hero(g);
    g.player().set("mailbox", "坏了");
    g.player().set("pending_idle_rewards", {{"silver", 10}});
    ASSERT_TRUE(g.game().save_manager().save_game_with_exit_time(1, g.player(), true));
    EXPECT_EQ(g.player()["mailbox"], "坏了");
    EXPECT_EQ(g.player()["pending_idle_rewards"], (json{{"silver", 10}}));
}

// Loading turns the claimed levels into a list of distinct integers in order of first appearance:
// [5.0, 3.0, 5.0] becomes [5, 3]. Text entries are dropped, 2.9 adds nothing next to 2, and a
// missing or non-list value becomes an empty list.
TEST(LoadSlots, CleansClaimedLevelRewards) {
    struct Case {
        json claimed; // null: key absent
        json expected;
        const char* log;
    } cases[] = {
        {json::array({5.0, 3.0, 5.0}), json::array({5, 3}), "清理后的 claimed_level_rewards: [5,3]"},
        {nullptr, json::array(), "初始化 claimed_level_rewards 为空数组"},
        {json::array({2, "a", 2.9, 7}), json::array({2, 7}), "清理后的 claimed_level_rewards: [2,7]"},
        {"oops", json::array(), "初始化 claimed_level_rewards 为空数组"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimed.dump());
        TestGame g;
        g.start();
        // A record with one field and no other section is enough for a load to succeed.
        json rec = {{"nickname", "打手"}};
        if (!c.claimed.is_null()) rec["claimed_level_rewards"] = c.claimed;
        g.write_user(slot_path(1), to_save_text({{"player_data", rec}}));
        ASSERT_FALSE(g.game().save_manager().load_game(1).empty());
        EXPECT_EQ(g.player()["claimed_level_rewards"], c.expected);
        // The comparison above would accept 5.0 for 5, so the stored type needs its own check.
        for (const auto& v : g.player()["claimed_level_rewards"])
            EXPECT_TRUE(v.is_number_integer());
        EXPECT_TRUE(g.log().contains(c.log));
        EXPECT_TRUE(g.log().contains("加载的 claimed_level_rewards: "));
    }
}

// Saves from one game and loads into another, then checks that each service received its own
// section, that the signal fired first, and that the sections were applied in a fixed order.
TEST(LoadSlots, RoundTripGivesEveryServiceItsSection) {
    TestGame g;
    new_hero(g, 3);
    g.player().set("nickname", "燕十三");
    g.player().set("settings_data", {{"parry_vibration_enabled", false}, {"click_sound_volume", 0.25}});
    g.gm().game_data = {{"first_date", 1767000000.5}, {"total_play_time", 99}};
    g.game().bounty_system().player_faction_data = {{"current_faction", "非自由"},
                                                    {"bounty_status", json::object()}};
    // Binds the abyss service before the save, so the file carries a refresh time that can be
    // compared after the load.
    g.game().abyss_system().reload_from_save();
    ASSERT_TRUE(g.game().save_manager().save_game(3, g.player()));
    const json saved_player = g.player();
    const json saved_story = g.game().story_manager().get_save_data();

    TestGame h;
    h.start();
    // Marks the record that is about to be replaced, so the probe can tell whether the signal saw
    // the old record or the new one.
    h.player().set("nickname", "原来的");
    h.write_user(slot_path(3), g.read_user(slot_path(3)));
    Events ev(h.game().save_manager());
    // The notification comes before any section is applied.
    std::string nickname_at_signal;
    bool bound_at_signal = true;
    // A listener on load_completed still sees the previous record and an unbound abyss service, so
    // code that needs the loaded state must not read it from this signal.
    auto probe = connect_scoped(h.game().save_manager().load_completed, [&](bool, int) {
        nickname_at_signal = get_text(h.player(), "nickname");
        bound_at_signal = h.game().abyss_system().is_bound();
    });

    const json result = h.game().save_manager().load_game(3);
    // The return value is the whole parsed file, not just the player's record.
    EXPECT_EQ(result, read_slot(g, 3));
    EXPECT_EQ(ev.loads, (std::vector<std::pair<bool, int>>{{true, 3}}));
    EXPECT_EQ(nickname_at_signal, "原来的");
    EXPECT_FALSE(bound_at_signal);

    // The abyss section names its refresh time in the record; the farm is the farm
    // service's own business.
    json expected = saved_player;
    // The load writes this entry into the record from the abyss section, so it is put into the
    // expected copy by hand.
    expected["abyss_system"] = {{"last_refresh_time", g.game().abyss_system().last_refresh_time()}};
    json loaded = h.player();
    // Removed from both sides, so this comparison says nothing about the farm.
    expected.erase("farming_data");
    loaded.erase("farming_data");
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(h.gm().game_data, g.gm().game_data);
    EXPECT_EQ(h.game().bounty_system().player_faction_data, g.game().bounty_system().player_faction_data);
    EXPECT_EQ(h.game().story_manager().get_save_data(), saved_story);
    EXPECT_TRUE(h.game().abyss_system().is_bound());
    EXPECT_EQ(h.game().abyss_system().last_refresh_time(), g.game().abyss_system().last_refresh_time());
    // The settings travel inside the player's record; the load has to pass them on to the ambience
    // service as well as store them.
    EXPECT_FALSE(h.gm().ambience().state().parry_vibration_enabled);
    EXPECT_DOUBLE_EQ(h.gm().ambience().state().click_sound_volume, 0.25);

    // Log order follows the hand-back order.
    const CaptureLog& log = h.log();
    const std::size_t ok = line_index(log, "从槽位 3 加载游戏成功");
    const std::size_t claimed = line_index(log, "清理后的 claimed_level_rewards");
    const std::size_t abyss = line_index(log, "[AbyssSystem] reload_from_save");
    const std::size_t farm = line_index(log, "加载的 farming_data: plots=");
    EXPECT_LT(ok, claimed);
    EXPECT_LT(claimed, abyss);
    EXPECT_LT(abyss, farm);
    // Without this bound a missing farm line would go unnoticed, since its index would then be the
    // line count and pass the check before it.
    EXPECT_LT(farm, log.lines().size());
}

// The record's farm after a load that brought no farm: whatever the farm service builds
// from an empty one.
json fresh_farm() {
    // A game of its own, so building the farm leaves the games under test alone.
    TestGame k;
    k.start();
    k.player().set("farming_data", json::object());
    // The service builds the expected farm itself, so these tests follow its defaults and need no
    // copy of them.
    k.game().farming_system().initialize_player_data();
    return k.player()["farming_data"];
}

// A save file from a started hero, for cases that strip or spoil sections.
json base_file(TestGame& g) {
    new_hero(g);
    g.player().set("abyss_progress", {{"unlocked_floors", {1, 2, 3, 4}},
                                      {"completed_floors", {1, 2, 3}},
                                      {"claimed_rewards", {1}},
                                      {"challenged_today", json::object()},
                                      {"max_floor_ever", 3}});
    // Two empty plots mark the record's own farm, so a test can tell whether a load used it or
    // built a new one.
    g.player().set("farming_data", {{"plots", json::array({json::object(), json::object()})}});
    // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal form.
    EXPECT_TRUE(g.game().save_manager().save_game(1, g.player()));
    return read_slot(g, 1);
}

// Each case edits a good file before it is written, loads it in a second game and checks where the
// state came from. Game and story sections that are absent leave the live state as it is, while an
// absent bounty or farm section resets it. A section of the wrong type is handled like an absent
// one, plus a warning.
TEST(LoadSlots, AbsentAndWronglyTypedSectionsFollowTheirRules) {
    struct Case {
        const char* name;
        // Works on the parsed file; check later receives the loading game together with the file
        // as changed here.
        std::function<void(json&)> spoil;
        std::function<void(TestGame&, const json& file)> check;
    } cases[] = {
        {"no abyss_data, record keeps its progress", [](json& f) { f.erase("abyss_data"); },
         [](TestGame& h, const json& f) {
             // The record's progress arrives as saved, but with no abyss section to hand over the
             // service stays unbound. In the next case the record has no progress either; there
             // the defaults are filled in and the service is bound.
             EXPECT_EQ(h.player()["abyss_progress"], f["player_data"]["abyss_progress"]);
             EXPECT_FALSE(h.game().abyss_system().is_bound());
             EXPECT_FALSE(h.log().contains("[AbyssSystem] reload_from_save"));
         }},
        {"no abyss_data and no progress",
         [](json& f) {
             f.erase("abyss_data");
             f["player_data"].erase("abyss_progress");
         },
         [](TestGame& h, const json&) {
             EXPECT_EQ(h.player()["abyss_progress"], default_abyss_progress());
             EXPECT_TRUE(h.game().abyss_system().is_bound());
         }},
        {"abyss_data wins over the record",
         [](json& f) {
             // Whole floats such as 1.0 have to come back as integers, while the challenge times
             // keep their fraction. The refresh time ends up in the record under abyss_system.
             f["abyss_data"] = {{"last_refresh_time", 1767542400},
                                {"player_progress",
                                 {{"unlocked_floors", {1.0, 2.0}},
                                  {"completed_floors", {1.0}},
                                  {"claimed_rewards", json::array()},
                                  {"challenged_today", {{"1", 1767196000.5}}},
                                  {"max_floor_ever", 1}}}};
         },
         [](TestGame& h, const json&) {
             EXPECT_EQ(h.player()["abyss_system"], (json{{"last_refresh_time", 1767542400}}));
             EXPECT_EQ(h.player()["abyss_progress"]["completed_floors"], json::array({1}));
             EXPECT_EQ(h.player()["abyss_progress"]["challenged_today"], (json{{"1", 1767196000.5}}));
             EXPECT_TRUE(h.game().abyss_system().is_bound());
         }},
        {"no farming_data gives a fresh farm", [](json& f) { f.erase("farming_data"); },
         [](TestGame& h, const json&) { EXPECT_EQ(h.player()["farming_data"], fresh_farm()); }},
        {"farming_data wins over the record",
         [](json& f) {
             // Three plots against the two in the record, so the plot count in the log shows which
             // source was used.
             f["farming_data"] = {{"plots", json::array({1, 2, 3})}, {"crops_inventory", {{"稻", 2}}}};
         },
         [](TestGame& h, const json&) {
             EXPECT_TRUE(h.log().contains("加载的 farming_data: plots=3, crops_inventory={\"稻\":2}"));
         }},
        {"no game or story sections leave them alone",
         [](json& f) {
             f.erase("game_data");
             f.erase("story_data");
         },
         [](TestGame& h, const json&) { EXPECT_EQ(h.gm().game_data["total_play_time"], 5); }},
        {"no bounty section gives a fresh bounty record, never the last slot's",
         [](json& f) { f.erase("bounty_data"); },
         [](TestGame& h, const json&) {
             // The loading game starts with an old faction, so keeping the live state would fail
             // here. Game data behaves the other way and stays when its section is absent.
             EXPECT_EQ(h.game().bounty_system().player_faction_data, h.game().bounty_system().fresh_record());
         }},
        {"sections of the wrong type are skipped",
         [](json& f) {
             f["game_data"] = json::array();
             f["story_data"] = 5;
             f["bounty_data"] = "x";
             f["abyss_data"] = 7;
             f["farming_data"] = true;
         },
         [](TestGame& h, const json& f) {
             for (const char* key :
                  {"game_data", "story_data", "bounty_data", "abyss_data", "farming_data"}) {
                 // Each skipped section is named in its own warning.
                 EXPECT_TRUE(
                     h.log().contains(LogLevel::Warning, std::string("存档字段类型错误，已跳过: ") + key))
                     << key;
             }
             EXPECT_EQ(h.gm().game_data["total_play_time"], 5);
             EXPECT_EQ(h.game().bounty_system().player_faction_data["current_faction"], "自由");
             EXPECT_EQ(h.player()["abyss_progress"], f["player_data"]["abyss_progress"]);
             // The record still holds its two plots, yet a bad farm section gives a fresh farm and
             // does not fall back on them.
             EXPECT_EQ(h.player()["farming_data"], fresh_farm());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        json file = base_file(g);
        c.spoil(file);
        TestGame h;
        h.start();
        // This total and the old faction below exist only in the loading game, so a check can tell
        // live state that was kept from state that was loaded or reset.
        h.gm().game_data["total_play_time"] = 5;
        h.game().bounty_system().player_faction_data = {{"current_faction", "旧的"}};
        h.write_user(slot_path(1), to_save_text(file));
        // In none of these cases does the section trouble fail the load; a usable player_data is
        // enough.
        EXPECT_FALSE(h.game().save_manager().load_game(1).empty());
        c.check(h, file);
    }
}

// A load that fails must leave the record, game data, bounty data and abyss binding exactly as
// they were. The file therefore has to be parsed and its player_data checked before any of them is
// written.
TEST(LoadSlots, BadFilesFailWithoutTouchingAnything) {
    TestGame source;
    const std::string good = to_save_text(base_file(source));
    // 300 nested lists inside two objects go past the depth the parser accepts, although the
    // brackets balance.
    std::string deep = "{\"player_data\": {\"x\": " + std::string(300, '[') + std::string(300, ']') + "}}";
    struct Case {
        const char* name;
        std::optional<std::string> text; // nullopt: no file at all
        const char* log;
        bool has_info; // an object file still shows its summary
    } cases[] = {
        {"missing", std::nullopt, "存档不存在: ", false},
        {"empty", std::string(), "存档JSON解析错误: ", false},
        {"truncated", good.substr(0, good.size() / 2), "存档JSON解析错误: ", false},
        {"array", std::string("[1, 2]"), "存档JSON解析错误: 存档顶层不是对象", false},
        {"number", std::string("42"), "存档JSON解析错误: 存档顶层不是对象", false},
        {"empty object", std::string("{}"), "存档JSON解析错误: player_data 缺失或不是对象", true},
        {"player_data a number", std::string(R"({"player_data": 5, "game_data": {}})"),
         "存档JSON解析错误: player_data 缺失或不是对象", true},
        {"player_data a list", std::string(R"({"player_data": []})"),
         "存档JSON解析错误: player_data 缺失或不是对象", true},
        {"nested too deep", deep, "存档JSON解析错误: 嵌套超过", false},
        {"not UTF-8", std::string("{\"player_data\": {\"nickname\": \"\xC0\xAF\"}}"),
         "存档JSON解析错误: ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        new_hero(g);
        g.player().set("nickname", "原来的");
        // A good load without a bounty section would reset this to a fresh record, so the marker
        // shows that a failed load does not get that far.
        g.game().bounty_system().player_faction_data = {{"current_faction", "旧的"}};
        const json player = g.player();
        const json game_data = g.gm().game_data;
        if (c.text) g.write_user(slot_path(1), *c.text);
        Events ev(g.game().save_manager());

        EXPECT_EQ(g.game().save_manager().load_game(1), json::object());
        // The failure is still signalled, with false and the slot number.
        EXPECT_EQ(ev.loads, (std::vector<std::pair<bool, int>>{{false, 1}}));
        // A missing file is only a warning; a file that is there but cannot be used is an error.
        EXPECT_TRUE(g.log().contains(c.text ? LogLevel::Error : LogLevel::Warning, c.log));
        EXPECT_FALSE(g.log().contains("加载游戏成功"));
        EXPECT_EQ(g.player(), player);
        EXPECT_EQ(g.gm().game_data, game_data);
        EXPECT_EQ(g.game().bounty_system().player_faction_data["current_faction"], "旧的");
        EXPECT_FALSE(g.game().abyss_system().is_bound());
        // A broken file still counts as a used slot, without save info.
        EXPECT_EQ(g.game().save_manager().has_save(1), c.text.has_value());
        // Loading and summarising have different demands: {} fails to load for want of
        // player_data, yet it is an object and so gives a summary made of defaults.
        EXPECT_EQ(g.game().save_manager().get_save_info(1).empty(), !c.has_info);
    }
}

TEST(LoadSlots, TheLoadedSlotIsTheSlotInPlay) {
    TestGame g;
    new_hero(g, 2);
    ASSERT_TRUE(g.game().save_manager().save_game(2, g.player()));
    const std::string text = g.read_user(slot_path(2));
    // The copied record still says slot 2, as when a player moves a file by hand.
    g.write_user(slot_path(4), text);
    ASSERT_FALSE(g.game().save_manager().load_game(4).empty());
    // The slot that was loaded wins over the number stored in the file; the case below shows the
    // same for a stored value that is not a number.
    EXPECT_EQ(g.player()["save_slot"], 4);

    json file = *parse_save_text(text);
    file["player_data"]["save_slot"] = "二";
    g.write_user(slot_path(5), to_save_text(file));
    ASSERT_FALSE(g.game().save_manager().load_game(5).empty());
    EXPECT_EQ(g.player()["save_slot"], 5);
}

TEST(DeleteSlots, RemovesTheSlotAndItsStoryButNothingElse) {
    TestGame g;
    new_hero(g, 3);
    SaveManager& sm = g.game().save_manager();
    ASSERT_TRUE(sm.save_game(3, g.player()));
    ASSERT_TRUE(sm.save_story_progress(3, {{"completed_chapters", {"chapter_01"}}}));
    // A second slot with story progress shows that deleting slot 3 does not reach its neighbour.
    ASSERT_TRUE(sm.save_story_progress(4, {{"completed_chapters", {"chapter_02"}}}));
    // The config and the consent marker are created here so that there is something for the delete
    // to leave behind.
    sm.set_global_config("last_slot", 3);
    sm.set_agreed_to_terms(true);
    const json player = g.player();

    EXPECT_TRUE(sm.delete_save(3));
    EXPECT_TRUE(g.log().contains("存档 3 已删除"));
    EXPECT_FALSE(sm.has_save(3));
    EXPECT_FALSE(sm.has_story_progress(3));
    EXPECT_EQ(sm.load_story_progress(3), json::object());
    EXPECT_TRUE(sm.has_story_progress(4));
    EXPECT_TRUE(sm.has_agreed_to_terms());
    EXPECT_TRUE(g.storage().exists("global_config.json"));
    // Deleting works on files only; the hero in play stays in memory even though its slot is gone.
    EXPECT_EQ(g.player(), player);

    g.log().clear();
    // With the file gone, a second delete reports false and a warning instead of passing as a
    // success.
    EXPECT_FALSE(sm.delete_save(3));
    EXPECT_TRUE(g.log().contains(LogLevel::Warning, "存档不存在: "));

    // A slot without story progress deletes just as well.
    ASSERT_TRUE(sm.save_game(1, g.player()));
    EXPECT_TRUE(sm.delete_save(1));
}

TEST(SaveInfo, ReadsTheSummaryOfASlot) {
    TestGame g;
    g.start();
    SaveManager& sm = g.game().save_manager();
    // Written as raw text, because these files lack fields that a real save would contain.
    g.write_user(slot_path(1), R"({"version": "1.0.0", "timestamp": 1767196800.5,
        "player_data": {"nickname": "燕十三", "level": 12.0, "profession": "武士"}})");
    g.write_user(slot_path(2), R"({"player_data": {}})");
    // A summary needs neither a player_data nor the current version string; the missing parts fall
    // back to their defaults.
    g.write_user(slot_path(3), R"({"version": "0.9"})");
    g.write_user(slot_path(4), "{ broken");
    g.write_user(slot_path(5), "[1]");

    const json one = sm.get_save_info(1);
    EXPECT_EQ(one, (json{{"slot", 1},
                         {"version", "1.0.0"},
                         {"timestamp", 1767196800.5},
                         {"nickname", "燕十三"},
                         {"level", 12.0},
                         {"profession", "武士"}}));
    // Each missing field has its own fallback, and slot comes from the argument, not from the
    // file.
    const json defaults = {{"slot", 2},          {"version", "未知"}, {"timestamp", 0},
                           {"nickname", "未知"}, {"level", 1},        {"profession", "无"}};
    EXPECT_EQ(sm.get_save_info(2), defaults);
    EXPECT_EQ(sm.get_save_info(3)["nickname"], "未知");
    for (int slot : {4, 5}) {
        EXPECT_TRUE(sm.has_save(slot));
        EXPECT_EQ(sm.get_save_info(slot), json::object()) << slot;
    }
    // Cleared so that the empty log below speaks for reading a good slot alone.
    g.log().clear();
    EXPECT_EQ(sm.get_save_info(1), one);
    EXPECT_TRUE(g.log().entries().empty()); // nothing is logged
}

// The summary is read without building the whole file; odd shapes still give what the
// whole file says.
TEST(SaveInfo, OddShapesReadAsTheWholeFileSays) {
    const json d = {{"slot", 2},          {"version", "未知"}, {"timestamp", 0},
                    {"nickname", "未知"}, {"level", 1},        {"profession", "无"}};
    // Starts from a copy of the defaults and replaces the given fields, so each case lists only
    // what differs.
    auto with = [&d](json changes) {
        json out = d;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            out[it.key()] = it.value();
        return out;
    };
    // With a repeated key the last one counts as a whole: a nickname in the first player_data is
    // forgotten when the second has only a level, or is the number 5. Names nested deeper, as in a
    // bag or under another key, are not taken for the hero's.
    struct Case {
        const char* text;
        // A null field falls back to its default, but an object or list is passed through as it
        // stands. Text after the closing brace, or a top level that is not an object, gives an
        // empty summary.
        json expected;
    } cases[] = {
        {R"({"player_data": {"nickname": "甲"}, "player_data": {"level": 4}})", with({{"level", 4}})},
        {R"({"player_data": {"nickname": "甲"}, "player_data": 5})", d},
        {R"({"player_data": [{"nickname": "甲"}], "x": {"player_data": {"nickname": "乙"}}})", d},
        {R"({"player_data": {"bag": {"nickname": "甲"}, "level": 7}})", with({{"level", 7}})},
        {R"({"version": {"major": 1}, "player_data": {"nickname": ["甲"]}})",
         with({{"version", {{"major", 1}}}, {"nickname", {"甲"}}})},
        {R"({"version": null, "timestamp": 12.5, "player_data": {"nickname": null}})",
         with({{"timestamp", 12.5}})},
        {R"({"player_data": {"level": 3}} trailing)", json::object()},
        {R"("just text")", json::object()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(save_info_from_text(c.text, 2), c.expected) << c.text;
}

// Story files are not bound to slots 1 to 5: 0, 17 and -2 work too, each with its own file name.
// The later part covers files that are missing, damaged or impossible to write.
TEST(StoryProgressFiles, AnySlotNumberNamesItsOwnFile) {
    TestGame g;
    g.start();
    SaveManager& sm = g.game().save_manager();
    for (int slot : {0, 3, 17, -2}) {
        // The slot number is stored as the scene index, so a mix-up between the files would show
        // when they are read back.
        const json progress = {{"story_flags", {{"met_liu", true}}},
                               {"completed_chapters", {"chapter_01"}},
                               {"current_chapter", ""},
                               {"current_scene_index", slot}};
        EXPECT_FALSE(sm.has_story_progress(slot));
        ASSERT_TRUE(sm.save_story_progress(slot, progress)) << slot;
        EXPECT_TRUE(g.log().contains(strf("剧情进度已保存到槽位 %d", slot)));
        EXPECT_TRUE(g.storage().exists("saves/story_progress_slot_" + std::to_string(slot) + ".json"));
        EXPECT_EQ(sm.load_story_progress(slot), progress);
        EXPECT_TRUE(sm.has_story_progress(slot));
    }
    // Keys are sorted and indented by two spaces: completed_chapters leads the file although it
    // was given second.
    EXPECT_EQ(
        g.read_user("saves/story_progress_slot_3.json").rfind("{\n  \"completed_chapters\": [\n    \"", 0),
        0u);

    g.write_user("saves/story_progress_slot_8.json", "{ broken");
    g.write_user("saves/story_progress_slot_9.json", "[1]");
    g.log().clear();
    EXPECT_EQ(sm.load_story_progress(7), json::object());
    EXPECT_TRUE(g.log().entries().empty()) << "a missing file is no damage";
    // A damaged file reads as no progress, said in the log and kept aside.
    for (int slot : {8, 9}) {
        const std::string rel = "saves/story_progress_slot_" + std::to_string(slot) + ".json";
        // Read before the load, since loading moves a damaged file aside and the original path is
        // then gone.
        const std::string text = g.read_user(rel);
        EXPECT_EQ(sm.load_story_progress(slot), json::object()) << slot;
        EXPECT_FALSE(g.storage().exists(rel));
        EXPECT_EQ(g.read_user(rel + ".damaged"), text);
    }
    // One line for each of the two damaged files; the missing slot 7 added none.
    EXPECT_EQ(g.log().count("文件已损坏 (剧情进度: "), 2);

    // A folder where the file should be: the write fails and says so.
    std::filesystem::create_directories(g.user_root() / "saves/story_progress_slot_11.json/x");
    EXPECT_FALSE(sm.save_story_progress(11, json::object()));
    EXPECT_TRUE(g.log().contains(LogLevel::Error, "无法保存剧情进度"));
}

// Each set reaches the file at once with no separate save step, while reads come from memory after
// the first init_systems. A damaged config starts empty and its text is kept aside.
TEST(GlobalConfig, KeptInMemoryAndOnDisk) {
    TestGame g;
    g.start();
    SaveManager& sm = g.game().save_manager();
    EXPECT_EQ(sm.get_global_config("volume", 0.5), 0.5);
    // Asking with a fallback does not store it: the same key without one is still null.
    EXPECT_TRUE(sm.get_global_config("volume").is_null());
    sm.set_global_config("volume", 0.8);
    sm.set_global_config("名字", "霜雨");
    EXPECT_EQ(sm.get_global_config("volume", 0.5), 0.8);
    EXPECT_EQ(*parse_save_text(g.read_user("global_config.json")), (json{{"volume", 0.8}, {"名字", "霜雨"}}));

    // The next run reads it at start-up; a second init_systems reads nothing again.
    Game next(Platform{g.clock(), g.rng(), g.storage(), g.log(), g.vibrator()});
    next.save_manager().init_systems();
    EXPECT_EQ(next.save_manager().get_global_config("名字"), "霜雨");
    // The file is changed behind the running game's back; the old name returned below shows that
    // memory is still in use.
    g.write_user("global_config.json", R"({"名字": "改了"})");
    next.save_manager().init_systems();
    EXPECT_EQ(next.save_manager().get_global_config("名字"), "霜雨");

    for (const char* text : {"{ broken", "[1, 2]"}) {
        g.write_user("global_config.json", text);
        // A new game on the same storage stands for the next start of the program, so it finds the
        // text just written.
        Game run(Platform{g.clock(), g.rng(), g.storage(), g.log(), g.vibrator()});
        run.save_manager().init_systems();
        EXPECT_TRUE(run.save_manager().get_global_config("名字").is_null()) << text;
        // Each damage is kept beside the ones before it.
        EXPECT_EQ(g.read_user(SaveManager::damaged_copies(g.storage(), "global_config.json").back()), text);
    }
    // The first damage keeps the plain .damaged name, and the second round has not overwritten it.
    EXPECT_EQ(g.read_user("global_config.json.damaged"), "{ broken");
}

TEST(ConsentMarker, WrittenAndRemoved) {
    TestGame g;
    g.start();
    SaveManager& sm = g.game().save_manager();
    EXPECT_FALSE(sm.has_agreed_to_terms());
    // Withdrawing consent that was never given must pass quietly; the marker can still be written
    // afterwards.
    sm.set_agreed_to_terms(false); // nothing to remove
    sm.set_agreed_to_terms(true);
    EXPECT_TRUE(sm.has_agreed_to_terms());
    // Consent is a file of its own, separate from the global config and the slots.
    EXPECT_EQ(g.read_user(".consent"), "1");
    sm.set_agreed_to_terms(false);
    EXPECT_FALSE(sm.has_agreed_to_terms());
}

// The creation save runs before the abyss service is bound to the new record; neither it
// nor any later save may make the next load lose the record's abyss progress.
TEST(AbyssSection, UnboundSaveKeepsTheRecordsProgress) {
    const json progress = {{"unlocked_floors", {1, 2, 3}},
                           {"completed_floors", {1, 2}},
                           {"claimed_rewards", json::array()},
                           {"challenged_today", {{"2", 1767196000.5}}},
                           {"max_floor_ever", 2}};
    struct Case {
        const char* name;
        json record_progress; // null: the new hero's default
        json abyss_system;    // null: absent
    } cases[] = {
        {"new hero", nullptr, nullptr},
        {"hero with progress", progress, nullptr},
        {"hero with progress and refresh time", progress, {{"last_refresh_time", 1767542400}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        new_hero(g);
        if (!c.record_progress.is_null()) g.player().set("abyss_progress", c.record_progress);
        if (!c.abyss_system.is_null()) g.player().set("abyss_system", c.abyss_system);
        // The precondition of this test: once bound, the service and not the record would supply
        // the section.
        ASSERT_FALSE(g.game().abyss_system().is_bound());
        ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));
        const json section = read_slot(g, 1)["abyss_data"];
        // With the service unbound, the section is filled from the record's own progress, so the
        // load, which prefers the section to the record, finds the same values in both.
        EXPECT_EQ(section["player_progress"], g.player()["abyss_progress"]);
        // The refresh time is written only if the record has one; an unbound service does not put
        // a time of its own into the file.
        EXPECT_EQ(section.contains("last_refresh_time"), !c.abyss_system.is_null());

        TestGame h;
        h.start();
        h.write_user(slot_path(1), g.read_user(slot_path(1)));
        ASSERT_FALSE(h.game().save_manager().load_game(1).empty());
        EXPECT_EQ(h.player()["abyss_progress"], g.player()["abyss_progress"]);
        // The section is present, so this load binds the service, unlike a file that has progress
        // in the record but no abyss_data.
        EXPECT_TRUE(h.game().abyss_system().is_bound());
    }
}

TEST(AbyssSection, BoundSaveMirrorsTheService) {
    TestGame g;
    new_hero(g);
    AbyssSystem& abyss = g.game().abyss_system();
    // Binding comes first, so the completed floor is recorded against this hero's progress.
    abyss.reload_from_save();
    abyss.complete_floor(1);
    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));
    const json section = read_slot(g, 1)["abyss_data"];
    EXPECT_EQ(section["last_refresh_time"], abyss.last_refresh_time());
    EXPECT_EQ(section["player_progress"], abyss.player_progress());
    // Checked against a literal value too, since the comparison above would also pass if
    // completing the floor had changed nothing.
    EXPECT_EQ(section["player_progress"]["completed_floors"], json::array({1}));
}

} // namespace
} // namespace sy
