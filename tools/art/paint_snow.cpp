// Paints the winter snowfall that loops over every screen (assets/video/snow.ogv) and
// writes its frames as raw BGRx to stdout; tools/art/make_snow_video.sh encodes them.
// The picture is drawn at 30 % over the screens, so the sky is a mid, cool grey-blue
// (a dark sky would dim every screen, a pale one would wash it out) and the flakes are
// soft white discs on four depths. Every flake falls a whole number of times through its
// own wrap height in one loop, and every sway and gust is a whole number of cycles, so
// the last frame runs on into the first. Deterministic: same code, same video.
//
//   g++ -std=c++20 -O2 -fPIC tools/art/paint_snow.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/paint_snow
//   QT_QPA_PLATFORM=offscreen /tmp/paint_snow > frames.raw
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int W = 540;
constexpr int H = 960;
constexpr int FPS = 15;
constexpr double LOOP_SECONDS = 8.0;
constexpr int FRAMES = int(FPS * LOOP_SECONDS);
constexpr double TAU = 6.283185307179586;
constexpr double MARGIN = 40.0; // beyond the edges, where a flake wraps unseen
constexpr double WRAP_W = W + 2 * MARGIN;

struct Depth {
    int count;
    int falls_min, falls_max; // times through the wrap height in one loop
    double radius_min, radius_max;
    double alpha_min, alpha_max;
    double softness;           // 0 = crisp edge, 1 = all blur
    double sway_min, sway_max; // px
    int sway_cycles_max;
    double gust; // share of the common wind gust this depth feels
};

// Far to near; nearer flakes are larger, faster, softer and sway more.
const Depth DEPTHS[] = {
    {280, 1, 1, 1.0, 1.8, 0.55, 0.85, 0.35, 3, 8, 2, 0.35},
    {130, 2, 2, 2.0, 3.2, 0.7, 0.95, 0.45, 6, 14, 3, 0.6},
    {40, 3, 4, 3.6, 6.4, 0.8, 1.0, 0.6, 10, 24, 4, 0.85},
    {7, 4, 5, 11.0, 17.0, 0.28, 0.4, 1.0, 18, 34, 3, 1.0},
};

struct Flake {
    double x0, y0;
    double wrap_h; // px travelled before it comes round again
    int falls;
    int shift; // columns of WRAP_W / falls it moves over at each wrap
    double radius, alpha, softness;
    double sway, sway_phase;
    int sway_cycles;
    double gust;
};

double frac(double v) { return v - std::floor(v); }

std::vector<Flake> make_flakes() {
    QRandomGenerator rng(0x5e0f1a);
    auto uni = [&](double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); };
    auto pick = [&](int lo, int hi) { return lo + int(rng.bounded(hi - lo + 1)); };
    std::vector<Flake> flakes;
    for (const Depth& d : DEPTHS) {
        for (int i = 0; i < d.count; ++i) {
            Flake f;
            f.falls = pick(d.falls_min, d.falls_max);
            // A longer wrap is a faster fall that spends a while unseen above the top.
            f.wrap_h = uni(H + 2 * MARGIN, (H + 2 * MARGIN) * 1.25);
            f.x0 = uni(0, WRAP_W);
            f.y0 = uni(0, f.wrap_h);
            // Moving over by a share of the width at each wrap keeps a flake out of its
            // old column; falls shifts of WRAP_W / falls bring it home by the loop's end.
            f.shift = f.falls > 1 ? 1 : 0;
            f.radius = uni(d.radius_min, d.radius_max);
            f.alpha = uni(d.alpha_min, d.alpha_max);
            f.softness = d.softness;
            f.sway = uni(d.sway_min, d.sway_max);
            f.sway_phase = uni(0, TAU);
            f.sway_cycles = pick(1, d.sway_cycles_max);
            f.gust = d.gust;
            flakes.push_back(f);
        }
    }
    return flakes;
}

// The whole wind: two slow gusts each loop, blowing right then easing back.
double gust_at(double t) {
    const double u = t / LOOP_SECONDS;
    return 26.0 * std::sin(TAU * u) + 9.0 * std::sin(TAU * 2.0 * u + 1.3);
}

QImage make_sky() {
    QImage sky(W, H, QImage::Format_RGB32);
    QPainter p(&sky);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0.0, QColor(96, 110, 134));
    g.setColorAt(0.55, QColor(112, 126, 148));
    g.setColorAt(1.0, QColor(128, 140, 158));
    p.fillRect(sky.rect(), g);
    return sky;
}

void draw_flake(QPainter& p, QPointF c, const Flake& f) {
    QRadialGradient g(c, f.radius);
    const QColor core(250, 252, 255, int(255 * f.alpha));
    QColor edge = core;
    edge.setAlpha(0);
    g.setColorAt(0.0, core);
    g.setColorAt(std::max(0.05, 1.0 - f.softness), core);
    g.setColorAt(1.0, edge);
    p.setBrush(g);
    p.drawEllipse(c, f.radius, f.radius);
}

void paint_frame(QImage& img, const QImage& sky, const std::vector<Flake>& flakes, int frame) {
    const double t = frame / double(FPS);
    const double u = t / LOOP_SECONDS; // 0..1 over the loop
    img = sky.copy();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double gust = gust_at(t);
    for (const Flake& f : flakes) {
        const double travelled = f.y0 + u * f.falls * f.wrap_h;
        const double wraps = std::floor(travelled / f.wrap_h);
        const double y = travelled - wraps * f.wrap_h - MARGIN;
        const double column = f.falls > 0 ? wraps * f.shift * WRAP_W / f.falls : 0.0;
        const double sway = f.sway * std::sin(TAU * f.sway_cycles * u + f.sway_phase);
        const double x = frac((f.x0 + column + sway + gust * f.gust) / WRAP_W) * WRAP_W - MARGIN;
        if (y < -f.radius || y > H + f.radius) continue;
        draw_flake(p, QPointF(x, y), f);
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const std::vector<Flake> flakes = make_flakes();
    const QImage sky = make_sky();
    QImage img;
    for (int i = 0; i < FRAMES; ++i) {
        paint_frame(img, sky, flakes, i);
        for (int y = 0; y < H; ++y)
            std::fwrite(img.constScanLine(y), 4, W, stdout);
    }
    if (argc > 1) {
        // A still to look at: the first frame.
        paint_frame(img, sky, flakes, 0);
        img.save(QString::fromLocal8Bit(argv[1]));
    }
    return 0;
}
