// A faded control as the window shows it, at the canvas's own size and scaled.
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "paint_watch.h"
#include "ui/game_window.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

QImage shown(const ui::GameWindow& window) {
    paint_pass();
    return window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int channel_gap(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A control faded to an opacity shows, at every pixel of the window, what lies beneath it
// blended with the control as it shows unfaded: in its place at the window's scale, the
// control and its children as one layer, nothing drawn elsewhere. Also where the window
// keeps a picture of the canvas.
TEST(FadedControl, TheWindowShowsItInPlaceAtItsOpacity) {
    struct Case {
        QSize window;
        double opacity;
        QGraphicsItem::CacheMode cache;
    };
    const Case cases[] = {
        {{540, 960}, 0.3, QGraphicsItem::NoCache},
        {{540, 960}, 0.8, QGraphicsItem::DeviceCoordinateCache},
        {{496, 882}, 0.3, QGraphicsItem::NoCache},
        {{496, 882}, 0.8, QGraphicsItem::NoCache},
        {{496, 882}, 0.8, QGraphicsItem::DeviceCoordinateCache},
        {{1080, 1920}, 0.3, QGraphicsItem::DeviceCoordinateCache},
        {{1080, 1920}, 0.8, QGraphicsItem::NoCache},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height() << " at " << c.opacity
                                        << (c.cache == QGraphicsItem::NoCache ? "" : ", kept"));
        UiHarness h;
        h.open("save_select");
        // A card with a title on it, off the canvas's middle.
        const QRect place(60, 300, 400, 120);
        auto* card = new ui::Panel(h.screen(), ui::StyleBox::flat(QColor(40, 90, 160)));
        card->setGeometry(place);
        QLabel* title =
            ui::put_label(card, QString::fromUtf8("霜雨江湖"), QRect(20, 20, 360, 80), 56, Qt::white);
        card->hide();

        ui::GameWindow window(h.host());
        window.resize(c.window);
        window.show();
        paint_pass();
        QGraphicsProxyWidget* canvas = nullptr;
        for (QGraphicsItem* item : window.scene()->items())
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item)) canvas = proxy;
        ASSERT_NE(canvas, nullptr);
        canvas->setCacheMode(c.cache);
        // What the window shows once all of the canvas is drawn afresh.
        const auto shown_afresh = [&] {
            canvas->setCacheMode(QGraphicsItem::NoCache);
            canvas->setCacheMode(c.cache);
            return shown(window);
        };

        // Qt's kept picture of a scaled canvas does not meet a part drawn again, even unfaded:
        // there the faded card is seen in a fresh drawing of the canvas.
        const bool parts_meet = c.cache == QGraphicsItem::NoCache || window.canvas_scale() == 1.0;

        const QImage beneath = shown_afresh();
        card->show();
        ui::set_opacity(card, 1.0);
        const QImage whole = shown_afresh();
        ui::set_opacity(card, c.opacity);
        const QImage faded = parts_meet ? shown(window) : shown_afresh();
        ASSERT_EQ(faded.size(), whole.size());
        // The title drawn again alone meets the rest of the faded card: nothing of the card
        // is laid twice around it.
        title->update();
        const QImage title_again = parts_meet ? shown(window) : faded;

        // The card shows unfaded where it lies at the window's scale.
        const QRect card_shown = QRect(window.mapFromScene(QPointF(place.topLeft())),
                                       window.mapFromScene(QPointF(place.bottomRight())));
        const QPoint card_mid = card_shown.center();
        EXPECT_GT(channel_gap(whole.pixel(card_mid), beneath.pixel(card_mid)), 60) << "the card is shown";

        int worst = 0;
        QPoint worst_at;
        for (int y = 0; y < faded.height(); ++y)
            for (int x = 0; x < faded.width(); ++x) {
                const QRgb under = beneath.pixel(x, y);
                const QRgb over = whole.pixel(x, y);
                const auto blend = [&](int u, int o) { return int(u + c.opacity * (o - u) + 0.5); };
                const QRgb expected = qRgb(blend(qRed(under), qRed(over)), blend(qGreen(under), qGreen(over)),
                                           blend(qBlue(under), qBlue(over)));
                const int gap = std::max(channel_gap(faded.pixel(x, y), expected),
                                         channel_gap(title_again.pixel(x, y), expected));
                if (gap > worst) {
                    worst = gap;
                    worst_at = QPoint(x, y);
                }
            }
        EXPECT_LE(worst, 4) << "at " << worst_at.x() << "," << worst_at.y() << " (the card shows at "
                            << card_shown.x() << "," << card_shown.y() << " " << card_shown.width() << "x"
                            << card_shown.height() << ")";
        EXPECT_DOUBLE_EQ(ui::opacity(card), c.opacity);
    }
}

} // namespace
} // namespace sy::test
