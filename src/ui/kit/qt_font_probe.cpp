#include "ui/kit/qt_font_probe.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace sy::ui {

std::string QtFontProbe::load_font_file(const std::string& abs_path) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(abs_path));
    if (id < 0) return "";
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? std::string() : families.front().toStdString();
}

bool QtFontProbe::has_system_family(const std::string& family) {
    // Asked by name: listing every family would load the styles of each (milliseconds at
    // start-up) only to look one up.
    return QFontDatabase::hasFamily(QString::fromStdString(family));
}

} // namespace sy::ui
