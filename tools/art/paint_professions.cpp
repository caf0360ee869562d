// Paints the four professions' pictures into assets/images/: the grid picture (jyw.jpg,
// ws.jpg, txj.jpg, fzss.jpg; 720 x 900, the 4:5 of the grid's cells) and the detail
// background behind the profession's lines (the same names with _bg; 1080 x 1920, the
// phone's screen). Character creation and the illustrated guide both show these files, so
// one scene per profession is painted here and nowhere else: a figure against the sky of
// its world, the grid picture signed with the profession's seal. Deterministic: same code, same pictures.
//
// Needs the Debian packages qt6-base-dev, pkg-config, g++ and fonts-noto-cjk (the seal's
// character). Only for re-making the committed pictures; the game's build never runs it.
//
//   g++ -std=c++20 -O2 -fPIC tools/art/paint_professions.cpp $(pkg-config --cflags --libs Qt6Gui) -o
//   /tmp/paint_professions QT_QPA_PLATFORM=offscreen /tmp/paint_professions content
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr double PI = 3.14159265358979;

QColor with_alpha(QColor c, int a) {
    c.setAlpha(a);
    return c;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

enum class Kind { Guard, Samurai, Oprichnik, Taoist };

// A profession's world: the sky from its top to the horizon, the light, the silhouettes'
// ink, the seal's character.
struct Look {
    Kind kind;
    const char* file;
    QColor sky_top, sky_mid, horizon;
    QColor light;     // moon or low sun
    QPointF light_at; // in 0..1 of the picture
    double light_r;
    QColor far, near; // distant and near silhouettes
    QColor figure, rim;
    QColor accent; // the blade, the talisman, the petals
    const char* seal;
};

const Look LOOKS[] = {
    {Kind::Guard,
     "jyw",
     QColor(28, 6, 10),
     QColor(96, 20, 24),
     QColor(196, 82, 46),
     QColor(255, 226, 190),
     {0.68, 0.27},
     0.15,
     QColor(70, 16, 20),
     QColor(30, 6, 9),
     QColor(14, 4, 6),
     QColor(255, 170, 110),
     QColor(236, 226, 214),
     "卫"},
    {Kind::Samurai,
     "ws",
     QColor(6, 10, 28),
     QColor(22, 38, 78),
     QColor(92, 108, 150),
     QColor(236, 240, 255),
     {0.3, 0.24},
     0.13,
     QColor(34, 46, 82),
     QColor(12, 16, 32),
     QColor(6, 8, 16),
     QColor(170, 196, 255),
     QColor(255, 190, 214),
     "武"},
    {Kind::Oprichnik,
     "txj",
     QColor(16, 10, 12),
     QColor(74, 30, 22),
     QColor(214, 110, 52),
     QColor(255, 200, 130),
     {0.74, 0.5},
     0.17,
     QColor(70, 28, 22),
     QColor(26, 12, 10),
     QColor(12, 6, 6),
     QColor(255, 150, 80),
     QColor(240, 244, 250),
     "军"},
    {Kind::Taoist,
     "fzss",
     QColor(12, 6, 24),
     QColor(50, 26, 84),
     QColor(130, 92, 170),
     QColor(240, 230, 255),
     {0.72, 0.2},
     0.11,
     QColor(62, 40, 98),
     QColor(24, 14, 40),
     QColor(10, 6, 18),
     QColor(220, 180, 255),
     QColor(255, 214, 96),
     "符"},
};

// ---- the sky and the land -------------------------------------------------------------------

void paint_sky(QPainter& p, const QRectF& r, const Look& k, double horizon_y) {
    QLinearGradient sky(r.topLeft(), QPointF(r.left(), horizon_y));
    sky.setColorAt(0.0, k.sky_top);
    sky.setColorAt(0.6, k.sky_mid);
    sky.setColorAt(1.0, k.horizon);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), horizon_y - r.top() + 2), sky);
    p.fillRect(QRectF(r.left(), horizon_y, r.width(), r.bottom() - horizon_y), k.near);

    const QPointF c(r.left() + r.width() * k.light_at.x(), r.top() + r.height() * k.light_at.y());
    const double lr = r.width() * k.light_r;
    QRadialGradient halo(c, lr * 4.5);
    halo.setColorAt(0.0, with_alpha(k.light, 120));
    halo.setColorAt(0.25, with_alpha(k.light, 45));
    halo.setColorAt(1.0, with_alpha(k.light, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, lr * 4.5, lr * 4.5);
    QRadialGradient disc(c - QPointF(lr * 0.25, lr * 0.25), lr * 1.1);
    disc.setColorAt(0.0, k.light.lighter(106));
    disc.setColorAt(1.0, mix(k.light, k.horizon, 0.25));
    p.setBrush(disc);
    p.drawEllipse(c, lr, lr);
    // Faint marks on the moon's face, so it reads as a moon and not a lamp.
    p.setBrush(with_alpha(k.horizon.darker(130), 36));
    p.drawEllipse(c + QPointF(lr * 0.3, -lr * 0.2), lr * 0.32, lr * 0.24);
    p.drawEllipse(c + QPointF(-lr * 0.35, lr * 0.3), lr * 0.22, lr * 0.18);
}

