#pragma once
#include <thread>

#include "game/core/font_manager.h"

namespace sy::ui {

// The font service's probe: registers shipped font files with Qt's font database and
// asks the system's font configuration for families. Needs a QGuiApplication.
class QtFontProbe final : public FontProbe {
public:
    // Reading the system's font configuration is the largest single step before the first
    // paint. Started before the QApplication, it runs beside the platform's set-up; the
    // first lookup waits for it rather than making a second one.
    static void start_reading_system_config();
    // Once the QGuiApplication is made: Qt lists every system font into its database on a
    // thread, while start-up goes on with what needs no text. The first text waits for it.
    void fill_font_database_in_background();

    std::string load_font_file(const std::string& abs_path) override;
    bool has_system_family(const std::string& family) override;

private:
    std::jthread _filler; // joined when the probe goes
};

} // namespace sy::ui
