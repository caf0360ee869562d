#include "ui/kit/widgets.h"

#include <QFontMetrics>

#include "ui/kit/button.h"
#include "ui/kit/panel.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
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

bool sibling_above_shows(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    if (!parent) return false;
    const QObjectList& order = parent->children();
    for (qsizetype i = order.indexOf(&w) + 1; i < order.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(order[i]);
        if (above && !above->isWindow() && above->isVisible() && above->geometry().intersects(w.geometry()))
            return true;
    }
    return false;
}

void show_new_children(QWidget* parent, bool recursive) {
    if (!parent) return;
    for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isWindow()) continue;
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
        if (recursive && !w->isHidden()) show_new_children(w, true);
    }
}

namespace {

// Qt's own opacity effect draws a control wrongly where the window scales the canvas: its
// picture is taken at the window's scale with the control drawn into it unscaled, and the
// window's clip is left at the control's place on the canvas, not in the window. This one
// draws the control and its children through the painter's own transform into a layer of
// the painter's pixels, puts the clip where the control shows, and lays the layer down at
// its opacity. Unfaded it stands aside, so the control paints as it does without it.
class Fade final : public QGraphicsEffect {
public:
    Fade(QWidget* owner, double opacity) : QGraphicsEffect(owner), _owner(owner), _opacity(opacity) {
        setEnabled(_opacity < 1.0);
    }

    double opacity() const { return _opacity; }
    void set_opacity(double value) {
        if (value == _opacity) return;
        _opacity = value;
        setEnabled(_opacity < 1.0);
        update();
    }

protected:
    void draw(QPainter* painter) override {
        if (_opacity <= 0.0) return;
        const QTransform to_device = painter->worldTransform();
        const QPaintDevice* device = painter->device();
        const QRect area = to_device.mapRect(QRectF(_owner->rect())).toAlignedRect() &
                           QRect(0, 0, device->width(), device->height());
        if (area.isEmpty()) return;
        const qreal dpr = device->devicePixelRatio();
        QPixmap layer(area.size() * dpr);
        layer.setDevicePixelRatio(dpr);
        layer.fill(Qt::transparent);
        {
            QPainter p(&layer);
            p.setRenderHints(painter->renderHints());
            p.setTransform(to_device * QTransform::fromTranslate(-area.x(), -area.y()));
            // Only the control and its children: no window background beneath them.
            _owner->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        painter->save();
        painter->setWorldTransform(QTransform());
        clip_to(painter, area);
        painter->setOpacity(painter->opacity() * _opacity);
        painter->drawPixmap(area.topLeft(), layer);
        painter->restore();
    }

private:
    // The engine takes a new clip of its own only when its state changes, which a render
    // through the painter does on its way out; the blank widget draws nothing.
    static void clip_to(QPainter* painter, const QRect& area) {
        static QWidget* const blank = [] {
            auto* w = new QWidget;
            w->setAttribute(Qt::WA_DontShowOnScreen);
            w->resize(1, 1);
            return w;
        }();
        painter->paintEngine()->setSystemClip(QRegion(area));
        blank->render(painter, QPoint(), QRegion(), QWidget::RenderFlags());
    }

    QWidget* _owner;
    double _opacity;
};

} // namespace

void set_opacity(QWidget* w, double value) {
    if (!w) return;
    value = std::clamp(value, 0.0, 1.0);
    if (auto* fade = dynamic_cast<Fade*>(w->graphicsEffect()))
        fade->set_opacity(value);
    else
        w->setGraphicsEffect(new Fade(w, value));
}

double opacity(const QWidget* w) {
    if (!w) return 1.0;
    const auto* fade = dynamic_cast<const Fade*>(w->graphicsEffect());
    return fade ? fade->opacity() : 1.0;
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
