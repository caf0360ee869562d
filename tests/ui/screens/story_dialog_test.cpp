/*
 * Drives the story overlay with simulated frames and taps and checks what the player sees: title
 * cards, typed lines, choices, buttons, effects, history and how a chapter ends. DialogRig puts
 * the overlay on the harness canvas, feeds it a small JSON chapter and collects the ids sent by
 * chapter_completed. The tests advance time themselves by running frames, so durations are
 * measured in frames, and the cards have to be waited out before a line can be tapped. The last
 * test does without the rig and plays the shipped chapters to their end.
 */
#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include "ui/kit/button.h"
#include "ui/screens/story_dialog.h"
#include "ui/screens/story_page.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;
using ui::StoryDialog;

// Measured times come out in whole frames of about 0.0167 s, which is why the timing checks allow
// a tolerance of 0.02.
constexpr double FRAME = 1.0 / 60.0;

// ghost speaks in s4 but has no entry here, so the raw id has to serve as the name.
const char* kCharacters = R"({"narrator": {"name": "", "color": "#CCCCCC"},
                              "li": {"name": "李大娘", "color": "#F0A860"},
                              "odd": {"name": "怪人", "color": "not-a-colour"}})";

// Two acts, a choice with a jump and a line with the profession placeholder.
const char* kChapter = R"({"chapter_id": "c", "title": "第二章 雨夜", "scenes": [
    {"id": "s1", "act": "第1幕", "act_title": "起", "speaker": "li", "text": "一二三四五六七八九十"},
    {"id": "s2", "act": "第1幕", "speaker": "odd", "text": "选哪个",
     "choices": [{"text": "左", "next": "s4"}, {"text": "右"}]},
    {"id": "s3", "act": "第1幕", "text": "右边"},
    {"id": "s4", "act": "第2幕", "act_title": "承", "speaker": "ghost", "text": "左边的xxx"},
    {"id": "s5", "act": "第2幕", "text": ""},
    {"id": "s6", "act": "第2幕", "text": "完"}
]})";

// An overlay on the host's canvas beside a stand-in exploration screen, as the journey
// panel places it.
struct DialogRig {
    // A null chapter writes no chapter file, which sets up the missing-chapter case; the
    // characters are written either way.
    explicit DialogRig(const char* chapter = kChapter, const char* file = "story/main/c.json") {
        if (chapter) h.tg().write_content(file, chapter);
        h.tg().write_content("story/common/characters.json", kCharacters);
        h.host().register_screen<ui::StoryPageScreen>("story_page");
        h.open("story_page");
        exploration = new QWidget(h.host().canvas());
        exploration->setObjectName("Exploration");
        exploration->show();
        d = new StoryDialog(h.host().canvas(), h.game(), h.host());
        conn =
            connect_scoped(d->chapter_completed, [this](const std::string& id) { completed.push_back(id); });
    }
    StoryManager& sm() { return h.game().story_manager(); }

    // Game time until pred holds, in frames of 1/60 s; -1 when it never does.
    double seconds_until(const std::function<bool()>& pred, double limit = 20.0) {
        // pred is tested before a frame is run, so a condition that already holds gives 0.0.
        // Callers compare the result with a lower bound or a near value, so the -1 of a timeout
        // fails their check.
        double t = 0.0;
        while (!pred()) {
            if (t > limit) return -1.0;
            h.frames(1, FRAME);
            t += FRAME;
        }
        return t;
    }
    // Adding 0.5 before the cast rounds to the nearest frame count; a quotient just under a whole
    // number would otherwise lose a frame. For example 0.25 s gives 15 frames and 0.15 s gives 9.
    void run(double seconds) { h.frames(static_cast<int>(seconds / FRAME + 0.5), FRAME); }
    // Past both cards of the fixture's first scene.
    void through_cards() {
        // A failed ASSERT returns from this helper alone, so the calling test runs on after a
        // timeout. Asking for typing() as well as no title leaves the rig on a line still being
        // typed, so the next tap completes that line instead of leaving it.
        ASSERT_GE(seconds_until([&] { return !d->showing_title() && d->typing(); }), 0.0);
    }

