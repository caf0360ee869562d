#pragma once
#include <string>
#include <vector>

#include "platform/json.h"

namespace sy {

class Log;
class Storage;

// What the font service asks of the platform's font system. The UI installs one built on
// Qt's font database; without one (headless) a font file counts as loadable when it
// carries a TrueType/OpenType signature, and no system font can be looked up.
class FontProbe {
public:
    virtual ~FontProbe() = default;
    // Registers the font file; its family name, or "" when it does not load as a font.
    virtual std::string load_font_file(const std::string& abs_path) = 0;
    // Whether the system has a font of that family.
    virtual bool has_system_family(const std::string& family) = 0;
};

// The interface font and its emoji fallbacks, shared by every screen through one theme.
// This is the headless half: which fonts exist, what loaded, the fallback order and the
// log lines. The Qt font and theme objects are built from it in the UI kit (ui::Theme).
class FontManager {
public:
    static constexpr const char* FONT_PATH = "assets/fonts/SourceHanSansSC-Regular.otf";
    static constexpr const char* EMOJI_FONT_PATH = "assets/fonts/Twemoji.ttf";
    // A desktop ships no copy of the asset font; this system family has the same design.
    static constexpr const char* SYSTEM_UI_FAMILY = "Noto Sans CJK SC";
    // The system lookup for colour emoji, tried in this order.
    static const std::vector<std::string> EMOJI_SYSTEM_FAMILIES;

    FontManager(Log& log, Storage& storage) : _log(log), _storage(storage) {}

    // Set before start-up; the probe must outlive the service.
    void set_probe(FontProbe* probe) { _probe = probe; }

    // Once per run: load the font, build the font with emoji and the theme.
    void init_systems();
    bool is_initialized() const { return _is_initialized; }

    bool has_font_loaded() const { return _font_loaded; }
    // Family of the interface font ("" when none loaded) and the file it came from
    // ("" when it is a system font).
    const std::string& ui_font_family() const { return _ui_family; }
    const std::string& ui_font_file() const { return _ui_file; }

    // The font with emoji: exists only when the interface font loaded.
    bool has_font_with_emoji() const { return _variation_built; }
    // Families tried, in order, for a character the interface font lacks.
    const std::vector<std::string>& emoji_fallback_families() const { return _emoji_fallbacks; }
    bool uses_shipped_emoji() const { return _shipped_emoji; }
    // The shared theme exists (its only setting is the font with emoji as default font).
    bool has_theme() const { return _theme_built; }

private:
    std::string load_file(const std::string& rel, bool report);
    void _load_font();
    void _create_font_variation();
    void _create_theme();

    Log& _log;
    Storage& _storage;
    FontProbe* _probe = nullptr;
    bool _is_initialized = false;
    bool _font_loaded = false;
    std::string _ui_family;
    std::string _ui_file;
    bool _variation_built = false;
    bool _shipped_emoji = false;
    std::vector<std::string> _emoji_fallbacks;
    bool _theme_built = false;
};

} // namespace sy
