// Paints the farm's pictures into assets/images/farm/: the soil of a plot (dry, watered,
// overgrown), the growth stages, a withered crop, one ripe picture per crop of
// data/farming/crops.json, the village view, 李大娘's stall and the lake-water jar.
// Deterministic: same code, same pictures.
//
//   g++ -std=c++20 -O2 -fPIC tools/art/paint_farm.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/paint_farm
//   QT_QPA_PLATFORM=offscreen /tmp/paint_farm content
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The crop painters below write their coordinates as plain numbers for a 160-pixel square, and
// only the shadow and the image size use S. Changing it alone would resize the picture without
// scaling the plants.
constexpr int S = 160; // crop pictures are S x S

// f is a brightness in percent with 100 as no change. Below 100 the value is turned round for
// darker(), which divides: 80 becomes darker(120), so about 83% of the brightness stays, and 60
// becomes darker(140), about 71%.
QColor shade(const QColor& c, int f) { return f >= 100 ? c.lighter(f) : c.darker(200 - f); }

// Angles are in radians and y grows downward, so -M_PI / 2 points straight up and positive angles
// below M_PI droop. The curve only approaches its control points, so each side bulges to about two
// thirds of width: a width of 20 gives a leaf some 27 pixels across.
QPainterPath leaf_path(QPointF base, double angle, double len, double width) {
    const double ca = std::cos(angle), sa = std::sin(angle);
    // Turns leaf coordinates, along the axis and off to its side, into picture coordinates. With
    // angle -M_PI / 2, at(46, 0) lies 46 pixels straight above base.
    auto at = [&](double along, double side) {
        return base + QPointF(ca * along - sa * side, sa * along + ca * side);
    };
    QPainterPath p;
    p.moveTo(base);
    // One curve runs out to the tip and the next comes back on the mirrored side to base, so the
    // outline is closed without closeSubpath().
    p.cubicTo(at(len * 0.3, width), at(len * 0.7, width * 0.8), at(len, 0));
    p.cubicTo(at(len * 0.7, -width * 0.8), at(len * 0.3, -width), base);
    return p;
}

// The gradient follows the leaf's own axis, so it is dark at the base and light at the tip
// whatever the angle. The pen and brush set here stay on the painter, so whatever is drawn next
// has to set its own or inherits these.
void leaf(QPainter& p, QPointF base, double angle, double len, double width, const QColor& c) {
    QLinearGradient g(base, base + QPointF(std::cos(angle) * len, std::sin(angle) * len));
    g.setColorAt(0, shade(c, 80));
    g.setColorAt(1, shade(c, 125));
    p.setPen(QPen(shade(c, 60), 1.2));
    p.setBrush(g);
    p.drawPath(leaf_path(base, angle, len, width));
    p.setPen(QPen(shade(c, 140), 1.0));
    // The midrib stops at 85% of the length, short of the pointed tip.
    p.drawLine(base, base + QPointF(std::cos(angle) * len * 0.85, std::sin(angle) * len * 0.85));
}

// ctrl only pulls the curve towards itself; the stem does not pass through it.
void stem(QPainter& p, QPointF a, QPointF ctrl, QPointF b, const QColor& c, double w) {
    QPainterPath s;
    s.moveTo(a);
    s.quadTo(ctrl, b);
    // Without this the brush left by an earlier leaf or ball would fill the area between the curve
    // and its chord.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(s);
}

// Petals are leaf shapes that all start at the centre c, spread evenly round the circle: five
// petals stand 72 degrees apart. turn rotates the whole flower in radians, so that neighbouring
// flowers need not look alike.
void flower(QPainter& p, QPointF c, double r, int petals, const QColor& petal, const QColor& heart,
            double turn = 0.0) {
    p.setPen(QPen(shade(petal, 75), 1.0));
    for (int i = 0; i < petals; ++i) {
        const double a = turn + i * 2 * M_PI / petals;
        // Centred on the flower rather than on the petal, so each petal fades from light at the
        // heart to its plain colour at distance r.
        QRadialGradient g(c, r);
        g.setColorAt(0, shade(petal, 115));
        g.setColorAt(1, petal);
        p.setBrush(g);
        p.drawPath(leaf_path(c, a, r, r * 0.45));
    }
    // The heart goes on last to cover the point where all the petals meet. For r = 14 its radius
    // is about 3.
    p.setPen(Qt::NoPen);
    p.setBrush(heart);
    p.drawEllipse(c, r * 0.22, r * 0.22);
}

// A flat ellipse around (80, 146), the height at which many of the stems start. It has to be
// painted before the plant, or it would darken the stem's foot.
void ground_shadow(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(S / 2.0, S - 14), 52, 9);
}

// Draws an ellipse that looks round: the gradient's centre sits up and to the left, as if lit from
// there, and the rim falls to a dark shade. Taking the larger radius times 1.3 keeps the darkest
// stop near or beyond the far edge, also on long shapes.
void ball(QPainter& p, QPointF c, double rx, double ry, const QColor& col) {
    QRadialGradient g(c + QPointF(-rx * 0.35, -ry * 0.4), std::max(rx, ry) * 1.3);
    g.setColorAt(0, shade(col, 140));
    g.setColorAt(0.6, col);
    g.setColorAt(1, shade(col, 60));
    p.setPen(QPen(shade(col, 55), 1.5));
    p.setBrush(g);
    p.drawEllipse(c, rx, ry);
}