    // Compares the whole text, and visibility relative to the canvas, so the result does not
    // depend on the top-level window being shown. A hidden button counts as absent, and the first
    // match wins.
    QAbstractButton* button(const QString& text) {
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            if (b->text() == text && b->isVisibleTo(h.host().canvas())) return b;
        }
        return nullptr;
    }
    bool press(const QString& text) {
        QAbstractButton* b = button(text);
        if (!b) return false;
        h.tap(b);
        h.frames(1, 0.0);
        return true;
    }
    // Taps a fixed place and not a chosen widget, so a panel or confirmation lying on top can be
    // shown to keep the tap from the text.
    void tap() { h.tap_at(QPoint(270, 200)); }
    QStringList visible_labels() {
        QStringList out;
        // Keeps duplicates, which lets a test count hints on show together. A label covered by
        // another widget is still listed, since isVisibleTo does not look at overlap.
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (l->isVisibleTo(h.host().canvas()) && !l->text().isEmpty()) out << l->text();
        }
        return out;
    }

    UiHarness h{test::Content::Empty};
    StoryDialog* d = nullptr;
    QWidget* exploration = nullptr;
    std::vector<std::string> completed;
    Connection conn;
};

TEST(StoryDialogCards, ChapterCardThenActCardThenTypingAtItsPace) {
    DialogRig r;
    r.d->start_chapter("c");
    EXPECT_TRUE(r.d->showing_title());
    EXPECT_EQ(r.d->card_number(), QString::fromUtf8("c")) << "only the first two chapters are numbered";
    EXPECT_EQ(r.d->card_name(), QString::fromUtf8("第二章 雨夜"));
    EXPECT_FALSE(r.sm().is_story_playing()) << "the service waits for the card";

    EXPECT_NEAR(r.seconds_until([&] { return r.d->card_number() == QString::fromUtf8("第1幕"); }), 6.4, 0.02);
    EXPECT_TRUE(r.d->showing_title());
    EXPECT_EQ(r.d->card_name(), QString::fromUtf8("起"));
    EXPECT_TRUE(r.d->shown_text().isEmpty());

    EXPECT_NEAR(r.seconds_until([&] { return !r.d->showing_title(); }), 4.6, 0.02);
    EXPECT_EQ(r.d->speaker_name(), QString::fromUtf8("李大娘"));
    EXPECT_NEAR(r.seconds_until([&] { return !r.d->shown_text().isEmpty(); }), 0.05, 0.02);
    EXPECT_EQ(r.d->shown_text(), QString::fromUtf8("一"));
    EXPECT_NEAR(r.seconds_until([&] { return r.d->waiting_for_tap(); }), 9 * 0.05, 0.02);
    EXPECT_EQ(r.d->shown_text(), QString::fromUtf8("一二三四五六七八九十"));
    EXPECT_TRUE(r.visible_labels().contains(QString::fromUtf8("点击继续")));
}

TEST(StoryDialogCards, CardLinesFollowTheChapterId) {
    struct Case {
        const char* id;
        const char* title;
        const char* number;
        const char* name;
    };
    // For the first two chapters the number comes from the id, and the same prefix is cut from the
    // title if it is there: chapter_02 gives 第二章 and 霜雨城 either way. For chapter_07 the id itself
    // is the number and the title stays whole.
    for (const Case& c : {Case{"chapter_01", "第一章 影心湖", "第一章", "影心湖"},
                          Case{"chapter_02", "第二章 霜雨城", "第二章", "霜雨城"},
                          Case{"chapter_02", "霜雨城", "第二章", "霜雨城"},
                          Case{"chapter_07", "第七章 远方", "chapter_07", "第七章 远方"},
                          Case{"chapter_01", "", "第一章", ""}}) {
        const auto [number, name] = StoryDialog::chapter_card_lines(c.id, c.title);
        EXPECT_EQ(number, QString::fromUtf8(c.number)) << c.id << c.title;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.id << c.title;
    }
    // A date line has a four-digit year and nothing after the day. The case with a trailing
    // newline matters because a regular expression ending in $ would accept it.
    EXPECT_TRUE(StoryDialog::is_date_line("1571.9.17"));
    EXPECT_TRUE(StoryDialog::is_date_line("2026.12.01"));
    EXPECT_FALSE(StoryDialog::is_date_line("1571.9.17。"));
    EXPECT_FALSE(StoryDialog::is_date_line("71.9.17"));
    EXPECT_FALSE(StoryDialog::is_date_line("1571.9.17\n"));
}

