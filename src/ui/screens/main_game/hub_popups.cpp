/*
 * Builds the hub's popups on a layer the caller provides. Each maker creates a PopupLayer, hides
 * it, fills its panel, ties the bottom button to the caller's callback, then shows the popup and
 * returns it. No state is kept here and no maker closes its popup: the callback has to do that, so
 * the caller keeps the returned pointer.
 */
#include "ui/screens/main_game/hub_popups.h"

#include <QLabel>

#include <algorithm>

#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/rich_label.h"
#include "ui/kit/widgets.h"

namespace sy::ui::hub {

namespace {

using palette::GOLD;
using palette::SCRIM;
using palette::SOFT_SCRIM;

// Opaque: the hub's menu must not show through a popup's text.
StyleBox gold_panel() { return StyleBox::framed(QColor(42, 42, 46), QColor(212, 175, 55), 2, 12); }
StyleBox exit_panel() { return StyleBox::framed(QColor(22, 20, 19, 250), QColor(156, 124, 72), 1, 10); }

ButtonStyle gold_button() { return ButtonStyle::tinted(QColor(212, 168, 50), 19, QColor(40, 26, 8)); }
ButtonStyle green_button() { return ButtonStyle::tinted(QColor(52, 140, 84), 19, Qt::white); }

QLabel* header(Panel* panel, const QString& text) {
    QLabel* h = make_label(panel, text, 24, GOLD);
    // Spans the panel's full width, so the panel must already have its final size. The label is
    // returned so that a caller can move it.
    h->setGeometry(0, 16, panel->width(), 36);
    QFont f = h->font();
    f.setBold(true);
    h->setFont(f);
    return h;
}

// One button centred near the panel's lower edge.
Button* bottom_button(Panel* panel, const QString& text, const ButtonStyle& style, std::function<void()> fn) {
    auto* b = new Button(text, panel, style);
    const int w = 150, h = 46;
    // Placed from the lower edge, so it follows the panel's height: in a 400 by 280 panel it lies
    // at 125, 214.
    b->setGeometry((panel->width() - w) / 2, panel->height() - h - 20, w, h);
    // With the button as context object, the connection and the captured callback go when the
    // button is deleted.
    QObject::connect(b, &QAbstractButton::clicked, b, [fn = std::move(fn)] {
        // Calling an empty std::function throws, so a missing callback makes the button do nothing
        // instead.
        if (fn) fn();
    });
    return b;
}

} // namespace

QWidget* make_title_popup(QWidget* layer, const QString& title, std::function<void()> on_confirm) {
    auto* popup = new PopupLayer(layer, QSize(400, 280), gold_panel(), SCRIM);
    popup->hide(); // shown whole once its controls are in
    Panel* panel = popup->panel();
    header(panel, QString::fromUtf8("称号解锁"));
    // Wrapping is on, so a long title can use the 110 of height set below; the area ends at 180,
    // above the button at 214.
    QLabel* text = make_label(panel, QString::fromUtf8("恭喜获得称号：\n【%1】").arg(title), 21, Qt::white,
                              Qt::AlignCenter, true);
    text->setGeometry(20, 70, panel->width() - 40, 110);
    bottom_button(panel, CONFIRM_LABEL, gold_button(), std::move(on_confirm));
    popup->show();
    return popup;
}

QWidget* make_starter_popup(QWidget* layer, const QString& weapon, const QString& clothing,
                            std::function<void()> on_confirm) {
    auto* popup = new PopupLayer(layer, QSize(400, 320), gold_panel(), SCRIM);
    popup->hide(); // shown whole once its controls are in
    Panel* panel = popup->panel();
    header(panel, QString::fromUtf8("恭喜获得"));
    const int w = panel->width() - 40;
    QLabel* weapon_line = make_label(panel, QString::fromUtf8("主武器：%1").arg(weapon), 20, Qt::white);
    // Each item has a single line of 34 without wrapping; the hint ends at 196 and the button
    // starts at 254.
    weapon_line->setGeometry(20, 80, w, 34);
    QLabel* clothing_line = make_label(panel, QString::fromUtf8("服饰：%1").arg(clothing), 20, Qt::white);
    clothing_line->setGeometry(20, 120, w, 34);
    QLabel* hint =
        make_label(panel, QString::fromUtf8("（可在主页面的装备里查看）"), 14, QColor(150, 150, 150));
    hint->setGeometry(20, 172, w, 24);
    bottom_button(panel, CONFIRM_LABEL, gold_button(), std::move(on_confirm));
    popup->show();
    return popup;
}

QWidget* make_unavailable_popup(QWidget* layer, std::function<void()> on_confirm) {
    auto* popup = new PopupLayer(layer, QSize(400, 200), gold_panel(), SCRIM);
    popup->hide(); // shown whole once its controls are in
    Panel* panel = popup->panel();
    QLabel* text = make_label(panel, QString::fromUtf8("功能不可用！"), 22, Qt::white);
    // No header here, so the text starts higher and ends at 96, with the button at 134.
    text->setGeometry(20, 36, panel->width() - 40, 60);
    bottom_button(panel, CONFIRM_LABEL, gold_button(), std::move(on_confirm));
    popup->show();
    return popup;
}

QWidget* make_exit_popup(QWidget* layer, std::function<void()> on_close) {
    auto* popup = new PopupLayer(layer, QSize(420, 260), exit_panel(), SOFT_SCRIM);
    popup->hide(); // shown whole once its controls are in
    Panel* panel = popup->panel();
    // Overrides the geometry set by header(): the title now ends at 44, making room for the text
    // from 52 on.
    header(panel, QString::fromUtf8("提示"))->setGeometry(0, 12, panel->width(), 32);
    // The colour tags are markup for RichLabel, which is why these lines do not go through
    // make_label().
    const char* lines[] = {
        "请勿直接退出，游戏内是10秒自动存档一次，",    "但这也可能会导致数据丢失。",
        "建议前往[color=red]【主页面】[/color]左下角", "[color=red]【设置】[/color]内，滑动到最底下，点击",
        "[color=red]【退出游戏】[/color]！",
    };
    int y = 52;
    for (const char* line : lines) {
        auto* label = new RichLabel(panel, QString::fromUtf8(line));
        label->setAlignment(Qt::AlignCenter);
        // The font size is set before the height is measured below, as the wrapping depends on it.
        set_font_px(label, 16);
        set_text_color(label, Qt::white);
        // The first line wraps when the font runs wide.
        const int line_w = panel->width() - 32;
        // At the minimum of 24 each, the five lines end at 176, above the button's top at 194.
        const int line_h = std::max(24, label->heightForWidth(line_w));
        label->setGeometry(16, y, line_w, line_h);
        // Moves on by the measured height, so a line that wraps pushes the following ones down
        // instead of overlapping them.
        y += line_h + 1;
    }
    // The button only runs on_close; nothing here ends the game.
    bottom_button(panel, EXIT_REMINDER_BUTTON, green_button(), std::move(on_close));
    popup->show();
    return popup;
}

} // namespace sy::ui::hub