// ---- the twenty crops ---------------------------------------------------------------------

const QColor GREEN(70, 150, 60), DARK_GREEN(40, 100, 46), YELLOW_GREEN(140, 180, 60);

// Eleven leaves fan out from one point, up to 1.4 radians to either side of upright. Their lengths
// cycle through 54, 64 and 74 so the bush has an uneven top.
void tea(QPainter& p) {
    for (int i = 0; i < 11; ++i) {
        const double a = -M_PI / 2 + (i - 5) * 0.28;
        leaf(p, QPointF(80, 140), a, 54 + (i % 3) * 10, 11, i % 2 ? GREEN : YELLOW_GREEN);
    }
    // The small pale shoots come after the big leaves so that they lie on top of them.
    for (int i = 0; i < 4; ++i)
        leaf(p, QPointF(60 + i * 14, 60 - (i % 2) * 8), -M_PI / 2 + (i - 1.5) * 0.3, 20, 5,
             QColor(170, 220, 90));
}

// Six sheaths are stacked from the bottom up, each narrower and painted over the one before. A
// sheath is 40 high but the next starts only 18 higher, so they overlap: the first spans y 140 to
// 100, the last y 50 to 10.
void bamboo_shoot(QPainter& p) {
    for (int i = 0; i < 6; ++i) {
        const double y = 140 - i * 18, w = 40 - i * 6;
        QPainterPath s;
        s.moveTo(80 - w, y);
        s.quadTo(80 - w * 0.6, y - 30, 80 + (i % 2 ? 6 : -6), y - 40);
        s.quadTo(80 + w * 0.6, y - 24, 80 + w, y);
        s.closeSubpath();
        QLinearGradient g(80 - w, y, 80 + w, y);
        g.setColorAt(0, QColor(120, 86, 40));
        g.setColorAt(0.5, QColor(200, 170, 90));
        g.setColorAt(1, QColor(110, 80, 36));
        p.setPen(QPen(QColor(80, 56, 24), 1.2));
        p.setBrush(g);
        p.drawPath(s);
    }
}

void mulberry(QPainter& p) {
    stem(p, QPointF(80, 146), QPointF(76, 100), QPointF(84, 40), QColor(90, 70, 40), 4);
    // Each row is x, y and angle of one leaf; the points follow the stem so that the leaves appear
    // attached to it.
    const double pos[][3] = {
        {80, 120, -2.6}, {80, 112, -0.5}, {82, 86, -2.8}, {82, 78, -0.3}, {84, 52, -1.6}};
    for (const auto& l : pos)
        leaf(p, QPointF(l[0], l[1]), l[2], 46, 20, GREEN);
    for (int i = 0; i < 5; ++i)
        ball(p, QPointF(60 + i * 9, 100 + (i % 2) * 8), 5, 7, QColor(90, 20, 60));
}

// The shared drawing behind peach_blossom() and plum_blossom(), which differ only in their
// colours. A change to the branch or the flower positions shows in both pictures.
void blossom_branch(QPainter& p, const QColor& petal, const QColor& heart, const QColor& bark) {
    stem(p, QPointF(30, 146), QPointF(60, 90), QPointF(130, 40), bark, 7);
    stem(p, QPointF(70, 96), QPointF(60, 60), QPointF(50, 36), bark, 4);
    stem(p, QPointF(100, 66), QPointF(120, 80), QPointF(140, 96), bark, 3);
    // These points lie on or close to the three twigs above; moving a twig means moving its
    // flowers too.
    const QPointF at[] = {{128, 42}, {52, 38}, {140, 94}, {92, 74}, {66, 76}, {110, 56}, {44, 120}};
    // Radii cycle through 14, 12 and 10, and each flower is turned half a radian further than the
    // last, which hides that they are one shape repeated.
    for (std::size_t i = 0; i < std::size(at); ++i)
        flower(p, at[i], 14 - (i % 3) * 2, 5, petal, heart, i * 0.5);
}

void peach_blossom(QPainter& p) {
    blossom_branch(p, QColor(250, 160, 190), QColor(200, 60, 90), QColor(100, 64, 44));
}

void plum_blossom(QPainter& p) {
    blossom_branch(p, QColor(220, 50, 70), QColor(255, 220, 120), QColor(50, 36, 30));
}

// The middle leaf is the longest at 100, and each step outward loses 10, down to 70 at the edges.
void orchid(QPainter& p) {
    for (int i = 0; i < 7; ++i) {
        const double a = -M_PI / 2 + (i - 3) * 0.32;
        leaf(p, QPointF(80, 146), a, 100 - std::abs(i - 3) * 10, 5, DARK_GREEN);
    }
    stem(p, QPointF(84, 146), QPointF(100, 80), QPointF(112, 46), QColor(120, 160, 80), 2);
    // The centre sits two pixels above the end of the stem, so the bloom covers the stem's tip.
    flower(p, QPointF(112, 44), 14, 5, QColor(230, 230, 160), QColor(190, 60, 80));
    flower(p, QPointF(100, 72), 11, 5, QColor(220, 228, 150), QColor(190, 60, 80), 0.6);
}

