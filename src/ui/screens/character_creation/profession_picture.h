#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

namespace sy::ui {

// The look of one profession where its picture does not ship: a colour, the seal's
// character and the motif behind it.
struct ProfessionLook {
    QColor top;
    QColor bottom;
    QString seal;
    enum class Motif { CrossedBlades, SingleBlade, Axe, Talisman } motif;
};
ProfessionLook profession_look(const QString& profession);

// Paints the stand-in card of a profession into rect: a framed ink panel with a seal and
// its motif, and (when asked) the name at the bottom. greyed dims it (not yet playable).
void paint_profession_card(QPainter& p, const QRectF& rect, const QString& profession, bool with_name,
                           bool greyed);
// Paints the stand-in backdrop of a detail page: dark, with a faint large seal.
void paint_profession_backdrop(QPainter& p, const QRectF& rect, const QString& profession);

// A profession picture fitted into its rectangle with its proportions kept, centred;
// without a picture it draws the stand-in card. Pointer events pass.
class ProfessionPicture : public QWidget {
    Q_OBJECT
public:
    ProfessionPicture(QWidget* parent, const QPixmap& pixmap, const QString& profession, bool with_name);
    bool has_picture() const { return !pixmap_.isNull(); }
    // The picture's own size; 0 x 0 when there is none.
    QSize natural_size() const { return pixmap_.isNull() ? QSize() : pixmap_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
    QString profession_;
    bool with_name_;
};

// The detail page's background: the picture fitted and centred, or the stand-in backdrop.
class ProfessionBackdrop : public QWidget {
    Q_OBJECT
public:
    ProfessionBackdrop(QWidget* parent, const QPixmap& pixmap, const QString& profession);
    bool has_picture() const { return !pixmap_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
    QString profession_;
};

// A grid cell: the profession's picture (or stand-in) with its name in white across the
// bottom 35 units; lighter under the pointer. Its text is the profession's name.
class ProfessionCell : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int NAME_BAND = 35;
    ProfessionCell(QWidget* parent, const QPixmap& pixmap, const QString& profession, bool developing);
    bool has_picture() const { return !pixmap_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPixmap pixmap_;
    bool developing_;
};

// Where a picture of natural size lies inside rect, proportions kept, centred.
QRectF fitted_rect(const QSizeF& natural, const QRectF& rect);

} // namespace sy::ui
