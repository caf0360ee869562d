/*
 * Drives a StoryManager through small chapters written as JSON text and compares what it reports
 * with the expected order of play. Each test builds its own StoryFixture, usually writes chapter
 * files into it and then calls load(), which returns a probe that collects events such as
 * "scene:a1" or "ended:walk". Chapter files normally have to be written before load(), because the
 * folder is read there; one test writes a file later on purpose to exercise the second read inside
 * start_chapter. State that the probe does not show, such as flags, completed acts and unlocks, is
 * asked from the manager, and the handling of bad input is checked through the log.
 */
#include <gtest/gtest.h>

#include "game/story/story_fixture.h"

namespace sy {
namespace {

using test::StoryFixture;
using Events = std::vector<std::string>;

// Three acts, an act-less interlude, a flag in a scene and a choice with a jump.
const char* kWalk = R"({
  "chapter_id": "walk", "title": "第九章 试走",
  "scenes": [
    {"id": "a1", "act": "第1幕", "act_title": "起", "speaker": "narrator", "text": "一",
     "effects": [{"type": "set_flag", "key": "met", "value": true}, {"type": "fade_from_black", "duration": 0.5}]},
    {"id": "a2", "act": "第1幕", "text": "二"},
    {"id": "mid", "text": "间"},
    {"id": "b1", "act": "第2幕", "act_title": "承", "text": "选",
     "choices": [{"text": "留", "effects": [{"type": "set_flag", "key": "stay", "value": 1}], "next": "c1"},
                 {"text": "走"}]},
    {"id": "b2", "act": "第2幕", "text": "走了"},
    {"id": "c1", "act": "第3幕", "act_title": "转", "text": "终"}
  ]})";

TEST(StoryWalk, ScenesPlayInOrderWithEffectsBeforeTheSceneAndActsClosingAsTheyEnd) {
    StoryFixture f;
    f.chapter("walk.json", kWalk);
    auto& probe = f.load();
    StoryManager& sm = f.sm();

    ASSERT_TRUE(sm.start_chapter("walk"));
    // The comparison covers the whole list, so an extra or misplaced event fails as well as a
    // missing one. The parentheses around the braced list are needed because the preprocessor
    // would otherwise split the macro's arguments at its commas.
    EXPECT_EQ(probe.events,
              (Events{"started:walk", "effect:set_flag", "effect:fade_from_black", "scene:a1"}));
    // The flag keeps the JSON type of the effect's value: true here, and the number 1 for "stay"
    // further down.
    EXPECT_EQ(sm.get_story_flag("met"), json(true));

    sm.advance_scene();
    EXPECT_EQ(probe.last_scene(), "a2");
    EXPECT_FALSE(sm.is_act_completed("walk", "第1幕"));
    sm.advance_scene(); // a step into an act-less scene closes the act
    EXPECT_EQ(probe.last_scene(), "mid");
    EXPECT_TRUE(sm.is_act_completed("walk", "第1幕"));

    probe.clear();
    sm.advance_scene();
    EXPECT_EQ(probe.events, (Events{"scene:b1", "choices:2"}));
    sm.advance_scene(); // a choice scene ignores taps
    // Scene b1 offers choices 0 and 1, so -1 and 2 lie just outside on both sides. Neither may run
    // an effect or move the scene, which leaves the two events already recorded.
    sm.select_choice(-1);
    sm.select_choice(2);
    EXPECT_EQ(probe.events.size(), 2u);

    sm.select_choice(0); // its effect, then the jump into another act
    // The probe was last cleared before b1, so its two events still lead the list. Scene b2 is
    // absent because the choice's "next" goes straight to c1.
    EXPECT_EQ(probe.events, (Events{"scene:b1", "choices:2", "effect:set_flag", "scene:c1"}));
    EXPECT_EQ(sm.get_story_flag("stay"), json(1));
    // Leaving act 第2幕 by a choice's jump closes it although its scene b2 was never shown.
    EXPECT_TRUE(sm.is_act_completed("walk", "第2幕"));

    probe.clear();
    // c1 has index 5, the last one. The step to 6 leaves the list, and that is what ends the
    // chapter, closes its act and writes the log line checked below.
    sm.advance_scene(); // past the last scene
    EXPECT_EQ(probe.events, (Events{"ended:walk"}));
    EXPECT_TRUE(sm.is_act_completed("walk", "第3幕"));
    EXPECT_TRUE(sm.has_completed_chapter("walk"));
    EXPECT_FALSE(sm.is_story_playing());
    // Acts are listed in the order they were closed. The act-less scene "mid" adds no entry.
    EXPECT_EQ(sm.get_completed_acts("walk"), (json{"第1幕", "第2幕", "第3幕"}));
    EXPECT_TRUE(f.g.log().contains("场景索引超出范围，结束章节"));
}

