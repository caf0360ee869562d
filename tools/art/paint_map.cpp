// Paints the world map picture (assets/images/map-L1.png) from the region outlines of
// data/map/map-L1.json: parchment, ink-wash mountains, water, roads and the region names,
// so the picture and the tappable outlines always agree. Deterministic: same file, same
// picture.
//
//   g++ -std=c++20 -O2 -fPIC tools/art/paint_map.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/paint_map
//   QT_QPA_PLATFORM=offscreen /tmp/paint_map content
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace {

// Builds the picture from back to front on one QImage: paper, river, region grounds, roads,
// landmarks, names, then the frame, compass and title. main reads the regions from JSON into a
// vector and finds them by name to decide where each landmark goes. The helpers share one QPainter
// without saving or restoring it, so a pen, brush or font set in one step carries into the next.
// They also share one seeded random generator, so adding, removing or reordering random draws
// changes everything scattered later.
constexpr int W = 1080, H = 1920;

// The outline is in picture pixels and is painted without scaling.
struct Region {
    QString name, status;
    QPolygonF outline;
    // This is the mean of the corner points, not the centre of the area, so it leans towards the
    // side with more points. The square (0,0), (100,0), (100,100), (0,100) gives (50,50); an extra
    // point at (100,50) moves it to (60,50). It needs at least one point, because the sum is
    // divided by their count.
    QPointF centre() const {
        QPointF c;
        for (const QPointF& p : outline)
            c += p;
        return c / double(outline.size());
    }
};

// Rounds the polygon into a closed curve. Each corner becomes a control point and each edge's
// midpoint a point on the curve, so neighbouring pieces meet without a kink. Fewer than three
// points give an empty path, which paints nothing.
QPainterPath smooth(const QPolygonF& poly) {
    QPainterPath path;
    const int n = poly.size();
    if (n < 3) return path;
    // The modulo closes the loop: with n = 4 the last step bends around poly[0] and ends at
    // mid(4), which equals mid(0), the start.
    auto mid = [&](int i) { return (poly[i % n] + poly[(i + 1) % n]) / 2.0; };
    path.moveTo(mid(0));
    for (int i = 1; i <= n; ++i)
        path.quadTo(poly[i % n], mid(i));
    return path;
}

// Must run before any other painting, since its opaque first fill is what gives every pixel of the
// new image a defined colour.
void parchment(QPainter& p, QRandomGenerator& rng) {
    QLinearGradient g(0, 0, W, H);
    g.setColorAt(0, QColor(226, 208, 170));
    g.setColorAt(0.5, QColor(214, 194, 152));
    g.setColorAt(1, QColor(200, 178, 136));
    p.fillRect(0, 0, W, H, g);
    // Fibres and stains of old paper.
    for (int i = 0; i < 9000; ++i) {
        const double x = rng.bounded(W), y = rng.bounded(H);
        p.setPen(QPen(QColor(120, 90, 50, 10 + rng.bounded(18)), 1.0 + rng.bounded(2)));
        const double a = rng.generateDouble() * M_PI;
        const double l = 2 + rng.bounded(9);
        p.drawLine(QPointF(x, y), QPointF(x + std::cos(a) * l, y + std::sin(a) * l));
    }
    // Each fill covers the whole page, but beyond its radius a gradient repeats its last stop,
    // here fully transparent, so only a round stain shows.
    for (int i = 0; i < 40; ++i) {
        QRadialGradient s(rng.bounded(W), rng.bounded(H), 40 + rng.bounded(160));
        s.setColorAt(0, QColor(150, 110, 60, 26));
        s.setColorAt(1, QColor(150, 110, 60, 0));
        p.fillRect(0, 0, W, H, s);
    }
    // Darkened edges.
    QRadialGradient v(W / 2.0, H / 2.0, H * 0.62);
    // The radius is about 1190 px, so the page stays clear up to about 833 px from the centre. The
    // middles of the long sides, 540 px away, are untouched, while the corners, about 1101 px
    // away, reach an alpha of about 90.
    v.setColorAt(0.7, QColor(60, 40, 20, 0));
    v.setColorAt(1, QColor(60, 40, 20, 120));
    p.fillRect(0, 0, W, H, v);
}

// base is the middle of the foot. The peak moves sideways by up to a tenth of w, using one random
// number.
void mountain(QPainter& p, QPointF base, double w, double h, QRandomGenerator& rng) {
    QPainterPath m;
    m.moveTo(base.x() - w / 2, base.y());
    const double peak = base.x() + (rng.generateDouble() - 0.5) * w * 0.2;
    m.cubicTo(base.x() - w * 0.25, base.y() - h * 0.5, peak - w * 0.1, base.y() - h, peak, base.y() - h);
    m.cubicTo(peak + w * 0.1, base.y() - h, base.x() + w * 0.25, base.y() - h * 0.45, base.x() + w / 2,
              base.y());
    m.closeSubpath();
    QLinearGradient g(0, base.y() - h, 0, base.y());
    g.setColorAt(0, QColor(40, 44, 46, 200));
    g.setColorAt(0.6, QColor(70, 80, 78, 110));
    // Zero alpha at the foot lets the mountain fade into the ground instead of ending in a hard
    // line.
    g.setColorAt(1, QColor(90, 100, 90, 0));
    p.fillPath(m, g);
    p.setPen(QPen(QColor(30, 30, 30, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(peak, base.y() - h), QPointF(peak + w * 0.08, base.y() - h * 0.55));
}

// Scatters mountains around c, more below it than above: with a spread of 300 the feet lie from 54
// px above to 126 px below. Heights run from 0.6 to 1.2 times size, and each mountain uses four
// random numbers, one of them in mountain().
void range(QPainter& p, QPointF c, double spread, int count, double size, QRandomGenerator& rng) {
    for (int i = 0; i < count; ++i) {
        const QPointF b =
            c + QPointF((rng.generateDouble() - 0.5) * spread, (rng.generateDouble() - 0.3) * spread * 0.6);
        const double s = size * (0.6 + rng.generateDouble() * 0.6);
        mountain(p, b, s * 1.5, s, rng);
    }
}

void trees(QPainter& p, QPointF c, double spread, int count, QRandomGenerator& rng, QColor colour) {
    for (int i = 0; i < count; ++i) {
        const QPointF t =
            c + QPointF((rng.generateDouble() - 0.5) * spread, (rng.generateDouble() - 0.5) * spread);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(t, 7 + rng.bounded(6), 6 + rng.bounded(5));
        p.setPen(QPen(QColor(60, 40, 20, 160), 2));
        // The trunk ends 14 px below the crown's centre, and the crown reaches down 6 to 10 px, so
        // 4 to 8 px of trunk show under it.
        p.drawLine(t + QPointF(0, 6), t + QPointF(0, 14));
    }
}

void water(QPainter& p, const QPainterPath& shape) {
    // The gradient is fixed to page heights 1500 to 1850, not to the shape, so water lying above
    // 1500 would get one flat colour.
    QLinearGradient g(0, 1500, 0, 1850);
    g.setColorAt(0, QColor(96, 140, 150, 200));
    g.setColorAt(1, QColor(60, 100, 120, 220));
    p.fillPath(shape, g);
    p.setPen(QPen(QColor(40, 60, 70, 180), 3));
    p.drawPath(shape);
}

void ripples(QPainter& p, QRectF area, QRandomGenerator& rng) {
    p.setPen(QPen(QColor(230, 240, 240, 120), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 26; ++i) {
        const QPointF a(area.x() + rng.generateDouble() * area.width(),
                        area.y() + rng.generateDouble() * area.height());
        QPainterPath r;
        r.moveTo(a);
        r.quadTo(a + QPointF(12, -6), a + QPointF(24, 0));
        r.quadTo(a + QPointF(36, 6), a + QPointF(48, 0));
        p.drawPath(r);
    }
}

// pts holds the start, then pairs of a control point and an end point, so its count should be odd
// and at least one. Three points make one bend; a fourth without its partner is ignored.
void road(QPainter& p, const std::vector<QPointF>& pts) {
    QPainterPath path;
    path.moveTo(pts.front());
    for (std::size_t i = 1; i + 1 < pts.size(); i += 2)
        path.quadTo(pts[i], pts[i + 1]);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 84, 44, 170), 7, Qt::DashLine, Qt::RoundCap));
    p.drawPath(path);
}

void city(QPainter& p, QPointF c) {
    p.setPen(QPen(QColor(60, 40, 24), 4));
    p.setBrush(QColor(150, 96, 60, 200));
    p.drawRect(QRectF(c.x() - 110, c.y() - 70, 220, 140));
    p.setBrush(QColor(70, 60, 60, 220));
    // Three houses stand 70 px apart. The outer roofs reach 108 px from the centre, just inside
    // the wall's 110, and the roof tips rise 8 px above the wall.
    for (int i = -1; i <= 1; ++i) {
        QPolygonF roof;
        roof << QPointF(c.x() + i * 70 - 38, c.y() - 40) << QPointF(c.x() + i * 70, c.y() - 78)
             << QPointF(c.x() + i * 70 + 38, c.y() - 40);
        p.drawPolygon(roof);
        p.drawRect(QRectF(c.x() + i * 70 - 22, c.y() - 40, 44, 40));
    }
}

void cave(QPainter& p, QPointF c) {
    QPainterPath arch;
    arch.moveTo(c + QPointF(-50, 40));
    // The control points lie 40 px above c, but the curve itself only rises to 20 px above it.
    arch.cubicTo(c + QPointF(-50, -40), c + QPointF(50, -40), c + QPointF(50, 40));
    arch.closeSubpath();
    p.fillPath(arch, QColor(20, 16, 16, 230));
    p.setPen(QPen(QColor(150, 70, 40, 200), 4));
    p.drawPath(arch);
}

void huts(QPainter& p, QPointF c) {
    for (int i = 0; i < 4; ++i) {
        // Remainder and integer division turn i into column and row of a two by two grid; i = 3
        // gives the offset (30, 26).
        const QPointF h = c + QPointF((i % 2) * 70 - 40, (i / 2) * 56 - 30);
        p.setPen(QPen(QColor(70, 50, 30), 3));
        p.setBrush(QColor(190, 150, 90));
        p.drawRect(QRectF(h.x() - 22, h.y() - 10, 44, 30));
        QPolygonF roof;
        roof << h + QPointF(-30, -10) << h + QPointF(0, -34) << h + QPointF(30, -10);
        p.setBrush(QColor(120, 70, 40));
        p.drawPolygon(roof);
    }
}

void roses(QPainter& p, QPointF c, QRandomGenerator& rng) {
    for (int i = 0; i < 40; ++i) {
        const QPointF f = c + QPointF((rng.generateDouble() - 0.5) * 240, (rng.generateDouble() - 0.5) * 200);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 50 + rng.bounded(40), 80, 170));
        p.drawEllipse(f, 6, 6);
    }
}

