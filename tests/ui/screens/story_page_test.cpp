/*
 * Runs the story page against three small chapters and checks what it offers in each state: the
 * main page, the recall list with locked, running and finished chapters, and the reader for a
 * single act. PageRig writes the chapters before it opens the page; the tests then set progress
 * through load_save_data or the player's level and read back the visible texts. A press is
 * followed by a zero-length frame, so the page can react before the next check.
 */
#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include "ui/screens/story_page.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;
using ui::StoryPageScreen;

QString u(const char* s) { return QString::fromUtf8(s); }

// stranger speaks in a chapter but has no entry, and plain has a colour given by name. The reader
// falls back to white for the first and to 255, 220, 80 for the second.
const char* kCharacters = R"({"narrator": {"name": ""}, "li": {"name": "李大娘", "color": "#F0A860"},
                              "plain": {"name": "路人", "color": "red"}})";

// Read in name order: a.json (open), b.json (gated), c.json (played in tests).
const char* kOpen =
    R"({"chapter_id": "open", "title": "第一章 开", "scenes": [{"id": "o", "act": "第1幕", "text": "o"}]})";
const char* kGated =
    R"({"chapter_id": "gated", "title": "第二章 锁", "unlock_condition": {"type": "player_level", "value": 10},
                         "scenes": [{"id": "g", "act": "第1幕", "text": "g"}]})";
// 第2幕 runs from p2 to p6: scenes without an act belong to the one before them, and the act "2" of
// p6 is read as part of it. With no title, the chapter goes by its id.
const char* kPlayed = R"({"chapter_id": "played", "scenes": [
    {"id": "p0", "text": "幕前的话"},
    {"id": "p1", "act": "第1幕", "act_title": "起", "speaker": "li", "text": "第一句"},
    {"id": "p2", "act": "第2幕", "act_title": "承", "speaker": "li", "text": "你这个xxx"},
    {"id": "p3", "text": ""},
    {"id": "p4", "speaker": "plain", "text": "路人的话", "choices": [{"text": "走", "next": "p6"}]},
    {"id": "p5", "speaker": "stranger", "text": "没走到的支线"},
    {"id": "p6", "act": "2", "text": "旁白一句"},
    {"id": "p7", "act": "第3幕", "act_title": "转", "text": "第三幕"}
]})";

struct PageRig {
    PageRig() {
        h.tg().write_content("story/main/a.json", kOpen);
        h.tg().write_content("story/main/b.json", kGated);
        h.tg().write_content("story/main/c.json", kPlayed);
        h.tg().write_content("story/common/characters.json", kCharacters);
        h.host().register_screen<StoryPageScreen>("story_page");
        h.open("story_page");
    }
    StoryPageScreen* page() { return h.screen_as<StoryPageScreen>(); }
    StoryManager& sm() { return h.game().story_manager(); }
    bool press(const QString& text) {
        const bool ok = h.tap_button(text);
        h.frames(1, 0.0);
        return ok;
    }
    // Label colour of the first visible label with this text.
    QColor label_color(const QString& text) {
        for (QLabel* l : page()->findChildren<QLabel*>()) {
            if (l->text() == text && l->isVisibleTo(h.host().canvas()))
                return l->palette().color(QPalette::WindowText);
        }
        // An invalid colour differs from the expected ones, so a label that is not found fails the
        // comparison.
        return {};
    }
    UiHarness h{test::Content::Empty};
};

TEST(StoryPage, MainPageLeadsToTheListTheVillageHintAndTheHub) {
    PageRig r;
    EXPECT_TRUE(r.h.has_text(u("【剧情】")));
    ASSERT_TRUE(r.press(u("继续")));
    EXPECT_TRUE(r.h.has_text(u("请前往【烟花村】继续剧情")));
    EXPECT_FALSE(r.h.has_text(u("回想"))) << "a dispatched popup stands alone";
    ASSERT_TRUE(r.press(u("确定")));
    EXPECT_TRUE(r.h.has_text(u("回想")));
    EXPECT_FALSE(r.sm().is_story_playing());
    ASSERT_TRUE(r.press(u("回想")));
    EXPECT_TRUE(r.h.has_text(u("【回想】")));
    ASSERT_TRUE(r.press(u("返回")));
    EXPECT_EQ(r.h.gm().current_scene, "scenes/main_game");
    EXPECT_TRUE(r.h.log().contains("点击返回按钮"));
}

TEST(StoryPage, EmptyStoryShowsOnlyTheClosingBox) {
    UiHarness h(test::Content::Empty);
    h.host().register_screen<StoryPageScreen>("story_page");
    h.open("story_page");
    h.tap_button(u("回想"));
    h.frames(1, 0.0);
    // With the heading and the back button taken out, the exact comparison shows that no other
    // text is left on the page.
    QStringList texts = h.texts();
    texts.removeAll(u("【回想】"));
    texts.removeAll(u("返回"));
    EXPECT_EQ(texts, QStringList{u("第三章：未完待续！")});
}

