/*
 * Draws one relic's part of the battle canvas from a JSON view model that arrives with each
 * snapshot. create() picks a painter by the relic's id; sync() stores the model, then styles,
 * places and shows or hides one button per binding. Three canvas-sized layers call the painter's
 * back, middle and front with the stored model and a running clock, so painting only reads state.
 * step() advances the clock and lets the painter throw squares into the particle layer, and play()
 * passes it one-shot events. Widgets are built lazily in ensure_widgets(), so nothing is on the
 * canvas before the first sync(), and a later sync() replaces whatever the canvas lost.
 */
#include "ui/screens/battle/relic_views.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "game/relics/effects/relic_effect_base.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/particle_layer.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

// ---- the layers -----------------------------------------------------------------------

// A full-canvas layer that paints and lets every touch through.
class RelicPaintLayer final : public QWidget {
public:
    using Paint = std::function<void(QPainter&)>;
    RelicPaintLayer(QWidget* parent, Paint paint) : QWidget(parent), _paint(std::move(paint)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // The layer starts at the canvas's origin and has its full size, so painters can use the
        // view model's coordinates unchanged.
        setGeometry(0, 0, BASE_WIDTH, BASE_HEIGHT);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        _paint(p);
    }

private:
    Paint _paint;
};

namespace {

QRectF rect_of(const json& r) {
    return {get_real(r, "x"), get_real(r, "y"), get_real(r, "w"), get_real(r, "h")};
}
// Only the alpha is clamped; r, g and b go to Qt as given, so callers supply them in 0..1.
QColor rgb(double r, double g, double b, double a = 1.0) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                            static_cast<float>(std::clamp(a, 0.0, 1.0)));
}
// Replaces the colour's own alpha and does not multiply it: a colour at 0.5 asked for at 0.8 comes
// out at 0.8.
QColor with_alpha(QColor c, double a) {
    c.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0)));
    return c;
}
bool shown(const json& v) { return get_bool(v, "visible"); }

// [r, g, b] or [r, g, b, a] in 0..1; def when it is not.
QColor colour_from(const json& c, const QColor& def = Qt::white) {
    // A list of fewer than three numbers falls back as a whole, never channel by channel.
    if (!c.is_array() || c.size() < 3) return def;
    return rgb(to_real(c[0], 1.0), to_real(c[1], 1.0), to_real(c[2], 1.0),
               c.size() > 3 ? to_real(c[3], 1.0) : 1.0);
}

// Squares flying out from the event's point, as the rules describe the burst.
ParticleLayer::Burst square_burst(const json& d, const QColor& colour) {
    ParticleLayer::Burst b;
    b.origin = QPointF(get_real(d, "x", BASE_WIDTH / 2.0), get_real(d, "y", BASE_HEIGHT / 2.0));
    // The clamp keeps a payload from asking for a negative count or flooding the layer: 500
    // becomes 200.
    b.count = static_cast<int>(std::clamp<std::int64_t>(get_int(d, "count", 24), 0, 200));
    b.color = colour;
    b.size_from = get_real(d, "size", 20.0);
    // The squares shrink to two fifths on their way, from 20 to 8 at the default size.
    b.size_to = b.size_from * 0.4;
    const json& dist = get_list(d, "distance");
    // The range counts only as a pair; a list of any other length gives 150 to 250.
    b.distance_min = dist.size() == 2 ? to_real(dist[0], 150.0) : 150.0;
    b.distance_max = dist.size() == 2 ? to_real(dist[1], 250.0) : 250.0;
    b.lifetime = get_real(d, "duration", 0.7);
    return b;
}

// Starts from the painter's current font, so the family stays and only size and weight change. The
// new font remains set on the painter afterwards.
void set_px(QPainter& p, int px, bool bold = false) {
    QFont f = p.font();
    f.setPixelSize(px);
    f.setBold(bold);
    p.setFont(f);
}

// Text with a dark one-pixel (or offset) shadow, centred in r.
void shadow_text(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int px,
                 int offset = 1, int flags = Qt::AlignCenter) {
    set_px(p, px);
    // The dark copy goes first so that the coloured one covers it.
    p.setPen(QColor(0, 0, 0, 200));
    p.drawText(r.translated(offset, offset), flags, text);
    p.setPen(colour);
    p.drawText(r, flags, text);
}

