#pragma once
#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace sy {
class Game;
}

namespace sy::ui {

// The professions' pictures are files of the content folder (painted by
// tools/art/paint_professions.cpp), shown alike by character creation and the illustrated
// guide. A missing file gives no picture and is not reported: the screens show what lies
// beneath. A file that is there but will not decode is logged.

// The grid picture at rel (a content path; null for none), or a null pixmap.
QPixmap load_profession_picture(Game& game, const char* rel);

// A profession picture fitted into its rectangle with its proportions kept, centred;
// nothing without a picture. Pointer events pass.
class ProfessionPicture : public QWidget {
    Q_OBJECT
public:
    ProfessionPicture(QWidget* parent, const QPixmap& pixmap);
    bool has_picture() const { return !_pixmap.isNull(); }
    // The picture's own size; 0 x 0 when there is none.
    QSize natural_size() const { return _pixmap.isNull() ? QSize() : _pixmap.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap _pixmap;
};

// A profession's background picture over the widget, proportions kept and centred, decoded
// straight at the size it takes on the device; nothing without the file, so the screen's
// own ground shows through. Pointer events pass.
class ProfessionBackdrop : public QWidget {
    Q_OBJECT
public:
    ProfessionBackdrop(QWidget* parent, Game& game, const char* rel);
    bool has_picture() const { return !_source_size.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Game& _game;
    QString _path;
    QSize _source_size;
    QImage _scaled;
    bool _failed = false;
};

// A grid cell: the profession's picture (or nothing) with its name in white across the
// bottom 35 units; lighter under the pointer. Its text is the profession's name.
class ProfessionCell : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int NAME_BAND = 35;
    ProfessionCell(QWidget* parent, const QPixmap& pixmap, const QString& profession, bool developing);
    bool has_picture() const { return !_pixmap.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPixmap _pixmap;
    bool _developing;
};

// Where a picture of natural size lies inside rect, proportions kept, centred.
QRectF fitted_rect(const QSizeF& natural, const QRectF& rect);

} // namespace sy::ui
