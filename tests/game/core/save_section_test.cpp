// A service's state saved in the slot file through a section registered with the saves.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/save_section.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// A section as a new service would add it: it keeps one value and notes what each load
// handed it, with what the game looked like at that moment.
struct LedgerSection final : SaveSection {
    json state = {{"coins", 7}, {"note", "ok"}};
    struct Loaded {
        std::optional<json> section;
        json nickname;
        json bounty_faction;
        json farming_data;
    };
    std::vector<Loaded> loads;
    Game* game = nullptr;

    std::string_view key() const override { return "ledger_data"; }
    std::string_view label() const override { return "账本"; }
    std::span<const SectionMember> members() const override { return MEMBERS; }
    json save() const override { return state; }
    void load(const json* section) override {
        Loaded l;
        if (section) l.section = *section;
        l.nickname = game->player()["nickname"];
        l.bounty_faction = game->bounty_system().player_faction_data.value("current_faction", json());
        l.farming_data = game->player()["farming_data"];
        loads.push_back(std::move(l));
    }

    static constexpr SectionMember MEMBERS[] = {{"coins", SavedKind::Number}};
};

struct Ledger {
    LedgerSection ledger;
    TestGame g;
    Ledger() {
        ledger.game = &g.game();
        g.game().save_manager().add_section(ledger);
        g.start();
        g.gm().new_game();
        g.player().set("save_slot", 1);
        g.player().set("nickname", "账房");
        g.game().bounty_system().player_faction_data["current_faction"] = "非自由";
    }
    SaveManager& sm() { return g.game().save_manager(); }
    json file() { return *parse_json(g.read_user(SaveManager::slot_file(1))); }
    void write(const json& f) { g.write_user(SaveManager::slot_file(1), f.dump(2)); }
};

TEST(SaveSectionRegistered, IsSavedUnderItsKeyBesideTheOthers) {
    Ledger l;
    ASSERT_TRUE(l.sm().save_game(1, l.g.player()));
    const json f = l.file();
    EXPECT_EQ(f["ledger_data"], l.ledger.state);
    for (const char* key : {"version", "timestamp", "player_data", "game_data", "story_data", "bounty_data",
                            "abyss_data", "farming_data"})
        EXPECT_TRUE(f.contains(key)) << key;

    // Each save takes the section as it stands, the background one too.
    l.ledger.state["coins"] = 8;
    l.sm().save_game_in_background(1, l.g.player());
    l.g.settle_saves();
    EXPECT_EQ(l.file()["ledger_data"]["coins"], 8);
}

// The load hands the section back after the hero record and the sections added before it.
TEST(SaveSectionRegistered, LoadsAfterTheRecordAndTheEarlierSections) {
    Ledger l;
    ASSERT_TRUE(l.sm().save_game(1, l.g.player()));
    json f = l.file();
    f["player_data"]["nickname"] = "读档者";
    f["bounty_data"]["current_faction"] = "自由";
    l.write(f);
    l.g.player().set("nickname", "别人");

    ASSERT_FALSE(l.sm().load_game(1).empty());
    ASSERT_EQ(l.ledger.loads.size(), 1u);
    const auto& seen = l.ledger.loads[0];
    ASSERT_TRUE(seen.section.has_value());
    EXPECT_EQ(*seen.section, l.ledger.state);
    EXPECT_EQ(seen.nickname, "读档者");
    EXPECT_EQ(seen.bounty_faction, "自由");
    EXPECT_EQ(seen.farming_data, f["farming_data"]);
}

// What the file lacks or holds wrongly reaches the section as nothing, and the save list
// names it with the section's own label.
TEST(SaveSectionRegistered, MissingOrMistypedPartsReachItAsNothing) {
    Ledger l;
    ASSERT_TRUE(l.sm().save_game(1, l.g.player()));
    const json good = l.file();

    struct Case {
        const char* what;
        json section; // null: left out of the file
        std::optional<json> handed;
        std::vector<std::string> skipped;
    };
    const Case cases[] = {
        {"absent", json(), std::nullopt, {}},
        {"not an object", json::array({1}), std::nullopt, {"ledger_data"}},
        {"mistyped member", {{"coins", "many"}, {"note", "ok"}}, json{{"note", "ok"}}, {"ledger_data.coins"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json f = good;
        if (c.section.is_null()) {
            f.erase("ledger_data");
        } else {
            f["ledger_data"] = c.section;
        }
        l.write(f);
        EXPECT_EQ(l.sm().skipped_sections(1), c.skipped);
        for (const std::string& part : c.skipped)
            EXPECT_EQ(l.sm().saved_part_label(part), "账本");

        l.ledger.loads.clear();
        l.g.log().clear();
        ASSERT_FALSE(l.sm().load_game(1).empty());
        ASSERT_EQ(l.ledger.loads.size(), 1u);
        EXPECT_EQ(l.ledger.loads[0].section, c.handed);
        for (const std::string& part : c.skipped)
            EXPECT_TRUE(l.g.log().contains(LogLevel::Warning, "存档字段类型错误，已跳过: " + part));
    }
}

} // namespace
} // namespace sy