// Pulse between 0 and 1 at speed radians a second.
double pulse(double t, double speed) { return 0.5 + 0.5 * std::sin(t * speed); }

// The stand-in for a glow shader: a soft border breathing around a control.
void glow_border(QPainter& p, const QRectF& r, double radius, const QColor& colour, double t, double speed,
                 double intensity = 1.0) {
    // The pulse moves the strength between 0.25 and 0.70 before intensity scales it, so the glow
    // dims but never goes out.
    const double a = (0.25 + 0.45 * pulse(t, speed)) * std::clamp(intensity, 0.2, 1.5);
    // Widest and faintest first. With pen widths 6, 4 and 2 centred 5, 4 and 3 pixels outside r,
    // all three strokes begin 2 pixels out and reach 8, 6 and 4. They overlap near the control,
    // which makes the glow brightest there and lets it fade outward.
    for (int i = 3; i >= 1; --i) {
        p.setPen(QPen(with_alpha(colour, a / i), 2.0 * i));
        p.setBrush(Qt::NoBrush);
        const double grow = 2.0 + i;
        p.drawRoundedRect(r.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
}

// A frame glowing in from every edge of the screen.
void edge_glow(QPainter& p, const QColor& colour, double alpha, double width = 28.0) {
    const QRectF all(0, 0, BASE_WIDTH, BASE_HEIGHT);
    for (int i = 0; i < 6; ++i) {
        const double inset = width * i / 6.0;
        // Six nested frames fade inward, from the full alpha at the screen edge to a sixth of it.
        // The pen is one pixel wider than the step between them, so no gaps show: at width 28 the
        // step is about 4.7 and the pen about 5.7.
        p.setPen(QPen(with_alpha(colour, alpha * (1.0 - i / 6.0)), width / 6.0 + 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(all.adjusted(inset, inset, -inset, -inset));
    }
}

void full_wash(QPainter& p, const QColor& colour, double alpha) {
    if (alpha <= 0.0) return;
    p.fillRect(QRectF(0, 0, BASE_WIDTH, BASE_HEIGHT), with_alpha(colour, alpha));
}

void paint_flash(QPainter& p, const json& flash) {
    if (!shown(flash)) return;
    // The alpha field alone sets the strength; a fourth number in the colour is overwritten by the
    // wash.
    full_wash(p, colour_from(flash.value("color", json())), get_real(flash, "alpha"));
}

// Behind every control of the canvas, but above a full-canvas background when it has one.
void place_at_back(QWidget* layer, QWidget* canvas) {
    // Once lowered, the layer is the first child, and the loop looks at the siblings above it.
    // With children background, A, B the order becomes layer, background, A, B, and then
    // background, layer, A, B.
    layer->lower();
    QWidget* background = nullptr;
    // Children run from the back to the front.
    for (QObject* o : canvas->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == layer) continue;
        if (!background) {
            // The rearmost sibling does not fill the canvas, so there is no background and the
            // bottom is already the right place.
            if (w->geometry() != canvas->rect()) return;
            background = w;
            continue;
        }
        // This is the first control above the background; sitting directly under it puts the layer
        // between the two.
        layer->stackUnder(w);
        return;
    }
    // The background is the only sibling, so there is no control to slide under, and the top is
    // the place just above it.
    if (background) layer->raise();
}

// Derives all four states from one fill: lighter under the pointer, darker when pressed, darkest
// when disabled. The border changes only in the disabled state.
ButtonStyle relic_button_style(const QColor& fill, const QColor& border, int radius, int font_px) {
    ButtonStyle s;
    s.normal = StyleBox::framed(fill, border, 3, radius);
    s.hover = StyleBox::framed(fill.lighter(125), border, 3, radius);
    s.pressed = StyleBox::framed(fill.darker(130), border, 3, radius);
    s.disabled = StyleBox::framed(fill.darker(150), border.darker(160), 3, radius);
    s.text = Qt::white;
    s.text_disabled = QColor(200, 200, 200);
    s.font_px = font_px;
    return s;
}

} // namespace

// ---- what each effect draws -----------------------------------------------------------

class RelicView::Effect {
public:
    struct ButtonBinding {
        std::string key;    // where the view model holds the button
        std::string button; // the name relic_button takes
    };
    // Painters are owned and deleted through a pointer to this base, so the destructor has to be
    // virtual.
    virtual ~Effect() = default;
    // One slot is made per binding, in this order, and a later button is stacked above an earlier
    // one.
    virtual std::vector<ButtonBinding> buttons() const { return {}; }
    // The button's entry of the view model: {visible, enabled, rect, text, cooling, ...}.
    virtual json button_view(const json& view, const std::string& key) const {
        return view.value(key, json());
    }
    virtual ButtonStyle style(const std::string& key, const json& b) const {
        (void)key;
        (void)b;
        return ButtonStyle::standard();
    }
    // A colour with zero alpha means the button gets no glow border at all.
    virtual QColor glow(const std::string&) const { return palette::GOLD; }
    // Radians a second for pulse(): 2.5 gives one breath in about two and a half seconds.
    virtual double glow_speed(const std::string&) const { return 2.5; }
    // The last argument of back, middle and front is the view's running time, which drives the
    // pulses.
    virtual void back(QPainter&, const json&, double) const {}
    virtual void middle(QPainter&, const json&, double) const {}
    // An override replaces this body, so one that still wants the flash has to call paint_flash
    // itself.
    virtual void front(QPainter& p, const json& view, double) const {
        paint_flash(p, view.value("flash", json()));
    }
    // The effect's square bursts; its particle bursts are the screen's to play.
    virtual void play(ParticleLayer&, const VisualEvent&) const {}
    // Squares the view throws on its own while the model says so (a running hold).
    virtual void spawn(ParticleLayer&, const json&, double&, double) const {}
};

namespace {

// The relic slot's main button, shared look: name and countdown while cooling.
ButtonStyle main_style(const json& b, const QColor& fill, const QColor& border, int px,
                       const QColor& cooling = rgb(0.4, 0.2, 0.2)) {
    // Cooling swaps the fill only; the border keeps the relic's colour.
    return relic_button_style(get_bool(b, "cooling") ? cooling : fill, border, 12, px);
}

// Phoenix and cherry blossom: their flash; the screen plays their bursts of fire and petals.
class FlashOnlyView final : public RelicView::Effect {};

// One border entry feeds two layers: a wash behind the battle's controls and a golden frame in
// front of everything. The marker and status texts are painted rather than built as widgets.
class DragonSoulView final : public RelicView::Effect {
    void back(QPainter& p, const json& v, double) const override {
        const json& border = v["border"];
        // Halved, so even a border at full alpha leaves what lies behind it visible.
        if (shown(border)) full_wash(p, colour_from(border["color"]), get_real(border, "alpha") * 0.5);
    }
    void front(QPainter& p, const json& v, double t) const override {
        const json& border = v["border"];
        // The frame has a floor: alpha 0 still draws at 0.35 while the border is shown, and alpha
        // 1 reaches 0.85.
        if (shown(border)) edge_glow(p, rgb(1.0, 0.8, 0.3), 0.35 + 0.5 * get_real(border, "alpha"));
        const json& marker = v["marker"];
        if (shown(marker)) {
            // A sign, not a control: drawn, taking no touch.
            const QRectF r = rect_of(marker["rect"]);
            paint_style_box(p, r, StyleBox::framed(rgb(0.3, 0.2, 0.1), rgb(1.0, 0.85, 0.3), 3, 12));
            glow_border(p, r, 12, rgb(1.0, 0.85, 0.3), t, 2.5);
            shadow_text(p, r, q(get_text(marker, "text")), Qt::white, 24);
        }
        const json& status = v["status"];
        if (shown(status))
            shadow_text(p, rect_of(status["rect"]), q(get_text(status, "text")), palette::ORANGE, 16);
    }
};

// The model names its looks with strings: the stance button's style picks its fill, and the
// label's style picks its ink. The tint goes on the back layer, so it colours the scene without
// covering the controls.
class IronWallBerserkView final : public RelicView::Effect {
    std::vector<ButtonBinding> buttons() const override {
        return {{"main_btn", "stance"}, {"exit_btn", "exit"}};
    }
    ButtonStyle style(const std::string& key, const json& b) const override {
        if (key == "exit_btn") return relic_button_style(rgb(0.5, 0.12, 0.12), rgb(0.85, 0.4, 0.35), 10, 16);
        const std::string s = get_text(b, "style");
        // Any style other than blue or red gives the neutral grey.
        const QColor fill = s == "blue"  ? rgb(0.15, 0.3, 0.6)
                            : s == "red" ? rgb(0.6, 0.15, 0.12)
                                         : rgb(0.3, 0.3, 0.32);
        return relic_button_style(fill, rgb(1.0, 0.8, 0.4), 12, 18);
    }
    QColor glow(const std::string& key) const override {
        // The exit button's fully transparent colour switches its glow off.
        return key == "exit_btn" ? QColor(0, 0, 0, 0) : QColor(255, 200, 90);
    }
    void back(QPainter& p, const json& v, double) const override {
        const json& tint = v["tint"];
        if (shown(tint)) full_wash(p, colour_from(tint["color"]), get_real(tint, "alpha"));
    }
    void front(QPainter& p, const json& v, double) const override {
        const json& label = v["stance_label"];
        if (!shown(label)) return;
        // There are two inks only; every style but iron_wall takes the red one.
        const QColor c =
            get_text(label, "style") == "iron_wall" ? QColor(150, 200, 255) : QColor(255, 110, 80);
        shadow_text(p, rect_of(label["rect"]), q(get_text(label, "text")), c, 16);
    }
};

// Shared by the bar's fill and the burst, so a layer has the same colour in both. Any name other
// than shield or hp comes out grey.
QColor layer_fill(const std::string& layer) {
    if (layer == "shield") return rgb(0.3, 0.55, 1.0);
    if (layer == "hp") return rgb(0.85, 0.2, 0.2);
    return rgb(0.62, 0.62, 0.66);
}

// The exit button, the square, its bar and the drain text all belong to action_container and come
// and go with it. While the model reports a hold, the square brightens and its glow quickens, and
// spawn() throws squares from its centre.
class RemoveArmorView final : public RelicView::Effect {
    std::vector<ButtonBinding> buttons() const override {
        return {{"main_btn", "main"}, {"exit_btn", "exit"}};
    }
    json button_view(const json& view, const std::string& key) const override {
        if (key == "main_btn") return view.value(key, json());
        const json& action = view["action_container"];
        // The fallback is an object rather than null, so that the next line can add a key to it.
        json b = action.value("exit_btn", json::object());
        // The exit button follows the container's visibility; whatever flag its own entry carries
        // is overwritten.
        b["visible"] = shown(action);
        return b;
    }
    ButtonStyle style(const std::string& key, const json& b) const override {
        if (key == "exit_btn") return relic_button_style(rgb(0.12, 0.22, 0.45), rgb(0.4, 0.7, 1.0), 10, 20);
        return main_style(b, rgb(0.35, 0.2, 0.1), rgb(1.0, 0.55, 0.15), 22, rgb(0.2, 0.12, 0.06));
    }
    QColor glow(const std::string& key) const override {
        return key == "exit_btn" ? QColor(90, 170, 255) : QColor(255, 170, 60);
    }
    void front(QPainter& p, const json& v, double t) const override {
        const json& action = v["action_container"];
        if (shown(action)) {
            const json& square = action["square"];
            const QRectF r = rect_of(square["rect"]);
            const bool holding = get_bool(action, "holding");
            paint_style_box(p, r,
                            StyleBox::framed(holding ? rgb(0.5, 0.3, 0.12) : rgb(0.38, 0.22, 0.1),
                                             rgb(1.0, 0.8, 0.3), 4, 16));
            // A hold raises the pulse from 2.5 to 8 radians a second, a little over one breath a
            // second.
            glow_border(p, r, 16, QColor(255, 200, 90), t, holding ? 8.0 : 2.5, 0.8);
            shadow_text(p, r, q(get_text(square, "text")), Qt::white, 26, 2);
            const json& bar = action["bar"];
            const QRectF br = rect_of(bar["rect"]);
            paint_style_box(p, br,
                            StyleBox::framed(QColor(20, 20, 24, 220), QColor(200, 200, 200, 160), 1, 6));
            // The clamp keeps the fill inside its frame. The filled part is inset by 2 pixels on
            // each side, so a bar 200 wide at 0.5 draws 98 pixels, half of the remaining 196.
            const double fill = std::clamp(get_real(bar, "fill"), 0.0, 1.0);
            // An empty bar draws no fill box, since a box without width would still have rounded
            // corners to paint.
            if (fill > 0.0)
                paint_style_box(p, QRectF(br.x() + 2, br.y() + 2, (br.width() - 4) * fill, br.height() - 4),
                                StyleBox::flat(layer_fill(get_text(bar, "layer")), 5));
            shadow_text(p, br, q(get_text(bar, "text")), Qt::white, 15);
            const json& drain = action["drain"];
            if (shown(drain))
                shadow_text(p, rect_of(drain["rect"]), q(get_text(drain, "text")), palette::CYAN, 15);
        }
        // Painted last so that it covers the square and the bar as well.
        paint_flash(p, v.value("flash", json()));
    }
    void play(ParticleLayer& layer, const VisualEvent& e) const override {
        if (e.kind == "remove_armor_burst")
            layer.burst(square_burst(e.data, layer_fill(get_text(e.data, "layer"))));
    }
    // A cyan square every 0.03 s of a hold, flying out from the square.
    void spawn(ParticleLayer& layer, const json& v, double& timer, double dt) const override {
        const json& action = v["action_container"];
        if (!shown(action) || !get_bool(action, "holding")) {
            // Starting each hold from zero keeps the remainder of the last one from releasing a
            // square early.
            timer = 0.0;
            return;
        }
        timer += dt;
        const QPointF c = rect_of(action["square"]["rect"]).center();
        // A loop rather than a test, so a slow frame catches up: from zero, a dt of 0.1 throws
        // three squares and carries 0.01 over to the next frame.
        while (timer >= 0.03) {
            timer -= 0.03;
            ParticleLayer::Burst b;
            b.origin = c;
            b.count = 1;
            b.color = QColor(80, 230, 255, 220);
            b.size_from = 30.0;
            b.size_to = 30.0;
            b.start_min = 70.0;
            b.start_max = 90.0;
            b.distance_min = 220.0;
            b.distance_max = 370.0;
            b.lifetime = 1.0;
            layer.burst(b);
        }
    }
};

// Paints a slide path from its model: a rotated bar with the name and damage, a start marker, and
// a marker for the slide while it is shown.
class SwordHeartView final : public RelicView::Effect {
    std::vector<ButtonBinding> buttons() const override { return {{"main_btn", "main"}}; }
    ButtonStyle style(const std::string&, const json& b) const override {
        return main_style(b, rgb(0.12, 0.25, 0.55), rgb(0.45, 0.75, 1.0), 24);
    }
    QColor glow(const std::string&) const override { return QColor(110, 190, 255); }
    void middle(QPainter& p, const json& v, double) const override {
        const json& glow = v["red_glow"];
        // On the middle layer the wash covers the battle's controls but stays under the relic's
        // own button.
        if (shown(glow)) full_wash(p, rgb(0.8, 0.1, 0.1), get_real(glow, "alpha") * 0.6);
    }
    void front(QPainter& p, const json& v, double t) const override {
        const json& path = v["path_container"];
        if (shown(path)) paint_path(p, path, t);
        const json& status = v["status_label"];
        if (shown(status))
            shadow_text(p, rect_of(status["rect"]), q(get_text(status, "text")), palette::GOLD, 18);
        paint_flash(p, v.value("flash", json()));
    }
    void paint_path(QPainter& p, const json& path, double t) const {
        const json& c = path["centre"];
        const json& size = path["size"];
        const double w = to_real(size[0], 380), h = to_real(size[1], 100);
        const std::string border = get_text(path, "border");
        // The border's name selects the edge colour, with blue for any other value. Only gold
        // changes the bar's fill as well.
        const QColor edge = border == "green"  ? QColor(90, 235, 110)
                            : border == "red"  ? QColor(240, 70, 60)
                            : border == "gold" ? QColor(255, 210, 70)
                                               : rgb(0.3, 0.7, 1.0);
        const QColor fill = border == "gold" ? QColor(110, 110, 30, 200) : QColor(16, 30, 60, 190);
        p.save();
        // From here to restore() the origin is the path's centre, turned by its angle, so the bar
        // and its texts are laid out as if level. The angle is in degrees, clockwise when
        // positive, as QPainter takes it.
        p.translate(to_real(c[0]), to_real(c[1]));
        p.rotate(get_real(path, "angle"));
        const QRectF bar(-w / 2, -h / 2, w, h);
        paint_style_box(p, bar, StyleBox::framed(fill, edge, 3, 20));
        glow_border(p, bar, 20, edge, t, 3.0, 1.2);
        // The name takes the upper half of the bar and the damage the lower, each kept 8 pixels
        // from the edge: at a height of 100 they span -42 to 0 and 0 to 42.
        shadow_text(p, bar.adjusted(0, 8, 0, -h / 2), q(get_text(path, "name")), Qt::white, 24, 2);
        shadow_text(p, bar.adjusted(0, h / 2, 0, -8), q(get_text(path, "damage_text")), palette::GOLD, 20, 2);
        // The markers below are given in canvas coordinates, so the shift and the turn must be
        // undone first.
        p.restore();
        const json& s = path["start_marker"];
        const QPointF start(to_real(s[0]), to_real(s[1]));
        p.setPen(QPen(QColor(90, 235, 110, 90), 4));
        p.setBrush(QColor(60, 200, 90));
        p.drawEllipse(start, 15, 15);
        // Without a brush the outer circle stays a ring; otherwise it would paint over the disc.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(start, 21, 21);
        const json& slide = path["slide_marker"];
        if (shown(slide)) {
            const json& pos = slide["pos"];
            p.setPen(QPen(QColor(255, 240, 150), 2));
            p.setBrush(QColor(255, 215, 40));
            p.drawEllipse(QPointF(to_real(pos[0]), to_real(pos[1])), 14, 14);
        }
    }
    void play(ParticleLayer& layer, const VisualEvent& e) const override {
        if (e.kind == "sword_heart_burst") layer.burst(square_burst(e.data, QColor(230, 40, 40)));
    }
};

// Three buttons, of which left and right have fixed colours and only the main one changes while
// cooling. The golden border is painted on the middle layer, beneath those buttons.
class TwinDragonView final : public RelicView::Effect {
    std::vector<ButtonBinding> buttons() const override {
        return {{"main_btn", "main"}, {"left_btn", "left"}, {"right_btn", "right"}};
    }
    ButtonStyle style(const std::string& key, const json& b) const override {
        // The radius of 50 gives the two side buttons much rounder corners than the 12 of the main
        // one.
        if (key == "left_btn") return relic_button_style(rgb(0.1, 0.2, 0.5), rgb(0.3, 0.6, 1.0), 50, 24);
        if (key == "right_btn") return relic_button_style(rgb(0.5, 0.1, 0.1), rgb(1.0, 0.4, 0.3), 50, 24);
        return main_style(b, rgb(0.1, 0.3, 0.1), rgb(0.0, 1.0, 0.5), 24);
    }
    QColor glow(const std::string& key) const override {
        if (key == "left_btn") return rgb(0.4, 0.8, 1.0);
        if (key == "right_btn") return rgb(1.0, 0.5, 0.3);
        return rgb(0.2, 1.0, 0.6);
    }
    // Different speeds let the left and right glows drift in and out of step.
    double glow_speed(const std::string& key) const override {
        return key == "left_btn" ? 3.0 : key == "right_btn" ? 3.5 : 2.5;
    }
    void middle(QPainter& p, const json& v, double) const override {
        const json& gold = v["golden_border"];
        const double a = get_real(gold, "alpha");
        // The alpha itself is the switch here; no visible flag is read.
        if (a > 0.0) {
            full_wash(p, rgb(1.0, 0.8, 0.0), a * 0.5);
            // The frame is four times as strong as the wash until it is full at an alpha of 0.5:
            // at 0.3 the wash is 0.15 and the frame 0.6.
            edge_glow(p, rgb(1.0, 0.8, 0.0), std::min(1.0, a * 2.0));
        }
    }
    void front(QPainter& p, const json& v, double) const override {
        const json& status = v["status_label"];
        if (shown(status))
            shadow_text(p, rect_of(status["rect"]), q(get_text(status, "text")), palette::GOLD, 18);
    }
};

// The one place that ties a relic id to its painter. An id not listed gives null, and create()
// then returns no view, so a new relic needs a branch here as well as its class.
std::unique_ptr<RelicView::Effect> effect_view(const std::string& id) {
    if (id == "phoenix" || id == "cherry_blossom") return std::make_unique<FlashOnlyView>();
    if (id == "dragon_soul") return std::make_unique<DragonSoulView>();
    if (id == "iron_wall_berserk") return std::make_unique<IronWallBerserkView>();
    if (id == "remove_armor") return std::make_unique<RemoveArmorView>();
    if (id == "sword_heart") return std::make_unique<SwordHeartView>();
    if (id == "twin_dragon") return std::make_unique<TwinDragonView>();
    return nullptr;
}

} // namespace

// ---- the view -------------------------------------------------------------------------

struct RelicView::Slot {
    Effect::ButtonBinding binding;
    // Becomes null by itself when the canvas deletes the button, which is how ensure_widgets()
    // knows to build another.
    QPointer<Button> button;
    // The entry from the last sync, kept because the front layer paints the cooldown text from it
    // between syncs.
    json view = json::object();
};

std::unique_ptr<RelicView> RelicView::create(QWidget* canvas, BattleEngine& engine,
                                             ParticleLayer* particles) {
    // A null effect and one of another type both come out of the cast as null, so a single test
    // covers them.
    const auto* effect = dynamic_cast<const RelicEffectBase*>(engine.relic_effect());
    if (!canvas || !effect) return nullptr;
    auto painter = effect_view(effect->relic_id);
    if (!painter) return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<RelicView>(
        new RelicView(canvas, engine, particles, effect->relic_id, std::move(painter)));
}

RelicView::RelicView(QWidget* canvas, BattleEngine& engine, ParticleLayer* particles, std::string relic_id,
                     std::unique_ptr<Effect> effect)
    : _canvas(canvas), _engine(engine), _relic_id(std::move(relic_id)), _effect(std::move(effect)),
      _particles(particles) {
    // Prepares the slots only; their buttons and the layers wait for the first sync.
    for (const Effect::ButtonBinding& binding : _effect->buttons()) {
        auto slot = std::make_unique<Slot>();
        slot->binding = binding;
        _slots.push_back(std::move(slot));
    }
}

// The canvas may already have deleted these widgets; their guarded pointers are then null, and
// deleting null does nothing. Those still alive must go now, because the layers' paint functions
// use this view.
RelicView::~RelicView() {
    for (auto& slot : _slots)
        delete slot->button.data();
    delete _back.data();
    delete _middle.data();
    delete _front.data();
}

// Builds what a rebuild of the canvas took away; the order from the back: the wash behind
// the battle's controls, the battle's controls, the middle layer, the relic's buttons, the
// front layer.
void RelicView::ensure_widgets() {
    if (!_canvas) return;
    // Covers the middle layer, the buttons and the front layer. The back layer finds its own place
    // and does not set it.
    bool rebuilt = false;
    if (!_back) {
        // The function reads _view and _time when it paints, so a change of either needs only an
        // update() and no new layer.
        _back = new RelicPaintLayer(_canvas, [this](QPainter& p) { _effect->back(p, _view, _time); });
        _back->show();
        place_at_back(_back, _canvas);
    }
    if (!_middle) {
        _middle = new RelicPaintLayer(_canvas, [this](QPainter& p) { _effect->middle(p, _view, _time); });
        _middle->show();
        rebuilt = true;
    }
    for (auto& slot : _slots) {
        if (slot->button) continue;
        auto* b = new Button(QString(), _canvas);
        const std::string name = slot->binding.button;
        BattleEngine* engine = &_engine;
        // The handler holds the engine's address and its own copy of the name, so it needs nothing
        // from the view. With b as the context, the connection ends with the button; the engine
        // has to outlive it.
        QObject::connect(b, &QAbstractButton::clicked, b, [engine, name] { engine->relic_button(name); });
        // Stays hidden until sync() has given it a style, a text and a place.
        b->hide();
        slot->button = b;
        rebuilt = true;
    }
    if (!_front) {
        _front = new RelicPaintLayer(_canvas, [this](QPainter& p) {
            // The glows lie outside the buttons' rectangles, where a button cannot paint, so this
            // layer draws them.
            for (const auto& slot : _slots)
                if (slot->button && slot->button->isVisible()) {
                    const QRectF r = slot->button->geometry();
                    const QColor g = _effect->glow(slot->binding.key);
                    if (g.alpha() > 0)
                        glow_border(p, r, slot->button->style().normal.radius, g, _time,
                                    _effect->glow_speed(slot->binding.key));
                    if (get_bool(slot->view, "cooldown_visible")) {
                        // Two lines share the button: at a height of 80 the name is centred in 2
                        // to 40 and the countdown in 36 to 78.
                        shadow_text(p, r.adjusted(0, 2, 0, -r.height() / 2), q(get_text(slot->view, "text")),
                                    Qt::white, 16);
                        shadow_text(p, r.adjusted(0, r.height() / 2 - 4, 0, -2),
                                    q(get_text(slot->view, "cooldown_text")), QColor(255, 230, 0), 18, 2);
                    }
                }
            _effect->front(p, _view, _time);
        });
        _front->show();
        rebuilt = true;
    }
    // A new child lands on top of its siblings, so one replacement upsets the order. Each raise()
    // moves a widget to the top, which makes the order of these calls the stacking order, with the
    // front layer last.
    if (rebuilt) {
        _middle->raise();
        for (auto& slot : _slots)
            slot->button->raise();
        _front->raise();
    }
}

void RelicView::sync(const BattleSnapshot& snap) {
    ensure_widgets();
    if (!_canvas) return;
    // Anything but an object is replaced by an empty one, so the painters can look up keys in it.
    _view = snap.relic_view.is_object() ? snap.relic_view : json::object();
    for (auto& slot : _slots) {
        slot->view = _effect->button_view(_view, slot->binding.key);
        // Not null here, since ensure_widgets() has just filled every slot.
        Button* b = slot->button;
        const json& v = slot->view;
        // A button needs both a snapshot whose view is built and its own visible flag. Once
        // hidden, it loses its glow and cooldown text too, as the front layer skips it.
        if (!snap.view_built || !shown(v)) {
            if (b->isVisible()) b->hide();
            continue;
        }
        b->set_style(_effect->style(slot->binding.key, v));
        // While cooling, the front layer writes the name and the countdown in two lines.
        b->setText(get_bool(v, "cooldown_visible") ? QString() : q(get_text(v, "text")));
        // A model that leaves the flag out means an enabled button.
        b->setEnabled(get_bool(v, "enabled", true));
        const QRect r = rect_of(v["rect"]).toRect();
        if (b->geometry() != r) b->setGeometry(r);
        if (!b->isVisible()) b->show();
    }
    repaint_layers();
}

void RelicView::step(double dt) {
    _time += dt;
    // Works from the model of the last sync, so a hold keeps throwing squares between snapshots.
    // The timer lives in the view because the painters' methods are const.
    if (_particles) _effect->spawn(*_particles, _view, _hold_spawn_timer, dt);
    repaint_layers();
}

void RelicView::repaint_layers() {
    // Layers that the canvas has deleted are skipped until the next sync builds them again.
    // update() only schedules a repaint, so several calls before Qt paints cost one.
    for (RelicPaintLayer* layer : {_back.data(), _middle.data(), _front.data()})
        if (layer) layer->update();
}

void RelicView::play(const VisualEvent& event) {
    // Without a particle layer the event is dropped.
    if (_particles) _effect->play(*_particles, event);
}

// Includes hidden buttons and is empty before the first sync. The pointers are plain ones, so they
// hold only until the canvas is next rebuilt.
std::vector<Button*> RelicView::buttons() const {
    std::vector<Button*> out;
    for (const auto& slot : _slots)
        if (slot->button) out.push_back(slot->button);
    return out;
}

} // namespace sy::ui
