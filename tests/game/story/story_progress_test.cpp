/*
 * Checks how the story's flags, completed chapters and cursor (chapter and scene index) travel
 * between a StoryManager, the progress file of a save slot and the save section. load_save_data
 * puts the section in first and load_progress then merges the file over it, so the tests follow
 * that order when both are present. Files are written straight into the fixture's storage or read
 * back from it, which lets a test set up old, odd or missing progress. Tests that set no slot work
 * on the file of slot 1.
 */
#include <gtest/gtest.h>

#include "game/story/story_fixture.h"

namespace sy {
namespace {

using test::StoryFixture;

// The scenes have the indexes a 0, b 1, c 2 and d 3. Act 第3幕 holds two of them, so a cursor can
// also stand in the middle of an act.
const char* kThreeActs = R"({
  "chapter_id": "tri", "title": "第二章 三幕",
  "scenes": [
    {"id": "a", "act": "第1幕", "act_title": "一", "text": "a"},
    {"id": "b", "act": "第2幕", "act_title": "二", "text": "b"},
    {"id": "c", "act": "第3幕", "act_title": "三", "text": "c"},
    {"id": "d", "act": "第3幕", "text": "d"}
  ]})";

const char* kFile1 = "saves/story_progress_slot_1.json";

json read_progress(StoryFixture& f, const std::string& rel) {
    auto parsed = parse_json(f.g.read_user(rel));
    // Text that cannot be parsed becomes a null json, so a comparison with an expected object
    // fails normally and no empty result is dereferenced.
    return parsed ? *parsed : json();
}

TEST(StoryProgress, SaveMarksEarlierActsAndTheFileResumesTheCursor) {
    StoryFixture f;
    f.chapter("tri.json", kThreeActs);
    f.load();
    StoryManager& sm = f.sm();
    // Starting at an act marks nothing by itself. The two marks expected below come from
    // save_progress, which closes the acts before the cursor's act but leaves act 第3幕 open.
    sm.start_from_act("tri", "第3幕");
    sm.advance_scene(); // scene d
    ASSERT_TRUE(sm.save_progress());
    EXPECT_EQ(sm.get_completed_acts("tri"), (json{"第1幕", "第2幕"}));
    EXPECT_TRUE(f.g.log().contains("剧情进度已保存: 章节=tri, 场景索引=3, 槽位=1"));

    const json file = read_progress(f, kFile1);
    EXPECT_EQ(get_text(file, "current_chapter"), "tri");
    EXPECT_EQ(get_int(file, "current_scene_index"), 3);

    // A fresh run of the same slot picks the file up.
    StoryFixture next;
    next.chapter("tri.json", kThreeActs);
    // The second fixture has its own storage, so the copied file is all the progress it receives.
    // What it resumes cannot come from the first manager's memory.
    next.g.write_user(kFile1, f.g.read_user(kFile1));
    auto& probe = next.load();
    ASSERT_TRUE(next.sm().load_progress());
    EXPECT_EQ(next.sm().current_chapter(), "tri");
    EXPECT_EQ(next.sm().current_scene_index(), 3);
    EXPECT_TRUE(probe.events.empty()) << "loading shows nothing until the overlay resumes";
    // Resuming is a separate step: load_progress sets the cursor, and this call shows the scene it
    // points to.
    next.sm()._show_current_scene();
    EXPECT_EQ(probe.last_scene(), "d");
}

TEST(StoryProgress, SaveWithNothingRunningWritesAnEmptyCursor) {
    StoryFixture f;
    f.load();
    ASSERT_TRUE(f.sm().save_progress());
    const json file = read_progress(f, kFile1);
    // With nothing running all four fields are still written. The cursor is stored as an empty
    // chapter with index -1, not left out.
    EXPECT_EQ(file, (json{{"story_flags", json::object()},
                          {"completed_chapters", json::array()},
                          {"current_chapter", ""},
                          {"current_scene_index", -1}}));
}

TEST(StoryProgress, NoFileLeavesTheSaveSectionInPlace) {
    StoryFixture f;
    f.load();
    // No chapter "x" is loaded here. The section is taken as it stands, and a failed load_progress
    // must not clear or change it.
    f.sm().load_save_data(
        {{"completed_chapters", {"chapter_01"}}, {"current_chapter", "x"}, {"current_scene_index", 2}});
    EXPECT_FALSE(f.sm().load_progress());
    EXPECT_TRUE(f.g.log().contains("没有找到剧情进度存档 (槽位 1)"));
    EXPECT_EQ(f.sm().current_chapter(), "x");
    EXPECT_EQ(f.sm().get_completed_chapters(), json{"chapter_01"});
}

