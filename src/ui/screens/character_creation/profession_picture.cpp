#include "ui/screens/character_creation/profession_picture.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "ui/kit/palette.h"

namespace sy::ui {

namespace {

using palette::ANTIQUE_GOLD;
using palette::SEAL_GOLD;

QColor greyed_out(const QColor& c) {
    const int v = (c.red() * 30 + c.green() * 59 + c.blue() * 11) / 100;
    return QColor(v, v, v, c.alpha());
}

QColor with_alpha(QColor c, int a) {
    c.setAlpha(a);
    return c;
}

// The motif behind the seal, centred on c with the seal's radius r.
void paint_motif(QPainter& p, ProfessionLook::Motif motif, QPointF c, double r, const QColor& ink) {
    QPen pen(ink, std::max(1.5, r * 0.09), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto blade = [&](QPointF tip, QPointF hilt) {
        p.drawLine(tip, hilt);
        // The guard: a short bar across the blade a fifth of the way from the hilt.
        const QPointF d = tip - hilt;
        const double len = std::hypot(d.x(), d.y());
        if (len <= 0) return;
        const QPointF u = d / len;
        const QPointF n(-u.y(), u.x());
        const QPointF g = hilt + u * (len * 0.2);
        p.drawLine(g - n * (r * 0.28), g + n * (r * 0.28));
    };
    switch (motif) {
    case ProfessionLook::Motif::CrossedBlades:
        blade(c + QPointF(r * 1.55, -r * 1.55), c + QPointF(-r * 1.35, r * 1.35));
        blade(c + QPointF(-r * 1.55, -r * 1.55), c + QPointF(r * 1.35, r * 1.35));
        break;
    case ProfessionLook::Motif::SingleBlade: {
        // A long curved blade across the seal, its hilt low on the left.
        QPainterPath path(c + QPointF(-r * 1.45, r * 1.5));
        path.quadTo(c + QPointF(r * 0.2, r * 0.2), c + QPointF(r * 1.6, -r * 1.7));
        p.drawPath(path);
        const QPointF g = c + QPointF(-r * 1.05, r * 1.08);
        p.drawEllipse(g, r * 0.2, r * 0.2);
        break;
    }
    case ProfessionLook::Motif::Axe: {
        p.drawLine(c + QPointF(0, -r * 1.85), c + QPointF(0, r * 1.8));
        // A double bit: a fan-shaped blade either side of the haft's head, its edge curved.
        p.setBrush(with_alpha(ink, ink.alpha() / 2));
        for (int side : {-1, 1}) {
            QPainterPath head(c + QPointF(side * r * 0.12, -r * 1.62));
            head.lineTo(c + QPointF(side * r * 1.05, -r * 2.05));
            head.quadTo(c + QPointF(side * r * 1.55, -r * 1.45), c + QPointF(side * r * 1.05, -r * 0.78));
            head.lineTo(c + QPointF(side * r * 0.12, -r * 1.18));
            head.closeSubpath();
            p.drawPath(head);
        }
        break;
    }
    case ProfessionLook::Motif::Talisman: {
        const QRectF slip(c.x() - r * 0.55, c.y() - r * 1.75, r * 1.1, r * 3.5);
        p.setBrush(with_alpha(ink, ink.alpha() / 4));
        p.drawRect(slip);
        pen.setWidthF(std::max(1.0, r * 0.05));
        p.setPen(pen);
        for (double t : {0.08, 0.14, 0.86, 0.92})
            p.drawLine(QPointF(slip.left() + r * 0.15, slip.top() + slip.height() * t),
                       QPointF(slip.right() - r * 0.15, slip.top() + slip.height() * t));
        break;
    }
    }
}

void paint_seal(QPainter& p, QPointF c, double r, const QString& ch, const QColor& fill, const QColor& ring,
                const QColor& text) {
    p.setBrush(fill);
    p.setPen(QPen(ring, std::max(1.5, r * 0.07)));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(with_alpha(ring, ring.alpha() * 2 / 3), std::max(1.0, r * 0.025)));
    p.drawEllipse(c, r * 0.84, r * 0.84);
    QFont f = p.font();
    f.setPixelSize(std::max(8, int(r * 1.05)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(text);
    p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, ch);
}

// Short L-shaped marks at the four corners of rect.
void paint_corners(QPainter& p, const QRectF& rect, double len, const QColor& ink, double width) {
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::SquareCap));
    const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()};
    for (const QPointF& k : corners) {
        const double sx = k.x() < rect.center().x() ? 1 : -1;
        const double sy = k.y() < rect.center().y() ? 1 : -1;
        p.drawLine(k, k + QPointF(sx * len, 0));
        p.drawLine(k, k + QPointF(0, sy * len));
    }
}

} // namespace

