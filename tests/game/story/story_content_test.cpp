/*
 * Checks the shipped story in two ways: it inspects the loaded JSON for broken links, unknown
 * speakers and effects, length and gating, then plays both chapters through the story manager to
 * their end. Each test, and each run of the playthrough, builds its own game and calls
 * init_systems() before asking for story data, so no progress carries over. A failure here can
 * therefore come from an edit to the content as well as to the code.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "game/story/story_fixture.h"
#include "platform/text.h"

namespace sy {
namespace {

using test::TestGame;

// An effect type used in a chapter but absent from this set fails the content test, so a new type
// has to be added here too.
const std::set<std::string> kEffectTypes = {"set_flag",        "add_item",    "play_sound", "fade_to_black",
                                            "fade_from_black", "flash_white", "long_black"};

// The shipped story: both chapters load and every link in them holds.
TEST(StoryContent, ShippedChaptersAreWellFormed) {
    TestGame g;
    StoryManager& sm = g.game().story_manager();
    sm.init_systems();
    EXPECT_FALSE(g.log().has_errors());

    const json& characters = sm.character_table();
    ASSERT_TRUE(characters.contains("narrator"));
    for (auto it = characters.begin(); it != characters.end(); ++it) {
        SCOPED_TRACE(it.key());
        EXPECT_TRUE(it->is_object());
        // regex_match needs the whole text to fit: "#A0b1C2" passes, while a three-digit colour or
        // one with an alpha pair fails.
        EXPECT_TRUE(std::regex_match(get_text(*it, "color"), std::regex("#[0-9A-Fa-f]{6}")));
    }

    const struct {
        const char* id;
        const char* title_prefix;
    } chapters[] = {{"chapter_01", "第一章 "}, {"chapter_02", "第二章 "}};
    for (const auto& c : chapters) {
        SCOPED_TRACE(c.id);
        const json& chapter = sm.get_chapter_info(c.id);
        ASSERT_FALSE(chapter.empty());
        EXPECT_EQ(get_text(chapter, "title").rfind(c.title_prefix, 0), 0u);

        const json& scenes = get_list(chapter, "scenes");
        // The ids are gathered in a pass of their own, since a "next" may point to a scene further
        // down the list.
        std::set<std::string> ids;
        for (const json& s : scenes) {
            if (has_key(s, "id")) ids.insert(get_text(s, "id"));
        }
        std::set<std::string> acts_seen;
        for (const json& s : scenes) {
            SCOPED_TRACE(get_text(s, "text"));
            // A scene without a speaker falls to the narrator, which is why the table must contain
            // that entry.
            EXPECT_TRUE(characters.contains(get_text(s, "speaker", "narrator"))) << get_text(s, "speaker");
            const std::string act = get_text(s, "act");
            // insert().second is true only when an act name is first met, so the title is required
            // on an act's opening scene and may be left out on later ones.
            if (!act.empty() && acts_seen.insert(act).second) {
                EXPECT_FALSE(get_text(s, "act_title").empty());
            }
            if (has_key(s, "next")) {
                EXPECT_TRUE(ids.count(get_text(s, "next")));
            }
            for (const json& e : get_list(s, "effects")) {
                EXPECT_TRUE(kEffectTypes.count(get_text(e, "type")));
            }
            if (has_key(s, "choices")) {
                // A "choices" key with an empty list would stop the player with nothing to pick; a
                // scene without choices must leave the key out.
                ASSERT_FALSE(get_list(s, "choices").empty());
                for (const json& ch : get_list(s, "choices")) {
                    EXPECT_FALSE(get_text(ch, "text").empty());
                    if (has_key(ch, "next")) {
                        EXPECT_TRUE(ids.count(get_text(ch, "next"))) << get_text(ch, "next");
                    }
                    for (const json& e : get_list(ch, "effects")) {
                        EXPECT_TRUE(kEffectTypes.count(get_text(e, "type")));
                    }
                }
            }
        }
    }
}

// The opening is read before a profession is chosen, in one to three minutes.
TEST(StoryContent, OpeningFitsCharacterCreation) {
    TestGame g;
    StoryManager& sm = g.game().story_manager();
    sm.init_systems();
    const json& chapter = sm.get_chapter_info("chapter_01");
    const json& scenes = get_list(chapter, "scenes");
    EXPECT_GE(scenes.size(), 20u);
    EXPECT_LE(scenes.size(), 60u);
    EXPECT_FALSE(has_key(chapter, "unlock_condition"));
    std::size_t chars = 0;
    for (const json& s : scenes) {
        // Code points are counted, not bytes: a common Chinese character takes three bytes in
        // UTF-8, which would triple the estimated time.
        chars += code_point_count(get_text(s, "text"));
        EXPECT_EQ(get_text(s, "text").find("xxx"), std::string::npos) << "no profession exists yet";
    }
    const double acts = static_cast<double>(sm.get_chapter_acts("chapter_01").size());
    // For example, 1000 code points in 3 acts give 50 + 6.4 + 13.8 = 70.2 s, inside the limits.
    // Adding an act costs as much time as 92 more characters.
    const double seconds = static_cast<double>(chars) * 0.05 + 6.4 + acts * 4.6;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 150.0) << "typing alone, before the player's taps";
}

// The second chapter: several acts, choices that set flags and jump, and a level gate.
TEST(StoryContent, SecondChapterBranchesAndIsGated) {
    TestGame g;
    StoryManager& sm = g.game().story_manager();
    sm.init_systems();
    const json acts = sm.get_chapter_acts("chapter_02");
    EXPECT_GE(acts.size(), 3u);
    EXPECT_LE(acts.size(), 5u);
    // The level is changed on the running game and the gate asked again, so the answer must follow
    // the player's current level. Any threshold from 2 to 30 satisfies both checks.
    g.player().set("level", 1);
    EXPECT_FALSE(get_bool(sm.can_start_chapter("chapter_02"), "can_start"));
    g.player().set("level", 30);
    EXPECT_TRUE(get_bool(sm.can_start_chapter("chapter_02"), "can_start"));

    // Counts choices that both set a flag and jump. Several flags on one choice still count once,
    // and a flag without a "next" does not count.
    int flagging_jumps = 0;
    for (const json& s : get_list(sm.get_chapter_info("chapter_02"), "scenes")) {
        for (const json& ch : get_list(s, "choices")) {
            bool sets_flag = false;
            for (const json& e : get_list(ch, "effects"))
                sets_flag |= get_text(e, "type") == "set_flag";
            if (sets_flag && has_key(ch, "next")) ++flagging_jumps;
        }
    }
    EXPECT_GE(flagging_jumps, 4);
}

// Walking every choice of both chapters reaches the end and closes every act on the way.
TEST(StoryContent, EveryBranchPlaysToTheEnd) {
    for (const char* id : {"chapter_01", "chapter_02"}) {
        // One run takes the first option at each choice and the other the second, so each choice
        // met needs at least two options.
        for (int pick = 0; pick < 2; ++pick) {
            SCOPED_TRACE(std::string(id) + " choice " + std::to_string(pick));
            TestGame g;
            StoryManager& sm = g.game().story_manager();
            sm.init_systems();
            bool ended = false;
            // The handler writes to ended by reference; declared after it, the connection is
            // destroyed first.
            auto c = connect_scoped(sm.story_ended, [&](const std::string&) { ended = true; });
            ASSERT_TRUE(sm.start_chapter(id));
            // The cap turns a loop of "next" links into a failed check on ended instead of a test
            // that never finishes.
            for (int step = 0; step < 500 && !ended; ++step) {
                if (has_key(sm.get_current_scene(), "choices")) {
                    sm.select_choice(pick);
                } else {
                    sm.advance_scene();
                }
            }
            EXPECT_TRUE(ended);
            EXPECT_TRUE(sm.has_completed_chapter(id));
            EXPECT_EQ(sm.get_completed_acts(id).size(), sm.get_chapter_acts(id).size());
        }
    }
}

} // namespace
} // namespace sy
