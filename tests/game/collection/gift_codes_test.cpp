/*
 * Covers the ways of giving things to the player outside of play: gift codes, their configuration,
 * the keypad for amounts and the granting console. Codes joins a started game, a pack table and
 * the redeemer; Console adds the granting console on top of them. A test enters or chooses
 * something, then compares the reply with the record and the log. These can disagree, because the
 * console may announce a gain or a change that was not made, which the log then reports as a
 * warning.
 */
#include <gtest/gtest.h>

#include "game/collection/gift_codes.h"
#include "game/collection/granting_console.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// A started game with a fresh level-1 hero and a fixed pack table.
struct Codes {
    // Members are built in the order they are declared. codes takes parts of the game as well as
    // config, so it has to stay last.
    TestGame g;
    GiftCodeConfig config;
    GiftCodes codes{g.gm(), g.game().data_manager(), g.game().log(), config};

    Codes() {
        g.start();
        g.gm().new_game();
        g.player().set("profession", "锦衣卫");
        // The table is filled after codes was built from config, so redeem() can see it only while
        // codes refers to this same object.
        config.REDEEM_CODE_REWARDS = {
            {"GEAR1",
             {{"name", "试炼礼包"},
              {"description", "获得丰厚奖励"},
              {"rewards",
               {{"fight_qi", 5},
                {"experience", 260},
                {"silver", 7},
                {"gold", 99},
                {"shields", {"铁盾", "木盾"}},
                {"main_weapons", {"绣春刀"}}}},
              {"special_message", "记得常回来看看"}}},
            {"PLAIN", {{"name", "小礼包"}, {"description", "获得丰厚奖励"}, {"rewards", {{"silver", 100}}}}},
            {"lower1", {{"name", "小写"}, {"rewards", {{"silver", 1}}}}},
        };
    }
};

TEST(GiftCodes, RedeemGrantsInOrderOnceAndSpendsTheCodeFirst) {
    Codes c;
    c.g.player().set("silver", 10);
    // One free place, written as 无, and one 木盾 already owned, to meet the two shields in the pack.
    c.g.player().edit("equipment", [&](json& member) { member["unequipped"]["护盾"] = {"无", "木盾"}; });
    // The typed code is trimmed and upper-cased before the lookup. The reply has an order of its
    // own, with the weapon ahead of the shields although the pack lists the shields first. The 260
    // experience lift the hero from level 1 to 3. gold is not granted: it gets neither a line in
    // the reply nor a field in the record.
    const auto r = c.codes.redeem("  gear1 ");
    ASSERT_EQ(r.outcome, GiftCodes::Outcome::Redeemed);
    EXPECT_EQ(r.text,
              "【试炼礼包】\n获得丰厚奖励\n\n获得奖励：\n斗气 +5\n经验 +260\n恭喜升级！当前等级：3\n银两 +7\n"
              "主武器: 绣春刀\n护盾: 铁盾, 木盾");
    EXPECT_EQ(r.special_message, "记得常回来看看");
    EXPECT_EQ(get_int(c.g.player(), "silver"), 17);
    EXPECT_FALSE(c.g.player().contains("gold"));
    EXPECT_EQ(c.g.player()["used_redeem_codes"], json::array({"GEAR1"}));
    // The free place is filled, the piece already owned is not added twice.
    EXPECT_EQ(c.g.player()["equipment"]["unequipped"]["护盾"], json({"铁盾", "木盾"}));
    // Durability is entered just for the shield that was really added. The one already owned is
    // still marked in the encyclopedia and named in the reply.
    EXPECT_TRUE(c.g.player()["equipment_durability"].contains("铁盾"));
    EXPECT_FALSE(c.g.player()["equipment_durability"].contains("木盾"));
    EXPECT_TRUE(c.g.gm().is_encyclopedia_got("护盾", "木盾"));

    // The second try is refused although it is typed differently, because the used list holds the
    // upper-cased form. The silver stays at 17.
    const auto again = c.codes.redeem("GEAR1");
    EXPECT_EQ(again.outcome, GiftCodes::Outcome::AlreadyUsed);
    EXPECT_EQ(again.text, "该兑换码已使用过");
    EXPECT_EQ(get_int(c.g.player(), "silver"), 17);
}

TEST(GiftCodes, RefusalsAndTheConsoleCode) {
    Codes c;
    struct Case {
        const char* typed;
        GiftCodes::Outcome outcome;
        const char* text;
    } cases[] = {
        {"", GiftCodes::Outcome::NoCode, "请输入兑换码"},
        {"NOPE", GiftCodes::Outcome::UnknownCode, "兑换码不存在或已失效"},
        // A table code with a lower-case letter can never match the upper-cased typed code.
        {"lower1", GiftCodes::Outcome::UnknownCode, "兑换码不存在或已失效"},
        {" PelmaTirsk5193 ", GiftCodes::Outcome::ConsoleCode, ""},
    };
    for (const auto& k : cases) {
        const auto r = c.codes.redeem(k.typed);
        EXPECT_EQ(r.outcome, k.outcome) << k.typed;
        EXPECT_EQ(r.text, k.text) << k.typed;
    }
    // Neither the refusals nor the console code count as a used code; the list is not even
    // created.
    EXPECT_FALSE(c.g.player().contains("used_redeem_codes"));
    // Spaces around the password are dropped, but the rest must match exactly: a letter O in place
    // of the zero is refused.
    EXPECT_TRUE(c.codes.check_console_password(" 9374061 "));
    EXPECT_FALSE(c.codes.check_console_password("9374O61"));
}

