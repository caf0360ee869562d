#include "ui/kit/qt_font_probe.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace sy::ui {

namespace {

std::jthread& config_reader() {
    static std::jthread reader; // joins at exit if never waited for
    return reader;
}

std::mutex& config_reader_lock() {
    static std::mutex lock;
    return lock;
}

void wait_for_system_config() {
    const std::lock_guard<std::mutex> hold(config_reader_lock());
    if (config_reader().joinable()) config_reader().join();
}

} // namespace

void QtFontProbe::start_reading_system_config() {
    const std::lock_guard<std::mutex> hold(config_reader_lock());
    if (config_reader().joinable()) return;
    config_reader() = std::jthread([] { FcInit(); });
}

void QtFontProbe::fill_font_database_in_background() {
    if (_filler.joinable()) return;
    _filler = std::jthread([] {
        wait_for_system_config();
        // Qt's font database takes its own lock: text on the main thread waits for this.
        QFontDatabase::families();
        // Then the lists of fonts that stand in for the interface font's missing glyphs, one
        // for each script of the text; the database keeps them for every thread. Qt asks for
        // them only for a font that names fallbacks of its own, as the theme's does (the
        // interface font, then the emoji ones). The font itself is opened again by each thread.
        QStringList families{QString::fromUtf8(FontManager::SYSTEM_UI_FAMILY)};
        for (const std::string& f : FontManager::EMOJI_SYSTEM_FAMILIES)
            families << QString::fromStdString(f);
        QFont with_fallbacks;
        with_fallbacks.setFamilies(families);
        QFontMetrics(with_fallbacks).horizontalAdvance(QString::fromUtf8("霜雨 1.0"));
    });
}

std::string QtFontProbe::load_font_file(const std::string& abs_path) {
    wait_for_system_config();
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(abs_path));
    if (id < 0) return "";
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? std::string() : families.front().toStdString();
}

bool QtFontProbe::has_system_family(const std::string& family) {
    wait_for_system_config();
    // Asked of the font configuration by name, as Qt's database would answer it: the
    // database itself may still be filling on its thread.
    const std::unique_ptr<FcPattern, void (*)(FcPattern*)> pattern(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, void (*)(FcObjectSet*)> wanted(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                      FcObjectSetDestroy);
    if (!pattern || !wanted) return false;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const std::unique_ptr<FcFontSet, void (*)(FcFontSet*)> found(
        FcFontList(nullptr, pattern.get(), wanted.get()), FcFontSetDestroy);
    return found && found->nfont > 0;
}

} // namespace sy::ui