TEST(StoryProgress, EndingAChapterWritesTheFileOutsideRecall) {
    StoryFixture f;
    f.chapter("tri.json", kThreeActs);
    f.load();
    // A recall ends without writing, so the check that follows finds no file at all. The normal
    // run after it is what creates one.
    f.sm().start_from_act("tri", "第3幕", true);
    f.sm().end_chapter();
    EXPECT_FALSE(f.g.storage().exists(kFile1)) << "a recall leaves the file alone";

    f.sm().start_chapter("tri");
    f.sm().end_chapter();
    const json file = read_progress(f, kFile1);
    EXPECT_EQ(get_list(file, "completed_chapters"), json{"tri"});
    // The file is written with the cursor already reset, so a later load does not resume inside
    // the chapter just completed.
    EXPECT_EQ(get_text(file, "current_chapter"), "");
    EXPECT_EQ(get_int(file, "current_scene_index"), -1);
}

// A progress file older than the slot file never takes completion back.
TEST(StoryProgress, LoadMergesCompletionInsteadOfRegressing) {
    StoryFixture f;
    f.chapter("tri.json", kThreeActs);
    // The older side: one act that the save section also has, one it lacks, and a cursor inside
    // "tri", which the section already lists as completed.
    f.g.write_user(kFile1, R"({
        "story_flags": {"completed_acts_tri": ["第1幕", "第0幕"], "mood": "old", "only_file": 1},
        "completed_chapters": ["chapter_01"],
        "current_chapter": "tri", "current_scene_index": 1})");
    f.load();
    StoryManager& sm = f.sm();
    sm.load_save_data(
        {{"story_flags", {{"completed_acts_tri", {"第1幕", "第2幕", "第3幕"}}, {"mood", "new"}, {"mine", 2}}},
         {"completed_chapters", {"tri"}},
         {"current_chapter", ""},
         {"current_scene_index", -1}});
    ASSERT_TRUE(sm.load_progress());
    // The result is a union: the section's entries come first and the file's new ones are
    // appended.
    EXPECT_EQ(sm.get_completed_chapters(), (json{"tri", "chapter_01"}));
    // The file's 第1幕 is already present and is dropped, while 第0幕 is new and goes to the end. Act
    // lists are merged in this way although they are stored among the flags, where the file's
    // value otherwise replaces the section's.
    EXPECT_EQ(sm.get_completed_acts("tri"), (json{"第1幕", "第2幕", "第3幕", "第0幕"}));
    EXPECT_EQ(sm.get_story_flag("mood"), json("old")) << "the file's other flags win";
    EXPECT_EQ(sm.get_story_flag("mine"), json(2));
    EXPECT_EQ(sm.get_story_flag("only_file"), json(1));
    EXPECT_EQ(sm.current_chapter(), "") << "a cursor inside a finished chapter is stale";
    EXPECT_EQ(sm.current_scene_index(), -1);
}

TEST(StoryProgress, FileCursorWinsWhileItsChapterIsUnfinished) {
    StoryFixture f;
    f.chapter("tri.json", kThreeActs);
    // The index is written as a real number on purpose: 1.0 has to be read as 1.
    f.g.write_user(kFile1, R"({"current_chapter": "tri", "current_scene_index": 1.0})");
    f.load();
    f.sm().load_save_data({{"current_chapter", "tri"}, {"current_scene_index", 3}});
    ASSERT_TRUE(f.sm().load_progress());
    // Both sources name the same unfinished chapter, so the file's index 1 beats the section's 3.
    EXPECT_EQ(f.sm().current_scene_index(), 1);
}

TEST(StoryProgress, ProgressPrefersTheCursorThenAnUnfinishedFile) {
    StoryFixture f;
    f.chapter("tri.json", kThreeActs);
    f.g.write_user(kFile1, R"({"story_flags": {"seen_file": true}, "completed_chapters": ["old"],
                               "current_chapter": "tri", "current_scene_index": 2})");
    f.load();
    StoryManager& sm = f.sm();

    // No chapter is running, so the answer comes from the file. The call is more than a query: it
    // also merges the file's flags and completed chapters.
    EXPECT_EQ(sm.get_story_progress(), (json{{"chapter", "tri"}, {"scene_index", 2}}));
    EXPECT_EQ(sm.get_story_flag("seen_file"), json(true)) << "the file is merged";
    EXPECT_TRUE(sm.has_completed_chapter("old"));
    EXPECT_EQ(sm.current_chapter(), "") << "the cursor does not move";

    sm.start_chapter("tri");
    // The file still says index 2, but the running chapter's own cursor at 0 goes first.
    EXPECT_EQ(sm.get_story_progress(), (json{{"chapter", "tri"}, {"scene_index", 0}}));
    sm.exit_chapter();

    // A completed chapter running again reports the file, and a file naming a completed
    // chapter reports nothing and merges nothing.
    sm.load_save_data({{"completed_chapters", {"tri"}}});
    sm.start_chapter("tri");
    EXPECT_EQ(sm.get_story_progress(), (json{{"chapter", ""}, {"scene_index", -1}}));
    // The file holds true for this flag. Setting it to false makes an unwanted merge visible,
    // because a merge would turn it back to true.
    sm.set_story_flag("seen_file", false);
    sm.exit_chapter();
    EXPECT_EQ(sm.get_story_progress(), (json{{"chapter", ""}, {"scene_index", -1}}));
    EXPECT_EQ(sm.get_story_flag("seen_file"), json(false));
}