ProfessionLook profession_look(const QString& profession) {
    using M = ProfessionLook::Motif;
    if (profession == QString::fromUtf8("锦衣卫"))
        return {QColor(128, 30, 34), QColor(44, 10, 14), "卫", M::CrossedBlades};
    if (profession == QString::fromUtf8("武士"))
        return {QColor(38, 62, 104), QColor(12, 18, 36), "武", M::SingleBlade};
    if (profession == QString::fromUtf8("特辖军"))
        return {QColor(88, 58, 40), QColor(26, 18, 14), "军", M::Axe};
    if (profession == QString::fromUtf8("符咒术士"))
        return {QColor(76, 44, 108), QColor(22, 12, 34), "符", M::Talisman};
    return {QColor(60, 60, 66), QColor(18, 18, 22), profession.left(1), M::CrossedBlades};
}

void paint_profession_card(QPainter& p, const QRectF& rect, const QString& profession, bool with_name,
                           bool greyed) {
    if (rect.width() < 2 || rect.height() < 2) return;
    const ProfessionLook look = profession_look(profession);
    auto tone = [greyed](const QColor& c) { return greyed ? greyed_out(c) : c; };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const double w = rect.width(), h = rect.height();
    const double unit = std::min(w, h);
    const double radius = std::max(4.0, unit * 0.06);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, tone(look.top));
    fill.setColorAt(1.0, tone(look.bottom));
    p.setPen(QPen(tone(ANTIQUE_GOLD), std::max(1.5, unit * 0.012)));
    p.setBrush(fill);
    p.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);

    const QRectF inner = rect.adjusted(unit * 0.05, unit * 0.05, -unit * 0.05, -unit * 0.05);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(with_alpha(tone(ANTIQUE_GOLD), 90), 1.0));
    p.drawRect(inner);
    paint_corners(p, inner.adjusted(-unit * 0.015, -unit * 0.015, unit * 0.015, unit * 0.015), unit * 0.08,
                  tone(ANTIQUE_GOLD), std::max(1.5, unit * 0.012));

    // A soft glow where the seal sits.
    const QPointF c(rect.center().x(), rect.top() + h * (with_name ? 0.42 : 0.44));
    const double r = unit * 0.27;
    QRadialGradient glow(c, r * 2.2);
    glow.setColorAt(0.0, with_alpha(tone(look.top.lighter(160)), 110));
    glow.setColorAt(1.0, with_alpha(tone(look.top), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 2.2, r * 2.2);

    paint_motif(p, look.motif, c, r, with_alpha(tone(ANTIQUE_GOLD), 170));
    paint_seal(p, c, r, look.seal, with_alpha(tone(look.bottom.darker(130)), 235), tone(ANTIQUE_GOLD),
               tone(SEAL_GOLD));

    if (with_name) {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(std::max(12, int(unit * 0.085)));
        p.setFont(f);
        const QRectF band(inner.left(), inner.bottom() - h * 0.17, inner.width(), h * 0.13);
        p.setPen(QPen(with_alpha(tone(ANTIQUE_GOLD), 150), 1.0));
        const double ly = band.top() - h * 0.01;
        p.drawLine(QPointF(band.left() + w * 0.2, ly), QPointF(band.right() - w * 0.2, ly));
        p.setPen(Qt::white);
        p.drawText(band, Qt::AlignCenter, profession);
    }
    p.restore();
}

