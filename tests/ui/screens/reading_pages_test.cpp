// The tutorial, the announcement, the contact and the credits pages: what each shows and
// where each way out leads.
#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

#include <gtest/gtest.h>

#include "game/ambience/info_pages.h"
#include "game/ambience/tutorial.h"
#include "game/core/scene_paths.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/screens/announcement.h"
#include "ui/screens/contact_developer.h"
#include "ui/screens/tutorial.h"
#include "ui_harness.h"
#include "window_input.h"

namespace sy::test {
namespace {

using ui::AnnouncementScreen;
using ui::TutorialDetailScreen;

QString u(const char* s) { return QString::fromUtf8(s); }

// Where the last plain change led (the settings menu is built elsewhere).
std::string routed(UiHarness& h) { return scene_name_of(h.gm().current_scene); }

// Reads the first QLabel inside the scroll area's content as the topic's text. If another screen
// is showing, or the content holds no label, it gives back a null QString, so a comparison with a
// real text fails in the caller instead of dereferencing a null page.
QString detail_text(UiHarness& h) {
    auto* page = h.screen_as<TutorialDetailScreen>();
    if (!page) return {};
    const auto labels = page->text_area()->content()->findChildren<QLabel*>();
    return labels.isEmpty() ? QString() : labels.front()->text();
}

TEST(Tutorial, EveryTopicOpensItsPageAndTheChoiceStays) {
    UiHarness h;
    h.open("tutorial");
    h.snapshot("tutorial");
    // Each pass is a full round trip from the list to the topic and back. The next topic's button
    // exists only on the list, so the pass ends by asserting that the list is showing again.
    for (const char* topic : TUTORIAL_TOPICS) {
        SCOPED_TRACE(topic);
        ASSERT_TRUE(h.tap_button(u(topic)));
        // The tap only asks for the change of screen; the frames let it happen before the name is
        // read.
        h.frames(2);
        ASSERT_EQ(h.screen_name(), "tutorial_detail");
        EXPECT_TRUE(h.has_text(u("【教程：%1】").arg(u(topic))));
        EXPECT_EQ(detail_text(h), u(tutorial_text(topic)));
        EXPECT_EQ(h.player()["tutorial_topic"], topic);
        // One picture stands for the detail page. The string_view makes this a comparison of
        // characters; two const char* would be compared by address.
        if (std::string_view(topic) == "地图地点") h.snapshot("tutorial_detail");
        ASSERT_TRUE(h.tap_button(u("返回教程目录")));
        h.frames(2);
        ASSERT_EQ(h.screen_name(), "tutorial");
    }
    // Going back to the list does not clear the choice, so the record holds the topic the loop
    // opened last. The literal has to match the final entry of TUTORIAL_TOPICS and changes with
    // its order.
    EXPECT_EQ(h.player()["tutorial_topic"], "数据存档") << "the last choice stays in the record";
    ASSERT_TRUE(h.tap_button(u("返回设置")));
    h.frames(2);
    EXPECT_EQ(routed(h), "settings");
}

TEST(Tutorial, TopicPageReadsTheRecord) {
    // One state of the stored topic and what the page makes of it. An absent stored value means
    // the member is not written at all, which is different from writing a JSON null.
    struct Case {
        const char* name;
        std::optional<json> stored;
        const char* title;
        const char* body; // nullptr: the topic's own text
    };
    // A missing value and a non-string such as 3 both fall back to 主页面. A string that names no
    // topic is kept for the title, and only the body falls back, to 暂无内容.
    const Case cases[] = {
        {"absent", std::nullopt, "【教程：主页面】", nullptr},
        {"unknown topic", json("商店"), "【教程：商店】", "暂无内容"},
        {"not text", json(3), "【教程：主页面】", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case keeps a topic stored by one case out of the next.
        UiHarness h;
        h.open("tutorial_detail", [&] {
            if (c.stored) h.player().set("tutorial_topic", *c.stored);
        });
        EXPECT_TRUE(h.has_text(u(c.title)));
        // A null body is always looked up as the text of 主页面, so a new case may leave it null only
        // if its title is 主页面 too.
        EXPECT_EQ(detail_text(h), u(c.body ? c.body : tutorial_text("主页面")));
    }
}

// A drag that starts anywhere on the page, the title as well as the text, scrolls the text.
TEST(Tutorial, ADragAnywhereScrollsTheTopicText) {
    UiHarness h;
    h.open("tutorial_detail", [&] { h.player().set("tutorial_topic", "地图地点"); });
    QScrollBar* bar = h.screen_as<TutorialDetailScreen>()->text_area()->verticalScrollBar();
    // The bar must be able to reach 27, the last value expected below; a shorter text would clamp
    // it and hide the real distance.
    ASSERT_GE(bar->maximum(), 27);
    // The bar moves 1.5 for each unit dragged: 12 units up give 18, and the 6 units of the second
    // drag add 9, which makes 27. The second value builds on the first, and even a drag as short
    // as 6 units counts in full.
    h.drag(QPoint(270, 80), QPoint(270, 68)); // on the title
    EXPECT_EQ(bar->value(), 18);
    h.drag(QPoint(270, 500), QPoint(270, 494)); // on the text
    EXPECT_EQ(bar->value(), 27);
}

TEST(Tutorial, BackButtonOfTheHandsetGoesBackAsThePageDoes) {
    UiHarness h;
    h.open("tutorial_detail");
    h.host().back_request();
    // The first request has to be carried out before the second is sent, otherwise the second
    // would not be answered by the topic list.
    h.frames(2);
    EXPECT_EQ(h.screen_name(), "tutorial");
    h.host().back_request();
    h.frames(2);
    EXPECT_EQ(routed(h), "settings");
}

TEST(AnnouncementPage, ListDetailAndBack) {
    UiHarness h;
    h.open("announcement");
    auto* screen = h.screen_as<AnnouncementScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->current_view(), "list");
    EXPECT_TRUE(h.has_text(u("公告")));
    QLabel* tag = nullptr;
    // findChildren also returns hidden labels, so visibility is checked along with the text. The
    // colour is then read from WindowText, the palette role a QLabel paints plain text with.
    for (QLabel* l : screen->findChildren<QLabel*>())
        if (l->isVisible() && l->text() == u("[常驻]")) tag = l;
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->palette().color(QPalette::WindowText), QColor(255, 214, 0));
    EXPECT_TRUE(h.has_text(u("制作杂谈·其一")));
    h.snapshot("announcement_list");