void lotus(QPainter& p) {
    p.setPen(QPen(QColor(30, 90, 50), 1.5));
    p.setBrush(QColor(50, 130, 70));
    p.drawEllipse(QPointF(80, 132), 66, 18);
    stem(p, QPointF(80, 130), QPointF(78, 110), QPointF(80, 92), QColor(70, 120, 60), 4);
    // Nine petals from left to right, each lying over the one before. The middle one is 56 long
    // and the outermost are 36, at 1.32 radians from upright.
    for (int i = 0; i < 9; ++i) {
        const double a = -M_PI / 2 + (i - 4) * 0.33;
        QLinearGradient g(QPointF(80, 92), QPointF(80 + std::cos(a) * 56, 92 + std::sin(a) * 56));
        g.setColorAt(0, QColor(255, 240, 245));
        g.setColorAt(1, QColor(240, 110, 150));
        p.setPen(QPen(QColor(200, 80, 120), 1));
        p.setBrush(g);
        p.drawPath(leaf_path(QPointF(80, 96), a, 56 - std::abs(i - 4) * 5, 16));
    }
    // The pen is still the pink of the last petal, so the seed head gets a pink outline.
    p.setBrush(QColor(240, 210, 80));
    p.drawEllipse(QPointF(80, 80), 9, 6);
}

void rice(QPainter& p) {
    for (int i = 0; i < 7; ++i) {
        const double x = 40 + i * 13;
        stem(p, QPointF(x, 146), QPointF(x + 4, 80), QPointF(x + 24, 50 + (i % 3) * 6), QColor(190, 170, 70),
             2.2);
        // The grains form a hanging ear that steps right and down from near the stalk's tip. For
        // the first stalk, x = 40, they run from (54, 52) to (65, 87).
        for (int k = 0; k < 6; ++k) {
            const QPointF g(x + 14 + k * 2.2, 52 + (i % 3) * 6 + k * 7);
            ball(p, g, 3.2, 5, QColor(230, 190, 70));
        }
        leaf(p, QPointF(x, 146), -M_PI / 2 - 0.4 + (i % 2) * 0.8, 50, 3, QColor(150, 160, 60));
    }
}

void watermelon(QPainter& p) {
    // The leaves come before the fruit, whose body then hides the points where they start.
    leaf(p, QPointF(40, 120), -2.4, 34, 14, GREEN);
    leaf(p, QPointF(120, 118), -0.6, 34, 14, GREEN);
    ball(p, QPointF(80, 100), 56, 44, QColor(40, 130, 50));
    p.setPen(QPen(QColor(20, 70, 30), 5, Qt::SolidLine, Qt::RoundCap));
    // The stripes are open curves and must not be filled; the brush left by ball() would otherwise
    // paint between them.
    p.setBrush(Qt::NoBrush);
    for (int i = -2; i <= 2; ++i) {
        QPainterPath s;
        s.moveTo(80 + i * 18, 58);
        s.cubicTo(80 + i * 26, 80, 80 + i * 26, 120, 80 + i * 18, 143);
        p.drawPath(s);
    }
    stem(p, QPointF(80, 58), QPointF(84, 48), QPointF(92, 46), QColor(80, 110, 40), 3);
}

// Spreads the spikes over 60 pixels: three of them stand at x = 50, 80 and 110. The lower limit of
// 1 on the divisor keeps a single spike from dividing by zero and puts it at x = 50.
void spikes(QPainter& p, const QColor& flower_col, int spikes_n) {
    for (int i = 0; i < spikes_n; ++i) {
        const double x = 50 + i * (60.0 / std::max(1, spikes_n - 1));
        const double top = 44 + (i % 2) * 14;
        stem(p, QPointF(x, 146), QPointF(x + 2, 100), QPointF(x, top + 30), QColor(70, 120, 50), 3);
        // Florets zigzag 4 pixels to each side and brighten downward, from shade 90 at the top to
        // 115 at the bottom.
        for (int k = 0; k < 6; ++k)
            ball(p, QPointF(x + (k % 2 ? 4 : -4), top + k * 6), 6, 4, shade(flower_col, 90 + k * 5));
        leaf(p, QPointF(x, 126), -M_PI + 0.4, 26, 8, GREEN);
        leaf(p, QPointF(x, 118), -0.4, 26, 8, GREEN);
    }
}

void prunella(QPainter& p) { spikes(p, QColor(140, 80, 190), 3); }

void jasmine(QPainter& p) {
    for (int i = 0; i < 9; ++i)
        leaf(p, QPointF(80, 140), -M_PI / 2 + (i - 4) * 0.34, 56, 14, DARK_GREEN);
    // The blossoms are listed by hand to spread them over the leaf fan, which is painted first and
    // so stays behind them.
    const QPointF at[] = {{60, 70}, {90, 60}, {110, 84}, {74, 92}, {48, 100}, {100, 108}};
    for (std::size_t i = 0; i < std::size(at); ++i)
        flower(p, at[i], 12, 5, QColor(250, 250, 240), QColor(240, 220, 120), i * 0.4);
}