TEST(StoryPage, ListShowsEachChapterStateAndItsHints) {
    PageRig r;
    // Level 5 is below the 10 that the second chapter asks for. Scene index 2, counted from zero,
    // is p2, so the third chapter stands in 第2幕: its first act is open, the second under way and
    // the third locked.
    r.h.player().set("level", 5);
    r.sm().load_save_data({{"current_chapter", "played"}, {"current_scene_index", 2}});
    ASSERT_TRUE(r.press(u("回想")));

    EXPECT_TRUE(r.h.has_text(u("▶ 第一章 开")));
    EXPECT_TRUE(r.h.has_text(u("▶ played"))) << "no title shows the id";
    // The two are the gated chapter and the first one, which has no condition but has not been
    // played; their hints differ.
    EXPECT_EQ(r.h.texts().count(u("[未解锁]")), 2);
    EXPECT_TRUE(r.h.has_text(u("[进行中 - 第2幕]")));

    ASSERT_TRUE(r.press(u("▶ 第一章 开")));
    EXPECT_TRUE(r.h.has_text(u("请前往【烟花村】体验剧情以解锁")));
    ASSERT_TRUE(r.press(u("确定")));
    ASSERT_TRUE(r.press(u("▶ 第二章 锁")));
    EXPECT_TRUE(r.h.has_text(u("需要等级达到10级")));
    ASSERT_TRUE(r.press(u("确定")));
    EXPECT_TRUE(r.h.has_text(u("【回想】")));

    ASSERT_TRUE(r.press(u("▶ played")));
    EXPECT_TRUE(r.h.has_text(u("    第1幕 起")));
    EXPECT_TRUE(r.h.has_text(u("    第2幕 承 [进行中]")));
    EXPECT_TRUE(r.h.has_text(u("    第3幕 转 [未解锁]")));
    r.h.snapshot("story_page_list");
    ASSERT_TRUE(r.press(u("    第2幕 承 [进行中]")));
    r.h.snapshot("story_page_recall_locked");
    EXPECT_TRUE(r.page()->recall_locked_hint_shown()) << "the chapter under way is not recalled yet";
    EXPECT_TRUE(r.h.has_text(u("    第1幕 起"))) << "the list stays beneath";
    EXPECT_TRUE(r.h.log().contains("选择幕: played - 第2幕"));
    ASSERT_TRUE(r.press(u("确定")));
    EXPECT_FALSE(r.page()->recall_locked_hint_shown());
    ASSERT_TRUE(r.press(u("    第3幕 转 [未解锁]")));
    EXPECT_FALSE(r.page()->recall_locked_hint_shown()) << "a locked row does nothing";

    // Index 3 is p3, which names no act, so the state reads 未知. The two presses close and reopen
    // the chapter after its progress was changed directly.
    r.sm().load_save_data({{"current_chapter", "played"}, {"current_scene_index", 3}});
    ASSERT_TRUE(r.press(u("▼ played")));
    ASSERT_TRUE(r.press(u("▶ played")));
    EXPECT_TRUE(r.h.has_text(u("[进行中 - 未知]"))) << "a scene without an act";
}

TEST(StoryPage, ReaderShowsEveryLineOfTheActAsWritten) {
    PageRig r;
    r.sm().load_save_data({{"completed_chapters", {"played"}}});
    ASSERT_TRUE(r.press(u("回想")));
    ASSERT_TRUE(r.press(u("▶ played")));
    EXPECT_TRUE(r.h.has_text(u("[已通关]")));
    EXPECT_TRUE(r.h.has_text(u("    第3幕 转 [已通关]")));
    ASSERT_TRUE(r.press(u("    第2幕 承 [已通关]")));

    r.h.snapshot("story_page_reader");
    QStringList texts = r.h.texts();
    texts.removeAll(u("【回想】"));
    texts.removeAll(u("返回"));
    // p3 is empty and gives no label, and p6 has no speaker, so no name stands before it. p5 is
    // listed although the choice in p4 jumps over it, and xxx is left unreplaced.
    EXPECT_EQ(texts, (QStringList{u("李大娘"), u("你这个xxx"), u("路人"), u("路人的话"), u("stranger"),
                                  u("没走到的支线"), u("旁白一句")}));
    EXPECT_EQ(r.label_color(u("李大娘")), QColor("#F0A860"));
    EXPECT_EQ(r.label_color(u("路人")), QColor(255, 220, 80)) << "a colour name is not read";
    EXPECT_EQ(r.label_color(u("stranger")), QColor(Qt::white));

    ASSERT_TRUE(r.press(u("返回")));
    EXPECT_TRUE(r.h.has_text(u("▼ played"))) << "the fold state survives";
}

} // namespace
} // namespace sy