// The path is s1, s2, s4, s5, s6, since the left choice jumps over s3. On a line still being typed
// the first tap completes the text and the second leaves the scene, hence the pairs of taps.
TEST(StoryDialogPlay, TapsFinishTheLineThenMoveOnAndAChoiceNeedsItsButton) {
    DialogRig r;
    r.d->start_chapter("c");
    r.through_cards();
    r.tap(); // the whole line at once
    EXPECT_FALSE(r.d->typing());
    EXPECT_EQ(r.d->shown_text(), QString::fromUtf8("一二三四五六七八九十"));
    r.tap();
    EXPECT_EQ(r.d->current_text(), QString::fromUtf8("选哪个"));
    EXPECT_EQ(r.d->speaker_name(), QString::fromUtf8("怪人"));

    r.tap();
    ASSERT_EQ(r.d->choice_buttons().size(), 2u);
    r.tap(); // a choice scene is left only by its buttons
    r.run(1.0);
    EXPECT_EQ(r.d->current_text(), QString::fromUtf8("选哪个"));

    ASSERT_TRUE(r.press(QString::fromUtf8("左")));
    EXPECT_TRUE(r.d->showing_title()) << "the jump enters 第2幕";
    r.through_cards();
    EXPECT_EQ(r.d->current_text(), QString::fromUtf8("左边的锦衣卫")) << "no profession yet reads 锦衣卫";
    EXPECT_EQ(r.d->speaker_name(), QString::fromUtf8("ghost"));
    EXPECT_TRUE(r.d->choice_buttons().empty());

    r.tap();
    r.tap(); // onto the empty line, which never finishes typing by itself
    EXPECT_TRUE(r.d->current_text().isEmpty());
    r.run(1.0);
    EXPECT_TRUE(r.d->typing());
    r.tap(); // the first tap completes it, the second leaves it
    EXPECT_TRUE(r.d->waiting_for_tap());
    r.tap();
    EXPECT_EQ(r.d->current_text(), QString::fromUtf8("完"));
    r.tap();
    r.tap();
    EXPECT_EQ(r.completed, std::vector<std::string>{"c"});
    EXPECT_TRUE(r.sm().has_completed_chapter("c"));
    EXPECT_FALSE(r.d->isVisible());
}

TEST(StoryDialogPlay, PlaceholderTakesTheHerosProfession) {
    DialogRig r;
    r.h.player().set("profession", "武士");
    r.d->start_from_act("c", "第2幕");
    r.through_cards();
    EXPECT_EQ(r.d->current_text(), QString::fromUtf8("左边的武士"));
    EXPECT_EQ(get_text(r.d->dialog_history().back(), "text"), "左边的武士");
}

// Skip depends on the second argument of start_chapter. Save and exit appear together; they are
// absent for chapter_01, however it is started here, and for a recall, which is start_from_act
// with true as third argument.
TEST(StoryDialogButtons, ShownByEntryPoint) {
    struct Case {
        const char* name;
        std::function<void(StoryDialog&)> start;
        bool skip, save_exit;
    };
    const Case cases[] = {
        {"opening with skip", [](StoryDialog& d) { d.start_chapter("chapter_01", true); }, true, false},
        {"opening without skip", [](StoryDialog& d) { d.start_chapter("chapter_01"); }, false, false},
        {"other chapter", [](StoryDialog& d) { d.start_chapter("c", true); }, true, true},
        {"act", [](StoryDialog& d) { d.start_from_act("c", "第1幕"); }, false, true},
        {"act of the opening", [](StoryDialog& d) { d.start_from_act("chapter_01", "第1幕"); }, false, false},
        {"recall", [](StoryDialog& d) { d.start_from_act("c", "第1幕", true); }, false, false},
        {"saved", [](StoryDialog& d) { d.start_from_saved("c"); }, false, true},
    };
    // One overlay serves all the cases, so each start must also clear the buttons of the one
    // before. No frame is run between a start and its checks.
    DialogRig r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start(*r.d);
        EXPECT_EQ(r.button(QString::fromUtf8("跳过")) != nullptr, c.skip);
        EXPECT_EQ(r.button(QString::fromUtf8("保存")) != nullptr, c.save_exit);
        EXPECT_EQ(r.button(QString::fromUtf8("退出")) != nullptr, c.save_exit);
        EXPECT_NE(r.button(QString::fromUtf8("对话历史")), nullptr);
    }
}

