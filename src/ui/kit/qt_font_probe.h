#pragma once
#include "game/core/font_manager.h"

namespace sy::ui {

// The font service's probe on Qt's font database: registers shipped font files and
// looks system families up. Needs a QGuiApplication.
class QtFontProbe final : public FontProbe {
public:
    // Reading the system's font configuration is the largest single step before the first
    // paint. Started before the QApplication, it runs beside the platform's set-up; the
    // first lookup waits for it rather than making a second one.
    static void start_reading_system_config();

    std::string load_font_file(const std::string& abs_path) override;
    bool has_system_family(const std::string& family) override;
};

} // namespace sy::ui
