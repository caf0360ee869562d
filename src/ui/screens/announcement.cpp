/*
 * Shows the notices as a list and one notice as scrolling text, both within one screen. The
 * current view and the selected id decide what build() draws; opening a notice or going back
 * changes them and rebuilds. The back action reads the same view name to choose between the list
 * and the hub.
 */
#include "ui/screens/announcement.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "game/ambience/info_pages.h"
#include "ui/kit/button.h"
#include "ui/kit/palette.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {
constexpr int ROW_H = 76;
} // namespace

AnnouncementScreen::AnnouncementScreen(const ScreenContext& ctx) : SubPage(ctx, "main_game", false) {
    // The class is final and its base is already constructed, so this call runs the build() below.
    build();
}

void AnnouncementScreen::build() {
    // The list has no text area, so text_area() gives null there and not the area of an earlier
    // build.
    _area = nullptr;
    const Announcement* entry =
        _current_view == "detail" ? find_announcement(_selected_announcement) : nullptr;
    // An unknown id also resets the view name, so the next back action goes to the hub and not to
    // the list again.
    if (!entry) {
        _current_view = "list";
        _selected_announcement.clear();
        build_list();
    } else {
        build_detail();
    }
}

void AnnouncementScreen::build_list() {
    put_title(q("公告"));
    int y = 150;
    for (const Announcement& a : announcements()) {
        const QRect row(30, y, 480, ROW_H);
        put_panel(this, row, StyleBox::framed(QColor(26, 26, 32), palette::DIM, 1, 8));
        const QColor tag_color(a.tag_rgb[0], a.tag_rgb[1], a.tag_rgb[2]);
        put_label(this, q("[%1]").arg(q(a.tag)), QRect(46, y, 80, ROW_H), 22, tag_color,
                  Qt::AlignLeft | Qt::AlignVCenter);
        put_label(this, q(a.title), QRect(126, y, 330, ROW_H), 22, palette::TEXT,
                  Qt::AlignLeft | Qt::AlignVCenter);
        put_label(this, q(">"), QRect(456, y, 40, ROW_H), 24, palette::DIM);
        // The whole row is the button; it draws nothing of its own.
        ButtonStyle invisible = ButtonStyle::standard(1);
        invisible.normal = invisible.hover = invisible.pressed = StyleBox::flat(Qt::transparent);
        // Replaces the transparent pressed look set just above, so a touched row still lights up
        // faintly.
        invisible.pressed = StyleBox::flat(QColor(255, 255, 255, 24), 8);
        // Made after the panel and labels, the button lies over them and takes taps on the whole
        // row.
        Button* open = put_button(this, QString(), row, invisible);
        // The button has no text, so assistive tools get the title from here.
        open->setAccessibleName(q(a.title));
        const std::string id = a.id;
        connect(open, &QAbstractButton::clicked, this, [this, id] { _open_announcement(id); });
        y += ROW_H + 12;
    }
    put_back_button(q("返回"), QRect(170, 852, 200, 68));
}

void AnnouncementScreen::build_detail() {
    // Not tested for null: build() comes here only after finding the same id.
    const Announcement* entry = find_announcement(_selected_announcement);
    put_label(this, q("【公告】%1").arg(q(entry->title)), QRect(0, 40, WIDTH, 70), 30, palette::PALE_GOLD);
    put_panel(this, QRect(30, 120, 480, 710), StyleBox::framed(QColor(18, 18, 22), palette::DIM, 2, 10));
    _area = new QScrollArea(this);
    _area->setGeometry(40, 130, 460, 690);
    _area->setFrameShape(QFrame::NoFrame);
    _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _area->setWidgetResizable(true);
    _area->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    QLabel* body =
        make_label(nullptr, q(entry->content), 19, palette::DETAIL_TEXT, Qt::AlignLeft | Qt::AlignTop, true);
    // Without this QLabel guesses the format and could read tags in a notice as markup.
    body->setTextFormat(Qt::PlainText);
    body->setContentsMargins(10, 8, 10, 8);
    // The scroll area takes ownership, which is why the label was made without a parent.
    _area->setWidget(body);
    // No drag rule of its own: the scroll area follows the finger by itself.
    follow_finger(_area);
    _area->show();
    put_back_button(q("返回"), QRect(170, 852, 200, 68));
}

void AnnouncementScreen::_open_announcement(const std::string& id) {
    _selected_announcement = id;
    _current_view = "detail";
    rebuild();
}

void AnnouncementScreen::_show_list() {
    _current_view = "list";
    _selected_announcement.clear();
    rebuild();
}

void AnnouncementScreen::leave() {
    if (_current_view == "detail")
        _show_list();
    else
        go_to("main_game");
}

} // namespace sy::ui