TEST(StoryDialogButtons, SkipCompletesOnlyOnceTheChapterHasBegun) {
    DialogRig r;
    r.d->start_chapter("c", true);
    ASSERT_TRUE(r.press(QString::fromUtf8("跳过")));
    ASSERT_TRUE(r.press(QString::fromUtf8("保存")));
    ASSERT_TRUE(r.press(QString::fromUtf8("退出")));
    EXPECT_TRUE(r.completed.empty()) << "nothing before the card is over";
    EXPECT_FALSE(r.visible_labels().contains(QString::fromUtf8("退出提示")));
    EXPECT_FALSE(r.h.tg().storage().exists("saves/story_progress_slot_1.json"));

    r.through_cards();
    ASSERT_TRUE(r.press(QString::fromUtf8("跳过")));
    EXPECT_EQ(r.completed, std::vector<std::string>{"c"});
    EXPECT_TRUE(r.sm().has_completed_chapter("c"));
    EXPECT_FALSE(r.d->isVisible());
    EXPECT_TRUE(r.exploration->isVisible());
    EXPECT_TRUE(r.d->dialog_history().empty());
}

TEST(StoryDialogButtons, ExitSavesLeavesForTheVillageAndReportsNothing) {
    DialogRig r;
    r.d->start_from_act("c", "第1幕");
    EXPECT_FALSE(r.exploration->isVisible()) << "the exploration screen is hidden while a chapter plays";
    r.through_cards();
    r.tap();
    r.tap(); // on s2

    ASSERT_TRUE(r.press(QString::fromUtf8("退出")));
    EXPECT_TRUE(r.visible_labels().contains(QString::fromUtf8("是否退出？未保存的进度将丢失")));
    r.tap(); // the confirmation takes the tap
    EXPECT_EQ(r.d->current_text(), QString::fromUtf8("选哪个"));
    ASSERT_TRUE(r.press(QString::fromUtf8("取消")));
    EXPECT_FALSE(r.visible_labels().contains(QString::fromUtf8("退出提示")));

    ASSERT_TRUE(r.press(QString::fromUtf8("退出")));
    // Confirming leaves the chapter uncompleted, so chapter_completed stays silent, but progress
    // is written to slot 1 and the player is moved to 烟花村. The saved scene index counts from zero,
    // so 1 stands for s2.
    ASSERT_TRUE(r.press(QString::fromUtf8("确定")));
    EXPECT_TRUE(r.completed.empty());
    EXPECT_FALSE(r.sm().has_completed_chapter("c"));
    EXPECT_FALSE(r.sm().is_story_playing());
    EXPECT_FALSE(r.d->isVisible());
    EXPECT_EQ(get_text(r.h.player(), "current_zone"), "烟花村");
    EXPECT_EQ(r.h.gm().current_scene, "scenes/exploration");
    const json saved = r.h.game().save_manager().load_story_progress(1);
    EXPECT_EQ(get_text(saved, "current_chapter"), "c");
    EXPECT_EQ(get_int(saved, "current_scene_index"), 1);

    // The kept overlay listens again at its next start, which resumes the saved line.
    r.d->start_from_saved("c");
    // A resume shows both cards again although s2 lies in the middle of its act. The act card is
    // awaited by its number, since through_cards alone would also pass without it.
    EXPECT_EQ(r.d->card_number(), QString::fromUtf8("c"));
    ASSERT_GE(r.seconds_until([&] { return r.d->card_number() == QString::fromUtf8("第1幕"); }), 0.0);
    r.through_cards();
    EXPECT_EQ(r.d->current_text(), QString::fromUtf8("选哪个"));
}

TEST(StoryDialogButtons, SaveHintTellsWhetherTheWriteWorked) {
    DialogRig r;
    r.d->start_chapter("c");
    r.through_cards();
    ASSERT_TRUE(r.press(QString::fromUtf8("保存")));
    // Two saves at the same moment give two hints side by side. The checks at 1.9 s and 2.1 s put
    // their end at about 2 seconds.
    ASSERT_TRUE(r.press(QString::fromUtf8("保存")));
    EXPECT_EQ(r.visible_labels().count(QString::fromUtf8("保存成功！")), 2);
    r.run(1.9);
    EXPECT_EQ(r.visible_labels().count(QString::fromUtf8("保存成功！")), 2) << "fading";
    r.run(0.2);
    EXPECT_EQ(r.visible_labels().count(QString::fromUtf8("保存成功！")), 0);

    r.h.player().set("save_slot", 9);
    ASSERT_TRUE(r.press(QString::fromUtf8("保存")));
    EXPECT_TRUE(r.visible_labels().contains(QString::fromUtf8("保存失败！")));
}

