/*
 * Checks how titles are unlocked and where an unlock is recorded: the record's unlocked_titles,
 * the got mark on the codex row, the popup queue, the title_unlocked signal and the save slot. The
 * check reads its rows from the codex, so a test installs them or starts the game before it runs,
 * then shapes the record and calls the check. The direct setter marks a title without queue or
 * write, and the load step copies held titles back to the codex. The last test covers the got
 * lists of the other codex categories.
 */
#include <gtest/gtest.h>

#include "hero_fixture.h"

namespace sy {
namespace {

using test::install_title_rows;
using test::TestGame;

// Reads the mark on the codex row itself, not the record's list, so tests can tell the two apart.
// A name without a row counts as not got.
bool codex_got(TestGame& g, const std::string& name) {
    for (const auto& row : g.game().data_manager().encyclopedia_data["称号"]) {
        if (row["name"] == name) return get_bool(row, "got");
    }
    return false;
}

// Counts the slot writes a title check makes.
struct SaveCounter {
    // The handler captures this, so the counter has to stay where it was built; copying it would
    // leave the handler counting into the first object.
    explicit SaveCounter(TestGame& g)
        : conn(connect_scoped(g.game().save_manager().save_completed, [this](bool, int slot) {
              ++writes;
              last_slot = slot;
          })) {}
    // Declared before conn, so the counts are initialised before the handler is connected and are
    // destroyed after the connection.
    int writes = 0;
    int last_slot = 0;
    Connection conn;
};

// The hub's first check on a new hero unlocks 初入江湖 although its codex row already
// shows it, queues it, tells the listeners and writes the slot once.
TEST(Titles, FirstCheckOfANewHero) {
    TestGame g;
    install_title_rows(g);
    g.gm().new_game();
    g.player().set("save_slot", 2);
    // Connected after new_game, so the counts cover the title checks alone.
    SaveCounter saves(g);
    std::vector<std::string> heard;
    auto conn = connect_scoped(g.gm().title_unlocked, [&](const std::string& t) { heard.push_back(t); });

    EXPECT_EQ(g.gm().check_title_unlock_conditions(), (std::vector<std::string>{"初入江湖"}));
    EXPECT_EQ(g.player()["unlocked_titles"], (json{"初入江湖"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"初入江湖"}));
    EXPECT_TRUE(g.log().contains("称号解锁: 初入江湖"));
    EXPECT_EQ(saves.writes, 1);
    EXPECT_EQ(saves.last_slot, 2);
    EXPECT_TRUE(g.storage().exists("saves/save_slot_2.dat"));
    EXPECT_FALSE(g.player()["encyclopedia_got"].contains("称号")); // rule titles stay out of the got lists

    // Nothing new: no unlock and no write.
    EXPECT_TRUE(g.gm().check_title_unlock_conditions().empty());
    EXPECT_EQ(saves.writes, 1);
    EXPECT_EQ(g.gm().pop_title_from_queue(), "初入江湖");
    // Titles leave the queue oldest first, and an empty queue gives an empty string.
    EXPECT_EQ(g.gm().pop_title_from_queue(), "");
    EXPECT_FALSE(g.gm().has_pending_title_unlock());
}

// Each rule at its threshold and just below it (初入江湖 already held).
TEST(Titles, RulesUnlockAtTheirThresholds) {
    using V = std::vector<std::string>;
    // The thresholds lie in different fields. Defeats and escapes are summed, so 20 + 10 and 30
    // escapes alone both reach 30. Meeting a high threshold also unlocks the lower ones: a
    // potential at 10 gives two titles and floor 150 gives three. The best floor may come from
    // highest_abyss_floor or from abyss_progress. The technique levels of 250 and 240 serve only
    // to put the aura at or below 10000.
    struct Case {
        const char* label;
        json changes;
        V unlocked;
    } cases[] = {
        {"one boss", {{"elite_bosses_defeated", 1}}, {"咸鱼翻身"}},
        {"no boss", {{"elite_bosses_defeated", 0}}, {}},
        {"20 defeats 10 escapes", {{"total_defeats", 20}, {"total_escapes", 10.0}}, {"大侠饶命"}},
        {"29 in all", {{"total_defeats", 20}, {"total_escapes", 9}}, {}},
        {"escapes only", {{"total_escapes", 30}}, {"大侠饶命"}},
        {"first potential", {{"profession_potentials", {{"锦衣内功", 1}}}}, {"初窥门径"}},
        {"potential at 10",
         {{"profession_potentials", {{"审讯拷问", 10.0}, {"锦衣内功", 0}}}},
         {"初窥门径", "略有小成"}},
        {"potentials at 0", {{"profession_potentials", {{"锦衣内功", 0}}}}, {}},
        {"level 30", {{"level", 30}}, {"盖世神功"}},
        {"level 29", {{"level", 29}}, {}},
        {"aura 10000", {{"body_techniques", {{"复原术", 250}}}}, {"返璞归真"}},
        {"aura below", {{"body_techniques", {{"复原术", 240}}}}, {}},
        {"floor 100", {{"highest_abyss_floor", 100}}, {"深渊行者", "深渊领主"}},
        {"floor 49", {{"highest_abyss_floor", 49}}, {}},
        {"abyss best floor",
         {{"abyss_progress", {{"max_floor_ever", 150.0}}}},
         {"深渊行者", "深渊领主", "深渊主宰"}},
    };
    for (const auto& c : cases) {
        // A new game per case, so neither unlocks nor queue entries carry over to the next one.
        TestGame g;
        install_title_rows(g);
        g.gm().new_game();
        g.player().set("unlocked_titles", {"初入江湖"});
        g.player().update(c.changes);
        EXPECT_EQ(g.gm().check_title_unlock_conditions(), c.unlocked) << c.label;
        EXPECT_EQ(g.gm().get_title_unlock_queue(), c.unlocked) << c.label;
        for (const auto& t : c.unlocked)
            EXPECT_TRUE(codex_got(g, t)) << c.label << " " << t;
    }
}

TEST(Titles, TwoUnlocksMakeOneWriteAndTwoQueueEntries) {
    TestGame g;
    install_title_rows(g);
    g.gm().new_game();
    g.player().set("unlocked_titles", {"初入江湖"});
    // One potential at 10 meets two rules in the same check, which must still write the slot once,
    // after both unlocks.
    g.player().set("profession_potentials", {{"锦衣卫魂", 10}});
    SaveCounter saves(g);
    EXPECT_EQ(g.gm().check_title_unlock_conditions(), (std::vector<std::string>{"初窥门径", "略有小成"}));
    EXPECT_EQ(saves.writes, 1);
    EXPECT_EQ(saves.last_slot, 1);
    EXPECT_EQ(g.gm().pop_title_from_queue(), "初窥门径");
    EXPECT_TRUE(g.gm().has_pending_title_unlock());
    EXPECT_EQ(g.gm().pop_title_from_queue(), "略有小成");
}

// The held list decides, not the row's own flag; placeholders and nameless rows never unlock;
// with no title rows nothing unlocks and nothing is written.
TEST(Titles, SkipsHeldPlaceholderAndNamelessRows) {
    TestGame g;
    install_title_rows(g);
    g.gm().new_game();
    json& rows = g.game().data_manager().encyclopedia_data["称号"];
    // The condition text alone would qualify, but a row without a name has nothing to unlock. The
    // string pushed next shows that an entry which is not an object is passed over.
    rows.push_back({{"desc", "获取条件：踏上江湖路"}});
    rows.push_back("not a row");
    // A held list of the wrong type counts as empty and is replaced by a proper list on the
    // unlock.
    g.player().set("unlocked_titles", "broken");
    EXPECT_EQ(g.gm().check_title_unlock_conditions(), (std::vector<std::string>{"初入江湖"}));
    EXPECT_EQ(g.player()["unlocked_titles"], (json{"初入江湖"}));

    TestGame empty;
    empty.gm().new_game();
    SaveCounter saves(empty);
    EXPECT_TRUE(empty.gm().check_title_unlock_conditions().empty());
    EXPECT_EQ(saves.writes, 0);
    // Even without any rows the check leaves the field as an empty list.
    EXPECT_EQ(empty.player()["unlocked_titles"], json::array());
}

// The codex marks are not saved; a slot load marks them again from the record.
TEST(Titles, UnlockedTitlesMarkTheCodexOnLoad) {
    TestGame g;
    install_title_rows(g);
    // Replaces the whole record, as a load would. The name without a row and the number must be
    // ignored without upsetting the valid titles.
    g.player() = json{{"unlocked_titles", {"初入江湖", "咸鱼翻身", "不存在", 5}}};
    EXPECT_FALSE(codex_got(g, "咸鱼翻身"));
    g.gm().apply_unlocked_titles_to_codex();
    EXPECT_TRUE(codex_got(g, "咸鱼翻身"));
    EXPECT_FALSE(codex_got(g, "大侠饶命"));
}

TEST(Titles, SetTitleGotMarksWithoutQueueOrWrite) {
    TestGame g;
    install_title_rows(g);
    g.gm().new_game();
    SaveCounter saves(g);
    EXPECT_FALSE(g.gm().is_title_got("深渊行者"));
    g.gm().set_title_got("深渊行者");
    // The repeated call must not add the title a second time to the list compared below.
    g.gm().set_title_got("深渊行者");
    EXPECT_TRUE(g.gm().is_title_got("深渊行者"));
    EXPECT_TRUE(codex_got(g, "深渊行者"));
    EXPECT_EQ(g.player()["unlocked_titles"], (json{"深渊行者"}));
    EXPECT_FALSE(g.gm().has_pending_title_unlock());
    EXPECT_EQ(saves.writes, 0);
}

// The codex built at start-up carries the condition texts the rules look for.
TEST(Titles, ShippedCodexRows) {
    TestGame g;
    // Builds the real codex, so no rows are installed by hand; a changed condition text there
    // would show up as a missing title below.
    g.start();
    g.gm().new_game();
    g.player().set("profession_potentials", {{"锦衣内功", 10}});
    g.player().set("total_defeats", 30);
    EXPECT_EQ(g.gm().check_title_unlock_conditions(),
              (std::vector<std::string>{"初入江湖", "大侠饶命", "初窥门径", "略有小成"}));
    EXPECT_TRUE(codex_got(g, "略有小成"));
}

TEST(Encyclopedia, GotEntriesAreListedOnce) {
    TestGame g;
    // A got field of the wrong type reads as nothing got, and the first mark replaces it with a
    // map from category to names.
    g.player() = json{{"encyclopedia_got", "broken"}};
    EXPECT_FALSE(g.gm().is_encyclopedia_got("主武器", "绣春刀"));
    g.gm().set_encyclopedia_got("主武器", "绣春刀");
    g.gm().set_encyclopedia_got("主武器", "绣春刀");
    EXPECT_EQ(g.player()["encyclopedia_got"], (json{{"主武器", {"绣春刀"}}}));
    EXPECT_EQ(g.log().count("图鉴解锁: [主武器] 绣春刀"), 1);
    EXPECT_TRUE(g.gm().is_encyclopedia_got("主武器", "绣春刀"));
    // Entries are kept per category, so the same name under another one is not got.
    EXPECT_FALSE(g.gm().is_encyclopedia_got("护盾", "绣春刀"));
}

} // namespace
} // namespace sy