TEST(StoryProgress, SlotNumberIsAWholeNumberFromOneToFive) {
    struct Case {
        json slot;
        const char* file; // "" when nothing may be written
    };
    // The slot number becomes part of a file name, so anything but a whole number from 1 to 5 is
    // refused, the path-like string included. A real number passes when it is whole, as 2.0 does.
    const Case cases[] = {
        {json(3), "saves/story_progress_slot_3.json"},
        {json(2.0), "saves/story_progress_slot_2.json"},
        {json(nullptr), ""},
        {json("2"), ""},
        {json("../../x"), ""},
        {json(0), ""},
        {json(6), ""},
        {json(-1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot.dump());
        StoryFixture f;
        f.load();
        f.g.player().set("save_slot", c.slot);
        const bool expect_write = std::string(c.file) != "";
        EXPECT_EQ(f.sm().save_progress(), expect_write);
        if (expect_write) {
            EXPECT_TRUE(f.g.storage().exists(c.file));
        }
        // Runs after the save in the same storage, so loading succeeds exactly for the rows that
        // wrote a file.
        EXPECT_EQ(f.sm().load_progress(), expect_write);
        EXPECT_TRUE(f.g.storage().list("saves").size() == (expect_write ? 1u : 0u)) << "no stray file";
    }
}

// Leaving a chapter for the map keeps the place in the file, ends the chapter unfinished
// and puts the hero in the village, whatever zone the record named before.
TEST(StoryProgress, LeavingForExplorationSavesEndsAndMovesTheHero) {
    StoryFixture f;
    f.chapter("tri.json", kThreeActs);
    auto& probe = f.load();
    StoryManager& sm = f.sm();
    f.g.player().set("current_zone", "霜雨城");
    sm.start_from_act("tri", "第2幕");
    // Drops the events of the start, so that the list below holds just what leaving produces.
    probe.clear();
    sm.leave_for_exploration();

    EXPECT_FALSE(sm.is_story_playing());
    EXPECT_FALSE(sm.has_completed_chapter("tri"));
    EXPECT_EQ(probe.events, std::vector<std::string>{"ended:tri"});
    EXPECT_EQ(get_text(f.g.player(), "current_zone"), "烟花村");
    const json file = read_progress(f, kFile1);
    EXPECT_EQ(get_text(file, "current_chapter"), "tri");
    // The chapter has ended, yet the file keeps index 1. The place is therefore saved while the
    // cursor still stands in the scene; a save after the ending would lose it.
    EXPECT_EQ(get_int(file, "current_scene_index"), 1);
    // The save inside the call marks the act before the cursor, as a direct save_progress does.
    EXPECT_EQ(get_list(get_object(file, "story_flags"), "completed_acts_tri"), (json{"第1幕"}));
}

TEST(StoryProgress, SaveSectionReadsTypedFieldsAndKeepsAbsentOnes) {
    StoryFixture f;
    f.load();
    StoryManager& sm = f.sm();
    sm.load_save_data({{"story_flags", {{"a", 1}}},
                       {"completed_chapters", {"c1"}},
                       {"current_chapter", "c2"},
                       {"current_scene_index", 4.7}});
    // A fractional index is cut, not rounded: 4.7 becomes 4.
    EXPECT_EQ(sm.current_scene_index(), 4);
    sm.load_save_data({{"current_scene_index", 1}});
    EXPECT_EQ(sm.current_chapter(), "c2") << "absent fields stay";
    EXPECT_EQ(sm.get_completed_chapters(), json{"c1"});

    // A field that is present with the wrong type is reset: the flags become an empty object and
    // the chapter an empty string. The list is filtered instead: the number 7 and the second "c1"
    // go, and "c1" and "c3" stay. The index is absent and keeps its 1.
    sm.load_save_data(
        {{"story_flags", "broken"}, {"completed_chapters", {"c1", 7, "c1", "c3"}}, {"current_chapter", 5}});
    EXPECT_EQ(sm.get_save_data(), (json{{"story_flags", json::object()},
                                        {"completed_chapters", {"c1", "c3"}},
                                        {"current_chapter", ""},
                                        {"current_scene_index", 1}}));
    // A section that is not an object is ignored as a whole and resets nothing.
    sm.load_save_data(json("nonsense"));
    EXPECT_EQ(sm.get_completed_chapters(), (json{"c1", "c3"}));
    EXPECT_TRUE(f.g.log().contains("加载story_flags: "));
}

} // namespace
} // namespace sy
