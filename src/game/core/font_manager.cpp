#include "game/core/font_manager.h"

#include <filesystem>

#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

const std::vector<std::string> FontManager::EMOJI_SYSTEM_FAMILIES = {
    "Noto Color Emoji", "Segoe UI Emoji", "Apple Color Emoji", "Twemoji", "EmojiOne"};

namespace {

// TrueType, OpenType (CFF), font collections and old Mac TrueType.
bool has_font_signature(const std::string& bytes) {
    if (bytes.size() < 12) return false;
    const std::string tag = bytes.substr(0, 4);
    return tag == std::string("\x00\x01\x00\x00", 4) || tag == "OTTO" || tag == "ttcf" || tag == "true";
}

} // namespace

void FontManager::init_systems() {
    if (_is_initialized) return;
    _load_font();
    if (_font_loaded) {
        _create_font_variation();
        _create_theme();
    }
    _is_initialized = true;
}

// The family of a content font file, or "" when it is missing or is no font. Only the
// interface font reports its failures; a missing emoji font just drops out of the list.
std::string FontManager::load_file(const std::string& rel, bool report) {
    Storage& storage = _storage;
    const std::string path = storage.content_path(rel);
    if (!storage.content_exists(rel)) {
        if (report) _log.error(strf("FontManager: 字体文件不存在 - %s", path.c_str()));
        return "";
    }
    std::string family;
    if (_probe) {
        family = _probe->load_font_file(path);
    } else if (const auto bytes = storage.read_content(rel); bytes && has_font_signature(*bytes)) {
        family = std::filesystem::path(rel).stem().string();
    }
    if (family.empty()) {
        if (report) _log.error(strf("FontManager: 字体加载失败 - %s", path.c_str()));
        return "";
    }
    if (report) _log.info(strf("FontManager: 字体加载成功 - %s", path.c_str()));
    return family;
}

void FontManager::_load_font() {
    _ui_family = load_file(FONT_PATH, true);
    if (!_ui_family.empty()) {
        _ui_file = _storage.content_path(FONT_PATH);
        _font_loaded = true;
        return;
    }
    // Without the shipped font, the system's copy of the same design serves, where the
    // platform has a font system to ask.
    if (!_probe) return;
    if (_probe->has_system_family(SYSTEM_UI_FAMILY)) {
        _ui_family = SYSTEM_UI_FAMILY;
        _font_loaded = true;
        _log.info(strf("FontManager: 字体加载成功 - 系统字体 %s", SYSTEM_UI_FAMILY));
    } else {
        _log.error(strf("FontManager: 字体加载失败 - 系统字体 %s", SYSTEM_UI_FAMILY));
    }
}

void FontManager::_create_font_variation() {
    _emoji_fallbacks.clear();
    const std::string emoji_family = load_file(EMOJI_FONT_PATH, false);
    if (!emoji_family.empty()) {
        _emoji_fallbacks.push_back(emoji_family);
        _shipped_emoji = true;
        _log.info("FontManager: 使用内置Twemoji字体");
    }
    _emoji_fallbacks.insert(_emoji_fallbacks.end(), EMOJI_SYSTEM_FAMILIES.begin(),
                            EMOJI_SYSTEM_FAMILIES.end());
    _variation_built = true;
    _log.info("FontManager: 字体变体创建成功");
}

void FontManager::_create_theme() {
    _theme_built = true;
    _log.info("FontManager: 全局主题创建成功");
}

} // namespace sy
