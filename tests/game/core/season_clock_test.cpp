/*
 * Drives the season and weather clock through a test game whose time moves only when a test moves
 * it. Most tests put a saved record in the player data, call init_season_system, then step frames
 * or force a season or weather. They check the clock's own fields, the record written back, the
 * signals in the order heard and the log lines. The weather tables come from built-in defaults,
 * from a file written by the test or from the shipped content. Signal listeners have to be
 * connected before the step whose events they count.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/ambience/ambience.h"
#include "game/core/season_tables.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::Content;
using test::TestGame;

constexpr double kDay = 86400.0;
// Three days, 259200 seconds, the same length that seasons_file writes into its entries.
constexpr double kSeason = 3 * kDay;

// Season entries whose probabilities are written in the order given (the file order).
std::string seasons_file(const std::string& probabilities_json) {
    // Both entries get the same probabilities, so a draw behaves alike in either season.
    return R"({"seasons": [
        {"id": "spring", "name": "春季", "duration_seconds": 259200, "weather_probabilities": )" +
           probabilities_json + R"(},
        {"id": "summer", "name": "夏季", "duration_seconds": 259200, "weather_probabilities": )" +
           probabilities_json + R"(}]})";
}

// Hands a seasons file to the clock as the content loader would.
void use_seasons_file(TestGame& g, const std::string& text) {
    // Both forms are needed: the parsed json sorts its keys, while the stored text keeps the order
    // in which the probabilities were written.
    g.write_content("data/weather/seasons.json", text);
    g.game().data_manager().weather_data = {{"seasons", *parse_json(text)}};
}

// A record saved by an earlier run.
json saved_clock(std::int64_t index, double season_start, const std::string& weather, double weather_start) {
    return {{"current_season_index", index},
            {"season_start_timestamp", season_start},
            {"current_weather_id", weather},
            {"weather_start_timestamp", weather_start}};
}

// Every weather_changed / season_changed in the order heard.
struct Heard {
    // The callbacks capture this, so a Heard must stay where it was built for as long as it is
    // connected.
    explicit Heard(GameManager& gm)
        : w(connect_scoped(gm.seasons().weather_changed,
                           [this](const std::string& n) { events.push_back("weather:" + n); })),
          s(connect_scoped(gm.seasons().season_changed,
                           [this](const std::string& n) { events.push_back("season:" + n); })) {}
    int count(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 matches only at the start, so "season:" counts "season:夏季" but not
        // a name that contains the word further on.
        for (const auto& e : events)
            n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // Declared before the connections, so the list exists before a callback can run and outlives
    // both of them.
    std::vector<std::string> events;
    Connection w, s;
};

TEST(SeasonClock, RestoreCountsTheSeasonsThatPassedWhileClosed) {
    // The passed count is the elapsed time over three days, cut toward zero: 7.5 days give 2, and
    // -1.5 seasons give -1, not -2. The index is the saved one plus that count, wrapped into the
    // four seasons: 9 + 2 = 11 becomes 3, and 0 - 1 becomes 3 as well.
    struct Case {
        const char* name;
        std::int64_t saved_index;
        double back; // seconds between the saved season start and now (negative: the clock went back)
        std::int64_t passed;
        std::int64_t index;
        const char* season;
    } cases[] = {
        {"7.5 days", 0, 7.5 * kDay, 2, 2, "秋季"},
        {"12 days", 0, 12 * kDay, 4, 0, "春季"},
        {"just started", 1, 10.0, 0, 1, "夏季"},
        {"clock back half a season", 0, -0.5 * kSeason, 0, 0, "春季"},
        {"clock back 1.5 seasons", 0, -1.5 * kSeason, -1, 3, "冬季"},
        {"index past the table", 9, 7.5 * kDay, 2, 3, "冬季"},
        {"negative index", -1, 1.0, 0, 3, "冬季"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g(Content::Empty);
        const double now = g.clock().unix_now();
        const double start = now - c.back;
        g.player() = saved_clock(c.saved_index, start, "rainy", now - 100.0);
        g.gm().init_season_system();

        EXPECT_EQ(g.gm().seasons()._current_season_index, c.index);
        EXPECT_EQ(g.gm().seasons().get_current_season(), c.season);
        // The start moves by whole seasons only, so the part already spent is kept: after 7.5 days
        // the restored season is 1.5 days old.
        EXPECT_DOUBLE_EQ(g.gm().seasons()._season_start_time,
                         start + static_cast<double>(c.passed) * kSeason);
        // The cast makes the argument match %lld whatever type std::int64_t is on the platform.
        EXPECT_TRUE(g.log().contains(strf("已过季节数=%lld", static_cast<long long>(c.passed))));
        // a weather younger than 300 s survives the restore
        EXPECT_EQ(g.gm().seasons().get_current_weather_id(), "rainy");
        EXPECT_DOUBLE_EQ(g.gm().seasons()._weather_start_time, now - 100.0);

        // The restored state must also reach the player record, names included, since saved_clock
        // supplied only the index, the weather id and the two times.
        const json& p = g.player();
        EXPECT_EQ(p["current_season_index"], c.index);
        EXPECT_EQ(p["current_season"], c.season);
        EXPECT_EQ(p["current_weather_id"], "rainy");
        EXPECT_EQ(p["current_weather"], "雨天");
        EXPECT_DOUBLE_EQ(p["season_start_timestamp"].get<double>(), g.gm().seasons()._season_start_time);
        EXPECT_DOUBLE_EQ(p["weather_start_timestamp"].get<double>(), now - 100.0);
    }
}

TEST(SeasonClock, RestoredAutumnTurnsToWinterAfterOneAndAHalfDays) {
    TestGame g(Content::Empty);
    const double now = g.clock().unix_now();
    // 7.5 days are two whole seasons and half of a third, so autumn has 1.5 days left.
    g.player() = saved_clock(0, now - 7.5 * kDay, "sunny", now);
    g.gm().init_season_system();
    ASSERT_EQ(g.gm().seasons().get_current_season(), "秋季");

    Heard heard(g.gm());
    // One frame that stops a second short of the boundary; the next frame of one second lands
    // exactly on it, and reaching the duration is enough for the change.
    g.frames(1, 1.5 * kDay - 1.0);
    EXPECT_EQ(g.gm().seasons().get_current_season(), "秋季");
    EXPECT_EQ(heard.count("season:"), 0);
    g.frames(1, 1.0);
    EXPECT_EQ(g.gm().seasons().get_current_season(), "冬季");
    EXPECT_EQ(heard.count("season:"), 1);
    // the new season starts when the change is applied
    EXPECT_DOUBLE_EQ(g.gm().seasons()._season_start_time, g.clock().unix_now());
    EXPECT_TRUE(g.gm().seasons().is_showing_season_change_animation());
    EXPECT_EQ(g.gm().seasons().get_season_change_text(), "冬季来临");
}

TEST(SeasonClock, RestoreDrawsWhenTheSavedWeatherIsMissingOrOld) {
    // An empty id costs one draw and an age of 300 seconds or more costs one too, so an empty id
    // aged 301 draws twice. The limit is inclusive: 300 draws and 299 does not.
    struct Case {
        const char* weather;
        double age;
        int draws;
    } cases[] = {{"", 10.0, 1}, {"", 301.0, 2}, {"windy", 300.0, 1}, {"windy", 299.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.weather) + " " + std::to_string(c.age));
        TestGame g(Content::Empty);
        const double now = g.clock().unix_now();
        g.player() = saved_clock(2, now - 10.0, c.weather, now - c.age);
        // Connected before init_season_system because the draws under test happen inside that
        // call.
        Heard heard(g.gm());
        g.gm().init_season_system();
        EXPECT_EQ(heard.count("weather:"), c.draws);
        EXPECT_EQ(g.log().count("天气更新: "), c.draws);
        // A draw caused by age restarts the weather's time at now, while filling in an empty id
        // alone keeps the saved time.
        EXPECT_DOUBLE_EQ(g.gm().seasons()._weather_start_time, c.age >= 300.0 ? now : now - c.age);
        EXPECT_FALSE(g.gm().seasons().get_current_weather_id().empty());
    }
}

TEST(SeasonClock, ASavedWeatherUnknownToTheTableStaysAndReadsAsSunny) {
    TestGame g(Content::Empty);
    const double now = g.clock().unix_now();
    g.player() = saved_clock(0, now, "acid_rain", now);
    g.gm().init_season_system();
    // The id is kept as saved; only the lookups fall back, the name to 晴天 and the effects to an
    // empty object.
    EXPECT_EQ(g.gm().seasons().get_current_weather_id(), "acid_rain");
    EXPECT_EQ(g.gm().seasons().get_current_weather(), "晴天");
    EXPECT_EQ(g.gm().seasons().get_weather_effects(), json::object());
}

TEST(SeasonClock, NewClockStartsNowWithTheBuiltInTables) {
    // A start time that is absent, zero, negative or not a number means there is nothing to
    // restore, so each of these records begins a new clock.
    for (const json& rec :
         {json::object(), json{{"season_start_timestamp", 0}}, json{{"season_start_timestamp", -5}},
          json{{"season_start_timestamp", "yesterday"}}}) {
        SCOPED_TRACE(rec.dump());
        TestGame g(Content::Empty);
        g.player() = rec;
        Heard heard(g.gm());
        g.gm().init_season_system();
        // Reading the time after the set-up is exact because no frame runs and the test clock
        // stands still.
        const double now = g.clock().unix_now();
        EXPECT_EQ(g.gm().seasons().get_seasons_data(), season::builtin_seasons());
        EXPECT_EQ(g.gm().seasons().get_weather_types_data(), season::builtin_weather_types());
        EXPECT_DOUBLE_EQ(g.gm().seasons()._season_start_time, now);
        EXPECT_DOUBLE_EQ(g.gm().seasons()._weather_start_time, now);
        EXPECT_EQ(heard.count("weather:"), 1);
        EXPECT_TRUE(g.log().contains("季节系统新游戏初始化: 季节="));
        EXPECT_TRUE(g.log().contains("季节系统初始化完成: "));
        for (const char* key : {"current_season_index", "current_season", "current_weather_id",
                                "current_weather", "season_start_timestamp", "weather_start_timestamp"}) {
            EXPECT_TRUE(has_key(g.player(), key)) << key;
        }
    }
}

TEST(SeasonClock, TheProbabilityWalkTakesTheFirstIdWhoseSumReachesTheRoll) {
    using P = std::vector<std::pair<std::string, double>>;
    // These shares add up to 0.8 on purpose, which leaves rolls above that with nothing to select.
    const P two = {{"sunny", 0.5}, {"rainy", 0.3}};
    const P fireflies = {{"firefly_night", 0.5}, {"sunny", 0.5}};
    struct Case {
        const P* probabilities;
        double roll;
        bool summer;
        std::optional<std::string> picked;
    } cases[] = {
        {&two, 0.0, false, "sunny"},
        {&two, 0.5, false, "sunny"}, // equality selects
        {&two, 0.5000001, false, "rainy"},
        {&two, 0.8, false, "rainy"},
        {&two, 0.9, false, std::nullopt}, // above the sum: the weather stays
        {&fireflies, 0.3, true, "firefly_night"},
        {&fireflies, 0.3, false, "sunny"},       // skipped outside summer, its share not added
        {&fireflies, 0.75, false, std::nullopt}, // so the sum is only 0.5
        {&fireflies, 0.75, true, "sunny"},
    };
    // For the fireflies at 0.75 outside summer, the first share is skipped and sunny brings the
    // sum to 0.5, below the roll, so nothing is picked. In summer the sum reaches 1.0 at sunny.
    for (const auto& c : cases) {
        EXPECT_EQ(season::walk_weather_probabilities(*c.probabilities, c.roll, c.summer), c.picked)
            << c.roll << (c.summer ? " summer" : "");
    }
}

TEST(SeasonClock, TheDrawWalksProbabilitiesInFileOrder) {
    TestGame g(Content::Empty);
    // "sunny" is written first although the json type would sort "cloudy" before it
    use_seasons_file(g, seasons_file(R"({"sunny": 0.0, "cloudy": 1.0})"));
    const double now = g.clock().unix_now();
    // The empty weather id forces a draw, and its fresh start time keeps it to a single one.
    g.player() = saved_clock(0, now, "", now);
    // A copy of the generator: drawing from it reveals the roll the set-up will get without using
    // up that roll in the game.
    SeededRandom peek = g.rng();
    const double roll = peek.randf();
    // with the roll as sunny's share, equality picks sunny in file order (cloudy when sorted)
    g.game().data_manager().weather_data["seasons"]["seasons"][0]["weather_probabilities"]["sunny"] = roll;
    g.gm().init_season_system();
    EXPECT_EQ(g.gm().seasons().get_current_weather_id(), "sunny");
}

TEST(SeasonClock, ARollAboveEveryShareKeepsTheWeatherOrTakesTheFirstKey) {
    // The shares add up to only 2e-9, so practically every roll lies above them and the walk ends
    // without a pick.
    const std::string tiny = R"({"windy": 1e-9, "cloudy": 1e-9})";
    {
        TestGame g(Content::Empty);
        use_seasons_file(g, seasons_file(tiny));
        const double now = g.clock().unix_now();
        // At 400 seconds the weather is due for a draw, yet it has a valid id to fall back on.
        g.player() = saved_clock(0, now, "rainy", now - 400.0);
        Heard heard(g.gm());
        g.gm().init_season_system();
        EXPECT_EQ(g.gm().seasons().get_current_weather_id(), "rainy");
        EXPECT_EQ(heard.events, std::vector<std::string>{"weather:雨天"}); // announced all the same
    }
    {
        TestGame g(Content::Empty);
        use_seasons_file(g, seasons_file(tiny));
        const double now = g.clock().unix_now();
        // With no weather to keep, the failed walk must still leave some id in place.
        g.player() = saved_clock(0, now, "", now);
        g.gm().init_season_system();
        EXPECT_EQ(g.gm().seasons().get_current_weather_id(), "windy"); // first in file order
    }
}

TEST(SeasonClock, FirefliesComeOnlyInSummer) {
    // The candidates keep the table's order, and outside summer one of the six types drops out.
    EXPECT_EQ(season::uniform_weather_candidates(season::builtin_weather_types(), false),
              (std::vector<std::string>{"sunny", "cloudy", "rainy", "snowy", "windy"}));
    EXPECT_EQ(season::uniform_weather_candidates(season::builtin_weather_types(), true).size(), 6u);

    TestGame g(Content::Empty);
    g.gm().init_season_system();
    for (const char* season_id : {"spring", "summer", "autumn", "winter"}) {
        std::set<std::string> seen;
        // Setting the same season again still draws a weather, so the loop samples 300 draws. With
        // six equal chances, a given weather would be missed every time with probability
        // (5/6)^300, about 2e-24.
        for (int i = 0; i < 300; ++i) {
            g.gm().seasons().set_season(season_id);
            seen.insert(g.gm().seasons().get_current_weather_id());
        }
        const bool summer = std::string(season_id) == "summer";
        EXPECT_EQ(seen.count("firefly_night"), summer ? 1u : 0u) << season_id;
        EXPECT_EQ(seen.size(), summer ? 6u : 5u) << season_id;
    }
}

TEST(SeasonClock, BadTablesNeitherDivideByZeroNorLoseTheWeather) {
    TestGame g(Content::Empty);
    // The three entries carry a zero, a negative and an absent duration, and the last has no name
    // either. The only weather type is one that cannot be drawn outside summer.
    g.game().data_manager().weather_data = {
        {"seasons",
         {{"seasons",
           {{{"id", "spring"}, {"name", "春季"}, {"duration_seconds", 0}},
            {{"id", "autumn"}, {"name", "秋季"}, {"duration_seconds", -3}},
            {{"id", "odd"}}}}}},
        {"weather_types", {{"weather_types", {{{"id", "firefly_night"}, {"name", "萤火虫之夜"}}}}}}};
    const double now = g.clock().unix_now();
    // 7.5 days at the fallback length of three days pass two seasons, which lands on index 2, the
    // entry without a name.
    g.player() = saved_clock(0, now - 7.5 * kDay, "rainy", now);
    g.gm().init_season_system();
    // durations of 0 or less count as three days: two seasons passed
    EXPECT_EQ(g.gm().seasons().get_current_season(), "春季"); // index 2 has no name: the default
    EXPECT_EQ(g.gm().seasons()._current_season_index, 2);
    EXPECT_DOUBLE_EQ(g.gm().seasons()._season_duration, kSeason);

    // only the firefly night, outside summer: nothing to draw, the weather stays
    g.gm().seasons().set_season("autumn");
    EXPECT_EQ(g.gm().seasons().get_current_weather_id(), "rainy");
    EXPECT_DOUBLE_EQ(g.gm().seasons()._season_duration, kSeason);
    // Ten short frames would turn the season again and again if a duration of 0 or -3 were taken
    // at its word.
    g.frames(10, 1.0);
    EXPECT_EQ(g.gm().seasons().get_current_season(), "秋季"); // no change every frame
}

TEST(SeasonClock, ASeasonChangeAnnouncesTheWeatherBeforeTheSeason) {
    TestGame g(Content::Empty);
    const double now = g.clock().unix_now();
    g.player() = saved_clock(0, now, "sunny", now);
    g.gm().init_season_system();
    // a fresh weather a second before the season ends, so only the change draws one
    g.clock().set(now + kSeason - 1.0);
    // Setting the weather restarts its five minutes. Without this the weather would be long
    // overdue after almost three days, and a second weather event could be heard.
    g.gm().seasons().set_weather("sunny");
    Heard heard(g.gm());
    g.frames(1, 1.0);
    ASSERT_EQ(heard.events.size(), 2u);
    // The new weather is random, so the expected name is read from the clock after the frame.
    EXPECT_EQ(heard.events[0], "weather:" + g.gm().seasons().get_current_weather());
    EXPECT_EQ(heard.events[1], "season:夏季");
    EXPECT_TRUE(g.log().contains("季节更换时间到，当前季节: 春季"));
    EXPECT_TRUE(g.log().contains("季节更换完成: 夏季"));
    EXPECT_EQ(g.player()["current_season"], "夏季");
}

TEST(SeasonClock, ALongSuspendAdvancesExactlyOneSeason) {
    TestGame g(Content::Empty);
    const double now = g.clock().unix_now();
    g.player() = saved_clock(0, now, "sunny", now);
    g.gm().init_season_system();
    // Ten days span three whole seasons, but a running clock moves one step per change; only a
    // restore counts all the seasons that passed.
    g.frames(1, 10 * kDay);
    EXPECT_EQ(g.gm().seasons().get_current_season(), "夏季");
    EXPECT_DOUBLE_EQ(g.gm().seasons()._season_start_time, g.clock().unix_now());
    // The change set the season start to now, so the next frame has nothing left to catch up.
    g.frames(1, 1.0);
    EXPECT_EQ(g.gm().seasons().get_current_season(), "夏季");
}

TEST(SeasonClock, TheWeatherTurnsEveryFiveMinutes) {
    TestGame g(Content::Empty);
    const double now = g.clock().unix_now();
    g.player() = saved_clock(0, now, "sunny", now);
    g.gm().init_season_system();
    Heard heard(g.gm());
    // One second short of the 300 second limit nothing is drawn; the following second reaches it.
    g.frames(1, 299.0);
    EXPECT_EQ(heard.count("weather:"), 0);
    g.frames(1, 1.0);
    EXPECT_EQ(heard.count("weather:"), 1);
    EXPECT_DOUBLE_EQ(g.gm().seasons()._weather_start_time, g.clock().unix_now());
    // The new start time is also stored in the player record, so a restart goes on with the same
    // weather age.
    EXPECT_DOUBLE_EQ(g.player()["weather_start_timestamp"].get<double>(), g.clock().unix_now());
}

TEST(SeasonClock, TheBannerFadesInHoldsAndFadesOutOnTheMonotonicClock) {
    TestGame g(Content::Empty);
    const double now = g.clock().unix_now();
    g.player() = saved_clock(1, now, "sunny", now);
    g.gm().init_season_system();
    // the wall clock alone jumps to the season's end, so the banner starts at monotonic 0
    g.clock().set(now + kSeason);
    // A zero step still applies the change, because the season's end is judged by the wall clock
    // and not by summed frame times.
    g.gm().process(0.0);
    ASSERT_TRUE(g.gm().seasons().is_showing_season_change_animation());
    EXPECT_EQ(g.gm().seasons().get_season_change_text(), "秋季来临");
    EXPECT_EQ(g.gm().seasons().get_season_change_stage(), "fading_in");

    // Both fades last 0.9 seconds, with the hold from 0.9 to 2.1. At 0.45 the alpha is 0.45 / 0.9
    // = 0.5, and at 2.999 it is 0.001 / 0.9 = 1/900. Each boundary belongs to the stage that
    // begins there, so 3.0 is already "none".
    struct Step {
        double at;
        const char* stage;
        double alpha;
        bool showing;
    } steps[] = {
        {0.0, "fading_in", 0.0, true},
        {0.45, "fading_in", 0.5, true},
        {0.9, "holding", 1.0, true},
        {1.5, "holding", 1.0, true},
        {2.1, "fading_out", 1.0, true},
        {2.55, "fading_out", 0.5, true},
        {2.999, "fading_out", 1.0 / 900.0, true},
        {3.0, "none", 0.0, false},
        {4.0, "none", 0.0, false},
    };
    double t = 0.0;
    for (const auto& s : steps) {
        // The table holds times since the banner began, so the clock moves by the difference from
        // the previous step.
        g.clock().advance(s.at - t);
        t = s.at;
        g.gm().process(0.0);
        EXPECT_EQ(g.gm().seasons().get_season_change_stage(), s.stage) << s.at;
        EXPECT_NEAR(g.gm().seasons().get_season_change_mask_alpha(), s.alpha, 1e-9) << s.at;
        EXPECT_EQ(g.gm().seasons().is_showing_season_change_animation(), s.showing) << s.at;
    }
}

TEST(SeasonClock, ForcedSeasonAndWeather) {
    TestGame g(Content::Empty);
    g.gm().current_scene = "scenes/main_game";
    const double now = g.clock().unix_now();
    // The season began 100 seconds ago, so the later check that its start equals now proves that
    // forcing a season restarts it.
    g.player() = saved_clock(0, now - 100.0, "sunny", now);
    g.gm().init_season_system();

    Heard heard(g.gm());
    g.gm().seasons().set_season("summer");
    EXPECT_EQ(g.gm().seasons().get_current_season(), "夏季");
    // A forced season announces itself through the signal but shows no banner, unlike a change by
    // time.
    EXPECT_FALSE(g.gm().seasons().is_showing_season_change_animation());
    EXPECT_DOUBLE_EQ(g.gm().seasons()._season_start_time, now);
    ASSERT_EQ(heard.events.size(), 2u);
    EXPECT_EQ(heard.events[1], "season:夏季");
    EXPECT_TRUE(g.log().contains("季节已设置为: 夏季, 准备更新天气"));

    heard.events.clear();
    // An unknown id changes nothing and sends no signal, not even one for the weather.
    g.gm().seasons().set_season("monsoon");
    EXPECT_TRUE(heard.events.empty());
    EXPECT_EQ(g.gm().seasons().get_current_season(), "夏季");

    g.gm().seasons().set_season("winter");
    g.gm().seasons().set_weather("firefly_night"); // no firefly rule for a forced weather
    EXPECT_EQ(g.gm().seasons().get_current_weather_id(), "firefly_night");
    EXPECT_EQ(g.player()["current_weather"], "萤火虫之夜");
    EXPECT_EQ(heard.events.back(), "weather:萤火虫之夜");
    EXPECT_TRUE(g.log().contains("天气已设置为: 萤火虫之夜 (ID: firefly_night), 当前季节: 冬季"));
    EXPECT_FALSE(g.gm().ambience().state().snow_video_visible);

    g.write_content("assets/video/snow.ogv", "video"); // the snow shows only with its video
    // The set-up has to run after the file is written, because it is what finds the video.
    g.gm().ambience()._init_snow_video_system();
    g.gm().seasons().set_weather("snowy");
    EXPECT_TRUE(g.gm().ambience().state().snow_video_visible);
    g.gm().ambience()._snow_video_enabled = false;
    // The same weather is set again so that the visibility is worked out anew with the switch off.
    g.gm().seasons().set_weather("snowy");
    EXPECT_FALSE(g.gm().ambience().state().snow_video_visible);
}

// A weather change takes one road: the screens hear it first, then a drawn weather logs
// its line and plays its sound unless the page is excluded, a forced one plays its sound
// anywhere and logs after it; the snow video and the particles come last, off excluded pages.
TEST(SeasonClock, AWeatherChangeReachesTheScreensThenTheSoundThenTheEffects) {
    // The heard column is the expected order of steps. Drawn and forced weather differ in where
    // the sound falls, and on the settings page only a forced one makes a sound.
    struct Case {
        const char* scene;
        bool forced;
        std::vector<std::string> heard;
    };
    for (const Case& c : {
             Case{"scenes/main_game", false, {"screen", "clock", "sound", "rain"}},
             Case{"scenes/settings", false, {"screen", "clock"}},
             Case{"scenes/main_game", true, {"screen", "sound", "clock", "rain"}},
             Case{"scenes/settings", true, {"screen", "sound", "clock"}},
         }) {
        TestGame g(Content::Empty);
        // A single share of 1.0 makes every draw come out as rain, so drawn and forced runs can be
        // compared.
        use_seasons_file(g, seasons_file(R"({"rainy": 1.0})"));
        const double now = g.clock().unix_now();
        g.player() = saved_clock(0, now, "sunny", now);
        g.gm().init_systems();
        g.gm().init_season_system();
        g.gm().current_scene = c.scene;
        // The listener writes into the game's own log, which puts the signal and the logged steps
        // into one sequence.
        Connection screen = connect_scoped(g.gm().seasons().weather_changed,
                                           [&](const std::string& name) { g.log().info("screen " + name); });
        // Drops the lines of the set-up, so only the change under test is read below.
        g.log().clear();
        if (c.forced)
            g.gm().seasons().set_weather("rainy");
        else
            g.frames(1, 300.0);

        std::vector<std::string> heard;
        // Turns the log into short step names. The drawn line is compared whole, while the forced
        // line is matched by its start because the id and the season follow the name.
        for (const std::string& line : g.log().lines()) {
            if (line == "screen 雨天") heard.push_back("screen");
            if (line == "天气更新: 雨天" || line.rfind("天气已设置为: 雨天", 0) == 0)
                heard.push_back("clock");
            if (line.rfind("播放天气音频检查: 天气名称=雨天", 0) == 0) heard.push_back("sound");
            if (line == "播放雨天粒子效果") heard.push_back("rain");
        }
        EXPECT_EQ(heard, c.heard) << c.scene << (c.forced ? " forced" : " drawn");
        // Rain particles are expected exactly where the last step heard was "rain", so on the
        // settings page they must stay off.
        EXPECT_EQ(g.gm().ambience().state().rain_emitting, c.heard.back() == "rain") << c.scene;
    }
}

TEST(SeasonClock, TheSnowVideoSwitchComesFromTheSettings) {
    TestGame g(Content::Empty);
    // There is no season start in this record, so the switch must be read for a new clock too.
    g.player() = json{{"settings_data", {{"snow_video_enabled", false}}}};
    g.gm().init_season_system();
    EXPECT_FALSE(g.gm().ambience()._snow_video_enabled);
}

TEST(SeasonClock, StepsDoNothingBeforeTheFirstSetUp) {
    TestGame g(Content::Empty);
    Heard heard(g.gm());
    // Each frame is far longer than the five minutes of a weather, so silence here shows that the
    // clock waits for init_season_system.
    g.frames(3, 1000.0);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_FALSE(has_key(g.player(), "current_season"));
}

TEST(SeasonClock, TheShippedTablesLoadAndDriveTheClock) {
    // Without Content::Empty the game uses the shipped content, which start() loads.
    TestGame g;
    g.start();
    for (const auto& e : g.log().entries()) {
        EXPECT_FALSE(e.level == LogLevel::Error && e.line.find("weather") != std::string::npos) << e.line;
    }
    g.gm().new_game();
    const json& loaded = g.game().data_manager().weather_data["seasons"]["seasons"];
    ASSERT_EQ(loaded.size(), 4u);
    EXPECT_EQ(g.gm().seasons().get_seasons_data(), loaded);
    EXPECT_EQ(g.gm().seasons().get_weather_types_data(),
              g.game().data_manager().weather_data["weather_types"]["weather_types"]);
    // every draw comes from the season's own shares, fireflies in summer only
    for (const char* season_id : {"spring", "summer", "autumn", "winter"}) {
        for (int i = 0; i < 50; ++i) {
            g.gm().seasons().set_season(season_id);
            // The current index leads back to the entry just forced, so each drawn id is checked
            // against that season's own keys.
            const json& own = loaded[static_cast<std::size_t>(g.gm().seasons()._current_season_index)]
                                    ["weather_probabilities"];
            EXPECT_TRUE(own.contains(g.gm().seasons().get_current_weather_id())) << season_id;
        }
    }
    EXPECT_FALSE(g.gm().seasons().get_weather_effects().empty());
}

TEST(SeasonClock, ShippedTablesMatchTheBuiltInOnes) {
    TestGame g;
    const auto seasons = parse_json(*g.storage().read_content("data/weather/seasons.json"));
    const auto types = parse_json(*g.storage().read_content("data/weather/weather_types.json"));
    ASSERT_TRUE(seasons && types);
    const json& s = (*seasons)["seasons"];
    const json& w = (*types)["weather_types"];
    ASSERT_EQ(s.size(), season::builtin_seasons().size());
    ASSERT_EQ(w.size(), season::builtin_weather_types().size());
    std::set<std::string> ids;
    // Entries are compared by position. For the seasons this matters beyond looks: a saved record
    // stores only the index, so a different order would turn it into another season.
    for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i]["id"], season::builtin_weather_types()[i]["id"]);
        EXPECT_EQ(w[i]["name"], season::builtin_weather_types()[i]["name"]);
        ids.insert(w[i]["id"].get<std::string>());
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        const json& b = season::builtin_seasons()[i];
        EXPECT_EQ(s[i]["id"], b["id"]);
        EXPECT_EQ(s[i]["name"], b["name"]);
        EXPECT_DOUBLE_EQ(s[i]["duration_seconds"].get<double>(), b["duration_seconds"].get<double>());
        double sum = 0.0;
        for (const auto& [id, p] : s[i]["weather_probabilities"].items()) {
            // A share for an id missing from the weather table would draw a weather without a name
            // of its own.
            EXPECT_TRUE(ids.count(id)) << id;
            EXPECT_TRUE(id != "firefly_night" || b["name"] == "夏季") << b["name"];
            sum += p.get<double>();
        }
        // shares add up to one exactly, so every roll in [0, 1) picks a weather
        EXPECT_EQ(sum, 1.0) << b["name"];
    }
}

} // namespace
} // namespace sy