// Mist: soft bands of the horizon's colour lying across the land.
void paint_mist(QPainter& p, const QRectF& r, const QColor& c, double y, double h, int alpha) {
    QLinearGradient g(QPointF(0, y - h), QPointF(0, y + h));
    g.setColorAt(0.0, with_alpha(c, 0));
    g.setColorAt(0.5, with_alpha(c, alpha));
    g.setColorAt(1.0, with_alpha(c, 0));
    p.fillRect(QRectF(r.left(), y - h, r.width(), 2 * h), g);
}

// A ridge of hills between y_base and y_base - amp, as a filled band down to the bottom.
void paint_ridge(QPainter& p, const QRectF& r, const QColor& c, double y_base, double amp, quint32 seed,
                 double sharp = 1.0) {
    QRandomGenerator rng(seed);
    QPainterPath ridge(QPointF(r.left(), r.bottom()));
    const int steps = 48;
    double phase1 = rng.bounded(6.28), phase2 = rng.bounded(6.28);
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double x = r.left() + r.width() * t;
        double h = 0.55 * std::sin(t * 5.0 + phase1) + 0.3 * std::sin(t * 11.0 + phase2) +
                   0.15 * std::sin(t * 23.0 + phase1 * 2);
        h = std::pow((h + 1.0) / 2.0, sharp);
        ridge.lineTo(x, y_base - amp * h);
    }
    ridge.lineTo(r.right(), r.bottom());
    ridge.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(ridge);
}

// A hall with a hipped roof whose eaves curl up at the ends, its ridge at y.
void paint_hall(QPainter& p, double cx, double y, double w, const QColor& c, const QColor& windows) {
    QPainterPath roof;
    const double h = w * 0.22;
    roof.moveTo(cx - w * 0.56, y + h * 0.8);
    roof.quadTo(cx - w * 0.42, y + h * 0.95, cx - w * 0.3, y + h * 0.15);
    roof.lineTo(cx + w * 0.3, y + h * 0.15);
    roof.quadTo(cx + w * 0.42, y + h * 0.95, cx + w * 0.56, y + h * 0.8);
    roof.lineTo(cx + w * 0.45, y + h * 1.05);
    roof.lineTo(cx - w * 0.45, y + h * 1.05);
    roof.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(roof);
    p.drawRect(QRectF(cx - w * 0.32, y, w * 0.64, h * 0.2));   // the ridge
    p.drawRect(QRectF(cx - w * 0.4, y + h, w * 0.8, h * 1.3)); // the hall
    // Lit windows between the pillars.
    p.setBrush(windows);
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(cx - w * 0.34 + i * w * 0.14, y + h * 1.35, w * 0.07, h * 0.5));
}

// An onion dome on a drum, the cross on top; base at y.
void paint_dome(QPainter& p, double cx, double y, double w, double drum_h, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(cx - w * 0.36, y - drum_h, w * 0.72, drum_h));
    const double top = y - drum_h;
    QPainterPath onion(QPointF(cx - w * 0.4, top));
    onion.cubicTo(cx - w * 0.75, top - w * 0.45, cx - w * 0.2, top - w * 0.75, cx, top - w * 1.15);
    onion.cubicTo(cx + w * 0.2, top - w * 0.75, cx + w * 0.75, top - w * 0.45, cx + w * 0.4, top);
    onion.closeSubpath();
    p.drawPath(onion);
    p.setPen(QPen(c, std::max(1.0, w * 0.05)));
    const double t = top - w * 1.15;
    p.drawLine(QPointF(cx, t), QPointF(cx, t - w * 0.35));
    p.drawLine(QPointF(cx - w * 0.12, t - w * 0.24), QPointF(cx + w * 0.12, t - w * 0.24));
}

void paint_torii(QPainter& p, double cx, double y, double w, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double h = w * 0.85;
    p.drawRect(QRectF(cx - w * 0.36, y - h, w * 0.07, h));
    p.drawRect(QRectF(cx + w * 0.29, y - h, w * 0.07, h));
    p.drawRect(QRectF(cx - w * 0.45, y - h * 0.78, w * 0.9, w * 0.05));
    QPainterPath top;
    top.moveTo(cx - w * 0.6, y - h * 1.02);
    top.quadTo(cx, y - h * 0.9, cx + w * 0.6, y - h * 1.02);
    top.lineTo(cx + w * 0.55, y - h * 0.93);
    top.quadTo(cx, y - h * 0.82, cx - w * 0.55, y - h * 0.93);
    top.closeSubpath();
    p.drawPath(top);
}