// Character creation waits for chapter_completed: a missing opening must still send it.
TEST(StoryDialogFailure, AChapterThatCannotStartStillEnds) {
    // The cast gives both list elements the type const char*; a bare nullptr beside a string
    // literal would leave the initializer list without a single type. A missing file and a chapter
    // without scenes must end alike, and differ in the log line alone.
    for (const char* content :
         {static_cast<const char*>(nullptr), R"({"chapter_id": "chapter_01", "title": "第一章 空"})"}) {
        SCOPED_TRACE(content ? "empty chapter" : "missing chapter");
        DialogRig r(content, "story/main/chapter_01.json");
        r.d->start_chapter("chapter_01", true);
        // The lower bound of 6.3 shows that the chapter card runs its 6.4 s before the end is
        // reported.
        EXPECT_GE(r.seconds_until([&] { return !r.completed.empty(); }, 8.0), 6.3);
        EXPECT_EQ(r.completed, std::vector<std::string>{"chapter_01"});
        EXPECT_FALSE(r.d->isVisible());
        EXPECT_EQ(r.h.log().contains("章节不存在: chapter_01"), content == nullptr);
    }
    DialogRig r;
    r.d->start_from_saved("c"); // nothing saved
    EXPECT_GE(r.seconds_until([&] { return !r.completed.empty(); }, 8.0), 0.0);
    EXPECT_TRUE(r.exploration->isVisible());
}

// None of these scenes names an act, so text follows directly on the chapter card. The
// one-character lines are typed in 0.05 s, well before their effects are over.
const char* kEffects = R"({"chapter_id": "fx", "title": "fx", "scenes": [
    {"id": "a", "text": "闪", "effects": [{"type": "flash_white", "duration": 0.4}, {"type": "set_flag", "key": "k", "value": 1}]},
    {"id": "b", "text": "黑", "effects": [{"type": "long_black", "duration": 1.0}]},
    {"id": "c", "text": "亮", "effects": [{"type": "fade_from_black", "duration": 0.5}]},
    {"id": "d", "text": "1571.9.17"},
    {"id": "e", "text": "1571.9.17。"}
]})";

TEST(StoryDialogEffects, FlashLongBlackAndFadeRunBesideTheText) {
    DialogRig r(kEffects, "story/main/fx.json");
    r.d->start_chapter("fx");
    ASSERT_GE(r.seconds_until([&] { return !r.d->showing_title(); }), 0.0);
    EXPECT_EQ(r.h.tg().vibrator().calls(), std::vector<int>{300});
    // The flash lasts 0.4 s, so 0.2 s is its middle, where the white is near full; after 0.45 s in
    // all it must be gone.
    r.run(0.2);
    EXPECT_GT(r.d->white_alpha(), 0.9);
    r.run(0.25);
    EXPECT_DOUBLE_EQ(r.d->white_alpha(), 0.0);

    // 闪 has finished typing, so a single tap leads on to b. There long_black hides the speaker for
    // 1.0 s: still hidden at 0.9 s, back at 1.05 s.
    r.tap();
    EXPECT_EQ(r.d->current_text(), QString::fromUtf8("黑"));
    EXPECT_FALSE(r.d->speaker_visible());
    r.run(0.9);
    EXPECT_FALSE(r.d->speaker_visible());
    EXPECT_EQ(r.d->shown_text(), QString::fromUtf8("黑")) << "typing goes on in the dark";
    r.run(0.15);
    EXPECT_TRUE(r.d->speaker_visible());

    r.tap();
    r.run(0.55);
    EXPECT_DOUBLE_EQ(r.d->backdrop_alpha(), 0.0);
    r.tap();
    // The tap before leads from c to d, and this one completes the date. The next pair does the
    // same for e, whose closing 。 keeps it from counting as a date.
    r.tap();
    EXPECT_DOUBLE_EQ(r.d->backdrop_alpha(), 1.0) << "every scene starts opaque";
    EXPECT_TRUE(r.d->text_is_large());
    r.tap();
    r.tap();
    EXPECT_FALSE(r.d->text_is_large());
}

