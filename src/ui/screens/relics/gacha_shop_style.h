#pragma once
// Colours and boxes every page of the relic screen shares. The colours carry meaning:
// five stars gold, four stars purple (their names cyan), silver yellow, rift particles
// cyan, soul copper orange, and a price the player cannot pay grey.
#include <QColor>
#include <QString>

#include <algorithm>
#include <cstdint>

#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/style_box.h"

namespace sy::ui::relic_style {

inline constexpr QColor FIVE_STAR = palette::GOLD;
inline constexpr QColor FOUR_STAR = palette::RELIC_PURPLE;
inline constexpr QColor RELIC_NAME = palette::CYAN;
inline constexpr QColor SILVER = palette::SILVER_YELLOW;
inline constexpr QColor RIFT = palette::CYAN;
inline constexpr QColor COPPER = palette::ORANGE;
inline constexpr QColor LIGHT_GREY = palette::LIGHT_GREY;
inline constexpr QColor LIGHT_GREEN = palette::RELIC_DETAIL_GREEN;
inline constexpr QColor SHORT_GREY = palette::RELIC_SHORT_GREY;

inline QColor rgbf(double r, double g, double b, double a = 1.0) { return QColor::fromRgbF(r, g, b, a); }

// Fill, a border in the fill lightened by a fifth, rounded corners; every channel 0.1
// higher under the pointer.
inline ButtonStyle button(const QColor& fill, int font_px = 20, const QColor& text = Qt::white) {
    const auto up = [](const QColor& c, double d) {
        return QColor::fromRgbF(std::min(1.0, c.redF() + d), std::min(1.0, c.greenF() + d),
                                std::min(1.0, c.blueF() + d), c.alphaF());
    };
    ButtonStyle s;
    const QColor border = fill.lighter(120);
    s.normal = StyleBox::framed(fill, border, 2, 8);
    s.hover = StyleBox::framed(up(fill, 0.1), border, 2, 8);
    s.pressed = StyleBox::framed(fill.darker(120), border, 2, 8);
    s.disabled = StyleBox::framed(SHORT_GREY, SHORT_GREY.lighter(120), 2, 8);
    s.text = text;
    s.text_disabled = QColor(170, 170, 170);
    s.font_px = font_px;
    return s;
}

// The confirm popups' panel.
inline StyleBox popup_box() {
    return StyleBox::framed(rgbf(0.15, 0.15, 0.2, 0.95), rgbf(0.4, 0.4, 0.5), 2, 12);
}

inline QColor rarity_color(std::int64_t rarity) { return rarity == 5 ? FIVE_STAR : FOUR_STAR; }
inline QColor relic_name_color(std::int64_t rarity) { return rarity == 5 ? FIVE_STAR : RELIC_NAME; }
inline const char* rarity_text(std::int64_t rarity) { return rarity == 5 ? "【五星】" : "【四星】"; }

} // namespace sy::ui::relic_style
