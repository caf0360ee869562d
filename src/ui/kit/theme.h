#pragma once
#include <QFont>
#include <QStringList>

#include <optional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace sy {
class FontManager;
}

namespace sy::ui {

// The shared theme, the Qt side of FontManager: its one setting is the default font,
// the interface font with the emoji fallbacks behind it. Font sizes and colours stay with
// the screens, control by control (set_font_px in widgets.h). Built once by the host.
class Theme {
public:
    void build(const FontManager& fonts);

    // get_theme(): none while the interface font did not load.
    bool exists() const { return _exists; }
    // get_default_font() and get_font_with_emoji(): none when missing.
    std::optional<QFont> default_font() const { return _default_font; }
    std::optional<QFont> font_with_emoji() const { return _font_with_emoji; }
    // The families the font with emoji tries, interface font first.
    QStringList families() const { return _families; }

    // What every screen does when it opens: take the theme when the font has loaded.
    void apply_to(QWidget* screen) const;

    // Give one control its own font and size, overriding the theme: the font with emoji,
    // else the plain font, else the control stays as it is.
    void apply_font_to_label(QLabel* label, int font_size = 18) const;
    void apply_font_to_button(QAbstractButton* button, int font_size = 18) const;
    void apply_font_to_rich_text(QLabel* rich_text, int font_size = 18) const;

private:
    void apply_font_to(QWidget* w, int font_size) const;

    bool _exists = false;
    std::optional<QFont> _default_font;
    std::optional<QFont> _font_with_emoji;
    QStringList _families;
};

} // namespace sy::ui
