#include "ui/kit/theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include "game/core/font_manager.h"

namespace sy::ui {

void Theme::build(const FontManager& fonts) {
    exists_ = false;
    default_font_.reset();
    font_with_emoji_.reset();
    families_.clear();
    if (!fonts.has_font_loaded()) return;

    const QString family = QString::fromStdString(fonts.ui_font_family());
    QFont plain;
    plain.setFamilies({family});
    default_font_ = plain;

    if (fonts.has_font_with_emoji()) {
        families_ << family;
        for (const std::string& f : fonts.emoji_fallback_families())
            families_ << QString::fromStdString(f);
        QFont with_emoji;
        with_emoji.setFamilies(families_);
        font_with_emoji_ = with_emoji;
    } else {
        families_ << family;
    }
    exists_ = fonts.has_theme();
}

void Theme::apply_to(QWidget* screen) const {
    if (!exists_ || !screen) return;
    screen->setFont(font_with_emoji_ ? *font_with_emoji_ : *default_font_);
}

void Theme::apply_font_to(QWidget* w, int font_size) const {
    if (!w) return;
    std::optional<QFont> f = font_with_emoji_ ? font_with_emoji_ : default_font_;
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