// A talisman: a yellow slip with red brush marks, turned by angle degrees; glow behind it.
void paint_talisman(QPainter& p, QPointF c, double h, double angle, int alpha, bool glow) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    const double w = h * 0.32;
    if (glow) {
        QRadialGradient g(QPointF(0, 0), h * 0.9);
        g.setColorAt(0.0, QColor(255, 220, 120, alpha * 90 / 255));
        g.setColorAt(1.0, QColor(255, 220, 120, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), h * 0.9, h * 0.9);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(244, 206, 92, alpha));
    p.drawRect(QRectF(-w / 2, -h / 2, w, h));
    QPen ink(QColor(176, 24, 20, alpha), std::max(1.0, w * 0.09), Qt::SolidLine, Qt::RoundCap);
    p.setPen(ink);
    p.drawLine(QPointF(-w * 0.3, -h * 0.38), QPointF(w * 0.3, -h * 0.38));
    QPainterPath mark(QPointF(0, -h * 0.3));
    mark.cubicTo(QPointF(w * 0.35, -h * 0.15), QPointF(-w * 0.35, 0), QPointF(0, h * 0.12));
    mark.cubicTo(QPointF(w * 0.3, h * 0.2), QPointF(-w * 0.25, h * 0.3), QPointF(w * 0.1, h * 0.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.drawLine(QPointF(-w * 0.22, -h * 0.05), QPointF(w * 0.22, -h * 0.05));
    p.restore();
}

// A cherry bough reaching in from the top corner, with blossoms.
void paint_bough(QPainter& p, const QRectF& r, const Look& k, quint32 seed) {
    QRandomGenerator rng(seed);
    const double s = r.width();
    QPainterPath branch(QPointF(r.right() + s * 0.02, r.top() + s * 0.08));
    branch.cubicTo(QPointF(r.right() - s * 0.2, r.top() + s * 0.1),
                   QPointF(r.right() - s * 0.3, r.top() + s * 0.22),
                   QPointF(r.right() - s * 0.55, r.top() + s * 0.2));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(k.figure, s * 0.018, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(branch);
    QPainterPath twig(QPointF(r.right() - s * 0.25, r.top() + s * 0.15));
    twig.quadTo(QPointF(r.right() - s * 0.3, r.top() + s * 0.3),
                QPointF(r.right() - s * 0.4, r.top() + s * 0.33));
    p.setPen(QPen(k.figure, s * 0.009, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(twig);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 46; ++i) {
        const double t = rng.generateDouble();
        const QPointF at =
            (i % 3 == 0 ? twig : branch).pointAtPercent(t) +
            QPointF((rng.generateDouble() - 0.5) * s * 0.06, (rng.generateDouble() - 0.3) * s * 0.05);
        const double rr = s * (0.008 + rng.generateDouble() * 0.008);
        p.setBrush(with_alpha(k.accent, 150 + rng.bounded(100)));
        for (int petal = 0; petal < 5; ++petal) {
            const double a = petal * 2 * PI / 5 + t;
            p.drawEllipse(at + QPointF(std::cos(a), std::sin(a)) * rr, rr * 0.8, rr * 0.8);
        }
        p.setBrush(QColor(255, 240, 200, 200));
        p.drawEllipse(at, rr * 0.35, rr * 0.35);
    }
}

// Things in the air: snow, petals, embers or drifting talismans.
void paint_air(QPainter& p, const QRectF& r, const Look& k, quint32 seed, double density) {
    QRandomGenerator rng(seed);
    const double s = r.width();
    const int n = int(90 * density);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        const QPointF at(r.left() + rng.generateDouble() * r.width(),
                         r.top() + rng.generateDouble() * r.height());
        const double size = s * (0.003 + rng.generateDouble() * 0.006);
        switch (k.kind) {
        case Kind::Oprichnik:
            p.setBrush(with_alpha(k.accent, 90 + rng.bounded(150)));
            p.drawEllipse(at, size, size);
            break;
        case Kind::Samurai:
            p.setBrush(with_alpha(k.accent, 120 + rng.bounded(120)));
            p.save();
            p.translate(at);
            p.rotate(rng.bounded(360));
            p.drawEllipse(QPointF(0, 0), size * 1.6, size * 0.8);
            p.restore();
            break;
        case Kind::Guard:
            if (i % 2) break; // embers are fewer
            p.setBrush(with_alpha(k.rim, 80 + rng.bounded(140)));
            p.drawEllipse(at, size * 0.6, size * 0.6);
            break;
        case Kind::Taoist:
            if (i % 9) break;
            paint_talisman(p, at, s * (0.05 + rng.generateDouble() * 0.04), rng.bounded(60) - 30.0,
                           120 + rng.bounded(100), true);
            break;
        }
    }
}

// ---- the figure -----------------------------------------------------------------------------

// Paints the figure standing with its feet at `feet` and its height h, dark against the
// sky with a thin rim of the light on its edge; its weapon catches the light.
void paint_figure(QPainter& p, const Look& k, QPointF feet, double h) {
    auto at = [&](double x, double y) { return feet + QPointF(x * h, -y * h); };
    const QColor ink = k.figure;
    QPainterPath body;
    // The robe: shoulders to a hem that the wind pulls to the right.
    body.setFillRule(Qt::WindingFill);
    body.moveTo(at(-0.1, 0.78));
    body.cubicTo(at(-0.125, 0.7), at(-0.12, 0.45), at(-0.16, 0.04));
    body.quadTo(at(-0.08, 0.02), at(0.02, 0.035));
    body.quadTo(at(0.12, 0.01), at(0.22, 0.06));
    body.cubicTo(at(0.16, 0.25), at(0.12, 0.5), at(0.1, 0.78));
    body.quadTo(at(0.0, 0.81), at(-0.1, 0.78));
    body.closeSubpath();
    // A sash at the waist and the neck.
    body.addRect(QRectF(at(-0.03, 0.84), at(0.03, 0.78)));
    // The boots under the hem.
    body.addEllipse(at(-0.07, 0.012), h * 0.045, h * 0.014);
    body.addEllipse(at(0.07, 0.012), h * 0.045, h * 0.014);
    QPainterPath head;
    head.addEllipse(at(0.0, 0.885), h * 0.052, h * 0.06);
    body = body.united(head);

    QPainterPath hat;
    switch (k.kind) {
    case Kind::Guard: // a black gauze cap with its two side wings
        hat.addRoundedRect(QRectF(at(-0.055, 0.99), at(0.055, 0.915)), h * 0.02, h * 0.02);
        hat.addRoundedRect(QRectF(at(-0.14, 0.94), at(0.14, 0.925)), h * 0.006, h * 0.006);
        break;
    case Kind::Samurai: // the topknot
        hat.addEllipse(at(0.0, 0.955), h * 0.02, h * 0.03);
        hat.addRect(QRectF(at(-0.005, 0.99), at(0.035, 0.96)));
        break;
    case Kind::Oprichnik: // a tall fur hat
        hat.moveTo(at(-0.062, 0.915));
        hat.cubicTo(at(-0.075, 0.99), at(-0.04, 1.04), at(0.0, 1.045));
        hat.cubicTo(at(0.045, 1.04), at(0.075, 0.99), at(0.062, 0.915));
        hat.closeSubpath();
        break;
    case Kind::Taoist: // a bun with its crown and pin
        hat.addEllipse(at(0.0, 0.96), h * 0.03, h * 0.025);
        hat.addRect(QRectF(at(-0.07, 0.965), at(0.07, 0.958)));
        break;
    }
    body = body.united(hat);

    // The cape streaming behind, for all but the Taoist, whose sleeves are wide instead.
    QPainterPath cloth;
    if (k.kind == Kind::Taoist) {
        cloth.moveTo(at(-0.1, 0.75));
        cloth.cubicTo(at(-0.3, 0.62), at(-0.33, 0.45), at(-0.24, 0.38));
        cloth.quadTo(at(-0.18, 0.46), at(-0.12, 0.5));
        cloth.closeSubpath();
    } else {
        cloth.moveTo(at(0.08, 0.79));
        cloth.cubicTo(at(0.24, 0.7), at(0.3, 0.42), at(0.38, 0.2));
        cloth.quadTo(at(0.31, 0.22), at(0.27, 0.15));
        cloth.quadTo(at(0.22, 0.32), at(0.12, 0.45));
        cloth.closeSubpath();
    }
    body = body.united(cloth);

    auto arm = [&](QPainterPath& into, QPointF from, QPointF elbow, QPointF hand, double width) {
        QPainterPath a(from);
        a.quadTo(elbow, hand);
        QPainterPathStroker st;
        st.setWidth(width * h);
        st.setCapStyle(Qt::RoundCap);
        into = into.united(st.createStroke(a));
        QPainterPath fist;
        fist.addEllipse(hand, h * width * 0.55, h * width * 0.55);
        into = into.united(fist);
    };

    QPointF hand;
    switch (k.kind) {
    case Kind::Guard: // the sabre held low and out, ready
        arm(body, at(-0.1, 0.74), at(-0.22, 0.55), at(-0.28, 0.42), 0.05);
        arm(body, at(0.09, 0.74), at(0.14, 0.6), at(0.06, 0.5), 0.05);
        hand = at(-0.28, 0.42);
        break;
    case Kind::Samurai: // the hand on the hilt at the hip, the blade half drawn
        arm(body, at(-0.1, 0.74), at(-0.2, 0.6), at(-0.12, 0.5), 0.05);
        arm(body, at(0.09, 0.74), at(0.16, 0.62), at(0.06, 0.52), 0.05);
        hand = at(-0.12, 0.5);
        break;
    case Kind::Oprichnik: // the long axe stood upright
        arm(body, at(-0.1, 0.74), at(-0.2, 0.62), at(-0.22, 0.5), 0.055);
        arm(body, at(0.09, 0.74), at(0.15, 0.58), at(0.1, 0.46), 0.055);
        hand = at(-0.22, 0.5);
        break;
    case Kind::Taoist: // one hand raised with a talisman, the other in the sword sign
        arm(body, at(-0.1, 0.74), at(-0.22, 0.8), at(-0.26, 0.95), 0.045);
        arm(body, at(0.09, 0.74), at(0.16, 0.6), at(0.08, 0.58), 0.05);
        hand = at(-0.26, 0.95);
        break;
    }

    // The weapon behind the hands is drawn after the body's rim, so it catches the light.
    const QPointF light_dir = QPointF(k.light_at.x() - 0.5, -0.6);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(with_alpha(k.rim, 150));
    p.drawPath(body.translated(light_dir * (h * 0.008)));
    QLinearGradient shade(at(-0.3, 0.5), at(0.3, 0.5));
    shade.setColorAt(0.0, k.light_at.x() < 0.5 ? ink.lighter(160) : ink);
    shade.setColorAt(1.0, k.light_at.x() < 0.5 ? ink : ink.lighter(160));
    p.setBrush(shade);
    p.drawPath(body);
    // The robe's folds and its belt, faint in the rim's light, so the figure has a body.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(with_alpha(k.rim, 70), h * 0.003, Qt::SolidLine, Qt::RoundCap));
    for (double x : {-0.07, 0.0, 0.08}) {
        QPainterPath fold(at(x * 0.5, 0.46));
        fold.quadTo(at(x * 0.9, 0.25), at(x * 1.3 + 0.02, 0.06));
        p.drawPath(fold);
    }
    p.drawLine(at(-0.05, 0.78), at(0.0, 0.68));
    p.drawLine(at(0.05, 0.78), at(0.0, 0.68));
    p.setPen(QPen(with_alpha(k.kind == Kind::Taoist ? k.accent : k.rim, 130), h * 0.012, Qt::SolidLine,
                  Qt::FlatCap));
    p.drawLine(at(-0.115, 0.5), at(0.11, 0.5));

    // What marks the robe as this profession's.
    switch (k.kind) {
    case Kind::Guard: { // the gold cloud curls of the flying-fish robe
        p.setPen(QPen(QColor(214, 178, 100, 170), h * 0.004, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (const QPointF& c : {at(-0.06, 0.62), at(0.05, 0.58), at(-0.09, 0.2), at(0.0, 0.14),
                                 at(0.1, 0.18), at(-0.04, 0.36), at(0.07, 0.32)}) {
            QPainterPath curl(c + QPointF(-h * 0.022, 0));
            curl.cubicTo(c + QPointF(-h * 0.022, -h * 0.02), c + QPointF(h * 0.012, -h * 0.02),
                         c + QPointF(h * 0.01, 0));
            curl.cubicTo(c + QPointF(h * 0.008, h * 0.01), c + QPointF(-h * 0.006, h * 0.008),
                         c + QPointF(-h * 0.004, -h * 0.002));
            curl.moveTo(c + QPointF(h * 0.01, 0));
            curl.quadTo(c + QPointF(h * 0.03, h * 0.004), c + QPointF(h * 0.036, -h * 0.012));
            p.drawPath(curl);
        }
        break;
    }
    case Kind::Samurai: { // the family crest on the breast
        const QPointF c = at(0.055, 0.66);
        const double r = h * 0.018;
        p.setPen(QPen(with_alpha(k.rim, 190), h * 0.003));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r, r);
        p.setBrush(with_alpha(k.rim, 150));
        for (int i = 0; i < 3; ++i) {
            const double a = -PI / 2 + i * 2 * PI / 3;
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.45, r * 0.3, r * 0.3);
        }
        break;
    }
    case Kind::Oprichnik: { // fur at the collar and the hem
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(96, 66, 48, 230), h * 0.022, Qt::SolidLine, Qt::RoundCap));
        QPainterPath hem(at(-0.15, 0.06));
        hem.quadTo(at(0.03, 0.04), at(0.2, 0.08));
        p.drawPath(hem);
        QPainterPath collar(at(-0.09, 0.775));
        collar.quadTo(at(0.0, 0.8), at(0.09, 0.775));
        p.drawPath(collar);
        p.setPen(QPen(QColor(150, 112, 84, 150), h * 0.003, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i <= 12; ++i) {
            const QPointF q = hem.pointAtPercent(i / 12.0);
            p.drawLine(q + QPointF(0, -h * 0.01), q + QPointF(h * 0.004, h * 0.01));
        }
        break;
    }
    case Kind::Taoist: { // the Taiji on the breast
        const QPointF c = at(0.0, 0.62);
        const double r = h * 0.028;
        p.setPen(QPen(with_alpha(k.accent, 200), h * 0.003));
        p.setBrush(with_alpha(QColor(240, 232, 214), 200));
        p.drawEllipse(c, r, r);
        QPainterPath dark;
        dark.moveTo(c + QPointF(0, -r));
        dark.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90, 180);
        dark.arcTo(QRectF(c.x() - r / 2, c.y(), r, r), 270, 180);
        dark.arcTo(QRectF(c.x() - r / 2, c.y() - r, r, r), 270, -180);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(dark);
        p.drawEllipse(c + QPointF(0, r / 2), r * 0.14, r * 0.14);
        p.setBrush(QColor(240, 232, 214, 200));
        p.drawEllipse(c + QPointF(0, -r / 2), r * 0.14, r * 0.14);
        break;
    }
    }

    const QColor steel = k.accent;
    switch (k.kind) {
    case Kind::Guard: {
        QPainterPath blade(hand);
        blade.quadTo(hand + QPointF(-h * 0.1, h * 0.12), hand + QPointF(-h * 0.14, h * 0.36));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(steel, h * 0.012, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(blade);
        p.setPen(QPen(with_alpha(Qt::white, 200), h * 0.004, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(blade.translated(-h * 0.004, 0));
        p.setPen(QPen(QColor(214, 178, 100), h * 0.012, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(hand + QPointF(-h * 0.03, -h * 0.01), hand + QPointF(h * 0.02, h * 0.02)); // the guard
        break;
    }
    case Kind::Samurai: {
        // The scabbard at the hip and the blade leaving it, forward and up.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink.lighter(130), h * 0.02, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(0.02, 0.52), at(0.3, 0.46));
        QPainterPath blade(hand);
        blade.quadTo(hand + QPointF(-h * 0.17, -h * 0.03), hand + QPointF(-h * 0.34, h * 0.05));
        p.setPen(QPen(steel, h * 0.011, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(blade);
        p.setPen(QPen(with_alpha(Qt::white, 220), h * 0.004, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(blade.translated(0, -h * 0.003));
        break;
    }
    case Kind::Oprichnik: {
        const QPointF top = hand + QPointF(-h * 0.02, -h * 0.62),
                      bottom = hand + QPointF(h * 0.015, h * 0.48);
        p.setPen(QPen(ink.lighter(170), h * 0.014, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(bottom, top);
        // The crescent blade of the long axe near the top of the haft.
        QPainterPath head(top + QPointF(0, h * 0.02));
        head.cubicTo(top + QPointF(-h * 0.16, h * 0.0), top + QPointF(-h * 0.2, h * 0.16),
                     top + QPointF(-h * 0.12, h * 0.28));
        head.quadTo(top + QPointF(-h * 0.08, h * 0.18), top + QPointF(0, h * 0.2));
        head.closeSubpath();
        p.setPen(QPen(with_alpha(Qt::white, 200), h * 0.004));
        QLinearGradient metal(top + QPointF(-h * 0.2, 0), top);
        metal.setColorAt(0.0, steel);
        metal.setColorAt(1.0, steel.darker(180));
        p.setBrush(metal);
        p.drawPath(head);
        break;
    }
    case Kind::Taoist:
        paint_talisman(p, hand + QPointF(0, -h * 0.06), h * 0.13, -12, 255, true);
        break;
    }
}

// ---- the seal and the frame -----------------------------------------------------------------

// A red square seal with the profession's character cut in it, as a painting is signed.
void paint_seal(QPainter& p, QPointF top_left, double size, const char* ch) {
    const QRectF box(top_left, QSizeF(size, size));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(178, 30, 26, 230));
    p.drawRoundedRect(box, size * 0.08, size * 0.08);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(250, 226, 200, 220), size * 0.05));
    p.drawRoundedRect(box.adjusted(size * 0.09, size * 0.09, -size * 0.09, -size * 0.09), size * 0.04,
                      size * 0.04);
    QFont f(QStringLiteral("Noto Serif CJK SC"));
    f.setPixelSize(int(size * 0.62));
    f.setWeight(QFont::Black);
    p.setFont(f);
    p.setPen(QColor(250, 232, 210));
    p.drawText(box.adjusted(0, -size * 0.04, 0, 0), Qt::AlignCenter, QString::fromUtf8(ch));
}

void paint_corners(QPainter& p, const QRectF& rect, double len, const QColor& ink, double width) {
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::SquareCap));
    for (const QPointF& c : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
        const double sx = c.x() < rect.center().x() ? 1 : -1;
        const double sy = c.y() < rect.center().y() ? 1 : -1;
        p.drawLine(c, c + QPointF(sx * len, 0));
        p.drawLine(c, c + QPointF(0, sy * len));
    }
}

// ---- the two pictures -----------------------------------------------------------------------

// The world behind the figure, filling r; horizon as a fraction of r's height.
void paint_world(QPainter& p, const QRectF& r, const Look& k, double horizon, quint32 seed) {
    const double hy = r.top() + r.height() * horizon;
    const double s = r.width();
    paint_sky(p, r, k, hy);
    switch (k.kind) {
    case Kind::Guard:
        paint_ridge(p, r, k.far, hy - s * 0.02, s * 0.1, seed);
        paint_mist(p, r, k.horizon, hy - s * 0.03, s * 0.05, 60);
        // The palace: a wall with its gate tower, and halls behind.
        paint_hall(p, r.left() + s * 0.18, hy - s * 0.22, s * 0.4, mix(k.far, k.near, 0.5),
                   QColor(255, 170, 90, 90));
        paint_hall(p, r.left() + s * 0.86, hy - s * 0.17, s * 0.32, mix(k.far, k.near, 0.5),
                   QColor(255, 170, 90, 80));
        p.setBrush(k.near);
        p.drawRect(QRectF(r.left(), hy - s * 0.06, s, s * 0.08));
        for (int i = 0; i < 22; ++i) // the battlements
            p.drawRect(QRectF(r.left() + i * s / 21.0, hy - s * 0.085, s * 0.025, s * 0.03));
        // Lanterns along the wall.
        for (int i = 0; i < 7; ++i) {
            const QPointF c(r.left() + s * (0.07 + i * 0.145), hy - s * 0.035);
            QRadialGradient g(c, s * 0.03);
            g.setColorAt(0, QColor(255, 190, 110, 220));
            g.setColorAt(1, QColor(255, 120, 60, 0));
            p.setBrush(g);
            p.drawEllipse(c, s * 0.03, s * 0.03);
        }
        break;
    case Kind::Samurai: {
        // A snow-capped peak far off, then a shrine gate on a low hill.
        QPainterPath peak(QPointF(r.left() + s * 0.35, hy));
        peak.lineTo(r.left() + s * 0.62, hy - s * 0.36);
        peak.quadTo(r.left() + s * 0.66, hy - s * 0.385, r.left() + s * 0.7, hy - s * 0.36);
        peak.lineTo(r.left() + s * 1.02, hy);
        peak.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(k.far);
        p.drawPath(peak);
        QPainterPath cap(QPointF(r.left() + s * 0.555, hy - s * 0.28));
        cap.lineTo(r.left() + s * 0.62, hy - s * 0.36);
        cap.quadTo(r.left() + s * 0.66, hy - s * 0.385, r.left() + s * 0.7, hy - s * 0.36);
        cap.lineTo(r.left() + s * 0.77, hy - s * 0.27);
        cap.lineTo(r.left() + s * 0.71, hy - s * 0.3);
        cap.lineTo(r.left() + s * 0.66, hy - s * 0.26);
        cap.lineTo(r.left() + s * 0.61, hy - s * 0.3);
        cap.closeSubpath();
        p.setBrush(QColor(200, 212, 240, 170));
        p.drawPath(cap);
        paint_mist(p, r, k.horizon, hy - s * 0.06, s * 0.06, 90);
        paint_ridge(p, r, mix(k.far, k.near, 0.6), hy + s * 0.01, s * 0.06, seed + 1, 1.6);
        paint_torii(p, r.left() + s * 0.84, hy - s * 0.02, s * 0.22, k.near);
        paint_bough(p, r, k, seed);
        break;
    }
    case Kind::Oprichnik:
        paint_mist(p, r, k.horizon, hy - s * 0.04, s * 0.08, 80);
        // The cathedral's domes against the low sun, a wall and towers either side.
        paint_dome(p, r.left() + s * 0.3, hy - s * 0.05, s * 0.09, s * 0.14, k.far);
        paint_dome(p, r.left() + s * 0.74, hy - s * 0.05, s * 0.1, s * 0.12, k.far);
        paint_dome(p, r.left() + s * 0.52, hy - s * 0.05, s * 0.13, s * 0.26, mix(k.far, k.near, 0.3));
        paint_dome(p, r.left() + s * 0.41, hy - s * 0.05, s * 0.07, s * 0.2, mix(k.far, k.near, 0.5));
        paint_dome(p, r.left() + s * 0.63, hy - s * 0.05, s * 0.075, s * 0.19, mix(k.far, k.near, 0.5));
        p.setBrush(k.near);
        p.drawRect(QRectF(r.left(), hy - s * 0.06, s, s * 0.08));
        for (double x : {0.04, 0.93}) {
            p.drawRect(QRectF(r.left() + s * x, hy - s * 0.2, s * 0.06, s * 0.2));
            QPainterPath spire(QPointF(r.left() + s * (x - 0.01), hy - s * 0.2));
            spire.lineTo(r.left() + s * (x + 0.03), hy - s * 0.3);
            spire.lineTo(r.left() + s * (x + 0.07), hy - s * 0.2);
            p.drawPath(spire);
        }
        // Snow on the square, blue-white under the red sky.
        p.setBrush(QColor(120, 96, 100, 120));
        p.drawRect(QRectF(r.left(), hy + s * 0.02, s, r.bottom() - hy));
        break;
    case Kind::Taoist:
        // Mountains in ink wash, layer on layer, mist between them.
        paint_ridge(p, r, mix(k.far, k.sky_mid, 0.4), hy - s * 0.22, s * 0.28, seed, 2.2);
        paint_mist(p, r, k.horizon, hy - s * 0.12, s * 0.08, 110);
        paint_ridge(p, r, k.far, hy - s * 0.08, s * 0.2, seed + 2, 1.8);
        paint_mist(p, r, k.horizon, hy - s * 0.02, s * 0.06, 100);
        paint_ridge(p, r, k.near, hy + s * 0.02, s * 0.08, seed + 3, 1.2);
        break;
    }
}

// The grid picture: the figure close, framed as a card, with the seal in a corner.
QImage grid_picture(const Look& k, QSize px) {
    QImage img(px, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double scale = px.width() / 540.0;
    p.scale(scale, scale);
    const QRectF r(0, 0, 540, 675);
    paint_world(p, r, k, k.kind == Kind::Taoist ? 0.82 : 0.74, 7);
    paint_air(p, r, k, 11, 0.8);
    paint_figure(p, k, QPointF(k.kind == Kind::Samurai ? 300 : 255, 645), 540);
    // Darker towards the foot, where the grid lays the name.
    QLinearGradient foot(QPointF(0, 500), QPointF(0, 675));
    foot.setColorAt(0, QColor(0, 0, 0, 0));
    foot.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(r, foot);
    QRadialGradient vignette(r.center(), r.height() * 0.7);
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 140));
    p.fillRect(r, vignette);
    const QColor gold(214, 178, 100);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 4));
    p.drawRect(r.adjusted(2, 2, -2, -2));
    p.setPen(QPen(with_alpha(gold, 110), 1.5));
    p.drawRect(r.adjusted(16, 16, -16, -16));
    paint_corners(p, r.adjusted(11, 11, -11, -11), 40, gold, 4);
    paint_seal(p, QPointF(k.light_at.x() < 0.5 ? 456 : 34, 34), 50, k.seal);
    return img;
}

// The detail background: the same world wide and tall, the figure further off, darkened so
// the profession's lines read over it. No seal: both screens keep buttons in its corners.
QImage backdrop(const Look& k, QSize px) {
    QImage img(px, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = px.width() / 540.0;
    p.scale(scale, scale);
    const QRectF r(0, 0, 540, 960);
    paint_world(p, r, k, 0.72, 3);
    paint_air(p, r, k, 5, 1.3);
    paint_figure(p, k, QPointF(k.light_at.x() < 0.5 ? 350 : 220, 900), 420);
    // A veil, heavier at the top where the first lines stand.
    QLinearGradient veil(r.topLeft(), r.bottomLeft());
    veil.setColorAt(0.0, QColor(0, 0, 0, 150));
    veil.setColorAt(0.55, QColor(0, 0, 0, 110));
    veil.setColorAt(1.0, QColor(0, 0, 0, 70));
    p.fillRect(r, veil);
    QRadialGradient vignette(r.center(), r.height() * 0.62);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 170));
    p.fillRect(r, vignette);
    return img;
}

bool save(const QImage& img, const QString& path) {
    if (img.save(path, "JPG", 82)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString content = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("content");
    const QString dir = content + "/assets/images";
    QDir().mkpath(dir);
    bool ok = true;
    for (const Look& k : LOOKS) {
        ok &= save(grid_picture(k, QSize(720, 900)), dir + "/" + k.file + ".jpg");
        ok &= save(backdrop(k, QSize(1080, 1920)), dir + "/" + k.file + "_bg.jpg");
    }
    return ok ? 0 : 1;
}