TEST(StoryDialogHistory, PanelListsEverythingShownSoFarWhileTypingGoesOn) {
    DialogRig r;
    r.d->start_chapter("c");
    r.through_cards();
    // After 0.1 s about two of the ten characters are typed, yet the history must already hold the
    // whole line, so an entry cannot wait for the typing to end.
    r.run(0.1);
    ASSERT_TRUE(r.press(QString::fromUtf8("对话历史")));
    EXPECT_TRUE(r.d->history_open());
    const QStringList labels = r.visible_labels();
    for (const char* text : {"c", "第二章 雨夜", "第1幕", "起", "李大娘", "一二三四五六七八九十"}) {
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    }
    r.tap(); // the panel takes taps
    EXPECT_TRUE(r.d->typing());
    r.run(1.0);
    EXPECT_TRUE(r.d->waiting_for_tap()) << "typing went on behind the panel";
    ASSERT_TRUE(r.press(QString::fromUtf8("关闭")));
    EXPECT_FALSE(r.d->history_open());

    EXPECT_EQ(r.d->dialog_history(),
              (json{{{"type", "chapter"}, {"chapter_num", "c"}, {"chapter_name", "第二章 雨夜"}},
                    {{"type", "act"}, {"act_id", "第1幕"}, {"act_title", "起"}},
                    {{"type", "dialog"},
                     {"speaker", "李大娘"},
                     {"text", "一二三四五六七八九十"},
                     {"color", "#f0a860"}}}));
}

} // namespace
} // namespace sy

namespace sy {
namespace {

// The shipped story, played in the overlay from the first card to the end.
TEST(StoryDialogShipped, BothChaptersPlayToTheEnd) {
    UiHarness h;
    h.host().register_screen<ui::StoryPageScreen>("story_page");
    h.open("story_page");
    auto* d = new StoryDialog(h.host().canvas(), h.game(), h.host());
    std::vector<std::string> completed;
    auto conn = connect_scoped(d->chapter_completed, [&](const std::string& id) { completed.push_back(id); });

    // Plays on until ends_seen chapters in total have ended, so the second call passes 2. The
    // limit of 4000 steps stops a run that hangs, and the check of completed then fails. The
    // result counts how often a finished line was found waiting for a tap, leaving out scenes with
    // visible choice buttons.
    auto play = [&](std::size_t ends_seen, const std::string& tag) {
        int lines = 0;
        bool shot_choice = false, shot_date = false;
        for (int step = 0; step < 4000 && completed.size() < ends_seen; ++step) {
            if (d->showing_title()) {
                if (step == 30) h.snapshot(tag + "_card");
                h.frames(6, 0.1);
                continue;
            }
            const auto choices = d->choice_buttons();
            if (!choices.empty() && choices.front()->isVisible()) {
                if (!shot_choice) h.snapshot(tag + "_choice");
                shot_choice = true;
                // Taking the last option each time keeps the route fixed, which the flag check at
                // the end relies on.
                h.tap(choices.back());
                h.frames(1, 0.0);
                continue;
            }
            if (d->waiting_for_tap()) ++lines;
            if (d->text_is_large() && d->waiting_for_tap() && !shot_date) {
                h.snapshot(tag + "_date");
                shot_date = true;
            }
            if (lines == 6 && d->waiting_for_tap()) h.snapshot(tag + "_line");
            if (d->typing()) {
                h.frames(3, 0.5); // let the line finish by itself
            } else {
                h.tap_at(QPoint(270, 200));
                h.frames(1, 0.02);
            }
        }
        return lines;
    };

    d->start_chapter("chapter_01", true);
    EXPECT_GE(play(1, "story_ch1"), 20);
    EXPECT_EQ(completed, std::vector<std::string>{"chapter_01"});

    h.player().set("profession", "特辖军");
    d->start_from_act("chapter_02", "第一幕");
    // These 20 s are more than the 6.4 s and 4.6 s of the two cards together, so a line is on
    // screen afterwards.
    h.frames(200, 0.1);
    ASSERT_FALSE(d->showing_title());
    h.tap_at(QPoint(270, 200));
    h.frames(1, 0.0);
    QAbstractButton* history = nullptr;
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
        if (b->text() == QString::fromUtf8("对话历史")) history = b;
    }
    ASSERT_NE(history, nullptr);
    h.tap(history);
    h.frames(1, 0.0);
    h.snapshot("story_ch2_history");
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
        if (b->text() == QString::fromUtf8("关闭") && b->isVisible()) h.tap(b);
    }
    h.frames(1, 0.0);
    EXPECT_FALSE(d->history_open());
    EXPECT_GE(play(2, "story_ch2"), 60);
    EXPECT_EQ(completed, (std::vector<std::string>{"chapter_01", "chapter_02"}));
    StoryManager& sm = h.game().story_manager();
    // Playing from 第一幕 to the end must mark as many acts completed as the chapter has.
    EXPECT_EQ(sm.get_completed_acts("chapter_02").size(), sm.get_chapter_acts("chapter_02").size());
    EXPECT_EQ(sm.get_story_flag("ch2_promise_to_douzi"), json("look_after_li"))
        << "the last choice was taken";
}

} // namespace
} // namespace sy
