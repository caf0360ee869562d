#include "ui/kit/qt_font_probe.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <mutex>
#include <thread>

#include <dlfcn.h>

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
    config_reader() = std::jthread([] {
        // Qt has loaded the library already; nothing is loaded here that would not be.
        if (void* lib = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD)) {
            if (auto* init = reinterpret_cast<int (*)()>(dlsym(lib, "FcInit"))) init();
            dlclose(lib);
        }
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
    // Asked by name: listing every family would load the styles of each (milliseconds at
    // start-up) only to look one up.
    return QFontDatabase::hasFamily(QString::fromStdString(family));
}

} // namespace sy::ui
