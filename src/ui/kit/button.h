#pragma once
#include <QAbstractButton>

#include "ui/kit/style_box.h"

namespace sy::ui {

// How a button looks in each of its states.
struct ButtonStyle {
    StyleBox normal;
    StyleBox hover;
    StyleBox pressed;
    StyleBox disabled;
    QColor text = QColor(235, 235, 235);
    QColor text_disabled = QColor(140, 140, 140);
    int font_px = 18;

    // The game's usual button: dark ink fill with a soft gold border.
    static ButtonStyle standard(int font_px = 18);
    // A button in one colour: lighter under the pointer, darker while pressed.
    static ButtonStyle tinted(const QColor& fill, int font_px = 18, const QColor& text = Qt::white);
    // A button in one colour with a white frame and rounded corners, lighter under the
    // pointer; a disabled one keeps its colour, dimmed, so its state still reads.
    static ButtonStyle outlined(const QColor& fill, int font_px = 18, const QColor& text = Qt::white);
    // The green of a raise or a purchase the player can afford.
    static ButtonStyle upgrade(int font_px = 18);
    // Drawn greyed and flat, with no hover highlight (it may still take taps).
    static ButtonStyle greyed(int font_px = 18);
};

// A push button drawn with style boxes; its text is centred and may hold line breaks.
// Tests find it by text() and press it with click() or a real tap.
class Button : public QAbstractButton {
    Q_OBJECT
public:
    Button(const QString& text, QWidget* parent, const ButtonStyle& style = ButtonStyle::standard());
    void set_style(const ButtonStyle& style);
    const ButtonStyle& style() const { return _style; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    // The style's box for the button's state now: disabled, pressed, hovered or normal.
    const StyleBox& current_box() const;

private:
    ButtonStyle _style;
    bool _seen_press = false;
};

} // namespace sy::ui
