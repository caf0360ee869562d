/*
 * Checks the bounty service: its config tables, its stored daily state, the course of a bounty
 * from acceptance to claim, target matching and the midnight countdown. Most tests use a fixture
 * that puts a separate service on a test game's folders and clock and scripts its random draws, so
 * each roll and each day change is exact. The state under test is the public player_faction_data,
 * which the tests read and also edit directly, and which the service mirrors to a JSON file in the
 * user folder. Files a test depends on must be written before the service is initialised. The last
 * test uses the game's own service to follow one bounty through battle, reward and save slot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/scripted_random.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::ScriptedRandom;
using test::TestGame;

// 2026-01-01 00:00 at UTC+8.
constexpr double kMidnight = 1767196800.0;
// The same relative path is used in the content folder and in the user folder; which one is meant
// depends on the call, such as write_content or write_user.
constexpr const char* kState = "data/bounties/player_faction.json";

// A service of its own on a game's folders and clock, drawing from a scripted source.
struct Bounty {
    // The order of these members matters: the service is built from the game and the random
    // source, so both must be constructed before it, and it is destroyed before them.
    TestGame g;
    ScriptedRandom rng;
    std::unique_ptr<BountySystem> service;

    // The default clock stands at 10:00, well inside the day, so a test that does not move it far
    // meets no refresh. The constructor does not call init_systems(); tests that need config or
    // state call start() first.
    explicit Bounty(test::Content content = test::Content::Shipped, double now = kMidnight + 10 * 3600)
        : g(content, now), service(make()) {}
    BountySystem& b() { return *service; }
    // Content fixtures rebuild the game's storage, so the service is made afresh by start().
    BountySystem* make() {
        // Returns an owning raw pointer, so the caller must hand it to the unique_ptr at once.
        // Tests also call it directly to imitate a restart on the same folders without restarting
        // the game.
        return new BountySystem(g.game().data_manager(), g.storage(), g.clock(), rng, g.log());
    }
    // The game must start first, as that may replace the storage the old service was built on.
    // Then the service is remade, and init_systems() loads its config and state.
    void start() {
        g.start();
        service.reset(make());
        b().init_systems();
    }
    // Accepts a fixed target and returns the entry as a copy, so later changes to the state do not
    // show in the returned value.
    json accepted(const char* type) {
        b().set_bounty_accepted(type, "希", 5);
        return b().player_faction_data["bounty_status"][type];
    }
};

TEST(BountyTables, BuiltInsStandInForUnusableFiles) {
    // The same text goes into all three files, and each check reads the key that matters to its
    // own file. An empty object is treated like a missing or unparsable file. A usable file
    // replaces the built-in table as a whole: in the last case reward_chance is absent and comes
    // out as 1.0, not as the built-in 0.5.
    struct Case {
        const char* name;
        const char* text; // nullptr: the files are missing
        double hours;
        std::int64_t black_silver;
        double official_chance;
    } cases[] = {{"missing", nullptr, 2, 200, 0.5},
                 {"empty object", "{}", 2, 200, 0.5},
                 {"not json", "{\"silver_reward\": ", 2, 200, 0.5},
                 {"a list", "[1, 2]", 2, 200, 0.5},
                 {"its own values", "{\"refresh_time_hours\": 6, \"silver_reward\": 9}", 6, 9, 1.0}};
    for (const auto& c : cases) {
        Bounty t(test::Content::Empty);
        if (c.text) {
            for (const char* f : {"bounty_config.json", "black_market.json", "official_bounty.json"})
                t.g.write_content(std::string("data/bounties/") + f, c.text);
        }
        t.start();
        EXPECT_EQ(get_real(t.b().config(), "refresh_time_hours"), c.hours) << c.name;
        // The fallback of 1 lets the last case pass, whose file has no daily_limit.
        EXPECT_EQ(get_int(t.b().config(), "daily_limit", 1), 1) << c.name;
        EXPECT_EQ(get_int(t.b().black_market_config(), "silver_reward"), c.black_silver) << c.name;
        // Another faction reads the records, so the chance shows through.
        t.b().player_faction_data["current_faction"] = "江湖";
        EXPECT_EQ(get_real(t.b().get_bounty_rewards("official"), "reward_chance"), c.official_chance)
            << c.name;
    }
}

TEST(BountyTables, RewardRowsByFaction) {
    struct Case {
        const char* faction;
        const char* type;
        json row;
    } cases[] = {
        {"自由",
         "black_market",
         {{"silver_reward", 200}, {"experience_reward", 100}, {"fame_reward", 10}, {"reward_chance", 1.0}}},
        {"自由",
         "official",
         {{"silver_reward", 400}, {"experience_reward", 200}, {"fame_reward", 20}, {"reward_chance", 0.5}}},
        {"官府",
         "black_market",
         {{"silver_reward", 400}, {"experience_reward", 200}, {"fame_reward", 20}, {"reward_chance", 0.5}}},
        {"官府",
         "official",
         {{"silver_reward", 200}, {"experience_reward", 100}, {"fame_reward", 10}, {"reward_chance", 1.0}}},
        {"江湖",
         "black_market",
         {{"silver_reward", 11}, {"experience_reward", 0}, {"fame_reward", 0}, {"reward_chance", 1.0}}},
        {"江湖",
         "official",
         {{"silver_reward", 22}, {"experience_reward", 0}, {"fame_reward", 3}, {"reward_chance", 0.25}}},
        {"自由",
         "pirate",
         {{"silver_reward", 0}, {"experience_reward", 0}, {"fame_reward", 0}, {"reward_chance", 1.0}}},
    };
    // The files hold 11 and 22 silver so that their use is visible. The rows for 自由 and 官府 must
    // not show these numbers, because those factions have fixed rows: 200 silver at a sure chance
    // for one type, and 400 at one half for the other. For 江湖 the files count, with 0 for a
    // missing amount and 1.0 for a missing chance. An unknown type pays nothing.
    Bounty t(test::Content::Empty);
    t.g.write_content("data/bounties/black_market.json", R"({"silver_reward": 11})");
    t.g.write_content("data/bounties/official_bounty.json",
                      R"({"silver_reward": 22, "fame_reward": 3, "reward_chance": 0.25})");
    t.start();
    for (const auto& c : cases) {
        // The faction is read at each call, so changing it in the state is enough and no new start
        // is needed.
        t.b().player_faction_data["current_faction"] = c.faction;
        EXPECT_EQ(t.b().get_bounty_rewards(c.type), c.row) << c.faction << " " << c.type;
    }
    // 400 is the fixed 自由 amount; the file would have given 22.
    t.b().player_faction_data.erase("current_faction");
    EXPECT_EQ(get_int(t.b().get_bounty_rewards("official"), "silver_reward"), 400) << "自由 when missing";
}

TEST(BountyState, KeptInTheUserFolderNeverInTheContent) {
    // A packaged state is read when the user folder has none.
    Bounty packaged;
    // This record is incomplete on purpose: it has a faction and an outdated key but no
    // bounty_status and no refresh time. Loading must keep the first, drop the second and fill in
    // the last two.
    packaged.g.write_content(kState, R"({"current_faction": "官府", "last_complete_time": 5})");
    packaged.start();
    EXPECT_EQ(packaged.b().player_faction_data["current_faction"], "官府");
    EXPECT_FALSE(packaged.b().player_faction_data.contains("last_complete_time"));
    EXPECT_EQ(packaged.b().player_faction_data["bounty_status"], json::object());
    // The clock is at 10:00, yet the stored time is the midnight that began the day; the daily
    // refresh works with day starts.
    EXPECT_EQ(get_int(packaged.b().player_faction_data, "last_refresh_timestamp"),
              static_cast<std::int64_t>(kMidnight));
    EXPECT_FALSE(packaged.b().player_faction_data.contains("today_completed_types"))
        << "other keys are not filled";

    // Changes go to the user folder, sorted and indented, and win at the next start.
    packaged.b().set_bounty_accepted("official", "鸠鸠", 12);
    // The file must match the state in memory exactly, and the layout is checked as well: keys are
    // sorted, so can_claim opens the entry.
    const std::string written = packaged.g.read_user(kState);
    EXPECT_EQ(written, dump_json(packaged.b().player_faction_data));
    EXPECT_NE(written.find("\n  \"bounty_status\": {\n    \"official\": {\n      \"can_claim\": false,"),
              std::string::npos)
        << written;
    // The packaged copy must stay byte for byte as it was written, even though the user copy now
    // differs.
    EXPECT_EQ(*packaged.g.storage().read_content(kState),
              R"({"current_faction": "官府", "last_complete_time": 5})");

    // A second service on the same folders stands for the next start. Both copies exist now, and
    // equality with the first service's state shows that the user copy was chosen.
    BountySystem again(packaged.g.game().data_manager(), packaged.g.storage(), packaged.g.clock(),
                       packaged.rng, packaged.g.log());
    again.init_systems();
    EXPECT_EQ(again.player_faction_data, packaged.b().player_faction_data);

    // Neither copy: a fresh record.
    Bounty none(test::Content::Empty);
    none.start();
    EXPECT_EQ(none.b().player_faction_data, none.b().fresh_record());
}

TEST(BountyState, AStateThatCannotBeWrittenStaysInMemory) {
    Bounty t(test::Content::Empty);
    // A directory at the file's path makes the write fail without needing special permissions.
    std::filesystem::create_directories(t.g.user_root() / kState); // a folder where the file belongs
    t.start();
    // Start-up may log lines of its own, so the log is emptied to leave just what the acceptance
    // adds.
    t.g.log().clear();
    t.accepted("black_market");
    EXPECT_EQ(t.b().player_faction_data["bounty_status"]["black_market"]["status"], "accepted");
    EXPECT_TRUE(t.g.log().entries().empty()) << "a failed copy is not reported";
}

// A state file that does not parse gives a fresh record and no log line, as before; a
// copy of it is kept before the first change writes over it.
TEST(BountyState, ADamagedStateIsKeptAsideSilently) {
    Bounty t(test::Content::Empty);
    // The text breaks off inside a string, as a write cut short would leave it.
    t.g.write_user(kState, "{\"current_faction\": \"官");
    t.start();
    EXPECT_EQ(t.b().player_faction_data, t.b().fresh_record());
    for (const std::string& line : t.g.log().lines())
        EXPECT_EQ(line.find("player_faction"), std::string::npos) << line;
    // This is the first change, so it writes a valid state over the damaged file; the broken text
    // must then be found under the added .damaged suffix.
    t.accepted("official");
    EXPECT_EQ(parse_json(t.g.read_user(kState)), t.b().player_faction_data);
    EXPECT_EQ(t.g.read_user(std::string(kState) + ".damaged"), "{\"current_faction\": \"官");
}

// A state file that stays damaged is met at every start until the next change writes over it:
// it is kept once, and a different damage later gets a copy of its own beside the first.
TEST(BountyState, TheSameDamageAtEveryStartIsKeptOnce) {
    Bounty t(test::Content::Empty);
    const std::string first = "{\"current_faction\": \"官";
    t.g.write_user(kState, first);
    // Nothing is changed between these starts, so the damaged file stays in place and is met three
    // times. Keeping a copy each time would pile up identical files.
    for (int start = 0; start < 3; ++start) {
        t.service.reset(t.make());
        t.b().init_systems();
    }
    EXPECT_EQ(SaveManager::damaged_copies(t.g.storage(), kState),
              std::vector<std::string>{std::string(kState) + ".damaged"});
    // This is valid JSON but a list where an object is expected, and it counts as damage too. Its
    // text differs from the kept copy, so a second copy must appear without replacing the first.
    t.g.write_user(kState, "[\"悬赏\"]");
    t.service.reset(t.make());
    t.b().init_systems();
    const std::vector<std::string> copies = SaveManager::damaged_copies(t.g.storage(), kState);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(t.g.read_user(copies[0]), first);
    EXPECT_EQ(t.g.read_user(copies[1]), "[\"悬赏\"]");
}

TEST(BountyState, DailyRefreshClearsTheDayOnceAfterMidnight) {
    Bounty t(test::Content::Empty);
    t.start();
    t.accepted("black_market");
    t.b().set_bounty_defeated("black_market");
    // A full copy, not a reference; otherwise the comparison below would compare the state with
    // itself.
    const json before = t.b().player_faction_data;

    t.g.clock().set(kMidnight + 86400 - 1);
    t.b().check_daily_refresh();
    EXPECT_EQ(t.b().player_faction_data, before) << "still the same day";

    // Midnight itself already belongs to the new day: one second earlier nothing changed, and at
    // exactly 86400 seconds the day is cleared.
    t.g.clock().set(kMidnight + 86400);
    // With the file removed, its presence after the check proves that the refresh wrote the state.
    // The same trick is used below the other way round, where its absence proves that nothing was
    // written.
    t.g.storage().remove(kState);
    t.b().check_daily_refresh();
    EXPECT_EQ(t.b().player_faction_data["today_completed_types"], json::array());
    EXPECT_EQ(t.b().player_faction_data["bounty_status"], json::object());
    EXPECT_EQ(get_int(t.b().player_faction_data, "last_refresh_timestamp"),
              static_cast<std::int64_t>(kMidnight + 86400));
    EXPECT_TRUE(
        t.g.log().contains(strf("悬赏数据已重置，时间戳: %lld", static_cast<long long>(kMidnight + 86400))));
    EXPECT_TRUE(t.g.storage().exists(kState));

    t.g.storage().remove(kState);
    t.g.clock().advance(3600);
    t.b().check_daily_refresh();
    EXPECT_FALSE(t.g.storage().exists(kState)) << "a second check writes nothing";
}

TEST(BountyLife, WinRollFailAndClaim) {
    // The official chance is 0.5 and the comparison includes the limit, so a roll of 0.5 pays and
    // 0.51 does not. The black market chance is 1.0, so no roll is scripted and no no_reward key
    // may be written.
    struct Case {
        const char* name;
        const char* type;
        std::vector<double> roll;
        json no_reward; // null: no key
        bool can_claim;
        const char* shown;
        std::int64_t claimed_silver;
    } cases[] = {
        {"a roll at the chance pays", "official", {0.5}, false, true, "领取", 400},
        {"a roll above the chance does not", "official", {0.51}, true, false, "未触发", 0},
        {"a sure bounty draws nothing", "black_market", {}, nullptr, true, "领取", 200},
    };
    for (const auto& c : cases) {
        Bounty t(test::Content::Empty);
        t.start();
        t.accepted(c.type);
        EXPECT_EQ(t.b().get_bounty_display_status(c.type), "进行中");
        // The roll must be scripted before the win is reported, because it is drawn then and not
        // at the claim.
        t.rng.reals(c.roll);
        t.b().set_bounty_defeated(c.type);
        const json& e = t.b().player_faction_data["bounty_status"][c.type];
        EXPECT_EQ(e["status"], "defeated") << c.name;
        // A missing key is turned into null, which tells it apart from a stored false; the sure
        // bounty expects the former and the paid roll the latter.
        EXPECT_EQ(e.contains("no_reward") ? e["no_reward"] : json(), c.no_reward) << c.name;
        EXPECT_EQ(t.b().can_claim_reward(c.type), c.can_claim) << c.name;
        EXPECT_EQ(t.rng.real_draws, c.roll.empty() ? 0 : 1) << c.name;
        EXPECT_EQ(t.b().get_bounty_display_status(c.type), c.shown) << c.name;
        // The type counts as finished for the day once the fight is won, even if the roll fails.
        EXPECT_EQ(t.b().player_faction_data["today_completed_types"], json::array({c.type})) << c.name;

        // Claiming after a failed roll yields 0 silver but still moves the entry to claimed. The
        // claim must not list the type a second time.
        const json reward = t.b().claim_reward(c.type);
        EXPECT_EQ(get_int(reward, "silver_reward"), c.claimed_silver) << c.name;
        EXPECT_EQ(t.b().player_faction_data["bounty_status"][c.type]["status"], "claimed") << c.name;
        EXPECT_EQ(t.b().get_bounty_display_status(c.type), "已领取") << c.name;
        EXPECT_EQ(t.b().player_faction_data["today_completed_types"].size(), 1u) << c.name;
    }

    Bounty t(test::Content::Empty);
    t.start();
    t.b().set_bounty_defeated("official");
    t.b().set_bounty_failed("official");
    EXPECT_EQ(t.b().player_faction_data["bounty_status"], json::object()) << "no entry: nothing happens";
    t.accepted("official");
    // A lost fight uses up the day's one bounty as a win does, which is why the other type is now
    // closed although it has no entry.
    t.b().set_bounty_failed("official");
    EXPECT_EQ(t.b().get_bounty_display_status("official"), "战败");
    EXPECT_EQ(t.b().get_bounty_display_status("black_market"), "达上限");
    EXPECT_EQ(t.b().get_bounty_status("black_market"), "不可接取");
    t.accepted("official");
    EXPECT_FALSE(t.b().can_claim_reward("official")) << "accepting again replaces the entry";
}

TEST(BountyLife, AcceptanceWindowAndLimit) {
    Bounty t(test::Content::Empty);
    t.start(); // built-in window of 2 hours, limit 1
    EXPECT_TRUE(t.b().can_accept_bounty());
    EXPECT_EQ(t.b().get_bounty_status("official"), "可接取");
    t.b().complete_bounty("official");
    EXPECT_FALSE(t.b().can_accept_bounty());
    // The window ends at exactly two hours: an advance of 7200 seconds is already enough to accept
    // again. The type itself still reads as finished, because that follows the day and not the
    // window.
    t.g.clock().advance(2 * 3600);
    EXPECT_TRUE(t.b().can_accept_bounty()) << "the window has passed";
    EXPECT_EQ(t.b().get_bounty_status("official"), "已完成");
    EXPECT_EQ(t.b().get_available_bounty_types(), json({"black_market", "official"}));
    t.b().player_faction_data["current_faction"] = "官府";
    // Under 官府 the official type is not offered, whereas 自由 was offered both.
    EXPECT_EQ(t.b().get_available_bounty_types(), json({"black_market"}));
    t.b().player_faction_data.erase("bounty_status");
    EXPECT_EQ(t.b().get_bounty_display_status("official"), "可接取");
}

TEST(BountyMatch, TargetsFollowThePoolsAndBands) {
    Bounty t;
    t.start();
    const json& monsters = t.g.game().data_manager().monsters_data;
    const std::int64_t aura = 237;

    // The three weights of 50 add up to 150, so draws 1..50 give 希, 51..100 凑企鹅 and 101..150 反叛军;
    // 101 is the lowest draw for the third. The level is then sought for an aura of 237 × 20 =
    // 4740.
    t.rng.ints({101}); // 希 50, 凑企鹅 50, 反叛军 50
    json m = t.b().match_monster(aura, false);
    EXPECT_EQ(m["name"], "反叛军");
    EXPECT_EQ(m["level"], BountySystem::find_best_level_by_aura(monsters["rebel"], aura * 20));
    EXPECT_EQ(t.rng.int_ranges[0], std::make_pair(std::int64_t{1}, std::int64_t{150}));

    // Forgetting the earlier range lets the indexes below count from the first draw of the boss
    // match.
    t.rng.int_ranges.clear();
    // Scripted numbers are used up in order, so they must follow the three draws: boss, multiplier
    // band, multiplier within the band. The last gives a target aura of 237 × 35 = 8295.
    t.rng.ints({31, 61, 35}); // 鸠鸠 (31..40 of 70); band [21, 50] (61..90 of 106); x35
    m = t.b().match_boss_monster(aura);
    EXPECT_EQ(m["name"], "鸠鸠");
    EXPECT_EQ(m["level"], BountySystem::find_best_level_by_aura(monsters["pigeon"], aura * 35));
    ASSERT_EQ(t.rng.int_ranges.size(), 3u);
    EXPECT_EQ(t.rng.int_ranges[1], std::make_pair(std::int64_t{1}, std::int64_t{106}));
    EXPECT_EQ(t.rng.int_ranges[2], std::make_pair(std::int64_t{21}, std::int64_t{50}));

    // Without content there are no monster entries to search. The name still comes from the
    // weighted draw, where 1 falls to 希.
    Bounty bare(test::Content::Empty);
    bare.start();
    bare.rng.ints({1});
    EXPECT_EQ(bare.b().match_monster(aura, false), json({{"name", "希"}, {"level", 1}}))
        << "no entry: level 1";
}

TEST(BountyMatch, WeightedChoiceAndBestLevel) {
    ScriptedRandom rng;
    EXPECT_EQ(BountySystem::_weighted_random_choice({0, 0}, rng), 0u);
    EXPECT_TRUE(rng.int_ranges.empty()) << "a sum of 0 draws nothing";
    // The draw runs over 1..10 and is compared with running sums 0, 5 and 10. A draw of 1 is above
    // 0 and within 5, giving index 1; 6 is above 5, giving index 2.
    rng.ints({1});
    EXPECT_EQ(BountySystem::_weighted_random_choice({0, 5, 5}, rng), 1u) << "weight 0 first is never drawn";
    rng.ints({6});
    EXPECT_EQ(BountySystem::_weighted_random_choice({0, 5, 5}, rng), 2u);

    const json scaling = {
        {"enabled", true},
        {"base_level", 1},
        {"tiers", {{{"level_range", {1, 50}}, {"scaling_factor", 0.1}, {"max_multiplier", 5.0}}}}};
    const json m = {{"hp", 200},      {"attack", 20},      {"defense", 10},
                    {"crit_rate", 5}, {"crit_damage", 50}, {"level_scaling", scaling}};
    // Level 11 is ten above the base, so the factor is 1 + 10 × 0.1 = 2. That makes 400 hp, 40
    // attack and 20 defense, and 400 + 2 × 40 + 20 × 3 / 2 = 510; the crit values add nothing.
    EXPECT_EQ(BountySystem::calculate_monster_aura(m, 11), 510);
    EXPECT_EQ(BountySystem::find_best_level_by_aura(m, 510), 11);
    // Level 10 has factor 1.9 and an aura of 484 after rounding down, level 11 has 510, and both
    // are 13 away from 497.
    EXPECT_EQ(BountySystem::find_best_level_by_aura(m, 497), 10) << "equal distance: the lower";
    json high = m;
    high["level_scaling"]["base_level"] = 230;
    EXPECT_EQ(BountySystem::find_best_level_by_aura(high, 510), 230);
    json off = m;
    // With scaling off the monster's own level is the answer, however far the wanted aura lies
    // from it.
    off["level_scaling"]["enabled"] = false;
    off["level"] = 4;
    EXPECT_EQ(BountySystem::find_best_level_by_aura(off, 99999), 4);

    // Below the base level the factor stays 1. At 45 the sum 1 + 44 × 0.1 = 5.4 is cut to the
    // tier's maximum of 5, and 80, beyond the tier's last level, keeps that maximum.
    const std::pair<std::int64_t, double> levels[] = {{0, 1.0}, {1, 1.0}, {11, 2.0}, {45, 5.0}, {80, 5.0}};
    for (auto [level, k] : levels)
        EXPECT_DOUBLE_EQ(BountySystem::calculate_level_scaling(level, scaling), k) << level;
    EXPECT_DOUBLE_EQ(BountySystem::calculate_level_scaling(11, {{"tiers", scaling["tiers"]}}), 1.0)
        << "not enabled";
}

TEST(BountyClock, CountdownToMidnight) {
    // At midnight the full 24 hours are shown, not zero, so the countdown runs from 24:00:00 down
    // to one second.
    const std::pair<double, const char*> cases[] = {{kMidnight, "24时：00分：00秒"},
                                                    {kMidnight + 1, "23时：59分：59秒"},
                                                    {kMidnight + 86400 - 1, "00时：00分：01秒"}};
    for (auto [now, text] : cases) {
        // No start() is needed, since the countdown works from the clock without loaded config or
        // state.
        Bounty t(test::Content::Empty, now);
        EXPECT_EQ(t.b().get_refresh_time(), text);
    }
}

// The bounty road end to end: the board matches and accepts, the battle builds the
// target and reports its win, the board claims and credits, and the slot keeps it.
TEST(BountyRoad, AcceptedFoughtWonAndClaimed) {
    TestGame g;
    g.start();
    g.gm().new_game();
    BountySystem& b = g.game().bounty_system();
    // The board's aura is the record's own three numbers.
    const json& rec = g.player();
    // Multiplying before the integer division matters: a defense of 5 gives 5 × 3 / 2 = 7, while 3
    // / 2 taken first would give 5.
    const std::int64_t aura =
        get_int(rec, "max_hp") + 2 * get_int(rec, "attack") + get_int(rec, "defense") * 3 / 2;
    const json target = b.match_monster(aura, false);
    b.set_bounty_accepted("black_market", get_text(target, "name"), get_int(target, "level"));

    // What the battle does with the hand-off: build the target by name at its level ...
    const json& entry = b.player_faction_data["bounty_status"]["black_market"];
    // The id is left empty, so the factory has to find the monster by the name stored in the
    // entry. This ties the names in the matching pools to the monster data.
    auto monster = g.game().monster_factory().create_monster("", get_text(entry, "monster_name"),
                                                             get_int(entry, "monster_level"));
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->level, get_int(target, "level"));
    // ... and report the victory.
    b.set_bounty_defeated("black_market");
    ASSERT_TRUE(b.can_claim_reward("black_market"));

    // Claiming returns the amounts and closes the bounty, but the silver reaches the player
    // through add_currency(). The sum is measured from here, so the starting purse does not
    // matter.
    const std::int64_t silver = get_int(g.player(), "silver");
    const json reward = b.claim_reward("black_market");
    g.gm().add_currency("silver", get_int(reward, "silver_reward"));
    EXPECT_EQ(get_int(g.player(), "silver"), silver + 200);
    EXPECT_EQ(b.get_bounty_display_status("black_market"), "已领取");

    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));
    // Clearing the service after the save means the claimed entry checked below can only have come
    // back through the load.
    b.reset_for_new_game();
    ASSERT_FALSE(g.game().save_manager().load_game(1).empty());
    EXPECT_EQ(b.player_faction_data["bounty_status"]["black_market"]["status"], "claimed");
    EXPECT_EQ(b.player_faction_data["today_completed_types"], json::array({"black_market"}));
}

} // namespace
} // namespace sy