TEST(GiftCodes, ShippedConfigLoadsCleanAndMatchesTheDefaults) {
    TestGame g;
    // Cleared first, so the check below sees what load() itself writes.
    g.log().clear();
    const auto shipped = GiftCodeConfig::load(g.storage(), g.log());
    EXPECT_TRUE(g.log().lines().empty());
    const GiftCodeConfig defaults;
    // The shipped file and the built-in defaults have to say the same. Whoever changes one must
    // change the other.
    EXPECT_EQ(shipped.REDEEM_CODE_REWARDS, defaults.REDEEM_CODE_REWARDS);
    EXPECT_EQ(shipped.CONSOLE_CODE, defaults.CONSOLE_CODE);
    EXPECT_EQ(shipped.CONSOLE_PASSWORD, defaults.CONSOLE_PASSWORD);
}

TEST(GiftCodes, ConfigFileOverridesDefaultsAndWarnsOfUnredeemableCodes) {
    TestGame g(test::Content::Empty);
    auto defaults = GiftCodeConfig::load(g.storage(), g.log());
    EXPECT_EQ(defaults.CONSOLE_PASSWORD, "9374061");
    EXPECT_TRUE(defaults.REDEEM_CODE_REWARDS.contains("KRVTPLM"));

    // A value of the wrong type costs just its own key: the number given for console_code is
    // passed over with a warning, while the new password is taken. The pack abC is loaded but
    // warned about, as its lower-case letters can't match an upper-cased entry.
    g.write_content(GiftCodeConfig::FILE,
                    R"({"console_password": "1", "console_code": 5, "packs": {"abC": {"rewards": {}}}})");
    auto loaded = GiftCodeConfig::load(g.storage(), g.log());
    EXPECT_EQ(loaded.CONSOLE_PASSWORD, "1");
    EXPECT_EQ(loaded.CONSOLE_CODE, "pelmatirsk5193");
    EXPECT_TRUE(loaded.REDEEM_CODE_REWARDS.contains("abC"));
    EXPECT_TRUE(g.log().contains(LogLevel::Warning, "abC"));
    EXPECT_TRUE(g.log().contains(LogLevel::Warning, "console_code"));

    // Text that does not parse brings back the defaults, not the values loaded a moment ago.
    g.write_content(GiftCodeConfig::FILE, "{ broken");
    EXPECT_EQ(GiftCodeConfig::load(g.storage(), g.log()).CONSOLE_PASSWORD, "9374061");
}

TEST(GiftCodes, NoCodeOrPasswordReachesTheLog) {
    Codes c;
    // The calls take different paths: a code redeemed, the same one used again, an unknown one,
    // the console code and the password. Each handles typed text that must stay out of the log.
    c.codes.redeem("plain");
    c.codes.redeem("PLAIN");
    c.codes.redeem("SECRETCODE");
    c.codes.redeem("pelmatirsk5193");
    c.codes.check_console_password("9374061");
    for (const auto& line : c.g.log().lines()) {
        EXPECT_EQ(line.find("PLAIN"), std::string::npos) << line;
        EXPECT_EQ(line.find("SECRETCODE"), std::string::npos) << line;
        EXPECT_EQ(line.find("pelmatirsk"), std::string::npos) << line;
        EXPECT_EQ(line.find("9374061"), std::string::npos) << line;
    }
}

TEST(ConsoleKeypad, AppendsToTheOpeningOneAndNeverOverflows) {
    ConsoleKeypad k;
    EXPECT_EQ(k.value(), 1);
    // Digits are appended to the opening 1, so a 2 makes 12. clear() removes the 1 as well, which
    // is why 7 then gives 7; reset() brings it back.
    k.digit(2);
    EXPECT_EQ(k.value(), 12);
    k.digit(0);
    EXPECT_EQ(k.value(), 120);
    k.backspace();
    EXPECT_EQ(k.value(), 12);
    k.clear();
    k.digit(7);
    EXPECT_EQ(k.value(), 7);
    // Eighteen nines fit behind the 7. One more would pass the largest signed 64-bit value, about
    // 9.22 × 10^18, so the remaining digits are ignored and the value stays as it is.
    for (int i = 0; i < 30; ++i)
        k.digit(9);
    EXPECT_EQ(k.value(), 7999999999999999999);
    k.reset();
    EXPECT_EQ(k.value(), 1);
}

// The base is built first, so the game and codes exist before the console receives them.
struct Console : Codes {
    GrantingConsole console{g.gm(), g.game().relic_manager(), codes, g.game().log()};
};