TEST(StoryWalk, AChoiceWithoutNextStepsOnInOrder) {
    StoryFixture f;
    f.chapter("walk.json", kWalk);
    auto& probe = f.load();
    f.sm().start_from_act("walk", "第2幕");
    // The second choice has neither effects nor "next", so play goes on from index 3 to index 4.
    f.sm().select_choice(1);
    EXPECT_EQ(probe.last_scene(), "b2");
    EXPECT_FALSE(f.sm().is_act_completed("walk", "第2幕")) << "b2 is still in the act";
}

// Which act marks a move from the first scene (act 第1幕) leaves behind.
TEST(StoryWalk, ActMarkingFollowsHowTheSceneIsLeft) {
    struct Case {
        const char* name;
        // Spliced into the still open object of the first scene, so a non-empty value has to begin
        // with a comma.
        const char* first_extra; // added to the first scene
        // May hold several scenes separated by commas. The jump rows put a scene "skip" in
        // between, so that reaching "t" proves a jump and not a plain step.
        const char* second;      // the scene after it
        const char* expect_scene;
        bool marked;
    };
    // A plain step closes the act when the next scene has another act or none. A jump differs in
    // one point: a target without an "act" key leaves the act open, while a target whose act is
    // the empty string closes it. A jump to an unknown id falls back to the following scene, but
    // the act stays open even though that scene has no act.
    const Case cases[] = {
        {"step into act-less scene", "", R"({"id": "t", "text": "x"})", "t", true},
        {"step within the act", "", R"({"id": "t", "act": "第1幕", "text": "x"})", "t", false},
        {"step into another act", "", R"({"id": "t", "act": "第2幕", "text": "x"})", "t", true},
        {"jump to scene without act key", R"(, "next": "t")",
         R"({"id": "skip", "act": "第1幕"}, {"id": "t", "text": "x"})", "t", false},
        {"jump to empty act", R"(, "next": "t")",
         R"({"id": "skip", "act": "第1幕"}, {"id": "t", "act": "", "text": "x"})", "t", true},
        {"jump to missing id", R"(, "next": "nowhere")", R"({"id": "t", "text": "x"})", "t", false},
        {"jump within the act", R"(, "next": "t")",
         R"({"id": "skip", "text": "y"}, {"id": "t", "act": "第1幕"})", "t", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFixture f;
        // For the row with the missing id this gives two scenes: "s" in act 第1幕 with "next":
        // "nowhere", then "t" without an act.
        f.chapter("m.json",
                  std::string(R"({"chapter_id": "m", "scenes": [{"id": "s", "act": "第1幕", "text": "a")") +
                      c.first_extra + "}, " + c.second + "]}");
        auto& probe = f.load();
        ASSERT_TRUE(f.sm().start_chapter("m"));
        f.sm().advance_scene();
        EXPECT_EQ(probe.last_scene(), c.expect_scene);
        EXPECT_EQ(f.sm().is_act_completed("m", "第1幕"), c.marked);
        // Checks the log line both ways: present for the missing id, absent in the other rows. The
        // name is wrapped in std::string so that the text is compared and not two pointers.
        EXPECT_EQ(f.g.log().contains("场景不存在: nowhere"), std::string(c.name) == "jump to missing id");
    }
}

TEST(StoryWalk, AJumpToItselfShowsTheSceneAgainWithItsEffects) {
    StoryFixture f;
    f.chapter("loop.json", R"({"chapter_id": "loop", "scenes": [
        {"id": "s", "text": "again", "next": "s", "effects": [{"type": "play_sound"}]}]})");
    auto& probe = f.load();
    f.sm().start_chapter("loop");
    f.sm().advance_scene();
    // "started" appears once, while the effect runs again with the second showing. A jump to the
    // current scene therefore counts as a new entry into it, not as standing still.
    EXPECT_EQ(probe.events,
              (Events{"started:loop", "effect:play_sound", "scene:s", "effect:play_sound", "scene:s"}));
}