void paint_profession_backdrop(QPainter& p, const QRectF& rect, const QString& profession) {
    const ProfessionLook look = profession_look(profession);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0.0, look.top.darker(260));
    fill.setColorAt(0.55, look.bottom.darker(150));
    fill.setColorAt(1.0, Qt::black);
    p.fillRect(rect, fill);

    // A large faint seal behind the text, so the page reads as this profession's.
    const QPointF c(rect.center().x(), rect.top() + rect.height() * 0.46);
    const double r = rect.width() * 0.3;
    paint_motif(p, look.motif, c, r, QColor(214, 178, 100, 34));
    paint_seal(p, c, r, look.seal, QColor(0, 0, 0, 60), QColor(214, 178, 100, 46), QColor(236, 204, 128, 40));

    QRadialGradient vignette(rect.center(), rect.height() * 0.65);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 170));
    p.fillRect(rect, vignette);
    p.restore();
}

QRectF fitted_rect(const QSizeF& natural, const QRectF& rect) {
    if (natural.width() <= 0 || natural.height() <= 0) return rect;
    const double r = std::min(rect.width() / natural.width(), rect.height() / natural.height());
    const QSizeF s = natural * r;
    return {rect.center().x() - s.width() / 2, rect.center().y() - s.height() / 2, s.width(), s.height()};
}

// ---- ProfessionPicture ----------------------------------------------------------------------

ProfessionPicture::ProfessionPicture(QWidget* parent, const QPixmap& pixmap, const QString& profession,
                                     bool with_name)
    : QWidget(parent), pixmap_(pixmap), profession_(profession), with_name_(with_name) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProfessionPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (pixmap_.isNull()) {
        paint_profession_card(p, rect(), profession_, with_name_, false);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(fitted_rect(pixmap_.size(), rect()), pixmap_, QRectF(pixmap_.rect()));
}

// ---- ProfessionBackdrop ---------------------------------------------------------------------

ProfessionBackdrop::ProfessionBackdrop(QWidget* parent, const QPixmap& pixmap, const QString& profession)
    : QWidget(parent), pixmap_(pixmap), profession_(profession) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProfessionBackdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (pixmap_.isNull()) {
        paint_profession_backdrop(p, rect(), profession_);
        return;
    }
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(fitted_rect(pixmap_.size(), rect()), pixmap_, QRectF(pixmap_.rect()));
}

// ---- ProfessionCell -------------------------------------------------------------------------

ProfessionCell::ProfessionCell(QWidget* parent, const QPixmap& pixmap, const QString& profession,
                               bool developing)
    : QAbstractButton(parent), pixmap_(pixmap), developing_(developing) {
    setText(profession);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

bool ProfessionCell::event(QEvent* event) {
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(event);
}

void ProfessionCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (pixmap_.isNull()) {
        paint_profession_card(p, r, text(), false, developing_);
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(fitted_rect(pixmap_.size(), r), pixmap_, QRectF(pixmap_.rect()));
    }
    if (underMouse() || isDown()) p.fillRect(r, QColor(255, 255, 255, isDown() ? 16 : 30));

    // The name in white across the bottom of the cell.
    const QRectF band(r.left(), r.bottom() - NAME_BAND, r.width(), NAME_BAND);
    p.fillRect(band.adjusted(2, 0, -2, -2), QColor(0, 0, 0, 150));
    QFont f = font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, text());

    if (developing_) {
        // A tag in the top corner: shown, but not yet to be chosen.
        f.setPixelSize(14);
        p.setFont(f);
        const QRectF tag(r.right() - 78, r.top() + 14, 64, 24);
        p.setPen(QPen(QColor(235, 200, 120), 1.2));
        p.setBrush(QColor(120, 36, 30, 230));
        p.drawRoundedRect(tag, 5, 5);
        p.setPen(QColor(250, 236, 210));
        p.drawText(tag, Qt::AlignCenter, QString::fromUtf8("开发中"));
    }
}

} // namespace sy::ui
