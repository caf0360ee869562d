/*
 * Turns the interface font that FontManager loaded into ready-made QFonts and puts them on
 * widgets. build() fills the shared state; until it has run, the apply methods leave widgets
 * untouched. Screens take the font as it is, single controls take it at their own pixel size.
 */
#include "ui/kit/theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include "game/core/font_manager.h"

namespace sy::ui {

void Theme::build(const FontManager& fonts) {
    // Cleared before the early return, so a rebuild without a font keeps nothing stale and
    // families never pile up.
    _exists = false;
    _default_font.reset();
    _font_with_emoji.reset();
    _families.clear();
    if (!fonts.has_font_loaded()) return;

    const QString family = QString::fromStdString(fonts.ui_font_family());
    QFont plain;
    plain.setFamilies({family});
    _default_font = plain;

    if (fonts.has_font_with_emoji()) {
        _families << family;
        for (const std::string& f : fonts.emoji_fallback_families())
            _families << QString::fromStdString(f);
        QFont with_emoji;
        with_emoji.setFamilies(_families);
        _font_with_emoji = with_emoji;
    } else {
        _families << family;
    }
    // Set only once _default_font is filled, since apply_to() dereferences that font on this flag
    // alone.
    _exists = fonts.has_theme();
}

void Theme::apply_to(QWidget* screen) const {
    if (!_exists || !screen) return;
    screen->setFont(_font_with_emoji ? *_font_with_emoji : *_default_font);
}

// Does not consult _exists: a built font is enough here.
void Theme::apply_font_to(QWidget* w, int font_size) const {
    if (!w) return;
    // A copy, so the size set below never reaches the shared font.
    std::optional<QFont> f = _font_with_emoji ? _font_with_emoji : _default_font;
    if (!f) return;
    f->setPixelSize(font_size);
    w->setFont(*f);
}

void Theme::apply_font_to_label(QLabel* label, int font_size) const { apply_font_to(label, font_size); }
void Theme::apply_font_to_button(QAbstractButton* button, int font_size) const {
    apply_font_to(button, font_size);
}
void Theme::apply_font_to_rich_text(QLabel* rich_text, int font_size) const {
    apply_font_to(rich_text, font_size);
}

} // namespace sy::ui
