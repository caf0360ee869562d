#include "ui/screens/battle/battle_widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "ui/kit/palette.h"
#include "ui/kit/rich_label.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

BattleBar::BattleBar(QWidget* parent, const QColor& fill, const QColor& text_color)
    : QWidget(parent), _fill(fill), _text_color(text_color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    set_font_px(this, 11);
}

void BattleBar::set_values(double fill_share, const QString& text) {
    fill_share = std::clamp(fill_share, 0.0, 1.0);
    // A change below a pixel of fill is not worth a repaint.
    if (text == _text && std::abs(fill_share - _share) * width() < 0.5) return;
    _share = fill_share;
    _text = text;
    update();
}

void BattleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette::BAR_TRACK);
    p.fillRect(QRectF(0, 0, width() * _share, height()), _fill);
    p.setPen(_text_color);
    p.drawText(rect(), Qt::AlignCenter, _text);
}

StunStroke::StunStroke(QWidget* parent, int width_px) : QWidget(parent), _width_px(width_px) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void StunStroke::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, _width_px, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(width() * 0.1, height() * 0.9), QPointF(width() * 0.9, height() * 0.1));
}

struct BattleLogView::Line {
    QTextDocument doc;
    QString plain;
    double age = 0.0;
    int top = 0, height = MIN_LINE_HEIGHT;
    // The line drawn whole for its fade-in, with the fraction of a pixel it sits below
    // a whole row: text drawn at part opacity goes glyph by glyph through Qt's general
    // blend, spread over its thread pool, where laying a picture down is one copy. The
    // two agree to a unit per channel; at full opacity text is blended otherwise, so a
    // line that has come in is drawn as text again.
    QImage fade_picture;
    double fade_offset = -1.0;
};

BattleLogView::BattleLogView(QWidget* parent, int width, std::size_t max_lines)
    : QWidget(parent), _max_lines(max_lines) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(width);
    setFixedHeight(0);
    set_font_px(this, 14);
}

BattleLogView::~BattleLogView() = default;

void BattleLogView::append(const QString& bbcode) {
    auto line = std::make_unique<Line>();
    line->doc.setDefaultFont(font());
    line->doc.setDocumentMargin(1);
    line->doc.setDefaultStyleSheet("body { color: #ffffff; }");
    line->doc.setHtml("<body>" + bbcode_to_html(bbcode) + "</body>");
    line->doc.setTextWidth(width());
    line->plain = bbcode_to_plain(bbcode);
    line->height = std::max(MIN_LINE_HEIGHT, static_cast<int>(std::ceil(line->doc.size().height())));
    _lines.push_back(std::move(line));
    while (_lines.size() > _max_lines)
        _lines.pop_front();
    relayout();
}

void BattleLogView::relayout() {
    int y = 0;
    for (const auto& l : _lines) {
        l->top = y;
        y += l->height;
    }
    setFixedHeight(y);
    update();
}

void BattleLogView::step(double dt) {
    // Only the fading lines change: the lines already in are not drawn again beside them.
    for (const auto& l : _lines)
        if (l->age < FADE_SECONDS) {
            l->age += dt;
            update(0, l->top, width(), l->height);
        }
}

bool BattleLogView::fading() const {
    return std::any_of(_lines.begin(), _lines.end(), [](const auto& l) { return l->age < FADE_SECONDS; });
}

QStringList BattleLogView::plain_lines() const {
    QStringList out;
    for (const auto& l : _lines)
        out << l->plain;
    return out;
}

void BattleLogView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect area = event->rect();
    const QTransform device = p.deviceTransform();
    const bool whole_pixels = device.type() <= QTransform::TxTranslate &&
                              device.dx() == std::round(device.dx()) &&
                              device.dy() == std::round(device.dy());
    for (const auto& l : _lines) {
        if (l->top + l->height < area.top() || l->top > area.bottom()) continue;
        const double opacity = std::clamp(l->age / FADE_SECONDS, 0.0, 1.0);
        const double y = l->top + (l->height - l->doc.size().height()) / 2.0;
        if (opacity < 1.0 && whole_pixels) {
            const double row = std::floor(y);
            if (l->fade_offset != y - row) {
                l->fade_offset = y - row;
                const QSize size(width(),
                                 static_cast<int>(std::ceil(l->fade_offset + l->doc.size().height())));
                l->fade_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
                l->fade_picture.fill(Qt::transparent);
                QPainter lp(&l->fade_picture);
                lp.setRenderHints(p.renderHints());
                lp.translate(0, l->fade_offset);
                l->doc.drawContents(&lp);
            }
            p.setOpacity(opacity);
            p.drawImage(QPointF(0, row), l->fade_picture);
            continue;
        }
        if (!l->fade_picture.isNull()) {
            l->fade_picture = QImage();
            l->fade_offset = -1.0;
        }
        p.save();
        p.setOpacity(opacity);
        p.translate(0, y);
        l->doc.drawContents(&p);
        p.restore();
    }
}

} // namespace sy::ui