void label(QPainter& p, const Region& r, const QFont& font) {
    const QPointF c = r.centre();
    QFont f = font;
    f.setPixelSize(r.name.size() > 3 ? 44 : 54);
    // The font has to be set before the text is measured below, or the plate would be sized for
    // another font.
    p.setFont(f);
    const QRectF box(c.x() - 170, c.y() + 20, 340, 80);
    // A pale seal-like plate behind the name keeps it readable on any ground.
    const QRectF text = p.boundingRect(box, Qt::AlignCenter, r.name).adjusted(-18, -6, 18, 6);
    p.setPen(QPen(QColor(110, 30, 24, 200), 3));
    p.setBrush(QColor(244, 232, 204, 215));
    p.drawRoundedRect(text, 10, 10);
    // Any status other than this exact text gets the paler ink, including a missing one.
    p.setPen(r.status == QStringLiteral("可探索") ? QColor(40, 24, 16) : QColor(90, 80, 74));
    p.drawText(box, Qt::AlignCenter, r.name);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString content = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("content");
    QFile file(content + "/data/map/map-L1.json");
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the map file\n");
        return 1;
    }
    std::vector<Region> regions;
    // Unreadable JSON or a missing key yields an empty array, so the picture is then painted
    // without regions instead of stopping with an error.
    for (const auto v : QJsonDocument::fromJson(file.readAll()).object().value("regions").toArray()) {
        const QJsonObject o = v.toObject();
        Region r{o.value("name").toString(), o.value("status").toString(), {}};
        for (const auto pt : o.value("polygon").toArray())
            r.outline << QPointF(pt.toObject().value("x").toDouble(), pt.toObject().value("y").toDouble());
        regions.push_back(r);
    }
    // Returns the first region with that name, or null, which makes the callers skip the landmark.
    // The pointer refers into the vector, so regions must not grow after a lookup.
    auto find = [&](const char* name) -> const Region* {
        for (const auto& r : regions)
            if (r.name == QString::fromUtf8(name)) return &r;
        return nullptr;
    };

    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(20261231);
    parchment(p, rng);

    // The river from the northern peaks down past the city into the lake.
    QPainterPath river;
    river.moveTo(760, 0);
    river.cubicTo(820, 300, 700, 520, 760, 760);
    river.cubicTo(800, 980, 560, 1160, 640, 1560);
    // This also serves the region loop: water(), ripples() and the rim draw paths without setting
    // a brush, and a leftover one would fill them.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 124, 140, 200), 26, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(river);
    p.setPen(QPen(QColor(150, 190, 200, 140), 8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(river);

    // Region grounds: a soft wash inside each outline, an ink rim around it.
    for (const auto& r : regions) {
        const QPainterPath shape = smooth(r.outline);
        if (r.name == QString::fromUtf8("影心湖")) {
            water(p, shape);
            // A ripple runs 48 px to the right of its start, so the right side is trimmed by 60 to
            // keep its end inside the box.
            ripples(p, r.outline.boundingRect().adjusted(40, 40, -60, -40), rng);
            continue;
        }
        QRadialGradient wash(r.centre(), 200);
        wash.setColorAt(0, QColor(168, 150, 104, 120));
        wash.setColorAt(1, QColor(140, 120, 80, 40));
        p.fillPath(shape, wash);
        p.setPen(QPen(QColor(90, 60, 34, 150), 4, Qt::DashDotLine));
        p.drawPath(shape);
    }

    // Roads between the places a traveller walks.
    road(p, {QPointF(540, 1080), QPointF(600, 1200), QPointF(760, 1300)});
    road(p, {QPointF(420, 1030), QPointF(330, 1100), QPointF(300, 1200)});
    road(p, {QPointF(540, 860), QPointF(560, 840), QPointF(550, 800)});
    road(p, {QPointF(550, 430), QPointF(560, 400), QPointF(560, 360)});
    road(p, {QPointF(420, 900), QPointF(330, 800), QPointF(280, 700)});
    road(p, {QPointF(660, 900), QPointF(760, 760), QPointF(800, 640)});

    // What stands in each place.
    if (const Region* r = find("落阳山")) range(p, r->centre() + QPointF(0, 40), 300, 7, 120, rng);
    if (const Region* r = find("玫瑰山")) {
        range(p, r->centre() + QPointF(0, 30), 240, 5, 100, rng);
        roses(p, r->centre() + QPointF(0, 60), rng);
    }
    if (const Region* r = find("落阳山路")) trees(p, r->centre(), 140, 22, rng, QColor(70, 100, 60, 180));
    if (const Region* r = find("落霞洞")) {
        range(p, r->centre() + QPointF(0, 20), 200, 4, 90, rng);
        cave(p, r->centre() + QPointF(0, -20));
    }
    if (const Region* r = find("霜雨城")) city(p, r->centre() + QPointF(0, -10));
    if (const Region* r = find("烟花村")) {
        huts(p, r->centre() + QPointF(0, -30));
        trees(p, r->centre() + QPointF(-80, 60), 120, 10, rng, QColor(220, 140, 160, 170));
    }
    if (const Region* r = find("路A")) trees(p, r->centre(), 260, 40, rng, QColor(50, 90, 50, 170));
    // Distant ranges on the empty edges.
    range(p, QPointF(160, 240), 260, 6, 90, rng);
    range(p, QPointF(940, 1000), 200, 5, 80, rng);
    range(p, QPointF(200, 1720), 260, 6, 80, rng);
    trees(p, QPointF(900, 1800), 220, 26, rng, QColor(60, 90, 60, 150));

    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setWeight(QFont::Bold);
    // Names come after the landmarks so that no mountain or tree covers a plate.
    for (const auto& r : regions)
        label(p, r, font);

    // Compass rose and a frame of double ink lines.
    p.setPen(QPen(QColor(80, 40, 24, 200), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(18, 18, W - 36, H - 36));
    p.setPen(QPen(QColor(80, 40, 24, 140), 1.5));
    p.drawRect(QRectF(30, 30, W - 60, H - 60));
    const QPointF rose(960, 170);
    p.setPen(QPen(QColor(90, 30, 24), 3));
    p.drawEllipse(rose, 56, 56);
    p.drawLine(rose + QPointF(0, -70), rose + QPointF(0, 70));
    p.drawLine(rose + QPointF(-70, 0), rose + QPointF(70, 0));
    // label() resizes its own copy of the font, so this object can be resized freely here.
    font.setPixelSize(34);
    p.setFont(font);
    p.drawText(QRectF(rose.x() - 30, rose.y() - 118, 60, 40), Qt::AlignCenter, QString::fromUtf8("北"));
    font.setPixelSize(72);
    p.setFont(font);
    p.setPen(QColor(70, 30, 20, 220));
    p.drawText(QRectF(60, 1800, 600, 100), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("霜雨江湖"));
    // Painting has to be finished on the image before it is saved.
    p.end();

    const QString out = content + "/assets/images/map-L1.png";
    // The .png ending selects the format. The folder must already exist, since saving does not
    // create it.
    if (!img.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", out.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