void chrysanthemum(QPainter& p) {
    stem(p, QPointF(80, 146), QPointF(76, 110), QPointF(80, 70), QColor(70, 110, 50), 4);
    leaf(p, QPointF(78, 120), -2.6, 34, 12, DARK_GREEN);
    leaf(p, QPointF(80, 104), -0.5, 34, 12, DARK_GREEN);
    // Three rings of twenty petals with radii 42, 30 and 18, largest first, so the smaller and
    // lighter ones remain visible on top. The small turn keeps the petals of one ring from lining
    // up with those of the next.
    for (int ring = 0; ring < 3; ++ring)
        flower(p, QPointF(80, 62), 42 - ring * 12, 20, shade(QColor(240, 190, 40), 100 + ring * 12),
               QColor(200, 120, 20), ring * 0.15);
}

void herb(QPainter& p) {
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + (i - 2) * 0.55;
        // Used both as the end of the shoot and as the base of its five leaves, so each cluster
        // stays on its shoot.
        const QPointF tip(80 + std::cos(a) * 50, 130 + std::sin(a) * 50);
        stem(p, QPointF(80, 140), QPointF(80, 110), tip, QColor(80, 120, 50), 2.5);
        for (int k = 0; k < 5; ++k)
            leaf(p, tip, a + (k - 2) * 0.5, 24, 8, GREEN);
    }
    // Integer division gives the row and the remainder the column, three berries to a row: i = 4
    // lands at (80, 78).
    for (int i = 0; i < 6; ++i)
        ball(p, QPointF(72 + (i % 3) * 8, 70 + (i / 3) * 8), 5, 5, QColor(210, 40, 40));
}

void pumpkin(QPainter& p) {
    leaf(p, QPointF(44, 120), -2.6, 36, 16, GREEN);
    // Five tall ellipses 17 pixels apart make the ribs. They overlap from left to right, and the
    // middle one is the widest with a radius of 24 against 20 at the ends.
    for (int i = -2; i <= 2; ++i)
        ball(p, QPointF(80 + i * 17, 104), 24 - std::abs(i) * 2, 38, QColor(230, 130, 30));
    stem(p, QPointF(80, 68), QPointF(78, 58), QPointF(86, 52), QColor(90, 100, 40), 6);
}

void osmanthus(QPainter& p) {
    stem(p, QPointF(80, 146), QPointF(84, 110), QPointF(80, 40), QColor(80, 60, 40), 5);
    for (int i = 0; i < 10; ++i) {
        const double y = 50 + i * 9;
        leaf(p, QPointF(80, y), i % 2 ? -0.5 : -2.6, 36, 10, DARK_GREEN);
    }
    // A fixed seed gives the same sequence on every run. Adding or removing a draw shifts the
    // places of all the flowers after it.
    QRandomGenerator rng(17);
    for (int i = 0; i < 26; ++i)
        flower(p, QPointF(62 + rng.bounded(36), 50 + rng.bounded(80)), 4, 4, QColor(250, 190, 40),
               QColor(220, 130, 20));
}

void begonia(QPainter& p) {
    leaf(p, QPointF(80, 140), -2.5, 50, 24, QColor(60, 110, 50));
    leaf(p, QPointF(80, 140), -0.6, 50, 24, QColor(60, 110, 50));
    stem(p, QPointF(80, 140), QPointF(70, 100), QPointF(76, 56), QColor(170, 70, 70), 3);
    stem(p, QPointF(80, 140), QPointF(100, 96), QPointF(110, 70), QColor(170, 70, 70), 3);
    // This flower and the next sit just above the ends of the two stems and hide them.
    flower(p, QPointF(76, 54), 18, 4, QColor(240, 90, 110), QColor(250, 220, 80));
    flower(p, QPointF(110, 68), 15, 4, QColor(240, 110, 130), QColor(250, 220, 80), 0.5);
    flower(p, QPointF(56, 82), 13, 4, QColor(230, 80, 100), QColor(250, 220, 80), 0.2);
}

void radish(QPainter& p) {
    for (int i = 0; i < 5; ++i)
        leaf(p, QPointF(80, 76), -M_PI / 2 + (i - 2) * 0.4, 52, 13, GREEN);
    QPainterPath r;
    r.moveTo(56, 80);
    r.cubicTo(50, 110, 76, 140, 82, 152);
    r.cubicTo(90, 140, 110, 110, 104, 80);
    // Adds the straight top edge; the fill would close by itself, but the outline would be missing
    // there.
    r.closeSubpath();
    // The light band runs down the middle from side to side, which makes the flat shape look
    // round.
    QLinearGradient g(56, 80, 104, 80);
    g.setColorAt(0, QColor(230, 230, 220));
    g.setColorAt(0.5, QColor(255, 255, 250));
    g.setColorAt(1, QColor(200, 200, 190));
    p.setPen(QPen(QColor(160, 160, 150), 1.2));
    p.setBrush(g);
    p.drawPath(r);
}

