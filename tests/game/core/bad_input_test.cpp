// Save fields and content counts that are wrong, huge or oddly typed: logged with their
// key, read with their default or brought into range, never a hang.
#include <gtest/gtest.h>

#include "game/core/save_text.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// A slot file whose hero carries the given fields over a fresh hero.
void write_slot_with(TestGame& g, const json& fields) {
    // The slot is made by a real save of a new hero and then edited. Only the named members of
    // player_data change, so a difference on loading comes from those fields alone. An empty
    // object leaves the saved content as it was.
    g.start();
    g.player().set("save_slot", 1);
    g.gm().new_game();
    // ASSERT_TRUE needs a void function and leaves only that function: when the save fails, the
    // test is marked failed but its own body goes on.
    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));
    json file = *parse_save_text(g.read_user("saves/save_slot_1.dat"));
    for (auto it = fields.begin(); it != fields.end(); ++it)
        file["player_data"][it.key()] = it.value();
    g.write_user("saves/save_slot_1.dat", to_save_text(file));
}

TEST(LoadedHeroFields, WrongTypesAreLoggedWithTheirKey) {
    const struct {
        const char* key;
        json value;
        const char* said;
    } cases[] = {
        {"nickname", 12345, "player_data.nickname 应为文本，实为 number"},
        {"level", "1", "player_data.level 应为数字，实为 string"},
        {"silver", json::array({1}), "player_data.silver 应为数字，实为 array"},
        {"inventory", json::object(), "player_data.inventory 应为列表，实为 object"},
        {"equipment", "无", "player_data.equipment 应为对象，实为 string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TestGame g;
        write_slot_with(g, {{c.key, c.value}});
        // Cleared after the setup, so the line looked for below can only come from load_game.
        g.log().clear();
        ASSERT_FALSE(g.game().save_manager().load_game(1).empty());
        EXPECT_TRUE(g.log().contains(LogLevel::Warning, c.said));
        EXPECT_EQ(g.player()[c.key], c.value) << "the readers take the default; the file keeps its value";
    }
    TestGame g;
    write_slot_with(g, json::object());
    g.log().clear();
    ASSERT_FALSE(g.game().save_manager().load_game(1).empty());
    EXPECT_FALSE(g.log().contains("存档字段类型错误")) << "a fresh hero is all of the right types";
}

TEST(LoadedHeroFields, LevelIsBroughtIntoRange) {
    // The range is 1 to 30. 1e300 lies beyond any 64-bit integer and must still end at 30, while
    // 12.7 loses its fraction and becomes 12 without being logged as a correction.
    const struct {
        json level;
        std::int64_t loaded;
        bool logged;
    } cases[] = {
        {-300000000, 1, true}, {0, 1, true},   {1, 1, false},     {17, 17, false},
        {30, 30, false},       {31, 30, true}, {1e300, 30, true}, {12.7, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level.dump());
        TestGame g;
        write_slot_with(g, {{"level", c.level}});
        g.log().clear();
        ASSERT_FALSE(g.game().save_manager().load_game(1).empty());
        EXPECT_EQ(g.player()["level"], c.loaded);
        EXPECT_EQ(g.log().contains("已修正: player_data.level"), c.logged);
    }
}

// A level far outside the table walks from its nearest end in a handful of steps.
TEST(LevelWalk, ALevelOutsideTheTableNeverHangs) {
    for (std::int64_t level : {std::int64_t{-300000000}, std::int64_t{0}, std::int64_t{1000000}}) {
        SCOPED_TRACE(level);
        TestGame g;
        g.start();
        g.player().set("save_slot", 1);
        g.gm().new_game();
        g.player().set("level", level);
        g.player().set("experience", 0);
        const auto reached = g.gm().add_experience(250);
        if (level < 1) {
            // Each level gained is listed: the walk starts as if from level 1, and 250 experience
            // carries it through 2 to 3.
            EXPECT_EQ(reached, (std::vector<std::int64_t>{2, 3}));
            EXPECT_EQ(g.player()["level"], 3);
        } else {
            EXPECT_TRUE(reached.empty());
            EXPECT_EQ(g.player()["level"], GameManager::MAX_LEVEL);
            // No level can be gained at the top, so the full 250 is kept in stored_experience.
            EXPECT_EQ(g.player()["stored_experience"], 250);
        }
    }
}

TEST(StoryProgressSlot, OnlyAWholeSlotNamesAFile) {
    // A slot counts when its value is whole and from 1 to 5, however JSON writes the number: 2.0
    // works as 2, but 2.5, 6 and the text "2" do not.
    const struct {
        json slot;
        const char* file; // "" when nothing may be written
    } cases[] = {
        {2, "saves/story_progress_slot_2.json"},
        {2.0, "saves/story_progress_slot_2.json"},
        {2.5, ""},
        {0, ""},
        {6, ""},
        {"2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot.dump());
        TestGame g;
        g.start();
        g.player().set("save_slot", c.slot);
        const bool saved = g.game().story_manager().save_progress();
        EXPECT_EQ(saved, *c.file != '\0');
        // Looks at each of the five valid names, so a save under the wrong slot shows as well. The
        // comparison with c.file is by text, and "" matches no name, so in those cases none of the
        // files may exist.
        for (int n = 1; n <= 5; ++n) {
            const std::string rel = "saves/story_progress_slot_" + std::to_string(n) + ".json";
            EXPECT_EQ(g.storage().exists(rel), rel == c.file) << rel;
        }
    }
}

} // namespace
} // namespace sy
