// The tap sound: one per press anywhere in the window, after the shown screen has had the
// press, and none for a press the screen took as its own (the intro's start tap).
#include <QAbstractButton>
#include <QApplication>
#include <QPointingDevice>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "ui/audio/qt_audio_backend.h"
#include "ui/screens/intro_video.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

enum class Press { Left, Right, Finger };

// Presses through the window as the platform sends them, with the game's sound handler
// counting the taps it would sound.
struct Taps {
    UiHarness& h;
    int clicks = 0;
    ui::ClickSoundFilter filter{h.host(), [this] { ++clicks; }};

    explicit Taps(UiHarness& harness) : h(harness) { qApp->installEventFilter(&filter); }
    ~Taps() { qApp->removeEventFilter(&filter); }

    void press(Press how, QPoint at) {
        QWindow* window = h.host().canvas()->windowHandle();
        ASSERT_NE(window, nullptr);
        if (how == Press::Finger) {
            static QPointingDevice* const screen = QTest::createTouchDevice();
            QTest::touchEvent(window, screen).press(0, at, window);
            QTest::touchEvent(window, screen).release(0, at, window);
        } else {
            const Qt::MouseButton button = how == Press::Left ? Qt::LeftButton : Qt::RightButton;
            QTest::mousePress(window, button, Qt::NoModifier, at);
            QTest::mouseRelease(window, button, Qt::NoModifier, at);
        }
        // The sound waits for the press to be delivered.
        QCoreApplication::processEvents();
    }
};

void open_intro(UiHarness& h) {
    h.tg().write_content(ui::IntroVideoScreen::VIDEO_PATH, "not decoded by the silent test player");
    h.open("intro_video");
}

TEST(ClickSound, TheIntroStartTapIsSilentAndEveryOtherPressSoundsOnce) {
    struct Case {
        const char* what;
        const char* screen;
        Press how;
        QPoint at;
        const char* button; // pressed at its centre instead, when given
        int clicks;
    };
    for (const Case& c : {
             Case{"the intro's start tap", "intro_video", Press::Left, {270, 480}, nullptr, 0},
             Case{"the intro's start touch", "intro_video", Press::Finger, {270, 480}, nullptr, 0},
             Case{"the hub's empty background", "main_game", Press::Left, {270, 470}, nullptr, 1},
             Case{"a finger on the hub (and its made-up mouse press)",
                  "main_game",
                  Press::Finger,
                  {270, 470},
                  nullptr,
                  1},
             Case{"a settings entry that acts", "settings", Press::Left, {}, "主页面BGM", 1},
             Case{"a finger on a settings entry", "settings", Press::Finger, {}, "主页面BGM", 1},
             Case{"the right button", "main_game", Press::Right, {270, 470}, nullptr, 0},
         }) {
        UiHarness h;
        if (c.screen == std::string("intro_video"))
            open_intro(h);
        else
            h.open(c.screen, [&] { h.gm().new_game(); });
        ASSERT_EQ(h.screen_name(), c.screen) << c.what;
        QPoint at = c.at;
        if (c.button) {
            QAbstractButton* b = h.button(QString::fromUtf8(c.button));
            ASSERT_NE(b, nullptr) << c.what;
            at = b->mapTo(h.host().canvas(), b->rect().center());
        }
        Taps taps(h);
        taps.press(c.how, at);
        EXPECT_EQ(taps.clicks, c.clicks) << c.what;
        if (auto* intro = h.screen_as<ui::IntroVideoScreen>()) {
            EXPECT_TRUE(intro->is_fading()) << c.what;
        }
    }
}

// The mark belongs to one press: a tap on the intro once it is fading starts nothing, and
// sounds.
TEST(ClickSound, APressAfterTheStartTapSounds) {
    UiHarness h;
    open_intro(h);
    Taps taps(h);
    taps.press(Press::Left, {270, 480});
    taps.press(Press::Left, {100, 200});
    auto* intro = h.screen_as<ui::IntroVideoScreen>();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->is_fading());
    EXPECT_EQ(taps.clicks, 1);
    EXPECT_EQ(h.log().count("视频播放：鼠标点击开始游戏"), 1);
}

} // namespace
} // namespace sy::test