void cabbage(QPainter& p) {
    // Each ring is smaller, lighter and 4 pixels higher than the last, from 60 by 46 down to 24 by
    // 19, so the order has to be from the outside in.
    for (int ring = 0; ring < 4; ++ring) {
        const double rx = 60 - ring * 12, ry = 46 - ring * 9;
        ball(p, QPointF(80, 104 - ring * 4), rx, ry, shade(QColor(150, 200, 110), 100 + ring * 12));
    }
    p.setPen(QPen(QColor(230, 245, 210), 2));
    p.drawLine(QPointF(80, 70), QPointF(80, 140));
}

void cordyceps(QPainter& p) {
    for (int i = 0; i < 3; ++i) {
        const double x = 56 + i * 24;
        QPainterPath body;
        // The body is not a filled outline but a single curve stroked 11 pixels wide with round
        // ends.
        body.moveTo(x - 8, 142);
        body.cubicTo(x - 12, 124, x + 12, 118, x + 6, 100);
        p.setPen(QPen(QColor(180, 130, 70), 11, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
        p.setPen(QPen(QColor(130, 90, 40), 1));
        // The rings climb with the body, 2 pixels right and 6 up at each step.
        for (int k = 0; k < 6; ++k)
            p.drawLine(QPointF(x - 12 + k * 2, 136 - k * 6), QPointF(x - 2 + k * 2, 134 - k * 6));
        // Starts exactly where the body curve ends, so the two have to be moved together.
        stem(p, QPointF(x + 6, 100), QPointF(x + 2, 70), QPointF(x + 8, 40 + i * 8), QColor(200, 110, 40), 4);
    }
}

void snow_lotus(QPainter& p) {
    // The long petals at the back are painted first, then shorter rings of 6 and 4 in front of the
    // 8.
    for (int ring = 0; ring < 3; ++ring) {
        const int n = 8 - ring * 2;
        for (int i = 0; i < n; ++i) {
            // Dividing by 2.0 puts the middle of an even number of petals between two of them.
            // With n = 8 the offsets run from -3.5 to 3.5, so the outer ring reaches about 1.575
            // radians each way; integer division would tilt the fan.
            const double a = -M_PI / 2 + (i - (n - 1) / 2.0) * (0.45 - ring * 0.05);
            QLinearGradient g(QPointF(80, 120), QPointF(80 + std::cos(a) * 70, 120 + std::sin(a) * 70));
            g.setColorAt(0, QColor(190, 220, 170));
            g.setColorAt(1, QColor(245, 250, 240));
            p.setPen(QPen(QColor(170, 200, 160), 1));
            p.setBrush(g);
            p.drawPath(leaf_path(QPointF(80, 126), a, 78 - ring * 16, 17 - ring * 2));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 80, 160));
    p.drawEllipse(QPointF(80, 84), 10, 14);
}

// ---- growth stages, soil and scenes ----------------------------------------------------------------

void sprout(QPainter& p) {
    stem(p, QPointF(80, 140), QPointF(80, 120), QPointF(80, 104), QColor(110, 170, 70), 4);
    leaf(p, QPointF(80, 106), -2.6, 30, 11, QColor(120, 190, 70));
    leaf(p, QPointF(80, 106), -0.5, 30, 11, QColor(120, 190, 70));
}

// Leaves alternate left and right up the stem and shrink from 40 to 25 towards the top.
void seedling(QPainter& p) {
    stem(p, QPointF(80, 146), QPointF(78, 100), QPointF(82, 50), QColor(90, 150, 60), 4);
    for (int i = 0; i < 6; ++i)
        leaf(p, QPointF(80, 130 - i * 14), i % 2 ? -0.5 : -2.6, 40 - i * 3, 12, GREEN);
}

void withered(QPainter& p) {
    const QColor brown(120, 90, 50);
    stem(p, QPointF(80, 146), QPointF(72, 100), QPointF(40, 90), brown, 4);
    stem(p, QPointF(84, 146), QPointF(96, 110), QPointF(126, 108), brown, 3);
    // These angles are positive, so the leaves hang down instead of rising like those of the
    // living plants.
    leaf(p, QPointF(44, 92), 2.2, 26, 8, QColor(140, 110, 60));
    leaf(p, QPointF(120, 108), 1.2, 24, 8, QColor(130, 100, 56));
    leaf(p, QPointF(70, 140), 3.0, 22, 7, QColor(110, 86, 50));
}

// Paints one plot over the whole image, which must be larger than 28 by 24 pixels so that the
// random ranges below stay positive. locked decides the colour and the weeds and rules out furrows
// and puddles, so wet is meant for unlocked plots only.
void soil(QImage& img, bool wet, bool locked) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = img.width(), h = img.height();
    // Each state has its own fixed seed, so its clods or weeds fall in the same places on each
    // run.
    QRandomGenerator rng(wet ? 5 : locked ? 9 : 3);
    const QColor base = locked ? QColor(70, 80, 44) : wet ? QColor(72, 46, 26) : QColor(128, 88, 50);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, shade(base, 115));
    g.setColorAt(1, shade(base, 80));
    QPainterPath bed;
    bed.addRoundedRect(QRectF(2, 2, w - 4, h - 4), 12, 12);
    // The rounded bed leaves the image's corners untouched, so they keep the transparency the
    // caller filled in.
    p.fillPath(bed, g);
    if (!locked) {
        // Furrows across the bed.
        for (int i = 0; i < 5; ++i) {
            const double y = h * (0.16 + i * 0.17);
            p.setPen(QPen(shade(base, 65), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(10, y), QPointF(w - 10, y));
            p.setPen(QPen(shade(base, 135), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12, y - 4), QPointF(w - 12, y - 4));
        }
        for (int i = 0; i < 90; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(shade(base, 70 + rng.bounded(70)));
            p.drawEllipse(QPointF(6 + rng.bounded(w - 12), 6 + rng.bounded(h - 12)), 1.5, 1.2);
        }
        if (wet) {
            // Puddles that catch the light.
            for (int i = 0; i < 7; ++i) {
                // The puddles rely on the pen the clod loop switched off, and their partly clear
                // colour lets the furrows show through.
                const QPointF c(14 + rng.bounded(w - 28), 12 + rng.bounded(h - 24));
                p.setBrush(QColor(120, 170, 210, 90));
                p.drawEllipse(c, 9 + rng.bounded(6), 3 + rng.bounded(2));
                p.setBrush(QColor(230, 245, 255, 140));
                p.drawEllipse(c + QPointF(-3, -1), 3, 1);
            }
        }
    } else {
        // Weeds and stones of a plot no one has worked yet.
        for (int i = 0; i < 60; ++i) {
            const QPointF b(6 + rng.bounded(w - 12), 10 + rng.bounded(h - 14));
            p.setPen(QPen(QColor(90 + rng.bounded(50), 120 + rng.bounded(50), 50), 1.6, Qt::SolidLine,
                          Qt::RoundCap));
            // Each blade leans up to 4 pixels either way and rises 6 to 13.
            p.drawLine(b, b + QPointF(rng.bounded(9) - 4, -6 - rng.bounded(8)));
        }
        for (int i = 0; i < 5; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(130, 126, 116));
            p.drawEllipse(QPointF(10 + rng.bounded(w - 20), 10 + rng.bounded(h - 20)), 6, 4);
        }
        // A little wooden fence.
        p.setPen(QPen(QColor(110, 76, 40), 4, Qt::SolidLine, Qt::RoundCap));
        // Five posts divide the width less 32 into four equal gaps: at 168 pixels they stand at x
        // = 16, 50, 84, 118 and 152.
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(16 + i * (w - 32) / 4.0, h - 8), QPointF(16 + i * (w - 32) / 4.0, h - 34));
        p.drawLine(QPointF(10, h - 26), QPointF(w - 10, h - 26));
    }
    // The rim comes last so that nothing strewn near the edge covers it.
    p.setPen(QPen(shade(base, 55), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bed);
}