TEST(StoryStart, FromActFindsTheActBySpellingOrNumber) {
    StoryFixture f;
    f.chapter("walk.json", kWalk);
    f.load();
    struct Case {
        const char* act;
        std::int64_t index;
    };
    // The scenes of "walk" are numbered from 0: a1 0, a2 1, mid 2, b1 3, b2 4, c1 5. Act 第2幕 thus
    // begins at 3 and act 第3幕 at 5, and the three spellings of the second act must agree. An
    // unknown act still starts the chapter, at index 0.
    for (const Case& c :
         {Case{"第2幕", 3}, Case{"act2", 3}, Case{"2", 3}, Case{"第3幕", 5}, Case{"第8幕", 0}}) {
        SCOPED_TRACE(c.act);
        ASSERT_TRUE(f.sm().start_from_act("walk", c.act));
        EXPECT_EQ(f.sm().current_scene_index(), c.index);
        // Leaves the chapter without completing it, so the next row starts with nothing running
        // and the final check on completed acts stays meaningful.
        f.sm().exit_chapter();
    }
    EXPECT_TRUE(f.g.log().contains("未找到幕: 第8幕，从头开始"));
    EXPECT_TRUE(f.sm().get_completed_acts("walk").empty()) << "starting at an act marks nothing";
}

TEST(StoryStart, MissingChapterIsRefusedAndRecallNeverCompletes) {
    StoryFixture f;
    f.chapter("walk.json", kWalk);
    auto& probe = f.load();
    StoryManager& sm = f.sm();

    // A refused start has to be free of side effects: no "started" event and no chapter left
    // running.
    EXPECT_FALSE(sm.start_chapter("nope"));
    EXPECT_FALSE(sm.start_from_act("nope", "第1幕"));
    EXPECT_TRUE(f.g.log().contains("章节不存在: nope"));
    EXPECT_TRUE(probe.events.empty());
    EXPECT_FALSE(sm.is_story_playing());

    // The third argument turns recall on. Act 第3幕 has the single scene c1, so one advance runs
    // past the end and finishes the chapter.
    ASSERT_TRUE(sm.start_from_act("walk", "第3幕", true));
    EXPECT_TRUE(sm.is_recall_mode());
    sm.advance_scene();
    EXPECT_FALSE(sm.has_completed_chapter("walk"));
    // Recall ends with the chapter, so it cannot leak into the normal start that follows.
    EXPECT_FALSE(sm.is_recall_mode());

    sm.start_chapter("walk");
    sm.exit_chapter();
    EXPECT_FALSE(sm.has_completed_chapter("walk"));
    // Leaving early sends the same "ended" event as a finished chapter. A listener cannot tell
    // completion from that event and has to ask has_completed_chapter.
    EXPECT_EQ(probe.events.back(), "ended:walk");
}

TEST(StoryStart, EmptyChapterEndsAtOnceAndCounts) {
    StoryFixture f;
    f.chapter("empty.json", R"({"chapter_id": "empty", "title": "空"})");
    auto& probe = f.load();
    ASSERT_TRUE(f.sm().start_chapter("empty"));
    // The chapter has no "scenes" key. Start still returns true, but the chapter is over before
    // the call returns, so a caller must not assume that a scene is showing after a successful
    // start.
    EXPECT_EQ(probe.events, (Events{"started:empty", "ended:empty"}));
    EXPECT_TRUE(f.sm().has_completed_chapter("empty"));
}

TEST(StoryStart, SkipMidChapterCompletesItAndLeavesLaterActsOpen) {
    StoryFixture f;
    f.chapter("walk.json", kWalk);
    f.load();
    StoryManager& sm = f.sm();
    sm.start_chapter("walk");
    sm.end_chapter();
    EXPECT_TRUE(sm.has_completed_chapter("walk"));
    // Ending a chapter early completes the chapter but does not mark the acts that were not
    // reached.
    EXPECT_FALSE(sm.is_act_completed("walk", "第2幕"));
    // Act 第3幕 is open although act 第2幕 before it is unmarked: a completed chapter opens its acts
    // whatever their own marks say.
    EXPECT_TRUE(sm.is_act_unlocked("walk", "第3幕"));
    sm.end_chapter(); // nothing runs: no second entry
    // A json built from braces around one string is an array with one element, so this expects
    // ["walk"] and a duplicate entry would fail.
    EXPECT_EQ(sm.get_completed_chapters(), json{"walk"});
}