TEST(GrantingConsole, ListsFollowTheProfessionAndTheSeason) {
    Console c;
    EXPECT_EQ(c.console.entries("main_weapon").front().name, "绣春刀");
    c.g.player().set("profession", "刺客");
    // A profession without main weapons of its own gets an empty list, not the weapons of another.
    EXPECT_TRUE(c.console.entries("main_weapon").empty());
    EXPECT_EQ(c.console.entries("item").size(), 12u);
    EXPECT_EQ(c.console.entries("currency").back().field, "experience");

    // Summer with a table lacking the firefly night lists it last; one with it at 0 does not.
    auto& seasons = c.g.gm().seasons()._seasons_data;
    // The season's name is set apart from the table. When the table is emptied below, this name
    // still adds the firefly night to the five plain weathers.
    c.g.gm().seasons()._current_season_name = "夏季";
    json summer = {
        {"id", "summer"}, {"name", "夏季"}, {"weather_probabilities", {{"sunny", 0.7}, {"rainy", 0.3}}}};
    seasons = json::array({summer});
    c.g.gm().seasons()._current_season_index = 0;
    auto list = c.console.entries("weather");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().id, "firefly_night");
    // Now the table has the night, so it is no longer added as missing, and its probability of 0
    // keeps it off the list.
    seasons[0]["weather_probabilities"]["firefly_night"] = 0;
    list = c.console.entries("weather");
    for (const auto& e : list)
        EXPECT_NE(e.id, "firefly_night");
    // No matching season: the five plain weathers (and the night in summer).
    seasons = json::array();
    EXPECT_EQ(c.console.entries("weather").size(), 6u);
}

TEST(GrantingConsole, GrantsAndTheirMessages) {
    Console c;
    c.g.player().set("level", 30);
    // At level 30 the 700 experience land here, so the starting value has to be known.
    c.g.player().set("stored_experience", 0);
    const auto exp = c.console.entries("currency").back();
    EXPECT_EQ(c.console.grant_currency(exp, 700), "获得 经验值 x700");
    EXPECT_EQ(get_int(c.g.player(), "stored_experience"), 700);
    // An amount of 0 gets the usual reply; the warning in the log is the one sign that nothing was
    // given.
    EXPECT_EQ(c.console.grant_currency({"银两", "silver", ""}, 0), "获得 银两 x0");
    EXPECT_TRUE(c.g.log().contains(LogLevel::Warning, "数量为 0"));

    EXPECT_EQ(c.console.choose("shield", {"铁盾", "", ""}), "获得 shield: 铁盾");
    // Choosing an owned shield again must not add a second copy.
    c.console.choose("shield", {"铁盾", "", ""});
    const json& shields = c.g.player()["equipment"]["unequipped"]["护盾"];
    EXPECT_EQ(std::count(shields.begin(), shields.end(), json("铁盾")), 1);

    // A stack that is already full at 9999. The reply still announces one more, but the quantity
    // stays and the log carries a warning.
    c.g.player().set("inventory", {{{"name", "熊胆"}, {"quantity", 9999}}});
    EXPECT_EQ(c.console.choose("item", {"熊胆", "", ""}), "获得物品: 熊胆 x1");
    EXPECT_EQ(c.g.player()["inventory"][0]["quantity"], 9999);
    EXPECT_TRUE(c.g.log().contains(LogLevel::Warning, "熊胆"));
    // An item not yet held gets a new entry at the end, with a quantity of 1.
    c.console.choose("item", {"生肉", "", ""});
    EXPECT_EQ(c.g.player()["inventory"][1], json({{"name", "生肉"}, {"quantity", 1}}));

    // The season is compared before and after because the reply can't be relied on: for an id the
    // game doesn't know it says the season was set, while nothing changes.
    const std::string before = c.g.gm().seasons().get_current_season();
    EXPECT_EQ(c.console.choose("season", {"雨季", "", "monsoon"}), "季节已设置为: 雨季");
    EXPECT_EQ(c.g.gm().seasons().get_current_season(), before);
    EXPECT_TRUE(c.g.log().contains(LogLevel::Warning, "monsoon"));
}

TEST(GrantingConsole, RelicGrantOwnsThenConvertsDuplicates) {
    Console c;
    // The first grant gives the relic at level 1, even for an id made up for the test. The second
    // becomes 100 particles, 5 + 100 = 105, and leaves the level at 1.
    c.g.player().set("rift_particles", 5);
    EXPECT_EQ(c.console.choose("relic", {"某残响", "", "no_such_relic"}), "获得遗刻残响: 某残响");
    EXPECT_EQ(c.g.game().relic_manager().get_relic_level("no_such_relic"), 1);
    c.console.choose("relic", {"某残响", "", "no_such_relic"});
    EXPECT_EQ(get_int(c.g.player(), "rift_particles"), 105);
    EXPECT_EQ(c.g.game().relic_manager().get_relic_level("no_such_relic"), 1);
    EXPECT_TRUE(c.g.log().contains("重复，转换为 100 裂隙粒子"));
}

} // namespace
} // namespace sy