// at is the middle of the hut's ground line and s scales all its sizes except the outline's width.
// At s = 1 the walls are 60 by 30 and the roof's peak is 58 above the ground.
void hut(QPainter& p, QPointF at, double s) {
    p.setPen(QPen(QColor(60, 40, 24), 2));
    p.setBrush(QColor(200, 180, 140));
    p.drawRect(QRectF(at.x() - 30 * s, at.y() - 30 * s, 60 * s, 30 * s));
    QPainterPath roof;
    roof.moveTo(at.x() - 42 * s, at.y() - 28 * s);
    roof.lineTo(at.x(), at.y() - 58 * s);
    roof.lineTo(at.x() + 42 * s, at.y() - 28 * s);
    roof.closeSubpath();
    p.setBrush(QColor(70, 60, 56));
    p.drawPath(roof);
    p.setBrush(QColor(90, 60, 30));
    p.drawRect(QRectF(at.x() - 7 * s, at.y() - 20 * s, 14 * s, 20 * s));
}

// Paints from far to near, each layer covering part of the one behind it, so the order of the
// blocks matters.
void village(QImage& img) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = img.width(), h = img.height();
    QRandomGenerator rng(21);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(40, 50, 80));
    sky.setColorAt(0.45, QColor(230, 160, 110));
    // The colours change from evening orange to green between 0.45 and 0.5 of the height, which
    // makes the horizon. The hills stand on its lower edge.
    sky.setColorAt(0.5, QColor(120, 140, 90));
    sky.setColorAt(1, QColor(70, 90, 50));
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0, 0, w, h), 16, 16);
    // The outer hills and the fields run up to or past the picture's side; the clip cuts them to
    // the rounded frame.
    p.setClipPath(frame);
    p.fillRect(0, 0, w, h, sky);
    // Hills far off, the lake, the fields in rows.
    for (int i = 0; i < 5; ++i) {
        QPainterPath hill;
        const double x = i * w / 4.0 - 40, top = h * 0.3 + rng.bounded(30);
        hill.moveTo(x - 120, h * 0.5);
        // The curve climbs only half way to its control point. At a height of 600 with a draw of
        // 0, top is 180, the control point lies at 140 and the crest at 220.
        hill.quadTo(x, top - 40, x + 140, h * 0.5);
        hill.closeSubpath();
        p.fillPath(hill, QColor(60, 70, 80, 200));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 140, 170));
    p.drawEllipse(QPointF(w * 0.78, h * 0.55), w * 0.2, h * 0.06);
    for (int row = 0; row < 6; ++row) {
        const double y = h * 0.58 + row * h * 0.07;
        const QColor c = row % 2 ? QColor(110, 150, 60) : QColor(140, 110, 60);
        QPainterPath field;
        field.moveTo(0, y);
        field.lineTo(w * 0.62, y - 6);
        field.lineTo(w * 0.62, y + h * 0.06);
        field.lineTo(0, y + h * 0.065);
        field.closeSubpath();
        p.fillPath(field, c);
        // The row test in the loop condition means only the green, odd rows get plants; on the
        // brown rows the loop ends at once.
        for (int k = 0; k < 14 && row % 2; ++k)
            leaf(p, QPointF(12 + k * 22, y + h * 0.05), -M_PI / 2, 12, 4, QColor(80, 160, 60));
    }
    hut(p, QPointF(w * 0.8, h * 0.8), 1.2);
    hut(p, QPointF(w * 0.64, h * 0.9), 0.9);
    // Evening sun and a few birds.
    p.setBrush(QColor(255, 220, 150, 220));
    // The pen is the one the last hut() left, so the sun has a thin brown outline.
    p.drawEllipse(QPointF(w * 0.22, h * 0.3), 22, 22);
    p.setPen(QPen(QColor(40, 30, 30), 2));
    for (int i = 0; i < 4; ++i) {
        const QPointF b(w * 0.45 + i * 26, h * 0.16 + (i % 2) * 10);
        p.drawLine(b, b + QPointF(6, 4));
        p.drawLine(b + QPointF(6, 4), b + QPointF(12, 0));
    }
    // Lifted before the border, so the clip does not trim the border's line at the rounded
    // corners.
    p.setClipping(false);
    p.setPen(QPen(QColor(168, 124, 70), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
}

// Works from back to front: posts, counter, awning, baskets, then the sign over them. Sizes are
// mostly fractions of the image, but the posts, goods and baskets have fixed pixel measures and do
// not grow with it.
void stall(QImage& img) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = img.width(), h = img.height();
    // Posts, the counter and a striped awning.
    p.setPen(QPen(QColor(60, 40, 20), 2));
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(w * 0.12, h * 0.25, 12, h * 0.7));
    p.drawRect(QRectF(w * 0.88 - 12, h * 0.25, 12, h * 0.7));
    p.setBrush(QColor(150, 104, 56));
    p.drawRect(QRectF(w * 0.08, h * 0.66, w * 0.84, h * 0.28));
    for (int i = 0; i < 8; ++i) {
        QPainterPath a;
        // Eight strips of 0.1125 of the width cover 0.9 of it, from 0.05 to 0.95. At 800 pixels a
        // strip is 90 wide.
        const double x = w * 0.05 + i * w * 0.1125;
        a.moveTo(x, h * 0.1);
        a.lineTo(x + w * 0.1125, h * 0.1);
        a.lineTo(x + w * 0.1125, h * 0.26);
        a.quadTo(x + w * 0.056, h * 0.34, x, h * 0.26);
        a.closeSubpath();
        p.setBrush(i % 2 ? QColor(200, 60, 50) : QColor(240, 220, 180));
        p.drawPath(a);
    }
    // Baskets of produce on the counter.
    const QColor goods[] = {QColor(230, 130, 30), QColor(60, 150, 60), QColor(240, 240, 230),
                            QColor(200, 40, 60)};
    for (int i = 0; i < 4; ++i) {
        const QPointF c(w * (0.2 + i * 0.2), h * 0.62);
        // The goods come before their basket, whose front then hides their lower halves.
        for (int k = 0; k < 5; ++k)
            ball(p, c + QPointF((k - 2) * 9, -(k % 2) * 8), 9, 9, goods[i]);
        p.setPen(QPen(QColor(90, 60, 30), 2));
        p.setBrush(QColor(170, 130, 70));
        QPainterPath basket;
        basket.moveTo(c.x() - 34, c.y());
        basket.lineTo(c.x() + 34, c.y());
        basket.lineTo(c.x() + 26, c.y() + 24);
        basket.lineTo(c.x() - 26, c.y() + 24);
        basket.closeSubpath();
        p.drawPath(basket);
    }
    // A hanging sign.
    p.setBrush(QColor(60, 30, 20));
    p.drawRect(QRectF(w * 0.38, h * 0.36, w * 0.24, h * 0.14));
    QFont f(QStringLiteral("Noto Serif CJK SC"));
    // A pixel size ties the lettering to the picture, about 45 pixels at a height of 500, rather
    // than to the screen's resolution.
    f.setPixelSize(static_cast<int>(h * 0.09));
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(QColor(240, 200, 110));
    p.drawText(QRectF(w * 0.38, h * 0.36, w * 0.24, h * 0.14), Qt::AlignCenter, QString::fromUtf8("种子"));
}

