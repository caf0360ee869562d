#pragma once
#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace sy::ui {

class Button;
class DragScrollArea;
class ScrollMemory;
struct ButtonStyle;

// A scrolling column of lines for popups and detail pages: each line is wrapped to the
// column's width and stacked under the last. Build the lines, then finish() shows the
// column; a screen that rebuilds while it is up hands in a ScrollMemory.
class LineColumn {
public:
    LineColumn(QWidget* parent, const QRect& rect);

    QLabel* line(const QString& text, int px, const QColor& color, int gap_below = 8);
    // One unwrapped line in a row of step pixels, for text already broken into lines.
    QLabel* row(const QString& text, int px, const QColor& color, int step);
    void space(int px) { y_ += px; }
    // A button centred across the column.
    Button* button(const QString& text, int w, int h, const ButtonStyle& style);

    int width() const { return _width; }
    // Sizes and shows the column; with memory, at the offset it keeps.
    DragScrollArea* finish(ScrollMemory* memory = nullptr);
    // The same inside a popup frame (see put_popup_frame): frame is the largest the popup
    // may be, with the column's rectangle inside it; a short column shrinks the frame to
    // fit, and the popup stays centred on the canvas.
    DragScrollArea* finish_in_popup(const QRect& frame, std::function<void()> on_close,
                                    ScrollMemory* memory = nullptr);

private:
    QWidget* _parent;
    DragScrollArea* _area;
    QWidget* _sheet;
    int _width;
    int y_ = 0;
};

} // namespace sy::ui
