/*
 * Builds the two tutorial pages: a scrolling column of topic buttons, and a scrolling text for one
 * topic. The index stores the pressed topic in the player data through choose_tutorial_topic and
 * then changes screen. The detail page reads it back with chosen_tutorial_topic while it builds,
 * so the topic has to be stored before the change of screen.
 */
#include "ui/screens/tutorial.h"

#include <QLabel>
#include <QVBoxLayout>

#include "game/ambience/tutorial.h"
#include "game/game.h"
#include "ui/kit/button.h"
#include "ui/kit/drag_scroll_area.h"
#include "ui/kit/palette.h"
#include "ui/kit/screen_drag_scroll.h"
#include "ui/kit/widgets.h"

namespace sy::ui {

namespace {
using palette::TUTORIAL_BLUE;
// The topic a player should not miss stands out.
constexpr const char* HIGHLIGHTED_TOPIC = "数据存档";
} // namespace

TutorialIndexScreen::TutorialIndexScreen(const ScreenContext& ctx) : SubPage(ctx, "settings") { build(); }

void TutorialIndexScreen::build() {
    put_mask();
    put_title(q("【教程】"));
    _list = put_drag_list(QRect(90, 150, 360, 660), 14);
    // A drag anywhere on the screen scrolls the topics.
    (new ScreenDragScroll(this, 1.5))->set_list(_list);
    auto* column = static_cast<QVBoxLayout*>(_list->content()->layout());
    for (const char* topic : TUTORIAL_TOPICS) {
        // The string_view makes this compare characters; two bare const char pointers would
        // compare addresses.
        const bool highlighted = std::string_view(topic) == HIGHLIGHTED_TOPIC;
        const ButtonStyle style = highlighted ? ButtonStyle::tinted(palette::GOLD_FILL, 24, Qt::black)
                                              : ButtonStyle::tinted(TUTORIAL_BLUE, 24);
        auto* b = new Button(q(topic), _list->content(), style);
        b->setFixedHeight(64);
        const QString name = q(topic);
        // The name is captured by value, so each button keeps its own topic after the loop moves
        // on.
        connect(b, &QAbstractButton::clicked, this, [this, name] { _on_topic_pressed(name); });
        column->addWidget(b);
    }
    // Takes up the height left over, so a short column stays packed at the top.
    column->addStretch(1);
    show_new_children(_list->content());
    put_back_button(q("返回设置"), QRect(150, 852, 240, 68));
}

void TutorialIndexScreen::_on_topic_pressed(const QString& topic) {
    choose_tutorial_topic(gm().get_player_data(), topic.toStdString());
    go_to("tutorial_detail");
}

TutorialDetailScreen::TutorialDetailScreen(const ScreenContext& ctx) : SubPage(ctx, "tutorial") { build(); }

void TutorialDetailScreen::build() {
    const std::string topic = chosen_tutorial_topic(gm().get_player_data());
    put_mask();
    put_title(q("【教程：%1】").arg(q(topic)));
    put_panel(this, QRect(30, 140, 480, 680), StyleBox::framed(QColor(18, 18, 22, 220), palette::DIM, 2, 10));
    // Lies 10 px inside the panel on all four sides, which keeps the text off its border.
    _area = put_drag_list(QRect(40, 150, 460, 660), 0);
    (new ScreenDragScroll(this, 1.5))->set_list(_area);
    const char* text = tutorial_text(topic);
    QLabel* body = make_label(_area->content(), q(text ? text : TUTORIAL_NO_CONTENT), 20,
                              palette::DETAIL_TEXT, Qt::AlignLeft | Qt::AlignTop, true);
    // QLabel would otherwise detect markup by itself and could render a text as rich text.
    body->setTextFormat(Qt::PlainText);
    body->setContentsMargins(12, 10, 12, 10);
    _area->content()->layout()->addWidget(body);
    static_cast<QVBoxLayout*>(_area->content()->layout())->addStretch(1);
    show_new_children(_area->content());
    put_back_button(q("返回教程目录"), QRect(140, 852, 260, 68));
}

} // namespace sy::ui
