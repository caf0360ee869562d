// The journey panel's rules: chapter states, act rows and where an act press leads.
#include <gtest/gtest.h>

#include "game/story/journey_panel.h"
#include "game/story/story_fixture.h"

namespace sy {
namespace {

using test::StoryFixture;

// Each act holds a single scene, so one advance_scene() moves the story into the next act. With no
// unlock_condition the chapter is open from level 1.
const char* kOpen = R"({"chapter_id": "open", "title": "第一章 山雨",
  "scenes": [{"id": "a", "act": "第1幕", "act_title": "雨夜", "text": "a"},
             {"id": "b", "act": "第2幕", "act_title": "渡口", "text": "b"},
             {"id": "c", "act": "第3幕", "act_title": "归来", "text": "c"}]})";
const char* kHigh = R"({"chapter_id": "high", "title": "第二章 远行",
  "unlock_condition": {"type": "player_level", "value": 20},
  "scenes": [{"id": "x", "act": "第1幕", "act_title": "启程", "text": "x"}]})";
// With neither a title nor an act, this chapter covers two fallbacks: its id stands in for the
// title, and it has no act rows.
const char* kUntitled = R"({"chapter_id": "bare", "scenes": [{"id": "y", "text": "y"}]})";

// Chapter files are written before load(), which reads them. The helpers fetch the story progress
// anew on each call, so they show the state at that moment; a progress value kept by a test stays
// as it was when taken.
struct Journey : ::testing::Test {
    StoryFixture f;
    void SetUp() override {
        f.chapter("a_open.json", kOpen);
        f.chapter("b_high.json", kHigh);
        f.chapter("c_bare.json", kUntitled);
        f.g.gm().new_game();
        f.load();
    }
    std::vector<JourneyChapter> chapters() { return journey_chapters(f.sm(), f.sm().get_story_progress()); }
    JourneyChapter chapter(const std::string& id) {
        for (const JourneyChapter& c : chapters())
            if (c.id == id) return c;
        // The failure is recorded without stopping the test, so the caller goes on with an empty
        // chapter.
        ADD_FAILURE() << "no chapter " << id;
        return {};
    }
    std::vector<std::string> rows(const std::string& id) {
        std::vector<std::string> out;
        for (const JourneyAct& a : journey_acts(f.sm(), chapter(id), f.sm().get_story_progress()))
            out.push_back(a.text);
        return out;
    }
};

TEST_F(Journey, StatesOfNeverPlayedChapters) {
    const auto all = chapters();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_STREQ(chapter("open").state_line(), "[未开始]");
    EXPECT_STREQ(chapter("high").state_line(), "[未解锁]");
    EXPECT_EQ(chapter("bare").title, "bare"); // no title: the id
    EXPECT_EQ(journey_locked_reason(f.sm(), "high"), "需要等级达到20级");
    EXPECT_EQ(rows("open"), (std::vector<std::string>{"    第1幕 雨夜", "    第2幕 渡口 [未解锁]",
                                                      "    第3幕 归来 [未解锁]"}));
    EXPECT_TRUE(rows("bare").empty());

    EXPECT_EQ(journey_act_press(f.sm(), "open", "第1幕").outcome, JourneyPress::Start);
    EXPECT_EQ(journey_act_press(f.sm(), "open", "第2幕").outcome, JourneyPress::ActLockedHint);
    // The chapter's lock is judged before the act's: even the first act of a locked chapter gives
    // the unlock hint, with the same reason text as journey_locked_reason().
    const JourneyPressResult locked = journey_act_press(f.sm(), "high", "第1幕");
    EXPECT_EQ(locked.outcome, JourneyPress::UnlockHint);
    EXPECT_EQ(locked.message, "需要等级达到20级");
}

TEST_F(Journey, ChapterUnderWayResumesFromAnyOpenAct) {
    ASSERT_TRUE(f.sm().start_from_act("open", "第1幕"));
    // The progress is read after this step, so act 2 counts as under way and act 3, not yet
    // reached, stays locked.
    f.sm().advance_scene(); // now in 第2幕
    const json progress = f.sm().get_story_progress();
    EXPECT_STREQ(chapter("open").state_line(), "[进行中]");
    EXPECT_EQ(rows("open")[1], "    第2幕 渡口 [进行中]");
    const std::vector<JourneyAct> acts = journey_acts(f.sm(), chapter("open"), progress);
    EXPECT_TRUE(acts[1].pressable());
    // An act behind the cursor shows as done once the story marks it, and open until then.
    EXPECT_EQ(acts[0].kind,
              f.sm().is_act_completed("open", "第1幕") ? JourneyActKind::Done : JourneyActKind::Open);
    EXPECT_EQ(acts[2].kind, JourneyActKind::Locked);
    EXPECT_TRUE(journey_resumes_saved(progress, "open"));
    EXPECT_FALSE(journey_resumes_saved(progress, "high"));
}

TEST_F(Journey, CompletedChapterShowsEveryActDoneAndSendsToRecall) {
    // The save names only the finished chapter and no finished acts, so the Done state of its rows
    // must follow from the chapter itself. Such rows cannot be pressed, and a press passed in
    // directly yields a hint instead of a start.
    f.sm().load_save_data({{"completed_chapters", {"open"}}});
    EXPECT_STREQ(chapter("open").state_line(), "[已通关]");
    for (const JourneyAct& a : journey_acts(f.sm(), chapter("open"), f.sm().get_story_progress())) {
        EXPECT_EQ(a.kind, JourneyActKind::Done) << a.act;
        EXPECT_FALSE(a.pressable());
    }
    EXPECT_EQ(journey_act_press(f.sm(), "open", "第2幕").outcome, JourneyPress::CompletedHint);
}

} // namespace
} // namespace sy
