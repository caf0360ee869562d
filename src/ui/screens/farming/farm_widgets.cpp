/*
 * Supplies the building blocks the farm screens are drawn from: box and button styles, scrolling
 * lists, buttons with a callback, and cached pictures. A list is built in a fixed order: put_list
 * creates it, rows are added to list_column, and finish_list closes it and shows the rows. The
 * helpers keep no state apart from the picture cache, which all callers share for the whole run.
 */
#include "ui/screens/farming/farm_widgets.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <limits>

#include "game/game.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/panel.h"
#include "ui/kit/widgets.h"

namespace sy::ui::farm_ui {

StyleBox wood_box() { return StyleBox::framed(WOOD, WOOD_EDGE, 2, 12); }
StyleBox field_box() { return StyleBox::framed(FIELD, FIELD_EDGE, 2, 12); }
StyleBox row_box() { return StyleBox::framed(QColor(44, 34, 24, 230), QColor(120, 92, 56), 2, 10); }

// Starts from the tinted style and replaces its three boxes, so whatever else that style sets
// stays. The fill brightens under the pointer and darkens while pressed.
ButtonStyle button(const QColor& fill, int px) {
    ButtonStyle s = ButtonStyle::tinted(fill, px);
    s.normal = StyleBox::framed(fill, fill.lighter(150), 2, 8);
    s.hover = StyleBox::framed(fill.lighter(120), fill.lighter(160), 2, 8);
    s.pressed = StyleBox::framed(fill.darker(130), fill.lighter(150), 2, 8);
    return s;
}

ButtonStyle greyed(int px) { return ButtonStyle::greyed(px); }

void play_weather_loop(Game& game) {
    game.audio_manager().play_weather_audio(game.game_manager().seasons().get_current_weather(), 1.0);
}

QLabel* put_title(QWidget* screen, const QString& text, int y) {
    return put_label(screen, text, QRect(0, y, 540, 44), 28, palette::PALE_GOLD);
}

DragScrollArea* put_list(QWidget* screen, const QRect& r, int spacing) {
    auto* list = new DragScrollArea(screen);
    // The screen drags its lists from anywhere (ScreenDragScroll); the list itself never
    // turns a press into a drag, so a tap after a drag still reaches its button.
    list->set_drag_threshold(std::numeric_limits<double>::infinity());
    list->setGeometry(r);
    list_column(list)->setSpacing(spacing);
    list->show();
    return list;
}

QVBoxLayout* list_column(DragScrollArea* list) {
    // The cast is unchecked and relies on the content widget having a QVBoxLayout.
    return static_cast<QVBoxLayout*>(list->content()->layout());
}

QLabel* list_line(DragScrollArea* list, const QString& text, int px, const QColor& color, int height,
                  Qt::Alignment align) {
    QLabel* l = make_label(list->content(), text, px, color, align);
    l->setFixedHeight(height);
    list_column(list)->addWidget(l);
    return l;
}

void finish_list(DragScrollArea* list) {
    // The stretch takes the spare height, so a short list stays at the top. Rows added after it
    // would land below the gap.
    list_column(list)->addStretch(1);
    show_new_children(list->content(), true);
}

void put_veil(QWidget* screen) {
    put_panel(screen, QRect(0, 0, 540, 960), StyleBox::flat(palette::SOFT_SCRIM))->set_stops_pointer(true);
}

Button* put_action(QWidget* parent, const QString& text, const QRect& r, const ButtonStyle& style,
                   std::function<void()> on_press) {
    Button* b = put_button(parent, text, r, style);
    // The parent is the connection's context, so the callback goes when the parent is destroyed.
    // on_press must hold a function, as calling an empty std::function throws.
    QObject::connect(b, &QAbstractButton::clicked, parent, [fn = std::move(on_press)] { fn(); });
    return b;
}

QColor quality_color(const std::string& q) {
    if (q == "good") return palette::GREEN;
    if (q == "rare") return QUALITY_PURPLE;
    if (q == "legendary") return palette::GOLD;
    // An id not named above, the empty one included, counts as ordinary and gets white.
    return Qt::white;
}

QLabel* put_picture(QWidget* parent, Game& game, const std::string& name, const QRect& r) {
    // Pictures are read once a run; the grid redraws every second.
    static QHash<QString, QImage> cache;
    const std::string rel = "assets/images/farm/" + name + ".png";
    const QString key = q(game.storage().content_path(rel));
    auto it = cache.find(key);
    if (it == cache.end()) {
        // A missing file is cached as a null image too, so the disk is not asked again; a picture
        // added later shows only after a restart.
        QImage p;
        if (game.storage().content_exists(rel)) p.load(key);
        it = cache.insert(key, p);
    }
    if (it->isNull()) return nullptr;
    auto* l = new QLabel(parent);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setGeometry(r);
    // The proportions are kept: a 100 by 50 picture in an 84 by 66 space becomes 84 by 42,
    // centred.
    l->setPixmap(QPixmap::fromImage(it->scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    l->setAlignment(Qt::AlignCenter);
    l->show();
    return l;
}

} // namespace sy::ui::farm_ui
