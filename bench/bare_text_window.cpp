// The second baseline of the start-up figures: a bare Qt window of the canvas's size that
// draws the health notice's five lines, white on black, in the theme's font at full
// opacity, in a process of its own linking only Qt Widgets. It shows what a window pays for
// those lines alone: the font found and opened, the text laid out and its glyphs drawn.
// Once its first frame is presented it reports the time (presented_frame_report.h) and ends.
// Given a file name ending in .png, it writes its picture there instead, to look at.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>

#include "presented_frame_report.h"

namespace {

const char* const LINES[] = {"抵制不良游戏，拒绝盗版游戏。", "注意自我保护，谨防上当受骗。",
                             "适度游戏益脑，沉迷游戏伤身。", "合理安排时间，享受健康生活。"};

// The theme's font: the shipped interface font where it ships, else the system's copy of
// the same design, followed by the emoji families the theme lists.
QFont theme_font() {
    QString family = QStringLiteral("Noto Sans CJK SC");
    const QString shipped = QStringLiteral(SHUANGYU_CONTENT_DIR "/assets/fonts/SourceHanSansSC-Regular.otf");
    if (QFile::exists(shipped)) {
        const QStringList loaded =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(shipped));
        if (!loaded.isEmpty()) family = loaded.front();
    }
    QFont f;
    f.setFamilies({family, "Noto Color Emoji", "Segoe UI Emoji", "Apple Color Emoji", "Twemoji", "EmojiOne"});
    return f;
}

class Notice final : public QWidget {
public:
    Notice() : _font(theme_font()) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setPen(Qt::white);
        // The notice's column: a title, a gap, four lines, centred on the canvas.
        constexpr int MARGIN = 20;
        constexpr int SPACING = 8;
        const int width = this->width() - 2 * MARGIN;
        const auto flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        QFont title = _font;
        title.setPixelSize(48);
        QFont line = _font;
        line.setPixelSize(28);
        const QRect room(0, 0, width, height());
        const int title_h =
            QFontMetrics(title).boundingRect(room, flags, QString::fromUtf8("健康游戏忠告")).height();
        int lines_h = 0;
        for (const char* l : LINES)
            lines_h += QFontMetrics(line).boundingRect(room, flags, QString::fromUtf8(l)).height() + SPACING;
        int y = (height() - (title_h + SPACING + 60 + lines_h - SPACING)) / 2;
        p.setFont(title);
        p.drawText(QRect(MARGIN, y, width, title_h), flags, QString::fromUtf8("健康游戏忠告"));
        y += title_h + SPACING + 60;
        p.setFont(line);
        for (const char* l : LINES) {
            const QString text = QString::fromUtf8(l);
            const int h = QFontMetrics(line).boundingRect(room, flags, text).height();
            p.drawText(QRect(MARGIN, y, width, h), flags, text);
            y += h + SPACING;
        }
        if (_done || !isVisible()) return;
        _done = true;
        // Posted from the paint, it runs once the frame has been flushed to the screen.
        QTimer::singleShot(0, [] {
            report_presented_frame();
            std::fflush(nullptr);
            _exit(0);
        });
    }

private:
    QFont _font;
    bool _done = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Notice w;
    w.resize(540, 960);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]).endsWith(".png")) return w.grab().save(argv[1]) ? 0 : 1;
    w.show();
    return QApplication::exec();
}