// The outline starts and ends at the left of the neck, so it needs no closing call. Every measure
// but the line widths is a fraction of the image.
void jar(QImage& img) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = img.width(), h = img.height();
    QPainterPath body;
    body.moveTo(w * 0.4, h * 0.12);
    body.lineTo(w * 0.6, h * 0.12);
    body.cubicTo(w * 0.62, h * 0.3, w * 0.86, h * 0.36, w * 0.84, h * 0.66);
    body.cubicTo(w * 0.82, h * 0.96, w * 0.18, h * 0.96, w * 0.16, h * 0.66);
    body.cubicTo(w * 0.14, h * 0.36, w * 0.38, h * 0.3, w * 0.4, h * 0.12);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(40, 90, 130));
    g.setColorAt(0.4, QColor(120, 200, 230));
    g.setColorAt(1, QColor(30, 70, 110));
    p.setPen(QPen(QColor(20, 50, 80), 2));
    p.setBrush(g);
    p.drawPath(body);
    p.setBrush(QColor(120, 80, 40));
    // The lid reaches a little below the top of the neck, so no gap shows between them.
    p.drawRect(QRectF(w * 0.38, h * 0.04, w * 0.24, h * 0.1));
    p.setPen(QPen(QColor(230, 250, 255, 180), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.3, h * 0.52), QPointF(w * 0.32, h * 0.74));
}

