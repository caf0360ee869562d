#include <QWidget>

#include <gtest/gtest.h>

// The offscreen platform can make and show a window of the game's size.
TEST(UiSmoke, OffscreenWindowOpens) {
    QWidget w;
    w.resize(540, 960);
    w.show();
    EXPECT_TRUE(w.isVisible());
}
