/*
 * Lays out two fixed pages reached from the settings, one of contact cards and one of credits.
 * Each constructor calls its own build(), which walks a constant table from top to bottom with a
 * running y.
 */
#include "ui/screens/contact_developer.h"

#include <QLabel>

#include "game/ambience/info_pages.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

ContactDeveloperScreen::ContactDeveloperScreen(const ScreenContext& ctx) : SubPage(ctx, "settings") {
    build();
}

void ContactDeveloperScreen::build() {
    put_mask();
    put_title(q("联系开发者"), 80);
    int y = 220;
    for (const ContactItem& item : CONTACT_ITEMS) {
        put_panel(this, QRect(60, y, 420, 120),
                  StyleBox::framed(QColor(24, 24, 30, 230), palette::DIM, 2, 10));
        put_label(this, q(item.label), QRect(84, y + 14, 372, 30), 18, palette::HINT_GREY,
                  Qt::AlignLeft | Qt::AlignVCenter);
        put_label(this, q(item.value), QRect(84, y + 50, 372, 50), 28, Qt::white,
                  Qt::AlignLeft | Qt::AlignVCenter);
        // The cards are 120 high, so this step leaves a gap of 30.
        y += 150;
    }
    put_back_button(q("返回"), QRect(170, 852, 200, 68));
}

DevelopmentInfoScreen::DevelopmentInfoScreen(const ScreenContext& ctx) : SubPage(ctx, "settings", false) {
    build();
}

void DevelopmentInfoScreen::build() {
    put_title(q("【开发信息】"), 90);
    put_back_button(q("返回设置"), QRect(20, 20, 150, 56));
    int y = FIRST_ROW_Y;
    for (const CreditsLine& line : CREDITS_LINES) {
        // A rule takes a full row like a text does, drawn 2 units thick at its middle: the row at
        // 200 has it from 229 to 231.
        if (line.is_line)
            put_panel(this, QRect(0, y + ROW_PITCH / 2 - 1, WIDTH, 2), StyleBox::flat(Qt::white));
        else
            put_label(this, q(line.text), QRect(0, y, WIDTH, ROW_PITCH), 24, Qt::white);
        y += ROW_PITCH;
    }
}

} // namespace sy::ui