using Painter = std::function<void(QPainter&)>;

// The format follows from the file's extension. The folder must exist already, which is why main()
// creates both folders first; a failure is reported on stderr and returned, not thrown.
bool save(const QImage& img, const QString& path) {
    if (img.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
}

// Gives each painter function a clear S by S canvas with smoothing on and, if asked for, the
// shadow already beneath it.
bool paint_crop(const QString& path, const Painter& fn, bool shadow = true) {
    QImage img(S, S, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is blended onto
    // it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (shadow) ground_shadow(p);
    fn(p);
    // Painting has to be finished before the image is saved. The scene functions reach the same
    // state by letting their painter go out of scope.
    p.end();
    return save(img, path);
}

} // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before fonts can be used, and stall() draws text.
    QGuiApplication app(argc, argv);
    const QString content = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("content");
    const QString dir = content + "/assets/images/farm";
    // Creates the missing parents as well, so this one call also makes the farm folder itself.
    QDir().mkpath(dir + "/crop");
    bool ok = true;

    // The first entry of each pair becomes the file name, so "spring_tea" is written to
    // crop/spring_tea.png; renaming a painter function does not change it.
    const std::pair<const char*, Painter> crops[] = {
        {"spring_tea", tea},
        {"bamboo_shoot", bamboo_shoot},
        {"mulberry_leaf", mulberry},
        {"peach_blossom", peach_blossom},
        {"spring_orchid", orchid},
        {"lotus", lotus},
        {"rice", rice},
        {"watermelon", watermelon},
        {"prunella", prunella},
        {"jasmine", jasmine},
        {"chrysanthemum", chrysanthemum},
        {"herb", herb},
        {"pumpkin", pumpkin},
        {"osmanthus", osmanthus},
        {"begonia", begonia},
        {"plum_blossom", plum_blossom},
        {"radish", radish},
        {"cabbage", cabbage},
        {"cordyceps", cordyceps},
        {"snow_lotus", snow_lotus},
    };
    // With &= each picture is still painted after an earlier one failed, while ok remembers the
    // failure.
    for (const auto& [id, fn] : crops)
        ok &= paint_crop(dir + "/crop/" + id + ".png", fn);
    // The growth stages pass false and so stand without a shadow.
    ok &= paint_crop(dir + "/sprout.png", sprout, false);
    ok &= paint_crop(dir + "/seedling.png", seedling, false);
    ok &= paint_crop(dir + "/withered.png", withered, false);

    for (const auto& [name, wet, locked] :
         {std::tuple{"soil", false, false}, std::tuple{"soil_wet", true, false},
          std::tuple{"soil_locked", false, true}}) {
        // The three soil pictures share one size, so they can replace each other in the same
        // place.
        QImage img(168, 132, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        soil(img, wet, locked);
        ok &= save(img, dir + "/" + name + ".png");
    }
    QImage v(960, 600, QImage::Format_ARGB32_Premultiplied);
    v.fill(Qt::transparent);
    village(v);
    ok &= save(v, dir + "/village.png");
    QImage s(800, 500, QImage::Format_ARGB32_Premultiplied);
    s.fill(Qt::transparent);
    stall(s);
    // The stall's picture is stored under the name shop.png.
    ok &= save(s, dir + "/shop.png");
    QImage j(280, 220, QImage::Format_ARGB32_Premultiplied);
    j.fill(Qt::transparent);
    jar(j);
    ok &= save(j, dir + "/lake_water.png");
    // A single failed picture makes the exit code 1, though the others have been written.
    return ok ? 0 : 1;
}
