// The effects layer in a window that keeps a picture of the canvas: the effects are laid over
// that picture and look as they do drawn inside the canvas, under the controls raised above
// them too, while the controls beneath are not painted again.
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "paint_watch.h"
#include "ui/kit/panel.h"
#include "ui/kit/particle_layer.h"
#include "ui/kit/style_box.h"

namespace sy {
namespace {

using ui::ParticleLayer;

// A screen of a few panels on a canvas, the layer over them and a round button above the
// layer, as the battle raises its parry buttons over its effects.
struct Stage {
    QWidget canvas;
    QWidget* screen = nullptr;
    ui::Panel* far_panel = nullptr;
    ParticleLayer* layer = nullptr;

    Stage() {
        canvas.resize(540, 960);
        screen = new QWidget(&canvas);
        screen->setGeometry(0, 0, 540, 960);
        screen->setAutoFillBackground(true);
        QPalette pal = screen->palette();
        pal.setColor(QPalette::Window, QColor(20, 24, 32));
        screen->setPalette(pal);
        far_panel =
            new ui::Panel(screen, ui::StyleBox::framed(QColor(60, 40, 30), QColor(200, 170, 90), 2, 8));
        far_panel->setGeometry(40, 60, 200, 120);
        auto* middle = new ui::Panel(screen, ui::StyleBox::flat(QColor(30, 70, 50), 12));
        middle->setGeometry(150, 380, 240, 160);
        layer = new ParticleLayer(screen, 0x51);
        auto* button =
            new ui::Panel(screen, ui::StyleBox::framed(QColor(170, 30, 30), QColor(230, 190, 60), 6, 45));
        button->setGeometry(380, 700, 90, 90);
        button->show();
        _button = button;
    }

    // Effects that reach the button, the panels and the edges.
    void start() {
        layer->flash({QColor(255, 230, 100, 90), 0.05, 0.05, 0.15, 0});
        layer->flash({QColor(255, 215, 50, 200), 0.05, 0.08, 0.12, 8});
        ParticleLayer::Burst b;
        b.origin = QPointF(300, 600);
        b.count = 30;
        b.distance_min = 60;
        b.distance_max = 260;
        layer->burst(b);
        _button->raise();
    }

private:
    QWidget* _button = nullptr;
};

// The window as the game makes it: the canvas in a proxy keeping its picture at the window's
// pixels.
struct Window {
    QGraphicsScene scene;
    QGraphicsView view;
    QGraphicsProxyWidget* proxy = nullptr;

    explicit Window(QWidget* canvas) {
        scene.setSceneRect(0, 0, 540, 960);
        view.setScene(&scene);
        proxy = scene.addWidget(canvas);
        proxy->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(540, 960);
        view.show();
        test::paint_pass();
    }
    // The canvas is the stage's.
    ~Window() { proxy->setWidget(nullptr); }
};

TEST(ParticleLayerOverKeptPicture, DrawsTheEffectsAsTheCanvasWouldAndPaintsNothingBeneath) {
    Stage inside; // drawn inside the canvas, as without a window
    Stage over;   // laid over the window's kept picture
    inside.canvas.show();
    Window window(&over.canvas);
    inside.start();
    over.start();
    test::paint_pass();

    const double steps[] = {0.02, 0.03, 0.05, 0.05, 0.08};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        test::PaintWatch beneath(over.far_panel);
        inside.layer->step(steps[i]);
        over.layer->step(steps[i]);
        test::paint_pass();
        ASSERT_TRUE(over.layer->active());
        EXPECT_FALSE(over.layer->drawn_in_canvas().isEmpty()) << "under the button, inside the canvas";
        EXPECT_EQ(beneath.paints, 0) << "step " << i << ": the panel beneath the effects stays as it was";

        QImage expected(540, 960, QImage::Format_RGB32);
        {
            QPainter p(&expected);
            inside.canvas.render(&p);
        }
        const QImage shown = window.view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_LE(test::most_difference(shown, expected), 1) << "step " << i;
    }
    // Once every effect has gone, nothing of them is left on the picture.
    inside.layer->step(1.0);
    over.layer->step(1.0);
    test::paint_pass();
    EXPECT_FALSE(over.layer->active());
    QImage expected(540, 960, QImage::Format_RGB32);
    {
        QPainter p(&expected);
        inside.canvas.render(&p);
    }
    EXPECT_LE(
        test::most_difference(window.view.grab().toImage().convertToFormat(QImage::Format_RGB32), expected),
        1);
}

} // namespace
} // namespace sy