    // The row is one button over the whole line.
    h.tap_at(QPoint(270, 188));
    // The screen is fetched again after the tap instead of relying on the pointer taken while the
    // list was showing.
    screen = h.screen_as<AnnouncementScreen>();
    ASSERT_EQ(screen->current_view(), "detail");
    EXPECT_EQ(screen->selected_announcement(), "dev_diary_1");
    EXPECT_TRUE(h.has_text(u("【公告】制作杂谈·其一")));
    ASSERT_NE(screen->text_area(), nullptr);
    // With no sideways scrolling, the note has to fit the width of the page; only its height may
    // exceed the view.
    EXPECT_EQ(screen->text_area()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_GT(screen->text_area()->verticalScrollBar()->maximum(), 0) << "the note is longer than the page";
    h.snapshot("announcement_detail");

    // The same label does two things. In the detail view it returns to the list inside the same
    // screen, which shows at once; on the list it leaves for main_game, a change of screen that
    // needs frames to take effect.
    ASSERT_TRUE(h.tap_button(u("返回")));
    EXPECT_EQ(h.screen_as<AnnouncementScreen>()->current_view(), "list");
    EXPECT_EQ(h.screen_name(), "announcement");
    ASSERT_TRUE(h.tap_button(u("返回")));
    h.frames(2);
    EXPECT_EQ(h.screen_name(), "main_game");
}

// The notice's text follows a finger put down on it, and the page's button still works after.
TEST(AnnouncementPage, TheTextFollowsAFingerInTheWindow) {
    UiHarness h;
    h.open("announcement");
    WindowInput input(h);
    h.screen_as<AnnouncementScreen>()->_open_announcement("dev_diary_1");
    QScrollBar* bar = h.screen_as<AnnouncementScreen>()->text_area()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // A finger's pace: a move every frame; then the flick it leaves glides to a stop.
    QScroller* scroller = QScroller::scroller(h.screen_as<AnnouncementScreen>()->text_area()->viewport());
    // Moves in 20 equal steps with 16 ms waits, so 300 units go by in steps of 15. qWait runs the
    // event loop, which lets the scroller work between moves. After the release it waits for the
    // glide to end, for at most about 5 seconds (100 waits of 50 ms), so that neither the reading
    // of the bar nor the next press meets a moving text.
    const auto finger = [&](QPoint from, QPoint to) {
        input.press(from);
        for (int i = 1; i <= 20; ++i) {
            QTest::qWait(16);
            input.move(from + (to - from) * i / 20);
        }
        input.release(to);
        for (int i = 0; i < 100 && scroller->state() != QScroller::Inactive; ++i)
            QTest::qWait(50);
    };
    finger(QPoint(270, 700), QPoint(270, 400));
    const int scrolled = bar->value();
    // The finger travels 300 units, but the exact distance depends on the scroller's start
    // threshold and on the glide, so only a lower bound is checked. The way back is likewise
    // checked only for its direction.
    EXPECT_GT(scrolled, 200);
    finger(QPoint(270, 400), QPoint(270, 700));
    EXPECT_LT(bar->value(), scrolled);
    input.tap(QPoint(270, 886)); // "返回"
    EXPECT_EQ(h.screen_as<AnnouncementScreen>()->current_view(), "list");
}

TEST(AnnouncementPage, OpensOnTheListAndUnknownIdsFallBack) {
    UiHarness h;
    h.open("announcement");
    // An id with no announcement behind it leaves the page on its list instead of opening an empty
    // detail view.
    h.screen_as<AnnouncementScreen>()->_open_announcement("no_such_note");
    EXPECT_EQ(h.screen_as<AnnouncementScreen>()->current_view(), "list");
    h.screen_as<AnnouncementScreen>()->_open_announcement("dev_diary_1");
    h.host().back_request(); // the handset's back is the page's "返回"
    EXPECT_EQ(h.screen_as<AnnouncementScreen>()->current_view(), "list");
    // The note is opened once more so that the screen is left from its detail view. Coming back
    // through the main screen's button must still start on the list.
    h.screen_as<AnnouncementScreen>()->_open_announcement("dev_diary_1");
    h.gm().change_scene_to("main_game");
    h.frames(2);
    h.tap_button(u("确认")); // a fresh hero's first title
    ASSERT_TRUE(h.tap_button(u("公告")));
    h.frames(2);
    ASSERT_EQ(h.screen_name(), "announcement");
    EXPECT_EQ(h.screen_as<AnnouncementScreen>()->current_view(), "list");
}

TEST(ContactPage, ThreeItemsAndBackToSettings) {
    UiHarness h;
    h.open("contact_developer");
    EXPECT_TRUE(h.has_text(u("联系开发者")));
    // Labels and values are taken from the table itself, so a reworded entry needs no change here.
    for (const ContactItem& item : CONTACT_ITEMS) {
        EXPECT_TRUE(h.has_text(u(item.label))) << item.label;
        EXPECT_TRUE(h.has_text(u(item.value))) << item.value;
    }
    h.snapshot("contact_developer");
    ASSERT_TRUE(h.tap_button(u("返回")));
    h.frames(2);
    EXPECT_EQ(routed(h), "settings");
}

TEST(CreditsPage, TwelveRowsInsideTheCanvas) {
    UiHarness h;
    h.open("development_info");
    EXPECT_TRUE(h.has_text(u("【开发信息】")));
    // Separator rows and rows with blank text have nothing to look up. is_line is tested first, so
    // the text of a separator is never dereferenced.
    for (const CreditsLine& line : CREDITS_LINES)
        if (!line.is_line && *line.text) {
            EXPECT_TRUE(h.has_text(u(line.text))) << line.text;
        }
    // The lower edge of the last row: the first row's top plus one pitch for each entry. An added
    // entry moves the sum past 920 and fails the check. The cast keeps the arithmetic signed,
    // since size() is unsigned.
    const int last_row_end = ui::DevelopmentInfoScreen::FIRST_ROW_Y +
                             static_cast<int>(CREDITS_LINES.size()) * ui::DevelopmentInfoScreen::ROW_PITCH;
    EXPECT_EQ(last_row_end, 920);
    // There is no scroll area on this page, so a row beyond the canvas could not be reached; that
    // is why the rows' total height is fixed above.
    EXPECT_TRUE(h.screen()->findChildren<QScrollArea*>().isEmpty());
    h.snapshot("development_info");
    h.host().back_request();
    h.frames(2);
    EXPECT_EQ(routed(h), "settings");
}

} // namespace
} // namespace sy::test
