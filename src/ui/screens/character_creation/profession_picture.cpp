/*
 * Loads pictures from the content folder and paints them as a still picture, a large backdrop or a
 * clickable grid cell, all three placed by fitted_rect(). The still picture and the cell hold a
 * pixmap handed to them already decoded. The backdrop keeps a path instead and goes in two steps:
 * its constructor reads the size from the file's header, and paintEvent() decodes the pixels once
 * it knows the device size. A file that exists but can't be read ends in one shared warning.
 */
#include "ui/screens/character_creation/profession_picture.h"

#include <QEvent>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

#include "game/game.h"
#include "platform/log.h"

namespace sy::ui {

namespace {

void report_unreadable(Game& game, const QString& path) {
    game.log().warning(strf("图片无法读取: %s", path.toUtf8().constData()));
}

} // namespace

// A null pixmap stands for all three failures: no path, no file, or a file that won't decode. Only
// the last is logged, so callers test isNull() and need no other error path.
QPixmap load_profession_picture(Game& game, const char* rel) {
    QPixmap pixmap;
    Storage& storage = game.storage();
    if (!rel || !storage.content_exists(rel)) return pixmap;
    const QString path = QString::fromStdString(storage.content_path(rel));
    if (!pixmap.load(path)) report_unreadable(game, path);
    return pixmap;
}

// The smaller of the two ratios wins, so neither side overflows: 200 x 100 in a 100 x 100 square
// gives 0.5, hence 100 x 50 at y 25. An empty natural size returns rect itself and avoids dividing
// by zero.
QRectF fitted_rect(const QSizeF& natural, const QRectF& rect) {
    if (natural.width() <= 0 || natural.height() <= 0) return rect;
    const double r = std::min(rect.width() / natural.width(), rect.height() / natural.height());
    const QSizeF s = natural * r;
    return {rect.center().x() - s.width() / 2, rect.center().y() - s.height() / 2, s.width(), s.height()};
}

// ---- ProfessionPicture ----------------------------------------------------------------------

ProfessionPicture::ProfessionPicture(QWidget* parent, const QPixmap& pixmap)
    : QWidget(parent), _pixmap(pixmap) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProfessionPicture::paintEvent(QPaintEvent*) {
    if (_pixmap.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(fitted_rect(_pixmap.size(), rect()), _pixmap, QRectF(_pixmap.rect()));
}

// ---- ProfessionBackdrop ---------------------------------------------------------------------

ProfessionBackdrop::ProfessionBackdrop(QWidget* parent, Game& game, const char* rel)
    : QWidget(parent), _game(game) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Storage& storage = game.storage();
    if (!rel || !storage.content_exists(rel)) return;
    _path = QString::fromStdString(storage.content_path(rel));
    // The header gives the size; the pixels wait for the first paint.
    QImageReader reader(_path);
    if (reader.canRead()) _source_size = reader.size();
    // An empty size is also what has_picture() and paintEvent() test, so an unreadable file leaves
    // the widget blank from the start.
    if (_source_size.isEmpty()) report_unreadable(game, _path);
}

void ProfessionBackdrop::paintEvent(QPaintEvent*) {
    if (_source_size.isEmpty() || _failed) return;
    QPainter p(this);
    const QRectF target = fitted_rect(_source_size, rect());
    // Measured in device pixels, not widget units, so the decoded image matches the screen's real
    // resolution.
    const QSize device = p.deviceTransform().mapRect(target).toRect().size();
    if (device.isEmpty()) return;
    // A null image has size 0 x 0, so the first paint decodes; later paints reuse the result until
    // the device size changes.
    if (_scaled.size() != device) {
        QImageReader reader(_path);
        reader.setScaledSize(device);
        _scaled = reader.read();
        if (_scaled.isNull()) {
            // Gone bad since its header was read: drawn as nothing, never read again.
            _failed = true;
            report_unreadable(_game, _path);
            return;
        }
        // drawImage() at a point takes its size from this ratio. A 540-pixel image for a 270-unit
        // target gets ratio 2 and covers 270 units again.
        _scaled.setDevicePixelRatio(double(device.width()) / target.width());
    }
    p.drawImage(target.topLeft(), _scaled);
}

// ---- ProfessionCell -------------------------------------------------------------------------

ProfessionCell::ProfessionCell(QWidget* parent, const QPixmap& pixmap, const QString& profession,
                               bool developing)
    : QAbstractButton(parent), _pixmap(pixmap), _developing(developing) {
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
    if (!_pixmap.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(fitted_rect(_pixmap.size(), r), _pixmap, QRectF(_pixmap.rect()));
    }
    // Pressed wins over hovered: a held cell gets the fainter veil of 16, a merely hovered one 30.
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

    if (_developing) {
        // A tag in the top corner: shown, but not yet to be chosen.
        f.setPixelSize(14);
        p.setFont(f);
        // Starting 78 from the right edge with a width of 64 leaves 14 free, the same as above the
        // tag.
        const QRectF tag(r.right() - 78, r.top() + 14, 64, 24);
        p.setPen(QPen(QColor(235, 200, 120), 1.2));
        p.setBrush(QColor(120, 36, 30, 230));
        p.drawRoundedRect(tag, 5, 5);
        p.setPen(QColor(250, 236, 210));
        p.drawText(tag, Qt::AlignCenter, QString::fromUtf8("开发中"));
    }
}

} // namespace sy::ui
