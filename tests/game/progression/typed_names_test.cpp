// The three fields where the player types a name — the nickname at creation, the shop's
// name and the safe-house rename — share one rule for what a name may hold, each with
// its own length and trimming.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/gear/own_shop.h"
#include "game/progression/character_creation_rules.h"
#include "game/training/safe_house.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// What each field keeps of a typing; nullopt where it refuses or ignores it.
struct Case {
    const char* what;
    std::string typed;
    std::optional<std::string> creation; // 10 characters, white space trimmed
    std::optional<std::string> shop;     // cut to 10 characters, kept as typed
    std::optional<std::string> rename;   // cut to 8 characters, blanks trimmed
};

const Case CASES[] = {
    {"plain", "沈孤舟", "沈孤舟", "沈孤舟", "沈孤舟"},
    {"spaces at the ends", "  沈孤舟  ", "沈孤舟", "  沈孤舟  ", "沈孤舟"},
    {"a space inside", "沈 孤舟", "沈 孤舟", "沈 孤舟", "沈 孤舟"},
    {"a tab at the end", "沈孤舟\t", "沈孤舟", std::nullopt, "沈孤舟"},
    {"a tab inside", "沈\t孤舟", std::nullopt, std::nullopt, std::nullopt},
    {"NUL inside", std::string("S\0B", 3), std::nullopt, std::nullopt, std::nullopt},
    {"\\x01 inside",
     "S\x01"
     "B",
     std::nullopt, std::nullopt, std::nullopt},
    {"a C1 control",
     "S\xc2\x85"
     "B",
     std::nullopt, std::nullopt, std::nullopt},
    {"DEL", "SB\x7f", std::nullopt, std::nullopt, std::nullopt},
    {"right-to-left override", "沈\u202e舟孤", std::nullopt, std::nullopt, std::nullopt},
    {"left-to-right mark", "沈\u200e孤舟", std::nullopt, std::nullopt, std::nullopt},
    {"right-to-left mark", "沈\u200f孤舟", std::nullopt, std::nullopt, std::nullopt},
    {"Arabic letter mark", "沈\u061c孤舟", std::nullopt, std::nullopt, std::nullopt},
    {"isolate", "\u2066沈孤舟\u2069", std::nullopt, std::nullopt, std::nullopt},
    {"line separator", "沈\u2028孤舟", std::nullopt, std::nullopt, std::nullopt},
    {"broken UTF-8", "沈\xe5\xaf", std::nullopt, std::nullopt, std::nullopt},
    {"overlong NUL",
     "S\xc0\x80"
     "B",
     std::nullopt, std::nullopt, std::nullopt},
    {"ten characters", "霜雨江湖一剑寒光照州", "霜雨江湖一剑寒光照州", "霜雨江湖一剑寒光照州",
     "霜雨江湖一剑寒光"},
    {"eleven characters", "霜雨江湖一剑寒光照九州", std::nullopt, "霜雨江湖一剑寒光照九", "霜雨江湖一剑寒光"},
    // A control character past what the field keeps never reaches the name.
    {"control past the cut", "霜雨江湖一剑寒光照九\x01", std::nullopt, "霜雨江湖一剑寒光照九",
     "霜雨江湖一剑寒光"},
    {"blank", "   ", std::nullopt, "   ", std::nullopt},
    {"empty", "", std::nullopt, std::nullopt, std::nullopt},
    {"emoji", "🐉龙吟", "🐉龙吟", "🐉龙吟", "🐉龙吟"},
};

TEST(TypedNames, OneRuleForEveryNameField) {
    TestGame g;
    g.start();
    g.player().set("save_slot", 1);
    g.gm().new_game();
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);

        const NicknameCheck created = check_nickname(g.game().sensitive_word_manager(), c.typed);
        EXPECT_EQ(created.ok, c.creation.has_value());
        if (c.creation) {
            EXPECT_EQ(created.nickname, *c.creation);
        }

        PlayerRecord shop_owner;
        OwnShop shop(shop_owner);
        const OwnShop::Naming named =
            shop._on_confirm_name(c.typed, [](const std::string&) { return false; });
        EXPECT_EQ(named == OwnShop::Naming::Named, c.shop.has_value());
        if (c.shop) {
            EXPECT_EQ(shop_owner["shop_name"], *c.shop);
        } else {
            EXPECT_FALSE(shop_owner.contains("shop_name"));
        }

        g.player().set("nickname", "旧名");
        g.player().set("silver", 1000);
        g.log().clear();
        const RenameResult renamed = rename_hero(g.gm(), g.game().sensitive_word_manager(), g.log(), c.typed);
        EXPECT_EQ(renamed == RenameResult::Renamed, c.rename.has_value());
        EXPECT_EQ(g.player()["nickname"], c.rename.value_or("旧名"));
        EXPECT_EQ(get_int(g.player(), "silver"), c.rename ? 900 : 1000) << "a refused name costs nothing";
    }
}

// A refused name in the shop or the safe house shows the banned-word popup as a listed
// word does, so the player is told why.
TEST(TypedNames, ControlCharactersAreRefusedAsABannedWordIs) {
    TestGame g;
    g.start();
    g.player().set("save_slot", 1);
    g.gm().new_game();
    g.player().set("silver", 1000);
    const std::string typed = "S\x01"
                              "B";
    EXPECT_EQ(check_nickname(g.game().sensitive_word_manager(), typed).message, NICKNAME_BANNED);
    PlayerRecord owner;
    EXPECT_EQ(OwnShop(owner)._on_confirm_name(typed, {}), OwnShop::Naming::Banned);
    EXPECT_EQ(rename_hero(g.gm(), g.game().sensitive_word_manager(), g.log(), typed), RenameResult::Refused);
}

} // namespace
} // namespace sy