TEST(StoryStart, ChoiceSceneWithAnEmptyListIsLeftByATap) {
    StoryFixture f;
    f.chapter("c.json",
              R"({"chapter_id": "c", "scenes": [{"id": "s", "text": "?", "choices": []}, {"id": "t"}]})");
    auto& probe = f.load();
    f.sm().start_chapter("c");
    // Taps are ignored only while there is something to choose. If an empty list blocked them too,
    // the player could never get past this scene.
    f.sm().advance_scene();
    EXPECT_EQ(probe.last_scene(), "t");
}

TEST(StoryLoading, FolderIsReadInNameOrderAndBadFilesArePassedOver) {
    StoryFixture f;
    // This file and c.json share the id "one". The later file in name order replaces the content,
    // so the title becomes 新, but the chapter keeps its first place in the list.
    f.chapter("a.json", R"({"chapter_id": "one", "title": "旧"})");
    f.chapter("b.json", R"({"chapter_id": "two"})");
    f.chapter("c.json", R"({"chapter_id": "one", "title": "新"})");
    // From here on come inputs that must add no chapter: broken JSON, an object without
    // chapter_id, an array, a file with another extension, and a folder whose own name ends in
    // .json.
    f.chapter("d.json", R"({"chapter_id": "three", )");
    f.chapter("e.json", R"({"title": "无名"})");
    f.chapter("f.json", R"([1, 2])");
    f.chapter("notes.txt", R"({"chapter_id": "txt"})");
    f.chapter("sub.json/inner.json", R"({"chapter_id": "inner"})");
    f.characters(
        R"({"narrator": {"name": "", "color": "#AAAAAA"}, "li": {"name": "李大娘", "color": "#FFCC88"}})");
    f.load();
    StoryManager& sm = f.sm();

    std::vector<std::string> ids;
    for (const auto& e : sm.get_all_chapters())
        ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(get_text(sm.get_chapter_info("one"), "title"), "新");
    EXPECT_TRUE(sm.get_chapter_info("three").empty());
    EXPECT_TRUE(f.g.log().contains("JSON解析错误: story/main/d.json"));
    EXPECT_TRUE(f.g.log().contains("剧情章节加载完成，共 2 章"));
    EXPECT_TRUE(f.g.log().contains("角色配置加载完成，共 2 个角色"));
    EXPECT_EQ(sm.get_character("li"), (json{{"name", "李大娘"}, {"color", "#FFCC88"}}));
    // An unknown character is answered with its id as the name and white as the colour, so a
    // caller gets both fields in either case.
    EXPECT_EQ(sm.get_character("ghost"), (json{{"name", "ghost"}, {"color", "#FFFFFF"}}));
}

TEST(StoryLoading, MissingFolderAndCharactersAreLoggedAndStartRereadsTheFolder) {
    StoryFixture f;
    f.load();
    EXPECT_TRUE(f.g.log().contains("剧情目录不存在: "));
    EXPECT_TRUE(f.g.log().contains("角色配置文件不存在: "));
    EXPECT_EQ(f.sm().get_character("narrator"), (json{{"name", "narrator"}, {"color", "#FFFFFF"}}));

    f.chapter("late.json", R"({"chapter_id": "late", "scenes": [{"id": "s", "text": "到"}]})");
    // The order of these two checks matters: start_chapter loads the late file, after which this
    // call would find the chapter and no longer be refused.
    EXPECT_FALSE(f.sm().start_from_act("late", "")) << "only start_chapter reads the folder again";
    EXPECT_TRUE(f.sm().start_chapter("late"));
    EXPECT_TRUE(f.g.log().contains("章节未加载，尝试重新加载..."));
}

TEST(StoryLoading, UnparsableCharacterTableLeavesItEmpty) {
    StoryFixture f;
    f.characters("{oops");
    f.load();
    EXPECT_TRUE(f.g.log().contains("角色配置解析错误: "));
    // Broken text costs the table its content but does not stop the load.
    EXPECT_TRUE(f.sm().character_table().empty());
}

TEST(StoryQueries, LevelGateReportsTheRequiredLevel) {
    StoryFixture f;
    f.chapter("g.json", R"({"chapter_id": "g", "unlock_condition": {"type": "player_level", "value": 10}})");
    // The condition type is one the gate does not know. Such a condition does not block, however
    // high its value.
    f.chapter("h.json", R"({"chapter_id": "h", "unlock_condition": {"type": "moon_phase", "value": 99}})");
    f.load();
    f.g.player().set("level", 5);
    // The whole reply is compared, so the two level fields belong to a refusal by level; the other
    // replies below carry just can_start and reason.
    EXPECT_EQ(f.sm().can_start_chapter("g"), (json{{"can_start", false},
                                                   {"reason", "需要等级达到10级"},
                                                   {"required_level", 10},
                                                   {"current_level", 5}}));
    EXPECT_EQ(f.sm().can_start_chapter("h"), (json{{"can_start", true}, {"reason", ""}}));
    // The gate is inclusive: level 10 satisfies a required 10.
    f.g.player().set("level", 10);
    EXPECT_EQ(f.sm().can_start_chapter("g"), (json{{"can_start", true}, {"reason", ""}}));
    f.g.player().erase("level");
    EXPECT_FALSE(get_bool(f.sm().can_start_chapter("g"), "can_start")) << "a missing level reads 1";
    EXPECT_EQ(f.sm().can_start_chapter("zz"), (json{{"can_start", false}, {"reason", "章节不存在"}}));
}

TEST(StoryQueries, ActListAndUnlockRules) {
    StoryFixture f;
    f.chapter("walk.json", kWalk);
    f.load();
    StoryManager& sm = f.sm();
    // Gives one entry per act in scene order: a2 and b2 repeat their act without adding a second
    // one, and "mid" adds none.
    EXPECT_EQ(sm.get_chapter_acts("walk"), (json{{{"act", "第1幕"}, {"act_title", "起"}},
                                                 {{"act", "第2幕"}, {"act_title", "承"}},
                                                 {{"act", "第3幕"}, {"act_title", "转"}}}));
    EXPECT_TRUE(sm.get_chapter_acts("zz").empty());

    // With nothing played the first act is open and the second is not. An act or a chapter that
    // does not exist counts as locked.
    EXPECT_TRUE(sm.is_act_unlocked("walk", "第1幕"));
    EXPECT_FALSE(sm.is_act_unlocked("walk", "第2幕"));
    EXPECT_FALSE(sm.is_act_unlocked("walk", "第9幕"));
    EXPECT_FALSE(sm.is_act_unlocked("zz", "第1幕"));

    sm.start_from_act("walk", "第3幕"); // the cursor stands in a later act
    EXPECT_TRUE(sm.is_act_unlocked("walk", "第2幕"));
    sm.exit_chapter();
    EXPECT_FALSE(sm.is_act_unlocked("walk", "第2幕"));

    // Marking is idempotent: the second call leaves one entry in the list.
    sm.mark_act_completed("walk", "第1幕");
    sm.mark_act_completed("walk", "第1幕");
    EXPECT_EQ(sm.get_completed_acts("walk"), json{"第1幕"});
    EXPECT_TRUE(sm.is_act_unlocked("walk", "第2幕"));
    // One mark opens just the act after it; the third act waits for the second.
    EXPECT_FALSE(sm.is_act_unlocked("walk", "第3幕"));
    sm.mark_act_completed("walk", "第9幕");
    EXPECT_TRUE(sm.is_act_unlocked("walk", "第9幕")) << "listed acts count even when no scene has them";
}

TEST(StoryQueries, RewardRoutineAddsSilverOnly) {
    StoryFixture f;
    f.load();
    f.g.player().set("silver", 10);
    f.sm()._give_reward({{"type", "silver"}, {"amount", 25}});
    // An item reward is checked through its log line, and the silver total stays at 10 + 25 = 35.
    f.sm()._give_reward({{"type", "item"}, {"id", "药"}, {"count", 2}});
    EXPECT_EQ(get_int(f.g.player(), "silver"), 35);
    EXPECT_TRUE(f.g.log().contains("获得银两: 25"));
    EXPECT_TRUE(f.g.log().contains("获得物品: 药 x2"));
}

} // namespace
} // namespace sy
