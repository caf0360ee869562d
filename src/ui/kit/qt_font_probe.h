#pragma once
#include "game/core/font_manager.h"

namespace sy::ui {

// The font service's probe on Qt's font database: registers shipped font files and
// looks system families up. Needs a QGuiApplication.
class QtFontProbe final : public FontProbe {
public:
    std::string load_font_file(const std::string& abs_path) override;
    bool has_system_family(const std::string& family) override;
};

} // namespace sy::ui
