// Style boxes as the screens draw them: a box drawn again after its style changed, and
// boxes of one size in different styles, each show their own colours.
#include <QImage>

#include <gtest/gtest.h>

#include "ui/kit/panel.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

QRgb at(QWidget& w, QPoint p) { return w.grab().toImage().pixel(p); }

TEST(StyleBox, EachDrawingShowsTheStyleItIsGiven) {
    UiHarness h;
    QWidget canvas;
    canvas.resize(200, 100);
    const ui::StyleBox red = ui::StyleBox::framed(QColor(200, 0, 0), QColor(0, 0, 200), 4, 10);
    const ui::StyleBox green = ui::StyleBox::framed(QColor(0, 200, 0), QColor(200, 200, 0), 4, 10);
    auto* a = new ui::Panel(&canvas, red);
    a->setGeometry(0, 0, 100, 100);
    auto* b = new ui::Panel(&canvas, green);
    b->setGeometry(100, 0, 100, 100);
    canvas.show();
    // Twice each: the second drawing of an unchanged box is no different from the first.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(at(canvas, {50, 50}), QColor(200, 0, 0).rgb());
        EXPECT_EQ(at(canvas, {150, 50}), QColor(0, 200, 0).rgb());
        EXPECT_EQ(at(canvas, {50, 1}), QColor(0, 0, 200).rgb());
        EXPECT_EQ(at(canvas, {150, 1}), QColor(200, 200, 0).rgb());
        EXPECT_EQ(at(canvas, {104, 4}), QColor(200, 200, 0).rgb());
    }
    a->set_style(green);
    b->set_style(ui::StyleBox::framed(QColor(200, 0, 0), QColor(0, 0, 200), 4, 20));
    EXPECT_EQ(at(canvas, {50, 50}), QColor(0, 200, 0).rgb());
    EXPECT_EQ(at(canvas, {50, 1}), QColor(200, 200, 0).rgb());
    EXPECT_EQ(at(canvas, {150, 50}), QColor(200, 0, 0).rgb());
    // The wider corner leaves bare a pixel the narrower one framed.
    EXPECT_NE(at(canvas, {104, 4}), QColor(0, 0, 200).rgb());
    // A resized box is drawn at its new size, its border at its new edge.
    a->setGeometry(0, 0, 60, 100);
    EXPECT_EQ(at(canvas, {57, 50}), QColor(200, 200, 0).rgb());
    EXPECT_NE(at(canvas, {80, 50}), QColor(0, 200, 0).rgb());
}

} // namespace
} // namespace sy::test
