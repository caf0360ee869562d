#include "ui/kit/widgets.h"

#include <QFontMetrics>

#include "ui/kit/button.h"
#include "ui/kit/panel.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace sy::ui {

void set_font_px(QWidget* w, int px) {
    if (!w || px <= 0) return;
    // Only the size is set, so the family keeps following the theme of the parents.
    QFont f;
    f.setPixelSize(px);
    w->setFont(f);
}

void fit_label_text(QLabel* label, const QString& text, int min_px) {
    if (!label) return;
    QFont f = label->font();
    const int room = label->contentsRect().width();
    int px = f.pixelSize() > 0 ? f.pixelSize() : 16;
    f.setPixelSize(px);
    while (px > min_px && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPixelSize(--px);
    label->setFont(f);
    label->setText(QFontMetrics(f).elidedText(text, Qt::ElideRight, room));
}

void set_text_color(QWidget* w, const QColor& color) {
    if (!w) return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    w->setPalette(pal);
}

QLabel* make_label(QWidget* parent, const QString& text, int font_px, const QColor& color,
                   Qt::Alignment align, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    label->setWordWrap(wrap);
    set_font_px(label, font_px);
    set_text_color(label, color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void show_new_children(QWidget* parent, bool recursive) {
    if (!parent) return;
    for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isWindow()) continue;
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
        if (recursive && !w->isHidden()) show_new_children(w, true);
    }
}

void set_opacity(QWidget* w, double value) {
    if (!w) return;
    value = std::clamp(value, 0.0, 1.0);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(value);
}

double opacity(const QWidget* w) {
    if (!w) return 1.0;
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(w->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

QLabel* put_label(QWidget* parent, const QString& text, const QRect& r, int px, const QColor& color,
                  Qt::Alignment align, bool wrap) {
    QLabel* l = make_label(parent, text, px, color, align, wrap);
    l->setGeometry(r);
    l->show();
    return l;
}

Button* put_button(QWidget* parent, const QString& text, const QRect& r, const ButtonStyle& style) {
    auto* b = new Button(text, parent, style);
    b->setGeometry(r);
    b->show();
    return b;
}

Panel* put_panel(QWidget* parent, const QRect& r, const StyleBox& box) {
    auto* p = new Panel(parent, box);
    p->setGeometry(r);
    p->show();
    return p;
}

void put_popup_frame(QWidget* parent, const QRect& r, std::function<void()> on_close) {
    auto* veil = new Panel(parent, StyleBox::flat(QColor(0, 0, 0, 170)));
    veil->setGeometry(0, 0, parent->width(), parent->height());
    veil->set_stops_pointer(true);
    veil->show();
    auto* panel = new Panel(parent, StyleBox::framed(QColor(30, 28, 34), QColor(200, 170, 105), 3, 14));
    panel->setGeometry(r);
    panel->set_stops_pointer(true);
    panel->show();
    Button* close = put_button(parent, q("×"), QRect(r.right() - 56, r.y() + 10, 46, 46),
                               ButtonStyle::tinted(QColor(120, 40, 36), 26));
    QObject::connect(close, &QAbstractButton::clicked, parent, std::move(on_close));
}

} // namespace sy::ui
